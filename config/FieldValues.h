#pragma once
// Decoded values of catalogue fields, for the JSON dump and the field-level
// comparison of two blocks.
#include "Catalogue.h"

#include <span>
#include <string>
#include <vector>

namespace krv {

// The form a field's value takes in JSON: the dump writes it and loading
// reads it by this one classification.
enum class JsonForm : std::uint8_t {
    Hex,          // whole bytes as hex pairs: "41 00 FF"
    Unsigned,     // the stored bits (or little-endian bytes) as a number
    Signed,       // a signed byte as a number
    Text,         // the text up to its end, as Unicode
    Flag,         // true or false
    Item,         // {"index": stored number, "item": item text or null}
    SignedItem,   // {"value": signed byte, "item": item text or null}
    Float,        // a number, or "NaN", "Infinity", "-Infinity"
    KeyCode,      // 16 hex digits
    ScenarioStep, // {"duration": 0..32767, "level": "ВЫС" or "НИЗ"}
};
JsonForm JsonFormOf(const CatalogueField& field);

// The field's value as a JSON value (texts as Unicode, item indexes with their
// item text, numbers as numbers, raw bytes as a hex string).
std::string FieldJson(const CatalogueField& field, std::span<const std::uint8_t> block);
// The field's stored bits as the dump writes a reserved field: whole bytes as
// a hex string ("41 00 FF"), a bit group as its unsigned value.
std::string FieldRawJson(const CatalogueField& field, std::span<const std::uint8_t> block);
// A UTF-8 text as a quoted JSON string.
std::string JsonQuoted(std::string_view utf8);
// The field's value as one short line of text, as the comparison prints it.
std::string FieldValueText(const CatalogueField& field, std::span<const std::uint8_t> block);
// True when the field's bits differ between two blocks.
bool FieldDiffers(const CatalogueField& field, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

struct FieldDifference {
    const CatalogueField* field = nullptr;
    std::string oldValue;
    std::string newValue;
    // "page / control: old -> new"
    std::string Line() const { return field->Key() + ": " + oldValue + " -> " + newValue; }
};
// The fields whose bits differ, in catalogue order.
std::vector<FieldDifference> DiffBlocks(BlockId block, std::span<const std::uint8_t> a,
                                        std::span<const std::uint8_t> b);

} // namespace krv
