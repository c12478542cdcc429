#pragma once
// "Часы, планировщик задач": time zone and daylight saving, the contents of
// the information message, and the task scheduler grid StringGrid3 (eight
// rows: enabled, time, days, test and info messages, action and its
// parameter). The page also shows the PC clock and the controller clock and
// sets the controller clock through the window ("Синхро.", "Установить").
#include "FormPage.h"

class QComboBox;
class QPushButton;

namespace krv {

class TCellGrid;
class TMaskEdit;

class ClockPage : public FormPage {
    Q_OBJECT
public:
    explicit ClockPage(QObject* parent = nullptr);

    void Encode(int pageIndex, ConfigStore& store) override;
    void Decode(int pageIndex, const ConfigStore& store) override;
    // The PC clock on every cycle; the controller clock when it was read.
    void ShowLive(const LiveStep& step) override;

    // A row's action list changed: refills, shows or hides its parameter list.
    void ActionListChange(int row);
    // "Синхро.": the PC time shown is sent as the controller's clock.
    void Button3Click();
    // "Установить" (on mouse press): the time typed last, validated, is sent.
    void Button2MouseDown();

    // The controller-clock text taken when the field lost the focus; empty
    // when there is nothing to send.
    const QString& PendingClockText() const { return m_pendingClockText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeClocks(QWidget* parent);
    QWidget* MakeScheduler(QWidget* parent);
    QComboBox* ActionList(int row) const;
    QComboBox* ParameterList(int row) const;

    TCellGrid* m_grid = nullptr;
    TMaskEdit* m_pcTime = nullptr;
    TMaskEdit* m_controllerTime = nullptr;
    QPushButton* m_sync = nullptr;
    QPushButton* m_set = nullptr;
    bool m_clockEditing = false;
    QString m_pendingClockText;
};

} // namespace krv
