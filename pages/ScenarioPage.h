#pragma once
// "Сценарии управления" (Panel12): the fourteen output control scenarios in
// the grid StringGrid2, one row each (repeat, start level, up to 16 step
// durations in 100 ms units), with a drawing of the selected scenario's signal
// in the header row and an explanation below.
#include "Codecs.h"
#include "FormPage.h"
#include "Records.h"

#include <array>
#include <cstdint>

class QPlainTextEdit;

namespace krv {

class TCellGrid;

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
    std::array<std::array<QString, 4 + kScenarioSteps>, kScenarioRecords.count + 1> m_accepted{};
    // Editing switched off in this cell until another one is selected.
    int m_lockedRow = 0, m_lockedCol = 0;
};

} // namespace krv
