/*
 * Builds the clock and task scheduler page and moves the scheduler grid to and from the
 * configuration image. MakeClocks and MakeScheduler are handed to Custom as the factories of the
 * PanelClocks and StringGrid3 nodes; they fill the member pointers that Encode, Decode, ShowLive
 * and the button handlers use. Encode lets the base class encode first and then writes each row's
 * check boxes, time and action into bit fields that TaskCell locates. Decode reads the rows first
 * and runs the base decode last. The event filter shares m_clockEditing with ShowLive and
 * m_pendingClockText with Button2MouseDown.
 */
#include "ClockPage.h"
#include "UiText.h"

#include "Captions.h"
#include "ControlCommands.h"
#include "ItemLists.h"
#include "PageLayout.h"
#include "Records.h"
#include "widgets/CellGrid.h"
#include "widgets/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace krv {
namespace {

using namespace form;

// One grid row per task record; the grid adds a header row 0 above them, so task rows are numbered
// 1..kRows throughout.
constexpr int kRows = kTaskRows.count;
// Grid columns.
constexpr int kEnabledCol = 1, kTimeCol = 2, kFirstDayCol = 3, kTestCol = 10, kInfoCol = 11, kActionCol = 12,
              kParameterCol = 13, kColumns = 14;
// Task action list items: 1-2 modes, 3-9 outputs, 10-17 profiles.
constexpr int kFirstOutputAction = 3, kLastOutputAction = 9, kFirstProfileAction = 10;
// The stored action kind that Encode writes for every profile item and that Decode maps back to
// items from kFirstProfileAction on.
constexpr int kKindProfile = 4;
// The weekday columns' fields, Monday first.
const char* const kDays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

// The clock field takes "dd.mm.yy hh:mm:ss": the date separator is the dot.
constexpr char kClockMask[] = "!99.99.99 99:99:99;1;-";
// Encode reads this field as the two characters before the colon and the text after it: "07:30"
// gives hour 7 and minute 30.
constexpr char kTimeMask[] = "!99:99;1;-";

// The decimal number a text stands for, 0 when it is none (the blanks of an unfilled mask aside).
int NumberOr0(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// clear and AddItems do not block signals here, so callers that must stay quiet block them first.
// In MakeScheduler the action list is filled before its signal is connected, so filling does not
// fire ActionListChange.
void Fill(QComboBox* combo, ListId list)
{
    combo->clear();
    AddItems(combo, Items(list));
}

// The catalogue field of a cell of task row r (1-based).
const CatalogueField& TaskCell(int pageIndex, int r, const char* column)
{
    // Builds names such as "StringGrid3[3].Час" for row 3 and dereferences the lookup, so every
    // column name used must exist in the catalogue for every row.
    return *FieldOfControl(BlockId::MainImage, pageIndex, "StringGrid3[" + std::to_string(r) + "]." + column);
}

// An index outside the list selects nothing (-1) instead of keeping the previous item. Because
// currentIndexChanged is blocked, ActionListChange does not run on its own, and Decode calls it
// explicitly.
void SelectQuietly(QComboBox* combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// One check box per input record, with those past the eighth hidden, then one per output record
// captioned from the outputs table, four to a grid row.
Node InfoInputs()
{
    std::vector<Node> cells;
    for (int i = 1; i <= kInputRecords.count; ++i)
        cells.push_back(Check(("CheckBoxInfoIn" + std::to_string(i)).c_str(), ("Вх. " + std::to_string(i)).c_str(),
                              {.hidden = i > 8}));
    // Holds seven captions, so kOutputRecords.count must not exceed seven.
    static const char* const outputs[] = {"Р1", "Р2", "Вых.1", "Вых.2", "Вых.3", "Вых.4", "Вых.5"};
    for (int i = 1; i <= kOutputRecords.count; ++i)
        cells.push_back(Check(("CheckBoxInfoR" + std::to_string(i)).c_str(), outputs[i - 1]));
    return Grid(4, std::move(cells));
}

} // namespace

ClockPage::ClockPage(QObject* parent) : FormPage(PageGroup::Clock, parent)
{
    // The clock group sits beside the information-message group at a 3:2 stretch. The scheduler
    // group goes below them, and a stretch takes the remaining height.
    Build(Column({
        Columns({
            Group("GroupBox8", " Часы ",
                  {
                      FieldBelow("ComboBoxTimeZone", "Label130", "Часовой пояс", {.wide = true}),
                      Check("CheckBoxDSTEnable", "Автоматический переход на летнее время и обратно"),
                      Custom("PanelClocks", [this](QWidget* p) { return MakeClocks(p); }),
                  },
                  {.stretch = 3}),
            Group("GroupBoxInfoMsgContent", " Информационное сообщение ", {InfoInputs(), Stretch()}, {.stretch = 2}),
        }),
        Group("GroupBox3", " Планировщик задач ",
              {Custom("StringGrid3", [this](QWidget* p) { return MakeScheduler(p); })}),
        Stretch(),
    }));
}

// Places captions, time fields and buttons in a three-column grid. The PC field is read-only. The
// controller field is editable and is watched by this page's event filter.
QWidget* ClockPage::MakeClocks(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 4, 0, 0);
    m_pcTime = new TMaskEdit(w);
    m_pcTime->setObjectName(QStringLiteral("MaskEditPCCurTime"));
    m_pcTime->SetEditMask(QLatin1String(kClockMask));
    m_pcTime->setReadOnly(true);
    m_controllerTime = new TMaskEdit(w);
    m_controllerTime->setObjectName(QStringLiteral("MaskEditContrCurTime"));
    m_controllerTime->SetEditMask(QLatin1String(kClockMask));
    // Both fields are sized to a sample of the clock mask's text plus a 16-pixel margin.
    for (TMaskEdit* e : {m_pcTime, m_controllerTime})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00 00:00:00")) + 16);
    m_sync = new QPushButton(U("Синхро."), w);
    m_sync->setObjectName(QStringLiteral("Button3"));
    m_set = new QPushButton(U("Установить"), w);
    m_set->setObjectName(QStringLiteral("Button2"));
    auto* pcCaption = new QLabel(U("По часам компьютера"), w);
    pcCaption->setObjectName(QStringLiteral("Label28"));
    auto* controllerCaption = new QLabel(U("По часам контроллера"), w);
    controllerCaption->setObjectName(QStringLiteral("Label16"));
    l->addWidget(pcCaption, 0, 0);
    l->addWidget(m_pcTime, 0, 1);
    l->addWidget(m_sync, 0, 2);
    l->addWidget(controllerCaption, 1, 0);
    l->addWidget(m_controllerTime, 1, 1);
    l->addWidget(m_set, 1, 2);
    // An empty stretching fourth column keeps the fields and buttons packed at the left.
    l->setColumnStretch(3, 1);

    // Without this filter, m_pendingClockText would never be filled, so "Установить" would send
    // nothing, and ShowLive would overwrite the field while it is being typed in.
    m_controllerTime->installEventFilter(this);
    connect(m_sync, &QPushButton::clicked, this, &ClockPage::Button3Click);
    // On the press: the field has just lost the focus, so the text typed last is the one sent.
    connect(m_set, &QPushButton::pressed, this, &ClockPage::Button2MouseDown);
    return w;
}

// Row 0 holds the headers. Rows 1..kRows each get an enabled box, a masked time cell,
// day/test/info boxes, an action list and a hidden parameter list.
QWidget* ClockPage::MakeScheduler(QWidget* parent)
{
    m_grid = new TCellGrid(kRows + 1, kColumns, parent);
    static const char* const headers[kColumns] = {" №",
                                                  "",
                                                  "Время",
                                                  "Пн",
                                                  "Вт",
                                                  "Ср",
                                                  "Чт",
                                                  "Пт",
                                                  "Сб",
                                                  "Вс",
                                                  "Тест",
                                                  "Инфо",
                                                  "                Действие",
                                                  "  Доп. параметр"};
    for (int c = 0; c < kColumns; ++c)
        m_grid->SetCell(0, c, U(headers[c]));
    // Rows as tall as the drop-down lists in them (and the grid line); day
    // columns as wide as two letters of the header.
    const int rowHeight = std::max(22, QComboBox().sizeHint().height() + 1);
    m_grid->SetRowHeights(rowHeight);
    m_grid->SetColumnWidth(0, 28);
    m_grid->SetColumnWidth(kEnabledCol, 20);
    m_grid->SetColumnWidth(kTimeCol, 46);
    const int dayWidth = m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Ww")) + 10;
    for (int c = kFirstDayCol; c < kTestCol; ++c)
        m_grid->SetColumnWidth(c, dayWidth);
    m_grid->SetColumnWidth(kTestCol, 40);
    m_grid->SetColumnWidth(kInfoCol, 40);
    m_grid->SetColumnWidth(kActionCol, 180);
    m_grid->SetColumnWidth(kParameterCol, 114);
    m_grid->SetColumnMask(kTimeCol, QLatin1String(kTimeMask));
    m_grid->SetColumnEditable(kTimeCol, true);
    for (int r = 1; r <= kRows; ++r) {
        m_grid->SetCell(r, 0, QLatin1Char(' ') + QString::number(r));
        m_grid->AddCheckBox(r, kEnabledCol);
        for (int c = kFirstDayCol; c <= kInfoCol; ++c)
            m_grid->AddCheckBox(r, c);
        QComboBox* action = m_grid->AddComboBox(r, kActionCol);
        Fill(action, ListId::TaskActionList);
        QComboBox* parameter = m_grid->AddComboBox(r, kParameterCol);
        Fill(parameter, ListId::OutputAction);
        // It starts hidden. Decode calls ActionListChange for each row, which picks the list that
        // matches the row's action.
        parameter->hide();
        // The lambda captures the 1-based row, so each action list reaches its own row's parameter
        // list.
        connect(action, &QComboBox::currentIndexChanged, this, [this, r] { ActionListChange(r); });
    }
    // Nine rows that never scroll.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed size is the sum of the column widths, plus kRows+1 row heights, plus the frame on
    // both sides. For example, 8 task rows of 22 pixels and a 1-pixel frame give a height of 2 +
    // 9×22 = 200.
    int width = 2 * m_grid->frameWidth(), height = 2 * m_grid->frameWidth() + rowHeight * (kRows + 1);
    for (int c = 0; c < kColumns; ++c)
        width += m_grid->ColumnWidth(c);
    m_grid->setFixedSize(width, height);
    return m_grid;
}

// The row is a 1-based grid row. Row 0 is the header and has no controls.
QComboBox* ClockPage::ActionList(int row) const { return m_grid->CellControl<QComboBox>(row, kActionCol); }
QComboBox* ClockPage::ParameterList(int row) const { return m_grid->CellControl<QComboBox>(row, kParameterCol); }

// Items 1 and 2 get the perimeter list and output items 3-9 the output-action list. Any other
// index (0, the profiles, or -1) hides the list. The blocker keeps Fill and setCurrentIndex from
// emitting. The parameter always returns to its first item, so Decode selects the stored parameter
// after calling this.
void ClockPage::ActionListChange(int row)
{
    const int a = ActionList(row)->currentIndex();
    QComboBox* parameter = ParameterList(row);
    const QSignalBlocker quiet(parameter);
    if (a == 1 || a == 2) {
        Fill(parameter, ListId::TaskPerimeter);
        parameter->show();
    } else if (a >= kFirstOutputAction && a <= kLastOutputAction) {
        Fill(parameter, ListId::OutputAction);
        parameter->show();
    } else {
        parameter->hide(); // its items stay
    }
    parameter->setCurrentIndex(0);
}

void ClockPage::Encode(int pageIndex, ConfigStore& store)
{
    FormPage::Encode(pageIndex, store);
    // The span views the store's image, so SetBits writes straight into the store.
    const std::span<std::uint8_t> image = store.MainImage;
    for (int r = 1; r <= kRows; ++r) {
        const auto set = [&](const char* column, std::uint32_t value) {
            SetBits(image, TaskCell(pageIndex, r, column).at, value);
        };
        const auto box = [&](int col) { return m_grid->CellControl<QCheckBox>(r, col)->isChecked() ? 1u : 0u; };
        set("Вкл", box(kEnabledCol));
        // An empty or unfilled time gives hour 0 and minute 0 through NumberOr0.
        const QString time = m_grid->Cell(r, kTimeCol);
        set("Час", std::uint32_t(NumberOr0(time.left(2))));
        set("Минута", std::uint32_t(NumberOr0(time.mid(3))));
        for (int d = 0; d < 7; ++d)
            set(kDays[d], box(kFirstDayCol + d));
        set("Тест", box(kTestCol));
        set("Инфо", box(kInfoCol));
        const int a = ActionList(r)->currentIndex(), p = ParameterList(r)->currentIndex();
        // By this point the row's enabled, time, day, test and info fields have already been
        // written.
        if (a < 0)
            continue; // a stored action no item stands for: the row keeps it
        // Items 0-2 store their own index as the kind and the parameter index as it stands. For
        // example, item 1 with parameter 3 stores kind 1 and parameter 3.
        if (a < kFirstOutputAction) {
            set("Действие", std::uint32_t(a));
            set("Параметр", std::uint32_t(p));
        } else if (a >= kFirstProfileAction) {
            set("Действие", kKindProfile);
            set("Параметр", std::uint32_t(a - kFirstProfileAction));
        } else {
            set("Действие", kTaskOutputControl);
            // The output number takes the parameter's low four bits; the others stay.
            BitGroup output = TaskCell(pageIndex, r, "Параметр").at;
            // Only a copy of the catalogue's BitGroup is narrowed, so the catalogue entry keeps
            // its full width.
            output.bits = 4;
            SetBits(image, output, std::uint32_t(a - kFirstOutputAction));
            set("Доп. параметр", std::uint32_t(p));
        }
    }
}

// The controls are set with signals blocked so that decoding fires none of their handlers. After
// each action is selected, ActionListChange is called explicitly to prepare the parameter list
// before the stored parameter is selected.
void ClockPage::Decode(int pageIndex, const ConfigStore& store)
{
    const std::span<const std::uint8_t> image = store.MainImage;
    for (int r = 1; r <= kRows; ++r) {
        const auto get = [&](const char* column) { return int(GetBits(image, TaskCell(pageIndex, r, column).at)); };
        const auto setBox = [&](int col, bool on) {
            QCheckBox* b = m_grid->CellControl<QCheckBox>(r, col);
            const QSignalBlocker quiet(b);
            b->setChecked(on);
        };
        setBox(kEnabledCol, get("Вкл"));
        m_grid->SetCell(r, kTimeCol,
                        QStringLiteral("%1:%2")
                            .arg(get("Час"), 2, 10, QLatin1Char('0'))
                            .arg(get("Минута"), 2, 10, QLatin1Char('0')));
        for (int d = 0; d < 7; ++d)
            setBox(kFirstDayCol + d, get(kDays[d]));
        setBox(kTestCol, get("Тест"));
        setBox(kInfoCol, get("Инфо"));
        QComboBox* action = ActionList(r);
        QComboBox* parameter = ParameterList(r);
        const int kind = get("Действие");
        const int stored = get("Параметр");
        if (kind <= 2) {
            // Kind 0 selects item 0, which hides the parameter list; the stored parameter is still
            // selected in it.
            SelectQuietly(action, kind);
            ActionListChange(r);
            SelectQuietly(parameter, stored);
        } else if (kind == int(kTaskOutputControl)) {
            // Output numbers 7-15 stand for no output: no action item is
            // selected (3 + 7 would read as "Применить профиль 1").
            const int output = stored & 0x0F;
            // For example, a stored 0x25 gives output 5 and item 8. Output 6 gives item 9, the
            // last output item.
            SelectQuietly(action, output <= kLastOutputAction - kFirstOutputAction ? kFirstOutputAction + output : -1);
            ActionListChange(r);
            SelectQuietly(parameter, get("Доп. параметр"));
        } else if (kind == kKindProfile) {
            // Profile n selects item 10+n. A value past the list selects nothing through
            // SelectQuietly's range check. ActionListChange then hides the parameter list, which
            // is still set to n.
            SelectQuietly(action, kFirstProfileAction + stored);
            ActionListChange(r);
            SelectQuietly(parameter, stored);
        } else {
            // Any other stored kind falls back to the first item of both lists.
            SelectQuietly(action, 0);
            SelectQuietly(parameter, 0);
        }
    }
    // Runs after the grid, the reverse of the order in Encode.
    FormPage::Decode(pageIndex, store);
}

// FocusIn marks editing so that ShowLive stops updating the field, and tells the host. FocusOut
// saves the masked text as pending before clearing the flag. Every event is still passed on to the
// base filter.
bool ClockPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controllerTime) {
        if (event->type() == QEvent::FocusIn) {
            m_clockEditing = true;
            if (Host())
                Host()->SetClockEditing(true);
        } else if (event->type() == QEvent::FocusOut) {
            m_pendingClockText = m_controllerTime->MaskedText();
            m_clockEditing = false;
            if (Host())
                Host()->SetClockEditing(false);
        }
    }
    return FormPage::eventFilter(watched, event);
}

void ClockPage::ShowLive(const LiveStep& step)
{
    // The format has the same layout as kClockMask, so the text fits the field and can be sent as
    // it is.
    m_pcTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss")));
    // The field being edited is never overwritten.
    if (const std::optional<QString> clock = ControllerClockFor(step); clock && !m_clockEditing)
        m_controllerTime->setText(*clock);
}

// The result of the send is ignored, and any pending typed text is left untouched.
void ClockPage::Button3Click()
{
    if (Host())
        (void)Host()->SendClock(m_pcTime->MaskedText());
}

// Returns at once when nothing has been typed since the last successful send or rejection. Invalid
// text is shown in a modal warning and then dropped, so the user has to edit the field again
// before "Установить" can send.
void ClockPage::Button2MouseDown()
{
    if (m_pendingClockText.isEmpty())
        return;
    if (const std::optional<QString> wrong = ValidateClockText(m_pendingClockText.toStdString())) {
        QMessageBox box(QMessageBox::Warning, U(kClockCaption), *wrong, QMessageBox::Ok, Panel());
        box.exec();
        m_pendingClockText.clear();
        return;
    }
    // Sent: nothing is pending any more; a failed send keeps the text for another try.
    if (Host() && Host()->SendClock(m_pendingClockText) == Result::Ok)
        m_pendingClockText.clear();
}

} // namespace krv
