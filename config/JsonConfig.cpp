/*
 * Converts a configuration block to and from JSON grouped by catalogue page. DumpJson writes each
 * field's value through FieldJson and adds a raw-suffixed entry, via FieldRawJson, whenever
 * applying that value would not restore the same bits. ApplyJson parses the text and checks the
 * optional format key. It then gathers each field's value and raw entries per page and writes them
 * into a scratch copy through the Put rules. The copy reaches the block only when no problem was
 * found, so a file with any error leaves the block untouched. Each problem is a Russian message
 * prefixed with the source and the page / control.
 */
#include "JsonConfig.h"

#include "AtomicFile.h"
#include "Bytes.h"
#include "Codecs.h"
#include "Cp1251.h"
#include "EditMasks.h"
#include "FieldValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace krv {
namespace {

using In = std::span<const std::uint8_t>;
using Out = std::span<std::uint8_t>;

// What a value should have been, against what it is: "ожидается текст, а не число".
std::string Expected(const char* what, const QJsonValue& v)
{
    // Null and Undefined both fall to the default "null"; Expected("текст", 5) gives "ожидается
    // текст, а не число".
    const char* is = "null";
    switch (v.type()) {
    case QJsonValue::Bool: is = "true/false"; break;
    case QJsonValue::Double: is = "число"; break;
    case QJsonValue::String: is = "текст"; break;
    case QJsonValue::Array: is = "массив"; break;
    case QJsonValue::Object: is = "объект"; break;
    default: break;
    }
    return std::string("ожидается ") + what + ", а не " + is;
}

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string Range(std::int64_t min, std::int64_t max) { return std::to_string(min) + "-" + std::to_string(max); }

// The integer a JSON number stands for; nullopt for a fraction or a number too
// large to be exact.
std::optional<std::int64_t> IntegerOf(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // 9007199254740992 is 2^53, the limit within which doubles hold every integer exactly; 3.0
    // gives 3, while 2.5 or 1e300 give nullopt.
    if (d != std::floor(d) || std::fabs(d) > 9007199254740992.0)
        return std::nullopt;
    return std::int64_t(d);
}

std::string NumberText(const QJsonValue& v)
{
    // The shortest text that reads back as the same double, so a message shows 2.5 as "2.5" rather
    // than with trailing digits.
    return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
}

// ---- rules: each checks a value against its field and, when it fits, writes
// it; the result is the reason it does not fit, or empty.

struct Limits {
    std::int64_t min;
    std::int64_t max;
};

Limits LimitsOf(const CatalogueField& f)
{
    // A catalogue range wins whenever max > min; otherwise a 2-byte field allows 0-65535, and
    // widths of 4 or more stop at 0xFFFFFFFF because the write takes 32 bits.
    if (f.range.max > f.range.min)
        return {f.range.min, f.range.max};
    if (f.WholeBytes())
        return {0, f.at.width >= 4 ? std::int64_t(0xFFFFFFFF) : (std::int64_t(1) << (8 * f.at.width)) - 1};
    // A bit group allows 0 up to its mask; a mask of 7 allows 0-7.
    return {0, std::int64_t(f.at.Mask())};
}

std::string PutInteger(const CatalogueField& f, const QJsonValue& v, Out block)
{
    if (!v.isDouble())
        return Expected("целое число", v);
    const auto n = IntegerOf(v);
    if (!n)
        return "ожидается целое число, а не " + NumberText(v);
    const Limits limits = LimitsOf(f);
    // Checked before any write, so an out-of-range number leaves the block as it was.
    if (*n < limits.min || *n > limits.max)
        return "число " + std::to_string(*n) + " вне диапазона " + Range(limits.min, limits.max);
    if (f.WholeBytes())
        WriteLE(block, f.at.offset, f.at.width, std::uint32_t(*n));
    else
        SetBits(block, f.at, std::uint32_t(*n)); // a negative number keeps its low bits: two's complement
    return {};
}

std::string PutBool(const CatalogueField& f, const QJsonValue& v, Out block)
{
    if (!v.isBool())
        return Expected("true или false", v);
    SetBits(block, f.at, v.toBool() ? 1u : 0u);
    return {};
}

// Bytes as hex digits, two per byte, blanks between them allowed.
std::optional<std::vector<std::uint8_t>> ParseHex(const QString& text)
{
    std::string digits;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // Only ASCII hex digits pass; the code check comes first so that no non-ASCII character is
        // turned into a Latin-1 byte and tested.
        if (c.unicode() > 0x7F || !std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return std::nullopt;
        digits += char(c.toLatin1());
    }
    // Blanks may fall anywhere, so "41 00 FF" and "4100FF" both give 3 bytes, but an odd digit
    // count fails.
    if (digits.size() % 2)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string PutHex(const CatalogueField& f, const QJsonValue& v, Out block)
{
    const std::string form = std::to_string(f.at.width) + " байт в шестнадцатеричном виде";
    if (!v.isString())
        return Expected(("текст: " + form).c_str(), v);
    const auto bytes = ParseHex(v.toString());
    // The byte count must equal the field's width exactly; a shorter or longer string is refused,
    // not padded or cut.
    if (!bytes || bytes->size() != f.at.width)
        return "ожидается " + form + ", а не " + Quoted(v.toString());
    std::copy(bytes->begin(), bytes->end(), block.begin() + f.at.offset);
    return {};
}

// The text in code page 1251, or the first character the code page lacks.
struct Cp1251Text {
    std::string bytes;
    QString missing;
};
Cp1251Text StrictCp1251(const QString& text)
{
    Cp1251Text out{ToCp1251(text), {}};
    // Fast path: the whole text survives a round trip through code page 1251, so every character
    // exists there.
    if (FromCp1251(out.bytes) == text)
        return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so a character outside the BMP is reported
        // whole rather than as half a pair.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (FromCp1251(ToCp1251(c)) != c) {
            out.missing = c;
            break;
        }
        i += n - 1;
    }
    return out;
}

std::string PutText(const CatalogueField& f, const QJsonValue& v, Out block)
{
    if (!v.isString())
        return Expected("текст", v);
    const QString text = v.toString();
    // The field is zero-filled after the text below, so a NUL inside the text could not be told
    // apart from that padding.
    if (text.contains(QChar(0)))
        return "текст содержит нулевой символ";
    const Cp1251Text cp = StrictCp1251(text);
    if (!cp.missing.isEmpty())
        return "символа " + Quoted(cp.missing) + " нет в кодовой странице 1251";
    // At most width - 1 bytes, one per character, so at least one zero byte always follows the
    // text; a 16-byte field takes 15 characters.
    if (cp.bytes.size() > std::size_t(f.at.width - 1))
        return "текст длиннее " + std::to_string(f.at.width - 1) + " символов";
    const std::string_view mask = EditMaskOf(f);
    if (!mask.empty()) {
        // The mask is checked against the Unicode text, and a misfit's index names the offending
        // character in the message.
        const int misfit = FirstMisfit(text, mask);
        if (misfit >= 0)
            return "символ " + Quoted(text.mid(misfit, 1)) + " не подходит к маске " +
                   Quoted(QString::fromLatin1(mask.data(), qsizetype(mask.size())));
    }
    const Out field = block.subspan(f.at.offset, f.at.width);
    // Zeroing the whole field first keeps a shorter new text from leaving the tail of the old one.
    std::fill(field.begin(), field.end(), std::uint8_t(0));
    std::copy(cp.bytes.begin(), cp.bytes.end(), field.begin());
    return {};
}

std::string PutFloat(const CatalogueField& f, const QJsonValue& v, Out block)
{
    float value = 0;
    // JSON numbers cannot be NaN or infinite, so those three arrive as the exact strings the dump
    // writes.
    if (v.isString()) {
        const QString s = v.toString();
        if (s == QLatin1String("NaN"))
            value = std::numeric_limits<float>::quiet_NaN();
        else if (s == QLatin1String("Infinity"))
            value = std::numeric_limits<float>::infinity();
        else if (s == QLatin1String("-Infinity"))
            value = -std::numeric_limits<float>::infinity();
        else
            return "ожидается число, \"NaN\", \"Infinity\" или \"-Infinity\", а не " + Quoted(s);
    } else if (v.isDouble()) {
        const double d = v.toDouble();
        // Finite doubles beyond the float maximum are refused instead of turning into infinity;
        // smaller ones are rounded to the nearest float.
        if (std::fabs(d) > double(std::numeric_limits<float>::max()))
            return "число " + NumberText(v) + " вне диапазона чисел одинарной точности";
        value = float(d);
    } else {
        return Expected("число", v);
    }
    WriteF32(block, f.at.offset, value);
    return {};
}

// A scenario step: {"duration": 0..32767, "level": "ВЫС" | "НИЗ"}.
std::string PutScenarioStep(const CatalogueField& f, const QJsonValue& v, Out block)
{
    const char* form = "объект {\"duration\": 0-32767, \"level\": \"ВЫС\" или \"НИЗ\"}";
    if (!v.isObject())
        return Expected(form, v);
    const QJsonObject o = v.toObject();
    const QJsonValue duration = o.value(QLatin1String("duration"));
    const QJsonValue level = o.value(QLatin1String("level"));
    // Exactly the two keys; an extra key, or a missing one, fails with the expected form.
    if (o.size() != 2 || duration.isUndefined() || level.isUndefined())
        return std::string("ожидается ") + form;
    const auto n = IntegerOf(duration);
    if (!n || *n < 0 || *n > kLongestScenarioStep)
        return "длительность вне диапазона 0-32767";
    // A non-string level reads as empty text and so fails the "ВЫС"/"НИЗ" check.
    const QString l = level.toString();
    const bool high = l == QStringLiteral("ВЫС");
    if (!high && l != QStringLiteral("НИЗ"))
        return "уровень должен быть \"ВЫС\" или \"НИЗ\"";
    // Bit 0x8000 marks the high level above a 15-bit duration: {"duration": 100, "level": "ВЫС"}
    // stores 0x8064.
    SetBits(block, f.at, std::uint32_t(*n) | (high ? 0x8000u : 0u));
    return {};
}

// A list field: its stored number (the index, or a signed value where items
// stand for values), its item text, or both when they agree. The dump writes
// {"index": n, "item": "text"}, and "item": null for a stored number that has
// no item (a list without a selection); that form keeps any number the field
// holds, while a number alone must name an item.
std::string PutListItem(const CatalogueField& f, const QJsonValue& v, Out block)
{
    // Signed-item fields take their number under "value", all other list fields under "index"; the
    // object form rejects any other key.
    const bool signedValue = JsonFormOf(f) == JsonForm::SignedItem;
    const QString numberKey = signedValue ? QStringLiteral("value") : QStringLiteral("index");
    const std::string form = "номер, текст пункта или объект {\"" + numberKey.toStdString() + "\", \"item\"}";
    QJsonValue number{QJsonValue::Undefined}, item{QJsonValue::Undefined};
    // A bare number or a bare item text is treated like an object holding only that key.
    if (v.isDouble()) {
        number = v;
    } else if (v.isString()) {
        item = v;
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != numberKey && it.key() != QLatin1String("item"))
                return "лишний ключ " + Quoted(it.key());
        number = o.value(numberKey);
        item = o.value(QLatin1String("item"));
        if (number.isUndefined() && item.isUndefined())
            return "ожидается " + form;
        if (!number.isUndefined() && !number.isDouble())
            return Expected("число", number);
        if (!item.isUndefined() && !item.isString() && !item.isNull())
            return Expected("текст пункта или null", item);
    } else {
        return Expected(form.c_str(), v);
    }

    const std::vector<std::string>& items = Items(f.list);
    if (number.isUndefined()) {
        // With no number given, a null item has nothing to match, so a number is required.
        if (!item.isString())
            return "нужен номер пункта";
        const std::string text = item.toString().toStdString();
        // Exact match on the UTF-8 text, and the first match wins when a list repeats a text;
        // EncodeShown then stores that index in the field's own encoding.
        const auto it = std::find(items.begin(), items.end(), text);
        if (it == items.end())
            return "пункта " + Quoted(item.toString()) + " нет в списке";
        ShownValue shown = ShownValue::Index(it - items.begin());
        EncodeShown(f, shown, block);
        return {};
    }

    const auto n = IntegerOf(number);
    if (!n)
        return "ожидается целое число, а не " + NumberText(number);
    // Signed items take a signed byte; indexes take any value the field's bits can hold, and the
    // item check follows.
    const Limits limits = signedValue ? Limits{-128, 127} : Limits{0, std::int64_t(f.at.Mask())};
    if (*n < limits.min || *n > limits.max)
        return "номер " + std::to_string(*n) + " вне диапазона " + Range(limits.min, limits.max);
    // The item the number stands for, as the field's page would select it;
    // the old bits come back when the two do not go together.
    const std::uint32_t old = GetBits(block, f.at);
    SetBits(block, f.at, std::uint32_t(*n));
    // Decodes the trial bits back to an item number, so the check sees the same item the field's
    // page would show.
    const std::string* shown = ItemText(f.list, long(DecodeShown(f, block).number));
    std::string why;
    // A number alone must name an item; an "item": null needs a number with no item; an item text
    // must equal the number's item.
    if (item.isUndefined()) {
        if (!shown)
            why = "номер " + std::to_string(*n) + " вне списка (" + std::to_string(items.size()) + " пунктов)";
    } else if (item.isNull() ? shown != nullptr : (!shown || *shown != item.toString().toStdString())) {
        why = "номер " + std::to_string(*n) + " и пункт " +
              (item.isNull() ? std::string("null") : Quoted(item.toString())) + " не совпадают";
    }
    if (!why.empty())
        SetBits(block, f.at, old);
    return why;
}

// Checks `v` against the field and writes it into `block` when it fits.
std::string PutValue(const CatalogueField& f, const QJsonValue& v, Out block)
{
    // Each JsonForm goes to the rule that reads what FieldJson writes for it; KeyCode shares the
    // hex rule.
    switch (JsonFormOf(f)) {
    case JsonForm::Hex:
    case JsonForm::KeyCode: return PutHex(f, v, block);
    case JsonForm::Unsigned:
    case JsonForm::Signed: return PutInteger(f, v, block);
    case JsonForm::Text: return PutText(f, v, block);
    case JsonForm::Flag: return PutBool(f, v, block);
    case JsonForm::Item:
    case JsonForm::SignedItem: return PutListItem(f, v, block);
    case JsonForm::Float: return PutFloat(f, v, block);
    case JsonForm::ScenarioStep: return PutScenarioStep(f, v, block);
    }
    return "неизвестный вид поля";
}

// Stored bits given as the dump writes a reserved field.
std::string PutRaw(const CatalogueField& f, const QJsonValue& v, Out block)
{
    // Raw bits skip the catalogue range and the item list, which lets them restore any value the
    // field holds; whole bytes use the hex form.
    if (f.WholeBytes())
        return PutHex(f, v, block);
    if (!v.isDouble())
        return Expected("целое число", v);
    const auto n = IntegerOf(v);
    // A bit group takes 0 up to its mask, with no sign handling.
    if (!n || *n < 0 || *n > std::int64_t(f.at.Mask()))
        return "число вне диапазона " + Range(0, f.at.Mask());
    SetBits(block, f.at, std::uint32_t(*n));
    return {};
}

// JSON values equal as values (numbers by value, whatever their form).
bool SameValue(const QJsonValue& a, const QJsonValue& b)
{
    // Numbers compare by value, so 1 and 1.0 agree.
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    // Objects compare key by key regardless of order, recursing so nested numbers also compare by
    // value; arrays, strings, bools and null use ==.
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.size() != y.size())
            return false;
        for (auto it = x.begin(); it != x.end(); ++it)
            if (!y.contains(it.key()) || !SameValue(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    return a == b;
}

QJsonValue ParseValue(const std::string& json)
{
    // Wrapping in brackets lets QJsonDocument, which takes only an array or object at the top,
    // parse a bare scalar such as 5 or "x".
    const QByteArray wrapped = "[" + QByteArray::fromStdString(json) + "]";
    return QJsonDocument::fromJson(wrapped).array().first();
}

const char* SyntaxError(QJsonParseError::ParseError error)
{
    // Russian messages for Qt's parse errors; any code not named falls to a general syntax
    // message.
    switch (error) {
    case QJsonParseError::UnterminatedObject: return "ожидается запятая или }";
    case QJsonParseError::MissingNameSeparator: return "нет двоеточия после имени";
    case QJsonParseError::UnterminatedArray: return "ожидается запятая или ]";
    case QJsonParseError::MissingValueSeparator: return "нет запятой между значениями";
    case QJsonParseError::IllegalValue: return "недопустимое значение";
    case QJsonParseError::TerminationByNumber: return "текст оборван на числе";
    case QJsonParseError::IllegalNumber: return "недопустимое число";
    case QJsonParseError::IllegalEscapeSequence: return "недопустимая escape-последовательность";
    case QJsonParseError::IllegalUTF8String: return "недопустимая последовательность UTF-8";
    case QJsonParseError::UnterminatedString: return "строка не закрыта";
    case QJsonParseError::MissingObject: return "после запятой нет значения";
    case QJsonParseError::DeepNesting: return "слишком глубокая вложенность";
    case QJsonParseError::DocumentTooLarge: return "документ слишком велик";
    case QJsonParseError::GarbageAtEnd: return "лишние символы после конца документа";
    default: return "ошибка синтаксиса JSON";
    }
}

// True when the value the dump writes for a field gives back its bits when
// applied; `scratch` is a copy of `bytes` and is one again on return.
bool GivesBack(const CatalogueField& f, const std::string& json, In bytes, Out scratch)
{
    // The trial writes into scratch and compares only this field's bits with the originals.
    const bool back = PutValue(f, ParseValue(json), scratch).empty() && !FieldDiffers(f, bytes, scratch);
    // The field's original bytes are copied back whether or not the trial succeeded, so scratch is
    // a copy of bytes again for the next field.
    std::copy_n(bytes.begin() + f.at.offset, f.at.width, scratch.begin() + f.at.offset);
    return back;
}

} // namespace

const std::vector<CataloguePage>& CataloguePages(BlockId block)
{
    // Pages appear in the order each page name first occurs in the catalogue, and each page keeps
    // its fields in catalogue order.
    static const auto build = [](BlockId b) {
        std::vector<CataloguePage> pages;
        std::map<std::string, std::size_t> at;
        for (const CatalogueField& f : Catalogue(b)) {
            const auto [it, added] = at.try_emplace(f.page, pages.size());
            if (added)
                pages.push_back({f.page, {}});
            pages[it->second].fields.push_back(&f);
        }
        return pages;
    };
    // Both page lists are built once, on the first call; any block other than MainImage gets the
    // system-parameter pages.
    static const std::vector<CataloguePage> main = build(BlockId::MainImage);
    static const std::vector<CataloguePage> system = build(BlockId::SystemParameters);
    return block == BlockId::MainImage ? main : system;
}

QJsonValue FieldJsonValue(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return ParseValue(FieldJson(field, block));
}

std::string DumpJson(BlockId block, std::span<const std::uint8_t> bytes)
{
    const auto& pages = CataloguePages(block);
    // Reused by every GivesBack call, which restores each field it touches.
    std::vector<std::uint8_t> scratch(bytes.begin(), bytes.end());
    // The format key and version come first, ahead of the pages.
    std::string out = "{\n  " + JsonQuoted(kJsonFormatKey) + ": " + std::to_string(kJsonFormatVersion) + ",\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        out += "  " + JsonQuoted(pages[p].name) + ": {\n";
        const auto& fields = pages[p].fields;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const CatalogueField& f = *fields[i];
            const std::string value = FieldJson(f, bytes);
            out += "    " + JsonQuoted(f.control) + ": " + value;
            // A raw entry is added only when the value does not round-trip, for example a text
            // field with non-zero bytes after its end, since PutText zero-fills that tail.
            if (!GivesBack(f, value, bytes, scratch))
                out += ",\n    " + JsonQuoted(f.control + kJsonRawSuffix) + ": " + FieldRawJson(f, bytes);
            // Commas separate entries, with none after a page's last field or after the last page.
            out += i + 1 < fields.size() ? ",\n" : "\n";
        }
        out += p + 1 < pages.size() ? "  },\n" : "  }\n";
    }
    return out + "}\n";
}

TextPosition PositionOf(std::string_view utf8, std::size_t offset)
{
    TextPosition at;
    // Offsets past the end are clamped, so the position of the text's end is returned.
    offset = std::min(offset, utf8.size());
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((c & 0xC0) != 0x80) { // continuation bytes belong to their character
            ++at.column;
        }
    }
    return at;
}

std::vector<std::string> ApplyJson(BlockId block, std::string_view json, const std::string& source,
                                   std::span<std::uint8_t> bytes)
{
    std::vector<std::string> problems;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser stops just past the character it could not take, or on
        // it when blanks come before it: name that character (the last one
        // before the blanks when blanks follow it too).
        const auto blank = [&](std::size_t i) { return std::isspace(static_cast<unsigned char>(json[i])) != 0; };
        // A negative parser offset is treated as 0.
        const std::size_t stop = std::size_t(std::max(0, error.offset));
        // stop - 1 is the last character the parser took, the usual culprit.
        std::size_t offset = std::min(stop > 0 ? stop - 1 : 0, json.size());
        // When that is a blank, the parser stopped on the character after the blanks, unless that
        // character is a blank too or past the end; then the last non-blank before the blanks is
        // named.
        if (offset < json.size() && blank(offset)) {
            if (stop < json.size() && !blank(stop))
                offset = stop;
            else
                while (offset > 0 && blank(offset))
                    --offset;
        }
        // Steps back to a UTF-8 lead byte so the column names a whole character.
        while (offset > 0 && offset < json.size() && (static_cast<unsigned char>(json[offset]) & 0xC0) == 0x80)
            --offset;
        const TextPosition at = PositionOf(json, offset);
        problems.push_back(source + ": строка " + std::to_string(at.line) + ", столбец " + std::to_string(at.column) +
                           ": " + SyntaxError(error.error));
        return problems;
    }
    // The document must be an object mapping page names to pages.
    if (!doc.isObject()) {
        problems.push_back(source + ": ожидается объект со страницами");
        return problems;
    }
    const QJsonObject top = doc.object();
    const QJsonValue format = top.value(QLatin1String(kJsonFormatKey));
    // The format key may be absent; an integer below 1 is unknown, a version newer than
    // kJsonFormatVersion is refused, and either stops before any page is read.
    if (!format.isUndefined()) {
        const auto n = IntegerOf(format);
        if (!n || *n < 1)
            problems.push_back(source + ": " + kJsonFormatKey + ": неизвестный формат");
        else if (*n > kJsonFormatVersion)
            problems.push_back(source + ": формат " + std::to_string(*n) + " новее, чем читает эта программа (" +
                               std::to_string(kJsonFormatVersion) + "): нужна более новая версия программы");
        if (!problems.empty())
            return problems;
    }

    // Page names of both blocks, built once; a page that belongs only to the other block is
    // reported as missing for this one.
    static const auto pageNames = [] {
        std::set<std::pair<BlockId, std::string>> names;
        for (BlockId b : {BlockId::MainImage, BlockId::SystemParameters})
            for (const CataloguePage& page : CataloguePages(b))
                names.emplace(b, page.name);
        return names;
    }();
    // All writes go to scratch, so the block changes only at the end.
    std::vector<std::uint8_t> scratch(bytes.begin(), bytes.end());
    for (auto p = top.begin(); p != top.end(); ++p) {
        const std::string page = p.key().toStdString();
        if (page == kJsonFormatKey)
            continue;
        const auto where = [&](const std::string& control) { return source + ": " + page + " / " + control + ": "; };
        if (!pageNames.contains({block, page})) {
            problems.push_back(source + ": " + page + ": нет такой страницы");
            continue;
        }
        if (!p.value().isObject()) {
            problems.push_back(source + ": " + page + ": " + Expected("объект", p.value()));
            continue;
        }
        // Each field's value and stored bits, as given.
        struct Given {
            QJsonValue value{QJsonValue::Undefined};
            QJsonValue raw{QJsonValue::Undefined};
        };
        // Gathers a field's value entry and raw entry together, whatever order they came in,
        // before either is applied.
        std::map<const CatalogueField*, Given> given;
        const QJsonObject controls = p.value().toObject();
        for (auto c = controls.begin(); c != controls.end(); ++c) {
            std::string control = c.key().toStdString();
            const bool raw = control.ends_with(kJsonRawSuffix);
            // The raw suffix is removed so both entries find the same field through FindField.
            if (raw)
                control.resize(control.size() - std::string_view(kJsonRawSuffix).size());
            const CatalogueField* f = FindField(block, page + " / " + control);
            if (!f) {
                problems.push_back(where(c.key().toStdString()) + "нет такого поля на странице");
                continue;
            }
            (raw ? given[f].raw : given[f].value) = c.value();
        }
        for (const auto& [f, g] : given) {
            const QJsonValue& value = g.value;
            const QJsonValue& raw = g.raw;
            const std::string rawControl = f->control + kJsonRawSuffix;
            // Without raw bits the value is checked and written by the field's rule.
            if (raw.isUndefined()) {
                if (const std::string why = PutValue(*f, value, scratch); !why.empty())
                    problems.push_back(where(f->control) + why);
            } else if (const std::string why = PutRaw(*f, raw, scratch); !why.empty()) {
                problems.push_back(where(rawControl) + why);
            } else if (!value.isUndefined() && !SameValue(value, ParseValue(FieldJson(*f, scratch)))) {
                // The value beside the bits must be the one they show.
                problems.push_back(where(f->control) + "значение не совпадает с " + rawControl);
            }
        }
    }
    // All or nothing: one problem anywhere keeps every change out of the block.
    if (problems.empty())
        std::copy(scratch.begin(), scratch.end(), bytes.begin());
    return problems;
}

std::vector<std::string> ApplyJsonFile(BlockId block, const std::string& path, std::span<std::uint8_t> bytes,
                                       std::string source)
{
    if (source.empty())
        source = path;
    // Reading at most one byte past the limit is enough to tell an oversized file apart without
    // reading it whole; an unreadable file and an oversized one get the same message.
    const auto text = ReadRegularFile(path, kMaxJsonTextSize + 1, OpenFor::Reading);
    if (!text || text->size() > kMaxJsonTextSize)
        return {source + ": Невозможно открыть файл"};
    return ApplyJson(block, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), source, bytes);
}

} // namespace krv
