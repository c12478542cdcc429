/*
 * Decodes the controller's live records and turns their fields into display texts, colours and bar
 * values. The status record carries the clock, analog inputs, signal, perimeter modes, power,
 * temperature and balance; the touch-key record carries a key code with flags. Each test builds
 * raw bytes or values by hand and checks what the parser and the formatters produce.
 */
#include "LiveRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace krv {
namespace {

// The C locale gives '.' decimals and the Russian one gives ',', as the power text for 124 shows.
const QLocale C = QLocale::c();
const QLocale Ru(QLocale::Russian, QLocale::Russia);

TEST(LiveRecords, StatusRecordLayout)
{
    std::array<std::uint8_t, kStatusRecordSize> b{};
    // The first six bytes are the clock, shown day.month.year hour:minute:second, so 7,3,9,14,5,0
    // reads 09.03.07 14:05:00.
    const std::uint8_t head[] = {7, 3, 9, 14, 5, 0};
    std::memcpy(b.data(), head, 6);
    // Analog inputs are 16-bit little-endian words from byte 6, so input index 7 sits at bytes 20
    // and 21.
    b[6 + 2 * 7] = 0xFF;
    b[7 + 2 * 7] = 0x0F; // input 8 = 4095
    b[22] = 124;
    b[24] = 254;
    b[25] = 0x7F;
    // 0xE4 is 11 10 01 00 in binary; read as two-bit fields from the low end it gives 0, 1, 2, 3,
    // matching the perimeter modes expected below.
    b[26] = 0xE4;
    b[27] = 0x02;
    b[28] = 0x81;
    b[29] = 0x40;
    b[30] = 200;
    // 0xD8 is -40 as a signed byte; the temperature reads -40 yet is reported invalid, while the
    // balance float that follows is valid.
    b[31] = 0xD8;
    const float balance = -12.5f;
    std::memcpy(b.data() + 32, &balance, 4);
    const StatusRecord r = ParseStatusRecord(b);
    EXPECT_EQ(ControllerClockText(r), "09.03.07 14:05:00");
    EXPECT_EQ(r.analog[7], 4095);
    EXPECT_EQ(r.analog[0], 0);
    EXPECT_EQ(SignalLevel(r.signalFlags), 31);
    EXPECT_EQ(PerimeterMode(r.perimeterModes, 0), 0);
    EXPECT_EQ(PerimeterMode(r.perimeterModes, 1), 1);
    EXPECT_EQ(PerimeterMode(r.perimeterModes, 2), 2);
    EXPECT_EQ(PerimeterMode(r.perimeterModes, 3), 3);
    EXPECT_FALSE(r.TemperatureValid());
    EXPECT_TRUE(r.BalanceValid());
    EXPECT_EQ(r.temperature, -40);
    EXPECT_EQ(r.balance, -12.5f);
    EXPECT_EQ(IndicatorColour(r.inputs, 0), PanelColour::Lime);
    EXPECT_EQ(IndicatorColour(r.inputs, 1), PanelColour::DarkGreen);
    EXPECT_EQ(IndicatorColour(r.outputs, 6), PanelColour::Lime);
    // A state outside the known entries falls back to the unknown-state text; index 11, the last
    // of the 12 entries, yields that same text.
    EXPECT_EQ(GsmStateText(DefaultGsmStateTexts(), r.gsmState), "Неизвестное состояние GSM модуля");
    EXPECT_EQ(GsmStateText(DefaultGsmStateTexts(), 10), "Зарегистрирован в роуменге");
    EXPECT_EQ(GsmStateText(DefaultGsmStateTexts(), 11), "Неизвестное состояние GSM модуля");
    EXPECT_EQ(DefaultGsmStateTexts().size(), 12);
}

TEST(LiveRecords, TouchKey)
{
    // Eight code bytes shown as 16 upper-case hex digits, then a flags byte.
    std::array<std::uint8_t, kTouchKeyRecordSize> b = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x03};
    TouchKeyRecord k = ParseTouchKeyRecord(b);
    EXPECT_TRUE(k.KeyPresent());
    EXPECT_EQ(KeyCodeText(k), "0123456789ABCDEF");
    // Flags 0x01, 0x02 and 0x00 mean no key, while 0x03 and 0xFF mean a key, which is consistent
    // with needing both low bits set.
    for (std::uint8_t flags : {0x01, 0x02, 0x00}) {
        b[8] = flags;
        EXPECT_FALSE(ParseTouchKeyRecord(b).KeyPresent());
    }
    b[8] = 0xFF;
    EXPECT_TRUE(ParseTouchKeyRecord(b).KeyPresent());
}

TEST(LiveRecords, PanelsBatteryPowerTemperature)
{
    EXPECT_EQ(PerimeterPanelFor(0, PanelColour::Red).caption, "НАБЛЮДЕНИЕ");
    EXPECT_EQ(PerimeterPanelFor(2, PanelColour::ButtonFace).colour, PanelColour::Red);
    EXPECT_EQ(PerimeterPanelFor(3, PanelColour::Red).caption, "");
    // Mode 1 alternates from one call to the next.
    PanelColour c = PanelColour::ButtonFace;
    c = PerimeterPanelFor(1, c).colour;
    EXPECT_EQ(c, PanelColour::Red);
    c = PerimeterPanelFor(1, c).colour;
    EXPECT_EQ(c, PanelColour::ButtonFace);
    EXPECT_EQ(PerimeterPanelFor(1, PanelColour::Lime).colour, PanelColour::ButtonFace);

    const struct {
        std::uint8_t value;
        const char* percent;
        int bar;
        const char* message;
    } battery[] = {{100, "100%", 100, "\nАккумулятор подключен"},
                   {0, "0%", 0, "\nАккумулятор подключен"},
                   {101, "0%", 0, "\nАккумулятор не подключен"},
                   {255, "0%", 0, "\nАккумулятор не подключен"},
                   {254, "0%", 0, "Тестирование АКБ,\nподождите (не более 1 мин.)"}};
    for (const auto& row : battery) {
        const BatteryDisplay d = BatteryFor(row.value);
        EXPECT_EQ(d.percent, row.percent);
        EXPECT_EQ(d.bar, row.bar);
        EXPECT_EQ(d.message, row.message);
    }
    // Main power is in tenths of a volt, so 124 reads 12,4 in Russian and 5 reads 0.5; a value of
    // 4 shows 0.0 with an empty bar.
    EXPECT_EQ(MainPowerFor(4, C).text, "0.0 В");
    EXPECT_EQ(MainPowerFor(4, C).bar, 0);
    EXPECT_EQ(MainPowerFor(5, C).text, "0.5 В");
    EXPECT_EQ(MainPowerFor(124, Ru).text, "12,4 В");
    EXPECT_EQ(MainPowerFor(124, Ru).bar, 124);

    const TemperatureDisplay t = TemperatureFor(-40, true, C);
    EXPECT_EQ(t.value, "-40° C");
    EXPECT_EQ(t.bar, -40);
    EXPECT_EQ(t.caption, "Текущее значение");
    // An invalid reading keeps the number out of the text and takes its own caption.
    const TemperatureDisplay n = TemperatureFor(-40, false, C);
    EXPECT_FALSE(n.valid);
    EXPECT_EQ(n.caption, "Текущее значение температуры не доступно");
    EXPECT_EQ(n.value, "");
}

TEST(LiveRecords, Balance)
{
    EXPECT_EQ(BalanceText(false, 5.0f, C), "");
    EXPECT_EQ(BalanceText(true, 1234.56f, QLocale(QLocale::English)), "Баланс лицевого счета: 1,234.56");
    EXPECT_EQ(BalanceText(true, -3.0f, C), "Баланс лицевого счета: -3.00");
    // The float holds about 123456.789, yet the text ends in .80, so the value is rounded to about
    // seven significant digits (123456.8) before the two decimals are printed.
    EXPECT_EQ(BalanceText(true, 123456.789f, QLocale(QLocale::English)), "Баланс лицевого счета: 123,456.80");
}

} // namespace
} // namespace krv
