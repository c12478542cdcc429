// Every page and dialog of the real window at its fixed size, with the
// built-in texts and with the shipped English files (language file and
// translation): no text wider or taller than its widget, no two visible
// widgets crossing, no child cut off by its parent, and in English no Russian
// text outside the names stored in the configuration. Each finding is printed
// with the page it was first seen on.
#include "AboutBox.h"
#include "ComPortConfig.h"
#include "CompareDialog.h"
#include "FieldCaptions.h"
#include "FieldRules.h"
#include "FieldValues.h"
#include "LanguageApply.h"
#include "MainWindow.h"
#include "PageTable.h"
#include "Startup.h"
#include "UiText.h"
#include "TestSupport.h"
#include "widgets/CellGrid.h"

#include "CalibrationDialog.h"
#include "ClearConfigDialog.h"
#include "ConfigStore.h"
#include "ItemLists.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <set>

using namespace krv;
using namespace krv::test;

namespace {

// Where a widget is: its name, or its class under the nearest named ancestor.
QString PathOf(const QWidget* w)
{
    // Builds the path from the bottom up, prepending each widget's name, or its class if it has
    // none, and stops at the first named ancestor above the widget itself. An unnamed QLabel in an
    // unnamed QFrame inside "Panel1" gives "Panel1/QFrame/QLabel". A named widget still gets its
    // nearest named ancestor in front, as in "Panel1/QFrame/EditX".
    QStringList parts;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
        if (!p->objectName().isEmpty() && p != w)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

bool HasCyrillic(const QString& text)
{
    // Built once and shared by every call; the range covers the basic Cyrillic block U+0400 to
    // U+04FF.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Qt's own parts of compound widgets (a spin box's edit, a scroll area's bars)
// are laid out by their owner; only what the program places is judged.
bool IsInternal(const QWidget* w)
{
    // Skips four kinds of widget: "qt_" names, the scroll-area helper classes, the table corner
    // button, and the line edit that a combo box or spin box owns. Those line edits are sized by
    // their owner, so judging them would only repeat findings against the owner.
    return w->objectName().startsWith(QLatin1String("qt_")) ||
           QByteArray(w->metaObject()->className()).startsWith("QAbstractScrollArea") ||
           // A grid draws its own corner over the table's corner button.
           QByteArray(w->metaObject()->className()) == "QTableCornerButton" ||
           (qobject_cast<const QLineEdit*>(w) &&
            (qobject_cast<QComboBox*>(w->parentWidget()) || w->parentWidget()->inherits("QAbstractSpinBox")));
}

// The texts of the configuration that a page may show anywhere (names of
// inputs, outputs, modes): texts typed by the user, not the program's.
struct Findings {
    // Keyed by kind + ": " + text, so the printout in std::map order is sorted by kind and then by
    // text.
    std::map<QString, QString> seen; // finding -> page it was first seen on
    // Counts only findings new to that page, so a later page that repeats an earlier fault shows
    // nothing here.
    std::map<QString, int> perPage;
    std::set<QString> scrolling; // pages taller than the window leaves them: not a fault, but worth knowing
    // Each distinct finding adds to exactly one of these counters.
    int clipped = 0, crossing = 0, cut = 0, russian = 0;

    // A finding met again on a later page is dropped, so a fault in a panel that many pages share
    // is reported once, under the first page label passed in. Any kind other than the first three
    // counts as Russian.
    void Add(const QString& where, const QString& kind, const QString& what)
    {
        const QString key = kind + QStringLiteral(": ") + what;
        if (seen.count(key))
            return;
        seen[key] = where;
        ++perPage[where];
        if (kind == QLatin1String("clipped"))
            ++clipped;
        else if (kind == QLatin1String("crossing"))
            ++crossing;
        else if (kind == QLatin1String("cut"))
            ++cut;
        else
            ++russian;
    }
    // Equals the number of distinct findings; the scrolling pages are left out on purpose, since
    // they are informational only.
    int Total() const { return clipped + crossing + cut + russian; }
};

// Walks the visible widget tree under one top-level widget and reports to the shared Findings. For
// each widget it checks text that does not fit, visible siblings that overlap, and children that
// stick out of their parent. In English runs it also reports Cyrillic that is left over after the
// stored configuration names are removed.
class Inspector {
public:
    Inspector(Findings& findings, bool english, std::set<QString> storedTexts)
        : m_f(findings), m_english(english), m_stored(std::move(storedTexts))
    {
    }

    // The label set here is attached to every finding until the next call. The window title is
    // checked only at this point, because Walk reads widget contents and never titles.
    void Inspect(QWidget* top, const QString& where)
    {
        m_where = where;
        if (m_english)
            Russian(top->windowTitle(), top);
        Walk(top);
    }

private:
    // The widget's own text is judged first, then its scroll area if it is one, then its visible
    // children, and finally each child is walked in turn.
    void Walk(QWidget* w)
    {
        Text(w);
        // A page scrolls down, never across: what is wider than the view is cut off.
        if (auto* area = qobject_cast<QScrollArea*>(w);
            area && area->widget() && area->widget()->width() > area->viewport()->width())
            m_f.Add(m_where, QStringLiteral("cut"),
                    QStringLiteral("%1 (%2 wide) wider than its view (%3)")
                        .arg(PathOf(area->widget()))
                        .arg(area->widget()->width())
                        .arg(area->viewport()->width()));
        // A visible vertical bar only goes into the scrolling set, recorded with how far it
        // scrolls (the bar's maximum); it never fails the test.
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->verticalScrollBar()->isVisible())
            m_f.scrolling.insert(
                QStringLiteral("%1 %2 by %3 px").arg(m_where, PathOf(w)).arg(area->verticalScrollBar()->maximum()));
        // Only direct children that are visible and not separate windows are kept. Hidden widgets
        // and everything under them are never judged, which is why a page's other states must be
        // switched on before inspecting.
        QList<QWidget*> kids;
        for (QObject* o : w->children()) {
            auto* k = qobject_cast<QWidget*>(o);
            if (k && !k->isWindow() && k->isVisible())
                kids << k;
        }
        // A scroll area's viewport places its content partly outside on purpose, so the
        // containment check is skipped for the viewport's children.
        const bool scrolled = w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()) &&
                              static_cast<QAbstractScrollArea*>(w->parentWidget())->viewport() == w;
        // Every unordered pair of kept children is compared exactly once (j starts at i + 1), and
        // internal widgets are left out on both sides.
        for (int i = 0; i < kids.size(); ++i) {
            if (IsInternal(kids[i]))
                continue;
            // The whole child rectangle must fit. A child at 0,0 sized 100x20 in a 100x19 parent
            // is reported as cut.
            if (!scrolled && !w->rect().contains(kids[i]->geometry()))
                m_f.Add(m_where, QStringLiteral("cut"),
                        QStringLiteral("%1 (%2) outside %3 (%4)")
                            .arg(PathOf(kids[i]), Rect(kids[i]->geometry()), PathOf(w), Rect(w->rect())));
            // QRect::intersects needs a shared pixel, so two siblings that merely touch, one
            // ending at x=99 and the next starting at x=100, do not count as crossing.
            for (int j = i + 1; j < kids.size(); ++j)
                if (!IsInternal(kids[j]) && kids[i]->geometry().intersects(kids[j]->geometry()))
                    m_f.Add(m_where, QStringLiteral("crossing"),
                            QStringLiteral("%1 (%2) x %3 (%4)")
                                .arg(PathOf(kids[i]), Rect(kids[i]->geometry()), PathOf(kids[j]),
                                     Rect(kids[j]->geometry())));
        }
        for (QWidget* k : kids)
            Walk(k);
    }

    // Formatted as "x,y WxH", for example "10,4 120x21".
    static QString Rect(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // "need" and "have" are pixel sizes; the last argument says which direction is too small.
    void Clipped(QWidget* w, const QString& text, int need, int have, const char* across = "wide")
    {
        m_f.Add(m_where, QStringLiteral("clipped"),
                QStringLiteral("%1 \"%2\" needs %3, has %4 %5")
                    .arg(PathOf(w), text)
                    .arg(need)
                    .arg(have)
                    .arg(QLatin1String(across)));
    }

    // Removes every stored name from a copy of the text, and reports only if Cyrillic is still
    // left. For "Датчик Кухня" with the name "Кухня" stored, "Датчик " remains and is reported.
    void Russian(const QString& text, QWidget* w)
    {
        if (!m_english || !HasCyrillic(text))
            return;
        QString rest = text;
        for (const QString& s : m_stored)
            rest.remove(s);
        if (HasCyrillic(rest))
            m_f.Add(m_where, QStringLiteral("russian"), QStringLiteral("%1 \"%2\"").arg(PathOf(w), text));
    }

    // The widest line of `text` in the widget's font.
    static int Width(const QWidget* w, const QString& text)
    {
        // Measures each newline-separated line in the widget's own font, because a plain label
        // draws each line separately.
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
        return widest;
    }

    void Text(QWidget* w)
    {
        // Rich text is measured without its markup, which would give wrong widths, so it is only
        // checked for Russian.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                return Russian(l->text(), w);
            Russian(l->text(), w);
            // The area text may use is the contents rectangle shrunk by the label's margin on all
            // four sides.
            const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (!l->wordWrap()) {
                if (Width(l, l->text()) > r.width())
                    Clipped(w, l->text(), Width(l, l->text()), r.width());
                // One pixel of slack is allowed: a font 16 high in a 15-pixel area passes, but 17
                // does not.
                if (l->fontMetrics().height() > r.height() + 1)
                    Clipped(w, l->text(), l->fontMetrics().height(), r.height(), "high");
                return;
            }
            // A wrapped text: its longest word must fit across, its lines down.
            int word = 0;
            // A wrapped label can break only at whitespace, so its widest single word must fit
            // across the label.
            for (const QString& s : l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                word = qMax(word, l->fontMetrics().horizontalAdvance(s));
            if (word > r.width())
                Clipped(w, l->text(), word, r.width());
            // The label's own height-for-width at its current width gives the height that all its
            // wrapped lines need.
            const int tall = l->heightForWidth(l->width());
            if (tall > l->height())
                Clipped(w, l->text(), tall, l->height(), "high");
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The tooltip is checked too, and before the empty-text return, so buttons that show
            // only an icon still get their tips judged.
            Russian(b->text(), w);
            Russian(b->toolTip(), w);
            if (b->text().isEmpty())
                return;
            // Buttons that report height-for-width wrap their caption, so the width check uses
            // their minimum hint and the height check uses heightForWidth.
            if (w->hasHeightForWidth()) {
                // A caption that wraps: its lines must fit down.
                if (b->minimumSizeHint().width() > b->width())
                    Clipped(w, b->text(), b->minimumSizeHint().width(), b->width());
                if (b->heightForWidth(b->width()) > b->height())
                    Clipped(w, b->text(), b->heightForWidth(b->width()), b->height(), "high");
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                // For check boxes and radio buttons the size hint already includes the indicator
                // and its spacing; height again gets one pixel of slack.
                const QSize need = b->sizeHint();
                if (need.width() > b->width())
                    Clipped(w, b->text(), need.width(), b->width());
                if (need.height() > b->height() + 1)
                    Clipped(w, b->text(), need.height(), b->height(), "high");
            } else {
                // The caption is measured without its & mnemonic marks, plus the icon width and a
                // 4 px gap, plus 8 px. A 60 px caption with a 16 px icon needs 60 + 20 + 8 = 88.
                // Tool buttons get the Russian checks but never this width check.
                const int need = Width(b, QString(b->text()).remove(QLatin1Char('&'))) +
                                 (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 8;
                if (need > b->width() && !qobject_cast<QToolButton*>(w))
                    Clipped(w, b->text(), need, b->width());
            }
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            Russian(g->title(), w);
            // 16 px is added to the title width before comparing it with the box width.
            const int need = Width(g, g->title()) + 16;
            if (need > g->width())
                Clipped(w, g->title(), need, g->width());
            return;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // An editable list holds a typed text: the configuration's.
            if (c->isEditable())
                return;
            for (int i = 0; i < c->count(); ++i)
                Russian(c->itemText(i), w);
            // The style option is forced to non-editable, so the edit-field rectangle is the area
            // where the style draws the current text, without the arrow.
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = false;
            opt.currentText = c->currentText();
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            if (Width(c, c->currentText()) > field.width())
                Clipped(w, c->currentText(), Width(c, c->currentText()), field.width());
            if (c->minimumSizeHint().height() > c->height())
                Clipped(w, c->currentText(), c->minimumSizeHint().height(), c->height(), "high");
            return;
        }
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            // Both headers are checked, but a hidden header or a hidden section is skipped.
            for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()}) {
                if (!h->isVisible())
                    continue;
                const bool across = h->orientation() == Qt::Horizontal;
                for (int i = 0; i < h->count(); ++i) {
                    QTableWidgetItem* item = across ? t->horizontalHeaderItem(i) : t->verticalHeaderItem(i);
                    if (!item || h->isSectionHidden(i))
                        continue;
                    Russian(item->text(), w);
                    // The style draws a section's text between two header margins.
                    const int need = Width(h, item->text()) +
                                     2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                    // A column header has its own section width to fit in; a row header's text
                    // must fit the whole width of the vertical header.
                    const int have = across ? h->sectionSize(i) : h->width();
                    if (need > have)
                        Clipped(w, item->text(), need, have);
                }
            }
            // Cells the user cannot type into hold the program's texts.
            auto* grid = qobject_cast<TCellGrid*>(w);
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c) && !(grid && grid->CanEdit(r + 1, c + 1)))
                        Russian(t->item(r, c)->text(), w);
            return;
        }
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // Only the first column of each tree item is read.
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                Russian((*it)->text(0), w);
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                Russian(list->item(i)->text(), w);
            return;
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            // Only a read-only editor holds the program's text; an editable one holds the user's.
            if (memo->isReadOnly())
                Russian(memo->toPlainText(), w);
            return;
        }
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // Covers the bar's own titles and one level of menu items; nested submenus below that
            // are not read.
            for (QAction* a : bar->actions()) {
                Russian(a->text(), w);
                if (a->menu())
                    for (QAction* item : a->menu()->actions())
                        Russian(item->text(), w);
            }
        }
    }

    Findings& m_f;
    bool m_english;
    std::set<QString> m_stored;
    QString m_where;
};

// Names the factory configuration holds (decoded text fields): data, not captions.
std::set<QString> StoredTexts(TForm1& window)
{
    // findChildren also returns line edits on hidden pages, but each one holds only what the page
    // that decoded it last put there. That is why the caller gathers these texts once per page.
    std::set<QString> texts;
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (!e->text().isEmpty())
            texts.insert(e->text());
    return texts;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

    void Run(bool english)
    {
        // Every run gets its own directory, and only the English run copies both language files
        // into it.
        WorkDir dir;
        if (english) {
            QVERIFY(QFile::copy(QStringLiteral(KRV_ENGLISH_LNG), dir.Path(QStringLiteral("lng.txt"))));
            QVERIFY(QFile::copy(QStringLiteral(KRV_ENGLISH_QM), dir.Path(QStringLiteral("lng.qm"))));
        }
        // Translations are expected to be installed only when the language files are present.
        QCOMPARE(InstallTranslations(dir.Path()), english);
        // Qt's own texts speak the window's language.
        QDialogButtonBox qtOwn(QDialogButtonBox::Cancel);
        const QString cancel = qtOwn.button(QDialogButtonBox::Cancel)->text();
        if (english)
            QVERIFY2(!HasCyrillic(cancel), qPrintable(cancel));
        else if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
            QCOMPARE(cancel, QString::fromUtf8("Отмена"));
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Findings findings;
        // Every page with its factory values; then the input page in each of its types.
        std::set<QString> stored;
        // All pages are gathered before any page is inspected, so a name decoded on a later page
        // is already known when an earlier page shows it.
        for (int page = 0; page < kNodeCount; ++page) {
            window.SelectPage(page);
            QCoreApplication::processEvents();
            for (const QString& s : StoredTexts(window))
                stored.insert(s);
        }
        // The Inspector takes its own copy of the names; anything added to "stored" after this
        // line is not seen.
        Inspector inspect(findings, english, stored);
        for (int page = 0; page < kNodeCount; ++page) {
            window.SelectPage(page);
            QCoreApplication::processEvents();
            // The page number is padded to two digits, "page 05", so page labels sort in number
            // order.
            inspect.Inspect(&window, QStringLiteral("page %1").arg(page, 2, 10, QLatin1Char('0')));
        }
        // Each entry of ComboBoxSensType shows a different set of controls on the input page, and
        // hidden controls are never walked. The page is therefore inspected once per entry.
        const int input = PageOf(PageGroup::Input, 0);
        window.SelectPage(input);
        auto* type = window.findChild<QComboBox*>(QStringLiteral("ComboBoxSensType"));
        QVERIFY(type);
        for (int t = 0; t < type->count(); ++t) {
            type->setCurrentIndex(t);
            QCoreApplication::processEvents();
            inspect.Inspect(&window, QStringLiteral("page %1, type %2").arg(input).arg(t));
        }

        // The dialogs, shown as the window shows them.
        auto dialog = [&](QDialog* d, const QString& name) {
            std::unique_ptr<QDialog> owned(d);
            d->show();
            QCoreApplication::processEvents();
            inspect.Inspect(d, name);
        };
        // Differences in fields of every kind but stored texts (names are data).
        MainImageBytes controller = FactoryMainImage();
        // Starting from the factory image, the lowest bit of every 29th eligible field is flipped
        // (counts 0, 29, 58 and so on). Text, phone and whole-byte fields are skipped, because
        // stored names are data. Each flip makes one difference line, which fills the compare
        // dialog with real captions.
        MainImageBytes ours = controller;
        int n = 0;
        for (const CatalogueField& f : Catalogue(BlockId::MainImage))
            if (f.kind != FieldKind::Text && f.kind != FieldKind::Phone && !f.WholeBytes() && n++ % 29 == 0)
                SetBits(ours, f.at, GetBits(ours, f.at) ^ 1u);
        dialog(new TFormCompare(DifferenceLines(controller, ours,
                                                [&](const CatalogueField& f) { return ShownCaption(f, &window); }),
                                U("Параметры, которые отличаются (страница / параметр: контроллер -> текущая "
                                  "конфигурация):"),
                                &window),
               QStringLiteral("compare"));
        dialog(new TFormCalibration(&window), QStringLiteral("calibration"));
        // The clear dialog gets an empty first argument and the class's own countdown length.
        dialog(new TFormClearConfig({}, TFormClearConfig::kCountdownSeconds, &window), QStringLiteral("clear"));
        // The callback does nothing, so the dialog is only laid out.
        auto* port = new TFormCOMPortConfig(
            window.Port(), [](const QString&) {}, &window);
        dialog(port, QStringLiteral("port"));
        const QString versions = QString::fromStdString(SharedText(SharedTextId::AboutVersionCaption));
        dialog(new TAboutBox(window.windowTitle(), versions, window.SupportedVersions(), &window),
               QStringLiteral("about"));

        // Each finding is printed with its first page, then the count per page, then the scrolling
        // pages, then a summary by kind.
        for (const auto& [finding, where] : findings.seen)
            qInfo().noquote() << where << finding;
        for (const auto& [where, count] : findings.perPage)
            qInfo().noquote() << where << count;
        for (const QString& page : findings.scrolling)
            qInfo().noquote() << "scrolls:" << page;
        qInfo("%s: clipped %d, crossing %d, cut off %d, Russian %d", english ? "English" : "Russian", findings.clipped,
              findings.crossing, findings.cut, findings.russian);
        // Any clipped, crossing, cut or Russian finding fails the run; scrolling never does.
        QCOMPARE(findings.Total(), 0);
    }

private slots:
    // The application is prepared once, before either run.
    void initTestCase() { PrepareApplication(); }
    // Built-in texts: no language files, and no Russian check.
    void builtInTexts() { Run(false); }
    // Both English files are installed, and leftover Cyrillic is reported.
    void english() { Run(true); }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
