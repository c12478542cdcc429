#pragma once
// The controls of one page bound to the catalogue fields they edit, each
// through its field's codec: encode reads every control into its field's bits,
// decode shows every field in its control. Fields that every encode writes as
// zero are written here too. Grid cells and rules without a codec are the
// page's own; it finds them in OwnFields(). Main thread only.
#include "Catalogue.h"
#include "Codecs.h"

#include <QStringList>

#include <span>
#include <vector>

class QWidget;

namespace krv {

// The dynamic property a control carries when decoding must run its change
// handler (decodes are quiet otherwise).
inline constexpr char kRaiseOnDecode[] = "krvRaiseOnDecode";

class FieldBindings {
public:
    // Finds, under `root`, the widget of every field of page `pageIndex` that
    // has a codec, by the field's widget name. Fields whose widget is missing
    // or cannot show the codec's value are listed by Unbound() and take no
    // part in encoding.
    void Bind(QWidget* root, BlockId block, int pageIndex);

    // Controls into the block, field by field in catalogue order; bits that no
    // field of the page owns keep their value. A text control not edited since
    // the last decode writes back the bytes it was decoded from, normalised by
    // its field's rule (trim, cut), whatever its mask or length let it show.
    void Encode(std::span<std::uint8_t> block) const;
    // The block into the controls, quietly except where a control asks for its
    // handler. Text controls keep the stored bytes they were decoded from.
    void Decode(std::span<const std::uint8_t> block) const;

    // Fields of the page without a codec (grid cells, rules of the page's own).
    const std::vector<const CatalogueField*>& OwnFields() const { return m_own; }
    // "control" of every field with a codec that found no fitting widget.
    const QStringList& Unbound() const { return m_unbound; }
    // The widget bound to a field, or nullptr.
    QWidget* WidgetOf(const CatalogueField& field) const;

    struct Binding {
        const CatalogueField* field;
        const FieldCodec* codec;
        QWidget* widget;
        bool raise;
    };
    const std::vector<Binding>& All() const { return m_bindings; }

private:
    std::vector<Binding> m_bindings;
    std::vector<const CatalogueField*> m_zero;
    std::vector<const CatalogueField*> m_own;
    QStringList m_unbound;
};

} // namespace krv
