// The field-level compare dialog: one line per differing field, and the page
// each field opens (the first perimeter page for the shared key slots, none
// for fields no page edits).
#include "Catalogue.h"
#include "CompareDialog.h"
#include "ConfigStore.h"
#include "FieldValues.h"
#include "PageTable.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace krv;

class CompareDialogTest : public QObject {
    Q_OBJECT

    // The first field of `page` ("page" as the catalogue names it) with bits of its own.
    static const CatalogueField* FirstOf(const std::string& page)
    {
        for (const CatalogueField& f : Catalogue(BlockId::MainImage))
            if (f.page == page && f.kind != FieldKind::Reserved)
                return &f;
        return nullptr;
    }

private slots:
    void opensTheFieldsPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("opens");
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
        SetBits(ours, field->at.bits ? field->at : BitGroup{field->at.offset, 1, 0, 8},
                GetBits(ours, field->at.bits ? field->at : BitGroup{field->at.offset, 1, 0, 8}) ^ 1u);
        std::vector<FieldDifference> differences = DiffBlocks(BlockId::MainImage, controller, ours);
        QCOMPARE(differences.size(), std::size_t(1));
        const QString line = QString::fromStdString(differences[0].Line());

        TFormCompare dialog(std::move(differences));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ListBoxDifferences"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), line);
        QVERIFY(line.startsWith(page + QStringLiteral(" / ")));
        auto* open = dialog.findChild<QPushButton*>(QStringLiteral("ButtonOpenPage"));
        QCOMPARE(open->isEnabled(), opens >= 0);
        dialog.show();
        open->click();
        QCOMPARE(dialog.ChosenPage(), opens);
        QCOMPARE(dialog.isVisible(), opens < 0);
    }
};

QTEST_MAIN(CompareDialogTest)
#include "CompareDialogTest.moc"
