#include "ReportFile.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace krv {
namespace {

// A document that reads the report's pictures from their data URLs.
class ReportDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QString url = name.toString();
        if (type == QTextDocument::ImageResource && url.startsWith(QLatin1String("data:image/png;base64,")))
            return QImage::fromData(QByteArray::fromBase64(url.mid(url.indexOf(QLatin1Char(',')) + 1).toLatin1()),
                                    "PNG");
        return QTextDocument::loadResource(type, name);
    }
};

QByteArray PdfOf(const QString& html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("KRV614"));
        writer.setCreator(QStringLiteral("krv-configurator"));
        ReportDocument doc;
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
