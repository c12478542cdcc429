/*
 * Builds two kinds of page from form nodes: an overview page that holds only a memo of explanatory
 * text, and a profile page with a name field, a grid of eight threshold rows and a group of output
 * actions. After Build has created the controls, the profile page's constructor finds each row's
 * upper and lower sliders by name and joins them in a ThresholdPair whose callback redraws that
 * row's two value labels. Decode lets the base class fill the fields, then loads every pair from
 * the values stored in MainImage and rewrites all value labels. The value labels take the matching
 * input page's type and scale from the store that the last Decode remembered.
 */
#include "ProfilePages.h"
#include "UiText.h"

#include "Captions.h"
#include "Codecs.h"

#include <QAbstractSlider>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLocale>

namespace krv {
namespace {

using namespace form;

// Suggestions for the profile name combo box. The list ends with nullptr.
const char* const kProfileNames[] = {"КОМФОРТ", "ЭКОНОМ", nullptr};

// Pieces of the overview text. The constructor passes each piece through U and it becomes one
// entry of the memo's line list.
const char* const kOverview[] = {
    "Профиль - это совокупность параметров объединенных в группу, которые могут быть применены одновременно по "
    "команде SMS или ",
    "в указанное время, согласно настройке планировщика задач. Профиль можно использовать для дистанционного "
    "изменения границ ",
    "температуры в контуре регулирования, для этого профиль активизируется по имени. При активизации профиля новые "
    "параметры ",
    "заменяют ранее установленные, после чего устройство начинает работать с новыми значениями. Дополнительно, "
    "профиль позволяет ",
    "включить несколько реле или выходов одновременно, если потребуется.",
};

// One width shared by the upper and the lower slider of every row.
constexpr int kBarWidth = 153;

// A width of zero leaves the label's width to the layout. Any other value fixes it.
QLabel* FixedLabel(QWidget* parent, const QString& text, int width = 0)
{
    auto* l = new QLabel(text, parent);
    if (width)
        l->setFixedWidth(width);
    return l;
}

// One threshold row: the check box, the upper (high) and lower (low) bars with
// their letters and value labels.
Node ThresholdRow(int n)
{
    const std::string i = std::to_string(n);
    const Look bar{.width = kBarWidth, .slider = true, .ticks = 256};
    // Value labels start as a single space with a fixed width of 64, so the texts written into
    // them later do not change the row's layout.
    const auto value = [](const std::string& name) {
        return Custom(name.c_str(), [](QWidget* p) -> QWidget* { return FixedLabel(p, QStringLiteral(" "), 64); });
    };
    // The control names carry the row number. For n = 3 they are CheckBoxProfIn3, TrackBarProfHi3,
    // LabelProfHi3, TrackBarProfLo3 and LabelProfLo3. The constructor and Decode find the controls
    // again by exactly these names.
    return Line({
        Check(("CheckBoxProfIn" + i).c_str(), i.c_str(), {.width = 33}),
        Column({
            Line({Custom("", [](QWidget* p) -> QWidget* { return FixedLabel(p, U("В", "upper limit")); }),
                  Field(("TrackBarProfHi" + i).c_str(), bar), value("LabelProfHi" + i)}),
            Line({Custom("", [](QWidget* p) -> QWidget* { return FixedLabel(p, U("Н", "lower limit")); }),
                  Field(("TrackBarProfLo" + i).c_str(), bar), value("LabelProfLo" + i)}),
        }),
    });
}

} // namespace

// ---- "Профили" ----

ProfilesPage::ProfilesPage(QObject* parent) : FormPage(PageGroup::Profiles, parent)
{
    QStringList lines;
    for (const char* l : kOverview)
        lines << U(l);
    Build(Column(
        {Custom("Memo1", [lines](QWidget* p) -> QWidget* { return MakeMemo(QStringLiteral("Memo1"), lines, p); })}));
}

// ---- "Профиль 1".."Профиль 8" ----

ProfilePage::ProfilePage(QObject* parent) : FormPage(PageGroup::Profile, parent)
{
    std::vector<Node> rows;
    // Row n is built for n = 1..kProfileRows, one input per row, and all rows go into one grid.
    for (int n = 1; n <= kProfileRows; ++n)
        rows.push_back(ThresholdRow(n));
    Build(Column({
        Line("LabelProfileName", "Название профиля",
             {Field("ComboBoxProfileName", {.width = 160, .suggestions = kProfileNames})}),
        Columns({
            Group("ProfInputsGroupBox", " Границы тревожной зоны ", {Grid(1, std::move(rows))}, {.stretch = 3}),
            Group("GroupBox26", " Воздействие на реле / выходы ", {OutputActions("ComboBoxProfileToR{}"), Stretch()},
                  {.stretch = 1}),
        }),
        Stretch(),
    }));

    // This loop must run after Build, because Control<> looks up the sliders and labels by the
    // names that ThresholdRow gave them. Array index i holds the controls whose names end in i +
    // 1.
    for (int i = 0; i < kProfileRows; ++i) {
        const QString n = QString::number(i + 1);
        Row& r = m_rows[std::size_t(i)];
        // The callback given to the pair redraws only row i's two value labels.
        r.bars = ThresholdPair(Control<QAbstractSlider>(qPrintable(QStringLiteral("TrackBarProfHi") + n)),
                               Control<QAbstractSlider>(qPrintable(QStringLiteral("TrackBarProfLo") + n)), this,
                               [this, i] { ShowProfileThresholds(i); });
        r.upperValue = Control<QLabel>(qPrintable(QStringLiteral("LabelProfHi") + n));
        r.lowerValue = Control<QLabel>(qPrintable(QStringLiteral("LabelProfLo") + n));
        // Both sliders of a row carry the zero-based row index as their tag property.
        r.bars.Upper()->setProperty("tag", i);
        r.bars.Lower()->setProperty("tag", i);
    }
}

void ProfilePage::ShowProfileThresholds(int row)
{
    // Before the first Decode there is no store to read the input's type and scale from, so the
    // labels keep their text.
    if (!m_store)
        return;
    // The type and scale of input row + 1 as its page stores them.
    const std::span<const std::uint8_t> image = m_store->MainImage;
    // Row 0 maps to the first page of the Input group, so profile row i shows its values in the
    // unit of input i + 1.
    const int inputPage = PageOf(PageGroup::Input, row);
    // The field lookups are dereferenced without a check, so the input page needs fields for
    // ComboBoxSensType, MaskEditMinVal and MaskEditMaxVal.
    const auto field = [&](const char* control) { return *FieldOfControl(BlockId::MainImage, inputPage, control); };
    const int type = int(DecodeShown(field("ComboBoxSensType"), image).number);
    const double min = ScaleValue(field("MaskEditMinVal"), image), max = ScaleValue(field("MaskEditMaxVal"), image);
    const QLocale locale;
    const Row& r = m_rows[std::size_t(row)];
    // No percent here: discrete inputs always show volts.
    if (auto text = InputValueText(type, min, max, r.bars.Upper()->value(), false, locale))
        r.upperValue->setText(*text);
    // When InputValueText gives no text, the label keeps its previous text. This holds for the
    // upper and the lower label alike.
    if (auto text = InputValueText(type, min, max, r.bars.Lower()->value(), false, locale))
        r.lowerValue->setText(*text);
}

void ProfilePage::Decode(int pageIndex, const ConfigStore& store)
{
    // The store is kept so that later bar moves can redraw the labels, and it has to stay alive
    // while this page uses it.
    m_store = &store;
    // The base class fills the fields first. The pairs are then loaded with the slider values read
    // straight from MainImage for this page index.
    FormPage::Decode(pageIndex, store);
    const auto stored = [&](const QString& control) {
        return int(
            DecodeShown(*FieldOfControl(BlockId::MainImage, pageIndex, control.toStdString()), store.MainImage).number);
    };
    for (int i = 0; i < kProfileRows; ++i) {
        const QString n = QString::number(i + 1);
        m_rows[std::size_t(i)].bars.Load(stored(QStringLiteral("TrackBarProfHi") + n),
                                         stored(QStringLiteral("TrackBarProfLo") + n));
    }
    // All labels are redrawn in a second pass, once every pair holds its stored values. This does
    // not depend on whether Load fires the pair callbacks.
    for (int i = 0; i < kProfileRows; ++i)
        ShowProfileThresholds(i);
}

} // namespace krv
