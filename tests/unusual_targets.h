#pragma once
// Files that are no regular files, for the tests of saves.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

namespace pixmoor::test_support {

// A Unix socket bound at path, left behind as a file of its kind.
inline void Make_Socket(const std::string& path) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(s);
}

} // namespace pixmoor::test_support
