#pragma once
// Whole-file access for every file the program reads or writes.
//
// Reads open a path only when it names a regular file, and never wait: a FIFO,
// a terminal, a serial port or any other device is refused at once, without
// being opened.
//
// Writes never leave a damaged file behind and never change what the user
// made of the file:
// - the content goes to a temporary file beside the target, is flushed to disk,
//   and replaces the target by a rename only when complete;
// - an existing target that this user may not write, or that is not a regular
//   file, is refused and left as it is, as a plain create would refuse it;
// - the new file keeps the old one's permission bits and, where the system
//   allows it, its owner and group; a new file gets 0666 less the umask;
// - a symbolic link is followed to its final target, which is replaced in its
//   own folder, so the link stays a link and the file it names is updated.
//   A hard link cannot survive the rename: other names of the old file keep
//   the old content.
// Temporary files are named "<target name>.krvtmp-<pid>-<n>" (the name cut to
// 200 bytes), <pid> being the writing process. A save that is killed leaves its
// temporary file; the next save of the same target removes those whose process
// no longer runs.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace krv {

enum class OpenFor {
    Reading,
    ReadingAndWriting, // refused for a file this user may not write
};

// The first `maxBytes` bytes of the regular file at `path` (all of it when it
// is shorter). nullopt when `path` does not name a regular file (after
// symbolic links), cannot be opened for `mode`, or a read or the close fails.
// Never blocks on FIFOs or devices. Any thread.
std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::size_t maxBytes, OpenFor mode);

// Writes `parts` back to back as the new content of `path`. Returns false on
// any failure (folder missing or not writable, target not writable or not a
// regular file, disk full, ...); the old file, if any, is then untouched and no
// temporary file of this call is left. Any thread; concurrent saves of one
// target leave one of the contents whole.
bool WriteFileAtomically(const std::string& path, std::span<const std::span<const unsigned char>> parts);

} // namespace krv
