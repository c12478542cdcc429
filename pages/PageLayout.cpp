/*
 * Builds the shared widgets that pages are made of. MakePage creates an unparented panel with a
 * styled header label above a frameless content widget that scrolls vertically, whose layout
 * becomes the page body. The other helpers create named group boxes, captions, two-column field
 * grids and rows in them, read-only memos, combo items from UTF-8 text, and check boxes whose
 * captions wrap. The wrapping box reports a height for each width, so layouts give it as many
 * lines as its caption needs. It draws the indicator on the first line only, draws the caption
 * word-wrapped beside it, and counts a click anywhere on it as a click on the box.
 */
#include "PageLayout.h"
#include "UiText.h"

#include "widgets/ThreeStateCheckBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace krv {
namespace {

// A check box whose caption wraps onto further lines when its column is
// narrow; the caption stays the box's own text (the language file replaces it
// there) and a click on it toggles the box. `Box` is QCheckBox or a kind of it.
template <typename Box> class WrappingCheckBox : public Box {
public:
    // Forwards any constructor arguments, so one template serves QCheckBox(parent) and
    // TThreeStateCheckBox(text, parent). Height-for-width is set in the size policy so that
    // layouts call heightForWidth.
    template <typename... Args> explicit WrappingCheckBox(Args&&... args) : Box(std::forward<Args>(args)...)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        this->setSizePolicy(policy);
    }

    QSize sizeHint() const override
    {
        // The preferred size puts the whole caption on one line: the indicator and its spacing,
        // then the text width, then a 2 px margin.
        return QSize(TextLeft() + this->fontMetrics().horizontalAdvance(this->text()) + 2, heightForWidth(-1));
    }
    QSize minimumSizeHint() const override
    {
        // The minimum width is that of the widest single word, so the column can shrink until each
        // word stands on its own line but never cuts a word. For example, words 40 and 25 px wide
        // with a TextLeft of 20 give 20 + 40 + 2 = 62.
        int word = 0;
        for (const QString& w : this->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, this->fontMetrics().horizontalAdvance(w));
        return QSize(TextLeft() + word + 2, LineHeight());
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // A negative width means no width is known yet, so one line is reported.
        if (width < 0)
            return LineHeight();
        // Wraps the caption in the width left beside the indicator, never less than 1 px so a very
        // narrow box still measures. The 10000 height only bounds the measuring rectangle. The
        // result is at least one line tall.
        const QRect text = this->fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - TextLeft() - 2), 10000),
                                                            Qt::TextWordWrap, this->text());
        return std::max(LineHeight(), text.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QString text = opt.text;
        // The style paints only the indicator, since the text is cleared and the rectangle is cut
        // to the first line. The caption is then drawn by hand, so it can wrap under itself.
        opt.text.clear();
        opt.rect.setHeight(LineHeight());
        painter.drawControl(QStyle::CE_CheckBox, opt);
        const QRect area(TextLeft(), 1, this->width() - TextLeft(), this->height() - 1);
        painter.drawItemText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, opt.palette, this->isEnabled(),
                             text, QPalette::WindowText);
    }
    // The whole widget counts as the button, so a click on a wrapped second line also toggles the
    // box.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

private:
    // The caption starts after the style's indicator width plus its label spacing.
    int TextLeft() const
    {
        return this->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
               this->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    }
    // One line is the taller of the indicator and the font, plus 2 px.
    int LineHeight() const
    {
        return std::max(this->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this),
                        this->fontMetrics().height()) +
               2;
    }
};

} // namespace

PageFrame MakePage(const QString& panelName, const QString& headerName, const QString& fixedCaption)
{
    PageFrame f;
    f.panel = new QWidget;
    f.panel->setObjectName(panelName);
    auto* outer = new QVBoxLayout(f.panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    f.header = new QLabel(fixedCaption, f.panel);
    // With no header name, the label is named after the panel with "Caption" appended. The
    // pageHeader property marks it as a page header.
    f.header->setObjectName(headerName.isEmpty() ? panelName + QStringLiteral("Caption") : headerName);
    f.header->setProperty("pageHeader", true);
    f.header->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 4px 8px; background: #dde5ee;"
                                           " border-bottom: 1px solid #a8b6c6; }"));
    outer->addWidget(f.header);
    // The content scrolls down rather than being squeezed where a page (or a
    // longer translation) is taller than the fixed window leaves it.
    auto* scroll = new QScrollArea(f.panel);
    scroll->setObjectName(panelName + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable content that follows the viewport width, with the horizontal bar switched off,
    // makes captions wrap instead of scrolling the page sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(panelName + QStringLiteral("Content"));
    f.body = new QVBoxLayout(content);
    f.body->setContentsMargins(4, 2, 4, 2);
    f.body->setSpacing(4);
    scroll->setWidget(content);
    // Stretch 1 gives the scroll area all the height below the header.
    outer->addWidget(scroll, 1);
    return f;
}

QGroupBox* MakeGroup(const QString& name, const QString& caption, QWidget* parent)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

QLabel* MakeCaption(const QString& name, const QString& text, bool wrap, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(wrap);
    return l;
}

QGridLayout* MakeFieldGrid(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    return grid;
}

void AddRow(QGridLayout* grid, QLabel* caption, QWidget* control, int controlSpan)
{
    const int row = grid->rowCount();
    // Captions wrap rather than being cut where the column is narrow.
    caption->setWordWrap(true);
    // As buddy, the control gets the focus when the caption's mnemonic is used.
    caption->setBuddy(control);
    grid->addWidget(caption, row, 0, Qt::AlignVCenter);
    // A control that grows (a list of long items) takes the column's width.
    const bool grows = control->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    grid->addWidget(control, row, 1, 1, controlSpan, grows ? Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// A span of -1 runs the control to the grid's last column.
void AddWide(QGridLayout* grid, QWidget* control) { grid->addWidget(control, grid->rowCount(), 0, 1, -1); }

QPlainTextEdit* MakeMemo(const QString& name, const QStringList& lines, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // A line that ends in a space runs on into the next one; the memo wraps the paragraphs.
    QString text;
    // For example, the lines "ab ", "cd" and "ef" give "ab cd\nef".
    for (const QString& line : lines)
        text += line.endsWith(QLatin1Char(' ')) ? line : line + QLatin1Char('\n');
    // Drops the newline after the last line, so the memo does not end in an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    memo->setPlainText(text);
    return memo;
}

void AddItems(QComboBox* combo, const std::vector<std::string>& items)
{
    for (const std::string& item : items)
        combo->addItem(U(item));
}

QCheckBox* MakeWrappingCheckBox(QWidget* parent, bool threeState)
{
    // The three-state kind is built with an empty text and the parent, as its constructor takes
    // them.
    if (threeState)
        return new WrappingCheckBox<TThreeStateCheckBox>(QString(), parent);
    return new WrappingCheckBox<QCheckBox>(parent);
}

} // namespace krv
