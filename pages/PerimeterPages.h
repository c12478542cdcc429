#pragma once
// "Периметр 1".."Периметр 4" on one panel: the perimeter's record (name, arm
// delay, Arm In mode, output reactions and profiles on arming, disarming and
// countdown), the mode mirror of perimeters 2-4, the links of the inputs to
// the perimeter, and the table of 32 TouchMemory keys StringGridPerimTouch.
// Key codes, names and profiles are shared by the four pages and written by
// each; the arm and disarm permissions are the shown perimeter's own.
#include "FormPage.h"

class QCheckBox;
class QLabel;

namespace krv {

class TCellGrid;

class PerimeterPages : public FormPage {
    Q_OBJECT
public:
    explicit PerimeterPages(QObject* parent = nullptr);

    // Title, message line and the mirror box of the perimeter entered.
    void Prepare(int pageIndex) override;
    void Encode(int pageIndex, ConfigStore& store) override;
    void Decode(int pageIndex, const ConfigStore& store) override;
    // A monitoring cycle: the login refusal text, or a presented key added to the table.
    void ShowLive(const LiveStep& step) override;

    // Adds a presented key (16 upper-case hex digits) to the first empty row,
    // or says that it is there already or that the table is full.
    void AddTouchedKey(const QString& key);

private:
    QWidget* MakeKeyTable(QWidget* parent);
    // After a row moved: column 0 shows the plain row numbers.
    void RenumberRows();
    void SetTitleRed(bool red);

    TCellGrid* m_keys = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_redirectLabel = nullptr;
    QCheckBox* m_redirectBox = nullptr;
};

} // namespace krv
