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

#include <array>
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

// The shortest decimal text that reads back as the same single-precision
// value ("10", "2.5", "-0.001"), with a point; "NaN", "Infinity" and
// "-Infinity" for values that are no number.
std::string FloatText(float value);
// The stored single-precision value of a scale field (Special::ScaleFloat), and its replacement.
float ScaleValue(const CatalogueField& field, std::span<const std::uint8_t> block);
void SetScaleValue(const CatalogueField& field, std::span<std::uint8_t> block, float value);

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

// Battery discharge border: a track bar position p stands for 100 - p percent
// of charge, and a stored percent v is shown at position 100 - v.
constexpr int DischargeBorderFlip(int value) { return 100 - value; }
// The border's label at track bar position p: "20%".
QString DischargeBorderText(int position);

// Control scenarios. A record is 17 words: word 0 the repeat count (1: the
// scenario runs once), words 1-16 the steps, each a duration in 100 ms units
// (bits 0-14; 0 ends the scenario) and the output level (bit 15).
inline constexpr int kScenarioSteps = 16;
using ScenarioWords = std::array<std::uint16_t, kScenarioSteps + 1>;
inline constexpr std::uint16_t kScenarioHigh = 0x8000;
inline constexpr std::uint16_t kLongestScenarioStep = 0x7FFF;
struct ScenarioStep {
    std::uint16_t duration;
    bool high;
};
constexpr ScenarioStep ScenarioStepOf(std::uint16_t word)
{
    return {std::uint16_t(word & kLongestScenarioStep), (word & kScenarioHigh) != 0};
}

// One scenario as a row of the scenario grid shows it (the words "ЦИКЛ", "ВЫС"
// and "НИЗ" as the shared texts hold them now).
struct ScenarioRow {
    QString cyclic;                            // column 1: "ЦИКЛ" or ""
    QString count;                             // column 2
    QString level;                             // column 3: "ВЫС", "НИЗ" or ""
    std::array<QString, kScenarioSteps> steps; // columns 4..19
};
// The row showing `words` (word 0 the repeat count, shown unsigned).
ScenarioRow DecodeScenario(const ScenarioWords& words);
// The row into `words`; words after the end marker keep their values.
void EncodeScenario(const ScenarioRow& row, ScenarioWords& words);
// The number a cell of the scenario grid holds: its leading decimal digits
// after blanks, 0 without digits.
std::uint32_t ScenarioCellNumber(const QString& text);
// The words of scenario record `record` (0-based), through its catalogue fields.
ScenarioWords ReadScenario(std::span<const std::uint8_t> image, int record);
void WriteScenario(std::span<std::uint8_t> image, int record, const ScenarioWords& words);

// Shorthands for the two directions.
[[nodiscard]] ShownValue DecodeShown(const CatalogueField& field, std::span<const std::uint8_t> block);
void EncodeShown(const CatalogueField& field, ShownValue& shown, std::span<std::uint8_t> block);

} // namespace krv
