#pragma once
// A folder of its own for one test: made fresh under the system's temporary
// folder with a name no other test or run shares, removed with all it holds
// when the test ends.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixmoor::test_support {

class Temp_Folder {
  public:
    Temp_Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pixmoor_test_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        dir_ = pattern;
    }
    ~Temp_Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a file into the folder; its path.
    std::string Put(const std::string& name, std::string_view content) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
        return path;
    }
    std::string Put(const std::string& name, std::span<const std::uint8_t> bytes) const {
        return Put(name,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

  private:
    std::filesystem::path dir_;
};

} // namespace pixmoor::test_support
