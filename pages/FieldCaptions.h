#pragma once
// The caption of a field as the window shows it now: where a part of the
// caption is the text of a label, check box, group title or grid heading of
// the pages, that widget's current text (the language file may have replaced
// it); where it is a shared list entry or shared text, the current one; else
// the built-in text. Main thread only.
#include "Captions.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace krv {

class TPages;

// The shown text of each part of the field's caption, in order; each trimmed,
// without '&' mnemonics and a trailing ':'. A widget that is missing under
// `pagesRoot` or shows no text gives the part's built-in text. Empty for a
// field no page shows.
QStringList ShownCaptionParts(const CatalogueField& field, const QWidget* pagesRoot);
// The parts joined by ": ", e.g. "Голосовое оповещение: Вход 3".
QString ShownCaption(const CatalogueField& field, const QWidget* pagesRoot);

// Gives the control of every field the pages bind (grid cells aside) its
// shown caption as accessible name, so that a screen reader, or any tool that
// reads the window through the accessibility bus, names it as the page does.
// A control that serves several pages takes the caption of the first.
void NameFieldControls(const TPages& pages, const QWidget* pagesRoot);

} // namespace krv
