#pragma once
// "Реле 1", "Реле 2", "Выход 1".."Выход 5" (Panel9, one set of controls for
// the seven output records): enabled, names, inversion, remote control and its
// commutation type, and the read-only list of every configured event that acts
// on the output, rebuilt from the store on every decode.
#include "FormPage.h"

#include <QStringList>

#include <functional>

#include <span>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;

namespace krv {

// The stimulus list of output k (0 relay 1 .. 6 output 5): one line per
// configured event that acts on it (the catalogue's ActionsOnOutput), in this
// order: scheduler rows, tamper, high and low temperature, perimeters 1-4
// (countdown, arm, disarm), inputs 1-8 (activation, deactivation), profiles
// 1-8; reactions of other sources are not listed. `nodeText` gives the tree's
// node texts by PageIndex. Action codes without an item show as "код N".
QStringList BuildOutputStimulusList(std::span<const std::uint8_t> image, int k,
                                    const std::function<QString(int pageIndex)>& nodeText);

// "Выходы" (Panel8): the outputs' wiring picture only; no fields.
class OutputsPage : public FormPage {
    Q_OBJECT
public:
    explicit OutputsPage(QObject* parent = nullptr);
};

class OutputPage : public FormPage {
    Q_OBJECT
public:
    explicit OutputPage(QObject* parent = nullptr);

    void Decode(int pageIndex, const ConfigStore& store) override;

private:
    QCheckBox* m_enabled = nullptr;
    QGroupBox* m_stimulusGroup = nullptr;
    QPlainTextEdit* m_stimulus = nullptr;
};

} // namespace krv
