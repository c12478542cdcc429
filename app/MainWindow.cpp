#include "MainWindow.h"
#include "UiText.h"

#include "AboutBox.h"
#include "ComPortConfig.h"
#include "DocumentActions.h"
#include "CompareDialog.h"
#include "ConfigFile.h"
#include "ControlCommands.h"
#include "Cp1251.h"
#include "DeviceOperation.h"
#include "DeviceProcedures.h"
#include "EditTools.h"
#include "FieldCaptions.h"
#include "FieldPlaces.h"
#include "FormPage.h"
#include "History.h"
#include "Icons.h"
#include "ItemLists.h"
#include "LanguageApply.h"
#include "LiveState.h"
#include "MainPanelControl.h"
#include "NativePath.h"
#include "StatusSink.h"
#include "NavigationTree.h"
#include "Pages.h"
#include "RootPage.h"
#include "Settings.h"
#include "SystemParametersPage.h"
#include "WindowActions.h"
#include "WindowHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QWindow>

namespace krv {
namespace {

const char kCaption[] = "Конфигуратор GSM контроллера KRV614";
const char kOpenCaption[] = "Открытие файла конфигурации";
const char kSaveCaption[] = "Сохранение конфигурации";
const char kFilter[] = "Файлы конфигурации (*.cnt)";
const char kDeviceName[] = "KRV614";
const char kSaveChanges[] = "Сохранить изменения?";


// Paths the file operations take: at most this many characters.
bool PathTooLong(const QString& path) { return path.size() > kMaxConfigPathLength; }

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

    // The unsaved-edits check runs shortly after user input, once for a burst of it.
    m_modifiedCheck = new QTimer(this);
    m_modifiedCheck->setSingleShot(true);
    m_modifiedCheck->setInterval(100);
    connect(m_modifiedCheck, &QTimer::timeout, this, &TForm1::CheckModified);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_pages = new TPages(m_store, this);
    m_identity = DisplayIdentity(PlaceholderIdentity());
    m_host = new WindowHost(*this);
    m_procedures = std::make_unique<DeviceProcedures>(m_store, *m_host, *m_host);
    BuildActions();
    BuildMenu();
    BuildToolBar();
    setCentralWidget(BuildCentre());
    BuildStatusBar();
    // The client area (tool bar, tree and editor, status bar) is fixed; the
    // menu bar comes on top of it.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    m_port.SetAfterOpen([this] { ComPort1AfterOpen(); });
    FormCreate();
    m_editTools = new EditTools(*this, this);
    m_editTools->AddMenu(menuBar(), menuBar()->findChild<QMenu*>(QStringLiteral("MenuSetup"))->menuAction());
    // The tool bar's fixed buttons leave no room: the search field sits at the menu bar's end.
    menuBar()->setCornerWidget(m_editTools->SearchField(), Qt::TopRightCorner);
    // The menu bar may have grown with the field; the client area keeps its size.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    ConnectMonitor();
    m_pages->SetHost(this);
    // Page switches encode into the store: the marker follows.
    connect(m_pages, &TPages::PageEncoded, this, &TForm1::ScheduleModifiedCheck);
    qApp->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::BuildActions()
{
    m_actions = std::make_unique<WindowActions>(this);
    connect(m_actions->FileNew1(), &QAction::triggered, this, &TForm1::FileNew1Execute);
    connect(m_actions->FileOpen1(), &QAction::triggered, this, &TForm1::FileOpen1Execute);
    connect(m_actions->FileSave1(), &QAction::triggered, this, &TForm1::FileSave1Execute);
    connect(m_actions->FileExportJson(), &QAction::triggered, this, &TForm1::FileExportJsonExecute);
    connect(m_actions->FileImportJson(), &QAction::triggered, this, &TForm1::FileImportJsonExecute);
    connect(m_actions->FileReport(), &QAction::triggered, this, &TForm1::FileReportExecute);
    connect(m_actions->FileExit1(), &QAction::triggered, this, &QWidget::close);
    connect(m_actions->ComPortConfig(), &QAction::triggered, this, &TForm1::ComPortConfigExecute);
    connect(m_actions->Abaut(), &QAction::triggered, this, &TForm1::AbautExecute);
    ConnectDeviceActions();
}

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(U("&Файл"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->addAction(m_actions->FileNew1());
    file->addAction(m_actions->FileOpen1());
    file->addAction(m_actions->FileSave1());
    file->addAction(m_actions->ControllerHistory());
    file->addSeparator();
    file->addAction(m_actions->FileExportJson());
    file->addAction(m_actions->FileImportJson());
    file->addAction(m_actions->FileReport());
    file->addSeparator();
    file->addAction(m_actions->FileExit1());
    QMenu* setup = bar->addMenu(U("&Настройка"));
    setup->setObjectName(QStringLiteral("MenuSetup"));
    setup->addAction(m_actions->ComPortConfig());
    AddLanguageMenu(setup, this);
    QMenu* device = bar->addMenu(U("&Контроллер"));
    device->setObjectName(QStringLiteral("MenuController"));
    device->addAction(m_actions->Programm());
    device->addAction(m_actions->ReadConf());
    device->addAction(m_actions->CompareConf());
    device->addSeparator();
    device->addAction(m_actions->ReadIMEICode());
    device->addSeparator();
    device->addAction(m_actions->Reconfigurate());
    device->addAction(m_actions->Reset());
    device->addAction(m_actions->FactoryConfig());
    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->addAction(m_actions->Abaut());
}

void TForm1::BuildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(33);
    bar->setIconSize(QSize(20, 20));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    auto add = [bar](QAction* a, int width) {
        bar->addAction(a);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        button->setObjectName(QStringLiteral("ToolButton") + a->objectName());
        button->setAutoRaise(true);
        if (width) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setFixedWidth(width);
        }
    };
    add(m_actions->FileNew1(), 0);
    add(m_actions->FileOpen1(), 0);
    add(m_actions->FileSave1(), 0);
    bar->addSeparator();
    add(m_actions->Programm(), 150);
    add(m_actions->ReadConf(), 148);
    add(m_actions->CompareConf(), 148);
    bar->addSeparator();
    add(m_actions->Reconfigurate(), 148);
    add(m_actions->Reset(), 148);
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
    m_openDirectory = m_programDirectory;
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
    MarkClean();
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
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    ShowTitle();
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

void TForm1::ArmTimer2(int milliseconds)
{
    m_timer2->start(milliseconds);
}

void TForm1::StopTimer2()
{
    m_timer2->stop();
}

bool TForm1::Timer2Armed() const
{
    return m_timer2->isActive();
}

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
    connect(&root, &RootPage::ControlRequested, this, &TForm1::SendControlCommand);
    connect(&root, &RootPage::SupportMailRequested, this, &TForm1::Button21Click);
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

QString TForm1::StatusPanelText(StatusPanel panel) const
{
    return m_statusPanels.at(std::size_t(panel))->text();
}

void TForm1::DisableDeviceActions()
{
    m_actions->DisableDeviceActions();
}

void TForm1::EnableDeviceActions()
{
    m_actions->EnableDeviceActions();
    // A procedure has ended: the store may have been read or programmed.
    ScheduleModifiedCheck();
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

int TForm1::FileMessage(const QString& caption, const QString& text, int buttons)
{
    return Ask(QMessageBox::Warning, caption, text, QMessageBox::StandardButtons(buttons), QMessageBox::NoButton,
               "FileMessage");
}

int TForm1::Ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault, const char* name)
{
    QMessageBox box(icon, caption, text, buttons, this);
    box.setObjectName(QLatin1String(name));
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "Да"},          {QMessageBox::No, "Нет"},        {QMessageBox::Save, "Сохранить"},
        {QMessageBox::Discard, "Не сохранять"}, {QMessageBox::Cancel, "Отмена"},
    };
    for (const auto& [button, label] : texts)
        if (QAbstractButton* b = box.button(button))
            b->setText(U(label));
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    return box.exec();
}

bool TForm1::SaveEditsFirst()
{
    if (!HasUnsavedEdits())
        return true;
    switch (Ask(QMessageBox::Question, windowTitle(), U(kSaveChanges),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                "SaveChangesMessage")) {
    case QMessageBox::Save: return SaveConfiguration();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

MainImageBytes TForm1::EncodedImage() const
{
    ConfigStore copy = m_store;
    if (FormPage* page = m_pages->GroupFor(m_shownPage))
        page->Encode(m_shownPage, copy);
    return copy.MainImage;
}

bool TForm1::HasUnsavedEdits() const
{
    return EncodedImage() != m_cleanImage;
}

void TForm1::MarkClean()
{
    m_cleanImage = EncodedImage();
    SetModified(false);
}

void TForm1::ScheduleModifiedCheck()
{
    m_modifiedCheck->start();
}

void TForm1::CheckModified()
{
    // Not while an operation may use the store; the end of the procedure checks again.
    if (m_host->Waiting() || m_closed)
        return;
    SetModified(HasUnsavedEdits());
}

void TForm1::SetModified(bool modified)
{
    if (isWindowModified() == modified)
        return;
    // The attribute alone: windowTitle() is the caption without a placeholder.
    setAttribute(Qt::WA_WindowModified, modified);
    ShowTitle();
}

void TForm1::ShowTitle()
{
    if (QWindow* shown = windowHandle())
        shown->setTitle(isWindowModified() ? windowTitle() + QStringLiteral(" *") : windowTitle());
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Setting the caption (the language file does) shows it without the marker.
    if (event->type() == QEvent::WindowTitleChange)
        ShowTitle();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        // Input to this window, its drop-down lists and its dialogs.
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget())
            if (w == this) {
                ScheduleModifiedCheck();
                break;
            }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FileNew1Execute()
{
    if (!SaveEditsFirst())
        return;
    m_store.SetDefaultMainImage();
    m_pages->DecodePage(m_shownPage);
    SetStatusPanel(StatusPanel::File, QString::fromLatin1(kAutosaveFileName));
    MarkClean();
    m_editTools->DefaultsSet();
}

void TForm1::FileOpen1Execute()
{
    OpenConfigurationIn(m_openDirectory);
}

void TForm1::OpenConfigurationIn(const QString& directory)
{
    if (!SaveEditsFirst())
        return;
    QFileDialog dialog(this, U(kOpenCaption), directory, U(kFilter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("cnt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    const int result = PathTooLong(path) ? LoadCannotOpen : LoadConfigFile(m_store, NativePath(path));
    if (result != LoadOk) {
        FileMessage(U(kOpenCaption), U(LoadResultMessage(result)), QMessageBox::Ok);
        return;
    }
    m_pages->DecodePage(m_shownPage);
    SetStatusPanel(StatusPanel::File, path);
    MarkClean();
    m_editTools->FileOpened();
}

void TForm1::FileSave1Execute()
{
    (void)SaveConfiguration();
}

bool TForm1::SaveConfiguration()
{
    const QString proposed = StatusPanelText(StatusPanel::File);
    m_pages->EncodePage(m_shownPage);
    m_pages->DecodePage(m_shownPage);
    // No folder of its own: the working directory, or the folder of the proposed file.
    QFileDialog dialog(this, U(kSaveCaption), QDir::currentPath(), U(kFilter));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, in our words
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("cnt"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    if (PathTooLong(path)) {
        FileMessage(U(kSaveCaption), U("Невозможно сохранить файл"), QMessageBox::Ok);
        return false;
    }
    if (QFileInfo::exists(path) &&
        FileMessage(U(kSaveCaption), U("Файл уже существует, заменить?"), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return false;
    if (SaveConfigFile(m_store, NativePath(path)) != 0) {
        FileMessage(U(kSaveCaption), U("Невозможно сохранить файл"), QMessageBox::Ok);
        return false;
    }
    SetStatusPanel(StatusPanel::File, path);
    MarkClean();
    return true;
}

void TForm1::FileExportJsonExecute()
{
    m_pages->EncodePage(m_shownPage);
    m_pages->DecodePage(m_shownPage);
    ExportJson(this, m_store.MainImage);
}

void TForm1::FileImportJsonExecute()
{
    m_pages->EncodePage(m_shownPage);
    if (ImportJson(this, m_store.MainImage))
        m_pages->DecodePage(m_shownPage);
}

void TForm1::FileReportExecute()
{
    m_pages->EncodePage(m_shownPage);
    m_pages->DecodePage(m_shownPage);
    std::optional<ReportIdentity> identity;
    if (m_identity.name != DisplayIdentity(PlaceholderIdentity()).name)
        identity = ReportIdentity{m_identity.name, m_identity.version, m_identity.imei};
    SaveReport(this, m_store.MainImage, StatusPanelText(StatusPanel::File), identity, this);
}

void TForm1::ComPortConfigExecute()
{
    // Nothing else uses the port while the dialog tries it; the worker that
    // starts afterwards polls the port chosen.
    m_host->StopMonitoring();
    {
        TFormCOMPortConfig dialog(
            m_port, [this](const QString& text) { SetStatusPanel(StatusPanel::Port, text); }, this);
        dialog.SetTexts(U(SharedText(SharedTextId::PortDialogCaption)),
                        U(SharedText(SharedTextId::PortErrorText)));
        dialog.exec();
    }
    m_host->StartMonitoring();
}

void TForm1::AbautExecute()
{
    TAboutBox box(windowTitle(), U(SharedText(SharedTextId::AboutVersionCaption)),
                  m_supportedVersions, this);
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
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("KRV Configurator"),
                                U("Программа уже запущена"), QMessageBox::Ok, this);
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
    WriteSettings(NativePath(m_programDirectory), ToCp1251(m_port.PortName()));
    if (m_shownPage >= 0)
        m_pages->EncodePage(m_shownPage);
    // The window is closing: a failed autosave has nobody left to tell.
    (void)SaveConfigFile(m_store, kAutosaveFileName);
}

// ---- the controller ----------------------------------------------------------

void TForm1::ConnectDeviceActions()
{
    connect(m_actions->ReadConf(), &QAction::triggered, this, &TForm1::ReadConfExecute);
    connect(m_actions->Programm(), &QAction::triggered, this, &TForm1::ProgrammExecute);
    connect(m_actions->CompareConf(), &QAction::triggered, this, &TForm1::CompareConfExecute);
    connect(m_actions->Reset(), &QAction::triggered, this, &TForm1::ResetExecute);
    connect(m_actions->FactoryConfig(), &QAction::triggered, this, &TForm1::FactoryConfigExecute);
    connect(m_actions->Reconfigurate(), &QAction::triggered, this, &TForm1::ReconfigurateExecute);
    connect(m_actions->ReadIMEICode(), &QAction::triggered, this, &TForm1::ReadIMEICodeExecute);
    connect(m_actions->ControllerHistory(), &QAction::triggered, this, &TForm1::ControllerHistoryExecute);
    // The system parameters page's two transfers.
    if (auto* page = qobject_cast<SystemParametersPage*>(m_pages->GroupFor(kSystemParametersPage))) {
        m_host->SetSystemTargets(page->LabelSysParMsg(), page->ProgressBarSysPar());
        connect(page, &SystemParametersPage::ReadRequested, this, [this] {
            if (m_procedures->ReadSystemParameters() == Result::Ok)
                m_editTools->SystemParametersTransferred(true);
        });
        connect(page, &SystemParametersPage::ProgramRequested, this, [this] {
            if (m_procedures->ProgramSystemParameters() == Result::Ok)
                m_editTools->SystemParametersTransferred(false);
        });
    }
}

void TForm1::ShowIdentity(const IdentityTexts& identity)
{
    m_identity = identity;
    if (identity.imei.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        m_controllerImei = identity.imei;
    const std::pair<const char*, const QString*> labels[] = {
        {"iDeviceNameLabel", &identity.name},   {"iModificationLabel", &identity.modification},
        {"iHardVerLabel", &identity.hardware},  {"iSoftVerLabel", &identity.software},
        {"iBLLabel", &identity.bootloader},     {"iDateLabel", &identity.date},
        {"iLabelCountryCode", &identity.country}, {"iLabelDevSNLocked", &identity.binding},
        {"iGSMIMEILabel", &identity.imei},      {"iLabelDevSN", &identity.unique},
    };
    for (const auto& [name, text] : labels)
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(*text);
    SetStatusPanel(StatusPanel::Version, identity.version);
}

QWidget* TForm1::EditorArea() const
{
    return m_editor;
}

void TForm1::SelectPage(int pageIndex)
{
    if (QTreeWidgetItem* node = NodeOf(m_tree, pageIndex))
        m_tree->setCurrentItem(node);
}

void TForm1::ReadConfExecute()
{
    // What the procedure's switch to the root page will leave in the store.
    const MainImageBytes before = EncodedImage();
    const Result result = m_editTools->RunProcedure([this] { return m_procedures->ReadConf(); }, true);
    if (result == Result::Ok)
        (void)KeepHistory(m_store, m_controllerImei, QStringLiteral("read"));
    // Read, or replaced by the defaults for want of a valid image.
    if (result == Result::Ok || m_store.MainImage != before)
        MarkClean();
}

void TForm1::ProgrammExecute()
{
    if (m_editTools->RunProcedure([this] { return m_procedures->Programm(); }, false) == Result::Ok) {
        (void)KeepHistory(m_store, m_controllerImei, QStringLiteral("program"));
        MarkClean();
    }
}

void TForm1::CompareConfExecute()
{
    // A complete read leaves the controller's image here; otherwise it stays
    // equal to ours and there is nothing to list.
    MainImageBytes controller = m_store.MainImage;
    const Result result = m_procedures->CompareConf(&controller);
    if (result == Result::Ok || controller != m_store.MainImage)
        m_editTools->ControllerCompared(controller);
    if (result == Result::Ok || controller == m_store.MainImage)
        return;
    std::vector<DifferenceLine> lines = DifferenceLines(
        controller, m_store.MainImage, [this](const CatalogueField& f) { return ShownCaption(f, this); },
        [this](const CatalogueField& f) { return UnitBeside(f, this); });
    if (lines.empty())
        return;
    // One list at a time; it stays open while the user visits the fields.
    if (auto* previous = findChild<TFormCompare*>(QStringLiteral("FormCompare")))
        previous->close();
    auto* dialog = new TFormCompare(
        std::move(lines), U("Параметры, которые отличаются (страница / параметр: контроллер -> текущая конфигурация):"),
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TFormCompare::OpenFieldRequested, this, &TForm1::ShowField);
    dialog->show();
}

void TForm1::ShowField(const CatalogueField* field)
{
    if (TFormCompare::PageOfField(*field) >= 0)
        (void)GoToField(*this, *field);
}

void TForm1::ControllerHistoryExecute()
{
    const QString folder = HistoryFolder(m_controllerImei);
    OpenConfigurationIn(QFileInfo(folder).isDir() ? folder : HistoryRoot());
}

void TForm1::ResetExecute()
{
    (void)m_procedures->Reset();
}

void TForm1::FactoryConfigExecute()
{
    if (Ask(QMessageBox::Question, U(kFactoryCaption), U(kFactoryQuestion), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No, "FactoryConfigQuestion") != QMessageBox::Yes)
        return;
    const MainImageBytes before = EncodedImage();
    // The controller's configuration goes into its history first, so that it
    // can be put back; without it the user decides whether to go on.
    const auto keepFirst = [this](const MainImageBytes* controller) {
        if (controller) {
            ConfigStore old;
            old.MainImage = *controller;
            if (!KeepHistory(old, m_controllerImei, QStringLiteral("before-factory")).isEmpty())
                return true;
        }
        return Ask(QMessageBox::Warning, U(kFactoryCaption), U(kFactoryWithoutHistory),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "FactoryWithoutHistoryQuestion") ==
               QMessageBox::Yes;
    };
    (void)m_editTools->RunProcedure([&] { return m_procedures->FactoryConfig(keepFirst); }, true);
    if (m_store.MainImage != before)
        MarkClean();
}

void TForm1::ReconfigurateExecute()
{
    if (m_editTools->RunProcedure([this] { return m_procedures->Reconfigurate(); }, false) == Result::Ok) {
        (void)KeepHistory(m_store, m_controllerImei, QStringLiteral("reconfigure"));
        MarkClean();
    }
}

void TForm1::ReadIMEICodeExecute()
{
    if (m_procedures->ReadIMEICode() == Result::Ok)
        QGuiApplication::clipboard()->setText(QStringLiteral("IMEI: ") + m_identity.imei);
}

QString TForm1::SupportSubject() const
{
    const IdentityTexts& id = m_identity;
    if (id.name == QLatin1String("--------"))
        return U("KRV614, нет информации о версии устройства");
    return id.name + QLatin1Char('-') + id.modification + QStringLiteral("-h") + id.hardware + QStringLiteral("-s") +
           id.software + QLatin1Char('-') + id.date + QLatin1Char('-') + id.country + QStringLiteral("-d") +
           id.bootloader + QStringLiteral("-IDi:") + id.unique + QStringLiteral("-IMEI:") + id.imei;
}

QUrl TForm1::SupportMailUrl() const
{
    // The subject's text is kept whole; only the URL form encodes what a link
    // cannot carry (blanks, Cyrillic, the identifier's line break).
    QUrl url(QStringLiteral("mailto:") + QLatin1String(kSupportMail));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), SupportSubject());
    url.setQuery(query);
    return url;
}

void TForm1::Button21Click()
{
    QDesktopServices::openUrl(SupportMailUrl());
}

void TForm1::SetClockEditing(bool editing)
{
    m_monitor->SetClockEditing(editing);
}

int TForm1::SendClock(const QString& text)
{
    return static_cast<int>(m_procedures->SendClock(ClockPayload(text.toStdString())));
}

QString TForm1::NodeText(int pageIndex) const
{
    if (const QTreeWidgetItem* node = NodeOf(m_tree, pageIndex))
        return node->text(0);
    return PageHost::NodeText(pageIndex);
}

void TForm1::SendControlCommand(const std::array<std::uint8_t, 3>& payload)
{
    (void)m_procedures->SendControl(payload);
}

} // namespace krv
