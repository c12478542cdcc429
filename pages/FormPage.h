#pragma once
// One panel of the editor and the pages it serves: a page group of the page
// table (one record per page, or a single page). The panel, its header label
// and its layout come from declarations: the page table names the panel and
// header, the group declares its form. Encoding and decoding run through the
// bound fields; a group adds its own rules by overriding the hooks. Main
// thread only.
#include "Catalogue.h"
#include "ConfigStore.h"
#include "FieldBindings.h"
#include "Form.h"
#include "LiveState.h"
#include "PageHost.h"
#include "PageLayout.h"
#include "PageTable.h"

#include <QObject>
#include <QWidget>

#include <span>
#include <vector>

class QLabel;

namespace krv {

class FormPage : public QObject {
    Q_OBJECT
public:
    // The panel of `group`'s pages, empty until the subclass builds its form.
    explicit FormPage(PageGroup group, QObject* parent = nullptr);

    PageGroup GroupId() const { return m_group; }
    QWidget* Panel() const { return m_frame.panel; }
    // The header label that shows the node text, or the fixed caption's label.
    QLabel* Header() const { return m_frame.header; }

    // Once, when the window is created and the tree is built.
    virtual void WindowCreated() {}
    // Entering a page: controls shown on some records only follow the record.
    virtual void Prepare(int pageIndex);
    // Controls into the store / the store into the controls, for one page.
    virtual void Encode(int pageIndex, ConfigStore& store);
    virtual void Decode(int pageIndex, const ConfigStore& store);

    // Live state from the monitoring worker for the shown page `step.pageIndex`,
    // on the UI thread, once per cycle that reached the page's step.
    virtual void ShowLive(const LiveStep& step) { (void)step; }
    // The window this page lives in; nullptr while it has none.
    void SetHost(PageHost* host) { m_host = host; }

    // Fields with a codec that found no widget (a form naming a field the page
    // does not have stops the program when the form is built).
    QStringList UnboundControls() const;
    // Widget names of the fields the form placed.
    const std::vector<std::string>& FormFields() const { return m_built.fields; }
    // The bindings of one page of the group.
    const FieldBindings& Bindings(int pageIndex) const;

protected:
    // Builds the declared form into the panel and binds every page of the group.
    void Build(const form::Node& layout);
    // The page body, for pages that place widgets of their own.
    QVBoxLayout* Body() const { return m_frame.body; }
    PageHost* Host() const { return m_host; }
    static int Record(int pageIndex) { return PageAt(pageIndex).record; }
    std::span<std::uint8_t> Block(ConfigStore& store) const;
    std::span<const std::uint8_t> Block(const ConfigStore& store) const;
    // A control of this panel by name (nullptr when absent).
    template <typename T> T* Control(const char* name) const
    {
        return m_frame.panel->findChild<T*>(QLatin1String(name));
    }

private:
    PageGroup m_group;
    PageHost* m_host = nullptr;
    BlockId m_block;
    int m_firstPage;
    PageFrame m_frame;
    form::BuiltForm m_built;
    std::vector<FieldBindings> m_bindings; // one per page of the group
};

} // namespace krv
