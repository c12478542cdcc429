#pragma once
// Find a field: a search field (the window places it) and the list of matches
// under it. As the user types, every field a page shows is matched on its
// caption, its page name, its control name and the value it holds, in the
// window's current language, and listed "page / caption: value", best first
// (caption start, a word of the caption, page, control, value). Enter or a
// click opens the field (GoToField); Escape returns to the page and control
// the user was at. The texts are indexed once and again after a language
// change; values are re-read only for fields whose bytes changed. Main thread only.
#include "ConfigStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QListWidget;

namespace krv {

struct CatalogueField;
class EditorWindow;

class FindPanel : public QObject {
    Q_OBJECT
public:
    FindPanel(EditorWindow& window, QWidget* listParent);
    ~FindPanel() override;

    // The search field ("LineEditFind"); the window places it.
    QLineEdit* SearchField() const { return m_field; }
    // The list of matches ("ListBoxFind"), shown while there is a query.
    QListWidget* Matches() const { return m_list; }

    // Ctrl+F: the search field takes the focus, its text selected.
    void Activate();
    // Matches `text` and shows them; returns the lines listed.
    QStringList Search(const QString& text);
    // Opens the match in `row` of the list; false when there is none.
    bool Open(int row);
    // Hides the list and goes back to where the user was before searching.
    void ReturnToOrigin();
    // Captions, node texts or lists changed (a language was applied): index anew.
    void Invalidate() { m_indexed = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        const CatalogueField* field;
        int page;
        QString title;   // "page / caption"
        QString value;   // as shown
        QString caption; // the keys: folded for matching
        QString pageName;
        QString control;
        QString valueKey;
    };
    void BuildIndex();
    void RefreshValues();
    int Rank(const Entry& e, const QString& query, const QStringList& words) const;
    void PlaceList();
    void RememberOrigin();

    EditorWindow& m_window;
    QLineEdit* m_field = nullptr;
    QListWidget* m_list = nullptr;
    std::vector<Entry> m_entries;
    std::vector<int> m_shown; // entry of each listed row
    bool m_indexed = false;
    MainImageBytes m_mainSeen{};
    SystemParametersBytes m_systemSeen{};
    // Where the user was when the search began.
    int m_originPage = -1;
    QPointer<QWidget> m_originFocus;
    bool m_searching = false;
};

// The text folded for matching: lower case, "ё" as "е", blanks trimmed.
QString FoldForFind(const QString& text);

} // namespace krv
