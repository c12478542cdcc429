#pragma once
// "Питание, температура, индикация, контроль вскрытия": mains power, battery
// discharge borders, temperature borders and action levels, indication and
// tamper, with the live supply, battery and temperature of the controller.
// The border track bars keep each pair consistent: a handler that moves the
// other border runs that border's handler in turn. Bits 4-6 of byte 2817
// belong to the perimeter pages and are left as they are.
#include "FormPage.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace krv {

class TTrackBar;

class PowerPage : public FormPage {
    Q_OBJECT
public:
    explicit PowerPage(QObject* parent = nullptr);

    // Rebuilds the indication function list and the two level lists.
    void Prepare(int pageIndex) override;
    // Every field; the borders are set in their order with their handlers.
    void Decode(int pageIndex, const ConfigStore& store) override;
    // Supply, battery and temperature of one monitoring cycle.
    void ShowLive(const LiveStep& step) override;

    // The border handlers (track bar moved) and the level list handlers.
    void TrackBarDischargeWarnChange();
    void TrackBarDischargeAlarmChange();
    void TrackBarTemperatHiBorderChange();
    void TrackBarTemperatLowBorderChange();
    void ComboBoxHiBorderLevelChange();
    void ComboBoxLoBorderLevelChange();

private:
    TTrackBar* m_warn = nullptr;
    TTrackBar* m_alarm = nullptr;
    TTrackBar* m_low = nullptr;
    TTrackBar* m_high = nullptr;
    QLabel* m_warnLabel = nullptr;
    QLabel* m_alarmLabel = nullptr;
    QLabel* m_lowLabel = nullptr;
    QLabel* m_highLabel = nullptr;
    QComboBox* m_lowLevel = nullptr;
    QComboBox* m_highLevel = nullptr;
    QComboBox* m_indFunction = nullptr;

    QLabel* m_mainPower = nullptr;
    QProgressBar* m_mainPowerBar = nullptr;
    QLabel* m_batPercent = nullptr;
    QProgressBar* m_batBar = nullptr;
    QLabel* m_batMsg = nullptr;
    QLabel* m_temperature = nullptr;
    QProgressBar* m_temperatureBar = nullptr;
    QLabel* m_temperatureValue = nullptr;
};

} // namespace krv
