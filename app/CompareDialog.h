#pragma once
// The fields in which the controller's configuration differs from the one in
// the window, one line each ("page / control: controller -> this
// configuration"), from the same field comparison `krvctl compare` prints. A
// button opens the page of the selected field. UI thread only.
#include "FieldValues.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace krv {

class TFormCompare : public QDialog {
    Q_OBJECT
public:
    // `differences`: DiffBlocks(MainImage, controller's image, this configuration).
    explicit TFormCompare(std::vector<FieldDifference> differences, QWidget* parent = nullptr);

    // The page chosen with "Открыть страницу", or -1 (closed without one).
    int ChosenPage() const { return m_chosen; }

    // The page that shows a field, or -1 when no page edits it.
    static int PageOfField(const CatalogueField& field);

private:
    void ListBoxDifferencesChange();
    void ButtonOpenPageClick();

    std::vector<FieldDifference> m_differences;
    QListWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    int m_chosen = -1;
};

} // namespace krv
