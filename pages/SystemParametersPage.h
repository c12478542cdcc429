#pragma once
// "Системные параметры" (PageIndex 43, Panel11): the controller's own
// parameters in the SystemParameters block. A notice covers the fields until
// "Разрешить редактирование" is clicked (once per run); the two transfer
// buttons ask the window to read or program the block. Main thread only.
#include "FormPage.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace krv {

class SystemParametersPage : public FormPage {
    Q_OBJECT
public:
    explicit SystemParametersPage(QObject* parent = nullptr);

    QLabel* LabelSysParMsg() const { return m_message; }
    QProgressBar* ProgressBarSysPar() const { return m_progress; }

    // Handlers.
    void Button1Click();
    void BitBtnReadSysParClick() { emit ReadRequested(); }
    void BitBtnProgSysParClick() { emit ProgramRequested(); }

signals:
    // The window runs the transfers (ReadSystemParameters / ProgramSystemParameters).
    void ReadRequested();
    void ProgramRequested();

private:
    QWidget* MakeNotice(QWidget* parent);
    QWidget* MakeTransfer(QWidget* parent);

    QWidget* m_notice = nullptr;
    QWidget* m_fields = nullptr;
    QPushButton* m_allow = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_program = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_message = nullptr;
};

} // namespace krv
