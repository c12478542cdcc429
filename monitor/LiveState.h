#pragma once
// The display rules of the monitoring cycles as plain functions: what each
// page shows for the answers of commands 12 and 14 (their records and the
// texts of one answer are the link's LiveRecords). No widgets: the window
// applies the results to its controls.
#include "LiveRecords.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace krv {

// What one monitoring cycle brought for the page it ran for (its page step),
// handed to that page on the UI thread. Only cycles that identified a
// supported controller reach a page step.
struct LiveStep {
    int pageIndex = -1;
    bool queried = false; // the page's status query ran (not while the clock field is edited, not after a refused login)
    std::optional<StatusRecord> status; // the answer of command 12, when it came
    bool loginRefused = false;          // perimeter pages: the login was refused
    std::optional<TouchKeyRecord> key;  // perimeter pages: the answer of command 14, when it came
    QString pcClock;                    // clock page: the PC's local time when the cycle ran
};

// The PC clock field's text: "dd.mm.yy hh:mm:ss".
QString PcClockText(const QDateTime& now);

// What the root page shows for one cycle: `status` is the answer of command
// 12, or nothing when the query failed (signal 0, no GSM state, perimeter
// panels empty, every indicator dark green; balance and temperature keep
// what they show). `previous` are the perimeter panels' colours now shown
// (mode 1 toggles them); `gsmTexts` the 12 GSM state texts.
struct RootDisplay {
    int signal = 0;
    QString gsmState;
    std::array<PerimeterPanel, 4> perimeters;
    std::uint16_t inputs = 0;                      // LED k lit by bit k-1; the record has inputs 1..8 only
    std::uint8_t outputs = 0;                      // relay 1, relay 2, output 1..5
    std::optional<QString> balance;                // LabelBalans; absent: unchanged
    std::optional<TemperatureDisplay> temperature; // absent: unchanged
};

RootDisplay RootDisplayFor(const std::optional<StatusRecord>& status, const std::array<PanelColour, 4>& previous,
                           const QStringList& gsmTexts, const QLocale& locale);

// What an input page shows for input `input` (1..8): the bar position and
// the flag of ShowActiveLevel. The value counts only when the query came and
// bit 5 of the signal byte is set, or bit 6 is set with a nonzero battery byte.
struct InputLive {
    int bar = 0;
    bool flag = false;
};
InputLive InputLiveFor(const std::optional<StatusRecord>& status, int input);

// What the power page shows for one cycle: without an answer battery 0 (with
// the connected message) and 0 V, the temperature unchanged.
struct PowerPageDisplay {
    BatteryDisplay battery;
    PowerDisplay power;
    std::optional<TemperatureDisplay> temperature;
};
PowerPageDisplay PowerPageDisplayFor(const std::optional<StatusRecord>& status, const QLocale& locale);

// What a perimeter page shows for one cycle.
struct PerimeterLive {
    bool headingRed = false;         // Label163 red; else its parent's colour
    std::optional<QString> message;  // LabelPerimetersActionDiscription, when it changes
    std::optional<QString> keyToAdd; // the key code for AddTouchedKey
};
PerimeterLive PerimeterLiveFor(const LiveStep& step);
inline constexpr char kKeyLoginRefusedText[] =
    "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа";

// The clock page's controller clock text, when the query came (else the field keeps its text).
std::optional<QString> ControllerClockFor(const LiveStep& step);

// Analogue value texts of an input page for a 12-bit position p, in the given
// locale's decimal separator (the window passes the user's locale).
QString VoltsText(int p, const QLocale& locale);   // p*10/4095, 3 significant digits + " В"
QString PercentText(int p, const QLocale& locale); // p*100/4095 + " %"
QString ScaledText(double min, double max, int p, bool degrees, const QLocale& locale); // 4 digits
QString Rtd02Text(int p, const QLocale& locale); // RTD-02 conversion, 3 digits + "° C"
int Rtd02Hundredths(int p);                      // t of the conversion (hundredths of a degree)
// A 12-bit position p shown in the unit of an input of type `type` (0
// disabled, 1 discrete: volts, or percent when `percent`; 2 analogue: the
// scale min..max; 3 RTD-02; 4 RTD-03: the scale in degrees). Empty for a type
// without a display (5..7).
std::optional<QString> InputValueText(int type, double min, double max, int p, bool percent, const QLocale& locale);

// Calibration of an analogue scale: the scale texts shifted so that the
// reading at position p becomes `wanted`. Texts are read as ParseDecimal
// reads them and written in general format with 7 significant digits.
struct ScaleTexts {
    QString min, max;
};
ScaleTexts CalibratedScale(const QString& min, const QString& max, int p, double wanted, const QLocale& locale);

// Active-level colouring of LabelCurrentVal: a latch that a call with flag 1
// switches on for good, and a stored colour.
struct ActiveLevelState {
    bool latched = false;
    PanelColour stored = PanelColour::ButtonFace;
};
// Applies one call; `item` is the ComboBoxSensActLevel item (-1: none).
PanelColour ShowActiveLevel(ActiveLevelState& state, bool flag, int item, int v, int lo, int hi);

// The caption of the clock page's messages.
inline constexpr char kClockCaption[] = "Установка времени и даты";

} // namespace krv
