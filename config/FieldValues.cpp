/*
 * Turns a catalogue field of a block into a JSON form and a display text, and lists the fields
 * that differ between two blocks. JsonFormOf picks a form from the field's kind, or from its
 * special type for special fields. Decode reads the field by that form and yields both texts at
 * once; FieldJson and FieldValueText each keep one of them. DiffBlocks walks the block's catalogue
 * in order, compares each field by its own bits and reports the old and new texts.
 */
#include "FieldValues.h"

#include "Bytes.h"
#include "Codecs.h"
#include "Cp1251.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace krv {
namespace {

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Puts a space before every byte but the first; buf holds " FF" and its terminator.
        // Example: 0x0A, 0xFF gives "0A FF".
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

// A value decoded for display: a JSON form and a text form.
struct Shown {
    std::string json;
    std::string text;
};

Shown Num(long long v) { return {std::to_string(v), std::to_string(v)}; }
// The JSON form is true or false, and the display text is 1 or 0.
Shown Bool(bool v) { return {v ? "true" : "false", v ? "1" : "0"}; }
// Both forms are the same quoted, escaped string.
Shown Str(const std::string& utf8) { return {JsonString(utf8), JsonString(utf8)}; }

// An item index with its item text (null when the list has no such item).
Shown ItemOf(ListId list, long index, long long shownValue, const char* valueName = "index")
{
    const std::string* item = ItemText(list, index);
    Shown s;
    // The lookup index and the printed number are passed separately and may differ. Example:
    // shownValue 2 with item X gives {"index": 2, "item": "X"} and the text 2 "X".
    s.json = std::string("{\"") + valueName + "\": " + std::to_string(shownValue) +
             ", \"item\": " + (item ? JsonString(*item) : "null") + "}";
    s.text = std::to_string(shownValue) + (item ? " " + JsonString(*item) : " (нет пункта)");
    return s;
}

Shown Decode(const CatalogueField& f, std::span<const std::uint8_t> block)
{
    // The readers are lambdas, so only the form chosen below reads the block.
    const auto raw = [&] { return GetBits(block, f.at); };
    const auto text = [&] { return Str(Utf8FromCp1251(DecodeText(FieldBytes(f, block)))); };
    // Takes only the low 8 bits of the raw value, as a signed number: 0xFE gives -2.
    const auto signed8 = [&] { return static_cast<std::int8_t>(std::uint8_t(raw())); };
    // The item the field's page selects: the dump names the same item.
    const auto shownIndex = [&] { return long(DecodeShown(f, block).number); };

    switch (JsonFormOf(f)) {
    case JsonForm::Hex: return Str(Hex(FieldBytes(f, block)));
    // A whole-byte field is read by ReadLE over its offset and width; any other field is read by
    // its bits.
    case JsonForm::Unsigned: return Num(f.WholeBytes() ? ReadLE(block, f.at.offset, f.at.width) : raw());
    case JsonForm::Signed: return Num(signed8());
    case JsonForm::Text: return text();
    case JsonForm::Flag: return Bool(raw() != 0);
    case JsonForm::Item: return ItemOf(f.list, shownIndex(), raw());
    case JsonForm::SignedItem: return ItemOf(f.list, shownIndex(), signed8(), "value");
    case JsonForm::Float: {
        const float value = ScaleValue(f, block);
        const std::string v = FloatText(value);
        // JSON has no literal for NaN or infinity, so a non-finite value is quoted; a finite value
        // stays a bare number.
        return {std::isfinite(value) ? v : JsonString(v), v};
    }
    case JsonForm::KeyCode: {
        std::string digits = Hex(FieldBytes(f, block));
        // Gives hex digits without spaces: bytes 0x12 and 0xAB give "12AB".
        std::erase(digits, ' ');
        return Str(digits);
    }
    case JsonForm::ScenarioStep: {
        const ScenarioStep step = ScenarioStepOf(std::uint16_t(raw()));
        const std::string level = step.high ? "ВЫС" : "НИЗ";
        return {"{\"duration\": " + std::to_string(step.duration) + ", \"level\": " + JsonString(level) + "}",
                std::to_string(step.duration) + " " + level};
    }
    }
    // Reached only for a form value that the switch does not name.
    return Num(raw());
}

bool BitsEqual(const CatalogueField& f, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    // Whole-byte fields compare every byte, so a difference after a text's terminator counts.
    // Other fields compare only their own bits, so neighbouring bits that share a byte do not
    // count.
    if (f.WholeBytes())
        return std::memcmp(a.data() + f.at.offset, b.data() + f.at.offset, f.at.width) == 0;
    return GetBits(a, f.at) == GetBits(b, f.at);
}

} // namespace

JsonForm JsonFormOf(const CatalogueField& f)
{
    switch (f.kind) {
    case FieldKind::Reserved:
    // Reserved and written-zero fields show whole bytes as hex and a bit field as a number.
    case FieldKind::WrittenZero: return f.WholeBytes() ? JsonForm::Hex : JsonForm::Unsigned;
    case FieldKind::Kept:
        if (f.display == Display::Text)
            return JsonForm::Text;
        // A kept number of width 4 or less is shown unsigned; a wider one, or any other kept
        // field, is shown as hex.
        return f.display == Display::Number && f.at.width <= 4 ? JsonForm::Unsigned : JsonForm::Hex;
    case FieldKind::Text:
    case FieldKind::Phone: return JsonForm::Text;
    case FieldKind::Number: return JsonForm::Unsigned;
    case FieldKind::Item: return JsonForm::Item;
    case FieldKind::Flag: return JsonForm::Flag;
    // Special fields fall through to the second switch, which picks by f.special; any special type
    // not listed there is shown unsigned.
    case FieldKind::Special: break;
    }
    switch (f.special) {
    case Special::ThreeStateFirst:
    case Special::ThreeStateSecond:
    case Special::TaskEnabled: return JsonForm::Flag;
    case Special::MessageLanguage: return JsonForm::Item;
    case Special::TimeZone:
    case Special::TemperatureLevel: return JsonForm::SignedItem;
    case Special::TemperatureBorder: return JsonForm::Signed;
    case Special::ScaleFloat: return JsonForm::Float;
    case Special::KeyCode: return JsonForm::KeyCode;
    case Special::ScenarioStep: return JsonForm::ScenarioStep;
    default: return JsonForm::Unsigned;
    }
}

std::string FieldJson(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return Decode(field, block).json;
}

std::string FieldRawJson(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    // The raw form: a whole-byte field becomes a quoted hex string, and any other field becomes
    // the decimal value of its bits.
    if (field.WholeBytes())
        return JsonString(Hex(FieldBytes(field, block)));
    return std::to_string(GetBits(block, field.at));
}

std::string JsonQuoted(std::string_view utf8) { return JsonString(utf8); }

std::string FieldValueText(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return Decode(field, block).text;
}

bool FieldDiffers(const CatalogueField& field, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return !BitsEqual(field, a, b);
}

std::vector<FieldDifference> DiffBlocks(BlockId block, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    std::vector<FieldDifference> diffs;
    for (const CatalogueField& f : Catalogue(block)) {
        // Fields whose bits are equal are skipped, so the list holds only changes, in catalogue
        // order.
        if (BitsEqual(f, a, b))
            continue;
        FieldDifference d{&f, FieldValueText(f, a), FieldValueText(f, b)};
        if (d.oldValue == d.newValue && f.WholeBytes()) {
            // Bytes after a text's terminator differ: show the raw bytes.
            d.oldValue = Hex(FieldBytes(f, a));
            d.newValue = Hex(FieldBytes(f, b));
        }
        diffs.push_back(std::move(d));
    }
    return diffs;
}

} // namespace krv
