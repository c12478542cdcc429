/*
 * Lets pages describe their form as a tree of Nodes, which BuildForm turns into widgets and grid
 * layouts. The free functions below make the Nodes and translate each caption through U. Builder
 * walks the tree. Each Field node gets a control whose class follows its field's codec kind and
 * Look, and takes the field's widget name, which FieldBindings::Bind later looks up. BuiltForm
 * returns the names of the fields placed and the widgets to show only for certain records. A Field
 * node that names no field of the page, or a field without a codec, stops the program.
 */
#include "Form.h"
#include "UiText.h"

#include "Codecs.h"
#include "FieldBindings.h"
#include "ItemLists.h"
#include "PageLayout.h"
#include "widgets/MaskEdit.h"
#include "widgets/RadioGroup.h"
#include "widgets/ThreeStateCheckBox.h"
#include "widgets/TrackBar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace krv::form {
namespace {

Node Make(NodeKind kind, std::string name, QString caption, Look look)
{
    Node n;
    n.kind = kind;
    n.name = std::move(name);
    n.caption = std::move(caption);
    n.look = look;
    return n;
}

// Counts the decimal digits of v by dividing by ten until it is below 10. For example, 255 goes to
// 25 and then 2, giving 3. Zero and negative values give 1.
int Digits(std::int64_t v)
{
    int n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}

// Collects its output in m_out while Place recurses through Container and PlaceInRow.
class Builder {
public:
    explicit Builder(const std::vector<const CatalogueField*>& fields) : m_fields(fields) {}

    void Place(QGridLayout* grid, QWidget* parent, const Node& n);
    // Moves the output out, so it is called once, after every node is placed.
    BuiltForm Result() { return std::move(m_out); }

private:
    const CatalogueField& Find(const std::string& widget) const;
    // The field's control; `outer` is the widget that stands in the layout
    // (the control, or a row holding it and its wrapping caption).
    QWidget* MakeControl(const Node& n, QWidget* parent, QWidget*& outer);
    // Hidden, or hidden until a record that shows it is entered.
    void ApplyVisibility(const Look& look, QWidget* w);
    QWidget* Container(const Node& n, QWidget* parent);
    void PlaceInRow(QBoxLayout* row, QWidget* parent, const Node& n);

    const std::vector<const CatalogueField*>& m_fields;
    BuiltForm m_out;
};

// Grid cells are skipped, so only a field with a control of its own matches. qFatal ends the
// program when nothing matches.
const CatalogueField& Builder::Find(const std::string& widget) const
{
    for (const CatalogueField* f : m_fields)
        if (f->Widget() == widget && !f->IsCell())
            return *f;
    qFatal("form: no field shown by %s on this page", widget.c_str());
}

// hidden wins over records. A record-only widget starts hidden and is listed with its records for
// the caller to show later.
void Builder::ApplyVisibility(const Look& look, QWidget* w)
{
    if (look.hidden) {
        w->hide();
    } else if (look.records) {
        w->hide();
        m_out.recordOnly.emplace_back(w, look.records);
    }
}

QWidget* Builder::MakeControl(const Node& n, QWidget* parent, QWidget*& outer)
{
    const CatalogueField& f = Find(n.name);
    // The codec's kind picks the control. Text gives an editable list, a masked edit or an edit;
    // Index gives radio buttons or a list; Check gives a check box; Number gives a track bar or a
    // spin box.
    const FieldCodec* codec = CodecFor(f);
    if (!codec)
        qFatal("form: field %s has no codec", f.control.c_str());
    m_out.fields.push_back(f.Widget());
    const QString name = QString::fromStdString(f.Widget());
    QWidget* w = nullptr;
    outer = nullptr;
    switch (codec->kind) {
    case ShownKind::Text: {
        QLineEdit* edit;
        // suggestions is a null-terminated array of strings.
        if (n.look.suggestions) {
            // Free text with suggestions: the list's own edit takes the typing.
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // Typed text is not added to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const char* const* s = n.look.suggestions; *s; ++s)
                combo->addItem(U(*s));
            // The limit is the explicit maxLength, or else the field width minus one. For example,
            // a 16-byte field allows 15 characters.
            combo->lineEdit()->setMaxLength(n.look.maxLength ? n.look.maxLength : f.at.width - 1);
            // Adding the first item selects it and shows its text, so the edit is cleared to start
            // empty.
            combo->setEditText(QString());
            w = combo;
            break;
        }
        if (n.look.mask) {
            auto* masked = new TMaskEdit(parent);
            masked->SetEditMask(QString::fromLatin1(n.look.mask));
            edit = masked;
        } else {
            edit = new QLineEdit(parent);
            // The limit is an explicit maxLength first, then the digits of the range maximum for a
            // Number field (9999 gives 4), then the width minus one.
            edit->setMaxLength(n.look.maxLength              ? n.look.maxLength
                               : f.kind == FieldKind::Number ? Digits(f.range.max)
                                                             : f.at.width - 1);
        }
        w = edit;
        break;
    }
    case ShownKind::Index:
        // Listed buttons make a radio group that carries the caption itself. Otherwise the field's
        // item list fills a drop-down.
        if (!n.buttons.empty()) {
            auto* radios = new TRadioGroup(n.caption, parent);
            for (const auto& [buttonName, caption] : n.buttons)
                radios->AddButton(QString::fromStdString(buttonName), caption);
            w = radios;
        } else {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            AddItems(combo, Items(f.list));
            // A wide list grows with the row, shows at least 16 characters and opens a popup at
            // least 420 px wide. A narrow one fits its longest item.
            if (n.look.wide) {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(16);
                combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                combo->view()->setMinimumWidth(420);
            } else {
                combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            }
            w = combo;
        }
        break;
    case ShownKind::Check: {
        // A three-state codec gets a three-state box, both for a wrapping box and for a plain one.
        QCheckBox* box = n.look.wrap         ? MakeWrappingCheckBox(parent, codec->threeState)
                         : codec->threeState ? new TThreeStateCheckBox(QString(), parent)
                                             : new QCheckBox(parent);
        // A check box carries its own caption, so no label is added for it.
        box->setText(n.caption);
        w = box;
        break;
    }
    case ShownKind::Number:
        if (n.look.slider) {
            w = new TTrackBar(n.look.vertical ? Qt::Vertical : Qt::Horizontal, int(f.range.min), int(f.range.max),
                              n.look.ticks, parent);
        } else {
            auto* spin = new QSpinBox(parent);
            spin->setRange(int(f.range.min), int(f.range.max));
            w = spin;
        }
        break;
    }
    // FieldBindings::Bind finds the control by this name.
    w->setObjectName(name);
    if (n.look.width)
        w->setFixedWidth(n.look.width);
    // With this property set, FieldBindings::Decode leaves this control's signals on, so its
    // change handler runs.
    if (n.look.raise)
        w->setProperty(kRaiseOnDecode, true);
    if (!outer)
        outer = w;
    ApplyVisibility(n.look, outer);
    return w;
}

// A Group becomes a titled box with its own grid. A Column becomes a plain widget with a
// zero-margin grid for its children. Any other node is placed alone inside such a widget.
QWidget* Builder::Container(const Node& n, QWidget* parent)
{
    if (n.kind == NodeKind::Group) {
        QGroupBox* box = MakeGroup(QString::fromStdString(n.name), n.caption, parent);
        QGridLayout* grid = MakeFieldGrid(box);
        for (const Node& child : n.children)
            Place(grid, box, child);
        ApplyVisibility(n.look, box);
        return box;
    }
    auto* w = new QWidget(parent);
    // A wrapped node (a label in a row) keeps its name for itself.
    if (!n.name.empty() && n.kind == NodeKind::Column)
        w->setObjectName(QString::fromStdString(n.name));
    QGridLayout* grid = MakeFieldGrid(w);
    grid->setContentsMargins(0, 0, 0, 0);
    if (n.kind == NodeKind::Column)
        for (const Node& child : n.children)
            Place(grid, w, child);
    else
        Place(grid, w, n);
    ApplyVisibility(n.look, w);
    return w;
}

void Builder::PlaceInRow(QBoxLayout* row, QWidget* parent, const Node& n)
{
    if (n.kind == NodeKind::Field) {
        QWidget* outer = nullptr;
        QWidget* control = MakeControl(n, parent, outer);
        // A label goes to the left only for a captioned field that is neither a radio group nor a
        // check box.
        if (!n.caption.isEmpty() && n.buttons.empty() && !qobject_cast<QCheckBox*>(control)) {
            QLabel* caption = MakeCaption(QString::fromStdString(n.captionName), n.caption, false, parent);
            caption->setBuddy(control);
            ApplyVisibility(n.look, caption);
            row->addWidget(caption);
        }
        row->addWidget(outer);
    } else if (n.kind == NodeKind::Stretch) {
        row->addStretch(1);
    } else {
        // Each other node is wrapped by Container and takes look.stretch as its share of the row.
        row->addWidget(Container(n, parent), n.look.stretch);
    }
}

void Builder::Place(QGridLayout* grid, QWidget* parent, const Node& n)
{
    // The next free row, taken before this node adds anything.
    const int row = grid->rowCount();
    switch (n.kind) {
    case NodeKind::Field: {
        QWidget* outer = nullptr;
        QWidget* control = MakeControl(n, parent, outer);
        const bool captioned = !n.caption.isEmpty() && n.buttons.empty() && !qobject_cast<QCheckBox*>(control);
        if (!captioned) {
            AddWide(grid, outer);
            break;
        }
        QLabel* caption = MakeCaption(QString::fromStdString(n.captionName), n.caption, true, parent);
        ApplyVisibility(n.look, caption);
        // A caption above takes its own full-width row with the control below it. Otherwise AddRow
        // puts the caption and control on one row.
        if (n.captionAbove) {
            caption->setBuddy(control);
            AddWide(grid, caption);
            AddWide(grid, outer);
        } else {
            AddRow(grid, caption, outer);
        }
        break;
    }
    case NodeKind::Group:
    case NodeKind::Column:
    case NodeKind::Custom:
        if (n.kind == NodeKind::Custom) {
            QWidget* w = n.make(parent);
            if (!n.name.empty())
                w->setObjectName(QString::fromStdString(n.name));
            ApplyVisibility(n.look, w);
            AddWide(grid, w);
        } else {
            AddWide(grid, Container(n, parent));
        }
        break;
    case NodeKind::Columns: {
        // The children stand side by side in one row spanning every grid column (-1).
        auto* columns = new QHBoxLayout;
        columns->setSpacing(4);
        for (const Node& child : n.children)
            PlaceInRow(columns, parent, child);
        grid->addLayout(columns, row, 0, 1, -1);
        break;
    }
    case NodeKind::Line: {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        for (const Node& child : n.children)
            PlaceInRow(line, parent, child);
        // The trailing stretch keeps the items at the left.
        line->addStretch(1);
        // A captioned line puts its label in column 0 and the items in column 1.
        if (n.caption.isEmpty()) {
            grid->addLayout(line, row, 0, 1, -1);
            break;
        }
        QLabel* caption = MakeCaption(QString::fromStdString(n.captionName), n.caption, true, parent);
        ApplyVisibility(n.look, caption);
        grid->addWidget(caption, row, 0, Qt::AlignVCenter);
        grid->addLayout(line, row, 1);
        break;
    }
    case NodeKind::Grid: {
        auto* cells = new QGridLayout;
        cells->setHorizontalSpacing(4);
        cells->setVerticalSpacing(1);
        // Children fill the row left to right and wrap when their span would pass n.columns. With
        // 3 columns and spans 1, 2, 1, the first two fill row 0 and the third starts row 1 at
        // column 0.
        int r = 0, c = 0;
        for (const Node& child : n.children) {
            const int span = std::max(1, child.look.span);
            if (c + span > n.columns) {
                ++r;
                c = 0;
            }
            auto* one = new QHBoxLayout;
            one->setContentsMargins(0, 0, 0, 0);
            PlaceInRow(one, parent, child);
            cells->addLayout(one, r, c, 1, span);
            c += span;
        }
        grid->addLayout(cells, row, 0, 1, -1);
        break;
    }
    case NodeKind::Label: {
        QLabel* label = MakeCaption(QString::fromStdString(n.name), n.caption, true, parent);
        ApplyVisibility(n.look, label);
        AddWide(grid, label);
        break;
    }
    // This empty row takes the spare height, which pushes the rows above it up.
    case NodeKind::Stretch: grid->setRowStretch(row, 1); break;
    }
}

} // namespace

// captionName names the label made for the caption.
Node Field(const char* control, const char* captionName, const char* caption, Look look)
{
    Node n = Make(NodeKind::Field, control, U(caption), look);
    n.captionName = captionName;
    return n;
}

// With no caption, the control takes the whole row width.
Node Field(const char* control, Look look) { return Make(NodeKind::Field, control, {}, look); }

Node FieldBelow(const char* control, const char* captionName, const char* caption, Look look)
{
    Node n = Field(control, captionName, caption, look);
    n.captionAbove = true;
    return n;
}

Node Check(const char* control, const char* caption, Look look)
{
    return Make(NodeKind::Field, control, U(caption), look);
}

// The button captions are taken as given; only the group caption goes through U.
Node Radios(const char* control, const char* caption, std::vector<std::pair<std::string, QString>> buttons, Look look)
{
    Node n = Make(NodeKind::Field, control, U(caption), look);
    n.buttons = std::move(buttons);
    return n;
}

Node Group(const char* name, const char* caption, std::vector<Node> rows, Look look)
{
    Node n = Make(NodeKind::Group, name, U(caption), look);
    n.children = std::move(rows);
    return n;
}

Node Columns(std::vector<Node> columns)
{
    Node n = Make(NodeKind::Columns, {}, {}, {});
    n.children = std::move(columns);
    return n;
}

Node Column(std::vector<Node> rows, Look look)
{
    Node n = Make(NodeKind::Column, {}, {}, look);
    n.children = std::move(rows);
    return n;
}

Node Line(std::vector<Node> items, Look look)
{
    Node n = Make(NodeKind::Line, {}, {}, look);
    n.children = std::move(items);
    return n;
}

Node Line(const char* captionName, const char* caption, std::vector<Node> items, Look look)
{
    Node n = Line(std::move(items), look);
    n.caption = U(caption);
    n.captionName = captionName;
    return n;
}

Node Grid(int columns, std::vector<Node> items, Look look)
{
    Node n = Make(NodeKind::Grid, {}, {}, look);
    n.columns = columns;
    n.children = std::move(items);
    return n;
}

Node Label(const char* name, const char* text, Look look) { return Make(NodeKind::Label, name, U(text), look); }

Node Custom(const char* name, std::function<QWidget*(QWidget* parent)> make, Look look)
{
    Node n = Make(NodeKind::Custom, name, {}, look);
    n.make = std::move(make);
    return n;
}

Node Stretch() { return Make(NodeKind::Stretch, {}, {}, {}); }

// Makes one captioned field per entry of the output name list. The control name is the pattern
// with its first "{}" replaced by the 1-based index, so "X{}" gives "X1", "X2" and so on. A
// pattern without "{}" makes std::string::replace throw out_of_range. Entries without a caption
// name get an empty one.
Node OutputActions(const char* pattern, std::vector<std::string> captionNames, Look look)
{
    const std::vector<std::string>& outputs = Items(ListId::OutputNameList);
    std::vector<Node> rows;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::string control = pattern;
        control.replace(control.find("{}"), 2, std::to_string(i + 1));
        Node row = Make(NodeKind::Field, control, U(outputs[i]), look);
        row.captionName = i < captionNames.size() ? captionNames[i] : std::string();
        rows.push_back(std::move(row));
    }
    return Column(std::move(rows));
}

Node OutputPair(const char* outControl, const char* actionControl, const char* captionName, const char* caption,
                Look look)
{
    // One captioned line holding two fields, both with the same look.
    return Line(captionName, caption, {Field(outControl, look), Field(actionControl, look)}, look);
}

// The root column's rows are placed straight into the page's grid with no extra wrapper widget;
// the grid's parent widget owns everything created.
BuiltForm BuildForm(QGridLayout* grid, const Node& root, const std::vector<const CatalogueField*>& fields)
{
    Builder b(fields);
    // The rows of a root column go straight into the page's grid.
    if (root.kind == NodeKind::Column)
        for (const Node& child : root.children)
            b.Place(grid, grid->parentWidget(), child);
    else
        b.Place(grid, grid->parentWidget(), root);
    return b.Result();
}

} // namespace krv::form
