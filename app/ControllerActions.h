#pragma once
// The window's controller actions: the six procedures with what surrounds
// them in the window (the unsaved-edits marker, the edit history, the
// controller's history folder, the compare list, the factory reset's
// questions), the IMEI to the clipboard, the system parameters' transfers,
// direct control, the clock and the support e-mail. Each procedure blocks
// the UI thread until its chain ends (the window paints but takes no input
// meanwhile). UI thread only.
#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>

namespace krv {

// The factory reset's questions: before anything is done, and when the
// controller's configuration could not be read into its history.
inline constexpr char kFactoryCaption[] = "Восстановить заводскую конфигурацию";
inline constexpr char kFactoryQuestion[] =
    "Конфигурация контроллера будет заменена заводской конфигурацией, конфигурация в программе также станет "
    "заводской.\nПеред этим конфигурация контроллера будет считана в его историю.\n\nПродолжить?";
inline constexpr char kFactoryWithoutHistory[] =
    "Не удалось считать конфигурацию контроллера в историю.\nВосстановить заводскую конфигурацию без сохранения "
    "текущей?";

struct CatalogueField;
class DeviceProcedures;
class EditTools;
class SystemParametersPage;
class UnsavedEdits;
class WindowActions;
class WindowSide;

class ControllerActions : public QObject {
    Q_OBJECT
public:
    ControllerActions(WindowSide& window, DeviceProcedures& procedures, EditTools& edits, UnsavedEdits& unsaved,
                      QObject* parent);

    // Connects the controller actions and the system parameters page's two
    // transfer buttons (when the page exists).
    void Connect(const WindowActions& actions, SystemParametersPage* systemPage);

    void ReadConfExecute();
    void ProgrammExecute();
    void CompareConfExecute();
    void ResetExecute();
    void FactoryConfigExecute();
    void ReconfigurateExecute();
    // "IMEI: ..." on the clipboard after a successful identification and login.
    void ReadIMEICodeExecute();
    // "Написать в техническую поддержку": the support address with the shown identity as subject.
    void Button21Click();
    QString SupportSubject() const;
    QUrl SupportMailUrl() const;
    // Shows the page of `field` and puts the user at its control.
    void ShowField(const CatalogueField* field);
    // The command chain of direct control with a command-20 payload.
    void SendControlCommand(const std::array<std::uint8_t, 3>& payload);

private:
    WindowSide& m_window;
    DeviceProcedures& m_procedures;
    EditTools& m_edits;
    UnsavedEdits& m_unsaved;
};

} // namespace krv
