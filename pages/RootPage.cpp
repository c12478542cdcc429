/*
 * Builds the root page by hand from Qt layouts. The left column holds the identity group, the
 * support mail button, the clear-memory check box, the bold status label and a progress bar. The
 * right column stacks the GSM, perimeter, input, output and scenario groups. Each Build function
 * creates one group box and keeps the widgets that ShowLive later writes into. ShowLive turns one
 * monitoring step into a RootDisplay through RootDisplayFor, handing it the perimeter colours kept
 * from the previous step and the current GSM texts, and then paints the lamps and writes the
 * labels from the result. The button handlers only emit a command payload or a mail request; the
 * window acts on them.
 */
#include "RootPage.h"
#include "UiText.h"

#include "ControlCommands.h"
#include "DeviceIdentity.h"
#include "ItemLists.h"
#include "ProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv {
namespace {

// Design-time texts of the identity labels, shown until the first identification.
const char kDashes[] = "- - - - - - - -";

// The simulate buttons of inputs 1..16, in input order (tags 0..15).
const char* const kSimulateButtons[16] = {"Button25", "Button27", "Button28", "Button29", "Button30", "Button31",
                                          "Button32", "Button26", "Button33", "Button35", "Button36", "Button37",
                                          "Button38", "Button39", "Button40", "Button34"};
// Caption labels of the outputs: relay 1, relay 2, output 1..5.
const char* const kOutputCaptions[7] = {"R1", "R2", "O1", "O2", "O3", "O4", "O5"};

// A sunken panel label used as a coloured lamp. Auto-filled background is what makes the Window
// colour set by Paint visible.
QLabel* Indicator(const QString& name, QWidget* parent, QSize size)
{
    auto* led = new QLabel(parent);
    led->setObjectName(name);
    led->setFixedSize(size);
    led->setFrameShape(QFrame::Panel);
    led->setFrameShadow(QFrame::Sunken);
    led->setAutoFillBackground(true);
    return led;
}

// Sets the background; an unchanged colour costs no repaint.
void Paint(QWidget* w, PanelColour colour)
{
    const QColor c = ColourOf(colour, w);
    // The repaint is skipped only when the colour already matches and the palette was set on this
    // widget itself. A widget still on its inherited palette gets a palette of its own even when
    // the colour is equal.
    if (w->palette().color(QPalette::Window) == c && w->testAttribute(Qt::WA_SetPalette))
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// Buttons take no keyboard focus. The tag property mirrors the input or output index that the
// connected lambda captures.
QPushButton* SmallButton(const QString& name, const QString& caption, const QString& hint, int tag, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setProperty("tag", tag);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A tight grid inside a group box.
QGridLayout* Grid(QWidget* box, int horizontal, int vertical)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(horizontal);
    grid->setVerticalSpacing(vertical);
    return grid;
}

QComboBox* List(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

QColor ColourOf(PanelColour colour, const QWidget* widget)
{
    // The three lamp colours are fixed RGB values. ButtonFace falls through to the style's
    // standard button colour, or to light grey when no widget is given.
    switch (colour) {
    case PanelColour::Red: return QColor(255, 0, 0);
    case PanelColour::Lime: return QColor(0, 255, 0);
    case PanelColour::DarkGreen: return QColor(0, 128, 0);
    case PanelColour::ButtonFace: break;
    }
    return widget ? widget->style()->standardPalette().color(QPalette::Button) : QColor(Qt::lightGray);
}

// m_gsmTexts starts from the default texts, so the ShowLive call at the end of the constructor
// already has texts before any SetGsmStateTexts.
RootPage::RootPage(QObject* parent) : FormPage(PageGroup::Root, parent), m_gsmTexts(DefaultGsmStateTexts())
{
    QWidget* panel = Panel();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->setSpacing(4);
    right->setSpacing(4);
    // The two columns share the width in the ratio 5 to 6, left to right.
    columns->addLayout(left, 5);
    columns->addLayout(right, 6);

    left->addWidget(BuildIdentity(panel));
    auto* mail = new QPushButton(U("Написать в техническую поддержку"), panel);
    mail->setObjectName(QStringLiteral("Button21"));
    connect(mail, &QPushButton::clicked, this, &RootPage::Button21Click);
    left->addWidget(mail);

    m_clearSaveArea = new QCheckBox(U("При программировании очистить память режимов"), panel);
    m_clearSaveArea->setObjectName(QStringLiteral("CheckBoxClearSaveArea"));
    left->addWidget(m_clearSaveArea);

    m_actionName = new QLabel(panel);
    m_actionName->setObjectName(QStringLiteral("ActionName"));
    m_actionName->setWordWrap(true);
    QFont bold = m_actionName->font();
    bold.setBold(true);
    m_actionName->setFont(bold);
    // The label keeps room for two lines of the bold font, so a status text that wraps does not
    // change the column's height.
    m_actionName->setMinimumHeight(m_actionName->fontMetrics().lineSpacing() * 2);
    left->addWidget(m_actionName);

    m_progress = NewProgressBar(panel, "ProgressBar1", 0, 100, 0, 14);
    left->addWidget(m_progress);
    left->addStretch(1);

    right->addWidget(BuildGsm(panel));
    right->addWidget(BuildPerimeters(panel));
    right->addWidget(BuildInputs(panel));
    right->addWidget(BuildOutputs(panel));
    right->addWidget(BuildScenario(panel));
    right->addStretch(1);

    // TMPLabel is created hidden and is reached through the TMPLabel() accessor.
    m_tmpLabel = new QLabel(panel);
    m_tmpLabel->setObjectName(QStringLiteral("TMPLabel"));
    m_tmpLabel->hide();
    // The old caption of the live-state part is no longer shown.
    auto* label112 = new QLabel(U("ОХРАНА / НАБЛЮДЕНИЕ, состояние реле, выходов и др."), panel);
    label112->setObjectName(QStringLiteral("Label112"));
    label112->hide();

    Body()->addLayout(columns, 1);
    // The lists are filled before the first ShowLive. That call has no status, so every lamp and
    // label gets the state RootDisplayFor gives for a step without data.
    FillLists();
    ShowLive(LiveStep{kRootPage, true, std::nullopt});
}

QWidget* RootPage::BuildIdentity(QWidget* parent) const
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBox15"), U(" Контроллер "), parent);
    QGridLayout* grid = Grid(box, 6, 2);
    int row = 0;
    // The identifiers take two lines: their values go below their captions.
    auto add = [&](const char* captionName, const char* caption, const char* valueName, const QString& initial,
                   bool below = false) {
        QLabel* c = MakeCaption(QLatin1String(captionName), U(caption), false, box);
        auto* v = new QLabel(initial, box);
        v->setObjectName(QLatin1String(valueName));
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Long values (the identifier fillers) are cut at the edge, captions never.
        v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // With below set, the caption and the value each take a full row across both columns, and
        // the value is indented by 12 pixels; Label114 and Label68 are shown this way. Otherwise
        // caption and value share one row.
        if (below) {
            grid->addWidget(c, row++, 0, 1, 2);
            v->setIndent(12);
            grid->addWidget(v, row++, 0, 1, 2);
            return;
        }
        grid->addWidget(c, row, 0, Qt::AlignTop);
        grid->addWidget(v, row, 1, Qt::AlignTop);
        ++row;
    };
    const QString dashes = U(kDashes);
    add("Label48", "Устройство:", "iDeviceNameLabel", dashes);
    add("Label51", "Модификация:", "iModificationLabel", dashes);
    add("Label52", "Аппаратная вер.:", "iHardVerLabel", QStringLiteral("- -.- -"));
    add("Label54", "Микропрограмма:", "iSoftVerLabel", QStringLiteral("- -.- -"));
    add("Label22", "Версия загрузчика:", "iBLLabel", QStringLiteral("- -.- -"));
    add("Label55", "Дата:", "iDateLabel", dashes);
    add("Label105", "Код страны:", "iLabelCountryCode", QStringLiteral("- - -"));
    add("Label114", "Привязка к идентификатору:", "iLabelDevSNLocked", kBindingFiller, true);
    add("Label56", "GSM IMEI:", "iGSMIMEILabel", dashes);
    add("Label68", "Уникальный идентификатор:", "iLabelDevSN", kUniqueFiller, true);
    // Only column 1 takes the spare width, so the values grow and the captions do not.
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* RootPage::BuildGsm(QWidget* parent)
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBoxGSM"), U(" GSM модем "), parent);
    QGridLayout* grid = Grid(box, 6, 2);
    m_gsmState = new QLabel(box);
    m_gsmState->setObjectName(QStringLiteral("LabelGSMState"));
    m_gsmState->setWordWrap(true);
    grid->addWidget(m_gsmState, 0, 0, 1, 3);
    grid->addWidget(MakeCaption(QStringLiteral("LabelSignalCaption"), U("Уровень сигнала:"), false, box), 1, 0);
    // The signal bar runs from 0 to 31. Its tooltip is set at once, so it shows a number before
    // the first live step.
    m_signal = NewProgressBar(box, "ProgressBarSignalQuality", 0, 31, std::nullopt, 12);
    ShowSignalHint();
    grid->addWidget(m_signal, 1, 1, 1, 2);
    m_balance = new QLabel(box);
    m_balance->setObjectName(QStringLiteral("LabelBalans"));
    grid->addWidget(m_balance, 2, 0, 1, 3);
    // The controller's temperature (the power page shows it as well).
    m_temperatureCaption = new QLabel(box);
    m_temperatureCaption->setObjectName(QStringLiteral("LabelRootTemperature"));
    // The temperature bar covers -40 to 90.
    m_temperatureBar = NewProgressBar(box, "ProgressBarRootTemperature", -40, 90, std::nullopt, 12);
    m_temperatureBar->hide(); // until a valid temperature comes
    m_temperatureValue = new QLabel(box);
    m_temperatureValue->setObjectName(QStringLiteral("LabelRootTempCurVal"));
    m_temperatureValue->setMinimumWidth(50);
    grid->addWidget(m_temperatureCaption, 3, 0);
    grid->addWidget(m_temperatureBar, 3, 1);
    grid->addWidget(m_temperatureValue, 3, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* RootPage::BuildPerimeters(QWidget* parent)
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBoxPerimetersInfo"), U(" Режим периметров "), parent);
    QGridLayout* grid = Grid(box, 6, 2);
    // Each perimeter record gets a caption over a lamp, in grid column p. The mode row below spans
    // four columns.
    for (int p = 0; p < kPerimeterRecords.count; ++p) {
        auto* caption = new QLabel(U("Периметр %1").arg(p + 1), box);
        caption->setObjectName(QStringLiteral("LabelPerimeter%1").arg(p + 1));
        caption->setAlignment(Qt::AlignCenter);
        QLabel* status = Indicator(QStringLiteral("PanelP%1ArmDisarmStatus").arg(p + 1), box, QSize(20, 20));
        // The width limits are lifted so the lamp fills its column, while setFixedSize keeps its
        // height at 20.
        status->setMinimumWidth(0);
        status->setMaximumWidth(QWIDGETSIZE_MAX);
        status->setAlignment(Qt::AlignCenter);
        m_perimeterPanels[std::size_t(p)] = status;
        grid->addWidget(caption, 0, p);
        grid->addWidget(status, 1, p);
    }
    auto* row = new QHBoxLayout;
    auto* label111 = MakeCaption(QStringLiteral("Label111"), U("Режим:"), false, box);
    m_selectedPerim = List("ComboBoxSelectedPerim", box);
    for (int p = 1; p <= kPerimeterRecords.count; ++p)
        m_selectedPerim->addItem(U("Периметр %1").arg(p));
    // Arm and disarm act on the perimeter chosen here, sent as its zero-based index: index 0 is
    // the perimeter shown as 1.
    m_selectedPerim->setCurrentIndex(0);
    auto* arm = SmallButton(QStringLiteral("Button23"), U("Охрана"), {}, 0, box);
    auto* disarm = SmallButton(QStringLiteral("Button24"), U("Наблюдение"), {}, 0, box);
    // Button23 is wired to Button18Click and Button24 to Button19Click; the handler names do not
    // follow the button names.
    connect(arm, &QPushButton::clicked, this, &RootPage::Button18Click);
    connect(disarm, &QPushButton::clicked, this, &RootPage::Button19Click);
    row->addWidget(label111);
    row->addWidget(m_selectedPerim, 1);
    row->addWidget(arm);
    row->addWidget(disarm);
    grid->addLayout(row, 2, 0, 1, 4);
    return box;
}

QWidget* RootPage::BuildInputs(QWidget* parent)
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBoxInputIndicator"), U(" Входы "), parent);
    QGridLayout* grid = Grid(box, 2, 1);
    const QString hint = U("Имитировать активизацию входа");
    for (int k = 0; k < kInputRecords.count; ++k) {
        // Eight inputs go in each line, and each input takes two grid rows, with the lamp above
        // its button. For example, k = 10 gives row 2 and column 2, so its lamp sits in row 2 and
        // its button in row 3.
        const int row = (k / 8) * 2, column = k % 8;
        QLabel* led = Indicator(QStringLiteral("PanelLed%1").arg(k + 1), box, QSize(16, 12));
        m_inputLeds[std::size_t(k)] = led;
        // The object name comes from kSimulateButtons, which is not in numeric order. The caption
        // is k + 1 and the tag is k.
        auto* b = SmallButton(QLatin1String(kSimulateButtons[k]), QString::number(k + 1), hint, k, box);
        b->setFixedSize(34, 20);
        connect(b, &QPushButton::clicked, this, [this, k] { Button25Click(k); });
        grid->addWidget(led, row, column, Qt::AlignHCenter);
        grid->addWidget(b, row + 1, column, Qt::AlignHCenter);
    }
    return box;
}

QWidget* RootPage::BuildOutputs(QWidget* parent)
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBoxOutIndicator"), U(" Выходы "), parent);
    QGridLayout* grid = Grid(box, 2, 1);
    for (int k = 0; k < kOutputRecords.count; ++k) {
        auto* caption = new QLabel(QLatin1String(kOutputCaptions[k]), box);
        // Caption names run Label121, Label122 and so on. Output k switches on with Button(4 + 2k)
        // and off with Button(5 + 2k); for k = 2 these are Button8 and Button9.
        caption->setObjectName(QStringLiteral("Label%1").arg(121 + k));
        caption->setAlignment(Qt::AlignCenter);
        QLabel* led = Indicator(QStringLiteral("PanelOut%1").arg(k + 1), box, QSize(16, 12));
        m_outputLeds[std::size_t(k)] = led;
        auto* on = SmallButton(QStringLiteral("Button%1").arg(4 + 2 * k), U("Вкл."),
                               U("Включить исполнительное устройство"), k, box);
        auto* off = SmallButton(QStringLiteral("Button%1").arg(5 + 2 * k), U("Выкл."),
                                U("Выключить исполнительное устройство"), k, box);
        on->setFixedSize(46, 20);
        off->setFixedSize(46, 20);
        connect(on, &QPushButton::clicked, this, [this, k] { Button4Click(k); });
        connect(off, &QPushButton::clicked, this, [this, k] { Button5Click(k); });
        grid->addWidget(caption, 0, k);
        grid->addWidget(led, 1, k, Qt::AlignHCenter);
        grid->addWidget(on, 2, k, Qt::AlignHCenter);
        grid->addWidget(off, 3, k, Qt::AlignHCenter);
    }
    return box;
}

QWidget* RootPage::BuildScenario(QWidget* parent)
{
    QGroupBox* box = MakeGroup(QStringLiteral("GroupBox28"), U(" Выполнить сценарий на выходе "), parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    m_testOut = List("ComboBoxTestOut", box);
    m_testScen = List("ComboBoxTestScen", box);
    auto* run = SmallButton(QStringLiteral("Button20"), U("Выполнить"), {}, 0, box);
    connect(run, &QPushButton::clicked, this, &RootPage::Button20Click);
    row->addWidget(m_testOut, 1);
    row->addWidget(m_testScen, 1);
    row->addWidget(run);
    return box;
}

void RootPage::FillLists()
{
    m_testOut->clear();
    for (const std::string& name : Items(ListId::OutputNameList))
        m_testOut->addItem(U(name));
    // The 14 scenarios: the output actions after "no reaction", "on", "off".
    m_testScen->clear();
    const auto& actions = Items(ListId::OutputActionList);
    // The first three actions are skipped, so entry 0 of this list is item 3 of OutputActionList.
    // Button20Click sends the shifted index.
    for (std::size_t i = 3; i < actions.size(); ++i)
        m_testScen->addItem(U(actions[i]));
    m_testOut->setCurrentIndex(0);
    m_testScen->setCurrentIndex(0);
}

void RootPage::Prepare(int pageIndex)
{
    FormPage::Prepare(pageIndex);
    FillLists();
    m_actionName->clear();
}

void RootPage::ShowLive(const LiveStep& step)
{
    // Steps meant for other pages change nothing here.
    if (!InGroup(step.pageIndex, PageGroup::Root))
        return;
    // The colours stored at the previous step go in. The loop below stores the new ones for the
    // next call.
    const RootDisplay d = RootDisplayFor(step.status, m_perimeterColours, m_gsmTexts, QLocale());
    m_signal->setValue(d.signal);
    ShowSignalHint();
    m_gsmState->setText(d.gsmState);
    for (std::size_t p = 0; p < kPerimeterRecords.count; ++p) {
        m_perimeterPanels[p]->setText(d.perimeters[p].caption);
        Paint(m_perimeterPanels[p], d.perimeters[p].colour);
        m_perimeterColours[p] = d.perimeters[p].colour;
    }
    for (int k = 0; k < kInputRecords.count; ++k)
        Paint(m_inputLeds[std::size_t(k)], IndicatorColour(d.inputs, k));
    for (int k = 0; k < kOutputRecords.count; ++k)
        Paint(m_outputLeds[std::size_t(k)], IndicatorColour(d.outputs, k));
    // A step without a balance leaves the last balance text on screen.
    if (d.balance)
        m_balance->setText(*d.balance);
    // A step without temperature data leaves all three temperature widgets as they were. An
    // invalid reading hides the bar but still updates the caption and the value text.
    if (d.temperature) {
        m_temperatureCaption->setText(d.temperature->caption);
        m_temperatureBar->setVisible(d.temperature->valid);
        if (d.temperature->valid)
            m_temperatureBar->setValue(d.temperature->bar);
        m_temperatureValue->setText(d.temperature->value);
    }
}

void RootPage::ShowSignalHint()
{
    // The bar has no text of its own: the level as a number.
    m_signal->setToolTip(U("Уровень сигнала: %1 из %2").arg(m_signal->value()).arg(m_signal->maximum()));
}

void RootPage::SetGsmStateTexts(const QStringList& texts)
{
    // A list whose length differs from the default list's length is ignored, so m_gsmTexts always
    // keeps the default entry count.
    if (texts.size() == DefaultGsmStateTexts().size())
        m_gsmTexts = texts;
}

// Each handler builds a payload with a ControlCommands helper and only emits it. The tag is the
// zero-based output or input index.
void RootPage::Button4Click(int tag) { emit ControlRequested(OutputOnPayload(tag)); }
void RootPage::Button5Click(int tag) { emit ControlRequested(OutputOffPayload(tag)); }
// Arm and disarm send the zero-based index of the perimeter selected in ComboBoxSelectedPerim.
void RootPage::Button18Click() { emit ControlRequested(ArmPayload(m_selectedPerim->currentIndex())); }
void RootPage::Button19Click() { emit ControlRequested(DisarmPayload(m_selectedPerim->currentIndex())); }
void RootPage::Button20Click()
{
    // Both indices are zero-based, and the scenario index counts from the fourth item of the
    // action list.
    emit ControlRequested(ScenarioPayload(m_testOut->currentIndex(), m_testScen->currentIndex()));
}
void RootPage::Button25Click(int tag) { emit ControlRequested(InputPayload(tag)); }
void RootPage::Button21Click() { emit SupportMailRequested(); }

} // namespace krv
