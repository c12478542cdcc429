#pragma once
// A titled group of radio buttons that stands for one selection: the index of
// the checked button, -1 when none is checked (a stored value no button stands
// for). Setting the index by program emits nothing.
#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace krv {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // Adds a button named `name` with `caption`; its index is the number of buttons before it.
    QRadioButton* AddButton(const QString& name, const QString& caption);

    int CurrentIndex() const;
    // -1 or an index without a button clears every button.
    void SetCurrentIndex(int index);

signals:
    // The user checked a button.
    void CurrentIndexChanged(int index);

private:
    QButtonGroup* m_buttons;
};

} // namespace krv
