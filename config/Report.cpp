/*
 * Builds the commissioning report as one HTML string. Each value comes from the field's dump form
 * (FieldJsonValue) and is turned into display text by ValueText. ReportHtml walks the MainImage
 * catalogue page by page and writes a row of caption, current value and factory value for each
 * reported field. In differences mode it keeps only the fields that differ from the factory image.
 * A secret field shows only whether its first byte is non-zero, never its text. A page with no
 * rows gets no heading. Pictures are appended at the end as base64 data URLs.
 */
#include "Report.h"

#include "Captions.h"
#include "ConfigStore.h"
#include "FieldValues.h"
#include "JsonConfig.h"
#include "UiText.h"

#include <QJsonObject>
#include <QLocale>

namespace krv {
namespace {

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The shown value of a field from its dump form: texts as they are, a list's
// item text, flags as "вкл" / "выкл", a scenario step as duration and level.
QString ValueText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? U("вкл") : U("выкл");
    // Shortest round-trip form: 5.0 prints as "5" and 0.1 as "0.1", with no trailing zeros.
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String: return v.toString();
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        // A list value carries "item" with its text. When "item" is not a string, the number comes
        // from "value", or else "index", so index 7 with no item text shows "нет пункта (7)".
        if (o.contains(QLatin1String("item"))) {
            const QJsonValue item = o.value(QLatin1String("item"));
            if (item.isString())
                return U(item.toString());
            const QJsonValue number = o.contains(QLatin1String("value")) ? o.value(QLatin1String("value"))
                                                                         : o.value(QLatin1String("index"));
            return U("нет пункта (") + ValueText(number) + QLatin1Char(')');
        }
        // A scenario step is shown as its duration, a space, and its level text.
        if (o.contains(QLatin1String("duration")))
            return ValueText(o.value(QLatin1String("duration"))) + QLatin1Char(' ') +
                   U(o.value(QLatin1String("level")).toString());
        // Other objects, arrays and null all fall through to an empty string.
        break;
    }
    default: break;
    }
    return {};
}

// Reserved bytes and bits mean nothing to the reader.
bool Reported(const CatalogueField& f) { return f.kind != FieldKind::Reserved && f.kind != FieldKind::WrittenZero; }

const char kStyle[] = "body { font-family: 'DejaVu Sans', sans-serif; font-size: 9pt; }"
                      "h1 { font-size: 15pt; } h2 { font-size: 11pt; margin-top: 14px; margin-bottom: 4px; }"
                      "th { background-color: #e0e0e0; text-align: left; }"
                      "";

QString Row(const QString& a, const QString& b)
{
    // Both cells are HTML-escaped. The first is fixed at half the table width, which lines up with
    // the 50% caption column of the page tables.
    return QStringLiteral("<tr><td width=\"50%\">") + Escaped(a) + QStringLiteral("</td><td>") + Escaped(b) +
           QStringLiteral("</td></tr>\n");
}

// Rules between rows only: cell borders cost the printing a third of its time.
const char kTable[] = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">\n";

} // namespace

QString BuiltInCaption(const CatalogueField& field)
{
    const std::string caption = FieldCaption(field);
    // An empty built-in caption falls back to the control name.
    return QString::fromStdString(caption.empty() ? field.control : caption);
}

bool IsSecretField(const CatalogueField& field)
{
    // Matching is by exact control name against this fixed list only.
    static const char* const kSecrets[] = {"MaskEditSysPassword", "MaskEditPassword", "MaskEditDTMFPass", "MaskEditPIN",
                                           "GprsPassword"};
    for (const char* control : kSecrets)
        if (field.control == control)
            return true;
    return false;
}

QString ShownFieldValue(const CatalogueField& field, std::span<const std::uint8_t> block)
{
    return ValueText(FieldJsonValue(field, block));
}

QString ReportValue(const CatalogueField& field, std::span<const std::uint8_t> mainImage)
{
    // The text is never read; only its first byte decides. A zero byte (an empty text) shows "не
    // задан", and anything else shows "задан".
    if (IsSecretField(field))
        return mainImage[field.at.offset] != 0 ? U("задан") : U("не задан");
    return ShownFieldValue(field, mainImage);
}

QString ReportHtml(std::span<const std::uint8_t> mainImage, const ReportRequest& request)
{
    // The factory image serves both as the reference for FieldDiffers and as the source of the
    // third column.
    const MainImageBytes& factory = FactoryMainImage();
    const QString title = U("Отчёт о конфигурации контроллера KRV614");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + Escaped(title) +
                   QStringLiteral("</title>\n<style>") + QLatin1String(kStyle) +
                   QStringLiteral("</style></head>\n<body>\n<h1>") + Escaped(title) + QStringLiteral("</h1>\n");

    html += QLatin1String(kTable);
    html += Row(U("Дата"), request.date.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    html += Row(U("Файл конфигурации"), request.fileName);
    // Without an identity, the three identity rows are replaced by a single "не опознан" row.
    if (request.identity) {
        html += Row(U("Устройство"), request.identity->device);
        html += Row(U("Версия"), request.identity->version);
        html += Row(U("IMEI"), request.identity->imei);
    } else {
        html += Row(U("Контроллер"), U("не опознан"));
    }
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<p>") +
            (request.allFields ? U("Все параметры конфигурации.")
                               : U("Параметры, отличающиеся от заводской конфигурации.")) +
            QStringLiteral("</p>\n");
    // This counts rows over all pages. It stays 0 only when no reported field differs, or, with
    // allFields, when no field is reportable at all.
    int shown = 0;
    for (const CataloguePage& page : CataloguePages(BlockId::MainImage)) {
        QString rows;
        for (const CatalogueField* f : page.fields) {
            // Reserved and written-zero fields are always skipped. In differences mode, fields
            // equal to the factory value are skipped too.
            if (!Reported(*f) || (!request.allFields && !FieldDiffers(*f, mainImage, factory)))
                continue;
            // The caption comes from request.caption (BuiltInCaption by default), so a caller can
            // supply its own captions. Every cell is escaped before it is inserted.
            rows += QStringLiteral("<tr><td>") + Escaped(request.caption(*f)) + QStringLiteral("</td><td>") +
                    Escaped(ReportValue(*f, mainImage)) + QStringLiteral("</td><td>") +
                    Escaped(ReportValue(*f, factory)) + QStringLiteral("</td></tr>\n");
            ++shown;
        }
        // The heading and table are emitted only after rows exist, so pages with nothing to show
        // leave no empty section behind.
        if (rows.isEmpty())
            continue;
        html += QStringLiteral("<h2>") + Escaped(QString::fromStdString(page.name)) + QStringLiteral("</h2>\n") +
                QLatin1String(kTable) + QStringLiteral("<tr><th width=\"50%\">") + U("Параметр") +
                QStringLiteral("</th><th width=\"25%\">") + U("Значение") + QStringLiteral("</th><th width=\"25%\">") +
                U("Заводское значение") + QStringLiteral("</th></tr>\n") + rows + QStringLiteral("</table>\n");
    }
    // This note replaces the per-page tables when nothing was printed; the pictures still follow
    // it.
    if (shown == 0)
        html += QStringLiteral("<p>") + U("Конфигурация совпадает с заводской.") + QStringLiteral("</p>\n");
    // The pictures travel inside the document as data URLs.
    for (const ReportPicture& picture : request.pictures)
        html += QStringLiteral("<h2>") + Escaped(picture.title) +
                QStringLiteral("</h2>\n<p><img src=\"data:image/png;base64,") +
                QString::fromLatin1(picture.png.toBase64()) + QStringLiteral("\" width=\"600\"></p>\n");
    return html + QStringLiteral("</body></html>\n");
}

} // namespace krv
