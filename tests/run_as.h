#pragma once
// Runs a piece of a test as another user, in a child process: what a save
// does for an ordinary user differs from what it does for root. Only root can
// switch; the ids are plain numbers that need no account.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace pixmoor::test_support {

inline constexpr uid_t Test_User = 4242;    // the user a test runs as
inline constexpr gid_t Test_Group = 4243;   // that user's own group
inline constexpr uid_t Other_User = 4244;   // someone else
inline constexpr gid_t Shared_Group = 4245; // a group the test user is a member of

inline bool Is_Root() {
    return ::geteuid() == 0;
}

// The text step returns, run in a child process after prepare (which
// returns false when it cannot set the child up: then "(could not prepare)").
inline std::string Run_In_Child(const std::function<bool()>& prepare,
                                const std::function<std::string()>& step) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        const std::string text = prepare() ? step() : "(could not prepare)";
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe_fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// The text step returns, run in a child as uid with group gid and the extra
// groups; "(could not prepare)" when the switch fails.
inline std::string Run_As(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                          const std::function<std::string()>& step) {
    return Run_In_Child(
        [&] {
            return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
                   ::setuid(uid) == 0;
        },
        step);
}

} // namespace pixmoor::test_support
