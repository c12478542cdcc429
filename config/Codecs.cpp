#include "Codecs.h"

#include "Bytes.h"
#include "Cp1251.h"
#include "ItemLists.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <vector>

namespace krv {
namespace {

using In = std::span<const std::uint8_t>;
using Out = std::span<std::uint8_t>;

std::int64_t Signed8(const CatalogueField& f, In block) { return std::int8_t(std::uint8_t(GetBits(block, f.at))); }

// ---- shared rules ----

ShownValue DecodeText(const CatalogueField& f, In block)
{
    return ShownValue::Text(FromCp1251(FieldText(FieldBytes(f, block))));
}
void EncodeTextField(const CatalogueField& f, ShownValue& v, Out block)
{
    EncodeStoredText(f, ToCp1251(v.text), block);
}

ShownValue DecodeNumber(const CatalogueField& f, In block)
{
    return ShownValue::Text(QString::number(GetBits(block, f.at)));
}
void EncodeNumber(const CatalogueField& f, ShownValue& v, Out block)
{
    // The edit keeps the trimmed text; the store gets the ranged value.
    v.text = v.text.trimmed();
    SetBits(block, f.at, ApplyRange(ToCp1251(v.text), f.range, f.at.bits));
}

ShownValue DecodeItem(const CatalogueField& f, In block) { return ShownValue::Index(GetBits(block, f.at)); }
void EncodeItem(const CatalogueField& f, ShownValue& v, Out block) { EncodeItemIndex(block, f.at, int(v.number)); }

ShownValue DecodeFlagField(const CatalogueField& f, In block)
{
    return ShownValue::Check(DecodeFlag(block, f.at) ? kChecked : kUnchecked);
}
void EncodeFlagField(const CatalogueField& f, ShownValue& v, Out block)
{
    EncodeFlag(block, f.at, v.number == kChecked);
}

// ---- special rules ----

// Three-state box over two masks: clear (0, 0), grayed (1, 0), checked (1, 1);
// a second-mask bit alone shows checked.
ShownValue DecodeThreeState(const CatalogueField& f, In block)
{
    if (GetBits(block, f.paired) != 0)
        return ShownValue::Check(kChecked);
    return ShownValue::Check(GetBits(block, f.at) != 0 ? kGrayed : kUnchecked);
}
void EncodeThreeState(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, v.number != kUnchecked ? 1u : 0u);
    SetBits(block, f.paired, v.number == kChecked ? 1u : 0u);
}

// Message language: item 2 stores 3, and a stored 3 shows item 2; no selection stores 3.
ShownValue DecodeMessageLanguage(const CatalogueField& f, In block)
{
    const std::uint32_t v = GetBits(block, f.at);
    return ShownValue::Index(v == 3 ? 2 : v);
}
void EncodeMessageLanguage(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, v.number == 0 || v.number == 1 ? std::uint32_t(v.number) : 3u);
}

// Time zone: signed hours, item i is i - 12 hours.
ShownValue DecodeTimeZone(const CatalogueField& f, In block) { return ShownValue::Index(Signed8(f, block) + 12); }
void EncodeTimeZone(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, std::uint8_t(std::int8_t(v.number - 12)));
}

// Temperature level: signed degrees, item i is 89 - i degrees. A list without
// a selection (a stored temperature no item stands for) keeps the stored byte:
// writing 89 - (-1) = 90 would turn it into a valid, different setting.
ShownValue DecodeTemperatureLevel(const CatalogueField& f, In block)
{
    return ShownValue::Index(89 - Signed8(f, block));
}
void EncodeTemperatureLevel(const CatalogueField& f, ShownValue& v, Out block)
{
    if (v.number >= 0)
        SetBits(block, f.at, std::uint8_t(std::int8_t(89 - v.number)));
}

// Battery discharge border: percent of charge in 7 bits; the track bar's position is 100 - percent.
ShownValue DecodeDischargeBorder(const CatalogueField& f, In block)
{
    return ShownValue::Number(DischargeBorderFlip(int(GetBits(block, f.at))));
}
void EncodeDischargeBorder(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, std::uint32_t(DischargeBorderFlip(int(v.number))));
}

// Temperature border: signed degrees, the track bar's position.
ShownValue DecodeTemperatureBorder(const CatalogueField& f, In block) { return ShownValue::Number(Signed8(f, block)); }
void EncodeTemperatureBorder(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, std::uint8_t(std::int8_t(v.number)));
}

// A position (up-down spinner, threshold track bar): the field's unsigned bits.
ShownValue DecodePosition(const CatalogueField& f, In block) { return ShownValue::Number(GetBits(block, f.at)); }
void EncodePosition(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, std::uint32_t(v.number));
}

// Arm In mode: the radio buttons stand for the modes 0, 3 and 2, in this order.
// A mode no button stands for checks none, and no checked button keeps the
// stored mode (a visit does not turn it into another valid mode).
constexpr std::uint32_t kPerimeterModes[] = {0, 3, 2};
ShownValue DecodePerimeterMode(const CatalogueField& f, In block)
{
    const std::uint32_t mode = GetBits(block, f.at);
    for (int i = 0; i < 3; ++i)
        if (kPerimeterModes[i] == mode)
            return ShownValue::Index(i);
    return ShownValue::Index(-1);
}
void EncodePerimeterMode(const CatalogueField& f, ShownValue& v, Out block)
{
    if (v.number >= 0 && v.number < 3)
        SetBits(block, f.at, kPerimeterModes[v.number]);
}

// Link of an input to a perimeter: 1 grayed, 2 checked; 0 and 3 show clear, and clear stores 0.
ShownValue DecodePerimeterLink(const CatalogueField& f, In block)
{
    const std::uint32_t code = GetBits(block, f.at);
    return ShownValue::Check(code == 1 ? kGrayed : code == 2 ? kChecked : kUnchecked);
}
void EncodePerimeterLink(const CatalogueField& f, ShownValue& v, Out block)
{
    SetBits(block, f.at, v.number == kGrayed ? 1u : v.number == kChecked ? 2u : 0u);
}

// Scale value: a single-precision float shown in its shortest text that reads back the same.
ShownValue DecodeScaleFloat(const CatalogueField& f, In block)
{
    return ShownValue::Text(ScaleText(ScaleValue(f, block), QLocale()));
}
void EncodeScaleFloat(const CatalogueField& f, ShownValue& v, Out block)
{
    SetScaleValue(f, block, ParseScale(v.text));
}

constexpr FieldCodec kTextCodec{ShownKind::Text, false, DecodeText, EncodeTextField};
constexpr FieldCodec kPhoneCodec{ShownKind::Text, false, DecodeText, EncodeTextField};
constexpr FieldCodec kNumberCodec{ShownKind::Text, false, DecodeNumber, EncodeNumber};
constexpr FieldCodec kItemCodec{ShownKind::Index, false, DecodeItem, EncodeItem};
constexpr FieldCodec kFlagCodec{ShownKind::Check, false, DecodeFlagField, EncodeFlagField};
constexpr FieldCodec kThreeStateCodec{ShownKind::Check, true, DecodeThreeState, EncodeThreeState};
constexpr FieldCodec kMessageLanguageCodec{ShownKind::Index, false, DecodeMessageLanguage, EncodeMessageLanguage};
constexpr FieldCodec kTimeZoneCodec{ShownKind::Index, false, DecodeTimeZone, EncodeTimeZone};
constexpr FieldCodec kTemperatureLevelCodec{ShownKind::Index, false, DecodeTemperatureLevel, EncodeTemperatureLevel};
constexpr FieldCodec kPositionCodec{ShownKind::Number, false, DecodePosition, EncodePosition};
constexpr FieldCodec kScaleFloatCodec{ShownKind::Text, false, DecodeScaleFloat, EncodeScaleFloat};
constexpr FieldCodec kPerimeterModeCodec{ShownKind::Index, false, DecodePerimeterMode, EncodePerimeterMode};
constexpr FieldCodec kPerimeterLinkCodec{ShownKind::Check, true, DecodePerimeterLink, EncodePerimeterLink};
constexpr FieldCodec kDischargeBorderCodec{ShownKind::Number, false, DecodeDischargeBorder, EncodeDischargeBorder};
constexpr FieldCodec kTemperatureBorderCodec{ShownKind::Number, false, DecodeTemperatureBorder,
                                             EncodeTemperatureBorder};

} // namespace

const FieldCodec* CodecFor(const CatalogueField& f)
{
    switch (f.kind) {
    case FieldKind::Text: return &kTextCodec;
    case FieldKind::Phone: return &kPhoneCodec;
    case FieldKind::Number: return &kNumberCodec;
    case FieldKind::Item: return &kItemCodec;
    case FieldKind::Flag: return &kFlagCodec;
    case FieldKind::Special: break;
    default: return nullptr;
    }
    switch (f.special) {
    case Special::ThreeStateFirst: return &kThreeStateCodec;
    case Special::MessageLanguage: return &kMessageLanguageCodec;
    case Special::TimeZone: return &kTimeZoneCodec;
    case Special::TemperatureLevel: return &kTemperatureLevelCodec;
    case Special::DischargeBorder: return &kDischargeBorderCodec;
    case Special::TemperatureBorder: return &kTemperatureBorderCodec;
    case Special::Threshold:
    case Special::Spinner: return &kPositionCodec;
    case Special::ScaleFloat: return &kScaleFloatCodec;
    case Special::PerimeterMode: return &kPerimeterModeCodec;
    case Special::PerimeterLink: return &kPerimeterLinkCodec;
    default: return nullptr;
    }
}

std::string FloatText(float value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

float ScaleValue(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return ReadF32(block, field.at.offset);
}

void SetScaleValue(const CatalogueField& field, std::span<std::uint8_t> block, float value)
{
    WriteF32(block, field.at.offset, value);
}

QString ScaleText(float value, const QLocale& locale)
{
    // The edits spell the values that are no number shorter than the dump.
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = QString::fromStdString(FloatText(value));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString DischargeBorderText(int position) { return QString::number(DischargeBorderFlip(position)) + QLatin1Char('%'); }

namespace {

// The scenario grid's words, as the language file may have replaced them.
QString Shared(SharedTextId id) { return QString::fromStdString(SharedText(id)); }

} // namespace

std::uint32_t ScenarioCellNumber(const QString& text) { return std::uint32_t(LeadingNumber(text.toStdString())); }

ScenarioRow DecodeScenario(const ScenarioWords& words)
{
    ScenarioRow row;
    if (words[0] != 1) {
        row.cyclic = Shared(SharedTextId::ScenarioCycle);
        row.count = QString::number(words[0]); // unsigned: 32768 and more keep their value
    }
    for (int m = 0; m < kScenarioSteps; ++m) {
        const ScenarioStep step = ScenarioStepOf(words[std::size_t(m) + 1]);
        if (step.duration == 0)
            break;
        if (m == 0)
            row.level = Shared(step.high ? SharedTextId::ScenarioHigh : SharedTextId::ScenarioLow);
        row.steps[std::size_t(m)] = QString::number(step.duration);
    }
    return row;
}

void EncodeScenario(const ScenarioRow& row, ScenarioWords& words)
{
    std::uint16_t level = row.level == Shared(SharedTextId::ScenarioHigh) ? kScenarioHigh : 0;
    bool ended = false;
    std::size_t marker = 0;
    for (std::size_t j = 0; j < kScenarioSteps; ++j) {
        const std::uint32_t v = ScenarioCellNumber(row.steps[j]);
        if (v == 0) {
            words[j + 1] = level; // the end marker
            ended = true;
            marker = j + 1;
            break;
        }
        words[j + 1] = std::uint16_t((v % 32768) | level);
        level ^= kScenarioHigh;
    }
    if (row.cyclic == Shared(SharedTextId::ScenarioCycle)) {
        // A cyclic scenario's end marker carries the level of its last step.
        if (ended)
            words[marker] ^= kScenarioHigh;
        words[0] = std::uint16_t(ScenarioCellNumber(row.count) % 65536);
    } else {
        words[0] = 1;
    }
}

namespace {

// The fields of scenario record `record`: word 0 the count, word i step i.
const std::array<const CatalogueField*, kScenarioSteps + 1>& ScenarioFields(int record)
{
    using Fields = std::array<const CatalogueField*, kScenarioSteps + 1>;
    static const auto records = [] {
        std::vector<Fields> r;
        for (const CatalogueField& f : Catalogue(BlockId::MainImage)) {
            if (f.special != Special::ScenarioCount && f.special != Special::ScenarioStep)
                continue;
            if (std::size_t(f.record) >= r.size())
                r.resize(std::size_t(f.record) + 1);
            r[std::size_t(f.record)][f.special == Special::ScenarioCount ? 0 : std::size_t(f.instance) + 1] = &f;
        }
        return r;
    }();
    return records.at(std::size_t(record));
}

} // namespace

ScenarioWords ReadScenario(std::span<const std::uint8_t> image, int record)
{
    ScenarioWords words{};
    const auto& fields = ScenarioFields(record);
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] = std::uint16_t(GetBits(image, fields[w]->at));
    return words;
}

void WriteScenario(std::span<std::uint8_t> image, int record, const ScenarioWords& words)
{
    const auto& fields = ScenarioFields(record);
    for (std::size_t w = 0; w < words.size(); ++w)
        SetBits(image, fields[w]->at, words[w]);
}

namespace {

// The leading decimal number of `text` (commas read as points), 0 without one.
template <typename T> T ParseLeading(const QString& text)
{
    QByteArray s = text.toLatin1();
    s.replace(',', '.');
    const char* p = s.constData();
    const char* end = p + s.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // A second sign ("+-1") starts no number.
    if (p == end || *p == '+' || *p == '-')
        return T(0);
    T v = T(0);
    const auto res = std::from_chars(p, end, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the type's range: the double conversion, narrowed.
        double d = 0.0;
        std::from_chars(p, end, d);
        v = T(d);
    } else if (res.ec != std::errc()) {
        return T(0);
    }
    return negative ? -v : v;
}

} // namespace

float ParseScale(const QString& text) { return ParseLeading<float>(text); }
double ParseDecimal(const QString& text) { return ParseLeading<double>(text); }

bool IsStoredText(const CatalogueField& field)
{
    return field.kind == FieldKind::Text || field.kind == FieldKind::Phone;
}

void EncodeStoredText(const CatalogueField& field, std::string_view cp1251, std::span<std::uint8_t> block)
{
    if (field.kind == FieldKind::Phone)
        EncodePhone(FieldBytes(field, block), cp1251);
    else
        EncodeText(FieldBytes(field, block), cp1251, field.trim);
}

ShownValue DecodeShown(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    const FieldCodec* codec = CodecFor(field);
    return codec ? codec->decode(field, block) : ShownValue{};
}

void EncodeShown(const CatalogueField& field, ShownValue& shown, std::span<std::uint8_t> block)
{
    if (const FieldCodec* codec = CodecFor(field))
        codec->encode(field, shown, block);
}

} // namespace krv
