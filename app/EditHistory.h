#pragma once
// Undo and redo of every edit on the pages, back to the last open, new
// configuration or read. After the user has worked a control of the shown
// page (a key, a click, the wheel), the page is encoded into the store and
// the store is compared with the image as last recorded: the changed byte
// ranges, old and new, become one step named by the field edited ("Периметр 1
// / Название периметра"). Typing into one field makes one step. Undoing a
// step writes its old bytes back and shows the field on its page. Nothing
// here talks to the controller. Main thread only.
#include "ConfigStore.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <cstdint>
#include <vector>

class QAction;

namespace krv {

struct CatalogueField;
class EditorWindow;

// The bytes one step changes: runs of bytes of MainImage (block 0) and
// SystemParameters (block 1), each with its old and new content.
class BytePatch {
public:
    // The runs where `after` differs from `before` (both the same size).
    static BytePatch Between(int block, std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);
    void Append(const BytePatch& other);
    // `later` applied after this one: old bytes from the first, new ones from the last.
    void Merge(const BytePatch& later);
    bool Empty() const { return m_runs.empty(); }
    // Writes the old (`undo`) or the new bytes into the store.
    void Apply(ConfigStore& store, bool undo) const;
    // Whether the store holds the new (`undone` false) or old bytes of every run.
    bool Holds(const ConfigStore& store, bool undone) const;
    std::size_t Bytes() const { return m_runs.capacity() * sizeof(Run) + m_data.capacity(); }

private:
    struct Run {
        std::uint8_t block;
        std::uint16_t offset;
        std::uint16_t length;
        std::uint32_t data; // old bytes at m_data[data], new ones after them
    };
    std::vector<Run> m_runs;
    std::vector<std::uint8_t> m_data;
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(EditorWindow& window, QObject* parent = nullptr);
    ~EditHistory() override;

    QUndoStack& Stack() { return m_stack; }
    // "Отменить: <step>" (Ctrl+Z) and "Повторить: <step>" (Ctrl+Shift+Z, Ctrl+Y).
    QAction* UndoAction() const { return m_undo; }
    QAction* RedoAction() const { return m_redo; }

    // A fresh history from the store as it is now (open, read, new, language).
    void Restart();
    // Encodes the shown page and records what changed in the store since the
    // last record as one step. `edited`: the field the user worked, if known;
    // `typing`: a key typed into a text, merged with the step before when it
    // is the same field typed into without leaving it.
    void Record(const CatalogueField* edited = nullptr, bool typing = false);
    // The same without encoding: what the store holds now (after a page switch encoded the page left).
    void RecordStore(const CatalogueField* edited = nullptr, bool typing = false);
    // Records what the shown page holds, then takes back / repeats one step.
    void Undo();
    void Redo();

signals:
    // The store changed by an edit, an undo or a redo.
    void StoreEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Step;
    void Check();
    void Take(const BytePatch& patch, int pageIndex, const CatalogueField* field, bool undo);
    void EnterPageOf(int stepIndex);
    bool InEditor(QObject* object) const;
    const CatalogueField* FieldAt(QWidget* widget) const;

    EditorWindow& m_window;
    QUndoStack m_stack;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    MainImageBytes m_main{}; // the store as last recorded
    SystemParametersBytes m_system{};
    QPointer<QWidget> m_worked; // the widget the user worked last
    bool m_typing = false;
    bool m_checkQueued = false;
    bool m_applying = false;
    int m_session = 0; // counts focus changes: typing merges within one
};

} // namespace krv
