#include "FieldFocus.h"

#include "Captions.h"
#include "widgets/CellGrid.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>

namespace krv {
namespace {

constexpr int kHighlightMs = 1500;
const char kHighlightStyle[] = "background-color: #ffe680;";

// The grid row of a cell field: the number in brackets ("StringGrid3[2].Пн" is row 2).
int CellRow(const CatalogueField& field)
{
    const std::size_t open = field.control.find('['), close = field.control.find(']');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1)
        return 1;
    return std::stoi(field.control.substr(open + 1, close - open - 1));
}

// The grid column of a cell field: its caption's column heading, else the first.
int CellColumn(const CatalogueField& field)
{
    for (const CaptionPart& part : CaptionParts(field))
        if (part.source == CaptionSource::GridHeader)
            return part.index;
    return 1;
}

// Tints the widget for a moment; a widget with a style sheet of its own keeps it.
void Highlight(QWidget* widget)
{
    if (!widget->styleSheet().isEmpty())
        return;
    widget->setStyleSheet(QString::fromLatin1(kHighlightStyle));
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(kHighlightMs, widget, [guard] {
        if (guard)
            guard->setStyleSheet(QString());
    });
}

} // namespace

bool FocusField(QWidget* pagesRoot, const CatalogueField& field)
{
    QWidget* widget = pagesRoot->findChild<QWidget*>(QString::fromStdString(field.Widget()));
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* grid = qobject_cast<TCellGrid*>(widget); grid && field.IsCell())
        grid->SetCurrentCell(CellRow(field), CellColumn(field));
    Highlight(widget);
    return true;
}

} // namespace krv
