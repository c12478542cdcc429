#include "RootPage.h"


#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace krv {

RootPage::RootPage(QObject* parent) : FormPage(PageGroup::Root, parent)
{
    QWidget* panel = Panel();

    m_actionName = new QLabel(panel);
    m_actionName->setObjectName(QStringLiteral("ActionName"));
    m_actionName->setWordWrap(true);
    QFont bold = m_actionName->font();
    bold.setBold(true);
    m_actionName->setFont(bold);
    m_actionName->setMinimumHeight(m_actionName->fontMetrics().lineSpacing() * 2);

    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_clearSaveArea = new QCheckBox(QString::fromUtf8("При программировании очистить память режимов"), panel);
    m_clearSaveArea->setObjectName(QStringLiteral("CheckBoxClearSaveArea"));

    m_tmpLabel = new QLabel(panel);
    m_tmpLabel->setObjectName(QStringLiteral("TMPLabel"));
    m_tmpLabel->hide();

    Body()->addWidget(m_clearSaveArea);
    Body()->addWidget(m_actionName);
    Body()->addWidget(m_progress);
    Body()->addStretch(1);
}

void RootPage::Prepare(int pageIndex)
{
    FormPage::Prepare(pageIndex);
    m_actionName->clear();
}

} // namespace krv
