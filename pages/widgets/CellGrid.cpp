/*
 * Maps the pages' numbering, where row 0 and column 0 are fixed, onto a QTableWidget. Cell (r, c)
 * with both at least 1 is table item (r-1, c-1). Row 0 holds the horizontal header items, column 0
 * the vertical header items, and (0, 0) is a label laid over the header corner. CellDelegate opens
 * an editor only where CanEdit allows, using the column's mask. It stores text only when the user
 * typed, then emits CellEdited. Check boxes and lists sit inside host widgets set as cell widgets.
 * MoveRow rotates header items, items and controls together across rows. The event filter, focus
 * handlers and MarkCurrentHost let the grid act for its focusless controls.
 */
#include "CellGrid.h"

#include "MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace krv {
namespace {

// A cell's editor: a masked edit where the column has a mask; none where the
// cell may not be typed into.
class CellDelegate : public QStyledItemDelegate {
public:
    // Parenting the delegate to the grid makes the grid own it.
    explicit CellDelegate(TCellGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Model indices start at the first non-fixed cell, so index (0, 0) is page cell (1, 1).
        const int row = index.row() + 1, col = index.column() + 1;
        // A null editor means no edit starts, which keeps fixed, non-editable and filtered cells
        // from being typed into.
        if (!m_grid->CanEdit(row, col))
            return nullptr;
        const QString mask = m_grid->ColumnMask(col);
        QLineEdit* edit;
        if (mask.isEmpty()) {
            edit = new QLineEdit(parent);
        } else {
            auto* masked = new TMaskEdit(parent);
            masked->SetEditMask(mask);
            edit = masked;
        }
        edit->setFrame(false);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cast holds because createEditor only ever returns a QLineEdit or a TMaskEdit stored
        // as one.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* edit = static_cast<QLineEdit*>(editor);
        // An editor closed without typing leaves the cell as it was, also a
        // text the column's mask could not show.
        if (!edit->isModified())
            return;
        const QString mask = m_grid->ColumnMask(index.column() + 1);
        model->setData(index, mask.isEmpty() ? edit->text() : MaskedText(mask, edit->displayText()), Qt::EditRole);
        // The signal comes after setData, so its handlers read the new text through Cell.
        emit m_grid->CellEdited(index.row() + 1, index.column() + 1);
    }

    // Tab in a cell being typed into keeps the text and leaves the grid,
    // instead of walking on to the next cell.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held; both count as
            // moving backwards.
            const bool back = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            // Tab with Ctrl or Alt is left to the default handling.
            if ((key->key() == Qt::Key_Tab || back) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                auto* editor = static_cast<QWidget*>(object);
                // Committing before closing stores the typed text through setModelData before the
                // editor is destroyed.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->LeaveGrid(!back);
                // Returning true consumes the key, so the view does not also move to the next
                // cell.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TCellGrid* m_grid;
};

// Moves the element at `from` to `to` in `v`, the ones between shifting by one.
template <typename T> void MoveElement(std::vector<T>& v, std::size_t from, std::size_t to)
{
    // Example: in {a,b,c,d}, from 0 to 2 rotates the first three to give {b,c,a,d}. From 2 to 0
    // gives {c,a,b,d}. Equal indices change nothing.
    if (from < to)
        std::rotate(v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(from) + 1,
                    v.begin() + std::ptrdiff_t(to) + 1);
    else if (from > to)
        std::rotate(v.begin() + std::ptrdiff_t(to), v.begin() + std::ptrdiff_t(from),
                    v.begin() + std::ptrdiff_t(from) + 1);
}

// The object name by which the corner label for cell (0, 0) is found.
constexpr char kCornerName[] = "CellGridCorner";

} // namespace

TCellGrid::TCellGrid(int rowCount, int colCount, QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press can start an edit, but CanEdit still decides whether an editor opens.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The corner area shows the label for cell (0, 0) instead of a select-all button.
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // One Tab stop: arrows move between the cells, Tab leaves.
    setTabKeyNavigation(false);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // A small minimum section size lets narrow column widths and row heights take effect.
        h->setMinimumSectionSize(4);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setHighlightSections(false);
    }
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TCellGrid::SectionMoved);
    SetSize(rowCount, colCount);
}

void TCellGrid::SetSize(int rows, int cols)
{
    // Both counts include the fixed row and column. SetSize(15, 21) gives 14 table rows and 20
    // columns, and counts of 0 or less give an empty table.
    setRowCount(std::max(0, rows - 1));
    setColumnCount(std::max(0, cols - 1));
}

QString TCellGrid::Cell(int row, int col) const
{
    // The bounds use page numbering, so RowCount and ColCount include the fixed row and column.
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColCount())
        return {};
    if (row == 0 && col == 0) {
        // Before the first SetCell(0, 0) the label does not exist yet, and the corner reads as "".
        const auto* corner = findChild<QLabel*>(QLatin1String(kCornerName), Qt::FindDirectChildrenOnly);
        return corner ? corner->text() : QString();
    }
    const QTableWidgetItem* it = row == 0   ? horizontalHeaderItem(col - 1)
                                 : col == 0 ? verticalHeaderItem(row - 1)
                                            : item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void TCellGrid::SetCell(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= RowCount() || col >= ColCount())
        return;
    if (row == 0 && col == 0) {
        auto* corner = findChild<QLabel*>(QLatin1String(kCornerName), Qt::FindDirectChildrenOnly);
        // The corner label is made lazily on the first write to (0, 0) and found by name
        // afterwards.
        if (!corner) {
            corner = new QLabel(this);
            corner->setObjectName(QLatin1String(kCornerName));
            corner->setIndent(2);
        }
        corner->setText(text);
        // The overridden updateGeometries places the label over the header corner.
        updateGeometries();
        corner->show();
        return;
    }
    if (row == 0) {
        // A header slot may have no item yet; one is created on first write.
        if (QTableWidgetItem* it = horizontalHeaderItem(col - 1))
            it->setText(text);
        else
            setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
    } else if (col == 0) {
        if (QTableWidgetItem* it = verticalHeaderItem(row - 1))
            it->setText(text);
        else
            setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    } else if (QTableWidgetItem* it = item(row - 1, col - 1)) {
        it->setText(text);
    } else {
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
    }
}

void TCellGrid::SetColumnWidth(int col, int width)
{
    // Column 0's width is the vertical header's fixed width.
    if (col == 0)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - 1, width);
}

int TCellGrid::ColumnWidth(int col) const { return col == 0 ? verticalHeader()->width() : columnWidth(col - 1); }

void TCellGrid::SetRowHeight(int row, int height)
{
    // Row 0's height is the horizontal header's fixed height.
    if (row == 0)
        horizontalHeader()->setFixedHeight(height);
    else
        setRowHeight(row - 1, height);
}

void TCellGrid::SetRowHeights(int height)
{
    horizontalHeader()->setFixedHeight(height);
    // The minimum is lowered when needed so that heights below it are not clamped. With the
    // minimum of 4 set in the constructor, a height of 3 lowers it to 3.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
    // The default size covers rows added later; this loop resizes the rows that already exist.
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

QWidget* TCellGrid::HostAt(int row, int col, bool make)
{
    // With make false this only reports an existing host, or nullptr.
    QWidget* host = cellWidget(row - 1, col - 1);
    if (host || !make)
        return host;
    // The host keeps the cell's place; the control inside it moves with its row.
    host = new QWidget;
    // The filled background hides the item text beneath. MarkCurrentHost switches this role to
    // mark the current cell.
    host->setAutoFillBackground(true);
    host->setBackgroundRole(QPalette::Base);
    auto* l = new QHBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    setCellWidget(row - 1, col - 1, host);
    return host;
}

namespace {

void PutInHost(QWidget* host, QWidget* control)
{
    // The cast holds because every host comes from HostAt with a QHBoxLayout.
    auto* l = static_cast<QHBoxLayout*>(host->layout());
    // A check box sits a little in from the cell's left edge; a list fills the cell.
    if (qobject_cast<QCheckBox*>(control)) {
        l->setContentsMargins(4, 0, 0, 0);
        l->addWidget(control, 0, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(control, 1);
    }
}

} // namespace

void TCellGrid::Adopt(QWidget* control)
{
    // Without focus of its own the control leaves the grid as the only Tab stop, and keyPressEvent
    // acts for it. The filter lets a click move the current cell.
    control->setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
}

QCheckBox* TCellGrid::AddCheckBox(int row, int col)
{
    auto* box = new QCheckBox;
    Adopt(box);
    PutInHost(HostAt(row, col, true), box);
    return box;
}

QComboBox* TCellGrid::AddComboBox(int row, int col)
{
    auto* combo = new QComboBox;
    combo->setEditable(false);
    Adopt(combo);
    PutInHost(HostAt(row, col, true), combo);
    return combo;
}

QWidget* TCellGrid::CellControl(int row, int col) const
{
    // A host whose control was moved away by MoveRow stays in its cell with an empty layout and
    // reads as having no control.
    const QWidget* host = cellWidget(row - 1, col - 1);
    if (!host || !host->layout() || host->layout()->count() == 0)
        return nullptr;
    return host->layout()->itemAt(0)->widget();
}

void TCellGrid::SetColumnMask(int col, const QString& mask)
{
    // Erasing the entry makes ColumnMask return "", so the delegate falls back to a plain edit.
    if (mask.isEmpty())
        m_masks.erase(col);
    else
        m_masks[col] = mask;
}

QString TCellGrid::ColumnMask(int col) const
{
    const auto it = m_masks.find(col);
    return it == m_masks.end() ? QString() : it->second;
}

void TCellGrid::SetColumnEditable(int col, bool editable)
{
    if (editable)
        m_editable.insert(col);
    else
        m_editable.erase(col);
}

bool TCellGrid::CanEdit(int row, int col) const
{
    // The fixed row and column and anything out of range are never editable. The filter is asked
    // only after the column check passes.
    if (row < 1 || col < 1 || row >= RowCount() || col >= ColCount() || !m_editable.count(col))
        return false;
    return !m_editFilter || m_editFilter(row, col);
}

void TCellGrid::SetRowMoving(bool enabled) { verticalHeader()->setSectionsMovable(enabled); }

void TCellGrid::SectionMoved(int, int oldVisual, int newVisual)
{
    // moveSection below emits sectionMoved again, and this flag stops that second call from moving
    // the row once more.
    if (m_restoringSection)
        return;
    // The header only moved its section; put it back and move the row's content instead,
    // so that row numbers keep meaning the place on screen.
    m_restoringSection = true;
    // Restoring the section keeps visual and logical order equal, so header indices match table
    // rows.
    verticalHeader()->moveSection(newVisual, oldVisual);
    m_restoringSection = false;
    MoveRow(oldVisual + 1, newVisual + 1);
}

void TCellGrid::MoveRow(int from, int to)
{
    // Same, fixed or out-of-range rows do nothing and emit no RowMoved.
    if (from == to || from < 1 || to < 1 || from >= RowCount() || to >= RowCount())
        return;
    // Only rows from first to last change. Example: from 5 to 2 gives first 2 and last 5, with src
    // 3 and dst 0.
    const int first = std::min(from, to), last = std::max(from, to);
    const std::size_t src = std::size_t(from - first), dst = std::size_t(to - first);
    // A cell being typed into keeps its text: the edit ends before its row moves.
    if (QWidget* editor = focusWidget(); state() == QAbstractItemView::EditingState && editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // Taken items are reinserted, not deleted, so their texts travel with the row.
    std::vector<QTableWidgetItem*> heads;
    for (int r = first; r <= last; ++r)
        heads.push_back(takeVerticalHeaderItem(r - 1));
    MoveElement(heads, src, dst);
    for (int r = first; r <= last; ++r)
        setVerticalHeaderItem(r - 1, heads[std::size_t(r - first)]);

    for (int c = 1; c < ColCount(); ++c) {
        std::vector<QTableWidgetItem*> items;
        std::vector<QWidget*> controls;
        for (int r = first; r <= last; ++r) {
            items.push_back(takeItem(r - 1, c - 1));
            // The control leaves its old host's layout. The empty host stays in its cell and may
            // receive another row's control.
            QWidget* control = CellControl(r, c);
            if (control)
                HostAt(r, c, false)->layout()->removeWidget(control);
            controls.push_back(control);
        }
        MoveElement(items, src, dst);
        MoveElement(controls, src, dst);
        for (int r = first; r <= last; ++r) {
            setItem(r - 1, c - 1, items[std::size_t(r - first)]);
            if (QWidget* control = controls[std::size_t(r - first)]) {
                // A target cell without a host gets one made here.
                PutInHost(HostAt(r, c, true), control);
                // Moving the control into another host reparents it, and a reparented widget stays
                // hidden until shown.
                control->show();
            }
        }
    }
    // Any drag ends up here, so RowMoved is emitted for drags and direct calls alike.
    emit RowMoved(from, to);
}

void TCellGrid::LeaveGrid(bool forward)
{
    // The tab order is walked from the focus widget: start from the grid.
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(forward);
}

void TCellGrid::keyPressEvent(QKeyEvent* event)
{
    // While a cell is being typed into, every key goes to the editor.
    if (state() != EditingState) {
        QWidget* control = CellControl(CurrentRow(), CurrentCol());
        const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
        const bool open = space || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                          (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
        // Keys for a hidden or disabled control fall through to the table's own handling.
        if (control && control->isVisible() && control->isEnabled()) {
            if (auto* box = qobject_cast<QCheckBox*>(control); box && space) {
                box->click();
                return;
            }
            if (auto* combo = qobject_cast<QComboBox*>(control); combo && open) {
                combo->showPopup();
                return;
            }
        }
    }
    QTableWidget::keyPressEvent(event);
}

void TCellGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Focus changes and current-cell changes all re-evaluate which host is marked.
    MarkCurrentHost();
}

void TCellGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    MarkCurrentHost();
}

void TCellGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    MarkCurrentHost();
}

void TCellGrid::MarkCurrentHost()
{
    // A control covers its cell, and with it the cell's focus frame.
    QWidget* host = hasFocus() ? cellWidget(currentRow(), currentColumn()) : nullptr;
    // Nothing changes when the marked host stays the same.
    if (host == m_markedHost)
        return;
    // m_markedHost is a QPointer, so a deleted host reads as null here instead of dangling.
    if (m_markedHost)
        m_markedHost->setBackgroundRole(QPalette::Base);
    m_markedHost = host;
    if (host)
        host->setBackgroundRole(QPalette::Highlight);
}

bool TCellGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a hosted control makes its cell current and gives the grid
    // the focus; the control then takes the click as usual.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        QWidget* host = control ? control->parentWidget() : nullptr;
        // Only controls whose host sits directly in the viewport, that is, hosted cell controls,
        // are handled.
        if (host && host->parentWidget() == viewport()) {
            // The host's geometry is in viewport coordinates, which indexAt expects.
            const QModelIndex index = indexAt(host->geometry().center());
            if (index.isValid())
                setCurrentIndex(index);
            setFocus(Qt::MouseFocusReason);
        }
    }
    // The base result is returned and the press is not consumed, so the control still gets the
    // click.
    return QTableWidget::eventFilter(watched, event);
}

void TCellGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    // The label is inset by the frame and sized to the vertical header's width and the horizontal
    // header's height. This runs on every geometry update, so it follows changes of either header.
    if (auto* corner = findChild<QLabel*>(QLatin1String(kCornerName), Qt::FindDirectChildrenOnly))
        corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
}

} // namespace krv
