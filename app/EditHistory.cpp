/*
 * Keeps the undo history of page edits as byte differences. The history holds copies of both
 * blocks as last recorded (m_main, m_system). Every key press, mouse release or wheel turn inside
 * the editor area queues a Check for the next event-loop pass. Check encodes the shown page and
 * turns the bytes that differ from those copies into a Step, a QUndoCommand carrying a BytePatch.
 * Undo and Redo first record pending edits, move to the step's page and check that the store still
 * holds the bytes the step expects, restarting the history otherwise. Take writes a patch back
 * with m_applying set, so the decoding and focusing it causes are not recorded as new steps.
 */
#include "EditHistory.h"
#include "UiText.h"

#include "Captions.h"
#include "EditorWindow.h"
#include "FieldPlaces.h"
#include "FieldValues.h"
#include "PageTable.h"
#include "Pages.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QUndoCommand>
#include <QWidget>

#include <map>

namespace krv {
namespace {

// Equal bytes between two changed ones that still make one run.
constexpr std::size_t kRunGap = 4;

// Block 1 is SystemParameters; any other number, 0 included, is MainImage.
std::span<std::uint8_t> Block(ConfigStore& store, int block)
{
    if (block == 1)
        return store.SystemParameters;
    return store.MainImage;
}

bool IsUndoKey(const QKeyEvent* key)
{
    // Besides the platform's standard undo and redo sequences, Ctrl+Y and Ctrl+Shift+Z are matched
    // explicitly, the same keys the redo action is given.
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) ||
           (key->key() == Qt::Key_Z && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

// A widget typed into: an edit, an editable list, a spinner, a grid cell's editor.
bool TakesText(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    // Otherwise the widget may be the line edit inside a spin box, or a cell editor, whose parent
    // is the view's viewport and grandparent the item view.
    const QWidget* parent = w->parentWidget();
    return parent && (qobject_cast<const QAbstractSpinBox*>(parent) ||
                      qobject_cast<const QAbstractItemView*>(parent->parentWidget()));
}

} // namespace

// ---- BytePatch ------------------------------------------------------------------

BytePatch BytePatch::Between(int block, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
    // Only the first min(before, after) bytes are compared. Changes up to three equal bytes apart
    // share one run, and the equal bytes inside are stored in both halves. Example: differences at
    // 0 and 3 give one run at offset 0 of length 4. A further difference at 8 (four equal bytes
    // after 3) starts a new run.
    BytePatch patch;
    const std::size_t n = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < n;) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        // A run ends after kRunGap equal bytes.
        std::size_t end = i + 1, last = i;
        while (end < n && end - last <= kRunGap) {
            if (before[end] != after[end])
                last = end;
            ++end;
        }
        const std::size_t length = last + 1 - i;
        patch.m_runs.push_back(
            {std::uint8_t(block), std::uint16_t(i), std::uint16_t(length), std::uint32_t(patch.m_data.size())});
        // Each run's data holds its old bytes followed by its new ones, so it takes 2*length bytes
        // of m_data.
        patch.m_data.insert(patch.m_data.end(), before.begin() + long(i), before.begin() + long(i + length));
        patch.m_data.insert(patch.m_data.end(), after.begin() + long(i), after.begin() + long(i + length));
        i = last + 1;
    }
    return patch;
}

void BytePatch::Append(const BytePatch& other)
{
    for (const Run& r : other.m_runs) {
        // The runs are copied unchanged except for their data index, which is moved to where their
        // bytes land in this patch's m_data.
        m_runs.push_back({r.block, r.offset, r.length, std::uint32_t(m_data.size())});
        m_data.insert(m_data.end(), other.m_data.begin() + r.data, other.m_data.begin() + r.data + 2 * r.length);
    }
}

void BytePatch::Merge(const BytePatch& later)
{
    // Byte by byte: the first old value and the last new value of each place.
    std::map<std::pair<int, int>, std::pair<std::uint8_t, std::uint8_t>> bytes;
    // The map is ordered by (block, offset). A place seen first in this patch keeps its old byte
    // from here; any later sight overwrites only the new byte.
    for (const BytePatch* p : {static_cast<const BytePatch*>(this), &later})
        for (const Run& r : p->m_runs)
            for (int k = 0; k < r.length; ++k) {
                const std::uint8_t before = p->m_data[r.data + k], after = p->m_data[r.data + r.length + k];
                auto [it, added] = bytes.try_emplace({r.block, r.offset + k}, before, after);
                if (!added)
                    it->second.second = after;
            }
    BytePatch merged;
    for (auto it = bytes.begin(); it != bytes.end();) {
        // A byte whose first old value equals its last new value is dropped. Example: A to B then
        // B to A at one offset leaves nothing, so typing a character and deleting it empties the
        // patch.
        if (it->second.first == it->second.second) {
            ++it;
            continue;
        }
        const auto [block, start] = it->first;
        std::vector<std::uint8_t> before, after;
        int next = start;
        // Consecutive surviving offsets of one block are regrouped into a run. A dropped byte
        // splits runs, and unlike Between no equal bytes are carried across the gap.
        for (; it != bytes.end() && it->first == std::pair{block, next}; ++it, ++next) {
            before.push_back(it->second.first);
            after.push_back(it->second.second);
        }
        merged.m_runs.push_back({std::uint8_t(block), std::uint16_t(start), std::uint16_t(before.size()),
                                 std::uint32_t(merged.m_data.size())});
        merged.m_data.insert(merged.m_data.end(), before.begin(), before.end());
        merged.m_data.insert(merged.m_data.end(), after.begin(), after.end());
    }
    *this = std::move(merged);
}

void BytePatch::Apply(ConfigStore& store, bool undo) const
{
    for (const Run& r : m_runs) {
        // Undo copies the first (old) half of each run, redo the second (new) half, to the run's
        // offset in its block.
        const auto from = m_data.begin() + r.data + (undo ? 0 : r.length);
        std::copy(from, from + r.length, Block(store, r.block).begin() + r.offset);
    }
}

bool BytePatch::Holds(const ConfigStore& store, bool undone) const
{
    for (const Run& r : m_runs) {
        // The half checked mirrors Apply: `undone` true checks the old bytes, false the new ones.
        const auto from = m_data.begin() + r.data + (undone ? 0 : r.length);
        const auto block = Block(const_cast<ConfigStore&>(store), r.block);
        if (!std::equal(from, from + r.length, block.begin() + r.offset))
            return false;
    }
    return true;
}

// ---- one step -------------------------------------------------------------------

class EditHistory::Step final : public QUndoCommand {
public:
    Step(EditHistory& history, BytePatch patch, int pageIndex, const CatalogueField* field, bool typing, int session,
         const QString& name)
        : QUndoCommand(name), m_history(history), m_patch(std::move(patch)), m_page(pageIndex), m_field(field),
          m_typing(typing), m_session(session)
    {
    }
    // QUndoStack calls mergeWith only between commands with equal ids, and never with -1. So only
    // typing steps are merge candidates, and mergeWith then filters them further.
    int id() const override { return m_typing ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = static_cast<const Step*>(other);
        // Merging needs the same field, page and focus session. A change of focus between
        // keystrokes therefore starts a new step.
        if (!later->m_typing || later->m_field != m_field || later->m_page != m_page || later->m_session != m_session)
            return false;
        m_patch.Merge(later->m_patch);
        // QUndoStack removes a command marked obsolete after a merge, so a field typed back to its
        // old value leaves no step.
        setObsolete(m_patch.Empty()); // typed back to what it was
        return true;
    }
    void undo() override { m_history.Take(m_patch, m_page, m_field, true); }
    // QUndoStack::push calls redo at once. That first call is skipped because the store already
    // holds the new bytes; every later redo applies them.
    void redo() override
    {
        // Pushed after the store has changed already.
        if (m_done)
            m_history.Take(m_patch, m_page, m_field, false);
        m_done = true;
    }
    int Page() const { return m_page; }
    const BytePatch& Patch() const { return m_patch; }

private:
    EditHistory& m_history;
    BytePatch m_patch;
    int m_page;
    const CatalogueField* m_field;
    bool m_typing;
    int m_session;
    bool m_done = false;
};

// ---- the history ----------------------------------------------------------------

EditHistory::EditHistory(EditorWindow& window, QObject* parent) : QObject(parent), m_window(window)
{
    m_undo = new QAction(U("&Отменить"), this);
    m_undo->setObjectName(QStringLiteral("EditUndo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = new QAction(U("&Повторить"), this);
    m_redo->setObjectName(QStringLiteral("EditRedo"));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undo, &QAction::triggered, this, &EditHistory::Undo);
    connect(m_redo, &QAction::triggered, this, &EditHistory::Redo);
    // A step named by a long caption would stretch the menu across the
    // screen: the item shows the name cut in the middle, its tip all of it.
    const auto show = [](QAction* action, const char* verb, bool can, const QString& step) {
        action->setEnabled(can);
        // The name is elided in the middle to 440 pixels in the menu font; the tooltip and the
        // status tip carry the full name.
        const QString cut = QFontMetrics(QApplication::font("QMenu")).elidedText(step, Qt::ElideMiddle, 440);
        action->setText(can ? U(verb) + QStringLiteral(": ") + cut : U(verb));
        const QString plain = U(verb).remove(QLatin1Char('&'));
        action->setToolTip(can ? plain + QStringLiteral(": ") + step : plain);
        action->setStatusTip(can ? step : QString());
    };
    // Both actions' enabled state, text and tips are refreshed together on every index or
    // clean-state change of the stack, and once at construction.
    const auto name = [this, show] {
        show(m_undo, "&Отменить", m_stack.canUndo(), m_stack.undoText());
        show(m_redo, "&Повторить", m_stack.canRedo(), m_stack.redoText());
    };
    connect(&m_stack, &QUndoStack::indexChanged, this, name);
    connect(&m_stack, &QUndoStack::cleanChanged, this, name);
    name();
    // The filter is application-wide, so events on any widget are seen; InEditor then keeps only
    // those inside the editor area.
    qApp->installEventFilter(this);
    // Any focus change starts a new typing session; see mergeWith.
    connect(qApp, &QApplication::focusChanged, this, [this] { ++m_session; });
    Restart();
}

EditHistory::~EditHistory() { qApp->removeEventFilter(this); }

void EditHistory::Restart()
{
    // The baseline copies are taken from the store as it is now, so the next record compares
    // against this state.
    m_stack.clear();
    m_main = m_window.Store().MainImage;
    m_system = m_window.Store().SystemParameters;
}

void EditHistory::Record(const CatalogueField* edited, bool typing)
{
    // Skipped while Take writes a patch back, so an undo or redo never records itself as a new
    // step.
    if (m_applying)
        return;
    const int shown = m_window.ShownPage();
    // Only a page whose table entry has encodeOnLeave is encoded here before the comparison.
    if (IsPageIndex(shown) && PageAt(shown).encodeOnLeave)
        m_window.Pages().EncodePage(shown);
    RecordStore(edited, typing);
}

void EditHistory::RecordStore(const CatalogueField* edited, bool typing)
{
    if (m_applying)
        return;
    ConfigStore& store = m_window.Store();
    const int shown = m_window.ShownPage();
    BytePatch patch = BytePatch::Between(0, m_main, store.MainImage);
    patch.Append(BytePatch::Between(1, m_system, store.SystemParameters));
    // No change means no step and no StoreEdited signal.
    if (patch.Empty())
        return;
    // Named by the field worked when it changed, else by the first shown field that did.
    const CatalogueField* field = nullptr;
    for (const CatalogueField* f : ShownFields()) {
        const bool system = BlockOf(*f) == BlockId::SystemParameters;
        const std::span<const std::uint8_t> before = system ? std::span<const std::uint8_t>(m_system)
                                                            : std::span<const std::uint8_t>(m_main);
        if (!FieldDiffers(*f, before, FieldBlock(*f, store)))
            continue;
        // The edited field wins at once. For a ThreeStateFirst field, a changed field that shares
        // the edited field's widget also wins. Otherwise the first changed shown field names the
        // step, and with none the page name does.
        if (f == edited || (edited && f->special == Special::ThreeStateFirst && edited->Widget() == f->Widget())) {
            field = f;
            break;
        }
        if (!field)
            field = f;
    }
    const int page = field ? PageOfShownField(*field, shown) : shown;
    const QString name = field ? FieldTitle(*field, page, m_window) : QString::fromStdString(PageName(page));
    // The baseline moves to the store before the push, so the same change is never recorded twice.
    m_main = store.MainImage;
    m_system = store.SystemParameters;
    // A step counts as typing only when a field names it, since merging compares fields.
    m_stack.push(new Step(*this, std::move(patch), page, field, typing && field, m_session, name));
    emit StoreEdited();
}

void EditHistory::EnterPageOf(int stepIndex)
{
    // command returns null for an index outside the stack, which ends this without a page switch.
    const auto* step = static_cast<const Step*>(m_stack.command(stepIndex));
    if (step && IsPageIndex(step->Page()) && m_window.ShownPage() != step->Page())
        m_window.SelectPage(step->Page());
}

void EditHistory::Undo()
{
    // The first Record turns pending edits into a step, which may itself become the step undone.
    // The second catches anything left after the page switch encoded the page it left.
    Record();
    if (!m_stack.canUndo())
        return;
    // The step's page first: leaving the shown page encodes it, which must not
    // write over the bytes taken back (the key table is on four pages).
    EnterPageOf(m_stack.index() - 1);
    Record();
    const auto* step = static_cast<const Step*>(m_stack.command(m_stack.index() - 1));
    // Undoing requires the store to hold the step's new bytes. If it does not, the store was
    // replaced without a restart, and the history starts afresh instead of writing stale bytes.
    if (!step->Patch().Holds(m_window.Store(), false)) {
        // The store was replaced behind the history's back: nothing to take back.
        Restart();
        return;
    }
    m_stack.undo();
}

void EditHistory::Redo()
{
    Record();
    if (!m_stack.canRedo())
        return;
    EnterPageOf(m_stack.index());
    Record();
    // A step pushed by either Record discards everything above the index, so redo may no longer be
    // possible here.
    if (!m_stack.canRedo())
        return;
    const auto* step = static_cast<const Step*>(m_stack.command(m_stack.index()));
    // Redoing requires the store to still hold the step's old bytes.
    if (!step->Patch().Holds(m_window.Store(), true)) {
        Restart();
        return;
    }
    m_stack.redo();
}

void EditHistory::Take(const BytePatch& patch, int pageIndex, const CatalogueField* field, bool undo)
{
    m_applying = true;
    ConfigStore& store = m_window.Store();
    patch.Apply(store, undo);
    // The baseline follows the written bytes, so the next record compares against the undone or
    // redone state.
    m_main = store.MainImage;
    m_system = store.SystemParameters;
    // The page is decoded only if it is the one shown; EnterPageOf has normally made it so.
    if (IsPageIndex(pageIndex) && m_window.ShownPage() == pageIndex)
        m_window.Pages().DecodePage(pageIndex);
    if (field)
        GoToField(m_window, *field);
    m_applying = false;
    emit StoreEdited();
}

bool EditHistory::InEditor(QObject* object) const
{
    QWidget* editor = m_window.EditorArea();
    // Up through the parents, across the drop-down of a page's list as well.
    for (auto* w = qobject_cast<QWidget*>(object); w && editor; w = w->parentWidget())
        if (w == editor)
            return true;
    return false;
}

const CatalogueField* EditHistory::FieldAt(QWidget* widget) const
{
    const int shown = m_window.ShownPage();
    if (!IsPageIndex(shown))
        return nullptr;
    // The control names are looked up in the system-parameter block on pages of that group, and in
    // the main image on all others.
    const BlockId block = InGroup(shown, PageGroup::SystemParameters) ? BlockId::SystemParameters : BlockId::MainImage;
    // The search walks up from the widget worked, up to but not including the editor area. The
    // first named widget that matches a field's control gives the field.
    for (QWidget* w = widget; w && w != m_window.EditorArea(); w = w->parentWidget())
        if (!w->objectName().isEmpty())
            if (const CatalogueField* f = FieldOfControl(block, shown, w->objectName().toStdString()))
                return f;
    return nullptr;
}

void EditHistory::Check()
{
    m_checkQueued = false;
    // m_worked is a QPointer, so a widget destroyed before the check gives no field rather than a
    // dangling one.
    Record(m_worked ? FieldAt(m_worked) : nullptr, m_typing);
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ctrl+Z in an edit of a page is the window's undo, not the edit's own.
        if (InEditor(watched) && IsUndoKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        // The first receiver only: an event passed on to the parents is the same edit.
        if (!m_applying && !m_checkQueued && InEditor(watched)) {
            auto* w = static_cast<QWidget*>(watched);
            m_worked = w;
            m_typing = event->type() == QEvent::KeyPress && TakesText(w);
            m_checkQueued = true;
            QTimer::singleShot(0, this, &EditHistory::Check);
        }
        break;
    default: break;
    }
    // Every event goes on to its receiver; only the ShortcutOverride above is held back.
    return false;
}

} // namespace krv
