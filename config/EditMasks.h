#pragma once
// The edit masks of the text fields that the window edits through a masked
// edit, and the test of a text against such a mask. A mask is given in the
// masked edit's syntax ("9999;1; "); only its first part constrains the text.
#include "Catalogue.h"

#include <QString>

#include <string_view>

namespace krv {

// The edit mask of a text field's control; empty for free text.
std::string_view EditMaskOf(const CatalogueField& field);

// The first character of `text` that the mask does not allow at its place
// ('9' a digit, '#' a digit or a sign, 'a' a letter or a digit, other mask
// characters stand for themselves; '!', '>' and '<' take no place), or -1
// when every character fits. A text longer than the mask's places fails at
// the first character beyond them. Unfilled places (blanks) are not allowed:
// the window removes them before storing.
int FirstMisfit(const QString& text, std::string_view editMask);

} // namespace krv
