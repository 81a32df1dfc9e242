#include "tool/tool_output.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace pixmoor::tool {

namespace {

// A file-system failure in the tool's words: those of the window's messages,
// and for a folder what a load says of one.
// A missing folder is named, since "File not found" of a file about to be
// made says nothing.
[[noreturn]] void Cannot_Write(const std::string& path, const Error& e) {
    const auto* save = dynamic_cast<const files::Save_Error*>(&e);
    std::string why =
        save && save->Number == EISDIR ? "This is a folder, not a file" : std::string(e.what());
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (save && save->Number == ENOENT && !folder.empty() &&
        !std::filesystem::is_directory(folder, error))
        why = "the folder " + folder.string() + "/ does not exist";
    throw File_Failure(path == Standard_Output ? "standard output" : path, "cannot write: " + why);
}

} // namespace

Output_File::Output_File(const Context& c, const std::string& path,
                         std::span<const std::uint8_t> bytes)
    : path_(path), bytes_(bytes), writer_(c.Services.Writer ? *c.Services.Writer : unflushed_) {
    if (path_ == Standard_Output) return;
    try {
        save_.emplace(path_, bytes_, writer_);
    } catch (const Error& e) {
        Cannot_Write(path_, e);
    }
}

void Output_File::Place() {
    try {
        if (save_) {
            save_->Place();
            return;
        }
        if (const int error_number = files::Write_All(writer_, STDOUT_FILENO, bytes_))
            throw Error(files::IO_Error_Message(error_number));
    } catch (const Error& e) {
        Cannot_Write(path_, e);
    }
}

} // namespace pixmoor::tool
