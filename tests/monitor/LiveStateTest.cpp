/*
 * Checks the pure functions that turn raw controller readings and status records into display
 * texts, colours and optional fields, with no port or simulator involved. Each test calls a
 * function directly with fixed inputs and compares exact strings under the C or Russian locale, so
 * the decimal separator, the digits kept and the absence of group separators are all part of what
 * is checked. ShowActiveLevel and RootDisplayFor carry state from one call to the next, through an
 * ActiveLevelState or through the colours passed back in, so the order of calls inside those tests
 * matters.
 */
#include "LiveState.h"
#include "PageTable.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// The C locale writes decimals with a point and the Russian locale with a comma, as the "-50,2° C"
// check further down shows.
const QLocale C = QLocale::c();
const QLocale Ru(QLocale::Russian, QLocale::Russia);

// Raw readings run from 0 to 4095. Worked example: ScaledText(0, 10, 2048) is 10·2048/4095 ≈
// 5.00122, shown as "5.001", while VoltsText(2048) shows the same ratio as "5 В".
TEST(LiveState, AnalogueTexts)
{
    EXPECT_EQ(Rtd02Hundredths(0), -5020);
    EXPECT_EQ(Rtd02Text(0, C), "-50.2° C");
    EXPECT_EQ(Rtd02Text(1024, C), "33.4° C");
    EXPECT_EQ(Rtd02Text(2048, C), "117° C");
    EXPECT_EQ(Rtd02Text(4095, C), "284° C");
    EXPECT_EQ(VoltsText(4095, C), "10 В");
    EXPECT_EQ(VoltsText(2048, Ru), "5 В");
    EXPECT_EQ(PercentText(1024, C), "25 %");
    EXPECT_EQ(ScaledText(0, 10, 2048, false, C), "5.001");
    EXPECT_EQ(ScaledText(-50, 150, 4095, true, C), "150° C");
    EXPECT_EQ(ScaledText(0, 9999, 4095, false, QLocale(QLocale::English)), "9999"); // no group separator
}

// Bounds are 100 and 200 throughout. Traced from the table: item 1 is red at 100 but not at 101,
// and item 3 is red at 200 but not at 199. Item 4 turns red at 100, stays red at 150, clears at
// 200 and stays clear at 150, so its result depends on the history kept in s. Item 5 mirrors this
// from the top, and item -1 gives ButtonFace.
TEST(LiveState, ActiveLevel)
{
    ActiveLevelState s;
    // Latch off: only the stored colour.
    EXPECT_EQ(ShowActiveLevel(s, false, 0, 0, 100, 200), PanelColour::ButtonFace);
    const struct {
        int item, v;
        PanelColour expected;
    } steps[] = {
        {0, 100, PanelColour::Red},        {0, 150, PanelColour::ButtonFace},  {0, 200, PanelColour::Red},
        {1, 100, PanelColour::Red},        {1, 101, PanelColour::ButtonFace},  {2, 150, PanelColour::Red},
        {2, 201, PanelColour::ButtonFace}, {3, 200, PanelColour::Red},         {3, 199, PanelColour::ButtonFace},
        {4, 100, PanelColour::Red},        {4, 150, PanelColour::Red},         {4, 200, PanelColour::ButtonFace},
        {4, 150, PanelColour::ButtonFace}, {5, 200, PanelColour::Red},         {5, 150, PanelColour::Red},
        {5, 100, PanelColour::ButtonFace}, {-1, 300, PanelColour::ButtonFace},
    };
    bool first = true;
    for (const auto& step : steps) {
        EXPECT_EQ(ShowActiveLevel(s, first, step.item, step.v, 100, 200), step.expected) << step.item << " " << step.v;
        first = false; // the latch stays on
    }
}

// Sets only the signal flags, the battery byte and analog[2], the word for input 3 in
// InputLiveFor. Every other field keeps its default.
StatusRecord Record(std::uint8_t signalFlags, std::uint8_t battery, std::uint16_t input3)
{
    StatusRecord r;
    r.signalFlags = signalFlags;
    r.battery = battery;
    r.analog[2] = input3;
    return r;
}

// The signal of 31 is the low five bits of 0x7F. A gsmState of 200 has no entry in the default
// texts, so the unknown-state text is shown.
TEST(LiveState, RootDisplay)
{
    StatusRecord r;
    r.signalFlags = 0x7F;
    r.gsmState = 200;
    // Perimeter 0 takes the top two bits: 11 gives observation, 10 changing, 01 armed and 00 an
    // empty caption, matching captions[0..3] below.
    r.perimeterModes = 0b11'10'01'00; // observation, changing, armed, nothing
    r.inputs = 0x81;
    r.outputs = 0x41;
    r.validity = 0x01; // temperature valid, balance not
    r.temperature = -40;
    const std::array<PanelColour, 4> face{};
    const RootDisplay d = RootDisplayFor(r, face, DefaultGsmStateTexts(), C);
    EXPECT_EQ(d.signal, 31);
    EXPECT_EQ(d.gsmState, "Неизвестное состояние GSM модуля");
    const char* captions[] = {"НАБЛЮДЕНИЕ", "Смена режима", "ОХРАНА", ""};
    const PanelColour colours[] = {PanelColour::ButtonFace, PanelColour::Red, PanelColour::Red,
                                   PanelColour::ButtonFace};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(d.perimeters[p].caption, captions[p]) << p;
        EXPECT_EQ(d.perimeters[p].colour, colours[p]) << p;
    }
    EXPECT_EQ(d.inputs, 0x81);
    EXPECT_EQ(d.outputs, 0x41);
    // When the record is present but its balance is not valid, the field gets an empty text. When
    // the query fails, the field is an empty optional and keeps its text.
    EXPECT_EQ(d.balance, QString());
    ASSERT_TRUE(d.temperature);
    EXPECT_EQ(d.temperature->value, "-40° C");

    // The next cycle: the changing perimeter blinks, the others stay.
    std::array<PanelColour, 4> shown;
    for (int p = 0; p < 4; ++p)
        shown[p] = d.perimeters[p].colour;
    const RootDisplay next = RootDisplayFor(r, shown, DefaultGsmStateTexts(), C);
    EXPECT_EQ(next.perimeters[1].colour, PanelColour::ButtonFace);
    EXPECT_EQ(next.perimeters[2].colour, PanelColour::Red);

    // A failed query: everything reset, balance and temperature untouched.
    const RootDisplay failed = RootDisplayFor(std::nullopt, shown, DefaultGsmStateTexts(), C);
    EXPECT_EQ(failed.signal, 0);
    EXPECT_EQ(failed.gsmState, "");
    for (const auto& panel : failed.perimeters) {
        EXPECT_EQ(panel.caption, "");
        EXPECT_EQ(panel.colour, PanelColour::ButtonFace);
    }
    EXPECT_EQ(failed.inputs, 0);
    EXPECT_EQ(failed.outputs, 0);
    EXPECT_FALSE(failed.balance);
    EXPECT_FALSE(failed.temperature);
}

// The bar carries input 3's word when bit 5 (0x20) is set, or bit 6 (0x40) with a non-zero battery
// byte. Otherwise it is 0, and the flag follows the same rule. For input 4 the bar reads a word
// Record leaves at its default, so it is 0 while the flag stays true.
TEST(LiveState, InputLive)
{
    const struct {
        std::optional<StatusRecord> status;
        int input;
        int bar;
        bool flag;
    } table[] = {
        {Record(0x20, 0, 1234), 3, 1234, true}, // bit 5
        {Record(0x40, 1, 1234), 3, 1234, true}, // bit 6 with a battery byte
        {Record(0x40, 0, 1234), 3, 0, false},   // bit 6 without one
        {Record(0x1F, 100, 1234), 3, 0, false}, // neither flag
        {Record(0x60, 0, 1234), 3, 1234, true}, // both
        {Record(0x20, 0, 1234), 4, 0, true},    // another input's word
        {std::nullopt, 3, 0, false},            // the query failed
    };
    for (const auto& row : table) {
        const InputLive live = InputLiveFor(row.status, row.input);
        EXPECT_EQ(live.bar, row.bar);
        EXPECT_EQ(live.flag, row.flag);
    }
}

// A battery byte of 254 gives "0%" together with the battery-test message. A mainPower of 4 is
// shown as "0.0 В".
TEST(LiveState, PowerPage)
{
    StatusRecord r;
    r.battery = 254;
    r.mainPower = 4;
    r.temperature = 25;
    r.validity = 0x01;
    const PowerPageDisplay shown = PowerPageDisplayFor(r, C);
    EXPECT_EQ(shown.battery.percent, "0%");
    EXPECT_EQ(shown.battery.message, "Тестирование АКБ,\nподождите (не более 1 мин.)");
    EXPECT_EQ(shown.power.text, "0.0 В");
    ASSERT_TRUE(shown.temperature);
    EXPECT_EQ(shown.temperature->value, "25° C");
    // A failed query: 0 % with the connected message, 0 V, the temperature untouched.
    const PowerPageDisplay failed = PowerPageDisplayFor(std::nullopt, C);
    EXPECT_EQ(failed.battery.percent, "0%");
    EXPECT_EQ(failed.battery.message, "\nАккумулятор подключен");
    EXPECT_EQ(failed.power.bar, 0);
    EXPECT_FALSE(failed.temperature);
}

// A refused login sets the refusal message and leaves the heading plain. Flags 0x03 or 0x07 turn
// the heading red and add the key's eight code bytes as sixteen upper-case hex digits. Flags 0x01
// or 0x02 alone add nothing.
TEST(LiveState, PerimeterAndClockSteps)
{
    const int page = PageOf(PageGroup::Perimeter);
    TouchKeyRecord key;
    key.code = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const struct {
        bool loginRefused;
        std::optional<std::uint8_t> flags; // the key answer's flags; nullopt: no answer
        bool red;
        const char* message; // nullptr: unchanged
        const char* added;   // nullptr: nothing added
    } table[] = {
        {true, std::nullopt, false, kKeyLoginRefusedText, nullptr},
        {false, 0x03, true, nullptr, "0123456789ABCDEF"},
        {false, 0x07, true, nullptr, "0123456789ABCDEF"},
        {false, 0x01, false, nullptr, nullptr},
        {false, 0x02, false, nullptr, nullptr},
        {false, std::nullopt, false, nullptr, nullptr}, // the key query failed
    };
    for (const auto& row : table) {
        LiveStep step{page, !row.loginRefused};
        step.loginRefused = row.loginRefused;
        if (row.flags) {
            step.key = key;
            step.key->flags = *row.flags;
        }
        const PerimeterLive live = PerimeterLiveFor(step);
        EXPECT_EQ(live.headingRed, row.red);
        EXPECT_EQ(live.message.value_or("unchanged"), row.message ? QString::fromUtf8(row.message) : "unchanged");
        EXPECT_EQ(live.keyToAdd.value_or("none"), row.added ? QString::fromUtf8(row.added) : "none");
    }

    // Fields are zero-padded to two digits, so year 7 is written "07" and minute 5 is written
    // "05".
    LiveStep clock{PageOf(PageGroup::Clock), true};
    EXPECT_FALSE(ControllerClockFor(clock)); // no answer: the field keeps its text
    StatusRecord r;
    r.year = 7, r.month = 3, r.day = 9, r.hour = 14, r.minute = 5, r.second = 0;
    clock.status = r;
    EXPECT_EQ(ControllerClockFor(clock).value_or(""), "09.03.07 14:05:00");
}

// The same dd.MM.yy hh:mm:ss layout as the controller clock, so 2007 is shown as "07".
TEST(LiveState, PcClock) { EXPECT_EQ(PcClockText(QDateTime(QDate(2007, 3, 9), QTime(14, 5, 0))), "09.03.07 14:05:00"); }

// The input page's displays by sensor type, the validity of a reading and the scale calibration.
TEST(LiveState, InputDisplays)
{
    // The fields are the sensor type, the scale minimum and maximum, the raw reading, the percent
    // flag and the expected text. Types 5 and 7 produce no display at all.
    struct Case {
        int type;
        double min, max;
        int p;
        bool percent;
        const char* shown; // nullptr: no display
    };
    // Type 3 gives the same texts as Rtd02Text: 2048 gives "117° C" and 0 gives "-50.2". Type 4
    // maps reading 0 onto its minimum of -50. Type 2 with 1000 over 0..100 gives 100·1000/4095 ≈
    // 24.42.
    const Case cases[] = {
        {0, 0, 10, 4095, true, "100 %"}, {1, 0, 10, 4095, false, "10 В"},   {1, 0, 10, 1365, false, "3.33 В"},
        {2, 0, 100, 4095, false, "100"}, {2, 0, 100, 1000, true, "24.42"},  {3, 0, 10, 2048, false, "117° C"},
        {3, 0, 10, 615, false, "0° C"},  {4, -50, 150, 0, false, "-50° C"}, {5, 0, 10, 100, false, nullptr},
        {7, 0, 10, 100, false, nullptr},
    };
    for (const Case& c : cases) {
        const auto text = InputValueText(c.type, c.min, c.max, c.p, c.percent, C);
        if (c.shown)
            EXPECT_EQ(text.value_or("none"), QString::fromUtf8(c.shown)) << c.type << " " << c.p;
        else
            EXPECT_FALSE(text.has_value()) << c.type;
    }
    EXPECT_EQ(*InputValueText(3, 0, 10, 0, false, Ru), "-50,2° C");

    // Reading 2048 on 0..10 is about 5.001221, and the target is 5.0. The shift of -0.001221001
    // moves both ends, giving -0.001221001 and 9.998779.
    const ScaleTexts shifted = CalibratedScale("0", "10", 2048, 5.0, C);
    EXPECT_EQ(shifted.min, "-0.001221001");
    EXPECT_EQ(shifted.max, "9.998779");
    EXPECT_EQ(CalibratedScale("0", "10", 2048, 5.0, Ru).max, "9,998779");
    // Commas read as points; texts that are not numbers read as 0.
    EXPECT_EQ(CalibratedScale("2,5", "abc", 0, 3.5, C).min, "3.5");
    EXPECT_EQ(CalibratedScale("2,5", "abc", 0, 3.5, C).max, "1");
}

} // namespace
} // namespace krv
