/*
 * Checks reading and writing of the 24-byte port settings file KRVConfig.cfg, which holds a
 * twelve-character header, an eight-byte zero-padded name field and four fixed closing bytes.
 * ReadSettings takes a folder and returns the stored name, or nothing when the file is rejected.
 * WriteSettings writes a name and reports success. Each case runs in its own TempDir, so a file
 * left by one case never reaches another.
 */
#include "Cp1251.h"
#include "Settings.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace krv;
using krv::test::ReadBytes;
using krv::test::TempDir;
using krv::test::WriteBytes;

namespace {
const std::string kMagic("\x86\x42\xB8\x20", 4);
// Builds a whole file around name8, which must already be exactly eight bytes; the callers build
// it as a std::string with an explicit length so that its embedded zeros are kept.
std::string File(const std::string& name8) { return "[KRVProgCfg]" + name8 + kMagic; }
} // namespace

TEST(Settings, ReadTable)
{
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> port;
    } cases[] = {
        {"COM12", File(std::string("COM12\0\0\0", 8)), "COM12"},
        {"letters in any order", File(std::string("MOC7\0\0\0\0", 8)), "MOC7"},
        {"eight characters, no zero", File("COMSIM12"), "COMSIM12"},
        {"no C, O and M", File(std::string("USB0\0\0\0\0", 8)), std::nullopt},
        {"empty name", File(std::string(8, '\0')), std::nullopt},
        {"magic missing (20 bytes)", File(std::string("COM3\0\0\0\0", 8)).substr(0, 20), std::nullopt},
        {"wrong magic", "[KRVProgCfg]" + std::string("COM3\0\0\0\0", 8) + "\x86\x42\xB8\x21", std::nullopt},
        {"wrong header", "[KRVProgCfG]" + std::string("COM3\0\0\0\0", 8) + kMagic, std::nullopt},
        {"trailing bytes ignored", File(std::string("COM4\0\0\0\0", 8)) + "tail", "COM4"},
        {"empty file", "", std::nullopt},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteBytes(dir.File("KRVConfig.cfg"), c.bytes);
        EXPECT_EQ(ReadSettings(dir.Path().string()), c.port) << c.name;
    }
    // A folder with no settings file at all is rejected the same way as a malformed file.
    TempDir empty;
    EXPECT_EQ(ReadSettings(empty.Path().string()), std::nullopt) << "missing file";
}

TEST(Settings, WriteProducesTheExact24Bytes)
{
    TempDir dir;
    ASSERT_TRUE(WriteSettings(dir.Path().string() + "/", "COMU0"));
    EXPECT_EQ(ReadBytes(dir.File("KRVConfig.cfg")), File(std::string("COMU0\0\0\0", 8)));
    EXPECT_EQ(ReadSettings(dir.Path().string()), "COMU0");

    // Without a trailing slash the same file is written. The eleven-character name is cut to seven
    // characters, and the eighth byte stays zero.
    ASSERT_TRUE(WriteSettings(dir.Path().string(), "COM12345678"));
    EXPECT_EQ(ReadBytes(dir.File("KRVConfig.cfg")), File(std::string("COM1234\0", 8)));
    // The second write replaces the first, so the folder still holds a single entry.
    EXPECT_EQ(dir.Entries().size(), 1u);

    // Writing into a folder that does not exist reports failure.
    EXPECT_FALSE(WriteSettings(dir.File("missing-folder"), "COM1"));
}

// The window stores its port name through FromCp1251 and ToCp1251: the file
// holds code page 1251 bytes, cut to 7 characters, not 7 bytes of UTF-8.
TEST(Settings, PortNameIsCodePage1251Text)
{
    TempDir dir;
    const QString name = QStringLiteral("COMПорт12");
    ASSERT_TRUE(WriteSettings(dir.Path().string(), ToCp1251(name)));
    // Each of the seven characters takes one byte, so they fill the first seven bytes, the eighth
    // byte is zero, and the trailing "12" is lost.
    EXPECT_EQ(ReadBytes(dir.File("KRVConfig.cfg")),
              File(std::string("COM\xCF\xEE\xF0\xF2\0", 8))); // "COMПорт" in code page 1251
    const auto read = ReadSettings(dir.Path().string());
    ASSERT_TRUE(read);
    // Reading the file back gives only the seven characters that were stored.
    EXPECT_EQ(FromCp1251(*read), QStringLiteral("COMПорт"));
}
