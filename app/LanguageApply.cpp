/*
 * Puts a language into effect. Applier walks the language file line by line, writing each line
 * into the control, combo item, grid header, shared list or shared text the line table names, then
 * runs the steps tied to that line. Controls are found by object name through a hash built on
 * first use, after renaming through the alias table. InstallTranslations picks Qt translators from
 * whether the working folder's language file is accepted. The language menu only swaps files in
 * that folder, so a choice takes effect at the next start.
 */
#include "LanguageApply.h"
#include "UiText.h"

#include "widgets/CellGrid.h"
#include "ItemLists.h"
#include "LineTable.h"
#include "NavigationTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <cstring>
#include <map>
#include <string>

// Messages at info level and above are on by default; the debug messages about missing controls
// and unknown targets need the category enabled.
Q_LOGGING_CATEGORY(krvLang, "krv.lang", QtInfoMsg)

namespace krv {
namespace {

using lang::Step;
using lang::Way;

// Names of the line table whose objects this window names otherwise: the
// menu items are its actions and menus, the tool-bar buttons show their
// action's short caption.
const std::map<std::string, const char*>& Aliases()
{
    // Find looks a line-table name up here first and uses the mapped object name; any name not
    // listed is used as the object name itself.
    static const std::map<std::string, const char*> aliases = {
        {"N1", "MenuFile"},
        {"N2", "FileNew1"},
        {"N3", "FileOpen1"},
        {"N13", "FileSave1"},
        {"N7", "FileExit1"},
        {"N8", "MenuSetup"},
        {"COMPortSetup", "ComPortConfig"},
        {"N9", "MenuController"},
        {"N10", "Programm"},
        {"N11", "ReadConf"},
        {"N12", "CompareConf"},
        {"ReadIMEICode1", "ReadIMEICode"},
        {"Reconfigurate1", "Reconfigurate"},
        {"Reset1", "Reset"},
        {"N5", "MenuHelp"},
        {"N15", "Abaut"},
        {"SpeedButton6", "ToolButtonProgramm"},
        {"SpeedButton8", "ToolButtonReadConf"},
        {"SpeedButton1", "ToolButtonCompareConf"},
        {"SpeedButton4", "ToolButtonReconfigurate"},
        {"SpeedButton9", "ToolButtonReset"},
        {"SpeedButton7", "ToolButtonFileNew1"},
        {"SpeedButton2", "ToolButtonFileOpen1"},
        {"SpeedButton3", "ToolButtonFileSave1"},
    };
    return aliases;
}

const std::map<std::string, ListId>& SharedLists()
{
    // Line-table names of the shared lists, used by list entries, fills and taken entries; a name
    // missing here makes those lines and steps do nothing.
    static const std::map<std::string, ListId> lists = {
        {"ModeNameList", ListId::ModeNameList},
        {"OutputNameList", ListId::OutputNameList},
        {"OutputActionList", ListId::OutputActionList},
        {"TaskActionList", ListId::TaskActionList},
        {"IndicationFunctionList", ListId::IndicationFunctionList},
        {"EnabledWordList", ListId::EnabledWordList},
        {"EventGroupCaptionList", ListId::EventGroupCaptionList},
    };
    return lists;
}

const std::map<std::string, SharedTextId>& SharedTexts()
{
    // Line-table names of the shared single texts; the two string-list targets are matched
    // separately in Apply before this table is consulted.
    static const std::map<std::string, SharedTextId> texts = {
        {"ScenarioCornerText", SharedTextId::ScenarioCorner},
        {"ScenarioNumberText", SharedTextId::ScenarioNumber},
        {"ScenarioCycleText", SharedTextId::ScenarioCycle},
        {"ScenarioHighText", SharedTextId::ScenarioHigh},
        {"ScenarioLowText", SharedTextId::ScenarioLow},
        {"PortDialogCaption", SharedTextId::PortDialogCaption},
        {"PortErrorText", SharedTextId::PortErrorText},
        {"AboutVersionCaption", SharedTextId::AboutVersionCaption},
        {"AboutCaption", SharedTextId::AboutCaption},
        {"KeyTableFull", SharedTextId::KeyTableFull},
        {"KeyCodePrefix", SharedTextId::KeyCodePrefix},
        {"KeyDuplicateSuffix", SharedTextId::KeyDuplicateSuffix},
        {"MirrorCaptionPrefix", SharedTextId::MirrorCaptionPrefix},
    };
    return texts;
}

// Swallows the tool tips of the tool-bar buttons whose hints are switched off.
class NoHint : public QObject {
public:
    using QObject::QObject;
    // Returning true for a tool-tip event consumes it, so no tip appears; every other event passes
    // on to the button.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

class Applier {
public:
    Applier(const LanguageFile& file, const LanguageTargets& t) : m_file(file), m_t(t) {}

    // One merged pass over both tables: each line's entries are applied, then its steps run, so a
    // step sees the texts of its own line and every earlier one. An iterator only advances while
    // its item matches the current line, so both tables must be ordered by line; an item out of
    // order stops its table's walk for good.
    void Run()
    {
        const auto& entries = lang::LineEntries();
        const auto& steps = lang::AfterSteps();
        auto entry = entries.begin();
        auto step = steps.begin();
        for (int line = 0; line < kLanguageFileLines; ++line) {
            for (; entry != entries.end() && entry->line == line; ++entry)
                Apply(*entry, m_file.Text(line));
            for (; step != steps.end() && step->afterLine == line; ++step)
                Run(*step);
            if (line == kLastTreeLine)
                ExtendRoot();
        }
    }

private:
    static constexpr int kLastTreeLine = 63;

    QObject* Find(const char* name)
    {
        // The hash is filled on the first lookup and kept for the whole run, so an object created
        // or renamed later is not found by name.
        if (m_objects.isEmpty()) {
            // One walk over the window instead of a search per line; the first
            // object of a name, as a search in creation order would find it.
            const QList<QObject*> all = m_t.window->findChildren<QObject*>();
            m_objects.reserve(all.size() + 1);
            // The window goes in first, so a child with the same name never shadows it.
            m_objects.insert(m_t.window->objectName(), m_t.window);
            for (QObject* o : all)
                if (!o->objectName().isEmpty() && !m_objects.contains(o->objectName()))
                    m_objects.insert(o->objectName(), o);
        }
        const auto alias = Aliases().find(name);
        // Example: "N10" becomes "Programm", while "ComboBoxTimeZone" has no alias and is looked
        // up unchanged.
        const QString objectName = QLatin1String(alias != Aliases().end() ? alias->second : name);
        QObject* found = m_objects.value(objectName);
        if (!found)
            qCDebug(krvLang) << "no control" << objectName;
        return found;
    }

    // Only labels, buttons, group boxes, actions and menus have a caption to read; anything else
    // gives an empty text, which Copy then writes to its target.
    static QString Caption(QObject* o)
    {
        if (auto* w = qobject_cast<QLabel*>(o))
            return w->text();
        if (auto* w = qobject_cast<QAbstractButton*>(o))
            return w->text();
        if (auto* w = qobject_cast<QGroupBox*>(o))
            return w->title();
        if (auto* w = qobject_cast<QAction*>(o))
            return w->text();
        if (auto* w = qobject_cast<QMenu*>(o))
            return w->title();
        return {};
    }

    static void SetCaption(QObject* o, const QString& text)
    {
        // A tool button with a default action is tested first because it is also a
        // QAbstractButton: the text goes to the action's icon text, the short caption the tool bar
        // shows, not to the button.
        if (auto* w = qobject_cast<QToolButton*>(o); w && w->defaultAction())
            w->defaultAction()->setIconText(text);
        else if (auto* w = qobject_cast<QLabel*>(o))
            w->setText(text);
        else if (auto* w = qobject_cast<QAbstractButton*>(o))
            w->setText(text);
        else if (auto* w = qobject_cast<QGroupBox*>(o))
            w->setTitle(text);
        else if (auto* w = qobject_cast<QAction*>(o))
            w->setText(text);
        else if (auto* w = qobject_cast<QMenu*>(o))
            w->setTitle(text);
        else if (auto* w = qobject_cast<QPlainTextEdit*>(o))
            w->setPlainText(text);
        else if (auto* w = qobject_cast<QTextEdit*>(o))
            w->setPlainText(text);
        else if (auto* w = qobject_cast<QLineEdit*>(o))
            w->setText(text);
        else
            qCDebug(krvLang) << "no caption on" << o->objectName();
    }

    QTreeWidgetItem* Node(int pageIndex) const { return NodeOf(m_t.tree, pageIndex); }

    static void SetItem(QComboBox* box, int index, const QString& text)
    {
        // A null box or an index outside the current items is ignored, so a line for an item the
        // list lacks changes nothing.
        if (box && index >= 0 && index < box->count())
            box->setItemText(index, text);
    }

    // The drop-down lists of one column of the scheduler grid ("StringGrid3Column12").
    QList<QComboBox*> ColumnLists(const char* name)
    {
        QList<QComboBox*> lists;
        // Example: "StringGrid3Column12" splits into grid "StringGrid3" and column 12; the six
        // characters of "Column" are skipped before the number is read.
        const char* column = std::strstr(name, "Column");
        if (!column)
            return lists;
        const std::string grid(name, column);
        auto* g = qobject_cast<TCellGrid*>(Find(grid.c_str()));
        if (!g)
            return lists;
        const int col = std::atoi(column + 6);
        // Row 0 is the header row and is skipped; rows whose cell holds no combo box add nothing.
        for (int row = 1; row < g->RowCount(); ++row)
            if (auto* box = g->CellControl<QComboBox>(row, col))
                lists << box;
        return lists;
    }

    QList<QComboBox*> Lists(const char* name)
    {
        // Any name containing "Column" is taken as a grid column, never as a single box.
        if (std::strstr(name, "Column"))
            return ColumnLists(name);
        if (auto* box = qobject_cast<QComboBox*>(Find(name)))
            return {box};
        return {};
    }

    void Apply(const lang::LineEntry& e, const QString& line)
    {
        switch (e.way) {
        case Way::Plain:
            if (QObject* o = Find(e.target))
                SetCaption(o, line);
            break;
        case Way::Framed:
            if (QObject* o = Find(e.target))
                SetCaption(o, Framed(line));
            break;
        case Way::Item: SetItem(qobject_cast<QComboBox*>(Find(e.target)), e.index, line); break;
        case Way::ListEntry: {
            const auto list = SharedLists().find(e.target);
            if (list == SharedLists().end())
                break;
            // Only event-group captions are padded, "Text" becoming " Text "; other list items are
            // stored as read, as UTF-8.
            const QString text = list->second == ListId::EventGroupCaptionList ? Framed(line) : line;
            ReplaceSharedItem(list->second, std::size_t(e.index), text.toStdString());
            break;
        }
        case Way::SharedText:
            // The window's two string lists are matched by name before the shared-text table; a
            // name in neither is dropped without a log message.
            if (std::strcmp(e.target, "StatusMessages") == 0)
                SetEntry(m_t.statusMessages, e.index, line);
            else if (std::strcmp(e.target, "GsmStateTexts") == 0)
                SetEntry(m_t.gsmStateTexts, e.index, line);
            else if (const auto text = SharedTexts().find(e.target); text != SharedTexts().end())
                ReplaceSharedText(text->second, line.toStdString());
            break;
        case Way::GridHeader:
            if (auto* g = qobject_cast<TCellGrid*>(Find(e.target)))
                g->SetCell(0, e.index, line);
            break;
        case Way::Special: Special(e, line); break;
        }
    }

    void Special(const lang::LineEntry& e, const QString& line)
    {
        const std::string name = e.target;
        if (name == "WindowCaption") {
            m_t.window->setWindowTitle(line + QStringLiteral(" KRV614"));
        } else if (name == "TreeNode") {
            if (QTreeWidgetItem* node = Node(e.index))
                node->setText(0, line);
        } else if (name == "TimeZoneList") {
            // The line's own text is not used; the list is rebuilt from the offsets alone.
            RebuildTimeZones();
        } else if (name == "CommTypeList") {
            if (auto* box = qobject_cast<QComboBox*>(Find("ComboBoxCommType"))) {
                // The line becomes the first item, then the output actions from index 3 on follow:
                // with ten actions the box ends with eight items. The old selection is kept when
                // it still fits, otherwise nothing is selected; blocked signals keep handlers from
                // seeing the intermediate states.
                const int current = box->currentIndex();
                QSignalBlocker quiet(box);
                box->clear();
                box->addItem(line);
                const auto& actions = Items(ListId::OutputActionList);
                for (std::size_t i = 3; i < actions.size(); ++i)
                    box->addItem(QString::fromStdString(actions[i]));
                box->setCurrentIndex(current < box->count() ? current : -1);
            }
        } else if (name == "DialPriorityItem") {
            // Each such line appends one item without clearing the box, so repeated lines build
            // the list in file order.
            if (auto* box = qobject_cast<QComboBox*>(Find("ComboBoxDialPriority")))
                box->addItem(line);
        } else if (name == "StringGrid3Column0") {
            if (auto* g = qobject_cast<TCellGrid*>(Find("StringGrid3"))) {
                // The line, led by a blank, goes into the corner cell and the next header cell is
                // emptied.
                g->SetCell(0, 0, QLatin1Char(' ') + line);
                g->SetCell(0, 1, QString());
            }
        } else {
            qCDebug(krvLang) << "unknown special target" << e.target;
        }
    }

    // Items "(GMT-12:00)" .. "(GMT+13:00)": the same offsets, without the cities.
    void RebuildTimeZones()
    {
        auto* box = qobject_cast<QComboBox*>(Find("ComboBoxTimeZone"));
        if (!box)
            return;
        const int current = box->currentIndex();
        QSignalBlocker quiet(box);
        box->clear();
        // Index i gives offset i - 12: i = 0 yields "(GMT-12:00)", i = 17 yields "(GMT+5:00)", i =
        // 25 yields "(GMT+13:00)"; offsets from 0 up get the plus sign.
        for (int i = 0; i < 26; ++i)
            box->addItem(QStringLiteral("(GMT%1%2:00)").arg(i < 12 ? QString() : QStringLiteral("+")).arg(i - 12));
        // The old position is reselected, which keeps the same offset as long as the earlier list
        // held the offsets in this order.
        box->setCurrentIndex(current);
    }

    void Run(const lang::AfterStep& s)
    {
        switch (s.step) {
        case Step::Copy: {
            QObject* to = Find(s.target);
            QObject* from = Find(s.source);
            if (to && from)
                SetCaption(to, Caption(from));
            break;
        }
        case Step::FillFromList: {
            const auto list = SharedLists().find(s.source);
            if (list == SharedLists().end())
                break;
            const auto& items = Items(list->second);
            // Only existing items are renamed, up to the shorter of the box and the list; no item
            // is added or removed.
            for (QComboBox* box : Lists(s.target))
                for (int i = 0; i < box->count() && std::size_t(i) < items.size(); ++i)
                    box->setItemText(i, QString::fromStdString(items[std::size_t(i)]));
            break;
        }
        case Step::Empty:
            for (QComboBox* box : Lists(s.target)) {
                QSignalBlocker quiet(box);
                box->clear();
                box->setEditText(QString());
            }
            break;
        case Step::Hide:
            if (auto* w = qobject_cast<QWidget*>(Find(s.target)))
                w->setVisible(false);
            break;
        case Step::Clear:
            // Unlike Empty, signals are not blocked here, so clearing can reach the box's change
            // handlers.
            for (QComboBox* box : Lists(s.target))
                box->clear();
            break;
        case Step::SelectFirst:
            for (QComboBox* box : Lists(s.target))
                box->setCurrentIndex(0);
            break;
        case Step::HintsOff:
            if (QObject* o = Find(s.target)) {
                if (auto* w = qobject_cast<QWidget*>(o)) {
                    // The tool tip is emptied, and a NoHint filter, owned by the widget and
                    // deleted with it, swallows any tip the widget would still show.
                    w->setToolTip(QString());
                    w->installEventFilter(new NoHint(w));
                }
                if (auto* b = qobject_cast<QToolButton*>(o); b && b->defaultAction())
                    b->defaultAction()->setStatusTip(QString());
            }
            break;
        case Step::TakeEntries: {
            const auto list = SharedLists().find(s.source);
            if (list == SharedLists().end())
                break;
            const auto& items = Items(list->second);
            // The target is a comma-separated list of object names: the n-th name, trimmed, gets
            // the n-th list item; with "A, B" and a one-item list only A is set.
            const QStringList names = QString::fromLatin1(s.target).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int i = 0; i < names.size() && std::size_t(i) < items.size(); ++i)
                if (QObject* o = Find(names[i].trimmed().toLatin1().constData()))
                    SetCaption(o, QString::fromStdString(items[std::size_t(i)]));
            break;
        }
        case Step::NodeText:
            // The source holds a page index as text, e.g. "5", and the target takes that node's
            // current text.
            if (QTreeWidgetItem* node = Node(std::atoi(s.source)))
                if (QObject* o = Find(s.target))
                    SetCaption(o, node->text(0));
            break;
        case Step::HeaderZero:
            if (auto* g = qobject_cast<TCellGrid*>(Find(s.target)))
                g->SetCell(0, 0, QString::fromUtf8(s.source));
            break;
        }
    }

    // Node 0 gets " KRV614-<first supported version>", and the root page's header at once.
    void ExtendRoot()
    {
        QTreeWidgetItem* root = Node(0);
        if (!root)
            return;
        // The label "Label30" is then set to the same extended text, so the root page's header
        // matches the node.
        root->setText(0, root->text(0) + QLatin1Char(' ') + m_t.rootExtension);
        if (auto* header = qobject_cast<QLabel*>(Find("Label30")))
            header->setText(root->text(0));
    }

    static QString Framed(const QString& line) { return QLatin1Char(' ') + line + QLatin1Char(' '); }
    static void SetEntry(QStringList* list, int index, const QString& line)
    {
        if (list && index >= 0 && index < list->size())
            (*list)[index] = line;
    }

    const LanguageFile& m_file;
    const LanguageTargets& m_t;
    QHash<QString, QObject*> m_objects; // every named object of the window
};

} // namespace

// Nothing is touched when the file was not accepted or there is no window; each call builds a
// fresh Applier, so the object hash reflects the window as it is now.
bool ApplyLanguage(const LanguageFile& file, const LanguageTargets& targets)
{
    if (!file.Accepted() || !targets.window)
        return false;
    Applier(file, targets).Run();
    return true;
}

bool InstallTranslations(const QString& directory)
{
    // One translator for the program's texts, one for Qt's own.
    static QTranslator program;
    static QTranslator qt;
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
    const QDir dir(directory);
    // The language file is read only to learn whether it is accepted; nothing from it is applied
    // here.
    const bool english = ReadLanguageFile(dir.filePath(QString::fromLatin1(kLanguageFileName)).toStdString()).Accepted();
    // English loads only the program's lng.qm and leaves Qt's own texts untranslated; a missing
    // lng.qm is logged at info level and the result stays true. Otherwise Qt's Russian translation
    // is loaded from Qt's translations folder when present.
    if (english) {
        const QString file = dir.filePath(QStringLiteral("lng.qm"));
        if (program.load(file))
            QCoreApplication::installTranslator(&program);
        else
            qCInfo(krvLang).noquote() << file << ": no translation for the texts the language file has no line for";
    } else if (qt.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    } else {
        qCDebug(krvLang) << "Qt's own Russian translation is not installed";
    }
    return english;
}

QString ShippedEnglishFolder()
{
    // The install layout is tried before the build-tree layout, a folder counts only when it holds
    // both files, and the canonical path resolves the ".." steps.
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& folder : {bin.filePath(QStringLiteral("../share/krv-configurator/lang/en")),
                                  bin.filePath(QStringLiteral("../lang/en"))}) {
        const QDir dir(folder);
        if (dir.exists(QString::fromLatin1(kLanguageFileName)) && dir.exists(QStringLiteral("lng.qm")))
            return dir.canonicalPath();
    }
    return {};
}

QString ChooseLanguage(const QString& directory, bool english)
{
    const QDir target(directory);
    const QStringList files = {QString::fromLatin1(kLanguageFileName), QStringLiteral("lng.qm")};
    QString source;
    // The shipped folder is checked before anything is removed, so a missing source leaves the
    // current files untouched.
    if (english) {
        source = ShippedEnglishFolder();
        if (source.isEmpty())
            return U("Файлы английского языка не найдены");
    }
    // Each file is removed before copying because QFile::copy does not overwrite an existing file;
    // for Russian the removal is the whole change.
    for (const QString& name : files) {
        const QString path = target.filePath(name);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return U("Невозможно заменить файл ") + path;
        if (english && !QFile::copy(QDir(source).filePath(name), path))
            return U("Невозможно записать файл ") + path;
    }
    return {};
}

void AddLanguageMenu(QMenu* menu, QWidget* window)
{
    QMenu* languages = menu->addMenu(U("&Язык"));
    languages->setObjectName(QStringLiteral("MenuLanguage"));
    auto* group = new QActionGroup(languages);
    // The current language is judged by the lng.txt of the working folder, the same folder the
    // menu writes to.
    const bool english = ReadLanguageFile(kLanguageFileName).Accepted();
    const auto add = [&](const char* name, const QString& text, bool isEnglish) {
        QAction* a = languages->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(isEnglish == english);
        group->addAction(a);
        // The window is the connection context, so the handler goes with it; the handler only
        // swaps the files and tells the user, and nothing is re-applied now.
        QObject::connect(a, &QAction::triggered, window, [window, isEnglish] {
            const QString failure = ChooseLanguage(QDir::currentPath(), isEnglish);
            if (failure.isEmpty())
                QMessageBox::information(window, U("Язык"), U("Язык будет изменен при следующем запуске программы."));
            else
                QMessageBox::warning(window, U("Язык"), failure);
        });
    };
    add("LanguageRussian", U("Русский"), false);
    add("LanguageEnglish", QStringLiteral("English"), true);
}

} // namespace krv
