#pragma once
// The fields in which two configurations differ, one line each in the page's
// own words: "page / caption: value -> value", values as the page shows them
// (item texts, "да" / "нет", numbers with their unit), the control name in
// the line's tooltip. The
// dialog is not modal: "Открыть страницу" (or a double click) asks the window
// to show the field while the list stays open, "Копировать" puts the lines on
// the clipboard. UI thread only.
#include "Catalogue.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QListWidget;
class QPushButton;

namespace krv {

// One differing field as the dialog lists it.
struct DifferenceLine {
    const CatalogueField* field = nullptr;
    QString text;    // "page / caption: old -> new"
    QString tooltip; // the control, "page / control"
};

// The caption of a field in the window's current language.
using CaptionOfField = std::function<QString(const CatalogueField&)>;

// The unit a page writes beside a field's number ("мин."), or "".
using UnitOfField = std::function<QString(const CatalogueField&)>;

// A field's value in `image` as its page shows it.
using ValueOfField = std::function<QString(const CatalogueField&, std::span<const std::uint8_t> image)>;

// The fields of MainImage whose bits differ between `from` and `to`, in
// catalogue order, as lines "page / caption: from -> to", numbers with their
// unit where `unit` gives one, values by `value` (without it as the report
// writes them). Reserved bytes are named by their control.
std::vector<DifferenceLine> DifferenceLines(std::span<const std::uint8_t> from, std::span<const std::uint8_t> to,
                                            const CaptionOfField& caption, const UnitOfField& unit = {},
                                            const ValueOfField& value = {});

// The unit label the page under `pagesRoot` shows right after a number
// field's control in its row ("" when there is none or the field holds no number).
QString UnitBeside(const CatalogueField& field, const QWidget* pagesRoot);

// Long lines of a difference list wrap within its width instead of running
// off to the right (a caption alone can take most of a line).
void WrapLines(QListWidget* list);

class TFormCompare : public QDialog {
    Q_OBJECT
public:
    // `heading` says what the two sides are ("контроллер -> текущая конфигурация").
    TFormCompare(std::vector<DifferenceLine> lines, const QString& heading, QWidget* parent = nullptr);

    // The page that shows a field, or -1 when no page edits it.
    static int PageOfField(const CatalogueField& field);

    // The lines as "Копировать" puts them on the clipboard, one per line.
    QString AllLines() const;

signals:
    // "Открыть страницу" on a field some page shows.
    void OpenFieldRequested(const krv::CatalogueField* field);

private:
    void ListBoxDifferencesChange();
    void ButtonOpenPageClick();

    std::vector<DifferenceLine> m_lines;
    QListWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace krv
