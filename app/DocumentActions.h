#pragma once
// The window's configuration documents: the configuration exported as JSON
// text (the form krvctl dump writes), such a text imported over it with every
// value checked first, and the commissioning report as PDF or HTML. Each asks
// for a file with its own dialog and tells its failures in a message box.
// The caller encodes the shown page before and decodes it after. Main thread.
#include "ConfigStore.h"
#include "Report.h"

#include <optional>
#include <vector>

class QWidget;

namespace krv {

// "Экспорт в JSON...": writes the dump of `image` to the file chosen.
void ExportJson(QWidget* parent, const MainImageBytes& image);

// "Импорт из JSON...": applies the chosen text over `image`. On any problem
// all of them are shown in one message box and `image` is left as it was.
// True when the text was applied.
[[nodiscard]] bool ImportJson(QWidget* parent, MainImageBytes& image);

// The wiring pictures the pages under `pagesRoot` show, for the report.
std::vector<ReportPicture> WiringPictures(const QWidget* pagesRoot);

// "Отчёт...": writes the report on `image` (named `fileName`, with the
// controller's identity when one was identified) to the PDF or HTML file chosen.
// Fields are named by their captions as the pages under `pagesRoot` show them.
void SaveReport(QWidget* parent, const MainImageBytes& image, const QString& fileName,
                const std::optional<ReportIdentity>& identity, const QWidget* pagesRoot);

} // namespace krv
