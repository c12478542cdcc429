#pragma once
// A page's layout as a declaration. A page group writes a tree of nodes —
// groups with their captions, columns, rows of a caption and a field — and
// BuildForm() makes the widgets: each field's widget comes from its catalogue
// field and codec (check box on a bit, three-state box, drop-down list with the
// field's items, edit as long as the field's text, spinner or track bar with
// the field's range, radio buttons for a selection) and carries the field's
// widget name. A field's look (mask, width, hidden, shown on some records
// only, whether decoding runs its handler) is part of the declaration.
#include "Catalogue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

namespace krv::form {

inline constexpr std::uint32_t kAllRecords = 0xFFFFFFFFu;

struct Look {
    const char* mask = nullptr; // edit mask of a masked edit, e.g. "9999;1; "
    int width = 0;              // fixed width in pixels; 0: the widget's own
    int maxLength = 0;          // characters an edit takes; 0: the field's text width, or the digits of its range
    bool hidden = false;        // never shown; still decoded and encoded
    std::uint32_t records = 0;  // created hidden; entering one of these records (bit r) shows it; 0: always shown
    bool raise = false;         // decoding runs the control's change handler
    bool wide = false;          // a list of long items: takes the row's width, its popup shows them whole
    bool wrap = false;          // a check box whose long caption wraps
    bool slider = false;        // a number shown as a track bar instead of a spinner
    bool vertical = false;      // a track bar standing upright (its minimum at the top)
    int ticks = 0;              // a track bar's tick interval; 0: no ticks
    int stretch = 0;            // share of the width in a row of columns
    int span = 1;               // cells a node takes in a Grid
    const char* const* suggestions = nullptr; // a text shown as an editable list with these items (nullptr-ended)
};

enum class NodeKind { Field, Group, Columns, Column, Line, Grid, Label, Custom, Stretch };

struct Node {
    NodeKind kind = NodeKind::Column;
    std::string name;        // Field: the catalogue control; otherwise the object name ("" none)
    QString caption;         // group caption, label text, or the caption beside a field
    std::string captionName; // object name of a field's caption label
    Look look;
    std::vector<Node> children;
    std::function<QWidget*(QWidget* parent)> make;        // Custom
    std::vector<std::pair<std::string, QString>> buttons; // Field shown as radio buttons: name, caption
    int columns = 0;                                      // Grid: cells per row
    bool captionAbove = false;                            // Field: the caption takes a row of its own above the control

    // The node with another look (width share in columns, visibility, ...).
    Node With(Look l) &&
    {
        look = l;
        return std::move(*this);
    }
};

// A field with a caption label beside it (left column), or with no caption.
Node Field(const char* control, const char* captionName, const char* caption, Look look = {});
Node Field(const char* control, Look look = {});
// A field whose caption sits above it, across the row.
Node FieldBelow(const char* control, const char* captionName, const char* caption, Look look = {});
// A check box field with its own caption.
Node Check(const char* control, const char* caption, Look look = {});
// A selection shown as a titled group of radio buttons (name, caption), in index order.
Node Radios(const char* control, const char* caption, std::vector<std::pair<std::string, QString>> buttons,
            Look look = {});
// A titled group box holding rows.
Node Group(const char* name, const char* caption, std::vector<Node> rows, Look look = {});
// Containers side by side; each child takes its look's stretch as its share of the width.
Node Columns(std::vector<Node> columns);
// Rows one under the other, without a frame.
Node Column(std::vector<Node> rows, Look look = {});
// Nodes side by side within one row.
Node Line(std::vector<Node> items, Look look = {});
// Nodes side by side in the control column, with a caption in the caption column.
Node Line(const char* captionName, const char* caption, std::vector<Node> items, Look look = {});
// Nodes in a grid of `columns` cells per row, left to right; a node's look.span widens it.
Node Grid(int columns, std::vector<Node> items, Look look = {});
// A text across the row; it wraps.
Node Label(const char* name, const char* text, Look look = {});
// A widget the page makes itself (preset buttons, a grid, a picture).
Node Custom(const char* name, std::function<QWidget*(QWidget* parent)> make, Look look = {});
// Takes up the remaining height.
Node Stretch();

// Repeated shapes.
// The seven output action lists of a reaction: one row per output, the output
// name (from OutputNameList) as caption, the list `pattern` with "{}" replaced
// by 1..7. `captionNames` names the seven caption labels (may be empty).
Node OutputActions(const char* pattern, std::vector<std::string> captionNames = {}, Look look = {});
// An output and the action on it, side by side, with a caption in the caption column.
Node OutputPair(const char* outControl, const char* actionControl, const char* captionName, const char* caption,
                Look look = {});

// What BuildForm made that the page framework needs.
struct BuiltForm {
    // Widgets shown only on some records, with their record masks.
    std::vector<std::pair<QWidget*, std::uint32_t>> recordOnly;
    // Widget names of the fields the form placed (for the catalogue check).
    std::vector<std::string> fields;
};

// Builds `root` into `grid` (a two-column grid: captions, controls). `fields`
// are the fields of one page of the group; a Field node names one of them by
// its widget name. A node naming no field of the page is a programming error.
BuiltForm BuildForm(QGridLayout* grid, const Node& root, const std::vector<const CatalogueField*>& fields);

} // namespace krv::form
