#pragma once
// The profile pages: the overview "Профили" (PanelProfileMain, an explanation
// only) and "Профиль 1".."Профиль 8" (PanelProfile, one set of controls for
// the eight profile records): the name, new alarm-zone thresholds for inputs
// 1-8 and the actions on the seven outputs.
#include "FormPage.h"
#include "ThresholdPair.h"

#include <array>

class QAbstractSlider;
class QCheckBox;
class QLabel;

namespace krv {

class ProfilesPage : public FormPage {
    Q_OBJECT
public:
    explicit ProfilesPage(QObject* parent = nullptr);
};

class ProfilePage : public FormPage {
    Q_OBJECT
public:
    explicit ProfilePage(QObject* parent = nullptr);

    void Decode(int pageIndex, const ConfigStore& store) override;

    // The two value labels of row i, in the unit of input i + 1 as the store
    // holds its type and scale (the input page's controls do not count).
    void ShowProfileThresholds(int row);
private:
    struct Row {
        ThresholdPair bars;
        QLabel* upperValue = nullptr;
        QLabel* lowerValue = nullptr;
    };
    // One row per input with a page of its own (inputs 1-8).
    static constexpr int kProfileRows = 8;
    std::array<Row, kProfileRows> m_rows{};
    const ConfigStore* m_store = nullptr; // the store of the last decode
};

} // namespace krv
