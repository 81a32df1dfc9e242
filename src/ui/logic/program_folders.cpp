/*
 * Finds where the window looks on disk: whether a folder can be written, where the dialogs open,
 * where the installed palette lies.
 */
#include "ui/logic/program_folders.h"

#include <filesystem>
#include <unistd.h>

namespace pixmoor {

bool Folder_Writable(const std::string& folder) {
    // With the error_code form, a failed check reads as false and does not throw.
    std::error_code failed;
    return std::filesystem::is_directory(folder, failed) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string First_Dialog_Folder(const std::string& program_folder,
                                const std::string& current_folder,
                                const std::function<bool(const std::string&)>& writable) {
    return !program_folder.empty() && writable(program_folder) ? program_folder : current_folder;
}

std::string Installed_Palette(const std::string& program_folder) {
    if (program_folder.empty()) return {};
    // Normalising only rewrites the text, so /usr/bin/../share becomes /usr/share without the disk
    // being read.
    return (std::filesystem::path(program_folder) / ".." / "share" / "pixmoor" / "palette.bmp")
        .lexically_normal()
        .string();
}

} // namespace pixmoor
