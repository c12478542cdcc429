// The factory configuration read field by field through the catalogue and
// compared with the defaults each page declares for its fields. The byte
// table of the defaults is checked elsewhere; this is the second source: every
// value here is the one the page shows, looked up by its catalogue key.
#include "Catalogue.h"
#include "ConfigStore.h"
#include "Cp1251.h"
#include "FieldRules.h"
#include "ItemLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace krv;

namespace {

// Selects how Mismatches reads and compares one entry. Each kind first checks that the catalogue
// declares the field in a shape that kind can read, and reports a mismatch instead of comparing
// when it does not.
enum class Want {
    Number, // unsigned value of the field
    Signed, // two's-complement value of the field's bits
    Flag,   // one bit, 0 or 1
    Item,   // stored value, the item index it selects and, where named, the item text
    Text,   // the text up to the terminating zero
    Real,   // single-precision float
    Step,   // scenario step: duration in 100 ms units and level
    Zero,   // reserved bits or bytes, all 0
};

// One expected default, found by its catalogue key. Only the members its kind reads are set; the
// others keep their initialisers and are ignored.
struct Expected {
    std::string key;
    Want want = Want::Number;
    // A Flag entry stores true as 1, so it compares directly with the bit read from the block.
    long long value = 0; // number, flag, stored item value, step duration
    int index = -1;      // item index shown for the stored value
    std::string text;    // text value, or the item text (empty: the default names none)
    double real = 0;
    bool high = false; // step level
};

using Table = std::vector<Expected>;

// Catalogue keys have the form "page / control", for example "Заголовок / ImageFormat". The report
// test cuts each failure line at the first ": ", which works because keys use " / " as the
// separator.
std::string Key(const std::string& page, const std::string& control) { return page + " / " + control; }
std::string N(long long v) { return std::to_string(v); }

Expected Num(std::string key, long long v) { return {.key = std::move(key), .want = Want::Number, .value = v}; }
Expected Signed(std::string key, long long v) { return {.key = std::move(key), .want = Want::Signed, .value = v}; }
Expected Flag(std::string key, bool on) { return {.key = std::move(key), .want = Want::Flag, .value = on}; }
Expected Text(std::string key, std::string t)
{
    return {.key = std::move(key), .want = Want::Text, .text = std::move(t)};
}
Expected Real(std::string key, double v) { return {.key = std::move(key), .want = Want::Real, .real = v}; }
Expected Step(std::string key, int duration, bool high)
{
    return {.key = std::move(key), .want = Want::Step, .value = duration, .high = high};
}
Expected Zero(std::string key) { return {.key = std::move(key), .want = Want::Zero}; }
// An item field whose stored value is the item index.
Expected Item(std::string key, int index, std::string itemText = {})
{
    // Value and index are the same number, so Mismatches checks the stored bits and also that
    // ShownIndex leaves them unchanged. With no item text given, the list only has to contain that
    // item.
    return {.key = std::move(key), .want = Want::Item, .value = index, .index = index, .text = std::move(itemText)};
}
// An item field whose stored (signed) value maps to another item index.
Expected ItemValue(std::string key, long long stored, int index, std::string itemText)
{
    // For example, the time zone entry stores 3, and ShownIndex adds 12 to select item 15.
    return {.key = std::move(key), .want = Want::Item, .value = stored, .index = index, .text = std::move(itemText)};
}

// Keys of reserved places, as the catalogue names them by absolute offset.
std::string Res(const std::string& page, int at) { return Key(page, "reserved@" + N(at)); }
std::string Res(const std::string& page, int at, int from, int to)
{
    return Key(page, "reserved@" + N(at) + "." + N(from) + "-" + N(to));
}
std::string Zeroed(const std::string& page, int at, int from, int to)
{
    return Key(page, "zero@" + N(at) + "." + N(from) + "-" + N(to));
}

// ---- reading a field ---------------------------------------------------------

std::span<const std::uint8_t> Bytes(const CatalogueField& f, std::span<const std::uint8_t> block)
{
    // Covers every byte the field touches. Number, Text and Zero use it only for whole-byte
    // fields.
    return block.subspan(f.at.offset, f.at.width);
}

// Eight bits per byte for whole-byte fields, so a 2-byte step word gives 16; otherwise the group's
// own bit count. SignedValue uses this to find the sign bit.
int BitCount(const CatalogueField& f) { return f.WholeBytes() ? 8 * f.at.width : f.at.bits; }

// The field's bits as an unsigned number. Whole-byte numbers are little-endian,
// except the key code, whose first byte is the most significant.
unsigned long long Unsigned(const CatalogueField& f, std::span<const std::uint8_t> block)
{
    // Bit groups are read with GetBits; only whole-byte values are assembled here.
    if (!f.WholeBytes())
        return GetBits(block, f.at);
    const auto bytes = Bytes(f, block);
    unsigned long long v = 0;
    // Only the first 8 bytes count because the result has 64 bits; the Number check rejects wider
    // fields before reading. For example, the bytes 0x55 0x05 read as 0x0555 = 1365, but as a key
    // code they read as 0x5505.
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) {
        if (f.special == Special::KeyCode)
            v = (v << 8) | bytes[i];
        else
            v |= static_cast<unsigned long long>(bytes[i]) << (8 * i);
    }
    return v;
}

// Two's complement over the field's own width. With 8 bits, 0xEB = 235 has bit 7 set and gives 235
// − 256 = −21, while 0x3C stays 60. A 64-bit value is returned as cast.
long long SignedValue(const CatalogueField& f, std::span<const std::uint8_t> block)
{
    const int bits = BitCount(f);
    const unsigned long long v = Unsigned(f, block);
    if (bits < 64 && (v >> (bits - 1)) & 1)
        return static_cast<long long>(v) - (1LL << bits);
    return static_cast<long long>(v);
}

// The item a drop-down list selects for a stored value, by the page's rule.
long long ShownIndex(const CatalogueField& f, long long stored)
{
    // Worked examples: time zone stored 3 gives item 15; temperature level stored −20 gives 89 +
    // 20 = 109, and −15 gives 104; message language stored 3 gives item 2. Any other stored value
    // selects the item with its own number.
    switch (f.special) {
    case Special::TimeZone: return stored + 12;
    case Special::TemperatureLevel: return 89 - stored;
    case Special::MessageLanguage: return stored == 3 ? 2 : stored;
    default: return stored;
    }
}

// Only these two lists are read through SignedValue before mapping. Any other list is read
// unsigned, so a stored 0xFF gives 255, not −1.
bool StoredSigned(const CatalogueField& f)
{
    return f.special == Special::TimeZone || f.special == Special::TemperatureLevel;
}

// Every way the block disagrees with the table, one line each (empty: none).
std::vector<std::string> Mismatches(BlockId blockId, std::span<const std::uint8_t> block, const Table& table)
{
    // Collects the failures instead of asserting them, so the caller can report them all and the
    // report test can compare the whole list. Lines come out in table order, each as the key
    // followed by ": ".
    std::vector<std::string> out;
    auto fail = [&](const Expected& e, const std::string& what) { out.push_back(e.key + ": " + what); };
    for (const Expected& e : table) {
        // An unknown key is reported and skipped, so the remaining entries are still checked.
        const CatalogueField* f = FindField(blockId, e.key);
        if (!f) {
            fail(e, "no such field in the catalogue");
            continue;
        }
        switch (e.want) {
        case Want::Number:
            // A text or phone field would be read as raw bytes, and a field wider than 8 bytes
            // would be cut short by Unsigned, so both are reported instead of compared.
            if (f->kind == FieldKind::Text || f->kind == FieldKind::Phone)
                fail(e, "declared as a text");
            else if (f->WholeBytes() && f->at.width > 8)
                fail(e, "too wide for a number");
            else if (Unsigned(*f, block) != static_cast<unsigned long long>(e.value))
                fail(e, "value " + N(static_cast<long long>(Unsigned(*f, block))) + ", expected " + N(e.value));
            break;
        case Want::Signed:
            // The Signed check does not look at the field's kind or width; any field is read as
            // two's complement over its BitCount.
            if (SignedValue(*f, block) != e.value)
                fail(e, "value " + N(SignedValue(*f, block)) + ", expected " + N(e.value));
            break;
        case Want::Flag:
            // Only a one-bit group counts as a flag. The message gives BitCount, so a whole-byte
            // field reports 8 bits per byte.
            if (f->at.bits != 1)
                fail(e, "not a single bit (" + N(BitCount(*f)) + " bits)");
            else if (static_cast<long long>(Unsigned(*f, block)) != e.value)
                fail(e, "flag " + N(static_cast<long long>(Unsigned(*f, block))) + ", expected " + N(e.value));
            break;
        // The item checks run in stages: list present, stored value, mapped index, item text. Each
        // stage breaks on failure, so one wrong byte gives one line. For example, a time zone
        // stored as 2 is reported as "stored 2, expected 3", and its index is never looked at.
        case Want::Item: {
            if (f->list == ListId::None) {
                fail(e, "has no item list");
                break;
            }
            const long long stored = StoredSigned(*f) ? SignedValue(*f, block)
                                                      : static_cast<long long>(Unsigned(*f, block));
            if (stored != e.value) {
                fail(e, "stored " + N(stored) + ", expected " + N(e.value));
                break;
            }
            const long long index = ShownIndex(*f, stored);
            if (index != e.index) {
                fail(e, "selects item " + N(index) + ", expected " + N(e.index));
                break;
            }
            // A null from ItemText is reported as a missing item. An empty expected text accepts
            // whatever text the item has.
            const std::string* item = ItemText(f->list, long(index));
            if (!item)
                fail(e, "the list has no item " + N(index));
            else if (!e.text.empty() && *item != e.text)
                fail(e, "item " + N(index) + " is \"" + *item + "\", expected \"" + e.text + "\"");
            break;
        }
        case Want::Text: {
            // Texts must be whole bytes. DecodeText stops at the first zero, or takes the whole
            // field when there is none, and Utf8FromCp1251 converts the result so it compares with
            // the UTF-8 literals in the tables.
            if (!f->WholeBytes()) {
                fail(e, "not a text field");
                break;
            }
            const std::string text = Utf8FromCp1251(DecodeText(Bytes(*f, block)));
            if (text != e.text)
                fail(e, "text \"" + text + "\", expected \"" + e.text + "\"");
            break;
        }
        case Want::Real: {
            // The four bytes are read little-endian by Unsigned, since a ScaleFloat field is not a
            // key code, and the bit pattern is copied into a float. The comparison is exact, so
            // expected values must be ones a float holds exactly, as 0.0 and 10.0 are.
            if (f->special != Special::ScaleFloat || f->at.width != 4) {
                fail(e, "not a 4-byte float");
                break;
            }
            const std::uint32_t bits = std::uint32_t(Unsigned(*f, block));
            float v;
            std::memcpy(&v, &bits, sizeof v);
            if (double(v) != e.real)
                fail(e, "value " + std::to_string(v) + ", expected " + std::to_string(e.real));
            break;
        }
        case Want::Step: {
            // The low 15 bits give the duration and bit 15 the level. For example, 0x8005 reads as
            // 5 H and 0x0000 as a 0 L end marker.
            if (f->special != Special::ScenarioStep || BitCount(*f) != 16) {
                fail(e, "not a scenario step word");
                break;
            }
            const auto w = Unsigned(*f, block);
            const long long duration = static_cast<long long>(w & 0x7FFF);
            const bool high = (w & 0x8000) != 0;
            if (duration != e.value || high != e.high)
                fail(e, "step " + N(duration) + (high ? " H" : " L") + ", expected " + N(e.value) +
                            (e.high ? " H" : " L"));
            break;
        }
        case Want::Zero: {
            bool zero = true;
            // Whole-byte fields need every byte to be zero, but bit groups need only their own
            // bits to be zero, so other bits in the same byte are left to other entries.
            if (f->WholeBytes()) {
                for (std::uint8_t b : Bytes(*f, block))
                    zero = zero && b == 0;
            } else {
                zero = GetBits(block, f->at) == 0;
            }
            if (!zero)
                fail(e, "not all zero");
            break;
        }
        }
    }
    return out;
}

void ExpectFactoryValues(BlockId blockId, const Table& table)
{
    // A default-constructed store supplies the bytes. The block id selects which of its two arrays
    // is read and, inside Mismatches, which catalogue is searched.
    const ConfigStore store;
    const std::span<const std::uint8_t> block = blockId == BlockId::MainImage
                                                    ? std::span<const std::uint8_t>(store.MainImage)
                                                    : std::span<const std::uint8_t>(store.SystemParameters);
    // An empty table would pass without checking anything, so this stops the test first.
    ASSERT_FALSE(table.empty());
    // ADD_FAILURE is non-fatal, so every mismatch is listed in a single run.
    for (const std::string& line : Mismatches(blockId, block, table))
        ADD_FAILURE() << line;
    ::testing::Test::RecordProperty("fields", int(table.size()));
}

// ---- the defaults, page by page ------------------------------------------------

const std::string kCommon = "Общие параметры соединений";
const std::string kHeader = "Заголовок";
const std::string kClock = "Часы, планировщик задач";
const std::string kPower = "Питание, температура, индикация, контроль вскрытия";
const std::string kKeys = "Ключи TouchMemory";
const std::string kScenarios = "Сценарии управления";
const std::string kSystem = "Системные параметры";
// Index k matches names[k] in OutputDefaults. These titles must equal the catalogue's page names
// byte for byte, as must the constants above.
const char* const kOutputPages[7] = {"Реле 1", "Реле 2", "Выход 1", "Выход 2", "Выход 3", "Выход 4", "Выход 5"};

Table HeaderDefaults()
{
    return {
        Num(Key(kHeader, "ImageFormat"), 1),
        Text(Key(kHeader, "VersionMarker"), "v.01.02"),
    };
}

Table CommonConnectionDefaults()
{
    // The reserved key in this list belongs to the header page, which is why the Connections test
    // joins the header table with these pages.
    const auto c = [](const char* control) { return Key(kCommon, control); };
    return {
        Item(c("ComboBoxCall2CallPauseX10S"), 1, "10"),
        Flag(c("CheckBoxACK"), true),
        Flag(c("CheckBoxControlOnlyList"), true),
        Flag(c("CheckBoxDTMFControlOnlyList"), true),
        Item(c("ComboBoxDialPriority"), 0),
        Item(c("ComboBoxOutdatedMsgTime"), 15, "30 Min."),
        Item(c("ComboBoxDATAProtocol"), 1, "V.110 (9600 bps)"),
        Zero(Res(kHeader, 13, 5, 7)),
        Num(c("EditModBusAddress"), 1),
        Text(c("MaskEditSysPassword"), ""),
        Text(c("MaskEditPIN"), ""),
        Text(c("MaskEditDTMFPass"), "5870"),
        Text(c("MaskEditPassword"), "lynx"),
        Text(c("MaskEditSMSCA"), ""),
        Text(c("MaskEditBalansReqCMD"), ""),
        Text(c("MaskEditBalansIdWord"), ""),
        Num(c("EditBalansMinVal"), 0),
        Num(c("EditReqPeriodH"), 0),
    };
}

Table ConnectionDefaults()
{
    Table t;
    for (int k = 1; k <= 8; ++k) {
        const std::string page = "Соединение " + N(k);
        // Connection records are 36 bytes apart: page 1 starts at 68 and page 8 at 320. The
        // reserved keys are offsets from b. The group number stores k − 1 and shows N(k), so page
        // 3 stores 2 and shows "3".
        const int b = 32 + 36 * k;
        const auto c = [&](const std::string& control) { return Key(page, control); };
        Table rec = {
            Text(c("MaskEditPhone"), ""),
            Item(c("ComboBoxTransportPriority"), 0),
            Item(c("ComboBoxGroupNum"), k - 1, N(k)),
            Zero(Res(page, b + 16, 6, 7)),
            Item(c("ComboBoxDialTranspWaitTime"), 9, "10 Min."),
            Item(c("ComboBoxIncomungCallAction"), 0),
            Zero(Res(page, b + 17, 6, 7)),
            Item(c("ComboBoxICToOUOutN"), 0),
            Item(c("ComboBoxICToOUScnN"), 0),
            Flag(c("CheckBoxNotACK"), false),
            Flag(c("CheckBoxCallEn"), false),
            Item(c("ComboBoxOnLineTime"), 0),
            Item(c("ComboBoxConnectionType"), 0),
            Zero(Res(page, b + 20, 2, 7)),
            Zero(Res(page, b + 21)),
            Zero(Zeroed(page, b + 22, 8, 15)),
            Zero(Zeroed(page, b + 24, 8, 15)),
            Zero(Res(page, b + 27, 4, 7)),
            Item(c("ComboBoxSMSTranspWaitTime"), 9, "10 Min."),
            Zero(Res(page, b + 28, 4, 7)),
            Item(c("ComboBoxLang"), 1, "Русский"),
            Item(c("ComboBoxUserId"), 1, "Имя пользователя"),
            Flag(c("CheckBoxDebugMode"), false),
            Flag(c("CheckBoxSMSEn"), false),
            Flag(c("CheckBoxJointUse"), false),
            Zero(Res(page, b + 29, 6, 7)),
            Zero(Zeroed(page, b + 30, 8, 15)),
            Zero(Zeroed(page, b + 32, 8, 15)),
            Zero(Res(page, b + 35, 5, 7)),
        };
        // Three-state input boxes: both masks clear.
        for (const char* ch : {"D", "S"})
            for (int i = 1; i <= 8; ++i) {
                // Gives pairs such as "CheckBoxMaskDInput1" and "CheckBoxMaskDInput1.checked",
                // which makes 32 flags per page.
                const std::string box = std::string("CheckBoxMask") + ch + "Input" + N(i);
                rec.push_back(Flag(c(box), false));
                rec.push_back(Flag(c(box + ".checked"), false));
            }
        // Mode changes and the other sources, voice (D) and SMS (S).
        for (const char* ch : {"D", "S"}) {
            const std::string m = std::string("CheckBoxMask") + ch;
            // Eight mode-change flags and three source flags for each of D and S give 22 flags;
            // three single flags follow the loop.
            for (const char* s : {"Arm", "Arm2", "Arm3", "Arm4", "Disarm", "Disarm2", "Disarm3", "Disarm4"})
                rec.push_back(Flag(c(m + s), false));
            for (const char* s : {"Power", "Test", "GPS"})
                rec.push_back(Flag(c(m + s), false));
        }
        rec.push_back(Flag(c("CheckBoxMaskCRestrictedArm"), false));
        rec.push_back(Flag(c("CheckBoxMaskSRestrictedArm"), false));
        rec.push_back(Flag(c("CheckBoxMaskSProfile"), false));
        // Each page is built whole and then appended, so the table keeps page order, which is also
        // the order of any report lines.
        t.insert(t.end(), rec.begin(), rec.end());
    }
    return t;
}

Table ClockDefaults()
{
    const auto c = [](const std::string& control) { return Key(kClock, control); };
    Table t = {
        ItemValue(c("ComboBoxTimeZone"), 3, 15, "(GMT+3:00) Москва, Санкт-Петербург, Тула"),
        Flag(c("CheckBoxDSTEnable"), false),
        Zero(Res(kClock, 2673, 1, 7)),
        Zero(Res(kClock, 2674)),
        Zero(Zeroed(kClock, 2678, 7, 7)),
        Zero(Res(kClock, 2679)),
    };
    // Sixteen "InfoIn" flags and seven "InfoR" flags, all off.
    for (int i = 1; i <= 16; ++i)
        t.push_back(Flag(c("CheckBoxInfoIn" + N(i)), false));
    for (int i = 1; i <= 7; ++i)
        t.push_back(Flag(c("CheckBoxInfoR" + N(i)), false));
    // Task rows: all 0 (disabled, 00:00, no days, no action).
    for (int r = 1; r <= 8; ++r) {
        // Task rows are 16 bytes apart from 2680, so row 8 starts at 2792 and b + 15 is the last
        // byte of a row. Grid keys use the column titles exactly as the catalogue names them.
        const int b = 2680 + 16 * (r - 1);
        const std::string row = "StringGrid3[" + N(r) + "].";
        t.push_back(Flag(c(row + "Вкл"), false));
        t.push_back(Zero(Zeroed(kClock, b, 1, 7)));
        t.push_back(Zero(Res(kClock, b + 1)));
        for (const char* day : {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"})
            t.push_back(Flag(c(row + day), false));
        t.push_back(Zero(Res(kClock, b + 4, 7, 7)));
        t.push_back(Num(c(row + "Час"), 0));
        t.push_back(Zero(Res(kClock, b + 5, 5, 7)));
        t.push_back(Num(c(row + "Минута"), 0));
        t.push_back(Zero(Res(kClock, b + 6, 6, 7)));
        t.push_back(Zero(Res(kClock, b + 7)));
        t.push_back(Flag(c(row + "Тест"), false));
        t.push_back(Flag(c(row + "Инфо"), false));
        t.push_back(Num(c(row + "Действие"), 0));
        t.push_back(Num(c(row + "Параметр"), 0));
        t.push_back(Num(c(row + "Доп. параметр"), 0));
        t.push_back(Zero(Res(kClock, b + 15)));
    }
    return t;
}

Table PowerDefaults()
{
    const auto c = [](const char* control) { return Key(kPower, control); };
    // The temperature borders are compared as signed numbers (−25 and 60). The two level lists
    // store −20 and −15 and, through 89 − stored, select items 109 and 104.
    Table t = {
        Item(c("ComboBoxPowerSignAverTime"), 1, "4 Sec."),
        Flag(c("CheckBoxExtPowerFault"), true),
        Item(c("ComboBoxRecoveryTime"), 4, "32 Min."),
        Flag(c("CheckBoxExtPowerRec"), true),
        Flag(c("CheckBoxAsFaultSendGPSPos"), false),
        Zero(Res(kPower, 2809, 1, 7)),
        Num(c("TrackBarDischargeAlarm"), 20),
        Flag(c("CheckBoxBatteryDischargeAlarmEventEn"), true),
        Num(c("TrackBarDischargeWarn"), 40),
        Flag(c("CheckBoxBatteryDischargeWarnEventEn"), true),
        Flag(c("CheckBoxAsDischargeSendGPSPos"), false),
        Zero(Res(kPower, 2814, 1, 7)),
        Item(c("ComboBoxIndFunction"), 0, "Показывать состояние входов 1-8 на индикаторах In1-In8"),
        Flag(c("CheckBoxAlarmBlinking"), true),
        Flag(c("CheckBoxDisableLedsAtCoverClose"), false),
        Flag(c("CheckBoxShowActiveInsToArmOut"), false),
        Flag(c("CheckBoxTemperatureEvent"), true),
        Zero(Res(kPower, 2842, 1, 7)),
        Signed(c("TrackBarTemperatLowBorder"), -25),
        Signed(c("TrackBarTemperatHiBorder"), 60),
        ItemValue(c("ComboBoxLoBorderLevel"), -20, 109, "-20° C"),
        ItemValue(c("ComboBoxHiBorderLevel"), -15, 104, "-15° C"),
        Flag(c("CheckBoxTamperEnable"), true),
        Flag(c("CheckBoxTamperInversion"), false),
        Zero(Res(kPower, 2849, 2, 7)),
    };
    // Output action bytes: output "Реле 1", "нет реакции".
    for (const char* pair :
         {"FltBrdArrive", "FltBrdRecovery", "DischAlarmBrdArr", "DischWarnBrdArr", "LoBorder", "HiBorder"}) {
        // Keys are built as "ComboBox" + event + "Out" or "Scn", for example
        // "ComboBoxLoBorderOut". With the tamper pair this adds 14 entries at item 0.
        t.push_back(Item(Key(kPower, std::string("ComboBox") + pair + "Out"), 0));
        t.push_back(Item(Key(kPower, std::string("ComboBox") + pair + "Scn"), 0));
    }
    t.push_back(Item(c("ComboBoxTamperActOutN"), 0));
    t.push_back(Item(c("ComboBoxTamperActScnN"), 0));
    return t;
}

Table PerimeterDefaults()
{
    Table t;
    for (int p = 1; p <= 4; ++p) {
        const std::string page = "Периметр " + N(p);
        // Perimeter records are 51 bytes apart from 3087, so perimeter 4 starts at 3240, and b +
        // 40 and b + 50 are the checked reserved bytes. Page 1 has no CheckBoxRedirectToOut entry;
        // pages 2 to 4 expect it off. Each page also lists 16 link types and 32 grid rows with two
        // flags each.
        const int b = 3087 + 51 * (p - 1);
        const auto c = [&](const std::string& control) { return Key(page, control); };
        t.push_back(Text(c("ComboBoxPerimetrName"), "ПЕРИМЕТР" + N(p)));
        t.push_back(Num(c("UpDownPerimDelayARM"), 0));
        t.push_back(Num(c("GroupBox46"), 0)); // pulse mode
        for (const char* kind : {"PArmToRele", "PDisarmToRele", "PCDtoRele"})
            for (int k = 1; k <= 7; ++k)
                t.push_back(Item(c(std::string("ComboBox") + kind + N(k)), 0));
        t.push_back(Zero(Res(page, b + 40)));
        for (const char* kind : {"PArmToProfile", "PDisarmToProfile", "PCDtoProfile"})
            t.push_back(Item(c(std::string("ComboBox") + kind), 0));
        t.push_back(Zero(Zeroed(page, b + 50, 0, 7)));
        if (p > 1)
            t.push_back(Flag(c("CheckBoxRedirectToOut"), false));
        for (int n = 1; n <= 16; ++n)
            t.push_back(Num(c("CheckBoxInput" + N(n) + "LinkType"), 0));
        for (int k = 1; k <= 32; ++k) {
            t.push_back(Flag(c("StringGridPerimTouch[" + N(k) + "].О"), false));
            t.push_back(Flag(c("StringGridPerimTouch[" + N(k) + "].Н"), false));
        }
    }
    // The key table: 32 empty slots.
    for (int k = 1; k <= 32; ++k) {
        // Key slots are 32 bytes apart from 3292, so slot 32 starts at 4284. An empty slot has
        // code 0, an empty name and profile 0, with bits 4 to 7 at b + 26 and the byte at b + 27
        // zero.
        const int b = 3292 + 32 * (k - 1);
        const std::string row = "StringGridPerimTouch[" + N(k) + "].";
        t.push_back(Num(Key(kKeys, row + "Код ключа TOUCH"), 0));
        t.push_back(Text(Key(kKeys, row + "Имя пользователя"), ""));
        t.push_back(Num(Key(kKeys, row + "Проф."), 0));
        t.push_back(Zero(Res(kKeys, b + 26, 4, 7)));
        t.push_back(Zero(Res(kKeys, b + 27)));
    }
    return t;
}

Table InputDefaults()
{
    const auto c = [](const char* control) { return Key("Входы", control); };
    Table t = {
        Item(c("ComboBoxPortPwrSensAllOn"), 1),
        Item(c("ComboBoxLoopPwrResetTime"), 3),
        Item(c("ComboBoxNoScaningTimeAftArm"), 0),
        Item(c("ComboBoxNoScaningTimeAftReset"), 0),
    };
    for (int n = 1; n <= 16; ++n) {
        const std::string page = "Вход " + N(n);
        // Input records are 92 bytes apart from 360, so input 16 starts at 1740, and the byte
        // notes inside rec count from b. The report test changes byte 360 + 92 × 11 + 4 = 1376,
        // inside input 12's name, and expects only that name to be reported.
        const int b = 360 + 92 * (n - 1);
        const auto k = [&](const std::string& control) { return Key(page, control); };
        Table rec = {
            Text(k("ComboBoxSensName"), "ВХОД" + N(n)),
            Text(k("ComboBoxSensActSt"), "АКТИВЕН"),
            Text(k("ComboBoxSensPassSt"), "НЕАКТИВЕН"),
            // byte 52 = 0x22
            Item(k("ComboBoxAverageTime"), 2, "240 mSec."),
            Item(k("ComboBoxSensActLevel"), 2),
            Flag(k("CheckBox24HZone"), false),
            // byte 53 = 0
            Num(k("UpDownRecoveryTime"), 0),
            Zero(Res(page, b + 53, 6, 7)),
            // byte 54 = 0x40
            Item(k("ComboBoxDelayTime"), 0),
            Item(k("ComboBoxReleToAlarm"), 1, "тревожным событием, с учетом блокировки"),
            // byte 55 = 0x02
            Zero(Res(page, b + 55, 0, 0)),
            Item(k("ComboBoxSensType"), 1, "Дискретный"),
            Zero(Res(page, b + 55, 4, 7)),
            Num(k("TrackBarLoBarrier"), 1365),
            Num(k("TrackBarHiBarrier"), 2730),
            // byte 62 = 0
            Item(k("ComboBoxActiveTriggerNum"), 0),
            Flag(k("CheckBoxNotArmingAsActive"), false),
            Zero(Res(page, b + 62, 3, 3)),
            Item(k("ComboBoxListenNum"), 0),
            // byte 63 = 0x02
            Item(k("ComboBoxSensorPwrSource"), 2, "Другое"),
            Item(k("ComboBoxAlarmTry"), 0),
            Item(k("ComboBoxActArmDisMode"), 0),
            Item(k("ComboBoxPassArmDisMode"), 0),
            // byte 64 = 0
            Item(k("ComboBoxAlarmDelayTime"), 0, "10 Сек."),
            Flag(k("CheckBoxActiveToGPS"), false),
            Zero(Res(page, b + 64, 5, 7)),
            Real(k("MaskEditMinVal"), 0.0),
            Real(k("MaskEditMaxVal"), 10.0),
        };
        // For each of the seven outputs, an active list and a passive list at item 0: 14 entries
        // per input.
        for (int o = 1; o <= 7; ++o) {
            rec.push_back(Item(k("ComboBoxActRele" + N(o)), 0));
            rec.push_back(Item(k("ComboBoxPassRele" + N(o)), 0));
        }
        t.insert(t.end(), rec.begin(), rec.end());
    }
    return t;
}

Table OutputDefaults()
{
    // names[k] belongs to page kOutputPages[k], so page "Реле 1" expects "РЕЛЕ1". All seven pages
    // share the other six defaults.
    static const char* const names[7] = {"РЕЛЕ1", "РЕЛЕ2", "ВЫХОД1", "ВЫХОД2", "ВЫХОД3", "ВЫХОД4", "ВЫХОД5"};
    Table t;
    for (int k = 0; k < 7; ++k) {
        const std::string page = kOutputPages[k];
        const auto c = [&](const char* control) { return Key(page, control); };
        t.push_back(Text(c("ComboBoxReleName"), names[k]));
        t.push_back(Text(c("ComboBoxReleNameAct"), "ВКЛ"));
        t.push_back(Text(c("ComboBoxReleNameDeact"), "ВЫКЛ"));
        t.push_back(Item(c("ComboBoxCommType"), 0, "уровень"));
        t.push_back(Flag(c("CheckBoxReleEn"), true));
        t.push_back(Flag(c("CheckBoxReleInversion"), false));
        t.push_back(Flag(c("CheckBoxRemoteControlEn"), true));
    }
    return t;
}

Table ScenarioDefaults()
{
    struct S {
        int count;
        std::vector<std::pair<int, bool>> steps; // the end marker included
    };
    constexpr bool H = true, L = false;
    // Each list is keyed step1, step2 and so on in order. Its last pair with duration 0 is the end
    // marker; scenarios 8 to 14 have one more word after it. Scenario 5 ends on (0, H), so the
    // report test's change to its step4 word must fail.
    const S scenarios[14] = {
        {0, {{1, H}, {1, L}, {0, L}}},
        {0, {{2, H}, {2, L}, {2, H}, {2, L}, {0, L}}},
        {0, {{5, H}, {5, L}, {10, H}, {10, L}, {0, L}}},
        {1, {{2, H}, {2, L}, {2, H}, {0, L}}},
        {1, {{1, L}, {1, H}, {2, L}, {0, H}}},
        {0, {{2, H}, {3, L}, {0, L}}},
        {1, {{5, H}, {0, L}}},
        // 8 to 14: the word after the end marker holds 0x8000.
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
        {1, {{1, H}, {0, L}, {0, H}}},
    };
    Table t;
    for (int s = 1; s <= 14; ++s) {
        const std::string row = "StringGrid2[" + N(s) + "].";
        t.push_back(Num(Key(kScenarios, row + "count"), scenarios[s - 1].count));
        int m = 1;
        // m starts at 1 for every scenario, so scenario 2's five pairs become step1 to step5.
        for (auto [duration, high] : scenarios[s - 1].steps)
            t.push_back(Step(Key(kScenarios, row + "step" + N(m++)), duration, high));
    }
    return t;
}

Table ProfileDefaults()
{
    static const char* const names[8] = {"КОМФОРТ",  "ЭКОНОМ",   "ПРОФИЛЬ3", "ПРОФИЛЬ4",
                                         "ПРОФИЛЬ5", "ПРОФИЛЬ6", "ПРОФИЛЬ7", "ПРОФИЛЬ8"};
    Table t;
    for (int q = 1; q <= 8; ++q) {
        const std::string page = "Профиль " + N(q);
        const auto c = [&](const std::string& control) { return Key(page, control); };
        // Profile 1 is "КОМФОРТ", profile 2 is "ЭКОНОМ", and the rest are "ПРОФИЛЬ" followed by
        // the profile number.
        t.push_back(Text(c("ComboBoxProfileName"), names[q - 1]));
        // Every input entry expects the flag off, a low value of 1365 and a high value of 2730.
        for (int n = 1; n <= 8; ++n) {
            t.push_back(Flag(c("CheckBoxProfIn" + N(n)), false));
            t.push_back(Num(c("TrackBarProfLo" + N(n)), 1365));
            t.push_back(Num(c("TrackBarProfHi" + N(n)), 2730));
        }
        // Entries of inputs 9 to 16 have no controls but the same defaults.
        for (int n = 9; n <= 16; ++n) {
            t.push_back(Num(c("ProfileInput" + N(n) + ".flags"), 0));
            t.push_back(Num(c("ProfileInput" + N(n) + ".low"), 1365));
            t.push_back(Num(c("ProfileInput" + N(n) + ".high"), 2730));
        }
        // Seven output lists per profile, all at item 0.
        for (int o = 1; o <= 7; ++o)
            t.push_back(Item(c("ComboBoxProfileToR" + N(o)), 0));
    }
    return t;
}

Table SystemDefaults()
{
    const auto c = [](const char* control) { return Key(kSystem, control); };
    return {
        Num(c("EditCALVAL"), 0),       Item(c("ComboBoxCALDIR"), 0),
        Zero(Res(kSystem, 0, 18, 31)), Item(c("ComboBoxBatteryType"), 0),
        Zero(Res(kSystem, 4, 1, 7)),   Flag(c("CheckBoxFWUpdateEnable"), false),
        Zero(Res(kSystem, 5, 1, 7)),   Flag(c("CheckBoxCRCCheckDisable"), false),
        Zero(Res(kSystem, 6, 1, 7)),   Zero(Res(kSystem, 7)),
    };
}

// Concatenates in argument order. Mismatches reports in that order, and the report test's expected
// list depends on it.
Table Join(std::initializer_list<Table> tables)
{
    Table all;
    for (const Table& t : tables)
        all.insert(all.end(), t.begin(), t.end());
    return all;
}

Table AllMainImageDefaults()
{
    // Covers every main-image page in one table, used by the coverage test and the report test.
    // SystemDefaults belongs to the other block and is left out.
    return Join({HeaderDefaults(), CommonConnectionDefaults(), ConnectionDefaults(), ClockDefaults(), PowerDefaults(),
                 PerimeterDefaults(), InputDefaults(), OutputDefaults(), ScenarioDefaults(), ProfileDefaults()});
}

} // namespace

TEST(FactoryValues, Connections)
{
    ExpectFactoryValues(BlockId::MainImage, Join({HeaderDefaults(), CommonConnectionDefaults(), ConnectionDefaults()}));
}

TEST(FactoryValues, ClockAndScheduler) { ExpectFactoryValues(BlockId::MainImage, ClockDefaults()); }

TEST(FactoryValues, PowerTemperatureIndicationTamper) { ExpectFactoryValues(BlockId::MainImage, PowerDefaults()); }

TEST(FactoryValues, PerimetersAndKeySlots) { ExpectFactoryValues(BlockId::MainImage, PerimeterDefaults()); }

TEST(FactoryValues, Inputs) { ExpectFactoryValues(BlockId::MainImage, InputDefaults()); }

TEST(FactoryValues, OutputsAndScenarios)
{
    ExpectFactoryValues(BlockId::MainImage, Join({OutputDefaults(), ScenarioDefaults()}));
}

TEST(FactoryValues, Profiles) { ExpectFactoryValues(BlockId::MainImage, ProfileDefaults()); }

TEST(FactoryValues, SystemParameters) { ExpectFactoryValues(BlockId::SystemParameters, SystemDefaults()); }

// Every field a page edits has its default in the tables above; only places
// whose default no page states are left out.
TEST(FactoryValues, EveryEditedFieldHasADefault)
{
    // insert returns false as its second value for a repeated key, which catches an entry listed
    // twice.
    std::set<std::string> listed;
    for (const Expected& e : AllMainImageDefaults())
        EXPECT_TRUE(listed.insert(e.key).second) << "listed twice: " << e.key;
    // Every main-image catalogue field must have a listed key, except the kinds and regions
    // skipped below. Reserved places that are listed are still checked by the page tests, but they
    // are not required here.
    for (const CatalogueField& f : Catalogue(BlockId::MainImage)) {
        if (f.kind == FieldKind::Reserved || f.kind == FieldKind::WrittenZero)
            continue; // checked where a page states the byte's value
        if (f.page == "GPRS")
            continue; // no page edits the region
        if (f.special == Special::ScenarioStep)
            continue; // words after a scenario's end marker have no stated default
        if (f.control.ends_with(".reserved"))
            continue; // reserved byte of a profile entry for inputs 9 to 16
        EXPECT_TRUE(listed.count(f.Key())) << "no default listed for " << f.Key();
    }
    // The system block has no exceptions: every one of its catalogue fields must be listed.
    std::set<std::string> system;
    for (const Expected& e : SystemDefaults())
        system.insert(e.key);
    for (const CatalogueField& f : Catalogue(BlockId::SystemParameters))
        EXPECT_TRUE(system.count(f.Key())) << "no default listed for " << f.Key();
}

// The comparison itself: a changed value, a wrong level, a changed text and an
// unknown key are each reported with the key concerned, and nothing else is.
TEST(FactoryValues, ReportsEachDisagreementByKey)
{
    // Starting from the factory image, six single bytes are changed. Each change must produce
    // exactly one report line, and the key appended below must produce one more.
    MainImageBytes image = FactoryMainImage();
    // Stored as 2 while 3 is expected, so the time zone fails at the stored-value stage.
    image[2672] = 2;                                // time zone +2
    image[360 + 92 * 11 + 4] = 0xC0;                // "ВХОД12" becomes "ВХОДА2"
    // Byte 2196 + 34 × 4 + 9 = 2341. The report is expected under scenario 5's step4, whose
    // expected end marker is (0, H).
    image[2196 + 34 * 4 + 9] = 0x00;                // scenario 5 ends low
    // SignedValue reads 0xEB as −21, so the entry fails with stored −21 against the expected −20.
    image[2845] = 0xEB;                             // low action temperature -21
    image[3087 + 51 * 2 + 17] = 5;                  // perimeter 3 arm delay
    // Byte 4316 + 122 × 7 + 18 + 6 × 10 + 2 = 5250, inside profile 8's entry for input 11. Only
    // its .low key is expected to fail.
    image[4316 + 122 * 7 + 18 + 6 * 10 + 2] = 0x56; // profile 8, input 11 low threshold
    Table table = AllMainImageDefaults();
    // Inputs go up to 16, so this key is expected to be reported as unknown.
    table.push_back(Num("Вход 17 / ComboBoxSensName", 0));

    std::vector<std::string> keys;
    for (const std::string& line : Mismatches(BlockId::MainImage, image, table))
        keys.push_back(line.substr(0, line.find(": ")));
    // The order follows the table (clock, power, perimeter, input, scenario, profile) and then the
    // appended key, not the order of the changed bytes.
    const std::vector<std::string> expected = {
        "Часы, планировщик задач / ComboBoxTimeZone",
        "Питание, температура, индикация, контроль вскрытия / ComboBoxLoBorderLevel",
        "Периметр 3 / UpDownPerimDelayARM",
        "Вход 12 / ComboBoxSensName",
        "Сценарии управления / StringGrid2[5].step4",
        "Профиль 8 / ProfileInput11.low",
        "Вход 17 / ComboBoxSensName",
    };
    EXPECT_EQ(keys, expected);
}
