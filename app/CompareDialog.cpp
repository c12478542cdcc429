#include "CompareDialog.h"

#include "FieldPlaces.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv {

int TFormCompare::PageOfField(const CatalogueField& field)
{
    return PageOfShownField(field, -1);
}

TFormCompare::TFormCompare(std::vector<FieldDifference> differences, QWidget* parent)
    : QDialog(parent), m_differences(std::move(differences))
{
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(QString::fromUtf8("Различия конфигураций"));
    auto* caption = new QLabel(
        QString::fromUtf8("Параметры, которые отличаются (страница / параметр: контроллер -> текущая конфигурация):"),
        this);
    caption->setObjectName(QStringLiteral("LabelDifferences"));
    caption->setWordWrap(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxDifferences"));
    for (const FieldDifference& d : m_differences)
        m_list->addItem(QString::fromStdString(d.Line()));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ListBoxDifferencesChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { ButtonOpenPageClick(); });

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(QString::fromUtf8("Открыть страницу"), QDialogButtonBox::AcceptRole);
    m_open->setObjectName(QStringLiteral("ButtonOpenPage"));
    QPushButton* close = buttons->addButton(QString::fromUtf8("Закрыть"), QDialogButtonBox::RejectRole);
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
