#pragma once
// The live-state answers of commands 12 (StatusRecord, 36 bytes) and 14
// (TouchKeyRecord, 12 bytes) and what their fields say: the texts, bar
// positions and colours both the window and krvctl show for one answer.
// No widgets. What the window shows from cycle to cycle (the page steps,
// the input pages' values, the active-level latch) is monitor/'s LiveState.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

namespace krv {

inline constexpr std::size_t kStatusRecordSize = 36;
inline constexpr std::size_t kTouchKeyRecordSize = 12;

// Decoded StatusRecord (command 12).
struct StatusRecord {
    std::uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::array<std::uint16_t, 8> analog{}; // inputs 1..8, 0..4095
    std::uint8_t mainPower = 0;            // tenths of a volt
    std::uint8_t battery = 0;              // 0..100 %, 254 test, other: none
    std::uint8_t signalFlags = 0;          // bits 0-4 signal level, bits 5, 6 flags
    std::uint8_t perimeterModes = 0;       // two bits per perimeter
    std::uint8_t validity = 0;             // bit 0 temperature, bit 1 balance
    std::uint8_t inputs = 0;               // inputs 1..8
    std::uint8_t outputs = 0;              // relay 1, relay 2, output 1..5
    std::uint8_t gsmState = 0;
    std::int8_t temperature = 0;
    float balance = 0;

    bool TemperatureValid() const { return validity & 0x01; }
    bool BalanceValid() const { return validity & 0x02; }
};
StatusRecord ParseStatusRecord(std::span<const std::uint8_t, kStatusRecordSize> bytes);

// Decoded TouchKeyRecord (command 14).
struct TouchKeyRecord {
    std::array<std::uint8_t, 8> code{};
    std::uint8_t flags = 0;
    bool KeyPresent() const { return (flags & 0x03) == 0x03; }
};
TouchKeyRecord ParseTouchKeyRecord(std::span<const std::uint8_t, kTouchKeyRecordSize> bytes);
// The key code as 16 upper-case hex digits.
QString KeyCodeText(const TouchKeyRecord& key);

// The controller clock as "dd.mm.yy hh:mm:ss" from the record's clock bytes.
QString ControllerClockText(const StatusRecord& record);
// D(v): the decimal text of v div 10 followed by the digit v mod 10.
QString TwoDigits(int v);

// The 12 GSM state texts; index 11 stands for every value of 11 or more.
const QStringList& DefaultGsmStateTexts();
QString GsmStateText(const QStringList& texts, std::uint8_t state);

// Signal bar position: the low five bits.
inline int SignalLevel(std::uint8_t value) { return value & 0x1F; }

// Colours of the display rules.
enum class PanelColour { ButtonFace, Red, Lime, DarkGreen };

// Perimeter p (0..3) of the modes byte.
struct PerimeterPanel {
    QString caption;
    PanelColour colour = PanelColour::ButtonFace;
};
int PerimeterMode(std::uint8_t modes, int perimeter);
// The panel for `mode`; mode 1 toggles the previous colour (button face
// becomes red, anything else button face) on every call.
PerimeterPanel PerimeterPanelFor(int mode, PanelColour previous);

// Input and output indicators: set bits lime, clear bits dark green.
inline PanelColour IndicatorColour(std::uint32_t bits, int index)
{
    return (bits >> index) & 1 ? PanelColour::Lime : PanelColour::DarkGreen;
}

// Texts below are in the given locale's decimal separator (the window passes
// the user's locale, krvctl the system's).

// `v` in general format with `digits` significant digits, without group separators.
QString SignificantText(double v, int digits, const QLocale& locale);

// "Баланс лицевого счета: " + value with thousands separators and 2 decimals; empty when not valid.
QString BalanceText(bool valid, float value, const QLocale& locale);

struct TemperatureDisplay {
    bool valid = false;
    QString caption; // LabelTemperature
    int bar = 0;     // ProgressBarModemTemperature (-40..90), shown only when valid
    QString value;   // LabelTempCurVal
};
TemperatureDisplay TemperatureFor(std::int8_t value, bool valid, const QLocale& locale);

struct BatteryDisplay {
    QString percent; // Label17
    int bar = 0;     // ProgressBarBatCharge
    QString message; // LabelBatMsg
};
BatteryDisplay BatteryFor(std::uint8_t value);

struct PowerDisplay {
    QString text; // LabelMainPower
    int bar = 0;  // ProgressBarMainPower (0..165)
};
PowerDisplay MainPowerFor(std::uint8_t tenths, const QLocale& locale);

} // namespace krv
