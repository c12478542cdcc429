#pragma once
// The two connections pages: "Общие параметры соединений" (Panel1) and
// "Соединение 1".."Соединение 8" (Panel5, one set of controls for the eight
// connection records).
#include "FormPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace krv {

class ConnectionsCommonPage : public FormPage {
    Q_OBJECT
public:
    explicit ConnectionsCommonPage(QObject* parent = nullptr);

    void Encode(int pageIndex, ConfigStore& store) override;
    void Decode(int pageIndex, const ConfigStore& store) override;

    // Handlers.
    void CheckBoxSysPasswordClick();
    void BalancePresetClick(int preset);

private:
    QWidget* MakePresets(QWidget* parent);
    void ApplySysPasswordRule();

    QCheckBox* m_sysPasswordBox = nullptr;
    QLineEdit* m_sysPassword = nullptr;
    QLabel* m_sysPasswordCaption = nullptr;
    QLabel* m_warning = nullptr;
    QLineEdit* m_balansReqCmd = nullptr;
    QLineEdit* m_balansIdWord = nullptr;
};

class ConnectionPage : public FormPage {
    Q_OBJECT
public:
    explicit ConnectionPage(QObject* parent = nullptr);

    // The first mode boxes get their numbered captions.
    void WindowCreated() override;
    void Decode(int pageIndex, const ConfigStore& store) override;

    // Handler of both lists: the call reaction's text becomes its hint.
    void ComboBoxIncomungCallActionChange();

private:
    QComboBox* m_incomingCallAction = nullptr;
};

} // namespace krv
