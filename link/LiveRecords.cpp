/*
 * Decodes the controller's live status and touch-key records from fixed-size byte spans by copying
 * fields at fixed offsets. It then turns their fields into texts, colours and values for the
 * display. Number texts use the given locale, mostly through Plain so no group separators appear.
 */
#include "LiveRecords.h"

#include "Bytes.h"
#include "UiText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace krv {
namespace {

// Copies the locale and drops group separators, so 1234.5 prints without a thousands separator.
QLocale Plain(const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QString SignificantText(double v, int digits, const QLocale& locale) { return Plain(locale).toString(v, 'g', digits); }

// Six date and time bytes, eight little-endian 16-bit analog values at 6..21, single bytes at 22
// and 24..31, then the 32-bit pattern at 32 copied bit for bit into r.balance; byte 23 is not
// read.
StatusRecord ParseStatusRecord(std::span<const std::uint8_t, kStatusRecordSize> b)
{
    StatusRecord r;
    r.year = b[0];
    r.month = b[1];
    r.day = b[2];
    r.hour = b[3];
    r.minute = b[4];
    r.second = b[5];
    for (int k = 0; k < 8; ++k)
        r.analog[k] = ReadU16(b, std::size_t(6 + 2 * k));
    r.mainPower = b[22];
    r.battery = b[24];
    r.signalFlags = b[25];
    r.perimeterModes = b[26];
    r.validity = b[27];
    r.inputs = b[28];
    r.outputs = b[29];
    r.gsmState = b[30];
    // Cast to signed so values above 127 come out negative, e.g. 0xF6 gives -10.
    r.temperature = std::int8_t(b[31]);
    const std::uint32_t bits = ReadU32(b, 32);
    std::memcpy(&r.balance, &bits, sizeof bits);
    return r;
}

TouchKeyRecord ParseTouchKeyRecord(std::span<const std::uint8_t, kTouchKeyRecordSize> b)
{
    TouchKeyRecord k;
    std::copy_n(b.begin(), 8, k.code.begin());
    k.flags = b[8];
    return k;
}

QString KeyCodeText(const TouchKeyRecord& key)
{
    QString s;
    for (std::uint8_t b : key.code)
        s += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

// Pads 0..9 with a leading zero, e.g. 7 gives 07; 123 gives 123.
QString TwoDigits(int v) { return QString::number(v / 10) + QString::number(v % 10); }

QString ControllerClockText(const StatusRecord& r)
{
    return TwoDigits(r.day) + QLatin1Char('.') + TwoDigits(r.month) + QLatin1Char('.') + TwoDigits(r.year) +
           QLatin1Char(' ') + TwoDigits(r.hour) + QLatin1Char(':') + TwoDigits(r.minute) + QLatin1Char(':') +
           TwoDigits(r.second);
}

const QStringList& DefaultGsmStateTexts()
{
    static const QStringList texts = {
        QStringLiteral("Инициализация модема"),
        QStringLiteral("Сервисный режим, обновление микропрограммы GSM модуля"),
        QStringLiteral("Основное питание отсутствует, регистрация в сети GSM невозможна"),
        QStringLiteral("SIM карта не установлена"),
        QStringLiteral("SIM карта неисправна или отсутствует"),
        QStringLiteral("Не верный PIN-код"),
        QStringLiteral("SIM карта заблокирована, требуется PUK-код"),
        QStringLiteral("PIN-код принят"),
        QStringLiteral("Зарегистрирован в домашней сети"),
        QStringLiteral("Регистрация в процессе..."),
        QStringLiteral("Зарегистрирован в роуменге"),
        QStringLiteral("Неизвестное состояние GSM модуля"),
    };
    return texts;
}

// States above 11 fold into index 11, the last entry of the default list.
QString GsmStateText(const QStringList& texts, std::uint8_t state) { return texts.value(std::min<int>(state, 11)); }

// Two bits per perimeter, perimeter 0 in the lowest pair; e.g. modes 0b100100 gives 1 for
// perimeter 1 and 2 for perimeter 2.
int PerimeterMode(std::uint8_t modes, int perimeter) { return (modes >> (2 * perimeter)) & 3; }

PerimeterPanel PerimeterPanelFor(int mode, PanelColour previous)
{
    switch (mode) {
    case 0: return {U("НАБЛЮДЕНИЕ"), PanelColour::ButtonFace};
    case 1:
        // Mode 1 flips the colour against the previous one, so repeated calls alternate between
        // red and button face.
        return {U("Смена режима"), previous == PanelColour::ButtonFace ? PanelColour::Red : PanelColour::ButtonFace};
    case 2: return {U("ОХРАНА"), PanelColour::Red};
    default: return {QString(), PanelColour::ButtonFace};
    }
}

QString BalanceText(bool valid, float value, const QLocale& locale)
{
    if (!valid)
        return QString();
    double v = value;
    QString number;
    if (!std::isfinite(v)) {
        number = locale.toString(v);
    } else {
        // Seven significant digits, shown with two decimals; more than seven
        // integer digits switch to the scientific form.
        const int integerDigits = v == 0 ? 1 : int(std::floor(std::log10(std::fabs(v)))) + 1;
        if (integerDigits > 7) {
            number = Plain(locale).toString(v, 'E', 6);
        } else {
            const int decimals = std::clamp(7 - integerDigits, 0, 2);
            const double scale = std::pow(10.0, decimals);
            v = std::round(v * scale) / scale;
            number = locale.toString(v, 'f', 2);
        }
    }
    return U("Баланс лицевого счета: ") + number;
}

TemperatureDisplay TemperatureFor(std::int8_t value, bool valid, const QLocale& locale)
{
    if (!valid)
        return {false, U("Текущее значение температуры не доступно"), 0, QString()};
    return {true, U("Текущее значение"), value, SignificantText(value, 3, locale) + QStringLiteral("° C")};
}

// Values up to 100 are a percentage; 254 and every other value show 0% with their own text.
BatteryDisplay BatteryFor(std::uint8_t value)
{
    if (value <= 100)
        return {QString::number(value) + QLatin1Char('%'), value, U("\nАккумулятор подключен")};
    if (value == 254)
        return {QStringLiteral("0%"), 0, U("Тестирование АКБ,\nподождите (не более 1 мин.)")};
    return {QStringLiteral("0%"), 0, U("\nАккумулятор не подключен")};
}

PowerDisplay MainPowerFor(std::uint8_t tenths, const QLocale& locale)
{
    // Readings below 5 tenths count as zero; e.g. 123 shows 12.3 V, 4 shows 0.0 V.
    const int v = tenths < 5 ? 0 : tenths;
    return {Plain(locale).toString(v / 10.0, 'f', 1) + U(" В"), v};
}

} // namespace krv
