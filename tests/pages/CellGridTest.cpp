// The grid that hosts controls in its cells and the track bar, on real
// widgets (offscreen): cell addressing with the fixed row and column, typing
// only where allowed and through the column's mask, rows moved with their
// texts and controls, controls following the scroll; the track bar's handler
// on positions set by program.
#include "widgets/CellGrid.h"
#include "widgets/MaskEdit.h"
#include "widgets/TrackBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace krv;

class CellGridTest : public QObject {
    Q_OBJECT

private slots:
    void cellsAndFixedCells()
    {
        TCellGrid grid(4, 3);
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.ColCount(), 3);
        QCOMPARE(grid.rowCount(), 3); // the fixed row is the header
        grid.SetCell(0, 0, QStringLiteral("Угол"));
        grid.SetCell(0, 2, QStringLiteral("Время"));
        grid.SetCell(3, 0, QStringLiteral(" 3"));
        grid.SetCell(3, 2, QStringLiteral("12:30"));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Угол"));
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Время"));
        QCOMPARE(grid.verticalHeaderItem(2)->text(), QStringLiteral(" 3"));
        QCOMPARE(grid.Cell(3, 2), QStringLiteral("12:30"));
        QCOMPARE(grid.Cell(2, 2), QString());
        QCOMPARE(grid.Cell(4, 1), QString());    // outside
        grid.SetCell(4, 1, QStringLiteral("x")); // ignored
        QCOMPARE(grid.RowCount(), 4);
    }

    void maskedText_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("time, part typed") << "!99:99;1;-"
                                          << "12:3-"
                                          << "12:3 ";
        QTest::newRow("time, full") << "!99:99;1;-"
                                    << "07:45"
                                    << "07:45";
        QTest::newRow("literals dropped") << "99:99;0;-"
                                          << "12:34"
                                          << "1234";
        QTest::newRow("key, upper case") << "!>aaaaaaaaaaaaaaaa;1; "
                                         << "ABC             "
                                         << "ABC             ";
        QTest::newRow("one digit") << "9;0; "
                                   << " "
                                   << " ";
    }
    void maskedText()
    {
        QFETCH(QString, mask);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        QCOMPARE(MaskedText(mask, shown), kept);
    }

    // Typing reaches a cell only in an editable column whose filter allows it,
    // through the column's mask; the stored text keeps every mask position.
    void typingFollowsPermissionAndMask()
    {
        TCellGrid grid(3, 4);
        grid.SetColumnEditable(2, true);
        grid.SetColumnEditable(3, true);
        grid.SetColumnMask(2, QStringLiteral("!99:99;1;-"));
        grid.SetColumnMask(3, QStringLiteral("!>aaaa;1; "));
        grid.SetEditFilter([](int row, int col) { return !(row == 2 && col == 3); });
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy edited(&grid, &TCellGrid::CellEdited);

        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // Keys go where the focus is: the grid, then the cell's editor once typing opened it.
        const auto focused = [&] { return QApplication::focusWidget() ? QApplication::focusWidget() : &grid; };
        const auto type = [&](int row, int col, const char* keys) {
            grid.SetCurrentCell(row, col);
            grid.setFocus();
            for (const char* k = keys; *k; ++k)
                QTest::keyClick(focused(), *k);
            QTest::keyClick(focused(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the view commits a cell's text queued
        };
        type(1, 2, "123");
        QCOMPARE(grid.Cell(1, 2), QStringLiteral("12:3 "));
        type(1, 3, "ab1");
        QCOMPARE(grid.Cell(1, 3), QStringLiteral("AB1 "));
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.at(0), (QList<QVariant>{1, 2}));

        // An editor opened and closed without typing leaves a text its mask cannot show.
        grid.SetCell(2, 2, QStringLiteral("Д-р 7"));
        grid.SetCurrentCell(2, 2);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid.Cell(2, 2), QStringLiteral("Д-р 7"));
        QCOMPARE(edited.count(), 2);

        type(1, 1, "77"); // column without editing
        type(2, 3, "zz"); // refused by the filter
        QCOMPARE(grid.Cell(1, 1), QString());
        QCOMPARE(grid.Cell(2, 3), QString());
        QCOMPARE(edited.count(), 2);
        QVERIFY(!grid.CanEdit(0, 2) && !grid.CanEdit(1, 0) && grid.CanEdit(2, 2));
    }

    // A moved row takes its texts, its fixed cell and its controls along; the
    // rows between shift by one. A drag of the fixed cell moves the content
    // and leaves the header's sections in order.
    void rowsMoveWithTheirControls()
    {
        TCellGrid grid(5, 3);
        QCheckBox* boxes[5] = {};
        for (int r = 1; r <= 4; ++r) {
            grid.SetCell(r, 0, QString::number(r));
            grid.SetCell(r, 1, QStringLiteral("t%1").arg(r));
            boxes[r] = grid.AddCheckBox(r, 2);
            boxes[r]->setChecked(r == 1);
        }
        QSignalSpy moved(&grid, &TCellGrid::RowMoved);

        grid.MoveRow(1, 3);
        const QStringList down = {"t2", "t3", "t1", "t4"};
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(grid.Cell(r, 1), down[r - 1]);
        QCOMPARE(grid.Cell(3, 0), QStringLiteral("1"));
        QCOMPARE(grid.CellControl<QCheckBox>(3, 2), boxes[1]);
        QCOMPARE(grid.CellControl<QCheckBox>(1, 2), boxes[2]);
        QVERIFY(grid.CellControl<QCheckBox>(3, 2)->isChecked());
        QCOMPARE(moved.takeFirst(), (QList<QVariant>{1, 3}));

        grid.SetRowMoving(true);
        grid.verticalHeader()->moveSection(3, 0); // what dragging row 4 to the top does
        const QStringList up = {"t4", "t2", "t3", "t1"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(grid.Cell(r, 1), up[r - 1]);
            QCOMPARE(grid.verticalHeader()->visualIndex(r - 1), r - 1);
        }
        QCOMPARE(grid.CellControl<QCheckBox>(1, 2), boxes[4]);
        QCOMPARE(moved.takeFirst(), (QList<QVariant>{4, 1}));

        grid.MoveRow(2, 2);
        grid.MoveRow(0, 2);
        grid.MoveRow(1, 5);
        QCOMPARE(moved.count(), 0);
    }

    // Controls stay over their cells while the grid scrolls: in view when
    // their row is, out of the viewport when it is not.
    void controlsFollowTheScroll()
    {
        TCellGrid grid(33, 3);
        grid.SetRowHeights(20);
        QComboBox* first = grid.AddComboBox(1, 1);
        QCheckBox* last = grid.AddCheckBox(32, 2);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const auto inView = [&](QWidget* w) {
            const QRect r(w->mapTo(grid.viewport(), QPoint(0, 0)), w->size());
            return grid.viewport()->rect().intersects(r) && w->isVisible();
        };
        QVERIFY(inView(first));
        QVERIFY(!inView(last));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(!inView(first));
        QVERIFY(inView(last));
        const QRect cell = grid.visualRect(grid.model()->index(31, 1));
        QVERIFY(cell.contains(last->mapTo(grid.viewport(), QPoint(last->width() / 2, last->height() / 2))));
    }

    // The change handler runs for positions set by program too, once per
    // change; positions are held within the range.
    void trackBarHandlerRunsOnProgramChanges()
    {
        TTrackBar bar(Qt::Vertical, 0, 100, 10);
        QSignalSpy changed(&bar, &QSlider::valueChanged);
        bar.SetPosition(60);
        bar.SetPosition(60);
        bar.SetPosition(140);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(bar.Position(), 100);
        QVERIFY(bar.invertedAppearance()); // vertical bars grow downwards
        QCOMPARE(bar.tickInterval(), 10);

        TTrackBar temperature(Qt::Horizontal, -40, 90, 10);
        temperature.SetPageSize(5);
        QVERIFY(!temperature.invertedAppearance());
        temperature.SetPosition(-60);
        QCOMPARE(temperature.Position(), -40);
        QCOMPARE(temperature.pageStep(), 5);
    }
};

QTEST_MAIN(CellGridTest)
#include "CellGridTest.moc"
