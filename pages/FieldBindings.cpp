#include "FieldBindings.h"

#include "ControlValue.h"
#include "Cp1251.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

namespace krv {
namespace {

// A text field's stored bytes stay with its control from decode to encode: a
// control that cannot show them whole (a mask's positions, an edit's length)
// gives them back unchanged until it is edited, so a visit rewrites no text.
constexpr char kStoredBytes[] = "krvStoredBytes";
constexpr char kStoredShown[] = "krvStoredShown";

QLineEdit* LineEditOf(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

void KeepStoredText(QWidget* w, std::string_view stored)
{
    w->setProperty(kStoredBytes, QByteArray(stored.data(), qsizetype(stored.size())));
    w->setProperty(kStoredShown, ReadControl(w, ShownKind::Text).text);
    if (QLineEdit* edit = LineEditOf(w))
        edit->setModified(false);
}

// The stored bytes while the control still shows what decode put there and
// the user has not typed into it (typing and undoing it counts as an edit).
std::optional<std::string> UneditedStoredText(QWidget* w)
{
    const QVariant stored = w->property(kStoredBytes);
    if (!stored.isValid())
        return std::nullopt;
    const QLineEdit* edit = LineEditOf(w);
    if ((edit && edit->isModified()) || ReadControl(w, ShownKind::Text).text != w->property(kStoredShown).toString())
        return std::nullopt;
    return stored.toByteArray().toStdString();
}

} // namespace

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
        if (IsStoredText(*b.field))
            if (const std::optional<std::string> stored = UneditedStoredText(b.widget)) {
                EncodeStoredText(*b.field, *stored, block);
                continue;
            }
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
        if (IsStoredText(*b.field))
            KeepStoredText(b.widget, FieldText(block.subspan(b.field->at.offset, b.field->at.width)));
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
