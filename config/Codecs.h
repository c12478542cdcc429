#pragma once
// The rules between a stored field and what its control shows: one symmetric
// pair per rule, decode (the field's bits into the shown value) and encode (the
// shown value back into the field's bits, every other bit of the block kept).
// The pages move shown values in and out of their widgets; the JSON dump and
// the field comparison name the same items the pages select, so the two
// cannot disagree. Every rule is registered here, in CodecFor().
#include "Catalogue.h"

#include <QString>

class QLocale;

#include <cstdint>
#include <span>
#include <string_view>

namespace krv {

// What a control shows, whatever widget shows it.
enum class ShownKind : std::uint8_t {
    Text,   // the text of an edit (or of a grid cell)
    Index,  // the item of a drop-down list or radio group; -1 for none
    Check,  // a check box: 0 clear, 1 grayed, 2 checked (the order of Qt::CheckState)
    Number, // the position of a spinner or track bar
};

struct ShownValue {
    ShownKind kind = ShownKind::Number;
    std::int64_t number = 0; // Index, Check, Number
    QString text;            // Text

    static ShownValue Text(QString t) { return {ShownKind::Text, 0, std::move(t)}; }
    static ShownValue Index(std::int64_t i) { return {ShownKind::Index, i, {}}; }
    static ShownValue Check(std::int64_t state) { return {ShownKind::Check, state, {}}; }
    static ShownValue Number(std::int64_t n) { return {ShownKind::Number, n, {}}; }
    bool operator==(const ShownValue&) const = default;
};

inline constexpr std::int64_t kUnchecked = 0;
inline constexpr std::int64_t kGrayed = 1;
inline constexpr std::int64_t kChecked = 2;

struct FieldCodec {
    ShownKind kind;
    bool threeState; // Check: the box has the grayed state
    // The field's stored bits as the control shows them. An Index may lie
    // outside the control's items: the control then shows no selection.
    ShownValue (*decode)(const CatalogueField& field, std::span<const std::uint8_t> block);
    // The control's value into the field's bits. May normalise `shown` (a
    // typed number loses its blanks); the control then takes it back.
    void (*encode)(const CatalogueField& field, ShownValue& shown, std::span<std::uint8_t> block);
};

// The codec of a field that a control edits. nullptr for fields without a
// control (reserved, kept, written zero), for the second mask of a three-state
// box (the first mask's codec moves both) and for rules that no page encodes
// through a codec.
const FieldCodec* CodecFor(const CatalogueField& field);

// A scale value's text: the shortest decimal that reads back as the same
// single-precision value, with `locale`'s decimal separator ("10", "2,5").
QString ScaleText(float value, const QLocale& locale);
// A typed scale value: commas become points, the leading decimal number counts
// (either separator; "5 В" is 5), no number gives 0.
float ParseScale(const QString& text);
// The same reading as a double (scale texts in displays and calibration).
double ParseDecimal(const QString& text);

// True for a field of the text rules (text, phone number): its stored bytes
// are a code page 1251 text that a control shows.
bool IsStoredText(const CatalogueField& field);
// Code page 1251 bytes into a text field by its rule: trimmed, cut to the
// field's width minus one, zero-filled, and for a phone number without spaces.
// A control's text takes this way too; so do stored bytes written back as they are.
void EncodeStoredText(const CatalogueField& field, std::string_view cp1251, std::span<std::uint8_t> block);

// Shorthands for the two directions.
[[nodiscard]] ShownValue DecodeShown(const CatalogueField& field, std::span<const std::uint8_t> block);
void EncodeShown(const CatalogueField& field, ShownValue& shown, std::span<std::uint8_t> block);

} // namespace krv
