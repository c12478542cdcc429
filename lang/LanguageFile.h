#pragma once
// The language file "lng.txt": code page 1251 text of exactly 413 lines whose
// line 0 is a fixed header. Reading and acceptance are pure and know nothing
// of widgets; the window applies an accepted file through its line table.
#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace krv {

inline constexpr int kLanguageFileLines = 413;
inline constexpr char kLanguageFileName[] = "lng.txt";
inline constexpr char kLanguageFileHeader[] = "// KRV Language file - do not change this line!";

// The lines of `bytes`: a line ends at CR LF, a lone CR or a lone LF; a line
// end after the last line starts no further line. Bytes are kept as they are.
std::vector<QByteArray> SplitLanguageLines(const QByteArray& bytes);

enum class LanguageVerdict {
    Accepted,
    Missing,    // no such file
    Unreadable, // exists but is not a regular file, or cannot be read
    LineCount,  // not exactly 413 lines
    Header,     // line 0 differs from the header
};

struct LanguageFile {
    LanguageVerdict verdict = LanguageVerdict::Missing;
    std::vector<QByteArray> lines; // all 413 lines when accepted, else empty
    int lineCount = 0;             // LineCount: the number found
    int headerColumn = -1;         // Header: 0-based character where line 0 first differs
    bool Accepted() const { return verdict == LanguageVerdict::Accepted; }
    // Line n as text (decoded from code page 1251); empty outside the file.
    QString Text(int n) const;
};

// Judges the bytes of a language file.
LanguageFile ParseLanguageFile(const QByteArray& bytes);
// Reads and judges the file at `path` (never blocks on FIFOs or devices).
LanguageFile ReadLanguageFile(const std::string& path);
// Why a file was or was not applied, in one line (for the log and krvctl).
QString LanguageVerdictText(const LanguageFile& file);

} // namespace krv
