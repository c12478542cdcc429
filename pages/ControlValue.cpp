/*
 * Decides which widget classes can show each ShownKind, reads their value, and writes a value
 * back. ReadControl and WriteControl dispatch with qobject_cast and fall back to static_cast for
 * the last class a kind allows, so they expect a widget that ControlFits has accepted for that
 * kind.
 */
#include "ControlValue.h"

#include "widgets/MaskEdit.h"
#include "widgets/RadioGroup.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace krv {

bool ControlFits(const QWidget* w, ShownKind kind)
{
    switch (kind) {
    case ShownKind::Text:
        // An editable list fits both Text and Index; a non-editable one fits only Index.
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            return combo->isEditable();
        return qobject_cast<const QLineEdit*>(w) != nullptr;
    case ShownKind::Index:
        return qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const TRadioGroup*>(w) != nullptr;
    case ShownKind::Check: return qobject_cast<const QCheckBox*>(w) != nullptr;
    case ShownKind::Number:
        return qobject_cast<const QSpinBox*>(w) != nullptr || qobject_cast<const QAbstractSlider*>(w) != nullptr;
    }
    return false;
}

ShownValue ReadControl(const QWidget* w, ShownKind kind)
{
    switch (kind) {
    case ShownKind::Text:
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            return ShownValue::Text(combo->currentText());
        // A masked edit is read through EditText rather than text(), so this check comes before
        // the plain edit below.
        if (const auto* masked = qobject_cast<const TMaskEdit*>(w))
            return ShownValue::Text(masked->EditText());
        // Only a QLineEdit is left here, since ControlFits accepts nothing else for Text.
        return ShownValue::Text(static_cast<const QLineEdit*>(w)->text());
    case ShownKind::Index:
        if (const auto* radios = qobject_cast<const TRadioGroup*>(w))
            return ShownValue::Index(radios->CurrentIndex());
        return ShownValue::Index(static_cast<const QComboBox*>(w)->currentIndex());
    case ShownKind::Check: return ShownValue::Check(static_cast<const QCheckBox*>(w)->checkState());
    case ShownKind::Number:
        if (const auto* spin = qobject_cast<const QSpinBox*>(w))
            return ShownValue::Number(spin->value());
        return ShownValue::Number(static_cast<const QAbstractSlider*>(w)->value());
    }
    // Reached only for a kind outside the enum; it gives a default value.
    return {};
}

void WriteControl(QWidget* w, const ShownValue& v)
{
    switch (v.kind) {
    case ShownKind::Text:
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setEditText(v.text);
        else
            static_cast<QLineEdit*>(w)->setText(v.text);
        break;
    case ShownKind::Index:
        if (auto* radios = qobject_cast<TRadioGroup*>(w)) {
            // A radio group takes the number as it is, and a list checks it against its items.
            radios->SetCurrentIndex(int(v.number));
        } else {
            auto* combo = static_cast<QComboBox*>(w);
            // A number outside the items shows no selection. For example, 5 on a three-item list
            // becomes -1.
            combo->setCurrentIndex(v.number >= 0 && v.number < combo->count() ? int(v.number) : -1);
        }
        break;
    // The number is taken as Qt::CheckState: 0 unchecked, 1 partially checked, 2 checked.
    case ShownKind::Check: static_cast<QCheckBox*>(w)->setCheckState(Qt::CheckState(v.number)); break;
    case ShownKind::Number:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->setValue(int(v.number));
        else
            static_cast<QAbstractSlider*>(w)->setValue(int(v.number));
        break;
    }
}

} // namespace krv
