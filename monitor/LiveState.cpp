/*
 * Turns parsed status and key records into what each monitoring page shows, and formats 12-bit
 * positions (0..4095) as volts, percent, scaled values or RTD-02 degrees. It also shifts a scale
 * for calibration and keeps an active-level colour latch. Every function except ShowActiveLevel
 * returns plain values; ShowActiveLevel updates the state it is given.
 */
#include "LiveState.h"

#include "Codecs.h"
#include "UiText.h"

#include <QLocale>

namespace krv {

RootDisplay RootDisplayFor(const std::optional<StatusRecord>& status, const std::array<PanelColour, 4>& previous,
                           const QStringList& gsmTexts, const QLocale& locale)
{
    RootDisplay d;
    // Without an answer, every perimeter gets mode byte 0xFF. The early return then leaves signal
    // 0, an empty GSM text, zero inputs and outputs, and no balance or temperature.
    const std::uint8_t modes = status ? status->perimeterModes : 0xFF;
    for (int p = 0; p < 4; ++p)
        d.perimeters[std::size_t(p)] = PerimeterPanelFor(PerimeterMode(modes, p), previous[std::size_t(p)]);
    if (!status)
        return d;
    d.signal = SignalLevel(status->signalFlags);
    d.gsmState = GsmStateText(gsmTexts, status->gsmState);
    d.inputs = status->inputs;
    d.outputs = status->outputs;
    d.balance = BalanceText(status->BalanceValid(), status->balance, locale);
    d.temperature = TemperatureFor(status->temperature, status->TemperatureValid(), locale);
    return d;
}

InputLive InputLiveFor(const std::optional<StatusRecord>& status, int input)
{
    if (!status || input < 1 || input > 8)
        return {};
    // Flags of 0x40 with a battery byte of 0 do not count and give {0, false}. Flags of 0x20 count
    // whatever the battery byte is.
    const bool counts = (status->signalFlags & 0x20) || ((status->signalFlags & 0x40) && status->battery != 0);
    if (!counts)
        return {};
    // Input 1 reads analog[0], input 8 reads analog[7].
    return {status->analog[std::size_t(input - 1)], true};
}

PowerPageDisplay PowerPageDisplayFor(const std::optional<StatusRecord>& status, const QLocale& locale)
{
    if (!status)
        return {BatteryFor(0), MainPowerFor(0, locale), std::nullopt};
    return {BatteryFor(status->battery), MainPowerFor(status->mainPower, locale),
            TemperatureFor(status->temperature, status->TemperatureValid(), locale)};
}

PerimeterLive PerimeterLiveFor(const LiveStep& step)
{
    PerimeterLive live;
    // A refused login yields only the message, with the heading not red and no key.
    if (step.loginRefused) {
        live.message = U(kKeyLoginRefusedText);
        return live;
    }
    // A key record that reports no key present leaves the defaults.
    if (step.key && step.key->KeyPresent()) {
        live.headingRed = true;
        live.keyToAdd = KeyCodeText(*step.key);
    }
    return live;
}

std::optional<QString> ControllerClockFor(const LiveStep& step)
{
    if (!step.status)
        return std::nullopt;
    return ControllerClockText(*step.status);
}

QString PcClockText(const QDateTime& now) { return now.toString(QStringLiteral("dd.MM.yy hh:mm:ss")); }

// For example, p = 4095 gives 10 and p = 2048 gives about 5.0012 before rounding to 3 significant
// digits.
QString VoltsText(int p, const QLocale& locale) { return SignificantText(p * 10.0 / 4095, 3, locale) + U(" В"); }

QString PercentText(int p, const QLocale& locale)
{
    return SignificantText(p * 100.0 / 4095, 3, locale) + QStringLiteral(" %");
}

QString ScaledText(double min, double max, int p, bool degrees, const QLocale& locale)
{
    // For example, min 0, max 100 and p = 2048 give about 50.01. The product is computed in
    // double, so it cannot overflow an int.
    const QString text = SignificantText(min + (max - min) * p / 4095, 4, locale);
    return degrees ? text + QStringLiteral("° C") : text;
}

int Rtd02Hundredths(int p)
{
    // For example, p = 2048 gives w = 0 and 2292700 / 196 = 11697, so 116.97. p = 0 gives -984100
    // / 196, which truncates to -5020.
    const int w = p * 16 - 32768;
    return (100 * w + 2292700) / 196; // C++ division truncates toward zero
}

QString Rtd02Text(int p, const QLocale& locale)
{
    return SignificantText(Rtd02Hundredths(p) / 100.0, 3, locale) + QStringLiteral("° C");
}

ScaleTexts CalibratedScale(const QString& minText, const QString& maxText, int p, double wanted, const QLocale& locale)
{
    const double min = ParseDecimal(minText), max = ParseDecimal(maxText);
    // d is the wanted value minus the current reading, and both ends move by d, so the span stays
    // the same. With 0..100, p = 2048 (about 50.01) and a wanted 60, the scale becomes about
    // 9.99..109.99.
    const double d = wanted - (min + (max - min) * p / 4095);
    return {SignificantText(min + d, 7, locale), SignificantText(max + d, 7, locale)};
}

std::optional<QString> InputValueText(int type, double min, double max, int p, bool percent, const QLocale& locale)
{
    switch (type) {
    case 0:
    case 1: return percent ? PercentText(p, locale) : VoltsText(p, locale);
    case 2: return ScaledText(min, max, p, false, locale);
    case 3: return Rtd02Text(p, locale);
    case 4: return ScaledText(min, max, p, true, locale);
    // Types 5 and above, and negative types, have no display.
    default: return std::nullopt;
    }
}

PanelColour ShowActiveLevel(ActiveLevelState& state, bool flag, int item, int v, int lo, int hi)
{
    // Once any call passes the flag, the latch stays on. Before that the stored colour, ButtonFace
    // at first, is returned whatever v is.
    if (flag)
        state.latched = true;
    if (!state.latched)
        return state.stored;
    const PanelColour red = PanelColour::Red, face = PanelColour::ButtonFace;
    switch (item) {
    // Items 0 to 3 recompute the colour on every call.
    case 0: state.stored = (v <= lo || v >= hi) ? red : face; break;
    case 1: state.stored = v <= lo ? red : face; break;
    case 2: state.stored = (lo <= v && v <= hi) ? red : face; break;
    case 3: state.stored = v >= hi ? red : face; break;
    // Items 4 and 5 keep the colour while v lies strictly between lo and hi. With item 4, lo 100
    // and hi 200, the values 90, 150 and 210 give red, red and then the button face.
    case 4:
        if (v <= lo)
            state.stored = red;
        else if (v >= hi)
            state.stored = face;
        break;
    case 5:
        if (v >= hi)
            state.stored = red;
        else if (v <= lo)
            state.stored = face;
        break;
    // Item -1 or any unknown item keeps the stored colour.
    default: break;
    }
    return state.stored;
}

} // namespace krv
