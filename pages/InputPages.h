#pragma once
// The input pages: "Входы" (Panel7: sensor power, loop power reset, scan
// delays and the inputs' wiring picture) and "Вход 1".."Вход 8" (Panel6, one
// set of controls for input records 1-8): type, names, active level, the
// threshold pair with its displays in the input's unit and the live reading,
// the analogue scale with its calibration, timing, alarm filter and the
// reactions of the seven outputs. Records 9-16 have no page.
#include "FormPage.h"
#include "ThresholdPair.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace krv {

class InputsCommonPage : public FormPage {
    Q_OBJECT
public:
    explicit InputsCommonPage(QObject* parent = nullptr);
};

class InputPage : public FormPage {
    Q_OBJECT
public:
    explicit InputPage(QObject* parent = nullptr);

    void Prepare(int pageIndex) override;
    void Encode(int pageIndex, ConfigStore& store) override;
    void Decode(int pageIndex, const ConfigStore& store) override;
    // The reading of the shown input, from the monitoring worker.
    void ShowLive(const LiveStep& step) override;

    // The thresholds and the reading in the unit of the selected type; the
    // scale panel and the unit button follow the type.
    void ShowAnalogValues();
    // The reading's colour by the active level; `flag` latches the colouring on.
    void ShowActiveLevel(bool flag);

    // Handlers.
    void ComboBoxSensTypeChange();
    void ButtonVoltPercClick();

private:
    QComboBox* m_type = nullptr;
    QComboBox* m_level = nullptr;
    ThresholdPair m_bars;
    QLabel* m_hiText = nullptr;
    QLabel* m_loText = nullptr;
    QLabel* m_current = nullptr;
    QProgressBar* m_currentBar = nullptr;
    QPushButton* m_voltPerc = nullptr;
    QWidget* m_analogue = nullptr;
    QLineEdit* m_min = nullptr;
    QLineEdit* m_max = nullptr;
    ActiveLevelState m_activeLevel; // for the whole run
};

} // namespace krv
