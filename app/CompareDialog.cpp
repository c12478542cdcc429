/*
 * Builds the lines listing differing fields and the dialog that shows them. DifferenceLines walks
 * DiffBlocks over the main image and composes each line from the caption, unit and value
 * callbacks, with fallbacks. UnitBeside finds the unit label a page shows after a control by
 * searching the page's layouts. TFormCompare shows the lines, enables its open button only when
 * the selected field has a page, and emits OpenFieldRequested for the window to act on.
 */
#include "CompareDialog.h"
#include "UiText.h"

#include "FieldPlaces.h"
#include "FieldValues.h"
#include "PageTable.h"
#include "Report.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv {

// Callers treat a negative result as "no page shows this field".
int TFormCompare::PageOfField(const CatalogueField& field) { return PageOfShownField(field, -1); }

namespace {

// The box layout under `layout` that holds `widget`, and its place there.
QBoxLayout* RowOf(QLayout* layout, const QWidget* widget, int* index)
{
    // Depth-first search through nested layouts; a null layout ends the loop at once. When the
    // widget is held directly by a layout that is not a box, such as a grid, the result is
    // nullptr.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            *index = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* row = RowOf(item->layout(), widget, index))
            return row;
    }
    return nullptr;
}

} // namespace

QString UnitBeside(const CatalogueField& field, const QWidget* pagesRoot)
{
    // Only numbers and spinners can carry a unit.
    if (field.kind != FieldKind::Number && field.special != Special::Spinner)
        return {};
    const auto* widget = pagesRoot->findChild<const QWidget*>(QString::fromStdString(field.Widget()));
    // The control may sit in a frame of its own: the row holds the outermost one.
    for (const QWidget* w = widget; w && w != pagesRoot && w->parentWidget(); w = w->parentWidget()) {
        int index = -1;
        QBoxLayout* row = RowOf(w->parentWidget()->layout(), w, &index);
        if (!row)
            continue;
        // A unit must follow the control in a left-to-right row, so a vertical row or a control in
        // the last place gives "".
        if (row->direction() != QBoxLayout::LeftToRight || index + 1 >= row->count())
            return {};
        const QWidget* next = row->itemAt(index + 1)->widget();
        const auto* label = qobject_cast<const QLabel*>(next);
        // The next item may be a container; its label counts only when it holds exactly one.
        if (!label && next) {
            const QList<const QLabel*> labels = next->findChildren<const QLabel*>();
            label = labels.size() == 1 ? labels.front() : nullptr;
        }
        // A unit is a word or two; a longer text is a caption of what follows.
        const QString text = label ? label->text().trimmed() : QString();
        // A 4-character text is kept as the unit. "Delay:" is dropped because it ends with a
        // colon, and so is any text longer than 8 characters.
        return text.size() <= 8 && !text.endsWith(QLatin1Char(':')) ? text : QString();
    }
    return {};
}

std::vector<DifferenceLine> DifferenceLines(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to,
                                            const CaptionOfField& caption, const UnitOfField& unit,
                                            const ValueOfField& value)
{
    std::vector<DifferenceLine> lines;
    for (const FieldDifference& d : DiffBlocks(BlockId::MainImage, from, to)) {
        // Without a caption callback, or when it gives "", the control name stands in.
        QString name = caption ? caption(*d.field) : QString();
        if (name.isEmpty())
            name = QString::fromStdString(d.field->control);
        const QString suffix = unit ? unit(*d.field) : QString();
        const auto shown = [&](std::span<const std::uint8_t> image) {
            // Without a value callback, ShownFieldValue formats the value.
            const QString text = value ? value(*d.field, image) : ShownFieldValue(*d.field, image);
            return suffix.isEmpty() ? text : text + QLatin1Char(' ') + suffix;
        };
        // With page "P", caption "N", unit "s" and values 5 and 7, the text reads "P / N: 5 s -> 7
        // s". The tooltip is the field's Key().
        lines.push_back({d.field,
                         U(d.field->page) + QStringLiteral(" / ") + name + QStringLiteral(": ") + shown(from) +
                             QStringLiteral(" -> ") + shown(to),
                         QString::fromStdString(d.field->Key())});
    }
    return lines;
}

// Together these make items re-wrap at the new width whenever the list is resized.
void WrapLines(QListWidget* list)
{
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setResizeMode(QListView::Adjust);
}

TFormCompare::TFormCompare(std::vector<DifferenceLine> lines, const QString& heading, QWidget* parent)
    : QDialog(parent), m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(U("Различия конфигураций"));
    auto* caption = new QLabel(heading, this);
    caption->setObjectName(QStringLiteral("LabelDifferences"));
    caption->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxDifferences"));
    WrapLines(m_list);
    for (const DifferenceLine& line : m_lines) {
        auto* item = new QListWidgetItem(line.text, m_list);
        item->setToolTip(line.tooltip);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ListBoxDifferencesChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { ButtonOpenPageClick(); });

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(U("Открыть страницу"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("ButtonOpenPage"));
    QPushButton* copy = buttons->addButton(U("Копировать"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("ButtonCopy"));
    QPushButton* close = buttons->addButton(U("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonClose"));
    // Drops every connection from the button box to the dialog, so only the handlers below act on
    // it; the AcceptRole of the open button then does not close the list.
    disconnect(buttons, nullptr, this, nullptr);
    connect(m_open, &QPushButton::clicked, this, [this] { ButtonOpenPageClick(); });
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(AllLines()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(caption);
    column->addWidget(m_list, 1);
    column->addWidget(buttons);
    resize(640, 400);
    // When there are no lines, no row change fires. The explicit call afterwards sets the open
    // button's state in either case.
    m_list->setCurrentRow(m_lines.empty() ? -1 : 0);
    ListBoxDifferencesChange();
}

QString TFormCompare::AllLines() const
{
    QStringList texts;
    for (const DifferenceLine& line : m_lines)
        texts << line.text;
    return texts.join(QLatin1Char('\n'));
}

void TFormCompare::ListBoxDifferencesChange()
{
    const int row = m_list->currentRow();
    // Enabled only for a valid row whose field some page shows.
    m_open->setEnabled(row >= 0 && std::size_t(row) < m_lines.size() &&
                       PageOfField(*m_lines[std::size_t(row)].field) >= 0);
}

void TFormCompare::ButtonOpenPageClick()
{
    const int row = m_list->currentRow();
    if (row < 0 || std::size_t(row) >= m_lines.size())
        return;
    const CatalogueField* field = m_lines[std::size_t(row)].field;
    // Checked again, since a double click reaches here without the button.
    if (PageOfField(*field) >= 0)
        emit OpenFieldRequested(field);
}

} // namespace krv
