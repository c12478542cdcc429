#pragma once
// Marks on what differs from a reference configuration: a small corner mark
// on every control (or grid cell) of the shown page whose field differs, and
// bold coloured tree nodes whose pages hold such fields. The reference is the
// configuration last read from or programmed into the controller in this run,
// else the file opened, else the factory configuration; the user may choose
// the factory configuration instead. Main thread only.
#include "Catalogue.h"
#include "ConfigStore.h"
#include "PageTable.h"

#include <QObject>
#include <QRect>

#include <array>
#include <map>
#include <vector>

class QTreeWidget;
class QWidget;

namespace krv {

class TPages;
class MarkOverlay;

class ChangeMarks : public QObject {
    Q_OBJECT
public:
    enum class Reference { Factory, File, Controller };

    // `tree` may be nullptr (no node marks).
    ChangeMarks(TPages& pages, const ConfigStore& store, QTreeWidget* tree, QObject* parent = nullptr);
    ~ChangeMarks() override;

    // The store now holds an opened file / the defaults of a new configuration.
    void FileOpened();
    void DefaultsSet();
    // The controller holds `image` (read, programmed, compared, reset).
    void ControllerHolds(std::span<const std::uint8_t> image);
    // The controller's system parameters are the store's (read or programmed).
    void ControllerSystemHolds();
    // Compare with the factory configuration whatever else there is.
    void SetFactoryChosen(bool factory);
    bool FactoryChosen() const { return m_factoryChosen; }
    Reference Source() const;
    const MainImageBytes& ReferenceImage() const;
    const SystemParametersBytes& ReferenceSystem() const;

    // The fields a page shows whose value differs from the reference, in catalogue order.
    std::vector<const CatalogueField*> Changed() const;
    // The tree nodes and the shown page anew (after an edit or a new reference).
    void Refresh();
    // The page entered: its marks (the tree stays as it is).
    void ShowPage(int pageIndex);
    // Where the shown page's marks are, in panel coordinates (tests, the overlay).
    std::vector<QRect> MarkRects() const;
    // Whether the tree marks a node.
    bool NodeMarked(int pageIndex) const { return m_nodeMarked[std::size_t(pageIndex)]; }

private:
    bool Differs(const CatalogueField& field) const;
    void MarkTree();

    TPages& m_pages;
    const ConfigStore& m_store;
    QTreeWidget* m_tree;
    MainImageBytes m_controller{};
    MainImageBytes m_file{};
    SystemParametersBytes m_controllerSystem{};
    bool m_haveController = false;
    bool m_haveFile = false;
    bool m_haveControllerSystem = false;
    bool m_factoryChosen = false;
    int m_page = -1;
    std::array<bool, kNodeCount> m_nodeMarked{};
    std::map<const QWidget*, MarkOverlay*> m_overlays; // one per panel, made when first needed
};

} // namespace krv
