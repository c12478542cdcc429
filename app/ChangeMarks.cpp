/*
 * Marks the configuration fields whose stored value differs from a chosen reference, in two
 * places: bold coloured nodes in the navigation tree, and corner triangles drawn over the shown
 * page by a MarkOverlay made for that page's panel. ChangeMarks keeps its own copies of the
 * controller's image, the opened file's image and the controller's system parameters, each with a
 * flag saying whether it is known, and Source() chooses among them and the factory data. Every
 * notification ends in Refresh, which marks the tree again and then runs ShowPage for the
 * remembered page. ShowPage picks that page's differing fields and hands them to the overlay,
 * which works out their rectangles each time it paints.
 */
#include "ChangeMarks.h"

#include "FieldPlaces.h"
#include "FieldValues.h"
#include "NavigationTree.h"
#include "Pages.h"
#include "widgets/CellGrid.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>

namespace krv {

// Orange fill of the corner triangles; tree nodes use a darker shade of it, darker(130).
const QColor kMarkColour(230, 120, 0);

// Draws the marks of the shown page over its panel; takes no input.
class MarkOverlay final : public QWidget {
public:
    // The overlay is a child of the panel and has the panel's full rect. Mouse events pass through
    // it to the controls beneath, and it paints no background, so only the triangles cover the
    // page. Only the grids present now get their scroll bars connected; each scroll schedules a
    // repaint, since marks move with the cells.
    MarkOverlay(TPages& pages, QWidget* panel) : QWidget(panel), m_pages(pages)
    {
        setObjectName(QStringLiteral("ChangeMarks"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(panel->rect());
        panel->installEventFilter(this);
        // Cells scroll under the marks.
        for (TCellGrid* grid : panel->findChildren<TCellGrid*>())
            connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // With an empty list the overlay hides. Otherwise raise() puts it above any sibling added
    // since, so the marks stay on top.
    void Show(int pageIndex, std::vector<const CatalogueField*> fields)
    {
        m_page = pageIndex;
        m_fields = std::move(fields);
        setVisible(!m_fields.empty());
        raise();
        update();
    }
    // Rectangles are worked out again on every call rather than cached, so they follow scrolling
    // and layout changes. A field whose FieldRect is empty gets no mark.
    std::vector<QRect> Rects() const
    {
        std::vector<QRect> rects;
        for (const CatalogueField* f : m_fields)
            if (const QRect r = FieldRect(m_pages, m_page, *f); !r.isEmpty())
                rects.push_back(r);
        return rects;
    }

protected:
    // Returning false lets the panel still handle its own resize; the overlay only copies the new
    // size.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkColour);
        // A corner triangle inside the control's top-left corner.
        for (const QRect& r : Rects()) {
            // Each mark is a right triangle with 7-pixel legs at the rect's top-left. A rect at
            // (10,20) gives the points (10,20), (17,20) and (10,27).
            const QPointF corner = r.topLeft();
            const QPointF points[] = {corner, corner + QPointF(7, 0), corner + QPointF(0, 7)};
            p.drawPolygon(points, 3);
        }
    }

private:
    // Not owned; TPages must outlive every overlay.
    TPages& m_pages;
    int m_page = -1;
    std::vector<const CatalogueField*> m_fields;
};

namespace {

// A default-constructed ConfigStore, built once on the first call. Its SystemParameters are the
// fallback reference in ReferenceSystem.
const ConfigStore& Factory()
{
    static const ConfigStore store;
    return store;
}

} // namespace

ChangeMarks::ChangeMarks(TPages& pages, const ConfigStore& store, QTreeWidget* tree, QObject* parent)
    : QObject(parent), m_pages(pages), m_store(store), m_tree(tree)
{
}

ChangeMarks::~ChangeMarks() = default;

void ChangeMarks::FileOpened()
{
    // Copies the store's image as it is now, so later edits in the store show as differences from
    // this copy.
    m_file = m_store.MainImage;
    m_haveFile = true;
    Refresh();
}

void ChangeMarks::DefaultsSet()
{
    // Only the flag is cleared. m_file keeps its bytes, but Source() no longer chooses it.
    m_haveFile = false;
    Refresh();
}

void ChangeMarks::ControllerHolds(std::span<const std::uint8_t> image)
{
    // Copies at most the size of m_controller. A shorter span overwrites only the leading bytes
    // and leaves the rest as they were.
    std::copy_n(image.begin(), std::min(image.size(), m_controller.size()), m_controller.begin());
    m_haveController = true;
    Refresh();
}

void ChangeMarks::ControllerSystemHolds()
{
    m_controllerSystem = m_store.SystemParameters;
    m_haveControllerSystem = true;
    Refresh();
}

void ChangeMarks::SetFactoryChosen(bool factory)
{
    m_factoryChosen = factory;
    Refresh();
}

// Precedence: the factory choice wins, then the controller, then the file, then the factory again.
// For example, with both controller and file known and no factory choice, the result is
// Controller.
ChangeMarks::Reference ChangeMarks::Source() const
{
    if (m_factoryChosen)
        return Reference::Factory;
    if (m_haveController)
        return Reference::Controller;
    return m_haveFile ? Reference::File : Reference::Factory;
}

const MainImageBytes& ChangeMarks::ReferenceImage() const
{
    switch (Source()) {
    case Reference::Controller: return m_controller;
    case Reference::File: return m_file;
    case Reference::Factory: break;
    }
    // Reached only for Reference::Factory, which breaks out of the switch.
    return FactoryMainImage();
}

const SystemParametersBytes& ChangeMarks::ReferenceSystem() const
{
    // System parameters have just two references: the controller's copy when it is known and the
    // factory is not chosen, otherwise Factory(). An opened file never serves here.
    return !m_factoryChosen && m_haveControllerSystem ? m_controllerSystem : Factory().SystemParameters;
}

bool ChangeMarks::Differs(const CatalogueField& field) const
{
    // Fields of the system-parameter block are compared with ReferenceSystem(), all others with
    // ReferenceImage(). Each is checked against the matching block of the store.
    if (BlockOf(field) == BlockId::SystemParameters)
        return FieldDiffers(field, ReferenceSystem(), m_store.SystemParameters);
    return FieldDiffers(field, ReferenceImage(), m_store.MainImage);
}

std::vector<const CatalogueField*> ChangeMarks::Changed() const
{
    std::vector<const CatalogueField*> changed;
    for (const CatalogueField* f : ShownFields())
        if (Differs(*f))
            changed.push_back(f);
    return changed;
}

void ChangeMarks::Refresh()
{
    // The tree comes first. ShowPage then reuses m_page, which stays -1 until a page has been
    // shown.
    MarkTree();
    ShowPage(m_page);
}

void ChangeMarks::MarkTree()
{
    // Marks are worked out from nothing each time, so nodes whose fields no longer differ lose
    // their mark.
    std::array<bool, kNodeCount> marked{};
    for (const CatalogueField* f : Changed()) {
        // A field stored once for all perimeter pages marks the node of every page in that group,
        // from PageOf(Perimeter, 0) up to PageCount - 1.
        if (f->pageIndex == kEveryPerimeterPage)
            for (int r = 0; r < PageCount(PageGroup::Perimeter); ++r)
                marked[std::size_t(PageOf(PageGroup::Perimeter, r))] = true;
        else
            marked[std::size_t(f->pageIndex)] = true;
    }
    for (int n = 0; n < kNodeCount; ++n) {
        // Only nodes whose state changed touch the tree. m_nodeMarked is updated even when there
        // is no tree or no node, so NodeMarked() still reports the state.
        if (marked[std::size_t(n)] == m_nodeMarked[std::size_t(n)])
            continue;
        m_nodeMarked[std::size_t(n)] = marked[std::size_t(n)];
        QTreeWidgetItem* node = m_tree ? NodeOf(m_tree, n) : nullptr;
        if (!node)
            continue;
        // Font and colour only: the node texts stay what the language file made them.
        QFont font = node->font(0);
        font.setBold(marked[std::size_t(n)]);
        node->setFont(0, font);
        // Unmarking sets an empty QVariant, so the item falls back to the view's default text
        // colour.
        node->setData(0, Qt::ForegroundRole,
                      marked[std::size_t(n)] ? QVariant(QBrush(kMarkColour.darker(130))) : QVariant());
    }
}

void ChangeMarks::ShowPage(int pageIndex)
{
    m_page = pageIndex;
    QWidget* panel = m_pages.PanelFor(pageIndex);
    if (!panel)
        return;
    std::vector<const CatalogueField*> fields;
    // A perimeter page also shows the fields stored once for every perimeter page.
    const bool perimeter = InGroup(pageIndex, PageGroup::Perimeter);
    for (const CatalogueField* f : ShownFields())
        if ((f->pageIndex == pageIndex || (perimeter && f->pageIndex == kEveryPerimeterPage)) && Differs(*f))
            fields.push_back(f);
    // operator[] adds a null entry for a panel seen for the first time. If nothing differs, no
    // overlay is made and the null entry stays, so a later call tests again.
    MarkOverlay*& overlay = m_overlays[panel];
    if (!overlay) {
        if (fields.empty())
            return;
        // The map keeps only a non-owning pointer.
        overlay = new MarkOverlay(m_pages, panel); // the panel owns it
    }
    // An existing overlay given an empty list hides itself in Show().
    overlay->Show(pageIndex, std::move(fields));
}

std::vector<QRect> ChangeMarks::MarkRects() const
{
    QWidget* panel = m_pages.PanelFor(m_page);
    const auto it = m_overlays.find(panel);
    const MarkOverlay* overlay = it == m_overlays.end() ? nullptr : it->second;
    // Returns no rects when the overlay is hidden, as it is after Show() with no differing fields,
    // even though the overlay still exists.
    return overlay && overlay->isVisibleTo(panel) ? overlay->Rects() : std::vector<QRect>();
}

} // namespace krv
