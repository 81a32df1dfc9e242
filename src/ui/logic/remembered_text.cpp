#include "ui/logic/remembered_text.h"

#include "core/error.h"
#include "files/file_io.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <span>

namespace pixmoor::ui {

namespace {

// A kept text is a name or a port; anything longer is not ours.
constexpr std::uint64_t Largest_Text = 64 * 1024;

} // namespace

std::string Remembered_Text(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::error_code none;
    if (!std::filesystem::exists(path, none)) return {};
    try {
        const auto bytes = files::Read_File_Bytes(path, Largest_Text, "remembered names");
        return std::string(bytes.begin(), bytes.end());
    } catch (const Error&) {
        return {}; // nothing to offer: the window starts without it
    }
}

void Remember_Text(const std::string& folder, const std::string& name, const std::string& text) {
    if (folder.empty()) return;
    const std::filesystem::path place(folder);
    std::filesystem::create_directories(place.parent_path());
    ::mkdir(folder.c_str(), 0700);
    files::Replace_File((place / name).string(),
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace pixmoor::ui
