/*
 * Keeps the radio buttons in a QButtonGroup whose ids are their indexes, and forwards the group's
 * idClicked as CurrentIndexChanged; a click sends it, while setChecked does not.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace krv {

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(2);
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::CurrentIndexChanged);
}

QRadioButton* TRadioGroup::AddButton(const QString& name, const QString& caption)
{
    auto* b = new QRadioButton(caption, this);
    b->setObjectName(name);
    // Ids follow insertion order: the first button gets 0, the second 1.
    m_buttons->addButton(b, m_buttons->buttons().size());
    layout()->addWidget(b);
    return b;
}

int TRadioGroup::CurrentIndex() const { return m_buttons->checkedId(); }

void TRadioGroup::SetCurrentIndex(int index)
{
    if (QAbstractButton* b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button by itself.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

} // namespace krv
