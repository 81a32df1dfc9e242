#pragma once
// The example firmware's live view running on the emulated Cortex-M7
// (qemu-system-arm -M mps2-an500), its UART a TCP port on loopback, for the
// tests that drive it: the link's own and the real window's. The firmware
// is built by run_live_board.sh, which names it in PIXMOOR_LIVE_ELF.

#include "fake_board.h"

#include "../temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pixmoor::link_test {

inline std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline Bytes Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program (no shell) with its output and error output in a file;
// its process.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

inline int Exit_Status(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The emulated board running sprite_live, its UART at a loopback port.
class Emulated_Board {
  public:
    explicit Emulated_Board(const test_support::Temp_Folder& folder)
        : output_(folder.Path("qemu.txt")) {
        ::close(Listen_On_Loopback(port_)); // a port free a moment ago
        pid_ = Spawn({"qemu-system-arm", "-M", "mps2-an500", "-nographic", "-monitor", "none",
                      "-serial", "tcp:127.0.0.1:" + std::to_string(port_) + ",server=on,wait=off",
                      "-semihosting-config", "enable=on,target=native", "-kernel",
                      Env("PIXMOOR_LIVE_ELF")},
                     output_);
        for (int tries = 0; pid_ > 0 && tries < 500; ++tries) {
            const int s = Connect_To_Loopback(port_);
            if (s >= 0) {
                ::close(s);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~Emulated_Board() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        Exit_Status(pid_);
    }
    Emulated_Board(const Emulated_Board&) = delete;
    Emulated_Board& operator=(const Emulated_Board&) = delete;

    bool Started() const { return pid_ > 0; }
    int Port_Number() const { return port_; }
    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    std::string Output() const {
        const Bytes b = Read_File(output_);
        return {b.begin(), b.end()};
    }

  private:
    std::string output_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace pixmoor::link_test
