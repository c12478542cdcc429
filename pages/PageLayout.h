#pragma once
// Building blocks every editor page shares, so that the pages look alike:
// a panel with its header label on top, titled group boxes, caption labels.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace krv {

struct PageFrame {
    QWidget* panel = nullptr;
    QLabel* header = nullptr;    // receives the node text on entry
    QVBoxLayout* body = nullptr; // the page's content goes here
};

// A panel named `panelName` with a header label named `headerName` (a label
// with a fixed caption when `headerName` is empty and `fixedCaption` given).
PageFrame MakePage(const QString& panelName, const QString& headerName, const QString& fixedCaption = {});

QGroupBox* MakeGroup(const QString& name, const QString& caption, QWidget* parent = nullptr);
// A caption label; `wrap` lets long captions take several lines.
QLabel* MakeCaption(const QString& name, const QString& text, bool wrap = false, QWidget* parent = nullptr);
// A grid whose first column holds captions and the second the controls.
QGridLayout* MakeFieldGrid(QWidget* parent);
// Adds caption and control as the next row of `grid`.
void AddRow(QGridLayout* grid, QLabel* caption, QWidget* control, int controlSpan = 1);
void AddWide(QGridLayout* grid, QWidget* control);
// A read-only text of fixed lines (an explanation under or instead of a form);
// a line that ends in a space continues the paragraph of the next one.
QPlainTextEdit* MakeMemo(const QString& name, const QStringList& lines, QWidget* parent = nullptr);
// A check box whose caption wraps onto further lines where its column is
// narrow (a three-state box when `threeState`); the caption is its own text.
QCheckBox* MakeWrappingCheckBox(QWidget* parent, bool threeState = false);
// Appends the items (UTF-8, translated) to a drop-down list.
void AddItems(QComboBox* combo, const std::vector<std::string>& items);

} // namespace krv
