#pragma once
// The field catalogue: every field of MainImage and SystemParameters declared
// once, with its place (record base and stride, offset, width, bit group), its
// encoding rule, the control that edits it and the item list it indexes.
// Reserved bytes and bits are fields too, so the catalogue accounts for every
// bit of both blocks exactly once. Page encode and decode, the dump, the diff
// and the tests all read this one table.
#include "FieldRules.h"
#include "ItemLists.h"

#include <span>
#include <string>
#include <vector>

namespace krv {

enum class FieldKind : std::uint8_t {
    Reserved,    // no control; keeps what the store holds (shown as raw bytes or bits)
    Kept,        // no control; keeps what the store holds, but has a meaning (shown decoded)
    WrittenZero, // no control; every encode of its page writes 0
    Text,        // shared rule: text of the field width
    Phone,       // shared rule: text, then the space squeeze
    Number,      // shared rule: typed number with a range rule
    Item,        // shared rule: item index in a bit group
    Flag,        // shared rule: one bit
    Special,     // a rule of the page's own, named by `special`
};

enum class Special : std::uint8_t {
    None,
    ThreeStateFirst,  // three-state box: bit set when not clear
    ThreeStateSecond, // three-state box: bit set when checked
    MessageLanguage,  // item 2 stores 3
    TimeZone,         // signed hours; item index = value + 12
    TaskEnabled,
    TaskHour,
    TaskMinute,
    TaskAction, // action kind 0..4
    TaskParameter,
    TaskOutputAction,
    DischargeBorder,   // percent; track bar position = 100 - value
    TemperatureBorder, // signed degrees, a track bar position
    TemperatureLevel,  // signed degrees; item index = 89 - value
    Threshold,         // raw 0..4095, a track bar position
    ScaleFloat,        // IEEE-754 single precision
    Spinner,           // up-down position within range.min..range.max
    PerimeterMode,     // Arm In mode from three radio buttons
    PerimeterLink,     // two-bit link code of an input to a perimeter
    KeyCode,           // 64-bit key code, most significant byte first
    KeyProfile,        // 1..8, 0 none
    ScenarioCount,
    ScenarioStep,
};

enum class Display : std::uint8_t { Auto, Text, Number, Signed, Hex };

enum class BlockId : std::uint8_t { MainImage, SystemParameters };

// PageIndex values used in the catalogue besides 0..43.
inline constexpr int kNoPage = -1;             // no page edits the field
inline constexpr int kEveryPerimeterPage = -2; // written by each of the four perimeter pages

struct CatalogueField {
    std::string page;    // the page or record name the field is shown under (UTF-8)
    std::string control; // the control that edits it, or a name of its own
    int pageIndex = kNoPage;
    int record = 0;   // 0-based number of the record among its kind (0 for single fields)
    int instance = 0; // 0-based number within a repeated field group (input i of a mask, ...)
    BitGroup at;      // absolute place in the block; bits == 0 means whole bytes (texts, codes)
    FieldKind kind = FieldKind::Reserved;
    Special special = Special::None;
    ListId list = ListId::None;
    Trim trim = Trim::Both;
    RangeRule range{};
    Display display = Display::Auto;
    BitGroup paired{0, 1, 0, 0}; // ThreeStateFirst: the bit of the second mask
    int output = -1;             // an action field of a per-output reaction: its output (0 relay 1 .. 6 output 5)

    std::string Key() const { return page + " / " + control; }
    bool WholeBytes() const { return at.bits == 0; }
    // A cell of a grid ("StringGrid3[2].Пн"): its page's grid encodes it.
    bool IsCell() const { return control.find('[') != std::string::npos; }
    // The name of the widget that shows the field: the control name up to a
    // '.' ("CheckBoxMaskDInput1.checked" is shown by "CheckBoxMaskDInput1").
    std::string Widget() const { return control.substr(0, control.find('.')); }
};

// The fields of a block, in offset order of their declaration (records in order).
const std::vector<CatalogueField>& Catalogue(BlockId block);

// The fields a page writes (pageIndex as in the navigation tree), in table order;
// for a perimeter page (12..15) this includes the shared key-slot columns.
std::vector<const CatalogueField*> PageFields(BlockId block, int pageIndex);

// The field of a block with the given key ("page / control"), or nullptr.
const CatalogueField* FindField(BlockId block, const std::string& key);

// The bytes a field lies in (all of them, also for a group of bits).
inline std::span<const std::uint8_t> FieldBytes(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return block.subspan(field.at.offset, field.at.width);
}
inline std::span<std::uint8_t> FieldBytes(const CatalogueField& field, std::span<std::uint8_t> block)
{
    return block.subspan(field.at.offset, field.at.width);
}

// The block a field of the catalogue belongs to.
BlockId BlockOf(const CatalogueField& field);

// The size of a block in bytes.
std::size_t BlockSize(BlockId block);

// The scheduler action kind (bits 2-7 of a task row's byte 12) that controls an output.
inline constexpr std::uint32_t kTaskOutputControl = 3;

// A field that sets an action on an output, and the action it holds.
struct OutputActionField {
    const CatalogueField* action; // the field holding the action code (items of OutputAction)
    std::uint32_t code;           // the stored code, never 0 ("нет реакции")
};
// The action fields a page shows whose output is k (0 relay 1 .. 6 output 5)
// and whose action is not 0, in catalogue order: the per-output reactions
// (one field per output, CatalogueField::output), the action fields paired
// with an output field in one byte, and the scheduler rows that are on, have
// a weekday and control output k. Records no page shows (inputs 9-16) are not
// looked at.
std::vector<OutputActionField> ActionsOnOutput(std::span<const std::uint8_t> image, int k);

// The field of the same record as `field` whose control is "<field's widget>.<column>"
// (another cell of a grid row), or nullptr.
const CatalogueField* CellOfRow(const CatalogueField& field, const std::string& column);

} // namespace krv
