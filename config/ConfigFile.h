#pragma once
// The configuration file (*.cnt and the autosave "default.cnt"): a 35-character
// header, MainImage, and a check byte over the image. 5328 bytes in all.
#include "ConfigStore.h"

#include <ctime>
#include <string>

namespace krv {

inline constexpr std::size_t kConfigHeaderSize = 35;
inline constexpr std::size_t kConfigFileSize = kConfigHeaderSize + kMainImageSize + 1;
inline constexpr char kConfigHeaderTemplate[] = "[KRVControllerConfiguration_v01.00]";
inline constexpr std::size_t kConfigHeaderPrefixSize = 29; // "[KRVControllerConfiguration_v"
inline constexpr char kAutosaveFileName[] = "default.cnt";
inline constexpr int kMaxConfigPathLength = 499; // characters, as the file actions accept

enum LoadResult : int {
    LoadOk = 0,              // loaded
    LoadCannotOpen = 1,      // the file cannot be opened, read or closed
    LoadUnknownFormat = 2,   // header prefix differs, file too short, or check byte wrong
    LoadVersionMismatch = 3, // header prefix right, version wrong
};

// The message the open action shows for a result; empty for LoadOk.
const char* LoadResultMessage(int result); // UTF-8

// The header written for the given image: the template with characters 29..33
// replaced by image bytes 3..7.
std::string ConfigFileHeader(std::span<const std::uint8_t> mainImage);

// Reads the file at `path` (a native path) into store.MainImage. Only a result
// of LoadOk changes the store. Anything but a regular file that this user may
// read and write gives LoadCannotOpen at once.
[[nodiscard]] int LoadConfigFile(ConfigStore& store, const std::string& path);
// Same, into a bare image.
[[nodiscard]] int LoadConfigImage(MainImageBytes& image, const std::string& path);
// Parses the bytes of a whole file; the rules of LoadConfigFile after opening.
[[nodiscard]] int ParseConfigFile(std::span<const std::uint8_t> file, MainImageBytes& image);

// Empties the administrator password in the store (bytes 20..28 := 0), then
// writes the file, so no file carries any character of it. Returns 0 on
// success, 1 on failure. The write is atomic and refuses a target this user
// may not write (see AtomicFile.h): a failure leaves any earlier file of that
// name as it was. The password is emptied even when the save fails.
[[nodiscard]] int SaveConfigFile(ConfigStore& store, const std::string& path);

// Writes `image` exactly as it is (nothing emptied) under the header every
// loadable file carries, so that a file LoadConfigImage read comes back byte
// for byte whatever its image holds. Atomic as SaveConfigFile; 0 on success,
// 1 on failure.
[[nodiscard]] int WriteConfigImage(std::span<const std::uint8_t> image, const std::string& path);

// Start-up: loads the autosave file "default.cnt" from `folder` (the working
// directory when empty); any failure puts the factory MainImage back. Returns
// the load result; no message box belongs to it. A file that opens but does
// not load (too short, another header or version, a wrong check byte) is
// first moved aside by KeepDamagedFile(), so that the exit save cannot
// overwrite it; `keptAs` (when given) receives its new path, or is emptied
// when nothing was kept. A file that does not open (missing, a folder, a FIFO,
// read-only) stays as it is.
[[nodiscard]] int LoadAutosave(ConfigStore& store, const std::string& folder = {}, std::string* keptAs = nullptr);
// Moves the file at `path` to "<path>.damaged-<date>_<time>" (local time of
// `when`, e.g. "default.cnt.damaged-2026-12-13_10-00-00"), or, when that name
// is taken, to the first free one of that name followed by " (2)", " (3)", ...
// An existing file is never replaced. Returns the new path; empty when the
// move fails (the file then stays where it was). Logs under krv.config.
std::string KeepDamagedFile(const std::string& path, std::time_t when);
// The status line's note on a kept autosave file (UTF-8).
std::string KeptAutosaveNote(const std::string& keptAs);
// Exit: writes "default.cnt" into `folder` (the working directory when empty).
int SaveAutosave(ConfigStore& store, const std::string& folder = {});

} // namespace krv
