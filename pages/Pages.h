#pragma once
// The page framework: one FormPage per panel, made for the page groups of
// the page table; the panel and header label of each PageIndex, each page's
// preparation on entry, and EncodePage / DecodePage dispatching to the group
// that owns the page. Main thread only.
#include "ConfigStore.h"
#include "LiveState.h"
#include "PageTable.h"

#include <QObject>

#include <array>
#include <vector>

class QLabel;
class QWidget;

namespace krv {

class FormPage;
class PageHost;
class RootPage;

class TPages : public QObject {
    Q_OBJECT
public:
    // Builds every panel; `store` must outlive the pages.
    explicit TPages(ConfigStore& store, QObject* parent = nullptr);
    ~TPages() override;

    // Each panel once, in PageIndex order of first use. The caller takes them
    // into its editor area (and so owns them).
    QList<QWidget*> Panels() const;
    QWidget* PanelFor(int pageIndex) const;
    // The label that shows the node text, or nullptr where the page has a fixed caption.
    QLabel* HeaderFor(int pageIndex) const;
    // The group that serves a page (nullptr for an index outside the tree).
    FormPage* GroupFor(int pageIndex) const;
    const std::vector<FormPage*>& Groups() const { return m_groups; }

    // Once, when the window is created and its tree is built.
    void WindowCreated();
    // The window the pages live in (every group gets it).
    void SetHost(PageHost* host);
    // Live state for the page it was gathered for.
    void ShowLive(const LiveStep& step);
    // The page's own preparation on entry (visibility, rebuilt lists, captions).
    void PreparePage(int pageIndex);
    // Controls into the store; nothing for pages without fields.
    void EncodePage(int pageIndex);
    // Store into the controls; nothing for pages without fields.
    void DecodePage(int pageIndex);

    RootPage& Root() const { return *m_root; }

signals:
    // Raised by every call of EncodePage / DecodePage once the store (the
    // controls) hold the page, also for pages without fields.
    void PageEncoded(int pageIndex);
    void PageDecoded(int pageIndex);

private:
    ConfigStore& m_store;
    RootPage* m_root = nullptr;
    std::vector<FormPage*> m_groups;
    std::array<FormPage*, kNodeCount> m_pages{};
};

} // namespace krv
