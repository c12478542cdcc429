// Every field a page binds has a caption on its page: the built-in caption is
// what the window shows beside the control, and with the shipped English
// language file the parts the file replaces are English.
#include "Captions.h"
#include "FieldCaptions.h"
#include "FormPage.h"
#include "LanguageFile.h"
#include "LineTable.h"
#include "MainWindow.h"
#include "Pages.h"
#include "WindowFixture.h"
#include "widgets/CellGrid.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QTest>

#include <memory>
#include <set>

using namespace krv;
using namespace krv::test;

namespace {

struct PageField {
    int pageIndex;
    BlockId block;
    const CatalogueField* field;
};

// Every field bound to a control or encoded by the page itself, page by page.
std::vector<PageField> BoundFields(TPages& pages)
{
    std::vector<PageField> out;
    for (FormPage* group : pages.Groups())
        for (int page = 0; page < kNodeCount; ++page) {
            if (!InGroup(page, group->GroupId()))
                continue;
            const FieldBindings& b = group->Bindings(page);
            for (const FieldBindings::Binding& binding : b.All())
                out.push_back({page, BlockOf(*binding.field), binding.field});
            for (const CatalogueField* f : b.OwnFields())
                out.push_back({page, BlockOf(*f), f});
        }
    return out;
}

bool HasCyrillic(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// What the language file reaches, by the kind of caption part.
struct Reached {
    std::set<std::string> widgets;
    std::set<std::pair<std::string, int>> headers;
    std::set<std::pair<std::string, int>> entries;
    std::set<std::string> shared;
};

// A copy reaches its target only where the window has the source (the
// connection pages have no boxes for inputs 9-16 to copy from).
Reached LanguageReach(const QWidget* window)
{
    Reached r;
    for (const lang::LineEntry& e : lang::LineEntries()) {
        switch (e.way) {
        case lang::Way::Plain:
        case lang::Way::Framed: r.widgets.insert(e.target); break;
        case lang::Way::GridHeader: r.headers.insert({e.target, e.index}); break;
        case lang::Way::ListEntry: r.entries.insert({e.target, e.index}); break;
        case lang::Way::SharedText: r.shared.insert(e.target); break;
        default: break;
        }
    }
    for (const lang::AfterStep& s : lang::AfterSteps()) {
        if (s.step == lang::Step::NodeText ||
            (s.step == lang::Step::Copy && window->findChild<QObject*>(QLatin1String(s.source))))
            r.widgets.insert(s.target);
        if (s.step == lang::Step::TakeEntries)
            for (const QString& name : QString::fromLatin1(s.target).split(QLatin1Char(',')))
                r.widgets.insert(name.trimmed().toStdString());
    }
    return r;
}

bool IsReached(const Reached& r, const CaptionPart& part)
{
    switch (part.source) {
    case CaptionSource::Fixed: return false;
    case CaptionSource::Widget: return r.widgets.count(part.object) > 0;
    case CaptionSource::GridHeader: return r.headers.count({part.object, part.index}) > 0;
    case CaptionSource::ListEntry: {
        const char* name = part.list == ListId::OutputNameList    ? "OutputNameList"
                           : part.list == ListId::EnabledWordList ? "EnabledWordList"
                                                                  : "";
        return r.entries.count({name, part.index}) > 0;
    }
    case CaptionSource::Shared:
        return (part.text == SharedTextId::ScenarioNumber && r.shared.count("ScenarioNumberText")) ||
               (part.text == SharedTextId::MirrorCaptionPrefix && r.shared.count("MirrorCaptionPrefix"));
    }
    return false;
}

} // namespace

class CaptionsTest : public QObject, public WindowFixture {
    Q_OBJECT

    void Start(bool english)
    {
        EnterWorkDir();
        if (english)
            QVERIFY(QFile::copy(QStringLiteral(KRV_ENGLISH_LNG), m_dir->Path(QStringLiteral("lng.txt"))));
        m_window = std::make_unique<TForm1>();
    }

private slots:
    void cleanup() { TearDown(); }

    // Runs first: the English file replaces shared lists for the rest of the process.
    void builtInCaptionsAreWhatThePagesShow()
    {
        Start(false);
        const std::vector<PageField> fields = BoundFields(m_window->Pages());
        QVERIFY(fields.size() > 500);
        for (const PageField& pf : fields) {
            const CatalogueField& f = *pf.field;
            const QString where = QString::fromStdString(PageName(pf.pageIndex) + " / " + f.control);
            const std::string caption = FieldCaption(f);
            QVERIFY2(!caption.empty(), qPrintable(where));
            // The table names widgets the window has, and their texts are the built-in ones.
            for (const CaptionPart& part : CaptionParts(f))
                if (part.source == CaptionSource::Widget || part.source == CaptionSource::GridHeader)
                    QVERIFY2(m_window->findChild<QWidget*>(QString::fromStdString(part.object)),
                             qPrintable(where + QStringLiteral(": no ") + QString::fromStdString(part.object)));
            QVERIFY2(ShownCaption(f, m_window.get()) == QString::fromStdString(caption),
                     qPrintable(where + QStringLiteral(": shown \"") + ShownCaption(f, m_window.get()) +
                                QStringLiteral("\", built-in \"") + QString::fromStdString(caption) + '"'));
            // The control name leads back to the field (a three-state box's name to its first mask).
            const CatalogueField* back = FieldOfControl(pf.block, pf.pageIndex, f.control);
            QVERIFY2(back == &f, qPrintable(where));
        }
        QCOMPARE(FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Connection, 2), "CheckBoxMaskDInput4")->special,
                 Special::ThreeStateFirst);
        QCOMPARE(FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Clock), "ComboBoxSensType"), nullptr);
        QCOMPARE(FieldCaption(*FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Clock), "StringGrid3[3].Пн")),
                 std::string("Задача 3: Пн"));
        QCOMPARE(FieldCaption(*FieldOfControl(BlockId::MainImage, PageOf(PageGroup::Input, 1), "ComboBoxPassRele2")),
                 std::string("При переходе в пасс. сост.: Реле 2"));
        QCOMPARE(PageName(PageOf(PageGroup::Profile, 7)), std::string("Профиль 8"));
        // Fields no page shows have none.
        for (const CatalogueField& f : Catalogue(BlockId::MainImage))
            if (f.kind == FieldKind::Reserved || f.pageIndex == kNoPage)
                QVERIFY2(FieldCaption(f).empty(), f.Key().c_str());
    }

    // A screen reader (and any tool that reads the window through the
    // accessibility bus) names each control of a field by its caption.
    void controlsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("built-in") << false;
        QTest::newRow("English file") << true;
    }
    void controlsAreNamedByTheirCaptions()
    {
        QFETCH(bool, english);
        Start(english);
        std::set<const QWidget*> seen;
        for (const PageField& pf : BoundFields(m_window->Pages())) {
            const CatalogueField& f = *pf.field;
            const QWidget* w = m_window->Pages().GroupFor(pf.pageIndex)->Bindings(pf.pageIndex).WidgetOf(f);
            if (f.IsCell() || !w || !seen.insert(w).second)
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
            QVERIFY(a);
            // A list's accessible name on this desktop is its current item (readers take
            // its label from the relations); its own name still carries the caption.
            const QString name = qobject_cast<const QComboBox*>(w) ? w->accessibleName() : a->text(QAccessible::Name);
            const QString where = QString::fromStdString(PageName(pf.pageIndex) + " / " + f.control);
            QVERIFY2(name == ShownCaption(f, m_window.get()), qPrintable(where + QStringLiteral(": \"") + name + '"'));
        }
        QVERIFY(seen.size() > 250);
    }

    void englishFileReplacesTheCaptionsItHasLinesFor()
    {
        Start(true);
        const Reached reached = LanguageReach(m_window.get());
        const std::vector<PageField> fields = BoundFields(m_window->Pages());
        int russian = 0, ownWords = 0, noLine = 0;
        QStringList examples;
        for (const PageField& pf : fields) {
            const CatalogueField& f = *pf.field;
            const QString where = QString::fromStdString(PageName(pf.pageIndex) + " / " + f.control);
            const QStringList parts = ShownCaptionParts(f, m_window.get());
            const auto& declared = CaptionParts(f);
            QCOMPARE(parts.size(), qsizetype(declared.size()));
            QVERIFY2(!parts.join(QString()).isEmpty(), qPrintable(where));
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (IsReached(reached, declared[std::size_t(i)]))
                    QVERIFY2(!HasCyrillic(parts[i]), qPrintable(where + QStringLiteral(": ") + parts[i]));
            bool own = false, unreached = false;
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (HasCyrillic(parts[i]))
                    (declared[std::size_t(i)].source == CaptionSource::Fixed ? own : unreached) = true;
            ownWords += own ? 1 : 0;
            noLine += unreached ? 1 : 0;
            if (own || unreached) {
                ++russian;
                if (examples.size() < 5)
                    examples << where + QStringLiteral(" = ") + ShownCaption(f, m_window.get());
            }
        }
        // The 413 lines have none for these: a translation of the program's own texts covers them later.
        qInfo("%d of %d bound fields keep Russian in their caption with the English file: %d in words of "
              "their own (grid rows, steps), %d in texts the file has no line for; e.g. %s",
              russian, int(fields.size()), ownWords, noLine, qPrintable(examples.join(QStringLiteral("; "))));
        QVERIFY(russian < int(fields.size()));
        // One caption read through: the label of the DTMF password takes line 116.
        const LanguageFile english = ReadLanguageFile(KRV_ENGLISH_LNG);
        QCOMPARE(ShownCaption(*FieldOfControl(BlockId::MainImage, PageOf(PageGroup::ConnectionsCommon),
                                              "MaskEditDTMFPass"),
                              m_window.get()),
                 english.Text(116).trimmed());
    }
};

QTEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
