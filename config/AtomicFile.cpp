#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace krv {
namespace {

constexpr std::string_view kTempMarker = ".krvtmp-";
constexpr std::size_t kTempNameKept = 200; // bytes of the target's name in a temporary name
constexpr int kMaxLinkHops = 40;           // as the kernel allows

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, std::string_view name)
{
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

// Follows symbolic links in the last component of `path` until it names
// something else or nothing. False on a loop or an unreadable link.
bool FinalTarget(std::string path, std::string& target)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            target = path; // a dangling link: the save creates the file it names
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || std::size_t(n) >= link.size())
            return false;
        link.resize(std::size_t(n));
        path = link.front() == '/' ? link : Join(FolderOf(path), link);
    }
    return false;
}

std::string TempPrefix(const std::string& targetName)
{
    return targetName.substr(0, kTempNameKept) + std::string(kTempMarker);
}

// The writer's process id from the rest of a temporary name, "<pid>-<n>".
std::optional<pid_t> TempPid(std::string_view rest)
{
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size())
        return std::nullopt;
    long long pid = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (i == dash)
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        if (i < dash) {
            pid = pid * 10 + (c - '0');
            if (pid > INT_MAX)
                return std::nullopt;
        }
    }
    if (pid <= 0)
        return std::nullopt;
    return pid_t(pid);
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files of `targetName` in `folder` left by processes
// that no longer run. Failures are ignored: they only leave the leftovers.
void RemoveStaleTemporaries(const std::string& folder, const std::string& targetName)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = TempPrefix(targetName);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(prefix))
            continue;
        const auto pid = TempPid(name.substr(prefix.size()));
        if (!pid || ProcessRuns(*pid))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

std::atomic<unsigned> g_tempSequence{0};

} // namespace

std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::size_t maxBytes, OpenFor mode)
{
    // Judged before opening: opening a serial port alone changes its lines,
    // and a FIFO or terminal would make the reads wait for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Non-blocking in case the name is replaced in between; the check below
    // then refuses it. A regular file ignores the flag.
    const int access = mode == OpenFor::ReadingAndWriting ? O_RDWR : O_RDONLY;
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<unsigned char> bytes(maxBytes);
    std::size_t have = 0;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (ok && have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            have += std::size_t(n);
        }
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        return std::nullopt;
    bytes.resize(have);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::span<const unsigned char>> parts)
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string target;
    if (!FinalTarget(path, target))
        return false;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // Refused as a plain create would refuse it (root may write anything), and
    // never replace a device, FIFO or folder by a file.
    if (exists && (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;

    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    RemoveStaleTemporaries(folder, name);

    // A new file gets 0666 less the umask from the kernel; an existing file's
    // copy stays private until it has the old file's owner and mode.
    const std::string prefix = Join(folder, TempPrefix(name)) + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix + std::to_string(g_tempSequence++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = true;
    for (const auto& part : parts)
        ok = ok && WriteAll(fd, part.data(), part.size());
    if (ok && exists) {
        // Owner and group where allowed: only root may give a file away, a
        // member of the old group may keep that; otherwise the file stays this
        // user's. Then the permission bits, which a change of owner clears.
        [[maybe_unused]] const bool keptOwner = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                                ::fchown(fd, uid_t(-1), old.st_gid) == 0;
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace krv
