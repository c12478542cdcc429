#pragma once
// Putting the user at one field: the control that edits it (for a grid cell,
// the cell) takes the focus and is highlighted for a moment. The caller shows
// the field's page first. UI thread only.
#include "Catalogue.h"

class QWidget;

namespace krv {

// Focuses and briefly highlights the control of `field` under `pagesRoot`.
// False when no visible, enabled control shows the field (a field the page
// keeps hidden): the page is then shown without a focus.
bool FocusField(QWidget* pagesRoot, const CatalogueField& field);

} // namespace krv
