/*
 * Sets up the window's edit tools and routes editing events between them. It owns the edit
 * history, the change marks and the find panel, and exposes their actions through the "Правка"
 * menu. The history's StoreEdited refreshes the marks, and a page switch in the navigation tree
 * records what leaving the page encoded before the marks show the new page. Callers report opened
 * files, defaults, controller procedures, system-parameter transfers and language changes here.
 * Each report restarts or extends the history and resets the marks' reference. ShowChanges lists
 * the fields that differ from that reference and can jump to one.
 */
#include "EditTools.h"

#include "CompareDialog.h"
#include "UiText.h"

#include "ChangeMarks.h"
#include "EditHistory.h"
#include "EditorWindow.h"
#include "FieldPlaces.h"
#include "FindPanel.h"
#include "Pages.h"
#include "ConfigStore.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace krv {
namespace {

} // namespace

EditTools::EditTools(EditorWindow& window, QWidget* windowWidget) : QObject(windowWidget), m_window(window)
{
    m_history = new EditHistory(window, this);
    m_marks = new ChangeMarks(window.Pages(), window.Store(), window.NavigationTree(), this);
    m_find = new FindPanel(window, windowWidget);

    m_findAction = new QAction(U("&Найти параметр..."), this);
    m_findAction->setObjectName(QStringLiteral("EditFind"));
    m_findAction->setShortcut(QKeySequence::Find);
    connect(m_findAction, &QAction::triggered, m_find, &FindPanel::Activate);
    m_changes = new QAction(U("&Изменения..."), this);
    m_changes->setObjectName(QStringLiteral("EditChanges"));
    m_changes->setStatusTip(U("Показать параметры, которые отличаются от исходной конфигурации"));
    connect(m_changes, &QAction::triggered, this, &EditTools::ShowChanges);
    m_factory = new QAction(U("Отмечать отличия от &заводской конфигурации"), this);
    m_factory->setObjectName(QStringLiteral("EditMarkFactory"));
    m_factory->setCheckable(true);
    // The checkable item switches the marks' reference to the factory configuration while it is
    // checked.
    connect(m_factory, &QAction::toggled, m_marks, &ChangeMarks::SetFactoryChosen);

    connect(m_history, &EditHistory::StoreEdited, m_marks, &ChangeMarks::Refresh);
    // After the window's page switch: what leaving the page encoded, then the marks of the page entered.
    if (QTreeWidget* tree = window.NavigationTree())
        connect(tree, &QTreeWidget::currentItemChanged, this, &EditTools::PageEntered);
    // The marks and the shown page's marks are set up once at construction, before any page switch
    // happens.
    m_marks->Refresh();
    PageEntered();
}

EditTools::~EditTools() = default;

QMenu* EditTools::AddMenu(QMenuBar* bar, QAction* before)
{
    auto* menu = new QMenu(U("&Правка"), bar);
    menu->setObjectName(QStringLiteral("MenuEdit"));
    // The undo and redo items tell the whole name of their step in their tips.
    menu->setToolTipsVisible(true);
    menu->addAction(m_history->UndoAction());
    menu->addAction(m_history->RedoAction());
    menu->addSeparator();
    menu->addAction(m_findAction);
    menu->addSeparator();
    menu->addAction(m_changes);
    menu->addAction(m_factory);
    if (before)
        bar->insertMenu(before, menu);
    else
        bar->addMenu(menu);
    return menu;
}

QLineEdit* EditTools::SearchField() const { return m_find->SearchField(); }

void EditTools::PageEntered()
{
    // RecordStore rather than Record: the switch has already encoded the page that was left.
    m_history->RecordStore();
    m_marks->ShowPage(m_window.ShownPage());
}

void EditTools::FileOpened()
{
    m_history->Restart();
    m_marks->FileOpened();
}

void EditTools::DefaultsSet()
{
    m_history->Restart();
    m_marks->DefaultsSet();
}

Result EditTools::RunProcedure(const std::function<Result()>& procedure, bool reads)
{
    // Pending edits become a step before the procedure runs, so they are not mixed with what the
    // procedure does.
    m_history->Record();
    const ConfigStore& store = m_window.Store();
    const MainImageBytes before = store.MainImage;
    const Result result = procedure();
    const bool replaced = store.MainImage != before;
    // A changed main image, or any successful read, makes the old steps unusable, so the history
    // restarts from the store as the procedure left it.
    if (replaced || (reads && result == Result::Ok))
        m_history->Restart();
    if (result == Result::Ok)
        m_marks->ControllerHolds(store.MainImage);
    else if (replaced)
        m_marks->DefaultsSet(); // a read that found no valid configuration set the defaults
    return result;
}

void EditTools::ControllerCompared(std::span<const std::uint8_t> image) { m_marks->ControllerHolds(image); }

void EditTools::SystemParametersTransferred(bool read)
{
    // A read replaces the system parameters, so the history restarts. A write changes nothing in
    // the store, so pending edits are only recorded.
    if (read)
        m_history->Restart();
    else
        m_history->Record();
    m_marks->ControllerSystemHolds();
}

void EditTools::LanguageChanged()
{
    // The history restarts and the find panel's index is dropped.
    m_history->Restart();
    m_find->Invalidate();
    m_marks->Refresh();
}

QStringList EditTools::ChangeLines() const
{
    QStringList lines;
    const ConfigStore& store = m_window.Store();
    const QWidget* root = m_window.EditorArea();
    for (const CatalogueField* f : m_marks->Changed()) {
        const bool system = BlockOf(*f) == BlockId::SystemParameters;
        // Each field is compared with the marks' reference copy of its own block.
        const std::span<const std::uint8_t> reference = system
                                                            ? std::span<const std::uint8_t>(m_marks->ReferenceSystem())
                                                            : std::span<const std::uint8_t>(m_marks->ReferenceImage());
        const QString unit = UnitBeside(*f, root);
        const auto shown = [&](std::span<const std::uint8_t> block) {
            const QString value = FieldShownValue(*f, block, root);
            return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
        };
        // Each line reads "title: old -> new", each value followed by the unit shown beside the
        // field when there is one.
        lines << FieldTitle(*f, PageOfShownField(*f, m_window.ShownPage()), m_window) + QStringLiteral(": ") +
                     shown(reference) + QStringLiteral(" -> ") + shown(FieldBlock(*f, store));
    }
    return lines;
}

void EditTools::ShowChanges()
{
    // Recording first lets the list include an edit not yet turned into a step.
    m_history->Record();
    const std::vector<const CatalogueField*> fields = m_marks->Changed();
    // Indexed by int(Source()), so the three texts must follow the order of that enumeration.
    static const char* const kReference[] = {"заводской конфигурации", "открытого файла", "конфигурации контроллера"};
    QDialog dialog(qobject_cast<QWidget*>(parent()));
    dialog.setObjectName(QStringLiteral("FormChanges"));
    dialog.setWindowTitle(U("Изменения"));
    auto* caption = new QLabel(fields.empty()
                                   ? U("Отличий от ") + U(kReference[int(m_marks->Source())]) + U(" нет.")
                                   : U("Параметры, которые отличаются от ") + U(kReference[int(m_marks->Source())]) +
                                         U(" (страница / параметр: было -> стало):"),
                               &dialog);
    caption->setObjectName(QStringLiteral("LabelChanges"));
    caption->setWordWrap(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ListBoxChanges"));
    WrapLines(list);
    // The rows come from the same Changed() sequence as `fields`, so row i names fields[i].
    list->addItems(ChangeLines());
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(U("Перейти к параметру"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("ButtonOpenField"));
    open->setEnabled(!fields.empty());
    QPushButton* close = buttons->addButton(U("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonClose"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row does the same as "Перейти к параметру".
    connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(caption);
    column->addWidget(list, 1);
    column->addWidget(buttons);
    dialog.resize(680, 420);
    list->setCurrentRow(fields.empty() ? -1 : 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int row = list->currentRow();
    // With no changed fields the current row is -1, and nothing is opened.
    if (row >= 0 && row < int(fields.size()))
        GoToField(m_window, *fields[std::size_t(row)]);
}

} // namespace krv
