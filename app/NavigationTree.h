#pragma once
// The navigation tree: one node per row of the page table, built from a text
// of one line per node, the nesting level given by leading tab characters,
// lines separated by CR LF. A node's PageIndex is its position in display
// order of the expanded tree.
#include "PageTable.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace krv {

// The built-in node text (root line "GSM контроллер KRV614-TQ").
QString NodeText();

// Replaces the tree's items by those of `text`; each item carries its
// PageIndex as Qt::UserRole data. Returns the number of nodes built. Lines
// nested deeper than one level below the previous line hang under the
// deepest available parent.
int BuildTree(QTreeWidget* tree, const QString& text);

// The node of PageIndex `pageIndex`, or nullptr.
QTreeWidgetItem* NodeOf(QTreeWidget* tree, int pageIndex);

// Long node texts are cut at the tree's edge: such a node shows its whole
// text as a tooltip. Installs that on `tree`.
void ShowCutTextsAsTips(QTreeWidget* tree);
// The tooltip of a node: its whole text where the tree cuts it, else empty.
QString CutTextTip(QTreeWidget* tree, QTreeWidgetItem* item);

} // namespace krv
