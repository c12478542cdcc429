/*
 * Serves every perimeter record with one set of controls. The declarative form built in the
 * constructor binds most fields through FormPage. The TouchMemory key table is a cell grid that is
 * encoded and decoded here by hand; grid row r is catalogue slot r, with row 0 as the header. A
 * key code is shown as uppercase hex, two digits per byte, most significant byte first. An
 * all-zero code marks an empty slot. Prepare resets the message and heading and picks the mirror
 * label or check box by record. ShowLive turns live state into a red heading, a message, or a key
 * added to the first blank row.
 */
#include "PerimeterPages.h"
#include "UiText.h"

#include "Captions.h"
#include "Codecs.h"
#include "Cp1251.h"
#include "FieldRules.h"
#include "ItemLists.h"
#include "Records.h"
#include "widgets/CellGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace krv {
namespace {

using namespace form;

// A shared text (the language file may have replaced it).
QString Shared(SharedTextId id) { return U(SharedText(id)); }

// The grid has one more row than there are slots, for the header.
constexpr int kKeyRows = kKeySlots.count;
constexpr int kCodeCol = 1, kNameCol = 2, kArmCol = 3, kDisarmCol = 4, kProfileCol = 5, kKeyColumns = 6;
// 16 hex digits are the 8 bytes of a code at two digits each.
constexpr int kCodeDigits = 16;

// A free row is one whose code cell is exactly 16 spaces. Decode writes this for empty slots, and
// AddTouchedKey searches for it.
QString Blanks() { return QString(kCodeDigits, QLatin1Char(' ')); }

// The catalogue fields of the key table's cells, by column.
constexpr char kCodeField[] = "Код ключа TOUCH";
constexpr char kNameField[] = "Имя пользователя";
// Looks the field up by the control name StringGridPerimTouch[row].column, with the 1-based grid
// row. The catalogue must hold this field for every row, column and perimeter page, since the
// result is dereferenced.
const CatalogueField& KeyCell(int pageIndex, int row, const char* column)
{
    return *FieldOfControl(BlockId::MainImage, pageIndex,
                           "StringGridPerimTouch[" + std::to_string(row) + "]." + column);
}

// A key code typed in the table: 1 to 16 hex digits, right-aligned in the
// 8 bytes (most significant byte first); any other text is code 0.
std::uint64_t KeyCodeOf(const QString& cell)
{
    // For example, " 1a2b " gives 0x1A2B. "0x1A" fails the character check on the x, and 17 digits
    // give 0.
    const QString digits = cell.trimmed();
    if (digits.isEmpty() || digits.size() > kCodeDigits)
        return 0;
    bool ok = false;
    const std::uint64_t v = digits.toULongLong(&ok, 16);
    // toULongLong also takes a "0x" prefix and signs; a code is digits only.
    for (const QChar c : digits)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return 0;
    return ok ? v : 0;
}

// The profile column: its leading decimal digits; 1 to 8 count, anything else is none (0).
int ProfileOf(const QString& cell)
{
    // The value stops growing once it reaches 100. For example, "3a" gives 3, "123456" stops at
    // 123 and gives 0, and "-" gives 0, as does anything outside 1 to kProfileRecords.count.
    const QString t = cell.trimmed();
    int v = 0, n = 0;
    while (n < t.size() && t[n].isDigit() && v < 100)
        v = v * 10 + t[n++].digitValue();
    return v >= 1 && v <= kProfileRecords.count ? v : 0;
}

Node LinkedInputs()
{
    std::vector<Node> cells;
    // One check per input record, four to a grid row. Inputs past the eighth are built hidden.
    for (int i = 1; i <= kInputRecords.count; ++i)
        cells.push_back(Check(("CheckBoxInput" + std::to_string(i) + "LinkType").c_str(),
                              ("Вх. " + std::to_string(i)).c_str(), {.hidden = i > 8}));
    return Grid(4, std::move(cells));
}

// The reactions of one event: the seven outputs and the profile. The output
// names stand beside the first group only; the others line up with its rows.
Node Reactions(const char* group, const char* caption, const char* pattern, const char* profile, bool captions)
{
    // The captions carry the names the language file gives the output labels of this group.
    Node outputs = captions ? OutputActions(pattern, {"Label182", "Label181", "Label183", "Label184", "Label185",
                                                      "Label186", "Label187"})
                            : OutputActions(pattern);
    // Clearing the row captions leaves only the combos, which line up with the rows of the
    // captioned first group.
    if (!captions)
        for (Node& row : outputs.children)
            row.caption.clear();
    // Stretch 1 lets the three reaction groups share the width equally.
    return Group(group, caption, {std::move(outputs), Field(profile), Stretch()}, {.stretch = 1});
}

} // namespace

PerimeterPages::PerimeterPages(QObject* parent) : FormPage(PageGroup::Perimeter, parent)
{
    Build(Column({
        Columns({
            Column(
                {
                    Field("ComboBoxPerimetrName", "Label164", "Название периметра", {.width = 150}),
                    Field("UpDownPerimDelayARM", "Label165", "Задержка взвода после поступления активного уровня, С",
                          {.width = 60}),
                    Radios("GroupBox46", " Режим входа [Arm In] ",
                           {{"RadioButtonPerimPulsAD", U("Переход в режим ОХРАНА - импульс > 3 Сек.")},
                            {"RadioButtonPerimPulsARM", U("Переход в режим ОХРАНА - импульс > 3 Сек.")},
                            {"RadioButtonPerimTouchAD", U("Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory")}}),
                    Label("LabelRedirectToOut", "Режим (ОХРАНА/НАБЛЮДЕНИЕ) отображается на выходе ARMOut"),
                    // The mirror bit exists on perimeters 2-4 only: the box is bound on their pages.
                    Custom("CheckBoxRedirectToOut", [](QWidget* p) { return MakeWrappingCheckBox(p); }),
                    Label("LabelPerimetersActionDiscription", ""),
                    Stretch(),
                },
                {.stretch = 1}),
            Column({
                Custom("StringGridPerimTouch", [this](QWidget* p) { return MakeKeyTable(p); }),
                Group("GroupBoxLinkedInsToPers", " Связанные с периметром входы ", {LinkedInputs()}),
            }),
        }),
        Columns({
            Reactions("GroupBox49", "Переход в режим ОХРАНА ", "ComboBoxPArmToRele{}", "ComboBoxPArmToProfile", true),
            Reactions("GroupBox47", " Переход в НАБЛЮДЕНИЕ ", "ComboBoxPDisarmToRele{}", "ComboBoxPDisarmToProfile",
                      false),
            Reactions("GroupBox48", " Начат обратный отсчет ", "ComboBoxPCDtoRele{}", "ComboBoxPCDtoProfile", false),
        }),
        Stretch(),
    }));

    // The message label shows duplicate-key, full-table and live messages in red.
    m_message = Control<QLabel>("LabelPerimetersActionDiscription");
    m_message->setStyleSheet(QStringLiteral("color: #ff0000;"));
    // The explanatory lines under the first two Arm In modes.
    auto* modes = static_cast<QVBoxLayout*>(Control<QGroupBox>("GroupBox46")->layout());
    modes->setContentsMargins(4, 4, 4, 4); // as narrow as the other groups: the key table needs the width
    // Inserts an explanation label right under a radio button. It is indented by the indicator
    // width plus 6 px, so its text lines up with the button's caption.
    const auto explain = [&](const char* name, const char* text, QRadioButton* under) {
        auto* l = new QLabel(U(text), under->parentWidget());
        l->setObjectName(QLatin1String(name));
        l->setIndent(under->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 6);
        modes->insertWidget(modes->indexOf(under) + 1, l);
    };
    explain("Label192", "Переход в режим НАБЛЮДЕНИЕ - импульс < 3 Сек.",
            Control<QRadioButton>("RadioButtonPerimPulsAD"));
    explain("Label166", "Смена режима ОХРАНА/НАБЛЮДЕНИЕ - TouchMemory",
            Control<QRadioButton>("RadioButtonPerimPulsARM"));
    m_redirectLabel = Control<QLabel>("LabelRedirectToOut");
    m_redirectBox = Control<QCheckBox>("CheckBoxRedirectToOut");
    // The spinner's own edit takes the typed delay; it holds 0-240.
    if (auto* edit = Control<QSpinBox>("UpDownPerimDelayARM")->findChild<QLineEdit*>())
        edit->setObjectName(QStringLiteral("EditPerimDelayARM"));
}

QWidget* PerimeterPages::MakeKeyTable(QWidget* parent)
{
    m_keys = new TCellGrid(kKeyRows + 1, kKeyColumns, parent);
    static const char* const headers[kKeyColumns] = {"№", "Код ключа TOUCH", "Имя пользователя", " О", " Н", "Проф."};
    for (int c = 0; c < kKeyColumns; ++c)
        m_keys->SetCell(0, c, U(headers[c]));
    m_keys->SetRowHeights(20);
    // Column 0 takes two-digit row numbers, the code column its 16 digits,
    // the others their headers; seven rows are in view.
    const QFontMetrics fm = m_keys->horizontalHeader()->fontMetrics();
    // A header section shows its text between two margins of the style.
    const int margins = 2 * m_keys->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_keys->horizontalHeader());
    const auto fit = [&](int col) { return fm.horizontalAdvance(m_keys->Cell(0, col)) + margins; };
    // Column 0 is measured with " 32": two digits and a leading space.
    m_keys->SetColumnWidth(0, fm.horizontalAdvance(QStringLiteral(" 32")) + margins);
    const QFontMetrics cells = m_keys->fontMetrics();
    // The code column is the wider of its header and 16 digits plus 10 px.
    m_keys->SetColumnWidth(kCodeCol,
                           std::max(fit(kCodeCol), cells.horizontalAdvance(QStringLiteral("0123456789ABCDEF")) + 10));
    m_keys->SetColumnWidth(kNameCol, std::max(fit(kNameCol), cells.horizontalAdvance(QStringLiteral("WWWWWWWWWW"))));
    for (int c : {kArmCol, kDisarmCol, kProfileCol})
        m_keys->SetColumnWidth(c, std::max(20, fit(c)));
    // The fixed width is the columns plus the scroll bar and 4 px of frame. The height is seven 20
    // px rows, the 20 px header row and 4 px, so more rows scroll.
    int width = 4 + m_keys->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < kKeyColumns; ++c)
        width += m_keys->ColumnWidth(c);
    m_keys->setFixedSize(width, 7 * 20 + 20 + 4);
    m_keys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_keys->SetColumnMask(kCodeCol, QStringLiteral("!>aaaaaaaaaaaaaaaa;1; "));
    m_keys->SetColumnMask(kNameCol, QStringLiteral("aaaaaaaaaaaaaaaa;0; "));
    m_keys->SetColumnMask(kProfileCol, QStringLiteral("9;0; "));
    for (int c : {kCodeCol, kNameCol, kProfileCol})
        m_keys->SetColumnEditable(c, true);
    // After a row is moved by dragging, RenumberRows rewrites column 0 so the numbers stay 1 to
    // kKeyRows from the top.
    m_keys->SetRowMoving(true);
    for (int r = 1; r <= kKeyRows; ++r) {
        m_keys->SetCell(r, 0, QLatin1Char(' ') + QString::number(r));
        m_keys->AddCheckBox(r, kArmCol);
        m_keys->AddCheckBox(r, kDisarmCol);
    }
    connect(m_keys, &TCellGrid::RowMoved, this, &PerimeterPages::RenumberRows);
    return m_keys;
}

void PerimeterPages::RenumberRows()
{
    for (int r = 1; r <= kKeyRows; ++r)
        m_keys->SetCell(r, 0, QString::number(r));
}

void PerimeterPages::Prepare(int pageIndex)
{
    FormPage::Prepare(pageIndex);
    m_message->clear();
    SetTitleRed(false);
    const int p = Record(pageIndex);
    // Record 0 shows the fixed label and hides the box. Other records show the box, captioned with
    // the shared prefix and the record number.
    m_redirectLabel->setVisible(p == 0);
    m_redirectBox->setVisible(p != 0);
    if (p != 0)
        m_redirectBox->setText(Shared(SharedTextId::MirrorCaptionPrefix) + QLatin1Char(' ') + QString::number(p));
}

void PerimeterPages::Decode(int pageIndex, const ConfigStore& store)
{
    FormPage::Decode(pageIndex, store);
    const std::span<const std::uint8_t> image = store.MainImage;
    // Grid row k + 1 shows catalogue slot k.
    for (int k = 0; k < kKeyRows; ++k) {
        const int row = k + 1;
        const auto cell = [&](const char* column) -> const CatalogueField& { return KeyCell(pageIndex, row, column); };
        const std::span<const std::uint8_t> code = FieldBytes(cell(kCodeField), image);
        QCheckBox* arm = m_keys->CellControl<QCheckBox>(row, kArmCol);
        QCheckBox* disarm = m_keys->CellControl<QCheckBox>(row, kDisarmCol);
        // Blocking signals keeps setChecked here from reaching handlers of the boxes' toggles.
        const QSignalBlocker quietArm(arm), quietDisarm(disarm);
        // A slot whose code bytes are all zero is shown as a free row: blank code, no name, both
        // boxes clear and profile "-".
        if (std::all_of(code.begin(), code.end(), [](std::uint8_t b) { return b == 0; })) {
            m_keys->SetCell(row, kCodeCol, Blanks());
            m_keys->SetCell(row, kNameCol, QString());
            arm->setChecked(false);
            disarm->setChecked(false);
            m_keys->SetCell(row, kProfileCol, QStringLiteral("-"));
            continue;
        }
        QString digits;
        // For example, the bytes 01 AF give "01AF".
        for (std::uint8_t b : code)
            digits += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        m_keys->SetCell(row, kCodeCol, digits);
        // The name shows at most 16 characters: the column's mask takes no more.
        m_keys->SetCell(row, kNameCol, FromCp1251(FieldText(FieldBytes(cell(kNameField), image).first(16))));
        arm->setChecked(GetBits(image, cell("О").at) != 0);
        disarm->setChecked(GetBits(image, cell("Н").at) != 0);
        const std::uint32_t profile = GetBits(image, cell("Проф.").at);
        // Profile 0 shows as "-".
        m_keys->SetCell(row, kProfileCol, profile ? QString::number(profile) : QStringLiteral("-"));
    }
}

void PerimeterPages::Encode(int pageIndex, ConfigStore& store)
{
    FormPage::Encode(pageIndex, store);
    const std::span<std::uint8_t> image = store.MainImage;
    for (int k = 0; k < kKeyRows; ++k) {
        const int row = k + 1;
        const auto cell = [&](const char* column) -> const CatalogueField& { return KeyCell(pageIndex, row, column); };
        // Most significant byte first.
        const std::uint64_t code = KeyCodeOf(m_keys->Cell(row, kCodeCol));
        const std::span<std::uint8_t> bytes = FieldBytes(cell(kCodeField), image);
        for (std::size_t j = 0; j < bytes.size(); ++j)
            bytes[j] = std::uint8_t(code >> (8 * (bytes.size() - 1 - j)));
        // The name is written through the same shown-value encoding as the form's text fields.
        ShownValue name = ShownValue::Text(m_keys->Cell(row, kNameCol));
        EncodeShown(cell(kNameField), name, image);
        SetBits(image, cell("О").at, m_keys->CellControl<QCheckBox>(row, kArmCol)->isChecked() ? 1 : 0);
        SetBits(image, cell("Н").at, m_keys->CellControl<QCheckBox>(row, kDisarmCol)->isChecked() ? 1 : 0);
        // "-" or any out-of-range profile is stored as 0.
        SetBits(image, cell("Проф.").at, std::uint32_t(ProfileOf(m_keys->Cell(row, kProfileCol))));
    }
}

void PerimeterPages::AddTouchedKey(const QString& key)
{
    // A key counts as a duplicate only when its text equals a code cell exactly. The duplicate
    // check runs before any free row is filled.
    for (int r = 1; r <= kKeyRows; ++r)
        if (m_keys->Cell(r, kCodeCol) == key) {
            m_message->setText(Shared(SharedTextId::KeyCodePrefix) + key + Shared(SharedTextId::KeyDuplicateSuffix));
            return;
        }
    for (int r = 1; r <= kKeyRows; ++r)
        if (m_keys->Cell(r, kCodeCol) == Blanks()) {
            m_keys->SetCell(r, kCodeCol, key);
            // The new row gets the name "KEY" followed by its row number, both boxes checked and
            // no profile.
            m_keys->SetCell(r, kNameCol, QStringLiteral("KEY") + QString::number(r));
            // The key may arm and disarm the perimeter shown.
            m_keys->CellControl<QCheckBox>(r, kArmCol)->setChecked(true);
            m_keys->CellControl<QCheckBox>(r, kDisarmCol)->setChecked(true);
            m_keys->SetCell(r, kProfileCol, QStringLiteral("-"));
            m_message->clear();
            return;
        }
    m_message->setText(Shared(SharedTextId::KeyTableFull));
}

void PerimeterPages::SetTitleRed(bool red)
{
    QLabel* title = Header();
    if (!title)
        return;
    title->setAutoFillBackground(red);
    // The palette is taken from the parent, so setting it with red off restores the parent's
    // colours. The background is filled only while red.
    QPalette palette = title->parentWidget() ? title->parentWidget()->palette() : title->palette();
    if (red)
        palette.setColor(QPalette::Window, QColor(255, 0, 0));
    title->setPalette(palette);
}

void PerimeterPages::ShowLive(const LiveStep& step)
{
    // Each part of the derived live state is applied only when present. The heading colour is
    // applied on every call.
    const PerimeterLive live = PerimeterLiveFor(step);
    SetTitleRed(live.headingRed);
    if (live.message)
        m_message->setText(*live.message);
    if (live.keyToAdd)
        AddTouchedKey(*live.keyToAdd);
}

} // namespace krv
