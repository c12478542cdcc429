#pragma once
// TFormClearConfig ("Сброс конфигурации"): the factory reset's countdown while
// the controller clears its password. One tick a second; it completes when the
// count has run out with the controller present all the time, and closes
// early, not completed, on "Отмена" or when the monitoring worker has lost the
// controller. UI thread only.
#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace krv {

class TFormClearConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 1800;

    // `controllerPresent` reads the running monitoring worker's flag; empty
    // when no worker runs (the countdown then only ends by running out or by
    // "Отмена"). `seconds` is where the count starts.
    explicit TFormClearConfig(std::function<bool()> controllerPresent, int seconds = kCountdownSeconds,
                              QWidget* parent = nullptr);

    // True when the count reached zero.
    bool ResetCompleted() const { return m_resetCompleted; }

    // One second has passed.
    void Timer1Timer();

private:
    void ShowSeconds();

    std::function<bool()> m_controllerPresent;
    QLabel* m_label1 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QLabel* m_labelCountDoenSec = nullptr;
    QTimer* m_timer1 = nullptr;
    QPushButton* m_button1 = nullptr;
    bool m_resetCompleted = false;
};

} // namespace krv
