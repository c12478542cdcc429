/*
 * Builds the common connection settings page and the per-connection page. Each describes its
 * controls as a node tree passed to Build, then uses Control to look up by object name the
 * controls it drives. The common page keeps the administrative password field enabled only while
 * its check box is set, and empties the field before encoding when the box is clear. Its preset
 * radio buttons fill in the USSD command and key word. The connection page copies the
 * incoming-call action text into the list's tooltip and relabels the first arm and disarm check
 * boxes once its window exists.
 */
#include "ConnectionsPages.h"
#include "UiText.h"

#include "Records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace krv {
namespace {

using namespace form;

// Shown in the red label only when the box is turned on. Turning the box off does not clear the
// text.
const char kSysPasswordWarning[] =
    "Административный пароль необходим для использования расширенного набора команд через SMS, а так же для "
    "защиты конфигурации устройства от модификации. После процедуры установки, запись и чтение конфигурации будут "
    "невозможны, без указания этого пароля. Действие нового пароля начнется с момента повторного запуска "
    "конфигуратора. Будьте внимательны, в случае утраты пароля его отмена возможна с помощью длительной процедуры, "
    "около 30 минут, при этом ранее настроенная конфигурация будет очищена, все параметры сбросятся к заводским. "
    "Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске программы.";

// button is the radio button's object name and caption its text. command and keyWord are copied
// into the two balance fields; an empty keyWord clears the key-word field.
struct BalancePreset {
    const char* button;
    const char* caption;
    const char* command;
    const char* keyWord;
};
// MakePresets builds buttons for indices 0-3, so the table must keep these four entries.
const BalancePreset kBalancePresets[] = {
    {"RadioButton1", "МТС", "*100#", "Баланс:"},
    {"RadioButton2", "Билайн", "*102#", "Баланс "},
    {"RadioButton3", "Мегафон", "*100#", ""},
    {"RadioButton4", "Теле 2", "*105#", "OCTATOK "},
};

// A Look with records set to kAllRecords. It is given to inputs 5-8, the modes past the first, the
// profile box and the incoming-call group.
constexpr Look kOnConnectionPages{.records = kAllRecords};

// " Передавать сообщения от следующих источников " of one channel ('D' voice, 'S' SMS).
Node Sources(char channel)
{
    const bool sms = channel == 'S';
    const std::string c(1, channel);
    std::vector<Node> cells;
    for (int i = 1; i <= 8; ++i)
        cells.push_back(Check(("CheckBoxMask" + c + "Input" + std::to_string(i)).c_str(),
                              ("Вход " + std::to_string(i)).c_str(), i >= 5 ? kOnConnectionPages : Look{}));
    // Mode changes: "ОХРАНА n" and "НАБЛЮДЕНИЕ n" side by side.
    for (int n = 1; n <= kPerimeterRecords.count; ++n) {
        const std::string suffix = n == 1 ? "" : std::to_string(n);
        Look look = n == 1 ? Look{} : kOnConnectionPages;
        // Each mode check box spans two of the four columns, so an arm/disarm pair fills one grid
        // row.
        look.span = 2;
        cells.push_back(Check(("CheckBoxMask" + c + "Arm" + suffix).c_str(),
                              n == 1 ? "ОХРАНА" : ("ОХРАНА " + suffix).c_str(), look));
        cells.push_back(Check(("CheckBoxMask" + c + "Disarm" + suffix).c_str(),
                              n == 1 ? "НАБЛЮДЕНИЕ" : ("НАБЛЮДЕНИЕ " + suffix).c_str(), look));
    }
    cells.push_back(Check(("CheckBoxMask" + c + "Power").c_str(), "Системные события", {.span = 2}));
    // Only the SMS channel gets the profile box.
    if (sms)
        cells.push_back(Check("CheckBoxMaskSProfile", "Профиль", {.records = kAllRecords, .span = 2}));
    cells.push_back(Check(("CheckBoxMask" + c + "Test").c_str(), "Тестовое / инфо. сообщения", {.span = 4}));
    // For the voice channel this hidden box uses 'C' rather than the channel letter 'D', so its
    // name does not follow the pattern of the others.
    cells.push_back(Check(sms ? "CheckBoxMaskSRestrictedArm" : "CheckBoxMaskCRestrictedArm", "ЗАЩИТА",
                          {.hidden = true, .span = 2}));
    cells.push_back(Check(("CheckBoxMask" + c + "GPS").c_str(), "GPS", {.hidden = true, .span = 2}));
    return Group(sms ? "GroupBoxConSMS" : "GroupBoxConDial", " Передавать сообщения от следующих источников ",
                 {Grid(4, std::move(cells))});
}

} // namespace

// ---- "Общие параметры соединений" ----

ConnectionsCommonPage::ConnectionsCommonPage(QObject* parent) : FormPage(PageGroup::ConnectionsCommon, parent)
{
    // Shared by the SMS password and the administrative password fields.
    const Look password{.mask = "aaaaaaaa;1; ", .width = 84};
    Build(Column({
        Columns({
            Group("GroupBox6", " Безопасность ",
                  {
                      Field("MaskEditDTMFPass", "Label72", "Пароль доступа для DTMF управления",
                            {.mask = "9999;1; ", .width = 48}),
                      Field("MaskEditPassword", "Label73", "Пароль доступа для SMS управления", password),
                      Field("MaskEditPIN", "Label70", "PIN код", {.mask = "99999999;1; ", .width = 84}),
                      Field("MaskEditSMSCA", "Label8", "Номер телефона SMS центра",
                            {.mask = "#99999999999999;1; ", .width = 124}),
                      Custom("CheckBoxSysPassword",
                             [](QWidget* p) { return new QCheckBox(U("Использовать административный пароль"), p); }),
                      Field("MaskEditSysPassword", "Label84", "Административный пароль и пароль защиты конфигурации",
                            password),
                      Check("CheckBoxACK", "Всегда подтверждать выполнение SMS команды"),
                      Check("CheckBoxControlOnlyList", "SMS управление только с телефонов из списка"),
                      Check("CheckBoxDTMFControlOnlyList", "DTMF управление только с телефонов из списка"),
                      Field("ComboBoxOutdatedMsgTime", "Label131",
                            "SMS команды полученные позднее указанного времени, с момента отправки, не выполнять"),
                      Stretch(),
                  },
                  {.stretch = 9}),
            Column(
                {
                    Group("GroupBox12", " Исходящие голосовые оповещения ",
                          {
                              FieldBelow("ComboBoxDialPriority", "Label128",
                                         "Принцип чередования соединений при голосовом оповещении", {.wide = true}),
                              Field("ComboBoxCall2CallPauseX10S", "Label129",
                                    "Пауза между окончанием одного соединения и началом нового, Сек."),
                          }),
                    Group("GroupBox13", " Контроль баланса ",
                          {
                              Field("MaskEditBalansReqCMD", "Label49", "USSD команда запроса", {.width = 84}),
                              Field("MaskEditBalansIdWord", "Label50",
                                    "Ключевое слово для идентификации сообщения о балансе", {.width = 84}),
                              Field("EditBalansMinVal", "Label41",
                                    "Формировать оповещение при значении равном или меньше (0 - 65535)", {.width = 60}),
                              Field("EditReqPeriodH", "Label42",
                                    "Период запроса информации о балансе в часах (0 - 255)", {.width = 60}),
                              Custom("GroupBox16", [this](QWidget* p) { return MakePresets(p); }),
                              Label("StaticText1",
                                    "Предустановленные шаблоны параметров запроса баланса могут отличаться в разных "
                                    "регионах. Уточните USSD команду для запроса баланса у вашего оператора. Ключевое "
                                    "слово - это ближайшие восемь символов слева от числового значения баланса."),
                          }),
                    // Hidden for the whole run; their fields still travel through them.
                    Group("GroupBoxDATAProtocol", " Тип модемного соединения для исходящих вызовов ",
                          {Line(
                              {Field("ComboBoxDATAProtocol"), Field("EditModBusAddress", "LabelModBusAddress",
                                                                    "Адрес устройства в сети Modbus", {.width = 40})})},
                          {.hidden = true}),
                    Stretch(),
                },
                {.stretch = 10}),
        }),
        Label("LabelSysPasswordWarning", ""),
    }));

    // These lookups follow Build, which created the named controls; a name that Build did not
    // create would leave the pointer unusable.
    m_sysPasswordBox = Control<QCheckBox>("CheckBoxSysPassword");
    m_sysPassword = Control<QLineEdit>("MaskEditSysPassword");
    m_sysPasswordCaption = Control<QLabel>("Label84");
    m_balansReqCmd = Control<QLineEdit>("MaskEditBalansReqCMD");
    m_balansIdWord = Control<QLineEdit>("MaskEditBalansIdWord");
    Control<QLabel>("StaticText1")->setStyleSheet(QStringLiteral("color: #505050;"));
    m_warning = Control<QLabel>("LabelSysPasswordWarning");
    m_warning->setStyleSheet(QStringLiteral("color: #ff0000;"));
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warning->setMinimumHeight(m_warning->fontMetrics().lineSpacing() * 5);
    connect(m_sysPasswordBox, &QCheckBox::toggled, this, &ConnectionsCommonPage::CheckBoxSysPasswordClick);
    // Sets the password field's enabled state to match the box before any decode takes place.
    ApplySysPasswordRule();
}

QWidget* ConnectionsCommonPage::MakePresets(QWidget* parent)
{
    auto* presets = new QGroupBox(U(" Предустановленные шаблоны "), parent);
    auto* l = new QHBoxLayout(presets);
    l->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(U(kBalancePresets[i].caption), presets);
        r->setObjectName(QLatin1String(kBalancePresets[i].button));
        // The lambda captures the table index, so each button copies its own preset.
        connect(r, &QRadioButton::clicked, this, [this, i] { BalancePresetClick(i); });
        l->addWidget(r);
    }
    l->addStretch(1);
    return presets;
}

void ConnectionsCommonPage::ApplySysPasswordRule()
{
    const bool on = m_sysPasswordBox->isChecked();
    m_sysPassword->setEnabled(on);
    m_sysPasswordCaption->setEnabled(on);
}

// Connected to toggled, so it also runs when the box is changed from code. The warning appears
// when the box turns on and stays after it turns off.
void ConnectionsCommonPage::CheckBoxSysPasswordClick()
{
    ApplySysPasswordRule();
    if (m_sysPasswordBox->isChecked())
        m_warning->setText(U(kSysPasswordWarning));
}

void ConnectionsCommonPage::BalancePresetClick(int preset)
{
    m_balansReqCmd->setText(U(kBalancePresets[preset].command));
    m_balansIdWord->setText(U(kBalancePresets[preset].keyWord));
}

void ConnectionsCommonPage::Encode(int pageIndex, ConfigStore& store)
{
    // The box is never stored: while it is clear the stored password is empty.
    if (!m_sysPasswordBox->isChecked())
        m_sysPassword->clear();
    // Re-applies the rule so the field's enabled state matches the box before the base class
    // encodes.
    ApplySysPasswordRule();
    FormPage::Encode(pageIndex, store);
}

void ConnectionsCommonPage::Decode(int pageIndex, const ConfigStore& store)
{
    // The rule follows the box as it currently stands, because the box itself is not stored and so
    // keeps its state across decodes.
    ApplySysPasswordRule();
    FormPage::Decode(pageIndex, store);
}

// ---- "Соединение 1".."Соединение 8" ----

ConnectionPage::ConnectionPage(QObject* parent) : FormPage(PageGroup::Connection, parent)
{
    // Per-connection page: phone and group, transport priority, incoming-call reaction, and the
    // voice and SMS columns. Each column holds its own source grid, built by Sources.
    Build(Column({
        Line("Label75", "Номер",
             {Field("MaskEditPhone", {.mask = "#99999999999999;1; ", .width = 124}),
              Field("ComboBoxGroupNum", "Label161", "принадлежит группе")}),
        Field("ComboBoxTransportPriority", "Label85", "Приоритет транспорта", {.records = kAllRecords, .wide = true}),
        Field("ComboBoxIncomungCallAction", "Label32", "Реакция на входящий вызов", {.wide = true}),
        Group("GroupBoxInCallToOutsAction", " Воздействие на реле/выходы при входящем вызове ",
              {Line({Field("ComboBoxICToOUOutN"), Field("ComboBoxICToOUScnN")})}, kOnConnectionPages),
        Columns({
            Group("GroupBoxConSharD", " Голосовое оповещение ",
                  {
                      Check("CheckBoxCallEn", "Разрешено"),
                      Field("ComboBoxDialTranspWaitTime", "Label77", "Снять данные с передачи, если не переданны за"),
                      Field("ComboBoxOnLineTime", "Label81", "Продолжительность исходящего голосового соединения"),
                      Check("CheckBoxNotACK", "Отбой вызова, без соединения, считать успешной доставкой",
                            {.wrap = true}),
                      Field("ComboBoxConnectionType", "LabelConnectionType", "Тип соединения", {.hidden = true}),
                      Sources('D'),
                      Stretch(),
                  },
                  {.stretch = 4}),
            Group("GroupBoxSMS", " SMS ",
                  {
                      Check("CheckBoxSMSEn", "Разрешено"),
                      Field("ComboBoxSMSTranspWaitTime", "Label78", "Снять данные с передачи, если не переданны за"),
                      Field("ComboBoxLang", "LabelProtocolAlias", "Язык интерфейса"),
                      Field("ComboBoxUserId", "Label67", "В сообщении передавать"),
                      Check("CheckBoxDebugMode", "Контроль ошибок управляющих сообщений"),
                      Check("CheckBoxJointUse", "Режим управления подчиненным контроллером", {.hidden = true}),
                      Sources('S'),
                      Stretch(),
                  },
                  {.stretch = 3}),
        }),
    }));

    m_incomingCallAction = Control<QComboBox>("ComboBoxIncomungCallAction");
    connect(m_incomingCallAction, &QComboBox::currentIndexChanged, this,
            &ConnectionPage::ComboBoxIncomungCallActionChange);
    // A change in transport priority also refreshes the incoming-call tooltip.
    connect(Control<QComboBox>("ComboBoxTransportPriority"), &QComboBox::currentIndexChanged, this,
            &ConnectionPage::ComboBoxIncomungCallActionChange);
}

// Sources gives the first mode pair unnumbered captions; once the panel exists they read "ОХРАНА
// 1" and "НАБЛЮДЕНИЕ 1". A box that cannot be found is skipped.
void ConnectionPage::WindowCreated()
{
    for (const char* ch : {"D", "S"}) {
        if (auto* b = Panel()->findChild<QCheckBox*>(QStringLiteral("CheckBoxMask%1Arm").arg(QLatin1String(ch))))
            b->setText(U("ОХРАНА 1"));
        if (auto* b = Panel()->findChild<QCheckBox*>(QStringLiteral("CheckBoxMask%1Disarm").arg(QLatin1String(ch))))
            b->setText(U("НАБЛЮДЕНИЕ 1"));
    }
}

void ConnectionPage::ComboBoxIncomungCallActionChange()
{
    // The tooltip always equals the current text, and is empty when nothing is selected.
    m_incomingCallAction->setToolTip(m_incomingCallAction->currentText());
}

void ConnectionPage::Decode(int pageIndex, const ConfigStore& store)
{
    FormPage::Decode(pageIndex, store);
    // Runs after the base decode so that the tooltip follows the decoded selection, even if
    // decoding set it with signals blocked.
    ComboBoxIncomungCallActionChange();
}

} // namespace krv
