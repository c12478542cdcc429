/*
 * Tests the language file: splitting bytes into lines, judging a file by its header and by a count
 * of exactly 413 lines, decoding lines from code page 1251, and reading only regular files from
 * disk. ParseLanguageFile returns a LanguageFile whose verdict, lineCount and headerColumn are
 * filled in even when the file is rejected, while its lines are kept only when it is accepted. The
 * last test is built only when KRVCTL_PATH is defined; it runs the command-line tool and checks
 * its exit status and its Russian message.
 */
#include "LanguageFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

using namespace krv;
using krv::test::TempDir;

namespace {

// A well-formed file: the header, then "line n" for every further line, each
// ending with `eol`; the last line without an end when `lastEnd` is false.
QByteArray MakeFile(int lines, const QByteArray& eol = "\r\n", bool lastEnd = true)
{
    QByteArray bytes(kLanguageFileHeader);
    for (int n = 1; n < lines; ++n)
        bytes += eol + "line " + QByteArray::number(n);
    if (lastEnd)
        bytes += eol;
    return bytes;
}

void Write(const std::string& path, const QByteArray& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

} // namespace

TEST(LanguageFile, SplitsAtEveryLineEnd)
{
    struct Case {
        QByteArray bytes;
        std::vector<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\n", {""}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},     // LF then a lone CR: two ends
        {"a\r\r\n", {"a", ""}},   // a lone CR, then CR LF
        {" a \t\r\n", {" a \t"}}, // blanks are kept
    };
    // CR, LF and CR LF each end a line. A final line end adds no empty line, and empty input gives
    // no lines at all.
    for (const auto& c : cases)
        EXPECT_EQ(SplitLanguageLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(LanguageFile, AcceptsExactly413LinesUnderTheHeader)
{
    // headerColumn is -1 unless the header is at fault, and lineCount is reported even then. The
    // header is 46 characters long, so a blank added after its last character shows up at column
    // 47, and a dropped last character shows up at column 46.
    struct Case {
        const char* what;
        QByteArray bytes;
        LanguageVerdict verdict;
        int lineCount;
        int headerColumn;
    } cases[] = {
        {"CR LF", MakeFile(413), LanguageVerdict::Accepted, 413, -1},
        {"last line without an end", MakeFile(413, "\r\n", false), LanguageVerdict::Accepted, 413, -1},
        {"lone LF", MakeFile(413, "\n"), LanguageVerdict::Accepted, 413, -1},
        {"lone CR", MakeFile(413, "\r"), LanguageVerdict::Accepted, 413, -1},
        {"412 lines", MakeFile(412), LanguageVerdict::LineCount, 412, -1},
        {"414 lines", MakeFile(414), LanguageVerdict::LineCount, 414, -1},
        {"one more empty line at the end", MakeFile(413) + "\r\n", LanguageVerdict::LineCount, 414, -1},
        {"empty", "", LanguageVerdict::LineCount, 0, -1},
        {"header in other letter case", "// KRV language file" + MakeFile(413).mid(20), LanguageVerdict::Header, 413,
         7},
        {"header with a trailing blank", MakeFile(413).replace("line!\r\n", "line! \r\n"), LanguageVerdict::Header, 413,
         47},
        {"header shorter", MakeFile(413).replace("line!\r\n", "line\r\n"), LanguageVerdict::Header, 413, 46},
    };
    for (const auto& c : cases) {
        const LanguageFile file = ParseLanguageFile(c.bytes);
        EXPECT_EQ(file.verdict, c.verdict) << c.what;
        EXPECT_EQ(file.lineCount, c.lineCount) << c.what;
        EXPECT_EQ(file.headerColumn, c.headerColumn) << c.what;
        // Lines are stored only for an accepted file, one per line with the header included, so a
        // rejected file leaves the vector empty.
        EXPECT_EQ(file.lines.size(), file.Accepted() ? 413u : 0u) << c.what;
    }
}

TEST(LanguageFile, LinesAreCodePage1251TextTakenAsTheyStand)
{
    QByteArray bytes = MakeFile(413);
    bytes.replace("line 5\r\n", "\xCF\xF3\xF1\xEA  \r\n"); // "Пуск  " in code page 1251
    bytes.replace("line 6\r\n", "\r\n");
    // Text decodes one stored line from code page 1251 and keeps its trailing blanks; an empty
    // line gives an empty string.
    const LanguageFile file = ParseLanguageFile(bytes);
    ASSERT_TRUE(file.Accepted());
    EXPECT_EQ(file.Text(5), QString::fromUtf8("Пуск  "));
    EXPECT_EQ(file.Text(6), QString());
    EXPECT_EQ(file.Text(412), QStringLiteral("line 412"));
    EXPECT_EQ(file.Text(413), QString());
}

TEST(LanguageFile, ReadsOnlyRegularFiles)
{
    TempDir dir;
    EXPECT_EQ(ReadLanguageFile(dir.File("lng.txt")).verdict, LanguageVerdict::Missing);
    Write(dir.File("lng.txt"), MakeFile(413));
    EXPECT_TRUE(ReadLanguageFile(dir.File("lng.txt")).Accepted());
    // A FIFO and the folder itself must both be refused as Unreadable. Opening the FIFO for
    // reading with no writer on the other end would block the test.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadLanguageFile(dir.File("fifo")).verdict, LanguageVerdict::Unreadable);
    EXPECT_EQ(ReadLanguageFile(dir.Path().string()).verdict, LanguageVerdict::Unreadable);
}

#ifdef KRVCTL_PATH
TEST(LanguageFile, KrvctlLangCheckTellsWhy)
{
    TempDir dir;
    Write(dir.File("good.txt"), MakeFile(413));
    Write(dir.File("short.txt"), MakeFile(412));
    Write(dir.File("header.txt"), "//" + MakeFile(413));
    struct Case {
        std::string file;
        int status;
        std::string says;
    } cases[] = {
        {"good.txt", 0, "принят"},
        {"short.txt", 1, "412 строк вместо 413"},
        {"header.txt", 1, "с символа 3"},
        {"none.txt", 1, "отсутствует"},
    };
    for (const auto& c : cases) {
        const std::string cmd = std::string(KRVCTL_PATH) + " lang check " + dir.File(c.file);
        FILE* p = ::popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 512> buf;
        std::size_t n;
        // Reads the tool's whole output, up to end of file, before pclose collects its wait
        // status.
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
            out.append(buf.data(), n);
        const int st = ::pclose(p);
        // A tool killed by a signal maps to -1, which matches no expected status.
        EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, c.status) << c.file;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.file << ": " << out;
    }
}
#endif
