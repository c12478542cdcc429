#pragma once
// Where a field of the catalogue is shown and how it reads there: its page,
// the line that names it ("Периметр 1 / Название периметра"), its value as
// the page shows it, the control or grid cell that edits it, and the way to
// it (page shown, control or cell focused and briefly highlighted). Find, the
// change marks and the edit history name and open fields through these.
// Main thread only.
#include "Catalogue.h"
#include "ConfigStore.h"

#include <QRect>
#include <QString>

#include <span>
#include <vector>

class QWidget;

namespace krv {

class EditorWindow;
class TPages;

// The fields a user can reach on the pages: every field a page shows with a
// caption, once each (a three-state box is named by its first mask), in
// catalogue order, MainImage first.
const std::vector<const CatalogueField*>& ShownFields();

// The block of the store that holds `field`.
std::span<const std::uint8_t> FieldBlock(const CatalogueField& field, const ConfigStore& store);

// The page that shows `field`: its own page; for the key table the four
// perimeter pages share, `shownPage` when it is a perimeter page, else the
// first perimeter page. -1 when no page shows it.
int PageOfShownField(const CatalogueField& field, int shownPage);

// "page / caption" with the node text and the caption the window shows now.
QString FieldTitle(const CatalogueField& field, int pageIndex, const EditorWindow& window);

// The field's value in `block` as its page shows it: a list's item text (the
// window's current one), a text, "да" / "нет" / "частично" for a box, a number.
QString FieldShownValue(const CatalogueField& field, std::span<const std::uint8_t> block, const QWidget* pagesRoot);

// A cell of a page grid: the grid's object name, row and column counted as
// TCellGrid counts them (1 the first cell).
struct CellPlace {
    QString grid;
    int row = 0;
    int col = 0;
};
// The cell that shows `field`; false for a field that is no grid cell.
bool CellOfField(const CatalogueField& field, CellPlace* place);

// The widget that edits `field` on page `pageIndex` (for a cell, its grid), or nullptr.
QWidget* FieldWidget(TPages& pages, int pageIndex, const CatalogueField& field);
// Where the field's control or cell lies on its panel (panel coordinates);
// empty when the page keeps it hidden or scrolled away.
QRect FieldRect(TPages& pages, int pageIndex, const CatalogueField& field);

// Shows the field's page, focuses its control (for a cell, the cell) and
// highlights it briefly. A control the page keeps hidden gets no focus; the
// page is shown all the same. Returns the widget given the focus, or nullptr.
QWidget* GoToField(EditorWindow& window, const CatalogueField& field);

} // namespace krv
