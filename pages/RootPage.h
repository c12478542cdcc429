#pragma once
// The root page (PageIndex 0, Panel10): the controller's identity labels (the
// window writes them, by name), the status label device operations write
// into with their progress bar, the clear-mode-memory choice of programming,
// the live state the monitoring worker brings (GSM state, signal, balance,
// temperature, perimeter modes, inputs, outputs) and the buttons that drive
// the controller directly. The buttons only ask: the window runs their
// commands.
#include "FormPage.h"
#include "LiveState.h"
#include "Records.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace krv {

class RootPage : public FormPage {
    Q_OBJECT
public:
    explicit RootPage(QObject* parent = nullptr);

    QLabel* ActionName() const { return m_actionName; }
    QLabel* TMPLabel() const { return m_tmpLabel; }
    QProgressBar* ProgressBar1() const { return m_progress; }
    QCheckBox* CheckBoxClearSaveArea() const { return m_clearSaveArea; }

    // Entering the page: the output and scenario lists refilled with item 0
    // selected, the status label empty.
    void Prepare(int pageIndex) override;
    // The root page's live state of one monitoring cycle.
    void ShowLive(const LiveStep& step) override;

    // The GSM state texts (the language file may replace them; 12 entries).
    void SetGsmStateTexts(const QStringList& texts);

signals:
    // A control button was pressed: the three bytes of command 20.
    void ControlRequested(std::array<std::uint8_t, 3> payload);
    // "Написать в техническую поддержку" was pressed (the window builds the
    // mail from the identity it shows).
    void SupportMailRequested();

private:
    QWidget* BuildIdentity(QWidget* parent) const;
    QWidget* BuildGsm(QWidget* parent);
    QWidget* BuildPerimeters(QWidget* parent);
    QWidget* BuildInputs(QWidget* parent);
    QWidget* BuildOutputs(QWidget* parent);
    QWidget* BuildScenario(QWidget* parent);
    void FillLists();
    // The signal bar's tooltip: its level as a number.
    void ShowSignalHint();
    void Button4Click(int tag);
    void Button5Click(int tag);
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button25Click(int tag);
    void Button21Click();

    QLabel* m_actionName = nullptr;
    QLabel* m_tmpLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_clearSaveArea = nullptr;

    QLabel* m_gsmState = nullptr;
    QProgressBar* m_signal = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_temperatureCaption = nullptr;
    QProgressBar* m_temperatureBar = nullptr;
    QLabel* m_temperatureValue = nullptr;
    std::array<QLabel*, kPerimeterRecords.count> m_perimeterPanels{};
    std::array<PanelColour, kPerimeterRecords.count> m_perimeterColours{};
    std::array<QLabel*, kInputRecords.count> m_inputLeds{};
    std::array<QLabel*, kOutputRecords.count> m_outputLeds{};
    QComboBox* m_testOut = nullptr;
    QComboBox* m_testScen = nullptr;
    QComboBox* m_selectedPerim = nullptr;
    QStringList m_gsmTexts;
};

// The colour a display rule names, on this toolkit (button face: the palette's).
QColor ColourOf(PanelColour colour, const QWidget* widget);

} // namespace krv
