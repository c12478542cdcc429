/*
 * Reads and writes the 24-byte settings file in the program folder: a 12-byte header, an 8-byte
 * NUL-padded port name, then 4 magic bytes. SettingsFileBytes and ParseSettings build and check
 * that image in memory, and ReadSettings and WriteSettings add the file path and the file access.
 * A name is accepted on reading only if it contains the capital letters C, O and M, and
 * SettingsFileBytes does not check this, so a port written without them reads back as nothing.
 */
#include "Settings.h"

#include "AtomicFile.h"

#include <string_view>

namespace krv {
namespace {

constexpr char kHeader[] = "[KRVProgCfg]";
// The length of kHeader without its terminating NUL; 12 + kNameSize + 4 magic bytes make
// kSettingsFileSize (24).
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kNameSize = 8;
constexpr unsigned char kMagic[4] = {0x86, 0x42, 0xB8, 0x20}; // 0x20B84286, little-endian

std::string SettingsPath(const std::string& dir)
{
    if (dir.empty())
        return kSettingsFileName;
    // "/opt/krv" and "/opt/krv/" both give "/opt/krv/KRVConfig.cfg"; an empty folder gives the
    // bare name, which resolves against the current directory.
    return dir.back() == '/' ? dir + kSettingsFileName : dir + "/" + kSettingsFileName;
}

} // namespace

std::optional<std::string> ParseSettings(std::string_view bytes)
{
    if (bytes.size() < kSettingsFileSize || bytes.substr(0, kHeaderSize) != kHeader)
        return std::nullopt;
    std::string_view field = bytes.substr(kHeaderSize, kNameSize);
    // The name ends at the first NUL, or takes all 8 bytes of the field when it holds none.
    std::string name(field.substr(0, field.find('\0')));
    // The three letters may stand anywhere and in any order, but must be capitals.
    if (name.find('C') == std::string::npos || name.find('O') == std::string::npos ||
        name.find('M') == std::string::npos)
        return std::nullopt;
    if (bytes.substr(kHeaderSize + kNameSize, 4) != std::string_view(reinterpret_cast<const char*>(kMagic), 4))
        return std::nullopt;
    return name;
}

std::optional<std::string> ReadSettings(const std::string& programDirectory)
{
    // A FIFO or a device in the file's place fails at once instead of waiting.
    const auto bytes = ReadRegularFile(SettingsPath(programDirectory), kSettingsFileSize, OpenFor::Reading);
    if (!bytes)
        return std::nullopt;
    return ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string SettingsFileBytes(const std::string& portName)
{
    std::string bytes(kHeader, kHeaderSize);
    // Cut to 7 bytes so that at least one NUL always ends the field: "COM12345678" is stored as
    // "COM1234" followed by one NUL.
    std::string name = portName.substr(0, kNameSize - 1);
    name.resize(kNameSize, '\0');
    bytes += name;
    bytes.append(reinterpret_cast<const char*>(kMagic), 4);
    return bytes;
}

bool WriteSettings(const std::string& programDirectory, const std::string& portName)
{
    const std::string bytes = SettingsFileBytes(portName);
    const std::span<const unsigned char> parts[] = {
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}};
    return WriteFileAtomically(SettingsPath(programDirectory), parts);
}

} // namespace krv
