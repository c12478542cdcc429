// krvctl's file commands, run as a real process on real files.
#include "ConfigFile.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using krv::test::ReadBytes;
using krv::test::TempDir;
using krv::test::WriteBytes;

namespace {

// status stays -1 when the process did not exit normally, for example when a signal killed it.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The command line goes through the shell, so the arguments are shell text: redirections in the
// tests such as ">/dev/full" and ">&-" act on it, and a path with spaces would be split. Standard
// error goes to a file in dir because popen reads only standard output; each run overwrites that
// file.
RunResult Krvctl(const TempDir& dir, const std::string& args)
{
    const std::string errFile = dir.File("stderr.txt");
    // KRVCTL_PATH is a macro supplied at build time.
    const std::string cmd = std::string(KRVCTL_PATH) + " " + args + " 2>" + errFile;
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    std::size_t n;
    // Reads until end of file, so all the output is collected before pclose waits for the process.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    // pclose returns the shell's wait status; only a normal exit gives a status code.
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = ReadBytes(errFile);
    return r;
}

} // namespace

TEST(KrvctlFiles, DefaultsAndDump)
{
    TempDir dir;
    const std::string file = dir.File("d.cnt");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + file).status, 0);
    krv::ConfigStore loaded;
    // Zeroed first, so a load that wrote nothing would not match the default image.
    loaded.MainImage.fill(0);
    ASSERT_EQ(krv::LoadConfigFile(loaded, file), krv::LoadOk);
    // A default-constructed store holds the image that defaults must write.
    EXPECT_EQ(loaded.MainImage, krv::ConfigStore{}.MainImage);

    const RunResult dump = Krvctl(dir, "dump " + file);
    ASSERT_EQ(dump.status, 0) << dump.err;
    for (const char* expected : {
             "\"Соединение 3\": {",
             "\"ComboBoxGroupNum\": {\"index\": 2, \"item\": \"3\"}",
             "\"ComboBoxSensName\": \"ВХОД1\"",
             "\"ComboBoxTimeZone\": {\"value\": 3, \"item\": \"(GMT+3:00) Москва, Санкт-Петербург, Тула\"}",
             "\"EditBalansMinVal\": 0",
             "\"MaskEditMaxVal\": 10",
         })
        EXPECT_NE(dump.out.find(expected), std::string::npos) << expected;
    // That page is not stored in a file, so the dump must not contain it.
    EXPECT_EQ(dump.out.find("Системные параметры"), std::string::npos) << "not part of a file";
    // The group of connection 3 is the one inside its own object.
    const auto conn3 = dump.out.find("\"Соединение 3\": {");
    const auto conn4 = dump.out.find("\"Соединение 4\": {");
    const auto group = dump.out.find("\"ComboBoxGroupNum\": {\"index\": 2, \"item\": \"3\"}");
    EXPECT_TRUE(conn3 < group && group < conn4);
}

TEST(KrvctlFiles, DiffLinesAndExitStatus)
{
    TempDir dir;
    const std::string a = dir.File("a.cnt"), b = dir.File("b.cnt");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + a).status, 0);
    krv::ConfigStore store;
    store.MainImage[360 + 92 * 2 + 58] = 0x00; // input 3 low threshold 1365 -> 1280
    store.MainImage[32 + 36 * 5 + 29] = 0x06;  // connection 5: language 2, user id 1
    ASSERT_EQ(krv::SaveConfigFile(store, b), 0);

    // Equal files give exit status 0 and no output. Differing files give status 1 and one line per
    // changed field, in the form "page / field: old -> new".
    const RunResult same = Krvctl(dir, "diff " + a + " " + a);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");

    const RunResult diff = Krvctl(dir, "diff " + a + " " + b);
    EXPECT_EQ(diff.status, 1);
    // Each changed byte shows as its field's displayed value, not as raw bytes.
    EXPECT_EQ(diff.out, "Соединение 5 / ComboBoxLang: 1 \"Русский\" -> 2 \"eScout\"\n"
                        "Вход 3 / TrackBarLoBarrier: 1365 -> 1280\n");
}

TEST(KrvctlFiles, UnloadableFilesAndUsage)
{
    TempDir dir;
    // A header with no image after it is an unknown format.
    WriteBytes(dir.File("short.cnt"), "[KRVControllerConfiguration_v01.02]");
    // This older header is refused as a version mismatch.
    WriteBytes(dir.File("old.cnt"), "[KRVControllerConfiguration_v01.00]");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + dir.File("good.cnt")).status, 0);
    // Odd files answer at once; one that made krvctl wait fails by the test's time limit.
    ASSERT_EQ(::mkfifo(dir.File("fifo.cnt").c_str(), 0644), 0);
    // A pseudo-terminal whose terminal side would make a read wait; the master stays open until
    // the end of the test.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    // Failed loads and usage errors exit with 2 and failed saves with 1; each message goes to
    // standard error.
    const struct {
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"dump " + dir.File("short.cnt"), 2, "Неизвестный формат файла"},
        {"dump " + dir.File("old.cnt"), 2, "Несоответствие версий!"},
        {"dump " + dir.File("missing.cnt"), 2, "Невозможно открыть файл"},
        {"diff " + dir.File("missing.cnt") + " " + dir.File("short.cnt"), 2, "Невозможно открыть файл"},
        {"defaults -o " + dir.File("no/folder.cnt"), 1, "Невозможно сохранить файл"},
        {"dump " + dir.File("fifo.cnt"), 2, "Невозможно открыть файл"},
        {"dump /dev/null", 2, "Невозможно открыть файл"},
        {"dump " + terminal, 2, "Невозможно открыть файл"},
        {"diff " + dir.File("good.cnt") + " " + dir.File("fifo.cnt"), 2, "Невозможно открыть файл"},
        {"defaults -o " + dir.File("fifo.cnt"), 1, "Невозможно сохранить файл"},
        {"dump", 2, "usage"},
        {"frobnicate", 2, "usage"},
        {"", 2, "usage"},
    };
    for (const auto& c : cases) {
        const RunResult r = Krvctl(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        // No case may write anything to standard output.
        EXPECT_EQ(r.out, "") << c.args;
    }
    // After "defaults -o" onto the FIFO, the FIFO must still be there, and still a FIFO.
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("fifo.cnt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "a save target that is no file stays as it is";
    ::close(master);
}

TEST(KrvctlFiles, FailedWriteToStandardOutputIsAnError)
{
    TempDir dir;
    const std::string a = dir.File("a.cnt"), b = dir.File("b.cnt");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + a).status, 0);
    krv::ConfigStore store;
    // The same change as in the diff test, so "diff a b" has lines to write.
    store.MainImage[360 + 92 * 2 + 58] = 0x00;
    ASSERT_EQ(krv::SaveConfigFile(store, b), 0);
    const char* message = "Ошибка записи в стандартный вывод";
    const struct {
        std::string args;
        int status;
        // /dev/full fails every write, and ">&-" closes standard output. A diff of a file with
        // itself writes nothing, so it exits with 0. A missing input fails with status 2 before
        // anything is written, so the write error is never reported.
        bool reported;
    } cases[] = {
        {"dump " + a + " >/dev/full", 1, true},
        {"dump " + a + " >&-", 1, true}, // standard output closed
        {"diff " + a + " " + b + " >/dev/full", 1, true},
        {"diff " + a + " " + a + " >/dev/full", 0, false}, // nothing to write
        {"dump " + dir.File("missing.cnt") + " >/dev/full", 2, false},
    };
    for (const auto& c : cases) {
        const RunResult r = Krvctl(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.find(message) != std::string::npos, c.reported) << c.args << ": " << r.err;
    }
}

TEST(KrvctlFiles, DefaultsLeavesAProtectedFileAsItWas)
{
    const auto user = krv::test::UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "running as root and there is no user \"nobody\" to run krvctl as";
    TempDir dir;
    const std::string file = dir.File("protected.cnt");
    WriteBytes(file, "protected");
    // The folder goes to the user, so only the file's mode 0444 stands in the save's way.
    ASSERT_EQ(::chown(dir.Path().c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chown(file.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    const std::string errFile = dir.File("stderr.txt");
    // The lambda runs as the user: it sends standard error to errFile and replaces itself with
    // krvctl. It returns 98 only when open, dup2 or execl failed, a value distinct from the
    // expected 1.
    const int status = krv::test::RunAs(*user, [&] {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || ::dup2(err, 2) < 0)
            return 98;
        ::execl(KRVCTL_PATH, KRVCTL_PATH, "defaults", "-o", file.c_str(), static_cast<char*>(nullptr));
        return 98;
    });
    ASSERT_NE(status, krv::test::kCouldNotSwitchUser) << "could not run krvctl as an unprivileged user";
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadBytes(errFile).find("Невозможно сохранить файл"), std::string::npos) << ReadBytes(errFile);
    EXPECT_EQ(ReadBytes(file), "protected");
    struct stat st {};
    // stat follows links; the file here is a plain file.
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

namespace {

// A configuration file as another tool may have written it: the header every
// loadable file has, the image, its check byte.
std::string FileOf(const krv::MainImageBytes& image)
{
    std::string file = "[KRVControllerConfiguration_v01.02]";
    file.append(reinterpret_cast<const char*>(image.data()), image.size());
    // The check byte that ImageCheckByte computes is appended after the image.
    return file + char(krv::ImageCheckByte(image));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Splits on '\n'. A final newline adds no empty line and an empty text gives no lines, so
    // "a\nb\n" gives {"a", "b"}; an empty line in the middle is kept.
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

} // namespace

TEST(KrvctlFiles, DumpThenLoadGivesBackTheFile)
{
    TempDir dir;
    std::mt19937 rng(std::random_device{}());
    krv::MainImageBytes random;
    for (auto& b : random)
        b = std::uint8_t(rng());
    krv::MainImageBytes passwordSet = krv::FactoryMainImage();
    passwordSet[20] = 'x'; // a file another tool wrote may carry an administrator password
    // The load must rebuild the file byte for byte, check byte included, for the factory image,
    // for random bytes and for an image with a password set.
    for (const auto& image : {krv::FactoryMainImage(), random, passwordSet}) {
        WriteBytes(dir.File("in.cnt"), FileOf(image));
        // The shell redirect puts the JSON dump into in.json.
        const RunResult dump = Krvctl(dir, "dump " + dir.File("in.cnt") + " >" + dir.File("in.json"));
        ASSERT_EQ(dump.status, 0) << dump.err;
        const RunResult load = Krvctl(dir, "load " + dir.File("in.json") + " -o " + dir.File("back.cnt"));
        ASSERT_EQ(load.status, 0) << load.err;
        EXPECT_EQ(ReadBytes(dir.File("back.cnt")), FileOf(image));
    }
}

// A company template, then a site's values, over the factory configuration
// or over a base file: later texts win, every other field keeps its value.
TEST(KrvctlFiles, LoadLayersTextsInOrder)
{
    TempDir dir;
    WriteBytes(dir.File("company.json"), R"j({
  "format": 1,
  "Общие параметры соединений": {"MaskEditPassword": "firma", "EditModBusAddress": 5},
  "Соединение 1": {"MaskEditPhone": "+79120000001", "ComboBoxGroupNum": "2"}
})j");
    WriteBytes(dir.File("site.json"), R"j({
  "Общие параметры соединений": {"MaskEditPassword": "site17"},
  "Вход 1": {"ComboBoxSensName": "Дверь", "ComboBoxSensType": {"index": 2, "item": "Аналоговый"}}
})j");
    // Texts apply in the order given, so the site's password replaces the company's.
    const RunResult load = Krvctl(dir, "load " + dir.File("company.json") + " " + dir.File("site.json") + " -o " +
                                           dir.File("site.cnt"));
    ASSERT_EQ(load.status, 0) << load.err;
    // A successful load prints nothing at all.
    EXPECT_EQ(load.out + load.err, "");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + dir.File("factory.cnt")).status, 0);
    const RunResult diff = Krvctl(dir, "diff " + dir.File("factory.cnt") + " " + dir.File("site.cnt"));
    // Six changed fields. The company's password was overridden, so it never appears in the lines,
    // and the group item "2" is index 1.
    EXPECT_EQ(Lines(diff.out), (std::vector<std::string>{
                                   "Общие параметры соединений / EditModBusAddress: 1 -> 5",
                                   "Общие параметры соединений / MaskEditPassword: \"lynx\" -> \"site17\"",
                                   "Соединение 1 / MaskEditPhone: \"\" -> \"+79120000001\"",
                                   "Соединение 1 / ComboBoxGroupNum: 0 \"1\" -> 1 \"2\"",
                                   "Вход 1 / ComboBoxSensName: \"ВХОД1\" -> \"Дверь\"",
                                   "Вход 1 / ComboBoxSensType: 1 \"Дискретный\" -> 2 \"Аналоговый\"",
                               }));

    // Over a base file: only the site's fields change.
    krv::ConfigStore base;
    base.MainImage[360 + 92 + 4] = '7'; // input 2 "ВХОД7"
    ASSERT_EQ(krv::SaveConfigFile(base, dir.File("base.cnt")), 0);
    // --base starts from base.cnt instead of the factory configuration.
    ASSERT_EQ(Krvctl(dir, "load " + dir.File("site.json") + " --base " + dir.File("base.cnt") + " -o " +
                              dir.File("site2.cnt"))
                  .status,
              0);
    const RunResult diff2 = Krvctl(dir, "diff " + dir.File("base.cnt") + " " + dir.File("site2.cnt"));
    // Three lines for the three fields site.json sets. The base's own change to input 2 is the
    // same on both sides, so it is not listed.
    EXPECT_EQ(Lines(diff2.out).size(), 3u) << diff2.out;
    EXPECT_EQ(diff2.out.find("Вход 2"), std::string::npos) << diff2.out;
}

// Every problem of every text is told, one line each; nothing is written.
TEST(KrvctlFiles, LoadRefusesWrongTextsAndWritesNothing)
{
    TempDir dir;
    // good.json has no problems, so it adds no lines.
    WriteBytes(dir.File("good.json"), R"j({"Вход 1": {"ComboBoxSensName": "Дверь"}})j");
    // "Дверь подъезда №1" is 17 characters long, one more than the 16 the name holds.
    WriteBytes(dir.File("bad.json"), R"j({"Вход 1": {"ComboBoxSensName": "Дверь подъезда №1", "CheckBox24HZone": 1},
 "Вход 99": {}})j");
    WriteBytes(dir.File("broken.json"), "{\n  \"Вход 1\": {\n    \"CheckBox24HZone\": tru\n  }\n}\n");
    WriteBytes(dir.File("newer.json"), R"j({"format": 7})j");
    WriteBytes(dir.File("keep.cnt"), "old");
    const RunResult r = Krvctl(dir, "load " + dir.File("good.json") + " " + dir.File("bad.json") + " " +
                                        dir.File("broken.json") + " " + dir.File("newer.json") + " " +
                                        dir.File("missing.json") + " -o " + dir.File("keep.cnt"));
    EXPECT_EQ(r.status, 2);
    // One line per problem, each prefixed by its text's path, with the texts in the order given; a
    // missing file gives a single line.
    EXPECT_EQ(Lines(r.err),
              (std::vector<std::string>{
                  dir.File("bad.json") + ": Вход 1 / ComboBoxSensName: текст длиннее 16 символов",
                  dir.File("bad.json") + ": Вход 1 / CheckBox24HZone: ожидается true или false, а не число",
                  dir.File("bad.json") + ": Вход 99: нет такой страницы",
                  dir.File("broken.json") + ": строка 3, столбец 26: недопустимое значение",
                  dir.File("newer.json") + ": формат 7 новее, чем читает эта программа (1): нужна более "
                                           "новая версия программы",
                  dir.File("missing.json") + ": Невозможно открыть файл",
              }));
    // keep.cnt must still hold "old", and a refused load to a new path must create nothing.
    EXPECT_EQ(ReadBytes(dir.File("keep.cnt")), "old");
    EXPECT_EQ(Krvctl(dir, "load " + dir.File("bad.json") + " -o " + dir.File("new.cnt")).status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.cnt")));

    const struct {
        std::string args;
        int status;
        // A missing -o, a missing path after -o or an unknown option shows the usage. A base that
        // is not a configuration file, and an output in a missing folder, give the same messages
        // as in the other commands.
        const char* message;
    } cases[] = {
        {"load -o " + dir.File("x.cnt"), 2, "usage: krvctl load"},
        {"load " + dir.File("good.json"), 2, "usage: krvctl load"},
        {"load " + dir.File("good.json") + " -o", 2, "usage: krvctl load"},
        {"load " + dir.File("good.json") + " -o " + dir.File("x.cnt") + " --frob", 2, "usage: krvctl load"},
        {"load " + dir.File("good.json") + " --base " + dir.File("keep.cnt") + " -o " + dir.File("x.cnt"), 2,
         "Неизвестный формат файла"},
        {"load " + dir.File("good.json") + " -o " + dir.File("no/folder.cnt"), 1, "Невозможно сохранить файл"},
    };
    for (const auto& c : cases) {
        const RunResult run = Krvctl(dir, c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    }
    // No case creates x.cnt.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.cnt")));
}

// The report of a file: the fields that differ from the factory's with their
// shown values (every field with --all), passwords and the PIN only as set or not.
TEST(KrvctlFiles, ReportHoldsTheChangesAndNoPassword)
{
    TempDir dir;
    WriteBytes(dir.File("site.json"), R"j({
  "Общие параметры соединений": {"MaskEditPassword": "hush42", "MaskEditPIN": "5555", "EditModBusAddress": 17},
  "Вход 1": {"ComboBoxSensName": "Дверь подъезда", "ComboBoxSensType": "Аналоговый"}
})j");
    const std::string cnt = dir.File("site.cnt");
    ASSERT_EQ(Krvctl(dir, "load " + dir.File("site.json") + " -o " + cnt).status, 0);
    // The report's form follows the output name: .pdf and .html are made, while .txt is refused
    // below with the usage.
    ASSERT_EQ(Krvctl(dir, "report " + cnt + " -o " + dir.File("r.pdf")).status, 0);
    ASSERT_EQ(Krvctl(dir, "report " + cnt + " -o " + dir.File("all.html") + " --all").status, 0);

    const std::string pdftotext = PDFTOTEXT_PATH;
    // PDFTOTEXT_PATH is empty when the build found no pdftotext.
    ASSERT_FALSE(pdftotext.empty()) << "pdftotext is missing: scripts/setup installs poppler-utils";
    ASSERT_EQ(std::system((pdftotext + " -raw " + dir.File("r.pdf") + " " + dir.File("r.txt")).c_str()), 0);
    // Table cells wrap: lines joined by blanks read as the rows do.
    std::string text = ReadBytes(dir.File("r.txt"));
    // pdftotext -raw keeps the text order but breaks wrapped cells onto new lines; joining the
    // lines with blanks makes each row read as one run.
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (const char* expected : {
             "Отчёт о конфигурации контроллера",
             "site.cnt",
             "Контроллер не опознан",
             "Общие параметры соединений Параметр Значение Заводское значение Адрес устройства в сети Modbus 17 1",
             "PIN код задан не задан",
             "Пароль доступа для SMS управления задан задан",
             "Вход 1 Параметр Значение Заводское значение Название входа Дверь подъезда ВХОД1",
             "Тип входа Аналоговый Дискретный",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Input 2 is unchanged, and without --all the report lists only what differs from the factory.
    EXPECT_EQ(text.find("Вход 2"), std::string::npos) << "only what differs from the factory's";

    const std::string all = ReadBytes(dir.File("all.html"));
    // Fields are named by the captions their pages show them under.
    const std::size_t input8 = all.find("<h2>Вход 8</h2>");
    ASSERT_NE(input8, std::string::npos);
    // The first "Название входа" row after input 8's heading must show ВХОД8 in both value
    // columns, since --all lists unchanged fields too.
    EXPECT_EQ(all.find("<td>Название входа</td><td>ВХОД8</td><td>ВХОД8</td>", input8),
              all.find("<td>Название входа</td>", input8));
    // Password fields show only whether they are set.
    EXPECT_NE(all.find("<td>Пароль доступа для DTMF управления</td><td>задан</td>"), std::string::npos);
    // Neither report may hold the password or PIN set in site.json, nor any of the other listed
    // strings.
    for (const std::string& report : {text, all})
        for (const char* secret : {"hush42", "5555", "lynx", "5870"})
            EXPECT_EQ(report.find(secret), std::string::npos) << secret;

    // A .txt output is refused with the report usage and status 2.
    const RunResult wrong = Krvctl(dir, "report " + cnt + " -o " + dir.File("r.txt"));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("usage: krvctl report"), std::string::npos);
    // A missing input fails before any output file is made.
    EXPECT_EQ(Krvctl(dir, "report " + dir.File("missing.cnt") + " -o " + dir.File("m.pdf")).status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("m.pdf")));
}
