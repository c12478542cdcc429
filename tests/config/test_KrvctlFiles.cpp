// krvctl's file commands, run as a real process on real files.
#include "ConfigFile.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using krv::test::ReadBytes;
using krv::test::TempDir;
using krv::test::WriteBytes;

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

RunResult Krvctl(const TempDir& dir, const std::string& args)
{
    const std::string errFile = dir.File("stderr.txt");
    const std::string cmd = std::string(KRVCTL_PATH) + " " + args + " 2>" + errFile;
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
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
    loaded.MainImage.fill(0);
    ASSERT_EQ(krv::LoadConfigFile(loaded, file), krv::LoadOk);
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

    const RunResult same = Krvctl(dir, "diff " + a + " " + a);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");

    const RunResult diff = Krvctl(dir, "diff " + a + " " + b);
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(diff.out, "Соединение 5 / ComboBoxLang: 1 \"Русский\" -> 2 \"eScout\"\n"
                        "Вход 3 / TrackBarLoBarrier: 1365 -> 1280\n");
}

TEST(KrvctlFiles, UnloadableFilesAndUsage)
{
    TempDir dir;
    WriteBytes(dir.File("short.cnt"), "[KRVControllerConfiguration_v01.02]");
    WriteBytes(dir.File("old.cnt"), "[KRVControllerConfiguration_v01.00]");
    ASSERT_EQ(Krvctl(dir, "defaults -o " + dir.File("good.cnt")).status, 0);
    // Odd files answer at once; one that made krvctl wait fails by the test's time limit.
    ASSERT_EQ(::mkfifo(dir.File("fifo.cnt").c_str(), 0644), 0);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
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
        EXPECT_EQ(r.out, "") << c.args;
    }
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
    store.MainImage[360 + 92 * 2 + 58] = 0x00;
    ASSERT_EQ(krv::SaveConfigFile(store, b), 0);
    const char* message = "Ошибка записи в стандартный вывод";
    const struct {
        std::string args;
        int status;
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
    ASSERT_EQ(::chown(dir.Path().c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chown(file.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    const std::string errFile = dir.File("stderr.txt");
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
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}
