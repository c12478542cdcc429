// The control scenarios: the record rules as a table, and the grid page
// through its real cells, handlers and preview.
#include "PagesFixture.h"
#include "ItemLists.h"
#include "Records.h"
#include "ScenarioPage.h"
#include "widgets/CellGrid.h"
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace krv;

namespace {

using Words = std::array<std::uint16_t, 17>;

// Builds an expected 17-word record: word 0 holds the count and words 1 onwards the steps in
// order. The rest keep the fill, 0xABCD by default, so words the encoder leaves untouched stay
// visible.
Words Make(std::uint16_t count, std::initializer_list<std::uint16_t> steps, std::uint16_t fill = 0xABCD)
{
    Words w;
    w.fill(fill);
    w[0] = count;
    std::size_t i = 1;
    for (std::uint16_t s : steps)
        w[i++] = s;
    return w;
}

// Steps past the given list keep ScenarioRow's defaults.
ScenarioRow Row(const char* cyclic, const char* count, const char* level, QStringList steps)
{
    ScenarioRow r;
    r.cyclic = QString::fromUtf8(cyclic);
    r.count = QString::fromUtf8(count);
    r.level = QString::fromUtf8(level);
    for (int i = 0; i < steps.size(); ++i)
        r.steps[std::size_t(i)] = steps[i];
    return r;
}

// Reads the 17 words of a 1-based scenario back from the store, 2 bytes apart.
Words Stored(const ConfigStore& s, int scenario)
{
    Words w;
    for (std::size_t i = 0; i < 17; ++i)
        w[i] = ReadU16(s.MainImage, kScenarioRecords.At(scenario - 1) + 2 * i);
    return w;
}

} // namespace

class ScenarioPageTest : public QObject {
    Q_OBJECT

    test::PagesFixture m_f;

    // Row 0 holds the headings and row r is scenario r; column 1 is the cyclic mark, 2 the count,
    // 3 the level, and the steps start at column 4.
    TCellGrid* Grid() { return m_f.Find<TCellGrid>(PageGroup::Scenarios, QStringLiteral("StringGrid2")); }
    // All scenarios share page 0 of the group.
    void Enter() { m_f.Enter(PageGroup::Scenarios, 0); }
    void Leave() { m_f.Leave(PageGroup::Scenarios, 0); }
    // Shows the page's panel as a window of its own, active, so that keys reach the grid.
    void ShowPanel()
    {
        QWidget* panel = m_f.pages->PanelFor(PageOf(PageGroup::Scenarios));
        panel->resize(900, 450);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
    }
    // Types into a cell as a user does and commits with Enter; whether the cell took the text.
    bool Type(int row, int col, const QString& text)
    {
        TCellGrid* g = Grid();
        const QString before = g->Cell(row, col);
        g->SetCurrentCell(row, col);
        g->setFocus();
        // The first key opens the cell's editor, which takes focus, so later keys must go to it
        // and not to the grid.
        const auto focused = [&]() -> QWidget* {
            return QApplication::focusWidget() ? QApplication::focusWidget() : g;
        };
        // toLatin1 limits the text to characters such as digits.
        for (const QChar c : text)
            QTest::keyClick(focused(), c.toLatin1());
        QTest::keyClick(focused(), Qt::Key_Return);
        // Lets the commit reach the cell before it is read.
        QCoreApplication::processEvents();
        // A cell that already held the text also counts as taken, because comparing with before
        // alone would call it refused.
        return g->Cell(row, col) != before || before == text;
    }
    QImage PreviewImage()
    {
        // The preview is painted in the horizontal header's viewport, so that viewport is what
        // gets rendered.
        QWidget* area = Grid()->horizontalHeader()->viewport();
        QImage image(area->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        area->render(&image);
        return image;
    }
    int PreviewPixels(QRgb colour)
    {
        TCellGrid* g = Grid();
        QWidget* area = g->horizontalHeader()->viewport();
        QImage image(area->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        area->render(&image);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

private slots:
    void init() { m_f.Make(); }
    void cleanup() { m_f.Drop(); }

    void records_data()
    {
        QTest::addColumn<ScenarioRow>("row");
        QTest::addColumn<Words>("stored");
        QTest::addColumn<ScenarioRow>("shownBack");
        // ВЫС sets bit 15 on the first step and the levels alternate, so steps 5, 5 become 0x8005
        // and 0x0005.
        const ScenarioRow cyc = Row("ЦИКЛ", "3", "ВЫС", {"5", "5"});
        QTest::newRow("cyclic high 5, 5: low end marker") << cyc << Make(3, {0x8005, 0x0005, 0x0000}) << cyc;
        const ScenarioRow once = Row("", "", "ВЫС", {"5", "5"});
        QTest::newRow("once: high end marker") << once << Make(1, {0x8005, 0x0005, 0x8000}) << once;
        // An empty step ends the scenario: step 4 after the gap is neither stored nor shown back.
        QTest::newRow("gap ends the scenario") << Row("", "", "НИЗ", {"1", "2", "", "4"})
                                               << Make(1, {0x0001, 0x8002, 0x0000}) << Row("", "", "НИЗ", {"1", "2"});
        QStringList sixteen;
        Words all = Make(0, {});
        for (int i = 0; i < 16; ++i) {
            sixteen << QString::number(i + 1);
            // When i is even (steps 1, 3 and so on) the step carries bit 15. Sixteen steps fill
            // words 1-16 and leave no word for an end marker.
            all[std::size_t(i) + 1] = std::uint16_t((i + 1) | (i % 2 ? 0 : 0x8000));
        }
        QTest::newRow("sixteen steps, no end marker")
            << Row("ЦИКЛ", "0", "ВЫС", sixteen) << all << Row("ЦИКЛ", "0", "ВЫС", sixteen);
        // A cyclic count of 1 stores the same words as a run-once row, so it decodes as not
        // cyclic.
        QTest::newRow("cyclic count 1 reads back not cyclic")
            << Row("ЦИКЛ", "1", "ВЫС", {"7"}) << Make(1, {0x8007, 0x8000}) << Row("", "", "ВЫС", {"7"});
        // An empty first step still stores count 1 and one zero word.
        QTest::newRow("first step empty") << Row("", "", "", {}) << Make(1, {0x0000}) << Row("", "", "", {});
        // Word 0 is read back unsigned, so 40000 does not turn negative.
        QTest::newRow("count above 32767 stays unsigned")
            << Row("ЦИКЛ", "40000", "НИЗ", {"9"}) << Make(40000, {0x0009, 0x0000})
            << Row("ЦИКЛ", "40000", "НИЗ", {"9"});
        // 32767 is the largest step; with the level bit it fills the word as 0xFFFF.
        QTest::newRow("count 65535") << Row("ЦИКЛ", "65535", "ВЫС", {"32767"}) << Make(65535, {0xFFFF, 0x8000})
                                     << Row("ЦИКЛ", "65535", "ВЫС", {"32767"});
    }
    void records()
    {
        QFETCH(ScenarioRow, row);
        QFETCH(Words, stored);
        QFETCH(ScenarioRow, shownBack);
        Words w;
        w.fill(0xABCD); // words after the end marker keep what they held
        EncodeScenario(row, w);
        QCOMPARE(w, stored);
        // Decoding starts from the encoded words, so the third column is what the grid would show
        // back, not the row typed in.
        const ScenarioRow back = DecodeScenario(w);
        QCOMPARE(back.cyclic, shownBack.cyclic);
        QCOMPARE(back.count, shownBack.count);
        QCOMPARE(back.level, shownBack.level);
        for (std::size_t i = 0; i < 16; ++i)
            QCOMPARE(back.steps[i], shownBack.steps[i]);
    }

    void factoryGrid()
    {
        Enter();
        TCellGrid* g = Grid();
        // Row 0 and 14 scenario rows.
        QCOMPARE(g->RowCount(), 15);
        QCOMPARE(g->ColCount(), 20);
        QCOMPARE(g->Cell(0, 0), QStringLiteral("Форма сигнала"));
        QCOMPARE(g->Cell(3, 0), QStringLiteral("Сценарий № 3"));
        QCOMPARE(g->Cell(3, 1), QStringLiteral("ЦИКЛ"));
        QCOMPARE(g->Cell(3, 2), QStringLiteral("0"));
        QCOMPARE(g->Cell(3, 3), QStringLiteral("ВЫС"));
        QCOMPARE(g->Cell(3, 7), QStringLiteral("10"));
        QCOMPARE(g->Cell(5, 1), QString());
        QCOMPARE(g->Cell(5, 3), QStringLiteral("НИЗ"));
        QCOMPARE(g->ColumnWidth(0), 110);
        auto* memo = m_f.Find<QPlainTextEdit>(PageGroup::Scenarios, QStringLiteral("Memo2"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->document()->blockCount(), 3);
        QVERIFY(memo->toPlainText().contains(QStringLiteral("колонке вводится количество повторений")));
        // Entering and leaving without an edit must write back the same bytes.
        const ConfigStore before = *m_f.store;
        Leave();
        QVERIFY(*m_f.store == before);
    }

    // The grid's words come from the shared texts the language file may replace.
    void replacedWords()
    {
        // The shared texts are global, so they are put back before this test ends.
        ReplaceSharedText(SharedTextId::ScenarioCycle, "CYCLE");
        ReplaceSharedText(SharedTextId::ScenarioHigh, "HIGH");
        Enter();
        TCellGrid* g = Grid();
        QCOMPARE(g->Cell(3, 1), QStringLiteral("CYCLE"));
        QCOMPARE(g->Cell(3, 3), QStringLiteral("HIGH"));
        const ConfigStore before = *m_f.store;
        Leave();
        // The result is saved before the texts are restored, so a failed check cannot leave the
        // replaced words for later tests. An equal store shows that the encoder accepts the
        // replaced words.
        const bool same = *m_f.store == before;
        ReplaceSharedText(SharedTextId::ScenarioCycle, "ЦИКЛ");
        ReplaceSharedText(SharedTextId::ScenarioHigh, "ВЫС");
        QVERIFY(same);
    }

    void typingRules()
    {
        Enter();
        ShowPanel();
        TCellGrid* g = Grid();
        // The count takes typing only while the row is cyclic.
        QVERIFY(!Type(7, 2, QStringLiteral("5")));
        // Column 5 is step 2, stored in word 2.
        QVERIFY(Type(7, 5, QStringLiteral("12")));
        QCOMPARE(g->Cell(7, 5), QStringLiteral("12"));
        // A step above 32767 is refused: the cell keeps its value.
        g->SetCurrentCell(7, 6);
        QVERIFY(!Type(7, 4, QStringLiteral("32768")));
        QCOMPARE(g->Cell(7, 4), QStringLiteral("5"));
        g->SetCurrentCell(7, 6);
        QVERIFY(Type(7, 4, QStringLiteral("32767")));
        Leave();
        // Word 1 holds 32767 with bit 15 set; word 3, after the two steps, is the run-once end
        // marker 0x8000.
        QCOMPARE(Stored(*m_f.store, 7)[1], std::uint16_t(0xFFFF));
        QCOMPARE(Stored(*m_f.store, 7)[2], std::uint16_t(12));
        QCOMPARE(Stored(*m_f.store, 7)[3], std::uint16_t(0x8000));
    }

    void doubleClicks()
    {
        Enter();
        ShowPanel();
        TCellGrid* g = Grid();
        emit g->cellDoubleClicked(6, 0); // row 7, column 1
        // Double-clicking the cyclic column of a plain row makes it cyclic with count 0.
        QCOMPARE(g->Cell(7, 1), QStringLiteral("ЦИКЛ"));
        QCOMPARE(g->Cell(7, 2), QStringLiteral("0"));
        QVERIFY(Type(7, 2, QStringLiteral("40000")));
        emit g->cellDoubleClicked(6, 2); // column 3
        QCOMPARE(g->Cell(7, 3), QStringLiteral("НИЗ"));
        // A level cell that holds neither word turns to ВЫС on the next double-click.
        g->SetCell(7, 3, QStringLiteral("?"));
        emit g->cellDoubleClicked(6, 2);
        QCOMPARE(g->Cell(7, 3), QStringLiteral("ВЫС"));
        Leave();
        // The count 40000 is stored unsigned and reads back as typed after Enter.
        QCOMPARE(Stored(*m_f.store, 7)[0], std::uint16_t(40000));
        Enter();
        QCOMPARE(g->Cell(7, 2), QStringLiteral("40000"));
        // A second double-click on a cyclic row clears both the mark and the count.
        emit g->cellDoubleClicked(6, 0);
        QCOMPARE(g->Cell(7, 1), QString());
        QCOMPARE(g->Cell(7, 2), QString());
    }

    // The preview of the selected row: blue steps, a dark-red return line when cyclic.
    void preview()
    {
        Enter();
        ShowPanel();
        TCellGrid* g = Grid();
        const QRgb blue = qRgb(0, 0, 255), darkRed = qRgb(128, 0, 0);
        g->SetCurrentCell(3, 5); // cyclic, four steps
        // The pixel counts are loose lower bounds, enough to show that something was drawn in each
        // colour.
        QVERIFY(PreviewPixels(blue) > 100);
        QVERIFY(PreviewPixels(darkRed) > 20);
        g->SetCurrentCell(7, 5); // once
        QVERIFY(PreviewPixels(blue) > 20);
        QCOMPARE(PreviewPixels(darkRed), 0);
        // Scrolled past column 4: the first visible step starts at the other level.
        g->SetCurrentCell(3, 8);
        g->horizontalScrollBar()->setValue(4); // column 5 first in view
        QCoreApplication::processEvents();
        QHeaderView* header = g->horizontalHeader();
        // x is the middle of column 5, the first column in view after scrolling.
        const int x = header->sectionViewportPosition(4) + header->sectionSize(4) / 2;
        const QImage scrolled = PreviewImage();
        // Row 3 starts high, so its second step in column 5 is drawn low (near the bottom)
        // although it is the first column on screen.
        QCOMPARE(scrolled.pixel(x, scrolled.height() - 6) & 0xFFFFFF, blue & 0xFFFFFF);
        QVERIFY((scrolled.pixel(x, 6) & 0xFFFFFF) != (blue & 0xFFFFFF));
        // A hidden empty step column leaves nothing to draw.
        g->SetCell(3, 4, QString());
        g->viewport()->update();
        QCOMPARE(PreviewPixels(blue), 0);
        g->horizontalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        g->SetCurrentCell(7, 5);
        g->SetCell(7, 4, QString()); // first step empty: nothing
        // Repaints the group's panel so the preview follows the cell edits.
        m_f.pages->GroupFor(PageOf(PageGroup::Scenarios))->Panel()->update();
        QCOMPARE(PreviewPixels(blue), 0);
    }
};

QTEST_MAIN(ScenarioPageTest)
#include "ScenarioPageTest.moc"
