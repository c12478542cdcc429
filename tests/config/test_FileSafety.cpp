// What saving and loading do to the files around them: every file the program
// writes (configuration file, autosave, settings file) keeps its mode, owner
// and symbolic link, a protected or odd file is left alone, odd files never
// make a read wait, and leftovers of killed saves go away.
#include "ConfigFile.h"
#include "Settings.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace krv;
using krv::test::ReadBytes;
using krv::test::TempDir;
using krv::test::WriteBytes;

namespace {

// One of the program's writers, writing its file `fileName` into a folder.
struct Writer {
    // Printed with each failure message, so a failing check names the writer it belongs to.
    const char* name;
    // The name the writer's file gets in the folder. The tests find the file through
    // dir.File(fileName), so it must match the name the autosave and settings writers pick for
    // themselves.
    const char* fileName;
    // Returns true when the save reports success; for the two configuration writers that means the
    // save call returned 0.
    std::function<bool(const std::string& folder)> write;
};

// A default store with one image byte changed, so its image differs from a default one. In the
// load test this lets a load that resets the image to the factory one be told apart from a load
// that left it alone.
ConfigStore EditedStore()
{
    ConfigStore s;
    // XOR with a nonzero value changes the byte, whatever the default holds there.
    s.MainImage[100] ^= 0x5A;
    return s;
}

// Built once on first use and shared by every test. The configuration file writer is given a full
// path; the autosave and settings writers are given only the folder and name the file themselves.
const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> writers = {
        {"configuration file", "a.cnt",
         [](const std::string& folder) {
             ConfigStore s = EditedStore();
             return SaveConfigFile(s, folder + "/a.cnt") == 0;
         }},
        {"autosave", "default.cnt",
         [](const std::string& folder) {
             ConfigStore s = EditedStore();
             return SaveAutosave(s, folder) == 0;
         }},
        {"settings file", "KRVConfig.cfg", [](const std::string& folder) { return WriteSettings(folder, "COM7"); }},
    };
    return writers;
}

// The bytes a writer's file holds after a successful save.
std::string SavedContent(const Writer& w)
{
    // A fresh, empty folder gives the bytes of a save with nothing in its way, and the other tests
    // compare their results with these bytes. EXPECT_TRUE is used here rather than ASSERT_TRUE
    // because gtest's fatal assertions only work in functions that return void.
    TempDir dir;
    EXPECT_TRUE(w.write(dir.Path().string())) << w.name;
    return ReadBytes(dir.File(w.fileName));
}

struct stat LinkStat(const std::string& path)
{
    // lstat reports on a symbolic link itself, not on its target, which is how the tests see that
    // a link stayed a link. The struct is zero-filled, so a failed call gives zero fields rather
    // than garbage.
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Keeps the permission, set-id and sticky bits and drops the file type, so a regular file with
// st_mode 0100644 gives 0644.
mode_t Mode(const std::string& path) { return LinkStat(path).st_mode & 07777; }

// Names in `folder` that are temporary files of a save.
std::vector<std::string> Leftovers(const std::filesystem::path& folder)
{
    // Matches the marker anywhere in a name, so temporary files of any target count, and looks
    // only at the folder's own entries. The tests compare the result with an empty list or check
    // its size, so the unspecified order of directory_iterator does not matter.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".krvtmp-") != std::string::npos)
            names.push_back(e.path().filename().string());
    return names;
}

std::string ReadLink(const std::string& path)
{
    // With the error_code overload, a path that is not a link, or does not exist, gives an empty
    // string instead of throwing.
    std::error_code ec;
    return std::filesystem::read_symlink(path, ec).string();
}

class ScopedUmask {
public:
    // umask sets the process-wide mask and returns the previous one. The destructor puts that one
    // back, so later tests run under the mask they started with.
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// The owner a test file is given: "nobody" when the tests run as root (so that
// keeping the owner is seen), this user otherwise.
test::UserIds OtherOwner()
{
    // Only root may give a file to another owner. Without root, the only chown that succeeds is to
    // one's own ids. Running as root with no such user falls back to root's own ids.
    if (::geteuid() == 0)
        if (const auto user = test::UnprivilegedUser())
            return *user;
    return {::geteuid(), ::getegid()};
}

} // namespace

// For every writer and each listed mode, a save over a file owned by OtherOwner must write the
// reference bytes and keep the mode, owner and group.
TEST(FileSafety, SaveKeepsModeAndOwner)
{
    const test::UserIds owner = OtherOwner();
    for (const Writer& w : Writers()) {
        // The reference content is made once per writer, in its own folder, before the loop over
        // modes.
        const std::string expected = SavedContent(w);
        // 0755 has execute bits, and 0604 and 0660 have group or other bits, that a new file made
        // under a usual umask would not get. A save that put a new file in place of the old one
        // therefore shows up here.
        for (const mode_t mode : {0600, 0640, 0604, 0660, 0755}) {
            TempDir dir;
            const std::string path = dir.File(w.fileName);
            // Content the save must replace; only the file's attributes are meant to survive.
            WriteBytes(path, "old");
            ASSERT_EQ(::chown(path.c_str(), owner.uid, owner.gid), 0);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);

            // std::oct prints the mode in octal, so mode 0640 (416 in decimal) appears as 640.
            ASSERT_TRUE(w.write(dir.Path().string())) << w.name << " " << std::oct << mode;
            EXPECT_EQ(ReadBytes(path), expected) << w.name;
            const struct stat st = LinkStat(path);
            // The whole mode must come back, not only the read and write bits.
            EXPECT_EQ(st.st_mode & 07777, mode) << w.name << " " << std::oct << mode;
            EXPECT_EQ(st.st_uid, owner.uid) << w.name;
            EXPECT_EQ(st.st_gid, owner.gid) << w.name;
            // A successful save leaves no temporary file beside the target.
            EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << w.name;
        }
    }
}

TEST(FileSafety, NewFileTakesTheUmask)
{
    for (const Writer& w : Writers()) {
        // Each new file must get 0666 minus the mask: 022 gives 0644, 027 gives 0640, 077 gives
        // 0600 and 0 gives 0666, never with execute bits.
        for (const mode_t mask : {022, 027, 077, 0}) {
            TempDir dir;
            {
                // The inner block restores the mask before the check, so the only umask under test
                // is the one in force during the write.
                ScopedUmask scoped(mask);
                ASSERT_TRUE(w.write(dir.Path().string())) << w.name;
            }
            EXPECT_EQ(Mode(dir.File(w.fileName)), 0666 & ~mask) << w.name << " umask " << std::oct << mask;
        }
    }
}

// Four link layouts for each writer: the link must stay exactly as it was, and its final target
// must receive the content.
TEST(FileSafety, SaveThroughASymbolicLinkWritesItsTarget)
{
    const struct {
        const char* name;
        // Makes the link(s) at `at`; returns the final target.
        std::function<std::string(const TempDir& dir, const TempDir& elsewhere, const std::string& at)> make;
        // When true, the target is made beforehand with mode 0600, and that mode must survive.
        // When false, the save creates the target, and under the umask of 022 set below it must
        // come out as 0644.
        bool targetExists;
    } forms[] = {
        {"relative link into a subfolder",
         [](const TempDir& dir, const TempDir&, const std::string& at) {
             std::filesystem::create_directory(dir.Path() / "real");
             // A relative link is resolved against the folder that holds the link, so
             // "real/target" names dir/real/target.
             std::filesystem::create_symlink("real/target", at);
             return dir.File("real/target");
         },
         true},
        {"absolute link into another folder",
         [](const TempDir&, const TempDir& elsewhere, const std::string& at) {
             std::filesystem::create_symlink(elsewhere.File("target"), at);
             return elsewhere.File("target");
         },
         true},
        {"link to a link",
         [](const TempDir& dir, const TempDir& elsewhere, const std::string& at) {
             // The chain is at -> elsewhere/hop -> dir/real/target. A link may be made before what
             // it points at exists, so the folder real can be made last.
             std::filesystem::create_symlink(elsewhere.File("hop"), at);
             std::filesystem::create_symlink(dir.File("real/target"), elsewhere.File("hop"));
             std::filesystem::create_directory(dir.Path() / "real");
             return dir.File("real/target");
         },
         true},
        {"dangling link",
         [](const TempDir&, const TempDir& elsewhere, const std::string& at) {
             std::filesystem::create_symlink(elsewhere.File("new"), at);
             return elsewhere.File("new");
         },
         false},
    };
    // Fixes the mask for the dangling case, whose newly made target must come out as 0666 & ~022 =
    // 0644.
    const ScopedUmask scoped(022);
    for (const Writer& w : Writers()) {
        const std::string expected = SavedContent(w);
        for (const auto& form : forms) {
            TempDir dir, elsewhere;
            const std::string at = dir.File(w.fileName);
            const std::string target = form.make(dir, elsewhere, at);
            // The link's text before the save. It must be the same afterwards, so the save neither
            // replaced the link with a file nor pointed it elsewhere.
            const std::string link = ReadLink(at);
            if (form.targetExists) {
                // An existing target starts with other content and mode 0600, so the checks below
                // show that the save wrote into that file and kept its mode.
                WriteBytes(target, "old");
                ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
            }

            ASSERT_TRUE(w.write(dir.Path().string())) << w.name << ", " << form.name;
            EXPECT_TRUE(S_ISLNK(LinkStat(at).st_mode)) << w.name << ", " << form.name << ": still a link";
            EXPECT_EQ(ReadLink(at), link) << w.name << ", " << form.name;
            // lstat on the final target: it must be a plain file, not another link.
            EXPECT_TRUE(S_ISREG(LinkStat(target).st_mode)) << w.name << ", " << form.name;
            EXPECT_EQ(ReadBytes(target), expected) << w.name << ", " << form.name;
            EXPECT_EQ(Mode(target), form.targetExists ? 0600 : 0644) << w.name << ", " << form.name;
            // Walks both folders and their subfolders, because a temporary file could be made next
            // to the target, in dir/real or in elsewhere, rather than next to the link.
            for (const TempDir* d : {&dir, &elsewhere})
                for (const auto& e : std::filesystem::recursive_directory_iterator(d->Path()))
                    EXPECT_EQ(e.path().filename().string().find(".krvtmp-"), std::string::npos)
                        << w.name << ", " << form.name << ": " << e.path();
        }
    }
}

TEST(FileSafety, UnwritableTargetIsLeftAsItWas)
{
    // The test is skipped when there is no user to run the save as.
    const auto user = test::UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "running as root and there is no user \"nobody\" to run the save as";
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        // Giving a file to owner 0 needs root, so that case is passed over when the tests do not
        // run as root.
        bool needsRoot;
        uid_t fileOwner;
        mode_t fileMode;
    } cases[] = {
        {"own file made read-only", false, user->uid, 0444},
        {"another user's file in a folder the user may write", true, 0, 0644},
    };
    for (const Writer& w : Writers()) {
        for (const auto& c : cases) {
            if (c.needsRoot && !root)
                continue;
            TempDir dir;
            const std::string path = dir.File(w.fileName);
            WriteBytes(path, "protected");
            // The folder goes to the user, so only the file's own owner and mode stand in the
            // save's way.
            ASSERT_EQ(::chown(dir.Path().c_str(), user->uid, user->gid), 0);
            // The root-owned case also gets group 0; the user's own file keeps the user's group.
            ASSERT_EQ(::chown(path.c_str(), c.fileOwner, c.fileOwner == 0 ? 0 : user->gid), 0);
            ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
            // Taken before the save. Comparing inode numbers afterwards shows the same file is
            // still there and was not swapped for a new one.
            const struct stat before = LinkStat(path);

            // The lambda maps the writer's result to 1 for success and 0 for failure. So 1 from
            // RunAs means the save claimed success, and kCouldNotSwitchUser means the switch
            // itself failed.
            const int refused = test::RunAs(*user, [&] { return w.write(dir.Path().string()) ? 1 : 0; });
            ASSERT_NE(refused, test::kCouldNotSwitchUser) << "could not run the save as an unprivileged user";
            EXPECT_EQ(refused, 0) << w.name << ", " << c.name << ": the save must fail";

            const struct stat after = LinkStat(path);
            EXPECT_EQ(ReadBytes(path), "protected") << w.name << ", " << c.name;
            EXPECT_EQ(after.st_ino, before.st_ino) << w.name << ", " << c.name << ": the same file";
            EXPECT_EQ(after.st_mode, before.st_mode) << w.name << ", " << c.name;
            EXPECT_EQ(after.st_uid, before.st_uid) << w.name << ", " << c.name;
            EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << w.name << ", " << c.name;
        }
    }
}

TEST(FileSafety, SaveRefusesWhatIsNotARegularFile)
{
    const struct {
        const char* name;
        std::function<void(const TempDir& dir, const std::string& at)> make;
        // Given the lstat of the path after the save, it checks that what is there kept its type.
        std::function<bool(const struct stat&)> unchanged;
    } cases[] = {
        {"FIFO", [](const TempDir&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         [](const struct stat& st) { return S_ISFIFO(st.st_mode); }},
        {"link to a FIFO",
         [](const TempDir& dir, const std::string& at) {
             ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
             // The link must stay a link, and the FIFO behind it must stay a FIFO.
             std::filesystem::create_symlink(dir.File("fifo"), at);
         },
         [](const struct stat& st) { return S_ISLNK(st.st_mode); }},
        {"folder", [](const TempDir&, const std::string& at) { std::filesystem::create_directory(at); },
         [](const struct stat& st) { return S_ISDIR(st.st_mode); }},
    };
    for (const Writer& w : Writers()) {
        for (const auto& c : cases) {
            TempDir dir;
            const std::string at = dir.File(w.fileName);
            c.make(dir, at);
            // Every writer must report failure for each of these objects in its file's place.
            EXPECT_FALSE(w.write(dir.Path().string())) << w.name << ", " << c.name;
            EXPECT_TRUE(c.unchanged(LinkStat(at))) << w.name << ", " << c.name;
            // Only the link case makes dir/fifo, and there the FIFO behind the link must still be
            // a FIFO.
            if (std::filesystem::exists(dir.File("fifo"))) {
                EXPECT_TRUE(S_ISFIFO(LinkStat(dir.File("fifo")).st_mode)) << w.name << ", " << c.name;
            }
            EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << w.name << ", " << c.name;
        }
    }
}

// A FIFO, a character device or a terminal in a file's place fails the load
// at once. A load that waited would hang here, and the test's time limit in
// ctest fails it.
TEST(FileSafety, OddFilesFailToLoadAtOnce)
{
    // A pseudo-terminal pair. The master stays open for the whole test, so the terminal device
    // that ptsname names exists; a read from it would wait for input that never comes.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);

    const struct {
        const char* name;
        std::function<void(const TempDir& dir, const std::string& at)> make;
    } kinds[] = {
        {"FIFO", [](const TempDir&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"/dev/null", [](const TempDir&, const std::string& at) { std::filesystem::create_symlink("/dev/null", at); }},
        {"pseudo-terminal",
         [&](const TempDir&, const std::string& at) { std::filesystem::create_symlink(terminal, at); }},
        {"folder", [](const TempDir&, const std::string& at) { std::filesystem::create_directory(at); }},
    };
    for (const auto& kind : kinds) {
        TempDir dir;
        // The same kind of object is put under all three names the loads look for: a configuration
        // file, the autosave name and the settings name.
        kind.make(dir, dir.File("odd.cnt"));
        kind.make(dir, dir.File(kAutosaveFileName));
        kind.make(dir, dir.File(kSettingsFileName));

        // The edited store tells the two failure rules apart: a failed LoadConfigFile must leave
        // the store as it was, while a failed LoadAutosave must leave the factory image in it.
        ConfigStore store = EditedStore();
        const ConfigStore before = store;
        EXPECT_EQ(LoadConfigFile(store, dir.File("odd.cnt")), LoadCannotOpen) << kind.name;
        EXPECT_EQ(store, before) << kind.name;
        EXPECT_EQ(LoadAutosave(store, dir.Path().string()), LoadCannotOpen) << kind.name;
        EXPECT_EQ(store.MainImage, FactoryMainImage()) << kind.name;
        EXPECT_EQ(ReadSettings(dir.Path().string()), std::nullopt) << kind.name;
    }
    // The device paths themselves, not only links to them.
    for (const std::string& path : {std::string("/dev/null"), terminal}) {
        ConfigStore store = EditedStore();
        EXPECT_EQ(LoadConfigFile(store, path), LoadCannotOpen) << path;
    }
    ::close(master);
}

// A killed save leaves a real leftover; the next save must remove that leftover and nothing else.
TEST(FileSafety, SaveRemovesLeftoversOfEndedProcessesOnly)
{
    for (const Writer& w : Writers()) {
        TempDir dir;
        const std::string prefix = std::string(w.fileName) + ".krvtmp-";

        // A save killed half-way: the file size limit stops its write.
        const pid_t killed = ::fork();
        if (killed == 0) {
            // No core file is written when the child dies.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // A file size limit of 10 bytes: writing past it raises SIGXFSZ, whose default action
            // ends the process and leaves the partly written temporary file behind.
            const rlimit small{10, 10};
            ::setrlimit(RLIMIT_FSIZE, &small);
            // Restores the default action in case the signal was inherited as ignored; then the
            // write would only fail instead of killing the process.
            std::signal(SIGXFSZ, SIG_DFL);
            // Reached only if the save was not killed, which the parent then reports. _exit skips
            // the exit handlers of the copied test process.
            w.write(dir.Path().string());
            ::_exit(0);
        }
        ASSERT_GT(killed, 0);
        int status = 0;
        // Once the child is reaped, its pid no longer names any process, so its temporary file is
        // the leftover of an ended process.
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << w.name << ": the save was not killed";
        const std::vector<std::string> left = Leftovers(dir.Path());
        // Exactly one temporary file, named with the killed child's pid.
        ASSERT_EQ(left.size(), 1u) << w.name;
        EXPECT_TRUE(left[0].starts_with(prefix + std::to_string(killed) + "-")) << w.name << ": " << left[0];

        // Names that must stay: running writers, other targets, other names.
        const std::vector<std::string> kept = {
            prefix + "1-0",                                      // pid 1 always runs
            prefix + std::to_string(::getppid()) + "-3",         // the test's parent
            prefix + std::to_string(::getpid()) + "-12",         // this process
            "other.cnt.krvtmp-" + std::to_string(killed) + "-0", // another target's
            prefix + std::to_string(killed),                     // not a temporary name
            prefix + "x-0",
        };
        for (const std::string& name : kept)
            WriteBytes(dir.File(name), "keep");

        // This save must delete only the killed child's leftover.
        ASSERT_TRUE(w.write(dir.Path().string())) << w.name;
        EXPECT_FALSE(std::filesystem::exists(dir.File(left[0]))) << w.name << ": " << left[0];
        for (const std::string& name : kept)
            EXPECT_EQ(ReadBytes(dir.File(name)), "keep") << w.name << ": " << name;
    }
}
