/*
 * Builds the two input page groups from form declarations: a common page with sensor power, loop
 * power reset, scan delays and a picture, and one per-input page shared by the input records.
 * After Build(), InputPage looks up its declared widgets by name. ThresholdPair keeps the upper
 * and lower track bars, and its change callback refreshes the value texts and the reading's
 * colour. The sensor type list decides which parts show and which unit the texts use. Decode
 * reloads the thresholds through the pair after the generic decode, Encode adjusts the scale ends
 * in the store afterwards, and ShowLive feeds the worker's reading into the progress bar.
 */
#include "InputPages.h"
#include "UiText.h"

#include "CalibrationDialog.h"
#include "Captions.h"
#include "Codecs.h"
#include "Picture.h"
#include "ProgressBar.h"
#include "Records.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace krv {
namespace {

using namespace form;

// Suggestion lists for the editable name lists; Look::suggestions reads them up to the nullptr
// end.
const char* const kInputNames[] = {"КОМНАТА", "ГОСТИНАЯ", "ПРИХОЖАЯ", "ОКНО", "ДВЕРЬ",
                                   "DOOR",    "WINDOW",   "HALL",     nullptr};
const char* const kStateNames[] = {"ДВИЖЕНИЕ", "ДЫМ",  "АКТИВЕН", "ОТКРЫТА", "ЗАКРЫТА", "НОРМА", "ON",
                                   "OFF",      "OPEN", "CLOSE",   "MOVE",    "SMOKE",   "CLEAR", nullptr};

// The item indices of ComboBoxSensType. The code compares currentIndex() with these values, so the
// order of the list's items has to match this order.
enum SensType { Disabled, Discrete, Analogue, Rtd02, Rtd03 };

QString Volts() { return U("В"); }
// The unit button's caption is its state: the volts text or kPercent names the unit the next click
// switches to, and kCalibrate marks the scaled types.
const QString kPercent = QStringLiteral("%");
const QString kCalibrate = QStringLiteral("K");

// What a click on ButtonVoltPerc does, for its tooltip.
QString VoltPercHint(const QString& caption)
{
    // Each caption has its own hint, so the tooltip has to be set again every time the caption
    // changes.
    if (caption == kCalibrate)
        return U("Калибровка входа: ввести значение, которое вход должен показывать сейчас.\n"
                 "Минимальное и максимальное значения сдвинутся на разницу.");
    return caption == kPercent ? U("Показывать значения в процентах") : U("Показывать значения в вольтах");
}

// A caption, a widget made by the page, and no field.
Node Made(const char* name, std::function<QWidget*(QWidget*)> make) { return Custom(name, std::move(make)); }

// A label with a filled background, so that ShowActiveLevel can colour it through the palette's
// Window role; width is its minimum in pixels.
QLabel* ValueLabel(QWidget* parent, int width)
{
    auto* l = new QLabel(QStringLiteral(" "), parent);
    l->setMinimumWidth(width);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

// ---- "Входы" ----

InputsCommonPage::InputsCommonPage(QObject* parent) : FormPage(PageGroup::InputsCommon, parent)
{
    // The power port list has long items: it takes the row's width and its popup shows them whole.
    const Look wide{.wide = true};
    Build(Column({
        Group("GroupBox17", " Порт питания датчиков (10VS) ",
              {Field("ComboBoxPortPwrSensAllOn", wide),
               FieldBelow("ComboBoxNoScaningTimeAftArm", "Label82",
                          "Время восстановления опроса входов после подачи питания")}),
        Group("GroupBox18", " Питание по шлейфу со сбросом ",
              {FieldBelow("ComboBoxLoopPwrResetTime", "Label96",
                          "Время снятия питания в случае формирования тревоги от любого ассоциированного входа")}),
        Group("GroupBox45", " Включение устройства ",
              {FieldBelow("ComboBoxNoScaningTimeAftReset", "Label162",
                          "Задержка опроса входов при включении или при выходе из режима пониженного потребления")}),
        Made("ImageKRV614InsBase",
             [](QWidget* p) -> QWidget* {
                 // The wiring picture is a Custom node with no field behind it; it is made from
                 // the resource and file names given.
                 return new TPicture(QLatin1String(kInputsPictureResource), QLatin1String(kInputsPictureFile), p);
             }),
    }));
}

// ---- "Вход 1".."Вход 8" ----

InputPage::InputPage(QObject* parent) : FormPage(PageGroup::Input, parent)
{
    // The thresholds are shown as track bars with a tick every 256 steps; their range comes from
    // the field's codec.
    const Look bar{.slider = true, .ticks = 256};
    const Look names{.width = 150, .suggestions = kInputNames};
    const Look states{.width = 150, .suggestions = kStateNames};
    // Hidden fields are never shown, but they are still decoded and encoded, so their bytes
    // round-trip unchanged.
    const Look hidden{.hidden = true};
    Build(Column({
        Columns({
            Column(
                {
                    Field("ComboBoxSensType", "Label87", "Тип входа"),
                    Field("ComboBoxSensName", "Label12", "Название входа", names),
                    Field("ComboBoxSensActSt", "Label19", "Название активного состояния", states),
                    Field("ComboBoxSensPassSt", "Label26", "Название пассивного состояния", states),
                    Group("GroupBox2", " Активный уровень входа ", {Field("ComboBoxSensActLevel", {.wide = true})}),
                    Group("GroupBox10", " Границы тревожной зоны ",
                          {
                              Line("Label152", "Верхняя граница",
                                   {Field("TrackBarHiBarrier", bar),
                                    Made("LabelHiBarrier", [](QWidget* p) -> QWidget* { return ValueLabel(p, 70); })}),
                              Line("Label151", "Нижняя граница",
                                   {Field("TrackBarLoBarrier", bar),
                                    Made("LabelLoBarrier", [](QWidget* p) -> QWidget* { return ValueLabel(p, 70); })}),
                              Line("LabelCurrentValCaption", "Текущее значение",
                                   {Made("ProgressBarCurrentVal",
                                         [](QWidget* p) -> QWidget* {
                                             // A progress bar from 0 to 4095 with no field;
                                             // ShowLive sets its value, and ShowAnalogValues
                                             // converts that value the same way as the thresholds.
                                             return NewProgressBar(p, "ProgressBarCurrentVal", 0, 4095, 0, 14);
                                         }),
                                    Made("LabelCurrentVal", [](QWidget* p) -> QWidget* { return ValueLabel(p, 70); }),
                                    Made("ButtonVoltPerc",
                                         [](QWidget* p) -> QWidget* {
                                             // Starts with the volts caption, so the first click
                                             // switches the shown values to volts.
                                             // ShowAnalogValues changes the caption to kCalibrate
                                             // for the scaled types.
                                             auto* b = new QPushButton(Volts(), p);
                                             b->setFixedWidth(28);
                                             return b;
                                         })}),
                              // The scale ends one under the other, each with its caption beside it.
                              Column({Field("MaskEditMinVal", "Label93", "Минимальное значение",
                                            {.width = 90, .maxLength = 15}),
                                      Field("MaskEditMaxVal", "Label94", "Максимальное значение",
                                            {.width = 90, .maxLength = 15})},
                                     {.records = 0}),
                          }),
                    Field("ComboBoxAverageTime", "Label95", "Время усреднения"),
                    FieldBelow("ComboBoxSensorPwrSource", "Label80", "Питание датчиков", {.wide = true}),
                    Check("CheckBox24HZone", "Контролировать вход 24 часа в сутки"),
                    Group("GroupBoxFiltr", " Фильтр ложных тревожных событий ",
                          {
                              Label("Label100", "Формировать тревожное событие, когда зафиксированно"),
                              Line("Label103", "минимум", {Field("ComboBoxActiveTriggerNum")}),
                              Field("ComboBoxAlarmDelayTime", "Label99", "активизации за время"),
                          }),
                    Stretch(),
                },
                {.stretch = 4}),
            Column(
                {
                    Group("GroupBox14", " Действия при возникновении тревожного события ",
                          {
                              Field("ComboBoxDelayTime", "Label88", "Задержка тревоги"),
                              FieldBelow("ComboBoxReleToAlarm", "Label35", "Все реле/выходы управляются",
                                         {.wide = true}),
                              FieldBelow("ComboBoxAlarmTry", "Label76",
                                         "В одной охранной сессии формировать тревожные события"),
                              Line("Label89", "Восстановление опроса после тревоги",
                                   {Field("UpDownRecoveryTime", {.width = 56}),
                                    Made("Label91", [](QWidget* p) -> QWidget* { return new QLabel(U("мин."), p); })}),
                              Field("ComboBoxListenNum", "StaticText2", "Прослушивание, соединение"),
                              Check("CheckBoxNotArmingAsActive", "Не ставить на охрану при активном входе",
                                    {.wrap = true}),
                              Field("ComboBoxActArmDisMode", hidden),
                              Field("ComboBoxPassArmDisMode", hidden),
                              Check("CheckBoxActiveToGPS", "GPS", hidden),
                          }),
                    Columns({
                        Group("GroupBoxInActActions", " При переходе в акт. сост. ",
                              {OutputActions("ComboBoxActRele{}", {"Label102", "Label101", "Label24", "Label27",
                                                                   "Label31", "Label33", "Label34"})},
                              {.stretch = 1}),
                        Group("GroupBoxInPasActions", " При переходе в пасс. сост. ",
                              {OutputActions("ComboBoxPassRele{}", {"Label98", "Label97", "Label36", "Label37",
                                                                    "Label38", "Label39", "Label40"})},
                              {.stretch = 1}),
                    }),
                    Stretch(),
                },
                {.stretch = 5}),
        }),
    }));

    // The output names of the two reaction groups keep to one line.
    for (QWidget* group : {Control<QWidget>("GroupBoxInActActions"), Control<QWidget>("GroupBoxInPasActions")})
        for (QLabel* caption : group->findChildren<QLabel*>()) {
            // With wrapping off and the size hint as minimum width, a narrow column cannot break
            // an output name over two lines.
            caption->setWordWrap(false);
            caption->setMinimumWidth(caption->sizeHint().width());
        }

    // These lookups rely on the object names declared in the form above; renaming a node there
    // makes the matching lookup here return nullptr.
    m_type = Control<QComboBox>("ComboBoxSensType");
    m_level = Control<QComboBox>("ComboBoxSensActLevel");
    m_hiText = Control<QLabel>("LabelHiBarrier");
    m_loText = Control<QLabel>("LabelLoBarrier");
    m_current = Control<QLabel>("LabelCurrentVal");
    m_currentBar = Control<QProgressBar>("ProgressBarCurrentVal");
    m_voltPerc = Control<QPushButton>("ButtonVoltPerc");
    m_min = Control<QLineEdit>("MaskEditMinVal");
    m_max = Control<QLineEdit>("MaskEditMaxVal");
    // The parent widget of the scale edits is renamed and used as the panel that ShowAnalogValues
    // shows only for the scaled types.
    m_analogue = m_min->parentWidget();
    m_analogue->setObjectName(QStringLiteral("PanelAnalogue"));
    // Moving either bar refreshes the texts and recolours the reading with flag false, so the move
    // itself latches nothing.
    m_bars = ThresholdPair(Control<QAbstractSlider>("TrackBarHiBarrier"), Control<QAbstractSlider>("TrackBarLoBarrier"),
                           this, [this] {
                               ShowAnalogValues();
                               ShowActiveLevel(false);
                           });
    // Typing in the spinner's own edit is limited to two characters, and the object name makes
    // that edit findable by name.
    if (auto* spin = Control<QSpinBox>("UpDownRecoveryTime")) {
        // The spinner's own edit: two digits.
        if (auto* edit = spin->findChild<QLineEdit*>()) {
            edit->setObjectName(QStringLiteral("EditRecoveryTime"));
            edit->setMaxLength(2);
        }
    }
    // A change of type can preset the scale (Rtd03), and it always refreshes the shown values.
    connect(m_type, &QComboBox::currentIndexChanged, this, &InputPage::ComboBoxSensTypeChange);
    connect(m_voltPerc, &QPushButton::clicked, this, &InputPage::ButtonVoltPercClick);
}

void InputPage::Prepare(int pageIndex)
{
    // The record-only visibility is applied first, then the power source list is enabled again on
    // every page entry.
    FormPage::Prepare(pageIndex);
    Control<QComboBox>("ComboBoxSensorPwrSource")->setEnabled(true);
}

void InputPage::Decode(int pageIndex, const ConfigStore& store)
{
    // The generic decode has already set the controls. FieldOfControl is dereferenced without a
    // check, so both track bar names have to be fields of this page. DecodeShown gives each stored
    // value as the control shows it.
    FormPage::Decode(pageIndex, store);
    // The thresholds through the pair rule: upper first, then lower.
    const auto stored = [&](const char* control) {
        return int(DecodeShown(*FieldOfControl(BlockId::MainImage, pageIndex, control), store.MainImage).number);
    };
    m_bars.Load(stored("TrackBarHiBarrier"), stored("TrackBarLoBarrier"));
    // Runs once the bars and the scale edits all hold the new record's values, so the texts match
    // that record.
    ShowAnalogValues();
}

void InputPage::Encode(int pageIndex, ConfigStore& store)
{
    // The scale ends are read back from the just-encoded bytes, not from the edits.
    FormPage::Encode(pageIndex, store);
    // Equal scale ends are spread one unit apart.
    const CatalogueField& minField = *FieldOfControl(BlockId::MainImage, pageIndex, "MaskEditMinVal");
    const CatalogueField& maxField = *FieldOfControl(BlockId::MainImage, pageIndex, "MaskEditMaxVal");
    const float min = ScaleValue(minField, store.MainImage), max = ScaleValue(maxField, store.MainImage);
    // Only an exact match is spread: min = max = 10 is stored as 9 and 11, while 10 and 10.5 stay
    // as they are.
    if (min == max) {
        SetScaleValue(minField, store.MainImage, min - 1.0f);
        SetScaleValue(maxField, store.MainImage, max + 1.0f);
    }
}

void InputPage::ShowAnalogValues()
{
    // currentIndex() is -1 when the list has no selection, and then nothing is updated.
    const int type = m_type->currentIndex();
    if (type < 0)
        return;
    // Analogue and Rtd03 use the min/max scale. Rtd02 hides the unit button. Disabled and Discrete
    // keep the button as the volts/percent switch.
    const bool scaled = type == Analogue || type == Rtd03;
    m_analogue->setVisible(scaled);
    m_voltPerc->setVisible(type != Rtd02);
    // A scaled type turns the button into the calibrate button. Leaving a scaled type resets it to
    // volts, but a percent caption survives a change between two types that are not scaled.
    if (scaled)
        m_voltPerc->setText(kCalibrate);
    else if (m_voltPerc->text() == kCalibrate)
        m_voltPerc->setText(Volts());
    m_voltPerc->setToolTip(VoltPercHint(m_voltPerc->text()));
    // The caption is the unit the next click switches to.
    const bool percent = m_voltPerc->text() != kPercent;
    // The scale ends are parsed from the edits' current text. When InputValueText returns nothing,
    // the label keeps its old text.
    const double min = ParseDecimal(m_min->text()), max = ParseDecimal(m_max->text());
    const QLocale locale;
    const auto show = [&](QLabel* label, int p) {
        if (auto text = InputValueText(type, min, max, p, percent, locale))
            label->setText(*text);
    };
    // The two thresholds and the reading all go through the same conversion, from their raw
    // position to text.
    show(m_hiText, m_bars.Upper()->value());
    show(m_loText, m_bars.Lower()->value());
    show(m_current, m_currentBar->value());
}

void InputPage::ShowActiveLevel(bool flag)
{
    // The free function compares the reading with the lower and upper thresholds under the
    // selected active level. m_activeLevel carries its state from one call to the next.
    const PanelColour c = krv::ShowActiveLevel(m_activeLevel, flag, m_level->currentIndex(), m_currentBar->value(),
                                               m_bars.Lower()->value(), m_bars.Upper()->value());
    QPalette palette = m_current->palette();
    // Red when the function says so; otherwise the parent's button colour, so the label blends
    // with the panel.
    palette.setColor(QPalette::Window, c == PanelColour::Red
                                           ? QColor(255, 0, 0)
                                           : m_current->parentWidget()->palette().color(QPalette::Button));
    m_current->setPalette(palette);
}

void InputPage::ComboBoxSensTypeChange()
{
    // Choosing Rtd03 presets the scale to -50..150; any other type leaves the edits as they were
    // typed.
    if (m_type->currentIndex() == Rtd03) {
        m_min->setText(QStringLiteral("-50"));
        m_max->setText(QStringLiteral("150"));
    }
    ShowAnalogValues();
}

void InputPage::ButtonVoltPercClick()
{
    const int type = m_type->currentIndex();
    // For the scaled types, the dialog asks what the input should read now, and CalibratedScale
    // shifts both ends by the difference at the current bar value. Cancelling leaves the ends
    // unchanged.
    if (type == Analogue || type == Rtd03) {
        TFormCalibration dialog(m_voltPerc->window(), [this] { return m_current->text(); });
        if (dialog.exec() == QDialog::Accepted) {
            const ScaleTexts shifted = CalibratedScale(m_min->text(), m_max->text(), m_currentBar->value(),
                                                       dialog.CalibrationValue(), QLocale());
            m_min->setText(shifted.min);
            m_max->setText(shifted.max);
        }
    } else {
        // For the other types the click toggles the caption: volts becomes kPercent, and anything
        // else becomes volts.
        m_voltPerc->setText(m_voltPerc->text() == Volts() ? kPercent : Volts());
    }
    ShowAnalogValues();
}

void InputPage::ShowLive(const LiveStep& step)
{
    // A cycle that did not query this page's step leaves the last reading in place.
    if (!step.queried)
        return;
    // Records are counted from 0, and InputLiveFor takes the input number counted from 1: record 0
    // is input 1.
    const InputLive live = InputLiveFor(step.status, Record(step.pageIndex) + 1);
    m_currentBar->setValue(live.bar);
    ShowAnalogValues();
    // The bar is set first, so the colour check compares the new reading against the thresholds.
    ShowActiveLevel(live.flag);
}

} // namespace krv
