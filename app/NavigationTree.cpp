/*
 * Builds the navigation tree from tab-indented caption lines, finds a node by the page index kept
 * in its Qt::UserRole data, and shows a node's whole text as a tooltip where the tree cuts it.
 * BuildTree numbers nodes in the order their lines appear, and NodeOf walks the items in that same
 * order to find one. ShowCutTextsAsTips puts a filter on the viewport, and the filter asks
 * CutTextTip for the text on each tooltip event.
 */
#include "NavigationTree.h"
#include "UiText.h"

#include <QHelpEvent>
#include <QList>
#include <QStringList>
#include <QToolTip>
#include <QTreeWidget>

namespace krv {
namespace {

class CutTextTips : public QObject {
public:
    explicit CutTextTips(QTreeWidget* tree) : QObject(tree), m_tree(tree) {}

protected:
    // Every tooltip event is consumed, even when no tip is shown, so the tree's own item tooltips
    // never appear; all other events pass on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidgetItem* item = m_tree->itemAt(help->pos());
        const QString tip = item ? CutTextTip(m_tree, item) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_tree->viewport(), m_tree->visualItemRect(item));
        return true;
    }

private:
    QTreeWidget* m_tree;
};

} // namespace

QString NodeText() { return QString::fromStdString(NodeTextLines()); }

QTreeWidgetItem* NodeOf(QTreeWidget* tree, int pageIndex)
{
    if (!tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == pageIndex)
            return *it;
    return nullptr;
}

int BuildTree(QTreeWidget* tree, const QString& text)
{
    tree->clear();
    QList<QTreeWidgetItem*> parents; // parents[level] is the last item of that level
    int index = 0;
    // Empty or tab-only lines, such as the one after a trailing CR LF, are skipped and take no
    // index.
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        int level = 0;
        while (level < line.size() && line[level] == QLatin1Char('\t'))
            ++level;
        const QString caption = line.mid(level);
        if (caption.isEmpty())
            continue;
        // Depth is clamped to one below the last line: with parents at levels 0 and 1, a line with
        // four tabs gets level 2 and hangs under the last level-1 item.
        level = std::min(level, int(parents.size()));
        QTreeWidgetItem* item = level == 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents[level - 1]);
        item->setText(0, U(caption));
        item->setData(0, Qt::UserRole, index++);
        // Deeper parents are dropped so later lines cannot attach under a branch that has already
        // ended.
        parents.resize(level);
        parents.append(item);
    }
    return index;
}

void ShowCutTextsAsTips(QTreeWidget* tree) { tree->viewport()->installEventFilter(new CutTextTips(tree)); }

QString CutTextTip(QTreeWidget* tree, QTreeWidgetItem* item)
{
    const QModelIndex index = tree->indexFromItem(item);
    const QRect shown = tree->visualRect(index);
    // An item that is hidden or collapsed away has an empty rectangle and gets no tip.
    if (!index.isValid() || shown.isEmpty())
        return {};
    // A tip is given only when the text's preferred width is wider than the visible cell.
    return tree->sizeHintForIndex(index).width() > shown.width() ? item->text(0) : QString();
}

} // namespace krv
