#pragma once
// Inputs that are no bank or text file, made as real file system objects in
// a test's folder: a folder, a FIFO without a writer, a device, a socket, a
// sparse 4 GB file, an oversized text file and header fields with NUL bytes
// or millions of digits. Loads and imports must refuse or handle each at
// once; the helpers here turn a hang or a whole-file read into a failure
// instead of a stuck or swapping test.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pixmoor::testing {

struct Hostile_Input {
    const char* What;
    std::string Path;
    std::string Bank_Message; // what a bank load says
    std::string Text_Message; // what a text import (2 or 8 colours) says
};

// Longer than any load may take, and far shorter than a hang or a read of
// gigabytes on a busy machine.
inline constexpr std::chrono::seconds Hostile_Time_Bound{5};

class Hostile_Files {
  public:
    explicit Hostile_Files(const std::string& folder) : folder_(folder) {
        const std::string too_large =
            "The file is larger than 4 MiB, the limit for text sprite files";
        ::mkdir(Path("folder").c_str(), 0755);
        Add({"a folder", Path("folder"), "This is a folder, not a file",
             "This is a folder, not a file"});

        fifo_ = Path("fifo");
        EXPECT_EQ(::mkfifo(fifo_.c_str(), 0644), 0);
        Add({"a FIFO without a writer", fifo_, "This is a pipe (FIFO), not a regular file",
             "This is a pipe (FIFO), not a regular file"});

        // A link is how a user without the right to make device nodes puts
        // one into a folder; a load follows it as it follows any link.
        EXPECT_EQ(::symlink("/dev/zero", Path("zero.bin").c_str()), 0);
        Add({"/dev/zero", Path("zero.bin"), "This is a device, not a regular file",
             "This is a device, not a regular file"});

        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socket_path = Path("socket");
        EXPECT_LT(socket_path.size(), sizeof address.sun_path);
        socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        Add({"a socket", socket_path, "This is a socket, not a regular file",
             "This is a socket, not a regular file"});

        // 4 GB of nothing on disk: the count word is 0.
        Write("sparse.bin", "");
        EXPECT_EQ(::truncate(Path("sparse.bin").c_str(), std::int64_t{4} << 30), 0);
        Add({"a sparse 4 GB file whose count is 0", Path("sparse.bin"), "The file holds no sprites",
             too_large});

        // Its first two bytes, "11", are a count of 12593.
        Write("digits.fnt", std::string(10 << 20, '1') + ",4,0,1\nX\n");
        Add({"a header line of 10 MB of digits", Path("digits.fnt"),
             "The file holds 12593 sprites; the bank holds 500", too_large});

        // Within the text limit: read, and refused at its header.
        Write("long_header.fnt", std::string(3 << 20, '7') + ",4,0,1\nX\n");
        Add({"a header line of 3 MB of digits", Path("long_header.fnt"),
             "The file holds 14135 sprites; the bank holds 500",
             "\"7777777777777777777777777777777777777777...\" is an invalid integer"});

        Write("nul.fnt", std::string("3\0,4,0,1\nX\nX\nX\n", 15));
        Add({"a NUL byte in a header field", Path("nul.fnt"), "Read past end of file",
             "\"3\\0\" is an invalid integer"});

        Write("controls.fnt", std::string("2\x1F\x7F\t\xE9,2,0,0\nXX\nXX\n"));
        Add({"control and Latin-1 bytes in a header field", Path("controls.fnt"),
             "The file holds 7986 sprites; the bank holds 500",
             "\"2\\x1F\\x7F\\x09\\xE9\" is an invalid integer"});
    }

    ~Hostile_Files() {
        if (socket_ >= 0) ::close(socket_);
    }

    const std::vector<Hostile_Input>& Inputs() const { return inputs_; }
    const std::string& Fifo() const { return fifo_; }

  private:
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    void Add(Hostile_Input input) { inputs_.push_back(std::move(input)); }

    std::string folder_;
    std::string fifo_;
    int socket_ = -1;
    std::vector<Hostile_Input> inputs_;
};

// While it lives, a reader stuck opening or reading the FIFO is set free
// after twice the time bound (a writer comes and goes, so the reader sees the
// end of the file), so a load that blocks fails its test instead of hanging.
class Fifo_Watchdog {
  public:
    explicit Fifo_Watchdog(std::string fifo)
        : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
    ~Fifo_Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (woken_.wait_for(lock, 2 * Hostile_Time_Bound) == std::cv_status::timeout) {
                // Opening for writing without blocking succeeds only when a
                // reader is waiting.
                const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
    }

    std::string fifo_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

// While it lives, the process may take only `headroom` more address space,
// so that a read of gigabytes fails at once (as running out of memory)
// rather than taking the machine's memory.
class Memory_Cap {
  public:
    explicit Memory_Cap(std::uint64_t headroom = std::uint64_t{512} << 20) {
        ::getrlimit(RLIMIT_AS, &old_);
        rlimit cap = old_;
        cap.rlim_cur = Address_Space() + headroom;
        if (old_.rlim_cur == RLIM_INFINITY || cap.rlim_cur < old_.rlim_cur)
            ::setrlimit(RLIMIT_AS, &cap);
    }
    ~Memory_Cap() { ::setrlimit(RLIMIT_AS, &old_); }

  private:
    static std::uint64_t Address_Space() {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "VmSize:") {
                std::uint64_t kilobytes = 0;
                status >> kilobytes;
                return kilobytes << 10;
            }
            status.ignore(1 << 16, '\n');
        }
        return 0;
    }
    rlimit old_{};
};

// Runs one load or import of a hostile input: the time it took.
template <typename Step> std::chrono::milliseconds Timed(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

} // namespace pixmoor::testing
