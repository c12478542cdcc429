/*
 * Builds the power page: live displays of the main power, the battery charge and the temperature,
 * alarm borders set with track bars, output action pairs and the indication settings. The
 * constructor lays the form out declaratively, then fetches the controls by object name and
 * connects the track bars and temperature-level lists to handlers that keep the borders
 * consistent. The first discharge border stays at least 10 and the second never below it. The
 * temperature borders stay within their ranges and at least 2 degrees apart, and the low level's
 * index is never below the high one's. Prepare refills the lists, Decode replays the stored border
 * positions through those handlers in a fixed order, and ShowLive copies the values computed by
 * PowerPageDisplayFor into the labels and bars.
 */
#include "PowerPage.h"
#include "UiText.h"

#include "Captions.h"
#include "Codecs.h"
#include "ItemLists.h"
#include "PageLayout.h"
#include "ProgressBar.h"
#include "widgets/TrackBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>

#include <algorithm>

namespace krv {
namespace {

using namespace form;

// A temperature border's label.
QString Degrees(int degrees) { return QString::number(degrees) + U("° C"); }

// A list's items replaced by `items`, quietly; nothing is selected afterwards.
// A list that holds them already only loses its selection (refilling a long
// list costs more than the rest of the page switch).
void RefillQuietly(QComboBox* combo, const std::vector<std::string>& items)
{
    // The blocker covers the whole refill, so the level handlers never see a half-filled list or
    // the index change made by clear().
    const QSignalBlocker quiet(combo);
    // The lists count as the same only when the counts match and every text matches in order.
    bool same = combo->count() == int(items.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == U(items[std::size_t(i)]);
    if (same) {
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    AddItems(combo, items);
}

// A track bar set by program, quietly, then its handler run once.
template <typename Handler> void SetThenRun(TTrackBar* bar, int position, Handler handler)
{
    {
        const QSignalBlocker quiet(bar);
        // The blocker ends with this inner scope, before the handler runs. The positions the
        // handler sets on other bars therefore still signal and run their own handlers.
        bar->SetPosition(position);
    }
    handler();
}

QLabel* NamedLabel(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    return l;
}

QProgressBar* NamedBar(const char* name, int min, int max) { return NewProgressBar(nullptr, name, min, max, min, 14); }

// A live value: its caption, the value at the right, a bar below and a message under it.
QWidget* LiveDisplay(QWidget* parent, QLabel* caption, QLabel* value, QProgressBar* bar, QLabel* message = nullptr)
{
    auto* w = new QWidget(parent);
    auto* l = new QGridLayout(w);
    // The bottom margin of 4 separates the display from the field under it.
    l->setContentsMargins(0, 0, 0, 4);
    caption->setWordWrap(true);
    l->addWidget(caption, 0, 0);
    l->addWidget(value, 0, 1, Qt::AlignRight);
    // The bar spans both columns, under the caption and the value.
    l->addWidget(bar, 1, 0, 1, 2);
    if (message)
        l->addWidget(message, 2, 0, 1, 2);
    return w;
}

// The look presets: vertical sliders for the discharge borders, horizontal ones for the
// temperature borders, both with 10 ticks, and word wrap for long check box texts.
const Look kTrackUp{.slider = true, .vertical = true, .ticks = 10};
const Look kTrackAcross{.slider = true, .ticks = 10};
const Look kWrap{.wrap = true};

// An output action pair in a titled frame of its own.
Node PairGroup(const char* name, const char* caption, const char* out, const char* action)
{
    return Group(name, caption, {Line({Field(out), Field(action)})});
}

// An output action pair under its caption.
Node PairBelow(const char* captionName, const char* caption, const char* out, const char* action)
{
    return Column({Label(captionName, caption), Line({Field(out), Field(action)})});
}

} // namespace

PowerPage::PowerPage(QObject* parent) : FormPage(PageGroup::Power, parent)
{
    Build(Column({
        Columns({
            Column(
                {
                    Group("GroupBox9", " Основное питание ",
                          {
                              Custom("PanelMainPowerState",
                                     [this](QWidget* p) {
                                         // These widgets are created inside the builder, so the
                                         // member pointers are set only when the form builds this
                                         // panel. ShowLive writes to them afterwards.
                                         m_mainPower = NamedLabel("LabelMainPower");
                                         m_mainPowerBar = NamedBar("ProgressBarMainPower", 0, 165);
                                         return LiveDisplay(p, new QLabel(U("Напряжение питания")), m_mainPower,
                                                            m_mainPowerBar);
                                     }),
                              Field("ComboBoxPowerSignAverTime", "Label2", "Время усреднения сигнала"),
                              Check("CheckBoxExtPowerFault", "Формировать сообщение при отключении", kWrap),
                              Check("CheckBoxExtPowerRec", "Формировать сообщение при восстановлении", kWrap),
                              Field("ComboBoxRecoveryTime", "Label3", "Формировать сообщения не чаще"),
                              Check("CheckBoxAsFaultSendGPSPos", "Отправить GPS информацию при изменении питания",
                                    {.hidden = true}),
                              PairGroup("GroupBox21", " При падении питания ", "ComboBoxFltBrdArriveOut",
                                        "ComboBoxFltBrdArriveScn"),
                              PairGroup("GroupBox29", " При восстановлении питания ", "ComboBoxFltBrdRecoveryOut",
                                        "ComboBoxFltBrdRecoveryScn"),
                          }),
                    Stretch(),
                },
                {.stretch = 1}),
            Column(
                {
                    Group("GroupBox1", " Аккумулятор ",
                          {
                              Custom("PanelBatteryState",
                                     [this](QWidget* p) {
                                         m_batPercent = NamedLabel("Label17");
                                         m_batBar = NamedBar("ProgressBarBatCharge", 0, 100);
                                         m_batMsg = NamedLabel("LabelBatMsg");
                                         return LiveDisplay(p, new QLabel(U("Заряд")), m_batPercent, m_batBar,
                                                            m_batMsg);
                                     }),
                              Line({Field("TrackBarDischargeWarn", kTrackUp), Label("LabelDischargeWarn", ""),
                                    Field("TrackBarDischargeAlarm", kTrackUp), Label("LabelDischargeAlarm", "")}),
                              Check("CheckBoxBatteryDischargeWarnEventEn",
                                    "Формировать сообщение при разряде до первой границы", kWrap),
                              Check("CheckBoxBatteryDischargeAlarmEventEn",
                                    "Формировать сообщение при разряде до второй границы", kWrap),
                              Check("CheckBoxAsDischargeSendGPSPos", "Отправить GPS информацию при разряде батареи",
                                    {.hidden = true}),
                              PairBelow("LabelDischWarnBrdArr", "При разряде до 1-й границы",
                                        "ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn"),
                              PairBelow("LabelDischAlarmBrdArr", "При разряде до 2-й границы",
                                        "ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn"),
                          }),
                    Stretch(),
                },
                {.stretch = 1}),
            Column(
                {
                    Group("GroupBoxTemperature", " Температура ",
                          {
                              Custom("PanelTemperatureState",
                                     [this](QWidget* p) {
                                         m_temperature = NamedLabel("LabelTemperature");
                                         m_temperature->setText(U("Текущее значение"));
                                         m_temperatureValue = NamedLabel("LabelTempCurVal");
                                         // The bar's range runs from -40 to 90 degrees, wider than
                                         // the border ranges the handlers allow.
                                         m_temperatureBar = NamedBar("ProgressBarModemTemperature", -40, 90);
                                         return LiveDisplay(p, m_temperature, m_temperatureValue, m_temperatureBar);
                                     }),
                              Check("CheckBoxTemperatureEvent", "Оповещать о выходе температуры за указанные пределы",
                                    kWrap),
                              Label("Label133", "Нижняя граница оповещения"),
                              Line({Field("TrackBarTemperatLowBorder", kTrackAcross), Label("LabelLowBorder", "")}),
                              Label("Label132", "Верхняя граница оповещения"),
                              Line({Field("TrackBarTemperatHiBorder", kTrackAcross), Label("LabelHiBorder", "")}),
                              Field("ComboBoxLoBorderLevel", "Label134", "При падении ниже"),
                              Line({Field("ComboBoxLoBorderOut"), Field("ComboBoxLoBorderScn")}),
                              Field("ComboBoxHiBorderLevel", "Label135", "При превышении"),
                              Line({Field("ComboBoxHiBorderOut"), Field("ComboBoxHiBorderScn")}),
                          }),
                    // The tamper group under the shorter temperature column, so that the page fits.
                    Group("GroupBox42", " Контроль вскрытия ",
                          {
                              Check("CheckBoxTamperEnable", "Оповещать о вскрытии корпуса устройства", kWrap),
                              Check("CheckBoxTamperInversion", "Инверсия", {.hidden = true}),
                              PairBelow("Label157", "При вскрытии устройства", "ComboBoxTamperActOutN",
                                        "ComboBoxTamperActScnN"),
                          }),
                    Stretch(),
                },
                {.stretch = 1}),
        }),
        Group("GroupBox23", " Индикация ",
              {
                  Field("ComboBoxIndFunction", {.wide = true}),
                  Grid(3, {Check("CheckBoxAlarmBlinking", "Показывать прошедшую активность входов вспышками", kWrap),
                           Check("CheckBoxDisableLedsAtCoverClose", "Выключить индикаторы In1-In8 при закрытом корпусе",
                                 kWrap),
                           Check("CheckBoxShowActiveInsToArmOut",
                                 "Показывать активность входов на ArmOut в реж. ОХРАНА", kWrap)}),
              }),
        Stretch(),
    }));

    // The controls exist only once Build has run, so they are looked up by their object names
    // here.
    m_warn = Control<TTrackBar>("TrackBarDischargeWarn");
    m_alarm = Control<TTrackBar>("TrackBarDischargeAlarm");
    m_low = Control<TTrackBar>("TrackBarTemperatLowBorder");
    m_high = Control<TTrackBar>("TrackBarTemperatHiBorder");
    m_warnLabel = Control<QLabel>("LabelDischargeWarn");
    m_alarmLabel = Control<QLabel>("LabelDischargeAlarm");
    m_lowLabel = Control<QLabel>("LabelLowBorder");
    m_highLabel = Control<QLabel>("LabelHiBorder");
    m_lowLevel = Control<QComboBox>("ComboBoxLoBorderLevel");
    m_highLevel = Control<QComboBox>("ComboBoxHiBorderLevel");
    m_indFunction = Control<QComboBox>("ComboBoxIndFunction");

    // The bars have no label: their tool tips name them as their captions do.
    for (TTrackBar* bar : {m_warn, m_alarm})
        bar->setToolTip(QString::fromStdString(CaptionText(
            CaptionParts(*FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Power), bar->objectName().toStdString()))
                .back()
                .builtIn)));
    for (TTrackBar* bar : {m_warn, m_alarm})
        bar->setFixedHeight(96);
    // A page step moves a temperature border by 5 degrees.
    m_low->SetPageSize(5);
    m_high->SetPageSize(5);
    for (QLabel* l : {m_warnLabel, m_alarmLabel})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(DischargeBorderText(0)) + 4);
    for (QLabel* l : {m_lowLabel, m_highLabel})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(Degrees(-40)) + 4);

    // QSlider::valueChanged also fires for positions set by program: a border
    // moved by another border's handler runs its own handler in turn.
    connect(m_warn, &QSlider::valueChanged, this, &PowerPage::TrackBarDischargeWarnChange);
    connect(m_alarm, &QSlider::valueChanged, this, &PowerPage::TrackBarDischargeAlarmChange);
    connect(m_high, &QSlider::valueChanged, this, &PowerPage::TrackBarTemperatHiBorderChange);
    connect(m_low, &QSlider::valueChanged, this, &PowerPage::TrackBarTemperatLowBorderChange);
    // QComboBox::currentIndexChanged also fires for indices set by program. After one list drags
    // the other along, that handler runs and finds the indices equal, so the chain stops there.
    connect(m_highLevel, &QComboBox::currentIndexChanged, this, &PowerPage::ComboBoxHiBorderLevelChange);
    connect(m_lowLevel, &QComboBox::currentIndexChanged, this, &PowerPage::ComboBoxLoBorderLevelChange);
}

void PowerPage::Prepare(int pageIndex)
{
    // The base Prepare runs first, and the lists are refilled after it.
    FormPage::Prepare(pageIndex);
    // Entries 0, 1 and 7 of the shared list, with the texts it has now (the
    // language file may have replaced the first two).
    const auto& functions = Items(ListId::IndicationFunctionList);
    // The page's list has 3 entries: its indices 0, 1 and 2 stand for the shared entries 0, 1 and
    // 7.
    RefillQuietly(m_indFunction, {functions[0], functions[1], functions[7]});
    RefillQuietly(m_highLevel, Items(ListId::TemperatureLevel));
    RefillQuietly(m_lowLevel, Items(ListId::TemperatureLevel));
}

void PowerPage::Decode(int pageIndex, const ConfigStore& store)
{
    // The bindings set every control quietly. The borders then take their
    // stored positions again one after another, starting from where they
    // were, so that their rules act as they do when the positions are set
    // in turn: the first discharge border, then the second (each followed by
    // its handler), then the lower and the upper temperature border (their
    // handlers run where a position changes).
    TTrackBar* const bars[] = {m_warn, m_alarm, m_low, m_high};
    // Each position is taken before the bindings run, then each bar is quietly put back there
    // after it. The stored positions can then be set again as real changes.
    int before[4], stored[4];
    for (int i = 0; i < 4; ++i)
        before[i] = bars[i]->Position();
    FormPage::Decode(pageIndex, store);
    for (int i = 0; i < 4; ++i) {
        stored[i] = bars[i]->Position();
        const QSignalBlocker quiet(bars[i]);
        bars[i]->SetPosition(before[i]);
    }
    // With the bars before at warn 30 and alarm 40 and the stored values 50 and 45: warn becomes
    // 50 and pushes alarm to 50. Alarm then becomes 45 and pulls warn down to 45, so the result is
    // 45 and 45.
    SetThenRun(m_warn, stored[0], [this] { TrackBarDischargeWarnChange(); });
    SetThenRun(m_alarm, stored[1], [this] { TrackBarDischargeAlarmChange(); });
    // These positions are set with their signals on. A border whose stored position equals its
    // previous one emits nothing and runs no handler, which is why the labels are set below.
    m_low->SetPosition(stored[2]);
    m_high->SetPosition(stored[3]);
    // The labels show the positions also where no handler ran.
    m_warnLabel->setText(DischargeBorderText(m_warn->Position()));
    m_alarmLabel->setText(DischargeBorderText(m_alarm->Position()));
    m_lowLabel->setText(Degrees(m_low->Position()));
    m_highLabel->setText(Degrees(m_high->Position()));
}

void PowerPage::TrackBarDischargeWarnChange()
{
    const int position = m_warn->Position();
    m_warnLabel->setText(DischargeBorderText(position));
    // A position below 10 is raised to 10. The handler rerun for 10 sets the label and the alarm
    // border, so this run stops.
    if (position < 10) {
        m_warn->SetPosition(10); // runs this handler again for 10
        return;
    }
    // The second border is pushed up to the first; its own handler then runs for the new position.
    if (m_alarm->Position() < position)
        m_alarm->SetPosition(position);
}

void PowerPage::TrackBarDischargeAlarmChange()
{
    const int position = m_alarm->Position();
    m_alarmLabel->setText(DischargeBorderText(position));
    // The first border is pulled down to the second. If that is below 10, e.g. alarm dragged to 5,
    // warn goes to 5, is raised to 10 and pushes alarm back to 10.
    if (position < m_warn->Position())
        m_warn->SetPosition(position);
}

void PowerPage::TrackBarTemperatHiBorderChange()
{
    const int position = m_high->Position();
    // The upper border is kept within -30..82. The clamped value runs this handler again, which
    // does the rest.
    if (position < -30 || position > 82) {
        m_high->SetPosition(std::clamp(position, -30, 82)); // runs this handler again
        return;
    }
    // Keeps the lower border at least 2 below, e.g. high 25 with low 24 moves low to 23. Low's
    // handler then sets high to 25 again, which emits nothing.
    if (m_low->Position() >= position - 2)
        m_low->SetPosition(position - 2);
    m_highLabel->setText(Degrees(position));
}

void PowerPage::TrackBarTemperatLowBorderChange()
{
    const int position = m_low->Position();
    // The lower border is kept within -32..80; the clamped value reruns the handler.
    if (position < -32 || position > 80) {
        m_low->SetPosition(std::clamp(position, -32, 80));
        return;
    }
    // Keeps the upper border at least 2 above, e.g. low 40 with high 41 moves high to 42.
    if (position + 2 >= m_high->Position())
        m_high->SetPosition(position + 2);
    m_lowLabel->setText(Degrees(position));
}

void PowerPage::ComboBoxHiBorderLevelChange()
{
    // A lower index is a higher temperature: the low level may not lie above the high one.
    if (m_lowLevel->currentIndex() < m_highLevel->currentIndex())
        m_lowLevel->setCurrentIndex(m_highLevel->currentIndex());
}

void PowerPage::ComboBoxLoBorderLevelChange()
{
    // The low level raised above the high one (to a lower index) drags the high level to the same
    // index.
    if (m_lowLevel->currentIndex() < m_highLevel->currentIndex())
        m_highLevel->setCurrentIndex(m_lowLevel->currentIndex());
}

void PowerPage::ShowLive(const LiveStep& step)
{
    // Nothing changes for a cycle that did not query (the clock field edited elsewhere).
    if (!step.status && !step.queried)
        return;
    // The default locale is passed to PowerPageDisplayFor along with the status.
    const PowerPageDisplay shown = PowerPageDisplayFor(step.status, QLocale());
    // Without a temperature, the temperature display keeps what it showed last.
    if (const auto& t = shown.temperature) {
        m_temperature->setText(t->caption);
        m_temperatureBar->setValue(t->bar);
        // The bar is hidden while the temperature value is not valid.
        m_temperatureBar->setVisible(t->valid);
        m_temperatureValue->setText(t->value);
    }
    m_batPercent->setText(shown.battery.percent);
    m_batBar->setValue(shown.battery.bar);
    m_batMsg->setText(shown.battery.message);
    m_mainPower->setText(shown.power.text);
    m_mainPowerBar->setValue(shown.power.bar);
}

} // namespace krv
