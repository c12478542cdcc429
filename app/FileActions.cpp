/*
 * Turns the window's file actions into changes of the store. The window, its pages and status bar
 * are reached through WindowSide, the clean state is kept in UnsavedEdits, and EditTools is told
 * when the configuration was replaced. New and open pass SaveEditsFirst before they replace
 * anything. Save, export and report encode the shown page's controls into the store before they
 * read it, and a store that changed is decoded back into the shown page. The file status panel
 * holds the current path and gives the save dialog its proposed name.
 */
#include "FileActions.h"

#include "ConfigFile.h"
#include "DeviceIdentity.h"
#include "DocumentActions.h"
#include "EditTools.h"
#include "History.h"
#include "NativePath.h"
#include "Pages.h"
#include "Questions.h"
#include "UiText.h"
#include "UnsavedEdits.h"
#include "WindowActions.h"
#include "WindowSide.h"

#include <QAction>
#include <QFileInfo>

namespace krv {
namespace {

const char kOpenCaption[] = "Открытие файла конфигурации";
const char kSaveCaption[] = "Сохранение конфигурации";
const char kFilter[] = "Файлы конфигурации (*.cnt)";
const char kCannotSave[] = "Невозможно сохранить файл";

} // namespace

// The window, UnsavedEdits and EditTools are held by reference, so they must outlive this object.
FileActions::FileActions(WindowSide& window, UnsavedEdits& unsaved, EditTools& edits, QString openDirectory,
                         QObject* parent)
    : QObject(parent), m_window(window), m_unsaved(unsaved), m_edits(edits), m_openDirectory(std::move(openDirectory))
{
}

// `this` is the context of each connection, so the connections end when FileActions is destroyed.
void FileActions::Connect(const WindowActions& actions)
{
    connect(actions.FileNew1(), &QAction::triggered, this, &FileActions::FileNew1Execute);
    connect(actions.FileOpen1(), &QAction::triggered, this, &FileActions::FileOpen1Execute);
    connect(actions.FileSave1(), &QAction::triggered, this, &FileActions::FileSave1Execute);
    connect(actions.FileExportJson(), &QAction::triggered, this, &FileActions::FileExportJsonExecute);
    connect(actions.FileImportJson(), &QAction::triggered, this, &FileActions::FileImportJsonExecute);
    connect(actions.FileReport(), &QAction::triggered, this, &FileActions::FileReportExecute);
    connect(actions.ControllerHistory(), &QAction::triggered, this, &FileActions::ControllerHistoryExecute);
}

bool FileActions::SaveEditsFirst()
{
    if (!m_unsaved.Present())
        return true;
    QWidget* parent = m_window.Widget();
    // Save returns what SaveConfiguration returns, so a cancelled save dialog or a failed write
    // also stops the replacement. Discard goes on, and Cancel or closing the box returns false.
    switch (AskUser(parent, QMessageBox::Question, parent->windowTitle(), U("Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                    "SaveChangesMessage")) {
    case QMessageBox::Save: return SaveConfiguration();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void FileActions::FileNew1Execute()
{
    if (!SaveEditsFirst())
        return;
    // The store gets the defaults and the shown page shows them before the status and clean mark
    // are set; the EditTools hook comes last, after the store is final.
    m_window.Store().SetDefaultMainImage();
    m_window.Pages().DecodePage(m_window.ShownPage());
    m_window.SetStatusPanel(StatusPanel::File, QString::fromLatin1(kAutosaveFileName));
    m_unsaved.MarkClean();
    m_edits.DefaultsSet();
}

void FileActions::FileOpen1Execute() { OpenConfigurationIn(m_openDirectory); }

void FileActions::ControllerHistoryExecute()
{
    // A controller whose history folder is not yet a directory falls back to HistoryRoot.
    const QString folder = HistoryFolder(m_window.ControllerImei());
    OpenConfigurationIn(QFileInfo(folder).isDir() ? folder : HistoryRoot());
}

void FileActions::OpenConfigurationIn(const QString& directory)
{
    if (!SaveEditsFirst())
        return;
    QWidget* parent = m_window.Widget();
    const QString path = ChooseFile(parent, {.caption = U(kOpenCaption),
                                             .filter = U(kFilter),
                                             .suffix = QStringLiteral("cnt"),
                                             .mode = QFileDialog::AcceptOpen,
                                             .directory = directory,
                                             .name = "OpenDialog1",
                                             .maxPathLength = kMaxConfigPathLength,
                                             .tooLongText = U(LoadResultMessage(LoadCannotOpen))});
    // An empty path is a cancelled dialog: nothing changes.
    if (path.isEmpty())
        return;
    const int result = LoadConfigFile(m_window.Store(), NativePath(path));
    // After a failed load only the warning is shown; the page, status, clean mark and hook are
    // left alone.
    if (result != LoadOk) {
        AskUser(parent, QMessageBox::Warning, U(kOpenCaption), U(LoadResultMessage(result)), QMessageBox::Ok);
        return;
    }
    m_window.Pages().DecodePage(m_window.ShownPage());
    m_window.SetStatusPanel(StatusPanel::File, path);
    m_unsaved.MarkClean();
    m_edits.FileOpened();
}

bool FileActions::SaveConfiguration()
{
    // The status panel's path is read first, as the proposed name; the encode makes the file hold
    // the edits on the shown page.
    const QString proposed = m_window.StatusPanelText(StatusPanel::File);
    EncodeShownPage();
    // No folder of its own: the working directory, or the folder of the proposed file.
    QWidget* parent = m_window.Widget();
    const QString path = ChooseFile(parent, {.caption = U(kSaveCaption),
                                             .filter = U(kFilter),
                                             .suffix = QStringLiteral("cnt"),
                                             .mode = QFileDialog::AcceptSave,
                                             .proposed = proposed,
                                             .name = "SaveDialog1",
                                             .maxPathLength = kMaxConfigPathLength,
                                             .tooLongText = U(kCannotSave)});
    if (path.isEmpty())
        return false;
    // Any nonzero result is a failure. The status and clean mark then stay as they were, and false
    // reaches SaveEditsFirst, which stops the replacement.
    if (SaveConfigFile(m_window.Store(), NativePath(path)) != 0) {
        AskUser(parent, QMessageBox::Warning, U(kSaveCaption), U(kCannotSave), QMessageBox::Ok);
        return false;
    }
    m_window.SetStatusPanel(StatusPanel::File, path);
    m_unsaved.MarkClean();
    return true;
}

void FileActions::EncodeShownPage()
{
    m_window.Pages().EncodePage(m_window.ShownPage());
    m_window.Pages().DecodePage(m_window.ShownPage());
}

void FileActions::FileExportJsonExecute()
{
    EncodeShownPage();
    ExportJson(m_window.Widget(), m_window.Store().MainImage);
}

void FileActions::FileImportJsonExecute()
{
    // Only encoded here, and decoded only on a successful import, so a rejected import leaves the
    // controls as they were.
    m_window.Pages().EncodePage(m_window.ShownPage());
    if (ImportJson(m_window.Widget(), m_window.Store().MainImage))
        m_window.Pages().DecodePage(m_window.ShownPage());
}

void FileActions::FileReportExecute()
{
    EncodeShownPage();
    const IdentityTexts& shown = m_window.ShownIdentity();
    std::optional<ReportIdentity> identity;
    // The report gets an identity only when the shown name differs from the placeholder's display
    // name; otherwise it gets none.
    if (shown.name != DisplayIdentity(PlaceholderIdentity()).name)
        identity = ReportIdentity{shown.name, shown.version, shown.imei};
    SaveReport(m_window.Widget(), m_window.Store().MainImage, m_window.StatusPanelText(StatusPanel::File), identity,
               m_window.Widget());
}

} // namespace krv
