#pragma once
// Where the window looks for what it needs from the system: the folder its
// file dialogs open in, and the palette picture installed with it.

#include <functional>
#include <string>

namespace pixmoor {

// Whether this user may make files in the folder (a folder that does not
// exist, or a file, cannot take any).
bool Folder_Writable(const std::string& folder);

// The folder the file dialogs open in until a first choice: the program's
// own folder when it can be written, as a copy unpacked into a folder of its
// own is; else the current folder, since an installed program's folder is
// no place for a user's files.
std::string First_Dialog_Folder(const std::string& program_folder,
                                const std::string& current_folder,
                                const std::function<bool(const std::string&)>& writable);

// The palette picture installed beside the program, <program
// folder>/../share/pixmoor/palette.bmp, so that /usr/bin/pixmoor finds
// /usr/share/pixmoor/palette.bmp wherever the whole install was moved to;
// empty for a program without a folder.
std::string Installed_Palette(const std::string& program_folder);

} // namespace pixmoor
