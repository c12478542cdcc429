// How a caption is read from the widgets that show it: labels, check boxes
// (also those whose caption wraps in a label of their own), group titles and
// grid headings, tidied of mnemonics, blanks and colons; missing widgets give
// the built-in text.
#include "FieldCaptions.h"
#include "PageTable.h"
#include "widgets/CellGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace krv;

namespace {

const CatalogueField& Field(PageGroup group, int record, const char* control)
{
    const CatalogueField* f = FieldOfControl(BlockId::MainImage, PageOf(group, record), control);
    if (!f)
        qFatal("no field %s", control);
    return *f;
}

template <typename T> T* Named(QWidget* parent, const char* name, T* w)
{
    w->setParent(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

class FieldCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void captionsFollowTheWidgets()
    {
        QWidget root;
        Named(&root, "Label7", new QLabel(QStringLiteral(" Na&me && title: ")));
        auto* box = Named(&root, "CheckBoxNotACK", new QCheckBox);
        Named(&root, "CheckBoxNotACKCaption", new QLabel(QStringLiteral("Hang-up counts as delivered")));
        Named(&root, "GroupBoxConSharD", new QGroupBox(QStringLiteral(" Voice call ")));
        Named(&root, "CheckBoxMaskDInput3", new QCheckBox(QStringLiteral("&In 3")));
        auto* grid = Named(&root, "StringGrid3", new TCellGrid(9, 14));
        grid->SetCell(0, 3, QStringLiteral("  Mo"));

        QCOMPARE(ShownCaption(Field(PageGroup::Output, 0, "ComboBoxReleName"), &root), QStringLiteral("Name & title"));
        const CatalogueField& notAck = Field(PageGroup::Connection, 0, "CheckBoxNotACK");
        QCOMPARE(ShownCaption(notAck, &root), QStringLiteral("Hang-up counts as delivered"));
        box->setText(QStringLiteral("Not acknowledged")); // a text set on the box itself wins
        QCOMPARE(ShownCaption(notAck, &root), QStringLiteral("Not acknowledged"));
        QCOMPARE(ShownCaptionParts(Field(PageGroup::Connection, 5, "CheckBoxMaskDInput3.checked"), &root),
                 QStringList({QStringLiteral("Voice call"), QStringLiteral("In 3")}));
        QCOMPARE(ShownCaption(Field(PageGroup::Clock, 0, "StringGrid3[4].Пн"), &root), QStringLiteral("Задача 4: Mo"));

        // Widgets that are missing or show nothing give the built-in text.
        QCOMPARE(ShownCaption(Field(PageGroup::Input, 0, "ComboBoxSensType"), &root), QStringLiteral("Тип входа"));
        grid->SetCell(0, 4, QString());
        QCOMPARE(ShownCaption(Field(PageGroup::Clock, 0, "StringGrid3[1].Вт"), &root), QStringLiteral("Задача 1: Вт"));
        QCOMPARE(ShownCaption(Field(PageGroup::Clock, 0, "StringGrid3[1].Вт"), nullptr),
                 QStringLiteral("Задача 1: Вт"));

        // Shared lists and texts are read as they are now.
        QCOMPARE(ShownCaption(Field(PageGroup::Output, 4, "CheckBoxReleEn"), &root), QStringLiteral("Разрешен"));
        QCOMPARE(ShownCaption(Field(PageGroup::Scenarios, 0, "StringGrid2[3].count"), &root),
                 QStringLiteral("Сценарий № 3: число повторений"));
        QCOMPARE(ShownCaption(Field(PageGroup::Perimeter, 2, "CheckBoxRedirectToOut"), &root),
                 QStringLiteral("Отображать режим (ОХРАНА/НАБЛЮДЕНИЕ) на выходе 2"));
    }
};

QTEST_MAIN(FieldCaptionsTest)
#include "FieldCaptionsTest.moc"
