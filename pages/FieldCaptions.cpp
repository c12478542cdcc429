#include "FieldCaptions.h"

#include "FormPage.h"
#include "Pages.h"
#include "UiText.h"
#include "widgets/CellGrid.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

namespace krv {
namespace {

// A widget's caption text: a label's or button's text, a group's title. A
// check box whose long caption wraps shows it in its label "<name>Caption".
QString WidgetText(const QWidget* root, const QString& name)
{
    const QWidget* w = root->findChild<const QWidget*>(name);
    if (!w)
        return {};
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (!button->text().isEmpty())
            return button->text();
        if (const auto* caption = root->findChild<const QLabel*>(name + QStringLiteral("Caption")))
            return caption->text();
    }
    return {};
}

QString Tidy(QString text)
{
    // "&&" is a shown '&'; a single '&' marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    return text;
}

// A text of our own in the window's language, tried as it stands and with the
// blanks group titles carry around them.
QString TranslatedText(const QString& text)
{
    for (const QString& source : {text, QLatin1Char(' ') + text + QLatin1Char(' '), QStringLiteral("  ") + text}) {
        const QString shown = U(source);
        if (shown != source)
            return shown.trimmed();
    }
    return text;
}

// A caption text of our own in the window's language. Where the whole text
// has no translation, its words between numbers are translated one by one,
// so that one translation serves every row ("Задача 3", "вход 7, нижняя граница").
QString Translated(const QString& text)
{
    const QString whole = TranslatedText(text);
    if (whole != text)
        return whole;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    static const QRegularExpression word(QStringLiteral("^([\\s,:]*)(.*?)([\\s,:]*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString shown;
    qsizetype at = 0;
    const auto words = [&](const QString& chunk) {
        const QRegularExpressionMatch m = word.match(chunk);
        shown += m.captured(1) + (m.captured(2).isEmpty() ? QString() : TranslatedText(m.captured(2))) + m.captured(3);
    };
    for (const QRegularExpressionMatch& m : number.globalMatch(text)) {
        words(text.mid(at, m.capturedStart() - at));
        shown += m.captured();
        at = m.capturedEnd();
    }
    words(text.mid(at));
    return shown;
}

QString PartText(const CaptionPart& part, const QWidget* root)
{
    switch (part.source) {
    case CaptionSource::Fixed: return Translated(QString::fromStdString(CaptionText(part.builtIn)));
    case CaptionSource::Widget: return root ? WidgetText(root, QString::fromStdString(part.object)) : QString();
    case CaptionSource::GridHeader:
        if (const auto* grid = root ? root->findChild<const TCellGrid*>(QString::fromStdString(part.object)) : nullptr)
            return grid->Cell(0, part.index);
        break;
    case CaptionSource::ListEntry:
        if (const std::string* item = ItemText(part.list, part.index))
            return QString::fromStdString(*item);
        break;
    case CaptionSource::Shared:
        return QString::fromStdString(SharedText(part.text)).trimmed() + QLatin1Char(' ') +
               QString::fromStdString(part.suffix);
    }
    return {};
}

} // namespace

QStringList ShownCaptionParts(const CatalogueField& field, const QWidget* pagesRoot)
{
    QStringList parts;
    for (const CaptionPart& part : CaptionParts(field)) {
        QString text = Tidy(PartText(part, pagesRoot));
        if (text.isEmpty())
            text = QString::fromStdString(CaptionText(part.builtIn));
        // A hidden widget the language file does not reach still reads Russian.
        text = Translated(text);
        parts << text;
    }
    return parts;
}

QString ShownCaption(const CatalogueField& field, const QWidget* pagesRoot)
{
    return ShownCaptionParts(field, pagesRoot).join(QLatin1String(kCaptionSeparator));
}

void NameFieldControls(const TPages& pages, const QWidget* pagesRoot)
{
    QSet<const QWidget*> named;
    for (const FormPage* group : pages.Groups())
        for (int page = 0; page < kNodeCount; ++page) {
            if (!InGroup(page, group->GroupId()))
                continue;
            for (const FieldBindings::Binding& b : group->Bindings(page).All()) {
                if (!b.widget || b.field->IsCell() || named.contains(b.widget))
                    continue;
                named.insert(b.widget);
                // The page's own panel holds the widgets its captions come from; a
                // search there costs a fraction of one through the whole window.
                const QWidget* panel = pages.PanelFor(page);
                b.widget->setAccessibleName(ShownCaption(*b.field, panel ? panel : pagesRoot));
            }
        }
}

} // namespace krv
