// The field-level compare dialog: one line per differing field in the page's
// own words, the page each field opens (the first perimeter page for the
// shared key slots, none for fields no page edits), the list kept open while
// a field is shown, and the lines on the clipboard.
#include "Catalogue.h"
#include "CompareDialog.h"
#include "ConfigStore.h"
#include "PageTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace krv;

// Each test flips bits in a copy of the factory main image, builds difference lines against the
// unchanged image, and checks the dialog's list text, tooltip, open button and clipboard.
class CompareDialogTest : public QObject {
    Q_OBJECT

    // The first field of `page` ("page" as the catalogue names it) with bits of its own.
    static const CatalogueField* FirstOf(const std::string& page)
    {
        // Walks the main-image catalogue in its own order, so the earliest non-Reserved field of
        // the page wins; a page with no such field gives nullptr, which callers turn into a
        // QVERIFY failure.
        for (const CatalogueField& f : Catalogue(BlockId::MainImage))
            if (f.page == page && f.kind != FieldKind::Reserved)
                return &f;
        return nullptr;
    }

    // The lookup key is page + " / " + control, e.g. "Вход 4 / CheckBox24HZone"; a miss returns
    // null and every caller checks it.
    static const CatalogueField* Named(const std::string& page, const std::string& control)
    {
        return FindField(BlockId::MainImage, page + " / " + control);
    }

    // The test's captions are the control name in angle brackets, e.g. "<ComboBoxSensType>", so
    // expected texts can be built without asking the window for its own captions.
    static QString Caption(const CatalogueField& f)
    {
        return QStringLiteral("<") + QString::fromStdString(f.control) + '>';
    }

private slots:
    // Each row pairs a page name with the page index the dialog should open, where -1 means the
    // open button must be disabled and emit nothing.
    void opensTheFieldsPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("opens");
        // The third connection's name pairs with group index 2 of the connection pages.
        QTest::newRow("a connection") << QString::fromUtf8("Соединение 3") << PageOf(PageGroup::Connection, 2);
        QTest::newRow("a key slot of every perimeter page")
            << QString::fromUtf8("Ключи TouchMemory") << PageOf(PageGroup::Perimeter, 0);
        QTest::newRow("the header, on no page") << QString::fromUtf8("Заголовок") << -1;
    }
    void opensTheFieldsPage()
    {
        QFETCH(QString, page);
        QFETCH(int, opens);
        const CatalogueField* field = FirstOf(page.toStdString());
        QVERIFY(field);
        MainImageBytes controller = FactoryMainImage();
        MainImageBytes ours = controller;
        // A field whose group has zero bits gets a one-bit group at the same offset in its place,
        // so the XOR below still changes exactly one bit.
        const BitGroup at = field->at.bits ? field->at : BitGroup{field->at.offset, 1, 0, 8};
        // XOR with 1 flips the lowest bit whatever its factory value, so exactly one field
        // differs.
        SetBits(ours, at, GetBits(ours, at) ^ 1u);

        std::vector<DifferenceLine> lines = DifferenceLines(controller, ours, Caption);
        QCOMPARE(lines.size(), std::size_t(1));
        // Pointer equality: the line must point at the very catalogue entry FirstOf returned, not
        // an equal copy.
        QCOMPARE(lines[0].field, field);
        TFormCompare dialog(std::move(lines), QStringLiteral("heading"));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBoxDifferences"));
        QCOMPARE(list->count(), 1);
        QVERIFY(
            list->item(0)->text().startsWith(page + QStringLiteral(" / ") + Caption(*field) + QStringLiteral(": ")));
        QCOMPARE(list->item(0)->toolTip(), QString::fromStdString(field->Key()));
        auto* open = dialog.findChild<QPushButton*>(QStringLiteral("ButtonOpenPage"));
        // The button's enabled state and PageOfField must agree: enabled exactly when the field
        // maps to a page index of 0 or more.
        QCOMPARE(open->isEnabled(), opens >= 0);
        QCOMPARE(TFormCompare::PageOfField(*field), opens);

        // The spy is attached before the click so a synchronous emission is counted.
        QSignalSpy requested(&dialog, &TFormCompare::OpenFieldRequested);
        dialog.show();
        open->click();
        QCOMPARE(requested.count(), opens >= 0 ? 1 : 0);
        if (opens >= 0)
            QCOMPARE(requested.at(0).at(0).value<const CatalogueField*>(), field);
        QVERIFY(dialog.isVisible()); // the list stays open while the page is shown
    }

    // Values as the page shows them: item texts, "вкл" / "выкл", texts as typed.
    void linesInThePagesWords()
    {
        MainImageBytes controller = FactoryMainImage();
        MainImageBytes ours = controller;
        const CatalogueField* day = Named("Вход 4", "CheckBox24HZone");
        const CatalogueField* type = Named("Вход 4", "ComboBoxSensType");
        QVERIFY(day && type);
        // The check box bit is flipped relative to the controller's value, so the test holds
        // whatever the factory default is.
        SetBits(ours, day->at, GetBits(controller, day->at) ^ 1u);
        SetBits(ours, type->at, 2); // "Аналоговый"
        const std::vector<DifferenceLine> lines = DifferenceLines(controller, ours, Caption);
        QCOMPARE(lines.size(), std::size_t(2));
        // Expected "вкл"/"выкл" words come from the actual bits on each side, e.g. a factory 0
        // gives "выкл -> вкл".
        const QString from = GetBits(controller, day->at) ? QStringLiteral("вкл") : QStringLiteral("выкл");
        const QString to = GetBits(ours, day->at) ? QStringLiteral("вкл") : QStringLiteral("выкл");
        QStringList texts;
        for (const DifferenceLine& l : lines)
            texts << l.text;
        QVERIFY2(texts.contains(QStringLiteral("Вход 4 / <CheckBox24HZone>: ") + from + " -> " + to),
                 qPrintable(texts.join('\n')));
        QVERIFY2(texts.contains(QStringLiteral("Вход 4 / <ComboBoxSensType>: Дискретный -> Аналоговый")),
                 qPrintable(texts.join('\n')));

        // A copy is passed because `lines` is const and is still needed for the expected texts.
        TFormCompare dialog(std::vector<DifferenceLine>(lines), QStringLiteral("heading"));
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonCopy"))->click();
        // The clipboard holds the lines joined with '\n' in the same order DifferenceLines
        // produced them.
        QCOMPARE(QGuiApplication::clipboard()->text(), texts.join('\n'));
    }

    // A line longer than the list is wide wraps: nothing to scroll sideways for.
    void longLinesWrap()
    {
        // The middle phrase is repeated four times so the line is far wider than the dialog's
        // list.
        const QString text = QStringLiteral("Общие параметры соединений / ") +
                             QStringLiteral("SMS команды полученные позднее указанного времени ").repeated(4) +
                             QStringLiteral(": 30 Min. -> 28 Min.");
        const CatalogueField* field = Named("Общие параметры соединений", "ComboBoxOutdatedMsgTime");
        QVERIFY(field);
        // The line is built directly, with an empty third member, and bypasses DifferenceLines.
        TFormCompare dialog({{field, text, QString()}}, QStringLiteral("heading"));
        dialog.show();
        // Waiting for exposure lets the list lay out its items before the rectangle is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBoxDifferences"));
        const QRect rect = list->visualItemRect(list->item(0));
        // The item's right edge inside the viewport shows that nothing overflows sideways.
        QVERIFY2(rect.right() < list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(rect.right()).arg(list->viewport()->width())));
        // An item taller than two font lines shows that the text was wrapped rather than cut.
        QVERIFY(rect.height() > 2 * list->fontMetrics().height());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(CompareDialogTest)
#include "CompareDialogTest.moc"
