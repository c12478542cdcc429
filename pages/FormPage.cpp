/*
 * Implements the shared base of the form-driven pages. The constructor picks the group's data
 * block and first page and makes the empty panel. Build() lays the declared form into a grid of
 * captions and controls, then binds one FieldBindings per page of the group. Encode and Decode
 * hand the page's bindings the byte span of that block in the store. Prepare, Encode, Decode and
 * Bindings() only work after Build(), since m_built and the bindings are filled there.
 */
#include "FormPage.h"
#include "UiText.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace krv {

// Only the SystemParameters group uses the SystemParameters block; every other group reads and
// writes MainImage.
FormPage::FormPage(PageGroup group, QObject* parent)
    : QObject(parent), m_group(group),
      m_block(group == PageGroup::SystemParameters ? BlockId::SystemParameters : BlockId::MainImage),
      m_firstPage(PageOf(group))
{
    // The panel name, header and fixed caption come from the group's first page, and this one
    // panel serves every page of the group.
    const PageNode& node = PageAt(m_firstPage);
    m_frame = MakePage(QLatin1String(node.panel), QLatin1String(node.header), U(node.fixedCaption));
    // One binding set per page of the group; Bindings() indexes them by the page's record.
    m_bindings.resize(std::size_t(PageCount(group)));
}

void FormPage::Build(const form::Node& layout)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    // Captions of rows on the page itself stay compact; their controls take the rest.
    grid->setColumnStretch(1, 1);
    m_frame.body->addLayout(grid, 1);
    // The form's fields come from the first page only, so one built form serves every record.
    m_built = form::BuildForm(grid, layout, PageFields(m_block, m_firstPage));
    // The captions of the page's own rows keep to one line where they can.
    int captionWidth = 0;
    // A label counts only when column 1 holds a different item, so a caption spanning both columns
    // does not widen the caption column. The width is the text advance plus 4 px, capped at 280:
    // captions of 150 and 310 px give min(314, 280) = 280.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QLayoutItem* item = grid->itemAtPosition(row, 0))
            if (auto* label = qobject_cast<QLabel*>(item->widget());
                label && grid->columnCount() > 1 && grid->itemAtPosition(row, 1) != item)
                captionWidth = std::max(captionWidth, label->fontMetrics().horizontalAdvance(label->text()) + 4);
    grid->setColumnMinimumWidth(0, std::min(captionWidth, 280));
    // Binds page m_firstPage + r for each r; all of them look up their widgets in the same panel.
    for (std::size_t r = 0; r < m_bindings.size(); ++r)
        m_bindings[r].Bind(m_frame.panel, m_block, m_firstPage + int(r));
}

// at() throws std::out_of_range when the page's record is not below the group's page count.
const FieldBindings& FormPage::Bindings(int pageIndex) const { return m_bindings.at(std::size_t(Record(pageIndex))); }

std::span<std::uint8_t> FormPage::Block(ConfigStore& store) const
{
    if (m_block == BlockId::SystemParameters)
        return store.SystemParameters;
    return store.MainImage;
}

std::span<const std::uint8_t> FormPage::Block(const ConfigStore& store) const
{
    if (m_block == BlockId::SystemParameters)
        return store.SystemParameters;
    return store.MainImage;
}

void FormPage::Prepare(int pageIndex)
{
    // Record r maps to bit r, the same bits as Look::records, so a record must be below 32.
    const std::uint32_t bit = 1u << Record(pageIndex);
    for (const auto& [widget, records] : m_built.recordOnly)
        widget->setVisible((records & bit) != 0);
}

void FormPage::Encode(int pageIndex, ConfigStore& store) { Bindings(pageIndex).Encode(Block(store)); }

void FormPage::Decode(int pageIndex, const ConfigStore& store) { Bindings(pageIndex).Decode(Block(store)); }

QStringList FormPage::UnboundControls() const
{
    QStringList missing;
    for (const FieldBindings& b : m_bindings)
        missing += b.Unbound();
    // A field left unbound on several pages of the group is reported once.
    missing.removeDuplicates();
    return missing;
}

} // namespace krv
