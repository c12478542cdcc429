#include "CalibrationDialog.h"
#include "UiText.h"

#include "Codecs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv {

TFormCalibration::TFormCalibration(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalibration"));
    setWindowTitle(U("Калибровка входа"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* label = new QLabel(U("Введите желаемое значение "), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_needVal = new QLineEdit(QStringLiteral("0"), this);
    m_needVal->setObjectName(QStringLiteral("MaskEditNeedVal"));
    m_needVal->setMaxLength(10);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    // Enter belongs to the field (it accepts through Button1Click); Esc rejects.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_needVal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(field);
    l->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TFormCalibration::Button1Click);
    connect(m_needVal, &QLineEdit::returnPressed, this, &TFormCalibration::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCalibration::Button1Click()
{
    m_calibrationValue = ParseDecimal(m_needVal->text());
    accept();
}

} // namespace krv
