// The keyboard in the grids of the pages (touch keys, scheduler, scenarios),
// on the real panels (offscreen): each grid is one Tab stop of its page's tab
// order, Tab and Shift+Tab leave it in one press from the grid, from a cell
// being typed into and after a click on a control in a cell; arrows move
// inside; the controls in cells answer Space and F4.
#include "PagesFixture.h"
#include "widgets/CellGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using namespace krv;
using namespace krv::test;

class GridKeyboardTest : public QObject {
    Q_OBJECT

    PagesFixture m_f;

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Press(Qt::Key key) { QTest::keyClick(Focus(), key); }

private slots:
    void init() { m_f.Make(); }
    void cleanup() { m_f.Drop(); }

    void tabLeavesTheGrid_data()
    {
        QTest::addColumn<int>("groupNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typedCol"); // a column typed into
        QTest::addColumn<int>("checkCol"); // a column of check boxes, 0 none
        QTest::addColumn<int>("listCol");  // a column of drop-down lists, 0 none
        QTest::newRow("touch keys") << int(PageGroup::Perimeter) << "StringGridPerimTouch" << 2 << 3 << 0;
        QTest::newRow("scheduler") << int(PageGroup::Clock) << "StringGrid3" << 2 << 1 << 12;
        QTest::newRow("scenarios") << int(PageGroup::Scenarios) << "StringGrid2" << 4 << 0 << 0;
    }
    void tabLeavesTheGrid()
    {
        QFETCH(int, groupNumber);
        const auto group = PageGroup(groupNumber);
        QFETCH(QString, name);
        QFETCH(int, typedCol);
        QFETCH(int, checkCol);
        QFETCH(int, listCol);
        m_f.Enter(group, 0);
        QWidget* panel = m_f.pages->PanelFor(PageOf(group));
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        auto* grid = m_f.Find<TCellGrid>(group, name);
        auto inside = [grid](QWidget* w) { return w && w != grid && grid->isAncestorOf(w); };
        auto editorOpen = [grid] {
            const QList<QLineEdit*> edits = grid->findChildren<QLineEdit*>();
            return std::any_of(edits.begin(), edits.end(), [](QLineEdit* e) { return e->isVisible(); });
        };

        // The whole tab order of the page passes the grid once and never a cell or its control.
        grid->setFocus();
        QVERIFY(grid->hasFocus());
        int steps = 0, stops = 0;
        do {
            Press(Qt::Key_Tab);
            QVERIFY2(!inside(Focus()), qPrintable(Focus()->metaObject()->className()));
            stops += Focus() == grid;
        } while (Focus() != grid && ++steps < 1000);
        QCOMPARE(stops, 1);
        QVERIFY(steps > 0);

        // Arrows move inside; Tab and Shift+Tab leave and come back in one press.
        grid->SetCurrentCell(1, typedCol);
        Press(Qt::Key_Down);
        QCOMPARE(grid->CurrentRow(), 2);
        QCOMPARE(Focus(), grid);
        for (Qt::Key away : {Qt::Key_Tab, Qt::Key_Backtab}) {
            Press(away);
            QVERIFY(Focus() != grid && !inside(Focus()));
            Press(away == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Tab);
            QCOMPARE(Focus(), grid);
        }

        // From a cell being typed into: the text is kept, the focus leaves.
        const std::pair<Qt::Key, const char*> typing[] = {{Qt::Key_Tab, "12"}, {Qt::Key_Backtab, "34"}};
        for (const auto& [away, digits] : typing) {
            grid->SetCurrentCell(1, typedCol);
            const QString before = grid->Cell(1, typedCol);
            Press(Qt::Key_F2);
            QVERIFY(editorOpen());
            QVERIFY(inside(Focus()));
            QTest::keyClicks(Focus(), QLatin1String(digits));
            Press(away);
            QVERIFY2(Focus() != grid && !inside(Focus()), qPrintable(Focus()->objectName()));
            QVERIFY(!editorOpen());
            QVERIFY2(grid->Cell(1, typedCol) != before, qPrintable(before));
            grid->setFocus();
        }

        // A click on a check box makes its cell current and leaves the focus
        // with the grid; Space clicks it again; Tab leaves.
        if (checkCol) {
            auto* box = grid->CellControl<QCheckBox>(1, checkCol);
            const bool was = box->isChecked();
            grid->SetCurrentCell(2, typedCol);
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(box->isChecked(), !was);
            QCOMPARE(Focus(), grid);
            QCOMPARE(grid->CurrentRow(), 1);
            QCOMPARE(grid->CurrentCol(), checkCol);
            Press(Qt::Key_Space);
            QCOMPARE(box->isChecked(), was);
            Press(Qt::Key_Tab);
            QVERIFY(Focus() != grid && !inside(Focus()));
        }
        // F4 opens the drop-down list of the current cell.
        if (listCol) {
            auto* list = grid->CellControl<QComboBox>(1, listCol);
            grid->setFocus();
            grid->SetCurrentCell(1, listCol);
            Press(Qt::Key_F4);
            QTRY_VERIFY(list->view()->isVisible());
            list->hidePopup();
        }
    }
};

QTEST_MAIN(GridKeyboardTest)
#include "GridKeyboardTest.moc"
