/*
 * Answers, for any catalogue field, where the pages show it and how it reads there. ShownFields
 * builds once the list that find walks, PageOfShownField picks the page, and FieldTitle and
 * FieldShownValue give its name and its value as text. CellOfField, FieldWidget and FieldRect
 * locate its control or grid cell on the page's panel, mostly by object name. GoToField combines
 * them: it switches the page, focuses the control or cell and puts a short-lived frame over it
 * that deletes itself.
 */
#include "FieldPlaces.h"
#include "UiText.h"

#include "Captions.h"
#include "Codecs.h"
#include "EditorWindow.h"
#include "FieldCaptions.h"
#include "FieldValues.h"
#include "FormPage.h"
#include "NavigationTree.h"
#include "PageTable.h"
#include "Pages.h"
#include "widgets/CellGrid.h"

#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItem>

namespace krv {
namespace {

// How long a field found or undone stays framed.
constexpr int kHighlightMs = 1500;

// A frame drawn over a control for a moment; it takes no input.
class Highlight final : public QWidget {
public:
    // The frame is a child of the panel, so it is placed in panel coordinates and goes when the
    // panel goes. It reaches 3 pixels past the target on each side, so the 2-pixel pen, drawn 1
    // pixel inside its edge, lands just outside the control.
    Highlight(QWidget* panel, const QRect& target) : QWidget(panel)
    {
        setObjectName(QStringLiteral("FieldHighlight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(target.adjusted(-3, -3, 3, 3));
        // Raised above the siblings already on the panel so the control does not cover it; mouse
        // transparency lets clicks through to the control underneath.
        raise();
        show();
        // With `this` as the timer's context, the callback is dropped if the frame is destroyed
        // earlier with its panel.
        QTimer::singleShot(kHighlightMs, this, [this] { deleteLater(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 140, 0), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

// The first widget at or under `w` that takes the focus (a group's first button).
QWidget* Focusable(QWidget* w)
{
    // A widget that takes the focus is returned itself. Otherwise the first descendant
    // findChildren gives that takes the focus and is not hidden is returned, and with none, `w`
    // itself, so the caller always gets a widget.
    if (w->focusPolicy() != Qt::NoFocus)
        return w;
    for (QWidget* child : w->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus && !child->isHidden())
            return child;
    return w;
}

} // namespace

const std::vector<const CatalogueField*>& ShownFields()
{
    // A function-local static, so the catalogue is walked only on the first call. A three-state
    // box's second mask is skipped, as is a field with no caption parts or with neither a real
    // page nor the shared perimeter page.
    static const std::vector<const CatalogueField*> fields = [] {
        std::vector<const CatalogueField*> list;
        for (BlockId b : {BlockId::MainImage, BlockId::SystemParameters})
            for (const CatalogueField& f : Catalogue(b))
                if (f.special != Special::ThreeStateSecond && !CaptionParts(f).empty() &&
                    (IsPageIndex(f.pageIndex) || f.pageIndex == kEveryPerimeterPage))
                    list.push_back(&f);
        return list;
    }();
    return fields;
}

std::span<const std::uint8_t> FieldBlock(const CatalogueField& field, const ConfigStore& store)
{
    // Only SystemParameters fields read from that block; every other field reads from MainImage.
    if (BlockOf(field) == BlockId::SystemParameters)
        return store.SystemParameters;
    return store.MainImage;
}

int PageOfShownField(const CatalogueField& field, int shownPage)
{
    // Example: the key table, with the third perimeter page shown, stays on that page; with a page
    // of another group shown, it goes to the group's first page.
    if (field.pageIndex == kEveryPerimeterPage)
        return InGroup(shownPage, PageGroup::Perimeter) ? shownPage : PageOf(PageGroup::Perimeter, 0);
    return IsPageIndex(field.pageIndex) ? field.pageIndex : -1;
}

QString FieldTitle(const CatalogueField& field, int pageIndex, const EditorWindow& window)
{
    // PageName is only the fallback for a page with no tree node; the node's text wins so the
    // title matches the tree.
    QString page = QString::fromStdString(PageName(pageIndex));
    if (const QTreeWidgetItem* node = NodeOf(window.NavigationTree(), pageIndex))
        page = node->text(0);
    return page + QStringLiteral(" / ") + ShownCaption(field, window.EditorArea());
}

QString FieldShownValue(const CatalogueField& field, std::span<const std::uint8_t> block, const QWidget* pagesRoot)
{
    // Grid cells skip the codec, and numeric codecs fall through too: both are written by
    // FieldValueText below.
    const FieldCodec* codec = field.IsCell() ? nullptr : CodecFor(field);
    if (codec && codec->kind != ShownKind::Number) {
        const ShownValue v = codec->decode(field, block);
        switch (v.kind) {
        case ShownKind::Text: return v.text;
        case ShownKind::Check: return U(v.number == kChecked ? "да" : v.number == kGrayed ? "частично" : "нет");
        case ShownKind::Index: {
            // The page's own widgets come first, so the text is the one they show. A combo index
            // outside its items gives an empty text. A group index outside its buttons falls
            // through to the catalogue list's item.
            const QString name = QString::fromStdString(field.Widget());
            if (const auto* combo = pagesRoot ? pagesRoot->findChild<const QComboBox*>(name) : nullptr)
                return v.number >= 0 && v.number < combo->count() ? combo->itemText(int(v.number)) : QString();
            if (const QWidget* group = pagesRoot ? pagesRoot->findChild<const QWidget*>(name) : nullptr) {
                const auto buttons = group->findChildren<const QRadioButton*>();
                if (v.number >= 0 && v.number < buttons.size())
                    return buttons.at(v.number)->text();
            }
            const std::string* item = ItemText(field.list, long(v.number));
            return item ? QString::fromStdString(*item) : QString();
        }
        case ShownKind::Number: break;
        }
    }
    // A grid's box: one bit.
    if (!codec && field.at.bits == 1 && field.list == ListId::None)
        return U(GetBits(block, field.at) ? "да" : "нет");
    // Numbers, codes and the grids' own rules: as the dump writes them.
    QString text = QString::fromStdString(FieldValueText(field, block));
    // The dump quotes texts; the quotes are stripped, e.g. "abc" in quotes becomes abc.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

bool CellOfField(const CatalogueField& field, CellPlace* place)
{
    if (!field.IsCell())
        return false;
    const std::string& c = field.control;
    // "StringGrid3[2].Пн" gives grid "StringGrid3", row 2 and the column name "Пн"; close + 2
    // skips "]." before the name.
    const std::size_t open = c.find('['), close = c.find(']', open);
    if (close == std::string::npos)
        return false;
    CellPlace p;
    p.grid = QString::fromStdString(c.substr(0, open));
    p.row = std::stoi(c.substr(open + 1, close - open - 1));
    const std::string column = c.substr(close + 2);
    // The column: the heading the caption names, else the grid's own order.
    for (const CaptionPart& part : CaptionParts(field))
        if (part.source == CaptionSource::GridHeader) {
            p.col = part.index;
            break;
        }
    // Used only when no caption part names a grid heading. Example: a scenario step with instance
    // 2 goes to column 6.
    if (!p.col) {
        if (column == "Вкл")
            p.col = 1; // the scheduler's unheaded first column
        else if (field.special == Special::ScenarioCount)
            p.col = 2; // the scenario's repeat count, after its cycle mark
        else if (field.special == Special::ScenarioStep)
            p.col = 4 + field.instance; // the steps follow the level column
        else
            p.col = 1;
    }
    // `place` may be null, to ask only whether the field is a cell.
    if (place)
        *place = p;
    return true;
}

QWidget* FieldWidget(TPages& pages, int pageIndex, const CatalogueField& field)
{
    QWidget* panel = pages.PanelFor(pageIndex);
    if (!panel)
        return nullptr;
    CellPlace cell;
    // A cell resolves to its grid; any other field tries the page group's bindings, then the
    // object name Widget().
    if (CellOfField(field, &cell))
        return panel->findChild<TCellGrid*>(cell.grid);
    if (const FormPage* group = pages.GroupFor(pageIndex))
        if (QWidget* w = group->Bindings(pageIndex).WidgetOf(field))
            return w;
    return panel->findChild<QWidget*>(QString::fromStdString(field.Widget()));
}

QRect FieldRect(TPages& pages, int pageIndex, const CatalogueField& field)
{
    QWidget* panel = pages.PanelFor(pageIndex);
    QWidget* w = FieldWidget(pages, pageIndex, field);
    // isVisibleTo(panel) judges against the panel, so a control the page hides yields an empty
    // rect even when the panel itself is not on screen.
    if (!panel || !w || !w->isVisibleTo(panel))
        return {};
    CellPlace cell;
    if (auto* grid = qobject_cast<TCellGrid*>(w); grid && CellOfField(field, &cell)) {
        QWidget* control = grid->CellControl(cell.row, cell.col);
        if (control && !control->isVisibleTo(grid))
            return {};
        // TCellGrid counts from 1 and the model from 0, hence the -1. A cell clipped entirely out
        // of the viewport gives an empty rect.
        const QRect r = grid->visualRect(grid->model()->index(cell.row - 1, cell.col - 1));
        const QRect shown = r.intersected(grid->viewport()->rect());
        if (shown.isEmpty())
            return {};
        return QRect(grid->viewport()->mapTo(panel, shown.topLeft()), shown.size());
    }
    return QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
}

QWidget* GoToField(EditorWindow& window, const CatalogueField& field)
{
    const int page = PageOfShownField(field, window.ShownPage());
    if (page < 0)
        return nullptr;
    // The page switch comes first, so the widget is then looked up on the page that is now shown.
    if (window.ShownPage() != page)
        window.SelectPage(page);
    TPages& pages = window.Pages();
    QWidget* panel = pages.PanelFor(page);
    QWidget* w = FieldWidget(pages, page, field);
    if (!panel || !w || !w->isVisibleTo(panel))
        return nullptr;
    QWidget* focus = w;
    CellPlace cell;
    // The current cell is set and scrolled into view before FieldRect is asked, so the frame falls
    // on the cell's visible place. The focus goes to the cell's own control when it has one, else
    // to the grid.
    if (auto* grid = qobject_cast<TCellGrid*>(w); grid && CellOfField(field, &cell)) {
        QWidget* control = grid->CellControl(cell.row, cell.col);
        if (control && !control->isVisibleTo(grid))
            return nullptr; // a cell whose control the row keeps hidden
        grid->SetCurrentCell(cell.row, cell.col);
        grid->scrollTo(grid->model()->index(cell.row - 1, cell.col - 1));
        focus = control ? control : grid;
    }
    // A group box takes no focus itself, so the focus goes to its first focusable child.
    focus = Focusable(focus);
    focus->setFocus(Qt::OtherFocusReason);
    if (const QRect r = FieldRect(pages, page, field); !r.isEmpty())
        new Highlight(panel, r);
    return focus;
}

} // namespace krv
