#pragma once
// The commissioning report: a document for the customer and the installer's
// records with the date, the configuration's file name, the controller's
// identity when one was identified, and the fields that differ from the
// factory configuration (or every field), page by page, by caption and shown
// value. Passwords and the PIN are never printed, only whether they are set.
// The document is HTML; ReportPdf.h prints it. Qt Core only; any thread.
#include "Catalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace krv {

// The caption a field is shown under.
using CaptionOf = std::function<QString(const CatalogueField&)>;
// The field's built-in caption; the control name for a field no page shows.
QString BuiltInCaption(const CatalogueField& field);

struct ReportIdentity {
    QString device;
    QString version;
    QString imei;
};

// A wiring picture the report shows at its end.
struct ReportPicture {
    QString title; // "Входы", "Выходы"
    QByteArray png;
};

struct ReportRequest {
    QDateTime date;
    QString fileName;
    std::optional<ReportIdentity> identity; // none when no controller was identified
    bool allFields = false;                 // every field, not only those that differ from the factory's
    CaptionOf caption = BuiltInCaption;
    std::vector<ReportPicture> pictures; // none from krvctl, which draws no pictures
};

// True for the fields whose value the report never shows (passwords, PIN).
bool IsSecretField(const CatalogueField& field);

// A field's value as its page shows it: a text as it is, a list's item text,
// "вкл" / "выкл" for a flag, a number as the dump writes it.
QString ShownFieldValue(const CatalogueField& field, std::span<const std::uint8_t> block);

// The value a field of MainImage is shown with in the report: its shown
// value, but "задан" / "не задан" for a secret field.
QString ReportValue(const CatalogueField& field, std::span<const std::uint8_t> mainImage);

// The report on `mainImage` as an HTML document (UTF-8 when written).
QString ReportHtml(std::span<const std::uint8_t> mainImage, const ReportRequest& request);

} // namespace krv
