#include "MainWindow.h"

#include "AboutBox.h"
#include "ComPortConfig.h"
#include "ConfigFile.h"
#include "ControlCommands.h"
#include "ControllerActions.h"
#include "Cp1251.h"
#include "DeviceProcedures.h"
#include "EditTools.h"
#include "FieldCaptions.h"
#include "FileActions.h"
#include "Icons.h"
#include "ItemLists.h"
#include "LanguageApply.h"
#include "LiveState.h"
#include "MainPanelControl.h"
#include "NativePath.h"
#include "NavigationTree.h"
#include "Pages.h"
#include "RootPage.h"
#include "Settings.h"
#include "StatusSink.h"
#include "SystemParametersPage.h"
#include "UiText.h"
#include "UnsavedEdits.h"
#include "WindowActions.h"
#include "WindowHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace krv {
namespace {

const char kCaption[] = "Конфигуратор GSM контроллера KRV614";
const char kDeviceName[] = "KRV614";

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    InitAppResources();
    setObjectName(QStringLiteral("Form1"));
    // Construction: the store holds the factory defaults already; the texts
    // and lists the window hands out are built here.
    m_supportedVersions = {QStringLiteral("TQ.01.02"), QStringLiteral("TQ-ORBIT.01.02"),
                           QStringLiteral("TQ-ORBIT.01.03"), QStringLiteral("TQ.01.04")};
    // The workers' texts as the window's language has them (the language file may replace them later).
    for (const QString& text : DefaultStatusMessages())
        m_statusMessages << U(text);
    for (const QString& text : DefaultGsmStateTexts())
        m_gsmStateTexts << U(text);

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(500);
    connect(m_timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    m_timer2->start();

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_pages = new TPages(m_store, this);
    m_identity = DisplayIdentity(PlaceholderIdentity());
    m_host = new WindowHost(*this);
    m_procedures = std::make_unique<DeviceProcedures>(m_store, *m_host, *m_host);
    m_unsaved = new UnsavedEdits(*this, this, [this] { return m_host->Waiting(); });
    m_actions = std::make_unique<WindowActions>(this);
    m_actions->FillMenuBar(menuBar(), this);
    m_actions->FillToolBar(addToolBar(QStringLiteral("ToolBar1")));
    setCentralWidget(BuildCentre());
    BuildStatusBar();
    // The client area (tool bar, tree and editor, status bar) is fixed; the
    // menu bar comes on top of it.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    m_port.SetAfterOpen([this] { ComPort1AfterOpen(); });
    FormCreate();
    m_editTools = new EditTools(*this, this);
    ConnectActions();
    m_editTools->AddMenu(menuBar(), menuBar()->findChild<QMenu*>(QStringLiteral("MenuSetup"))->menuAction());
    // The tool bar's fixed buttons leave no room: the search field sits at the menu bar's end.
    menuBar()->setCornerWidget(m_editTools->SearchField(), Qt::TopRightCorner);
    WindowActions::GiveMnemonics(menuBar());
    // The menu bar may have grown with the field; the client area keeps its size.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    ConnectMonitor();
    m_pages->SetHost(this);
    // Page switches encode into the store: the marker follows.
    connect(m_pages, &TPages::PageEncoded, m_unsaved, &UnsavedEdits::ScheduleCheck);
}

TForm1::~TForm1() = default;

void TForm1::ConnectActions()
{
    m_files = new FileActions(*this, *m_unsaved, *m_editTools, m_programDirectory, this);
    m_files->Connect(*m_actions);
    connect(m_actions->FileExit1(), &QAction::triggered, this, &QWidget::close);
    connect(m_actions->ComPortConfig(), &QAction::triggered, this, &TForm1::ComPortConfigExecute);
    connect(m_actions->Abaut(), &QAction::triggered, this, &TForm1::AbautExecute);

    m_controller = new ControllerActions(*this, *m_procedures, *m_editTools, *m_unsaved, this);
    auto* systemPage = qobject_cast<SystemParametersPage*>(m_pages->GroupFor(kSystemParametersPage));
    if (systemPage)
        m_host->SetSystemTargets(systemPage->LabelSysParMsg(), systemPage->ProgressBarSysPar());
    m_controller->Connect(*m_actions, systemPage);
}

QWidget* TForm1::BuildCentre()
{
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("ClientArea"));
    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_tree = new QTreeWidget(centre);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setFixedWidth(209);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long node texts are cut at the edge, with their whole text as a tooltip.
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setTextElideMode(Qt::ElideRight);
    m_tree->header()->setStretchLastSection(true);
    ShowCutTextsAsTips(m_tree);
    // The selection stays highlighted while the tree has no focus.
    QPalette pal = m_tree->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    m_tree->setPalette(pal);
    row->addWidget(m_tree);

    // A fixed 3-pixel bar between tree and editor that cannot be dragged.
    auto* splitter = new QFrame(centre);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setFixedWidth(3);
    splitter->setFrameShape(QFrame::NoFrame);
    row->addWidget(splitter);

    m_editor = new QStackedWidget(centre);
    m_editor->setObjectName(QStringLiteral("EditorArea"));
    for (QWidget* panel : m_pages->Panels())
        m_editor->addWidget(panel);
    row->addWidget(m_editor, 1);
    return centre;
}

void TForm1::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    const int widths[4] = {500, 60, 100, 250};
    const Qt::Alignment align[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setAlignment(align[i] | Qt::AlignVCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(3, 0, 3, 0);
        bar->addWidget(panel);
        m_statusPanels[std::size_t(i)] = panel;
    }
    SetStatusPanel(StatusPanel::Port, QStringLiteral("NC"));
}

void TForm1::FormCreate()
{
    // 1. The working directory at start is the program directory.
    m_programDirectory = QDir::currentPath();
    if (!m_programDirectory.endsWith(QLatin1Char('/')))
        m_programDirectory += QLatin1Char('/');
    // 2.
    setWindowTitle(U(kCaption));
    // 3.
    BuildTree(m_tree, krv::NodeText());
    if (QTreeWidgetItem* root = m_tree->topLevelItem(0))
        root->setText(0, U("GSM контроллер ") + U(kDeviceName));
    // 4., 5., 8. The pages' own set-up (grids, numbered captions).
    m_pages->WindowCreated();
    // 12.
    ApplyLanguageFile();
    // 9. The tree stays expanded; selecting the root shows the root page.
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeView1Change(current); });
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // 15.
    const std::optional<std::string> port = ReadSettings(NativePath(m_programDirectory));
    m_port.SetPortName(FromCp1251(port.value_or(kDefaultPortName)));
    // 16., 17. A damaged autosave is kept aside before the exit save could overwrite it.
    std::string kept;
    if (LoadAutosave(m_store, {}, &kept) != LoadOk && !kept.empty())
        statusBar()->showMessage(QString::fromStdString(KeptAutosaveNote(kept)), 30000);
    SetStatusPanel(StatusPanel::File, QString::fromLatin1(kAutosaveFileName));
    // 18. Test the port once.
    m_port.Open();
    SetStatusPanel(StatusPanel::Port, m_port.IsOpen() ? m_port.PortName() : QStringLiteral("NC"));
    m_port.Close();
    m_unsaved->MarkClean();
}

void TForm1::ApplyLanguageFile()
{
    const LanguageFile file = ReadLanguageFile(kLanguageFileName);
    if (file.verdict == LanguageVerdict::Missing)
        qCDebug(krvLang) << LanguageVerdictText(file);
    else
        qCInfo(krvLang).noquote() << kLanguageFileName << ":" << LanguageVerdictText(file);
    LanguageTargets targets;
    targets.window = this;
    targets.tree = m_tree;
    targets.statusMessages = &m_statusMessages;
    targets.gsmStateTexts = &m_gsmStateTexts;
    targets.rootExtension = U(kDeviceName) + QLatin1Char('-') + m_supportedVersions.value(0);
    (void)ApplyLanguage(file, targets);
    // Screen readers name the fields as the pages now do.
    NameFieldControls(*m_pages, this);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

void TForm1::Timer2Timer()
{
    // Not in the middle of a transfer: monitoring would share the port.
    if (m_host->Waiting()) {
        m_timer2->start(20);
        return;
    }
    m_timer2->stop();
    m_host->StartMonitoring();
    EnableDeviceActions();
}

void TForm1::ArmTimer2(int milliseconds) { m_timer2->start(milliseconds); }

void TForm1::StopTimer2() { m_timer2->stop(); }

bool TForm1::Timer2Armed() const { return m_timer2->isActive(); }

void TForm1::ConnectMonitor()
{
    m_monitor = new TMainPanelControl(QtSerialPortFactory(m_port.PortName()), this);
    TMainPanelControl* monitor = m_monitor;
    RootPage& root = m_pages->Root();
    StatusSink& action = m_host->ActionStatus();

    // The procedures and Timer2 start and stop the worker through the host.
    m_host->SetMonitoring([monitor] { monitor->StartMonitoring(); }, [monitor] { monitor->StopMonitoring(); },
                          [monitor] { return monitor->ControllerPresent(); });

    // The texts the language file may have replaced.
    monitor->SetMessages(m_statusMessages);
    root.SetGsmStateTexts(m_gsmStateTexts);

    // What the cycle reads: the shown page, the administrator password (it
    // changes when a page is encoded or the store is decoded anew), the port.
    monitor->SetPageIndex(m_shownPage);
    connect(m_tree, &QTreeWidget::currentItemChanged, monitor, [this, monitor] { monitor->SetPageIndex(m_shownPage); });
    auto takePassword = [this, monitor] { monitor->SetAdminPassword(AdminPasswordField(m_store.MainImage)); };
    takePassword();
    connect(m_pages, &TPages::PageEncoded, monitor, takePassword);
    connect(m_pages, &TPages::PageDecoded, monitor, takePassword);
    monitor->SetPortSource([this] { return QtSerialPortFactory(m_port.PortName()); });

    // What it shows.
    connect(monitor, &TMainPanelControl::ControllerAbsent, this, [this, &action](const QString& result) {
        ShowIdentity(DisplayIdentity(PlaceholderIdentity()));
        SetStatusPanel(StatusPanel::Result, result);
        SetStatusPanel(StatusPanel::Port, QStringLiteral("NC"));
        action.ShowStatus(QString(), StatusColour::Black);
    });
    connect(monitor, &TMainPanelControl::ControllerFound, this,
            [this](const IdentityTexts& identity, const QString& result) {
                ShowIdentity(identity);
                SetStatusPanel(StatusPanel::Result, result);
                SetStatusPanel(StatusPanel::Port, m_port.PortName());
            });
    connect(monitor, &TMainPanelControl::ControllerRefused, this,
            [&action](const QString& text) { action.ShowStatus(text, StatusColour::Red); });
    connect(monitor, &TMainPanelControl::PageStepFailed, this,
            [this](const QString& result) { SetStatusPanel(StatusPanel::Result, result); });
    connect(monitor, &TMainPanelControl::LiveStepReady, m_pages, &TPages::ShowLive);

    // The root page's buttons.
    connect(&root, &RootPage::ControlRequested, m_controller, &ControllerActions::SendControlCommand);
    connect(&root, &RootPage::SupportMailRequested, m_controller, &ControllerActions::Button21Click);
}

void TForm1::ComPort1AfterOpen()
{
    SetStatusPanel(StatusPanel::Port, m_port.PortName());
    m_port.RaiseControlLines();
}

void TForm1::SetStatusPanel(StatusPanel panel, const QString& text)
{
    m_statusPanels.at(std::size_t(panel))->setText(text);
}

QString TForm1::StatusPanelText(StatusPanel panel) const { return m_statusPanels.at(std::size_t(panel))->text(); }

void TForm1::DisableDeviceActions() { m_actions->DisableDeviceActions(); }

void TForm1::EnableDeviceActions()
{
    m_actions->EnableDeviceActions();
    // A procedure has ended: the store may have been read or programmed.
    m_unsaved->ScheduleCheck();
}

void TForm1::TreeView1Change(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Leave the shown page.
    if (m_shownPage == kSystemParametersPage)
        m_actions->SetControllerActionsEnabled(true);
    if (IsPageIndex(m_shownPage) && PageAt(m_shownPage).encodeOnLeave)
        m_pages->EncodePage(m_shownPage);
    // Enter the new one.
    const int n = node->data(0, Qt::UserRole).toInt();
    if (QLabel* header = m_pages->HeaderFor(n))
        header->setText(node->text(0));
    m_pages->PreparePage(n);
    if (n == kSystemParametersPage)
        // The system parameters page has its own transfer buttons.
        m_actions->SetControllerActionsEnabled(false);
    if (IsPageIndex(n) && PageAt(n).decodeOnEnter)
        m_pages->DecodePage(n);
    if (QWidget* panel = m_pages->PanelFor(n))
        m_editor->setCurrentWidget(panel);
    m_shownPage = n;
}

void TForm1::ComPortConfigExecute()
{
    // Nothing else uses the port while the dialog tries it; the worker that
    // starts afterwards polls the port chosen.
    m_host->StopMonitoring();
    {
        TFormCOMPortConfig dialog(
            m_port, [this](const QString& text) { SetStatusPanel(StatusPanel::Port, text); }, this);
        dialog.SetTexts(U(SharedText(SharedTextId::PortDialogCaption)), U(SharedText(SharedTextId::PortErrorText)));
        dialog.exec();
    }
    m_host->StartMonitoring();
}

void TForm1::AbautExecute()
{
    TAboutBox box(windowTitle(), U(SharedText(SharedTextId::AboutVersionCaption)), m_supportedVersions, this);
    box.setWindowTitle(U(SharedText(SharedTextId::AboutCaption)));
    box.exec();
}

void TForm1::ShowAlreadyRunning()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Not modal for the whole program: the window may be busy with a procedure.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("KRV Configurator"), U("Программа уже запущена"),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("AlreadyRunningMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing waits until a running procedure has enabled the actions again,
    // and never cuts a transfer short (the system parameters' transfers leave
    // the actions enabled).
    if (!m_actions->DeviceActionsEnabled() || m_host->Waiting()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_unsaved->Stop();
    WriteSettings(NativePath(m_programDirectory), ToCp1251(m_port.PortName()));
    if (m_shownPage >= 0)
        m_pages->EncodePage(m_shownPage);
    // The window is closing: a failed autosave has nobody left to tell.
    (void)SaveConfigFile(m_store, kAutosaveFileName);
}

void TForm1::ShowIdentity(const IdentityTexts& identity)
{
    m_identity = identity;
    if (identity.imei.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        m_controllerImei = identity.imei;
    const std::pair<const char*, const QString*> labels[] = {
        {"iDeviceNameLabel", &identity.name},     {"iModificationLabel", &identity.modification},
        {"iHardVerLabel", &identity.hardware},    {"iSoftVerLabel", &identity.software},
        {"iBLLabel", &identity.bootloader},       {"iDateLabel", &identity.date},
        {"iLabelCountryCode", &identity.country}, {"iLabelDevSNLocked", &identity.binding},
        {"iGSMIMEILabel", &identity.imei},        {"iLabelDevSN", &identity.unique},
    };
    for (const auto& [name, text] : labels)
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(*text);
    SetStatusPanel(StatusPanel::Version, identity.version);
}

QWidget* TForm1::EditorArea() const { return m_editor; }

void TForm1::SelectPage(int pageIndex)
{
    if (QTreeWidgetItem* node = NodeOf(m_tree, pageIndex))
        m_tree->setCurrentItem(node);
}

bool TForm1::HasUnsavedEdits() const { return m_unsaved->Present(); }

void TForm1::SetClockEditing(bool editing) { m_monitor->SetClockEditing(editing); }

Result TForm1::SendClock(const QString& text) { return m_procedures->SendClock(ClockPayload(text.toStdString())); }

QString TForm1::NodeText(int pageIndex) const
{
    if (const QTreeWidgetItem* node = NodeOf(m_tree, pageIndex))
        return node->text(0);
    return PageHost::NodeText(pageIndex);
}

} // namespace krv
