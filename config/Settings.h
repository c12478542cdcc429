#pragma once
// The program settings file "KRVConfig.cfg": 24 bytes holding the serial port name.
#include <optional>
#include <string>

namespace krv {

inline constexpr char kSettingsFileName[] = "KRVConfig.cfg";
inline constexpr std::size_t kSettingsFileSize = 24;
inline constexpr char kDefaultPortName[] = "COM1";

// The port name stored in the settings file in `programDirectory` (a native
// folder path, with or without a trailing separator), as the file holds it: code
// page 1251 bytes. Nothing when the file is missing, not a regular file, short,
// damaged or foreign, or names a port without the letters C, O and M. Callers
// then use kDefaultPortName.
[[nodiscard]] std::optional<std::string> ReadSettings(const std::string& programDirectory);

// The 24 bytes of a settings file naming `portName` (code page 1251 bytes, cut
// to 7).
std::string SettingsFileBytes(const std::string& portName);
[[nodiscard]] std::optional<std::string> ParseSettings(std::string_view bytes);

// Writes the settings file atomically, keeping the old file's mode and
// symbolic link (see AtomicFile.h); false on failure, the old file then as it was.
bool WriteSettings(const std::string& programDirectory, const std::string& portName);

} // namespace krv
