#pragma once
// The report written to a file: HTML as it is (UTF-8), or printed to a PDF
// document of A4 pages through Qt's text layout. Apart from krv_config: the
// printing needs Qt Gui, and a QGuiApplication must exist (an offscreen one
// will do). Main thread.
#include <QString>

#include <string>

namespace krv {

enum class ReportFormat { None, Html, Pdf };

// The format a file name asks for: ".pdf", ".html" or ".htm" (any case).
ReportFormat ReportFormatOf(const QString& path);

// Writes `html` to `path` (a native path) in the format its name asks for,
// atomically (AtomicFile.h). False on any failure, or for a name of no
// known format; an earlier file of that name is then left as it was.
[[nodiscard]] bool WriteReportFile(const QString& html, const std::string& path);

} // namespace krv
