#include "ReportFile.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace krv {
namespace {

QByteArray PdfOf(const QString& html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("KRV614"));
        writer.setCreator(QStringLiteral("krv-configurator"));
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        doc.setHtml(html);
        // Laid out on the writer's pages, with page numbers at their foot.
        doc.print(&writer);
    }
    return buffer.data();
}

} // namespace

ReportFormat ReportFormatOf(const QString& path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ReportFormat::Pdf;
    if (path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return ReportFormat::Html;
    return ReportFormat::None;
}

bool WriteReportFile(const QString& html, const std::string& path)
{
    QByteArray bytes;
    switch (ReportFormatOf(QString::fromStdString(path))) {
    case ReportFormat::Pdf: bytes = PdfOf(html); break;
    case ReportFormat::Html: bytes = html.toUtf8(); break;
    case ReportFormat::None: return false;
    }
    if (bytes.isEmpty())
        return false;
    const std::span<const unsigned char> parts[] = {
        {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())}};
    return WriteFileAtomically(path, parts);
}

} // namespace krv
