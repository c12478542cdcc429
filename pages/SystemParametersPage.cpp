/*
 * Builds the system-parameters page as a column holding an enable button, a notice panel and a
 * hidden panel of fields that ends in the read/program transfer controls. The window hands the
 * page's requests to its own transfer code through the signals the two transfer buttons emit, and
 * it reports back through the message label and progress bar made here. Clicking the enable button
 * swaps the notice for the fields and disables itself, so the fields stay reachable from then on.
 * The three notice texts are laid out in the order of the array below.
 */
#include "SystemParametersPage.h"
#include "UiText.h"

#include "ProgressBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv {
namespace {

using namespace form;

// Each entry becomes one centred, word-wrapped label in the notice panel, named by its 1-based
// position.
const char* const kNoticeTexts[] = {
    "Системные параметры имеют индивидуальные значения для каждого экземпляра устройства и устанавливаются при "
    "производстве. Если необходимо изменить любой из этих параметров, считайте предустановленные значения, после "
    "изменения запрограммируйте.",
    "Эти значения не сохраняются в файле конфигурации и ни как не связанны с конфигурационными параметрами. "
    "Программирование доступно только из этого режима и ни как не влияет на конфигурацию прибора, так же как и "
    "конфигурирование не изменяет эти значения.",
    "Для того, что бы новые значения вступили в силу необходимо перезапустить устройство. Для этого отключите и "
    "включите питание устройства или нажмите кнопку [Перезапустить].",
};

} // namespace

SystemParametersPage::SystemParametersPage(QObject* parent) : FormPage(PageGroup::SystemParameters, parent)
{
    Node fields = Column({
        Group("GroupBox24", " Калибровочное значение хода часов ",
              {Line({Label("LabelCALVALEvery", "Каждые "), Field("EditCALVAL", {.width = 70}),
                     Label("LabelCALVALSeconds", "секунд, "), Field("ComboBoxCALDIR")})}),
        Group("GroupBox41", " Тип резервной батареи ", {Field("ComboBoxBatteryType", {.wide = true})}),
        Check("CheckBoxFWUpdateEnable", "Разрешено входить в режим обновления микропрограммы GSM модуля"),
        Check("CheckBoxCRCCheckDisable", "Не проверять CRC при считывании ключей TouchMemory"),
        Custom("PanelSysParTransfer", [this](QWidget* p) { return MakeTransfer(p); }),
    });
    // The name is what the lookup after Build uses to find this panel again, so the two must
    // match.
    fields.name = "PanelSysParFields";
    fields.look.hidden = true; // until editing is allowed
    Build(Column({
        Custom("Button1",
               [this](QWidget* p) {
                   m_allow = new QPushButton(U("Разрешить редактирование"), p);
                   connect(m_allow, &QPushButton::clicked, this, &SystemParametersPage::Button1Click);
                   return m_allow;
               }),
        Custom("Panel13", [this](QWidget* p) { return MakeNotice(p); }),
        std::move(fields),
        Stretch(),
    }));
    // This lookup comes after Build, so it can find the fields panel by the name given above.
    // Button1Click needs the panel to show it.
    m_fields = Control<QWidget>("PanelSysParFields");
}

QWidget* SystemParametersPage::MakeNotice(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(12);
    // The counter is pre-incremented, so the labels are numbered 1, 2, 3 rather than from 0.
    int n = 0;
    for (const char* text : kNoticeTexts) {
        auto* label = new QLabel(U(text), panel);
        label->setObjectName(QStringLiteral("LabelSysParNotice%1").arg(++n));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // Kept so that Button1Click can hide the notice once editing is allowed.
    m_notice = panel;
    return panel;
}

QWidget* SystemParametersPage::MakeTransfer(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    auto* buttons = new QHBoxLayout;
    m_read = new QPushButton(U("Считать"), box);
    m_read->setObjectName(QStringLiteral("BitBtnReadSysPar"));
    m_program = new QPushButton(U("Программировать"), box);
    m_program->setObjectName(QStringLiteral("BitBtnProgSysPar"));
    m_program->setEnabled(false); // until a read has succeeded in this run
    connect(m_read, &QPushButton::clicked, this, &SystemParametersPage::BitBtnReadSysParClick);
    connect(m_program, &QPushButton::clicked, this, &SystemParametersPage::BitBtnProgSysParClick);
    buttons->addWidget(m_read);
    buttons->addWidget(m_program);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The progress bar and the bold message label below it are the widgets the window reaches
    // through ProgressBarSysPar and LabelSysParMsg to report a transfer.
    m_progress = NewProgressBar(box, "ProgressBarSysPar", 0, 100, 0);
    column->addWidget(m_progress);
    m_message = new QLabel(box);
    m_message->setObjectName(QStringLiteral("LabelSysParMsg"));
    m_message->setWordWrap(true);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    column->addWidget(m_message);
    return box;
}

void SystemParametersPage::Button1Click()
{
    // Hiding the notice and showing the fields happen together. Disabling the button leaves
    // nothing in this page that could bring the notice back.
    m_notice->hide();
    m_fields->show();
    m_allow->setEnabled(false);
}

} // namespace krv
