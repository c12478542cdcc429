/*
 * Reads the language file, splits it into lines and judges it. It yields one LanguageFile that
 * either holds all its lines or records why it was refused. ReadLanguageFile does the file checks
 * and hands the bytes to ParseLanguageFile, which checks the line count before the header.
 * LanguageVerdictText turns the verdict into one Russian line. Text decodes a stored line from
 * code page 1251 each time it is asked for.
 */
#include "LanguageFile.h"

#include "AtomicFile.h"
#include "Cp1251.h"

#include <sys/stat.h>

namespace krv {

std::vector<QByteArray> SplitLanguageLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        // CR LF counts as one line end: "a\r\nb\n" gives "a" and "b", while "a\n\nb" gives "a", an
        // empty line and "b".
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes after the last line end form a final line, and a trailing line end adds none.
    if (start < n)
        lines.push_back(bytes.mid(start));
    return lines;
}

QString LanguageFile::Text(int n) const
{
    if (n < 0 || std::size_t(n) >= lines.size())
        return {};
    const QByteArray& line = lines[std::size_t(n)];
    return FromCp1251(std::string_view(line.constData(), std::size_t(line.size())));
}

LanguageFile ParseLanguageFile(const QByteArray& bytes)
{
    LanguageFile file;
    std::vector<QByteArray> lines = SplitLanguageLines(bytes);
    file.lineCount = int(lines.size());
    if (file.lineCount != kLanguageFileLines) {
        file.verdict = LanguageVerdict::LineCount;
        return file;
    }
    const QByteArray header(kLanguageFileHeader);
    if (lines[0] != header) {
        int k = 0;
        while (k < header.size() && k < lines[0].size() && header[k] == lines[0][k])
            ++k;
        file.verdict = LanguageVerdict::Header;
        file.headerColumn = k;
        return file;
    }
    file.verdict = LanguageVerdict::Accepted;
    file.lines = std::move(lines);
    return file;
}

LanguageFile ReadLanguageFile(const std::string& path)
{
    LanguageFile file;
    struct stat st {};
    // Only a file that does not exist counts as Missing; any other stat failure falls through, and
    // the read below then reports it.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        file.verdict = LanguageVerdict::Missing;
        return file;
    }
    // 413 lines of texts fit well within 1 MiB; a longer file cannot be one.
    constexpr std::size_t kLimit = 1 << 20;
    // Asks for one byte over the limit, so a file that is too big shows up as a result longer than
    // kLimit.
    const auto bytes = ReadRegularFile(path, kLimit + 1, OpenFor::Reading);
    if (!bytes) {
        file.verdict = LanguageVerdict::Unreadable;
        return file;
    }
    if (bytes->size() > kLimit) {
        file.verdict = LanguageVerdict::LineCount;
        // -1 tells LanguageVerdictText that the file was too big and that no lines were counted.
        file.lineCount = -1;
        return file;
    }
    return ParseLanguageFile(QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())));
}

QString LanguageVerdictText(const LanguageFile& file)
{
    switch (file.verdict) {
    case LanguageVerdict::Accepted: return QStringLiteral("файл языка принят: %1 строк").arg(kLanguageFileLines);
    case LanguageVerdict::Missing: return QStringLiteral("файл языка отсутствует");
    case LanguageVerdict::Unreadable: return QStringLiteral("файл языка не удается прочитать");
    case LanguageVerdict::LineCount:
        if (file.lineCount < 0)
            return QStringLiteral("файл языка слишком велик");
        return QStringLiteral("в файле языка %1 строк вместо %2").arg(file.lineCount).arg(kLanguageFileLines);
    case LanguageVerdict::Header:
        // Shown 1-based, so a difference at the very first character reads as 1.
        return QStringLiteral("строка заголовка файла языка отличается с символа %1").arg(file.headerColumn + 1);
    }
    return {};
}

} // namespace krv
