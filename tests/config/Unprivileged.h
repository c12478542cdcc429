#pragma once
// Runs a piece of a test as a user whom permission checks stop. Root may write
// any file, so when the tests run as root the piece runs in a child process
// that has switched to the user "nobody"; otherwise in a child as this user.
#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace krv::test {

struct UserIds {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user the piece runs as; nothing when the tests run as root and there is
// no user "nobody" to switch to.
inline std::optional<UserIds> UnprivilegedUser()
{
    if (::geteuid() != 0)
        return UserIds{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0)
        return std::nullopt;
    return UserIds{nobody->pw_uid, nobody->pw_gid};
}

inline constexpr int kCouldNotSwitchUser = 99;

// Runs `body` in a child process as `user` and returns its result (0..98), or
// kCouldNotSwitchUser when the child could not become that user, -1 when the
// child did not end normally.
inline int RunAs(const UserIds& user, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(kCouldNotSwitchUser);
        if (::geteuid() != user.uid || ::geteuid() == 0)
            ::_exit(kCouldNotSwitchUser);
        ::_exit(body());
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace krv::test
