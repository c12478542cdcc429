#pragma once
// The caption the user reads beside each field a page shows: the label, check
// box or group title next to its control; for a grid cell its row and column
// heading. A caption is a few parts joined by ": " (a group title and the
// label within it, a row and a column). Each part names where the window
// shows it, so that the window can read the text it shows now (the language
// file replaces some of them), and carries the built-in Russian text.
#include "Catalogue.h"
#include "ItemLists.h"

#include <string>
#include <vector>

namespace krv {

enum class CaptionSource : std::uint8_t {
    Fixed,      // a text of our own, shown nowhere as such
    Widget,     // the text of the widget `object` (label, check box, group title)
    GridHeader, // the header cell of column `index` of the grid `object`
    ListEntry,  // entry `index` of the shared list `list`
    Shared,     // the shared text `text`, followed by a blank and `suffix`
};

struct CaptionPart {
    CaptionSource source = CaptionSource::Fixed;
    std::string object; // Widget, GridHeader: the object name
    int index = 0;      // GridHeader: the column; ListEntry: the entry
    ListId list = ListId::None;
    SharedTextId text = SharedTextId::ScenarioNumber;
    std::string suffix;  // Shared: what follows the shared text
    std::string builtIn; // the built-in text of the part (UTF-8)
};

// The parts of a field's caption; empty for fields no page shows (reserved,
// kept and written-zero fields, records without a page).
const std::vector<CaptionPart>& CaptionParts(const CatalogueField& field);

// The built-in caption: the parts' built-in texts, each trimmed and without a
// trailing ':', joined by ": ". "" only for fields no page shows.
std::string FieldCaption(const CatalogueField& field);

// A caption part's text as it is joined: trimmed, without a trailing ':'.
std::string CaptionText(const std::string& utf8);
inline constexpr char kCaptionSeparator[] = ": ";

// The field of a page that the control `controlName` edits: the field whose
// control name it is, else the first field shown by a widget of that name (a
// three-state box names its first mask). nullptr when the page has none. For
// a perimeter page the shared key-table cells count as its fields.
const CatalogueField* FieldOfControl(BlockId block, int pageIndex, const std::string& controlName);

} // namespace krv
