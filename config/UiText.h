#pragma once
// The program's texts are written into the sources in Russian (UTF-8). U()
// gives such a text as the window shows it: translated when a translation is
// installed (the English one beside an English language file), the built-in
// text otherwise. Call it where the text is shown, after the translation has
// been installed; a text kept for later is translated when it is built.
#include <QCoreApplication>
#include <QString>

#include <string>

namespace krv {

// Context of every program text in the translation source (lang/en/lng.ts).
inline constexpr char kTextContext[] = "krv";

inline QString U(const char* utf8) { return QCoreApplication::translate(kTextContext, utf8); }
// A short text that means different things in different places (a letter, a
// unit) names its meaning, so that each place gets its own translation.
inline QString U(const char* utf8, const char* disambiguation)
{
    return QCoreApplication::translate(kTextContext, utf8, disambiguation);
}
inline QString U(const std::string& utf8) { return U(utf8.c_str()); }
inline QString U(const QString& text) { return U(text.toUtf8().constData()); }

} // namespace krv
