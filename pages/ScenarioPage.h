#pragma once
// "Сценарии управления" (Panel12): the fourteen output control scenarios in
// the grid StringGrid2, one row each (repeat, start level, up to 16 step
// durations in 100 ms units), with a drawing of the selected scenario's signal
// in the header row and an explanation below.
#include "FormPage.h"

#include <array>
#include <cstdint>

class QPlainTextEdit;

namespace krv {

class TCellGrid;

// One scenario record's 17 words and the grid row that shows it.
struct ScenarioRow {
    QString cyclic; // column 1: "ЦИКЛ" or ""
    QString count;  // column 2
    QString level;  // column 3: "ВЫС", "НИЗ" or ""
    std::array<QString, 16> steps; // columns 4..19
};
// The row showing `words` (word 0 the repeat count, shown unsigned).
ScenarioRow DecodeScenario(const std::array<std::uint16_t, 17>& words);
// The row into `words`; words after the end marker keep their values.
void EncodeScenario(const ScenarioRow& row, std::array<std::uint16_t, 17>& words);

class ScenarioPage : public FormPage {
    Q_OBJECT
public:
    explicit ScenarioPage(QObject* parent = nullptr);

    void Prepare(int pageIndex) override;
    void Encode(int pageIndex, ConfigStore& store) override;
    void Decode(int pageIndex, const ConfigStore& store) override;

    TCellGrid* Grid() const { return m_grid; }
    // Redraws the signal of the selected row in the header row.
    void DrawScenarioPreview();

    // Grid handlers.
    void StringGrid2DblClick(int row, int col);
    void StringGrid2CellEdited(int row, int col);

private:
    class Preview;
    ScenarioRow RowAt(int row) const;
    void ShowRow(int row, const ScenarioRow& shown);

    TCellGrid* m_grid = nullptr;
    Preview* m_preview = nullptr;
    // The accepted text of every cell, for refusing a typed step that is too long.
    std::array<std::array<QString, 20>, 15> m_accepted{};
    // Editing switched off in this cell until another one is selected.
    int m_lockedRow = 0, m_lockedCol = 0;
};

} // namespace krv
