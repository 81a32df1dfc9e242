#pragma once
// Short texts the windows keep for the next start (the last palette file,
// the live link's port), each in a file of its own in the user's state
// folder, the recovery copy's, which is private to the user.

#include <string>

namespace pixmoor::ui {

// The text kept under `name` in `folder`; empty when none is kept, the
// folder is not given, or the file cannot be read.
std::string Remembered_Text(const std::string& folder, const std::string& name);
// Keeps `text` under `name`, as a save writes a file (whole or not at all);
// Error when it cannot be written. Nothing without a folder.
void Remember_Text(const std::string& folder, const std::string& name, const std::string& text);

} // namespace pixmoor::ui
