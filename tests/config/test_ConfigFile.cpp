/*
 * Tests the configuration file format and the functions that save and load it. A file is a
 * 35-character header, the 5292-byte main image and a check byte, 5328 bytes in all. A save
 * empties the administrator password field in the store and writes zeros in its place, on a failed
 * save too, and leaves no temporary file behind. A load returns one of the Load* results and
 * changes the store only on LoadOk. Loading the autosave falls back to the factory image, and a
 * damaged autosave is moved aside under a free name.
 */
#include "ConfigFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace krv;
using krv::test::ReadBytes;
using krv::test::TempDir;
using krv::test::WriteBytes;

namespace {

// A store that differs from the defaults everywhere it can, so that a load
// that wrongly touched it would show.
ConfigStore MarkedStore()
{
    // Every seventh byte from 100 on is flipped with 0x5A, so bytes 100, 107, 114 and so on differ
    // from the defaults. The bytes below 100, among them the version byte the header is built
    // from, keep their default values.
    ConfigStore s;
    for (std::size_t i = 100; i < kMainImageSize; i += 7)
        s.MainImage[i] ^= 0x5A;
    return s;
}

std::string ValidFile(const ConfigStore& from)
{
    TempDir dir;
    ConfigStore copy = from;
    // A copy is saved, because saving empties the password in the store it is given, and the
    // written bytes are returned.
    EXPECT_EQ(SaveConfigFile(copy, dir.File("x.cnt")), 0);
    return ReadBytes(dir.File("x.cnt"));
}

} // namespace

TEST(ConfigFile, SavedFileHasTheDocumentedBytesAndLoadsBack)
{
    TempDir dir;
    ConfigStore store = MarkedStore();
    const char password[] = "secret";
    std::copy(password, password + 6, store.MainImage.begin() + kAdminPasswordOffset);
    const MainImageBytes typed = store.MainImage;

    ASSERT_EQ(SaveConfigFile(store, dir.File("a.cnt")), 0);
    const std::string bytes = ReadBytes(dir.File("a.cnt"));
    // 35 header bytes, 5292 image bytes and one check byte.
    ASSERT_EQ(bytes.size(), 5328u);
    EXPECT_EQ(bytes.substr(0, 35), "[KRVControllerConfiguration_v01.02]");
    std::uint8_t x = 0;
    // The check byte is chosen so that the XOR of the image bytes plus the check byte is zero
    // modulo 256. If the image XORs to 0x3C, the check byte is 0xC4.
    for (std::size_t i = 35; i < 5327; ++i)
        x ^= std::uint8_t(bytes[i]);
    EXPECT_EQ(std::uint8_t(x + std::uint8_t(bytes[5327])), 0) << "check byte";

    ConfigStore loaded;
    ASSERT_EQ(LoadConfigFile(loaded, dir.File("a.cnt")), LoadOk);
    MainImageBytes expected = typed;
    // Only the password's bytes may differ from what was typed; the rest of the marked image must
    // load back byte for byte.
    std::fill_n(expected.begin() + kAdminPasswordOffset, kAdminPasswordWidth, 0); // the password's field only
    EXPECT_EQ(loaded.MainImage, expected);
    EXPECT_EQ(dir.Entries().size(), 1u) << "no temporary file is left";
}

TEST(ConfigFile, NoCharacterOfTheAdministratorPasswordReachesAFile)
{
    // The field as typing a short password over a longer one leaves it: the
    // text, its terminator, then characters of the older text.
    const std::uint8_t field[kAdminPasswordWidth] = {'s', 'e', 'c', 'r', 'e', 't', 0, 'W', '9'};
    // Each case runs a different save path. `file` names what the save writes, or is null when the
    // save is expected to return 1.
    const struct {
        const char* name;
        std::function<int(ConfigStore&, const TempDir&)> save;
        const char* file; // what the save writes; nullptr when it fails
    } saves[] = {
        {"save", [](ConfigStore& s, const TempDir& d) { return SaveConfigFile(s, d.File("a.cnt")); }, "a.cnt"},
        {"save over an earlier file",
         [](ConfigStore& s, const TempDir& d) {
             // An earlier file is written at the same path first, so the save has to replace an
             // existing file.
             ConfigStore earlier;
             EXPECT_EQ(SaveConfigFile(earlier, d.File("a.cnt")), 0);
             return SaveConfigFile(s, d.File("a.cnt"));
         },
         "a.cnt"},
        {"autosave", [](ConfigStore& s, const TempDir& d) { return SaveAutosave(s, d.Path().string()); },
         kAutosaveFileName},
        {"save that cannot create its file",
         [](ConfigStore& s, const TempDir& d) { return SaveConfigFile(s, d.File("no/folder.cnt")); }, nullptr},
    };
    for (const auto& c : saves) {
        TempDir dir;
        ConfigStore store = MarkedStore();
        std::copy(std::begin(field), std::end(field), store.MainImage.begin() + kAdminPasswordOffset);
        MainImageBytes expected = store.MainImage;
        std::fill_n(expected.begin() + kAdminPasswordOffset, kAdminPasswordWidth, 0);

        // The return is 0 on success and 1 on failure. In both cases the store must have lost the
        // password, including the leftover characters after the terminator.
        EXPECT_EQ(c.save(store, dir), c.file ? 0 : 1) << c.name;
        EXPECT_EQ(store.MainImage, expected) << c.name << ": the store keeps nothing of the password";
        EXPECT_EQ(AdminPasswordField(store.MainImage), (std::array<std::uint8_t, kAdminPasswordWidth>{}))
            << c.name << ": the password reads as empty";
        if (!c.file)
            continue;
        const std::string bytes = ReadBytes(dir.File(c.file));
        ASSERT_EQ(bytes.size(), kConfigFileSize) << c.name;
        // The image follows the header directly, so the password lies at the header size plus its
        // image offset.
        EXPECT_EQ(bytes.substr(kConfigHeaderSize + kAdminPasswordOffset, kAdminPasswordWidth),
                  std::string(kAdminPasswordWidth, '\0'))
            << c.name;
        // Searching for most of the password text catches it anywhere in the file, not only in its
        // own field.
        EXPECT_EQ(bytes.find("ecret"), std::string::npos) << c.name;
        ConfigStore loaded;
        ASSERT_EQ(LoadConfigFile(loaded, dir.File(c.file)), LoadOk) << c.name;
        EXPECT_EQ(loaded.MainImage, expected) << c.name;
    }
}

// Each variant is written to its own folder and loaded into a marked store. Only LoadOk may change
// the store; every other result must leave it equal to its copy.
TEST(ConfigFile, LoadResultsAndUntouchedStore)
{
    const std::string valid = ValidFile(ConfigStore{});
    std::string badPrefix = valid;
    // Byte 3 lies inside the fixed part of the header, so the file no longer looks like a
    // configuration at all.
    badPrefix[3] = 'x';
    std::string oldVersion = valid;
    // The header has the same length and differs only in its version digits. This must give
    // LoadVersionMismatch rather than LoadUnknownFormat, even when the file is cut right after the
    // header.
    oldVersion.replace(0, 35, "[KRVControllerConfiguration_v01.00]");
    std::string changedByte = valid;
    // One image byte is flipped while the check byte stays as it was, so only the check sum can
    // catch it.
    changedByte[35 + 2000] ^= 0x01;
    std::string badCheck = valid;
    badCheck[5327] ^= 0x80;

    const struct {
        const char* name;
        std::string bytes;
        int expected;
    } cases[] = {
        {"valid", valid, LoadOk},
        {"valid with trailing bytes", valid + "junk", LoadOk},
        {"empty", "", LoadUnknownFormat},
        {"header cut", valid.substr(0, 20), LoadUnknownFormat},
        {"header only", valid.substr(0, 35), LoadUnknownFormat},
        {"cut after header", valid.substr(0, 36), LoadUnknownFormat},
        {"cut inside image", valid.substr(0, 3000), LoadUnknownFormat},
        {"check byte missing", valid.substr(0, 5327), LoadUnknownFormat},
        {"other prefix", badPrefix, LoadUnknownFormat},
        {"template version", oldVersion, LoadVersionMismatch},
        {"template version, cut", oldVersion.substr(0, 35), LoadVersionMismatch},
        {"changed image byte", changedByte, LoadUnknownFormat},
        {"wrong check byte", badCheck, LoadUnknownFormat},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteBytes(dir.File("f.cnt"), c.bytes);
        ConfigStore store = MarkedStore();
        const ConfigStore before = store;
        EXPECT_EQ(LoadConfigFile(store, dir.File("f.cnt")), c.expected) << c.name;
        // A valid file of the default store must replace the marked image completely.
        if (c.expected == LoadOk)
            EXPECT_EQ(store.MainImage, ConfigStore{}.MainImage) << c.name;
        else
            EXPECT_EQ(store, before) << c.name;
    }

    TempDir dir;
    ConfigStore store = MarkedStore();
    const ConfigStore before = store;
    EXPECT_EQ(LoadConfigFile(store, dir.File("missing.cnt")), LoadCannotOpen);
    // A folder path counts as a file that cannot be opened, not as a file in an unknown format.
    EXPECT_EQ(LoadConfigFile(store, dir.Path().string()), LoadCannotOpen) << "a folder";
    EXPECT_EQ(store, before);
}

TEST(ConfigFile, FailedSaveKeepsTheOldFileAndStillEmptiesThePassword)
{
    TempDir dir;
    const std::string path = dir.File("keep.cnt");
    ConfigStore original;
    ASSERT_EQ(SaveConfigFile(original, path), 0);
    const std::string oldBytes = ReadBytes(path);

    // A save that dies when the disk refuses more bytes (file size limit).
    ConfigStore store = MarkedStore();
    store.MainImage[kAdminPasswordOffset] = 'p';
    // The file size limit is lowered to 1000 bytes, so writing 5328 bytes fails partway. SIGXFSZ
    // is ignored, so the process gets a write error instead of being ended by the signal.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = SaveConfigFile(store, path);
    // The limit and the handler are restored straight after the save, before any check runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(ReadBytes(path), oldBytes) << "the earlier file survives whole";
    EXPECT_EQ(dir.Entries().size(), 1u) << "no temporary file is left";
    EXPECT_EQ(store.MainImage[kAdminPasswordOffset], 0);

    // A folder that does not exist.
    ConfigStore other = MarkedStore();
    other.MainImage[kAdminPasswordOffset] = 'p';
    EXPECT_EQ(SaveConfigFile(other, dir.File("no/such/folder.cnt")), 1);
    EXPECT_EQ(other.MainImage[kAdminPasswordOffset], 0);
}

TEST(ConfigFile, HeaderCarriesTheImageVersion)
{
    ConfigStore store;
    EXPECT_EQ(ConfigFileHeader(store.MainImage), "[KRVControllerConfiguration_v01.02]");
    // Byte 7 holds the last version digit of the image marker, and the header copies it: the
    // default '2' gives a header ending in 02, and '9' gives 09.
    store.MainImage[7] = '9';
    EXPECT_EQ(ConfigFileHeader(store.MainImage), "[KRVControllerConfiguration_v01.09]");
    // Such a file is written as it is, but does not load.
    TempDir dir;
    ASSERT_EQ(SaveConfigFile(store, dir.File("v.cnt")), 0);
    ConfigStore other;
    EXPECT_EQ(LoadConfigFile(other, dir.File("v.cnt")), LoadVersionMismatch);
}

TEST(ConfigFile, AutosaveFallsBackToTheDefaults)
{
    TempDir dir;
    const std::string folder = dir.Path().string();
    ConfigStore store = MarkedStore();
    // With no autosave file, the store is reset to the factory image instead of being left marked.
    EXPECT_EQ(LoadAutosave(store, folder), LoadCannotOpen) << "no default.cnt";
    EXPECT_EQ(store.MainImage, FactoryMainImage());

    ConfigStore edited = MarkedStore();
    ASSERT_EQ(SaveAutosave(edited, folder), 0);
    ConfigStore loaded;
    EXPECT_EQ(LoadAutosave(loaded, folder), LoadOk);
    EXPECT_EQ(loaded.MainImage, edited.MainImage);

    // A header with no image behind it is damaged. The result reports it, and the store still gets
    // the defaults.
    WriteBytes(dir.File("default.cnt"), "[KRVControllerConfiguration_v01.02]");
    EXPECT_EQ(LoadAutosave(loaded, folder), LoadUnknownFormat);
    EXPECT_EQ(loaded.MainImage, FactoryMainImage()) << "a damaged autosave gives the defaults";
}

// A damaged file goes aside under the first free name; no name is reused.
TEST(ConfigFile, DamagedFileIsKeptUnderAFreeName)
{
    TempDir dir;
    const std::string path = dir.File("default.cnt");
    // A local time is built with mktime, and tm_isdst = -1 lets the library settle daylight
    // saving, so the clock fields come back as set. The kept name is the path, then ".damaged-",
    // then that time as year-month-day_hour-minute-second. Later clashes on the same name add "
    // (2)", " (3)" and so on.
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 13;
    at.tm_hour = 10;
    at.tm_isdst = -1;
    const std::time_t when = std::mktime(&at);
    const std::string base = path + ".damaged-2026-12-13_10-00-00";
    const char* contents[] = {"one", "two", "three"};
    const std::string names[] = {base, base + " (2)", base + " (3)"};
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path, contents[i]);
        // Each call moves the current file away, which frees the path for the next round's
        // content.
        EXPECT_EQ(KeepDamagedFile(path, when), names[i]);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadBytes(names[i]), contents[i]) << names[i];
    // With no file at the path there is nothing to move, and the empty string is returned.
    EXPECT_EQ(KeepDamagedFile(path, when), "") << "nothing to keep";
    EXPECT_EQ(dir.Entries().size(), 3u);
}

// Start-up keeps a file that opens but does not load.
TEST(ConfigFile, AutosaveKeepsADamagedFile)
{
    TempDir dir;
    const std::string folder = dir.Path().string();
    // The first 5000 bytes of a valid file: it opens, but the file is cut inside the image.
    const std::string damaged = ValidFile(ConfigStore()).substr(0, 5000);
    WriteBytes(dir.File("default.cnt"), damaged);
    ConfigStore store;
    // The out-parameter is pre-filled so the test sees LoadAutosave overwrite it, with an empty
    // string when nothing was kept.
    std::string kept = "stale";
    EXPECT_EQ(LoadAutosave(store, folder, &kept), LoadUnknownFormat);
    // rfind at position 0 checks only the prefix, since the rest of the name depends on the clock.
    EXPECT_EQ(kept.rfind(dir.File("default.cnt.damaged-"), 0), 0u) << kept;
    EXPECT_EQ(ReadBytes(kept), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir.File("default.cnt")));

    EXPECT_EQ(LoadAutosave(store, folder, &kept), LoadCannotOpen) << "no default.cnt";
    EXPECT_EQ(kept, "");
    // Only the kept file remains in the folder.
    EXPECT_EQ(dir.Entries().size(), 1u);
}
