/*
 * Finds fields as the user types. Each edit in the search field goes to Search, which folds the
 * query, ranks every entry of an index built on first use and lists up to kMostShown lines in a
 * list under the field. An index entry holds a field's title, its folded page name, caption and
 * control name, and its shown value. Later searches recompute only the values whose bytes changed
 * since the last snapshot of the two store blocks. An event filter on the field drives the list by
 * keyboard; Open goes to the chosen field, and Escape restores the page and focus recorded when
 * the search began.
 */
#include "FindPanel.h"
#include "UiText.h"

#include "EditorWindow.h"
#include "FieldPlaces.h"
#include "FieldValues.h"
#include "PageTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstring>

namespace krv {
namespace {

// Lines listed at most; a query of one letter matches most fields.
constexpr int kMostShown = 300;

// Example: in "название периметра", "периметра" at index 9 starts a word because a space precedes
// it.
bool WordStart(const QString& text, int at) { return at == 0 || !text.at(at - 1).isLetterOrNumber(); }

} // namespace

// Both the query and every indexed text are folded the same way, so "Ёмкость" matches "емкость".
QString FoldForFind(const QString& text)
{
    QString folded = text.trimmed().toLower();
    folded.replace(QChar(0x0451), QChar(0x0435)); // ё -> е
    return folded;
}

namespace {

// The search field at the menu bar's end: the menu bar places its corner
// widget by the size hint, so the hint is the field's width.
class SearchLineEdit : public QLineEdit {
public:
    static constexpr int kWidth = 220;
    QSize sizeHint() const override { return {kWidth, QLineEdit::sizeHint().height()}; }
};

} // namespace

FindPanel::FindPanel(EditorWindow& window, QWidget* listParent) : QObject(listParent), m_window(window)
{
    m_field = new SearchLineEdit;
    m_field->setObjectName(QStringLiteral("LineEditFind"));
    m_field->setPlaceholderText(U("Найти параметр (Ctrl+F)"));
    m_field->setClearButtonEnabled(true);
    m_field->setFixedWidth(SearchLineEdit::kWidth);
    // The filter sees the field's focus and key events before the line edit does.
    m_field->installEventFilter(this);
    // textEdited fires only for the user's edits, so text set from code starts no search.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text); });

    m_list = new QListWidget(listParent);
    m_list->setObjectName(QStringLiteral("ListBoxFind"));
    // The search field keeps the focus while the list is used with the mouse.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::Box);
    m_list->setUniformItemSizes(true);
    m_list->hide();
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Open(m_list->row(item)); });
}

// The field lives in the tool bar, which deletes it; its filter goes with either.
FindPanel::~FindPanel() = default;

void FindPanel::Activate()
{
    // The origin is recorded before the field takes the focus, so the widget that had it is
    // remembered; an existing query lists its results again.
    RememberOrigin();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    if (!m_field->text().isEmpty())
        Search(m_field->text());
}

void FindPanel::RememberOrigin()
{
    // Only the first call of a search records the origin; Open, ReturnToOrigin and a focus leaving
    // the field end the search. A focus already in the field records none, and the return then
    // just clears it.
    if (m_searching)
        return;
    m_searching = true;
    m_originPage = m_window.ShownPage();
    QWidget* focus = QApplication::focusWidget();
    m_originFocus = focus == m_field ? nullptr : focus;
}

void FindPanel::BuildIndex()
{
    m_entries.clear();
    const ConfigStore& store = m_window.Store();
    const QWidget* root = m_window.EditorArea();
    for (const CatalogueField* f : ShownFields()) {
        // With -1 as the shown page, the key table is indexed on the first perimeter page. The
        // title splits at its first " / ": page on the left, caption on the right.
        Entry e{f, PageOfShownField(*f, -1), {}, {}, {}, {}, {}, {}};
        e.title = FieldTitle(*f, e.page, m_window);
        const int slash = e.title.indexOf(QStringLiteral(" / "));
        e.pageName = FoldForFind(e.title.left(slash));
        e.caption = FoldForFind(e.title.mid(slash + 3));
        e.control = FoldForFind(QString::fromStdString(f->control));
        e.value = FieldShownValue(*f, FieldBlock(*f, store), root);
        e.valueKey = FoldForFind(e.value);
        m_entries.push_back(std::move(e));
    }
    m_mainSeen = store.MainImage;
    m_systemSeen = store.SystemParameters;
    m_indexed = true;
}

void FindPanel::RefreshValues()
{
    const ConfigStore& store = m_window.Store();
    // Entries of an unchanged block are skipped, and so are those whose bytes match the snapshot;
    // titles stay as indexed.
    const bool mainSame = store.MainImage == m_mainSeen, systemSame = store.SystemParameters == m_systemSeen;
    if (mainSame && systemSame)
        return;
    const QWidget* root = m_window.EditorArea();
    for (Entry& e : m_entries) {
        const bool system = BlockOf(*e.field) == BlockId::SystemParameters;
        if (system ? systemSame : mainSame)
            continue;
        const std::span<const std::uint8_t> seen = system ? std::span<const std::uint8_t>(m_systemSeen)
                                                          : std::span<const std::uint8_t>(m_mainSeen);
        const std::span<const std::uint8_t> now = FieldBlock(*e.field, store);
        if (!FieldDiffers(*e.field, seen, now))
            continue;
        e.value = FieldShownValue(*e.field, now, root);
        e.valueKey = FoldForFind(e.value);
    }
    m_mainSeen = store.MainImage;
    m_systemSeen = store.SystemParameters;
}

// Ranks: 0 when the caption starts with the query, 1 when the query starts a word in it, 2
// anywhere else in it, then 3 page, 4 control name, 5 value, 6 every word of a multi-word query
// found somewhere, -1 no match.
int FindPanel::Rank(const Entry& e, const QString& query, const QStringList& words) const
{
    if (const int at = e.caption.indexOf(query); at >= 0) {
        if (at == 0)
            return 0;
        // Every occurrence is tried, since the first may sit inside a word while a later one
        // starts a word.
        for (int i = at; i >= 0; i = e.caption.indexOf(query, i + 1))
            if (WordStart(e.caption, i))
                return 1;
        return 2;
    }
    if (e.pageName.contains(query))
        return 3;
    if (e.control.contains(query))
        return 4;
    if (e.valueKey.contains(query))
        return 5;
    // Several words: each of them somewhere in the line.
    if (words.size() < 2)
        return -1;
    for (const QString& w : words)
        if (!e.caption.contains(w) && !e.pageName.contains(w) && !e.control.contains(w) && !e.valueKey.contains(w))
            return -1;
    return 6;
}

QStringList FindPanel::Search(const QString& text)
{
    RememberOrigin();
    const QString query = FoldForFind(text);
    m_shown.clear();
    m_list->clear();
    if (query.isEmpty()) {
        m_list->hide();
        return {};
    }
    if (!m_indexed)
        BuildIndex();
    else
        RefreshValues();
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::pair<int, int>> ranked; // rank, entry
    for (int i = 0; i < int(m_entries.size()); ++i)
        if (const int r = Rank(m_entries[std::size_t(i)], query, words); r >= 0)
            ranked.emplace_back(r, i);
    // The sort is stable, so catalogue order holds within each rank.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList lines;
    for (const auto& [rank, i] : ranked) {
        if (lines.size() == kMostShown)
            break;
        const Entry& e = m_entries[std::size_t(i)];
        lines << e.title + QStringLiteral(": ") + e.value;
        // m_shown maps a list row to its entry index.
        m_shown.push_back(i);
    }
    // The "nothing found" line has no m_shown entry, so Open rejects it and an empty list is
    // returned.
    if (lines.isEmpty())
        lines << U("Ничего не найдено");
    m_list->addItems(lines);
    m_list->setCurrentRow(m_shown.empty() ? -1 : 0);
    PlaceList();
    return m_shown.empty() ? QStringList() : lines;
}

void FindPanel::PlaceList()
{
    QWidget* parent = m_list->parentWidget();
    // The field sits outside the list's parent, so the point below it is mapped through the
    // top-level window into the parent's coordinates.
    const QPoint below = m_field->mapTo(parent->window(), QPoint(0, m_field->height()));
    const QPoint at = parent->mapFrom(parent->window(), below);
    // As wide as the lines want, kept inside the window, under the field.
    const int width = std::min(560, parent->width() - 8);
    const int x = std::max(0, std::min(at.x(), parent->width() - width - 4));
    const int rows = std::min(m_list->count(), 16);
    const int height = rows * std::max(m_list->sizeHintForRow(0), 16) + 2 * m_list->frameWidth() + 2;
    m_list->setGeometry(x, std::max(0, at.y()), width, height);
    m_list->raise();
    m_list->show();
}

bool FindPanel::Open(int row)
{
    if (row < 0 || row >= int(m_shown.size()))
        return false;
    const Entry& e = m_entries[std::size_t(m_shown[std::size_t(row)])];
    m_list->hide();
    // The search ends before the move, so the origin is not restored afterwards.
    m_searching = false;
    if (!GoToField(m_window, *e.field))
        m_field->clearFocus(); // a hidden field: its page only
    return true;
}

void FindPanel::ReturnToOrigin()
{
    m_list->hide();
    if (!m_searching)
        return;
    m_searching = false;
    // The page is restored only when the origin was a valid page other than the one shown now.
    if (IsPageIndex(m_originPage) && m_window.ShownPage() != m_originPage)
        m_window.SelectPage(m_originPage);
    if (m_originFocus)
        m_originFocus->setFocus(Qt::OtherFocusReason);
    else
        m_field->clearFocus();
}

bool FindPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: RememberOrigin(); break;
    case QEvent::FocusOut:
        // A click into the list keeps the field focused; anywhere else ends the search.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            m_list->hide();
            m_searching = false;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int count = int(m_shown.size());
        int row = m_list->currentRow();
        switch (key->key()) {
        case Qt::Key_Escape: ReturnToOrigin(); return true;
        case Qt::Key_Return:
        // Enter with no current row opens row 0.
        case Qt::Key_Enter: Open(row < 0 ? 0 : row); return true;
        // Example: 5 lines with row 3 current and PageDown give min(13, 4) = 4. Navigation keys
        // are consumed even while the list is hidden; any other key goes to the line edit.
        case Qt::Key_Down: row = std::min(row + 1, count - 1); break;
        case Qt::Key_Up: row = std::max(row - 1, 0); break;
        case Qt::Key_PageDown: row = std::min(row + 10, count - 1); break;
        case Qt::Key_PageUp: row = std::max(row - 10, 0); break;
        default: return false;
        }
        if (count > 0 && m_list->isVisible())
            m_list->setCurrentRow(row);
        return true;
    }
    default: break;
    }
    return false;
}

} // namespace krv
