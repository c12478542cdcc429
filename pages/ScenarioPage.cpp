/*
 * Shows the scenario records in a cell grid. Row 0 is the header and rows 1..count hold one
 * scenario each. Column 0 holds the caption, columns 1 to 3 the cycle mark, repeat count and start
 * level, and the columns after them the step durations. Decode turns each record of MainImage into
 * texts and shows them, recording every text as the accepted value. Encode reads each record,
 * writes the row's texts into it and stores it back. An edit that fails a check reverts to the
 * accepted value, and double clicks toggle the cycle and level cells. A transparent Preview over
 * the header draws the selected row's signal, and DrawScenarioPreview refreshes it after each
 * edit, click, scroll or header change.
 */
#include "ScenarioPage.h"
#include "UiText.h"

#include "Codecs.h"
#include "ItemLists.h"
#include "Records.h"
#include "widgets/CellGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace krv {
namespace {

using namespace form;

// The header row, one row per scenario; the fixed column, three for the repeat and the level, the steps.
constexpr int kRows = kScenarioRecords.count + 1, kCols = 4 + kScenarioSteps;
// Step j, counting from 0, lives in column 4 + j. RowAt, ShowRow and the preview all rely on
// columns 1 to 3 being cycle, count and level.
constexpr int kFirstStepCol = 4;

// The grid's words, as the language file may have replaced them.
QString Shared(SharedTextId id) { return U(SharedText(id)); }
// Cells are compared to these texts by equality. A cell holding a different wording therefore
// counts as neither cyclic nor high.
QString Cyclic() { return Shared(SharedTextId::ScenarioCycle); }
QString HighText() { return Shared(SharedTextId::ScenarioHigh); }
QString LowText() { return Shared(SharedTextId::ScenarioLow); }

const char* const kMemo2[] = {
    "Включенный параметр \"ЦИКЛ\" позволяет сделать сценарий управления циклически повторяющимся. В соседней колонке "
    "вводится ",
    "количество повторений, значение 0 обеспечит бесконечный цикл. Значение 1 эквивалентно нециклическому сценарию.",
    "Параметр \"ВЫС\"/\"НИЗ\" задает начальный уровень выходного сигнала, соответственно высокий или низкий.",
    "Время импульса указывается с шагом 100 мС. (10 = 1 сек., 600 = 1 мин., 18000 = 30 мин.)",
};

} // namespace

// The signal of the selected scenario, drawn over the header row of the step columns.
class ScenarioPage::Preview : public QWidget {
public:
    Preview(ScenarioPage* page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        // Mouse events pass through the preview to the header underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("ScenarioPreview"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TCellGrid* g = m_page->m_grid;
        const int row = g->CurrentRow();
        // Nothing is drawn for the header row or when there is no valid current row.
        if (row < 1 || row >= kRows)
            return;
        const QHeaderView* header = g->horizontalHeader();
        // Throughout this drawing, grid column c is header section c - 1. Adding 1 turns the
        // leftmost visible section into a grid column; an empty header gives 0, which stops the
        // drawing.
        const int first = header->logicalIndexAt(0) + 1; // the first column scrolled into view
        if (first < 1)
            return;
        // Hidden step columns: a zero among them means nothing to draw; each flips the level.
        bool high = g->Cell(row, 3) == HighText();
        // Example: the start level is high, and the steps in columns 4 and 5 are scrolled out of
        // view, both non-zero. The level flips twice, so drawing starts high at column 6.
        for (int c = kFirstStepCol; c < first; ++c) {
            if (ScenarioCellNumber(g->Cell(row, c)) == 0)
                return;
            high = !high;
        }
        const bool cyclic = g->Cell(row, 1) == Cyclic();
        const int h = height();
        const auto levelY = [&](bool up) { return up ? 6 : h - 6; };
        // With the fixed columns in view, drawing starts at column 4. startX is the left edge of
        // the starting column.
        int startCol = std::max(first, kFirstStepCol);
        const int startX = header->sectionViewportPosition(startCol - 1);
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 255), 2));
        int x = startX, drawn = 0;
        for (int c = startCol; c < kCols; ++c) {
            if (ScenarioCellNumber(g->Cell(row, c)) == 0)
                break;
            // end is one pixel past the right edge of column c, so neighbouring segments meet.
            const int end = header->sectionViewportPosition(c - 1) + header->sectionSize(c - 1) + 1;
            p.drawLine(x, levelY(high), end, levelY(high));
            ++drawn;
            x = end;
            // An edge follows a step when the next step is non-zero. After the last step, an edge
            // follows only when the scenario repeats.
            const bool more = c + 1 < kCols && ScenarioCellNumber(g->Cell(row, c + 1)) != 0;
            if (more || cyclic) {
                p.drawLine(x, levelY(high), x, levelY(!high));
                high = !high;
            }
            // Drawing stops once it runs past the preview's width.
            if (x > width())
                break;
        }
        // A repeating scenario gets a dark red line at mid height from the last edge back to the
        // start. The arrow head is drawn only when the first step column is in view.
        if (cyclic && drawn > 0) {
            const int y = h / 2;
            p.setPen(QPen(QColor(128, 0, 0), 1));
            p.drawLine(x, y, startX, y);
            if (first <= kFirstStepCol) {
                p.drawLine(startX, y, startX + 12, y + 3);
                p.drawLine(startX + 12, y + 3, startX + 12, y - 3);
                p.drawLine(startX + 12, y - 3, startX, y);
            }
        }
    }

private:
    ScenarioPage* m_page;
};

ScenarioPage::ScenarioPage(QObject* parent) : FormPage(PageGroup::Scenarios, parent)
{
    QStringList memo;
    for (const char* line : kMemo2)
        memo << U(line);
    Build(Column({
        Custom("StringGrid2",
               [this](QWidget* p) -> QWidget* {
                   m_grid = new TCellGrid(kRows, kCols, p);
                   // Tall enough for the header row, the fourteen rows and the scroll bar.
                   m_grid->setFixedHeight(28 + 14 * 16 + m_grid->horizontalScrollBar()->sizeHint().height() + 4);
                   return m_grid;
               }),
        Custom("Memo2",
               [memo](QWidget* p) -> QWidget* {
                   QPlainTextEdit* m = MakeMemo(QStringLiteral("Memo2"), memo, p);
                   m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                   return m;
               }),
    }));

    // Header cells of every column except the corner are emptied, so the preview's line is not
    // drawn over text.
    for (int c = 1; c < kCols; ++c) {
        m_grid->SetCell(0, c, QString()); // the preview's drawing area
        m_grid->SetColumnWidth(c, 46);
    }
    // The repeat count and the step columns share one edit mask, and these are the only columns
    // made editable here.
    m_grid->SetColumnMask(2, QStringLiteral("99999;0; "));
    m_grid->SetColumnEditable(2, true);
    for (int c = kFirstStepCol; c < kCols; ++c) {
        m_grid->SetColumnMask(c, QStringLiteral("99999;0; "));
        m_grid->SetColumnEditable(c, true);
    }
    // The filter refuses the one cell locked by the last reset of count and cycle. The count
    // column may be edited only in a cyclic row.
    m_grid->SetEditFilter([this](int row, int col) {
        if (row == m_lockedRow && col == m_lockedCol)
            return false;
        return col != 2 || m_grid->Cell(row, 1) == Cyclic();
    });
    // The preview is a child of the header viewport, so it overlays the header row.
    m_preview = new Preview(this, m_grid->horizontalHeader()->viewport());
    m_preview->show();

    connect(m_grid, &TCellGrid::CellEdited, this, &ScenarioPage::StringGrid2CellEdited);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { StringGrid2DblClick(r + 1, c + 1); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        // Moving to another cell lifts the edit lock.
        m_lockedRow = m_lockedCol = 0;
        DrawScenarioPreview();
    });
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { DrawScenarioPreview(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A step column left of the view cannot stay the current one.
        const int first = m_grid->horizontalHeader()->logicalIndexAt(0) + 1;
        if (m_grid->CurrentCol() < first)
            m_grid->SetCurrentCell(std::max(1, m_grid->CurrentRow()), first);
        DrawScenarioPreview();
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, &ScenarioPage::DrawScenarioPreview);
}

void ScenarioPage::Prepare(int pageIndex)
{
    FormPage::Prepare(pageIndex);
    m_grid->SetSize(kRows, kCols);
    m_grid->SetCell(0, 0, Shared(SharedTextId::ScenarioCorner));
    m_grid->SetColumnWidth(0, 110);
    m_grid->SetRowHeights(16);
    m_grid->SetRowHeight(0, 28);
    // Selecting row 1 gives the preview a scenario row to draw right away.
    m_grid->SetCurrentCell(1, 1);
}

ScenarioRow ScenarioPage::RowAt(int row) const
{
    ScenarioRow r;
    r.cyclic = m_grid->Cell(row, 1);
    r.count = m_grid->Cell(row, 2);
    r.level = m_grid->Cell(row, 3);
    for (int j = 0; j < kScenarioSteps; ++j)
        r.steps[std::size_t(j)] = m_grid->Cell(row, kFirstStepCol + j);
    return r;
}

void ScenarioPage::ShowRow(int row, const ScenarioRow& shown)
{
    const auto set = [&](int col, const QString& text) {
        m_grid->SetCell(row, col, text);
        // Every text shown here becomes the accepted value that a rejected edit falls back to.
        m_accepted[std::size_t(row)][std::size_t(col)] = text;
    };
    set(1, shown.cyclic);
    set(2, shown.count);
    set(3, shown.level);
    for (int j = 0; j < kScenarioSteps; ++j)
        set(kFirstStepCol + j, shown.steps[std::size_t(j)]);
}

void ScenarioPage::Decode(int pageIndex, const ConfigStore& store)
{
    FormPage::Decode(pageIndex, store);
    // Grid row s shows record s - 1 of MainImage.
    for (int s = 1; s <= kScenarioRecords.count; ++s) {
        m_grid->SetCell(s, 0, Shared(SharedTextId::ScenarioNumber) + QLatin1Char(' ') + QString::number(s));
        ShowRow(s, DecodeScenario(ReadScenario(store.MainImage, s - 1)));
    }
    DrawScenarioPreview();
}

void ScenarioPage::Encode(int pageIndex, ConfigStore& store)
{
    FormPage::Encode(pageIndex, store);
    for (int s = 1; s <= kScenarioRecords.count; ++s) {
        // The stored words are read first and passed to EncodeScenario, which writes the row into
        // them. The result is written back as record s - 1.
        ScenarioWords words = ReadScenario(store.MainImage, s - 1);
        EncodeScenario(RowAt(s), words);
        WriteScenario(store.MainImage, s - 1, words);
    }
}

void ScenarioPage::StringGrid2DblClick(int row, int col)
{
    // Double clicks on the header row are ignored.
    if (row < 1)
        return;
    if (col == 1) {
        // Turning the cycle mark on sets the count to 0, an endless loop by the memo's text.
        // Turning it off empties both cells.
        const bool cyclic = m_grid->Cell(row, 1) == Cyclic();
        m_grid->SetCell(row, 1, cyclic ? QString() : Cyclic());
        m_grid->SetCell(row, 2, cyclic ? QString() : QStringLiteral("0"));
    } else if (col == 3) {
        // Any level text other than the high text becomes high, so an empty level cell turns high
        // on the first double click.
        m_grid->SetCell(row, 3, m_grid->Cell(row, 3) == HighText() ? LowText() : HighText());
    }
    // Columns 1 to 3 become the accepted values whether or not they changed.
    for (int c : {1, 2, 3})
        m_accepted[std::size_t(row)][std::size_t(c)] = m_grid->Cell(row, c);
    DrawScenarioPreview();
}

void ScenarioPage::StringGrid2CellEdited(int row, int col)
{
    const QString typed = m_grid->Cell(row, col).trimmed();
    QString& accepted = m_accepted[std::size_t(row)][std::size_t(col)];
    // A step longer than 32767 would wrap (32768 ends the scenario): the cell keeps its value.
    if (col >= kFirstStepCol && ScenarioCellNumber(typed) > kLongestScenarioStep)
        m_grid->SetCell(row, col, accepted);
    else if (col == 2 && ScenarioCellNumber(typed) > 0xFFFF)
        m_grid->SetCell(row, col, accepted);
    else
        m_grid->SetCell(row, col, accepted = typed);
    // Unless the count is 1 or the row is cyclic, the count and cycle cells are emptied without
    // updating m_accepted. The cell just edited is then locked against editing until the current
    // cell changes.
    if (ScenarioCellNumber(m_grid->Cell(row, 2)) != 1 && m_grid->Cell(row, 1) != Cyclic()) {
        m_grid->SetCell(row, 1, QString());
        m_grid->SetCell(row, 2, QString());
        m_lockedRow = row;
        m_lockedCol = col;
    }
    DrawScenarioPreview();
}

void ScenarioPage::DrawScenarioPreview()
{
    // m_preview is null until the constructor has created it, and until then the call does
    // nothing.
    if (!m_preview)
        return;
    // The preview is resized to the header viewport on every call, because scrolling and resizing
    // change the area it has to cover.
    m_preview->setGeometry(m_grid->horizontalHeader()->viewport()->rect());
    m_preview->update();
}

} // namespace krv
