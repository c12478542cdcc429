#include "FieldBindings.h"

#include "ControlValue.h"

#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace krv {

void FieldBindings::Bind(QWidget* root, BlockId block, int pageIndex)
{
    m_bindings.clear();
    m_zero.clear();
    m_own.clear();
    m_unbound.clear();
    for (const CatalogueField* f : PageFields(block, pageIndex)) {
        if (f->kind == FieldKind::Reserved || f->kind == FieldKind::Kept || f->special == Special::ThreeStateSecond)
            continue;
        if (f->kind == FieldKind::WrittenZero) {
            m_zero.push_back(f);
            continue;
        }
        const FieldCodec* codec = f->IsCell() ? nullptr : CodecFor(*f);
        if (!codec) {
            m_own.push_back(f);
            continue;
        }
        auto* w = root->findChild<QWidget*>(QString::fromStdString(f->Widget()));
        if (w && ControlFits(w, codec->kind))
            m_bindings.push_back({f, codec, w, w->property(kRaiseOnDecode).toBool()});
        else
            m_unbound << QString::fromStdString(f->control);
    }
}

void FieldBindings::Encode(std::span<std::uint8_t> block) const
{
    for (const Binding& b : m_bindings) {
        ShownValue shown = ReadControl(b.widget, b.codec->kind);
        const ShownValue before = shown;
        b.codec->encode(*b.field, shown, block);
        // A normalised value (a typed number without its blanks) goes back into the control.
        if (!(shown == before)) {
            const QSignalBlocker blocker(b.widget);
            WriteControl(b.widget, shown);
        }
    }
    for (const CatalogueField* f : m_zero)
        SetBits(block, f->at, 0);
}

void FieldBindings::Decode(std::span<const std::uint8_t> block) const
{
    for (const Binding& b : m_bindings) {
        std::optional<QSignalBlocker> quiet;
        if (!b.raise)
            quiet.emplace(b.widget);
        WriteControl(b.widget, b.codec->decode(*b.field, block));
    }
}

QWidget* FieldBindings::WidgetOf(const CatalogueField& field) const
{
    for (const Binding& b : m_bindings)
        if (b.field == &field)
            return b.widget;
    return nullptr;
}

} // namespace krv
