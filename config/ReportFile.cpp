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
        // Laid out once on pages of the writer's printable area, in the
        // document's own 96 units per inch: print() then takes the pages as
        // they are, where without a page size it lays the whole document out
        // again on a copy (half the time of a long report).
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Point);
        doc.setPageSize(area.size() * (96.0 / 72.0));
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
