/*
 * Exports the main image as JSON text, imports such text over it, and writes the configuration
 * report. Each of the three asks for a path through ChooseFile with its own caption, filter and
 * default suffix. An empty path, a cancelled dialog, ends it silently. Failures are told through
 * Message. The report names fields by the captions the live pages under pagesRoot show, falling
 * back to the built-in ones, and carries the wiring pictures drawn from the page widgets.
 */
#include "DocumentActions.h"

#include "AtomicFile.h"
#include "FieldCaptions.h"
#include "JsonConfig.h"
#include "NativePath.h"
#include "PageTable.h"
#include "Picture.h"
#include "Questions.h"
#include "ReportFile.h"
#include "UiText.h"

#include <QDateTime>
#include <QFileInfo>

namespace krv {
namespace {

const char kExportCaption[] = "Экспорт в JSON";
const char kImportCaption[] = "Импорт из JSON";
const char kReportCaption[] = "Отчёт о конфигурации";
const char kJsonFilter[] = "Файлы JSON (*.json)";

// Every document failure goes through one warning box with a single Ok button; `details` is passed
// on for the box's expandable text.
void Message(QWidget* parent, const char* caption, const QString& text, const QString& details = {})
{
    AskUser(parent, QMessageBox::Warning, U(caption), text, QMessageBox::Ok, QMessageBox::NoButton, "DocumentMessage",
            details);
}

} // namespace

void ExportJson(QWidget* parent, const MainImageBytes& image)
{
    const QString path = ChooseFile(parent, {U(kExportCaption), U(kJsonFilter), QStringLiteral("json"),
                                             QFileDialog::AcceptSave});
    if (path.isEmpty())
        return;
    const std::string text = DumpJson(BlockId::MainImage, image);
    // WriteFileAtomically takes a list of byte spans; the whole dump goes out as the only one.
    const std::span<const unsigned char> parts[] = {{reinterpret_cast<const unsigned char*>(text.data()), text.size()}};
    if (!WriteFileAtomically(NativePath(path), parts))
        Message(parent, kExportCaption, U("Невозможно сохранить файл"));
}

bool ImportJson(QWidget* parent, MainImageBytes& image)
{
    const QString path = ChooseFile(parent, {U(kImportCaption), U(kJsonFilter), QStringLiteral("json"),
                                             QFileDialog::AcceptOpen});
    if (path.isEmpty())
        return false;
    // Only the file's bare name, not its folder, is handed to ApplyJsonFile alongside the native
    // path.
    const std::vector<std::string> problems = ApplyJsonFile(BlockId::MainImage, NativePath(path), image,
                                                            QFileInfo(path).fileName().toStdString());
    if (problems.empty())
        return true;
    QStringList lines;
    for (const std::string& problem : problems)
        lines << QString::fromStdString(problem);
    // The main text gives the count of problems; the details hold every problem, one per line.
    Message(parent, kImportCaption, U("Конфигурация не изменена. Ошибок в файле: %1").arg(problems.size()),
            lines.join(QLatin1Char('\n')));
    return false;
}

std::vector<ReportPicture> WiringPictures(const QWidget* pagesRoot)
{
    // The pictures of the "Входы" and "Выходы" pages, as the pages draw them.
    constexpr int kWidth = 1200;
    std::vector<ReportPicture> pictures;
    // Each picture widget is looked up by object name among all descendants of pagesRoot. A
    // missing widget or an empty PNG is skipped, so the list holds zero, one or two pictures.
    for (const auto& [name, page] : {std::pair{"ImageKRV614InsBase", PageGroup::InputsCommon},
                                     std::pair{"ImageKRV614OutsBase", PageGroup::Outputs}})
        if (const auto* picture = pagesRoot->findChild<const TPicture*>(QLatin1String(name)))
            if (const QByteArray png = picture->Png(kWidth); !png.isEmpty())
                pictures.push_back({U(PageName(PageOf(page))), png});
    return pictures;
}

void SaveReport(QWidget* parent, const MainImageBytes& image, const QString& fileName,
                const std::optional<ReportIdentity>& identity, const QWidget* pagesRoot)
{
    const QString path = ChooseFile(parent, {U(kReportCaption), U("Документ PDF (*.pdf);;Страница HTML (*.html)"),
                                             QStringLiteral("pdf"), QFileDialog::AcceptSave});
    if (path.isEmpty())
        return;
    // The caption lambda copies pagesRoot, so it stays usable while ReportHtml runs.
    const QString html = ReportHtml(image, {.date = QDateTime::currentDateTime(),
                                            .fileName = fileName,
                                            .identity = identity,
                                            .caption =
                                                [pagesRoot](const CatalogueField& f) {
                                                    const QString shown = ShownCaption(f, pagesRoot);
                                                    return shown.isEmpty() ? BuiltInCaption(f) : shown;
                                                },
                                            .pictures = WiringPictures(pagesRoot)});
    if (!WriteReportFile(html, NativePath(path)))
        Message(parent, kReportCaption, U("Невозможно сохранить файл"));
}

} // namespace krv
