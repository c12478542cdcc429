#include "CompareDialog.h"
#include "UiText.h"

#include "PageTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace krv {

int TFormCompare::PageOfField(const CatalogueField& field)
{
    if (field.pageIndex == kEveryPerimeterPage)
        return PageOf(PageGroup::Perimeter, 0);
    return IsPageIndex(field.pageIndex) ? field.pageIndex : -1;
}

namespace {

// A difference as the window's language shows it: the page, a grid column's
// caption and the item texts in quotes are translated; stored names, numbers
// and bytes stay as they are. Without a translation it is FieldDifference::Line().
QString ShownLine(const FieldDifference& d)
{
    // Quoted texts, texts in brackets and bare words (a scenario step's level).
    static const QRegularExpression itemText(
        QStringLiteral("\"([^\"]*)\"|\\(([^)]*)\\)|(\\p{Cyrillic}[\\p{Cyrillic} ]*\\p{Cyrillic}|\\p{Cyrillic})"));
    const auto values = [](const std::string& value) {
        const QString text = QString::fromStdString(value);
        QString shown;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& m : itemText.globalMatch(text)) {
            const int group = m.capturedStart(1) >= 0 ? 1 : m.capturedStart(2) >= 0 ? 2 : 3;
            shown += text.mid(at, m.capturedStart(group) - at) + U(m.captured(group));
            at = m.capturedEnd(group);
        }
        return shown + text.mid(at);
    };
    QString control = QString::fromStdString(d.field->Key().substr(d.field->page.size() + 3));
    // A grid cell, "Grid[row].Column caption": the caption is the page's text.
    if (const qsizetype cell = control.indexOf(QStringLiteral("].")); cell >= 0)
        control = control.left(cell + 2) + U(control.mid(cell + 2));
    return U(d.field->page) + QStringLiteral(" / ") + control + QStringLiteral(": ") + values(d.oldValue) +
           QStringLiteral(" -> ") + values(d.newValue);
}

} // namespace

TFormCompare::TFormCompare(std::vector<FieldDifference> differences, QWidget* parent)
    : QDialog(parent), m_differences(std::move(differences))
{
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(U("Различия конфигураций"));
    auto* caption = new QLabel(
        U("Параметры, которые отличаются (страница / параметр: контроллер -> текущая конфигурация):"),
        this);
    caption->setObjectName(QStringLiteral("LabelDifferences"));
    caption->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxDifferences"));
    for (const FieldDifference& d : m_differences)
        m_list->addItem(ShownLine(d));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ListBoxDifferencesChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { ButtonOpenPageClick(); });

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(U("Открыть страницу"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("ButtonOpenPage"));
    QPushButton* close = buttons->addButton(U("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonClose"));
    disconnect(buttons, nullptr, this, nullptr);
    connect(m_open, &QPushButton::clicked, this, [this] { ButtonOpenPageClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(caption);
    column->addWidget(m_list, 1);
    column->addWidget(buttons);
    resize(640, 400);
    m_list->setCurrentRow(m_differences.empty() ? -1 : 0);
    ListBoxDifferencesChange();
}

void TFormCompare::ListBoxDifferencesChange()
{
    const int row = m_list->currentRow();
    m_open->setEnabled(row >= 0 && std::size_t(row) < m_differences.size() &&
                       PageOfField(*m_differences[std::size_t(row)].field) >= 0);
}

void TFormCompare::ButtonOpenPageClick()
{
    const int row = m_list->currentRow();
    if (row < 0 || std::size_t(row) >= m_differences.size())
        return;
    const int page = PageOfField(*m_differences[std::size_t(row)].field);
    if (page < 0)
        return;
    m_chosen = page;
    accept();
}

} // namespace krv
