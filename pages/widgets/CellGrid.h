#pragma once
// A grid of text cells with one fixed header row and one fixed first column,
// addressed as the pages number them: row 0 is the header row, column 0 the
// fixed column, rows and columns from 1 on are the cells. The header row and
// the fixed column are the table's headers, so they stay in place while the
// cells scroll.
//
// Cells can host controls (check boxes, drop-down lists) that stay over their
// cell while the grid scrolls and are shown only while their cell is in view.
// A column may have an edit mask in the TMaskEdit syntax; typing into a cell
// needs its column to be editable and the edit filter (if any) to allow it.
// Rows can be dragged to a new place by their fixed cell; the row's texts and
// controls move with it.
//
// Keyboard: the grid is one Tab stop. Arrows move between cells; Tab and
// Shift+Tab leave the grid, also from a cell being typed into. The hosted
// controls take no focus of their own: Space clicks the check box of the
// current cell, Space, F4 or Alt+Down opens its drop-down list, and a click
// on a control makes its cell the current one. Main thread only.
#include <QPointer>
#include <QTableWidget>

#include <functional>
#include <map>
#include <set>

class QCheckBox;
class QComboBox;

namespace krv {

class TCellGrid : public QTableWidget {
    Q_OBJECT
public:
    // `rowCount` and `colCount` count the fixed row and column, as the pages do.
    TCellGrid(int rowCount, int colCount, QWidget* parent = nullptr);

    int RowCount() const { return rowCount() + 1; }
    int ColCount() const { return columnCount() + 1; }
    // Changes the size; new cells are empty, cells beyond the new size are dropped.
    void SetSize(int rowCount, int colCount);

    // The text of any cell, the fixed ones included ("" outside the grid).
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    // Sizes in pixels; row 0 and column 0 size the fixed row and column.
    void SetColumnWidth(int col, int width);
    int ColumnWidth(int col) const;
    void SetRowHeight(int row, int height);
    // Every row's height, the header row's included.
    void SetRowHeights(int height);

    // Controls in cells (row, col >= 1). The grid makes and owns them; a
    // control stays with its row when the row moves.
    QCheckBox* AddCheckBox(int row, int col);
    QComboBox* AddComboBox(int row, int col);
    // The control now in a cell, or nullptr.
    QWidget* CellControl(int row, int col) const;
    template <typename T> T* CellControl(int row, int col) const { return qobject_cast<T*>(CellControl(row, col)); }

    // The edit mask of a column ("" none), e.g. "!99:99;1;-".
    void SetColumnMask(int col, const QString& mask);
    QString ColumnMask(int col) const;
    // Whether the cells of a column may be typed into (no column may by default).
    void SetColumnEditable(int col, bool editable);
    // A further rule asked before each edit of a cell of an editable column.
    void SetEditFilter(std::function<bool(int row, int col)> filter) { m_editFilter = std::move(filter); }
    bool CanEdit(int row, int col) const;

    // Rows may be dragged by their fixed cell (off by default).
    void SetRowMoving(bool enabled);
    // Moves row `from` to the place of row `to`; the rows between shift by one.
    // Texts of every column (the fixed one included) and controls move with it.
    void MoveRow(int from, int to);

    // The cell that has the focus (row, col as above; 0, 0 when none).
    int CurrentRow() const { return currentRow() + 1; }
    int CurrentCol() const { return currentColumn() + 1; }
    void SetCurrentCell(int row, int col) { setCurrentCell(row - 1, col - 1); }

    // Moves the focus to the widget after (or before) the grid in the tab order.
    void LeaveGrid(bool forward);

signals:
    // A typed text was stored into a cell.
    void CellEdited(int row, int col);
    // A row was moved, by a drag or by MoveRow.
    void RowMoved(int from, int to);

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* HostAt(int row, int col, bool make);
    // A control made for a cell: no focus of its own, watched for clicks and Tab.
    void Adopt(QWidget* control);
    // The current cell's host is marked while the grid has the focus.
    void MarkCurrentHost();
    void SectionMoved(int logical, int oldVisual, int newVisual);

    std::map<int, QString> m_masks;
    std::set<int> m_editable;
    std::function<bool(int, int)> m_editFilter;
    bool m_restoringSection = false;
    QPointer<QWidget> m_markedHost;
};

} // namespace krv
