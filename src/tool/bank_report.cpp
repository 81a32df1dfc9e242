/*
 * Builds the text report of a loaded bank file. Sizes are grouped in the order they first appear,
 * each with its sprite numbers written as runs. The transparent colour, the length against what
 * the count needs and the format guess follow.
 */
#include "tool/bank_report.h"

#include "core/error.h"
#include "core/hex_text.h"
#include "pictures/colour_text.h"

#include <utility>
#include <vector>

namespace pixmoor::tool {

// Each maximal run of consecutive numbers becomes "a-b", and a lone number stands alone. For
// example, {0,1,2,5,7,8} gives "0-2, 5, 7-8". An empty vector gives an empty string, and numbers
// out of order simply break runs.
std::string Number_Runs(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (j > i) text += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

std::string Describe_Bank(const std::string& file, files::Pixel_Encoding encoding,
                          const Loaded_Bank& loaded, std::size_t file_bytes,
                          const files::Format_Guess& guess) {
    const auto& bank = loaded.Bank;
    const bool argb = encoding == files::Pixel_Encoding::ARGB1555;
    std::string r = "File: " + Escape_Text(file) + "\n";
    r += std::string("Format: ") + files::Format_Name(encoding) + "\n";
    r += "Sprites: " + std::to_string(bank.Count()) + "\n";

    // Sizes in the order they first appear.
    std::vector<std::pair<std::pair<int, int>, std::vector<int>>> sizes;
    for (int k = 0; k < bank.Count(); ++k) {
        const TSprite& s = bank.Sprites[static_cast<std::size_t>(k)];
        const std::pair<int, int> size{s.Wide, s.Height};
        auto group = sizes.begin();
        while (group != sizes.end() && group->first != size)
            ++group;
        if (group == sizes.end()) group = sizes.insert(sizes.end(), {size, {}});
        group->second.push_back(k);
    }
    r += "Sizes:\n";
    for (const auto& [size, numbers] : sizes)
        r += "  " + std::to_string(size.first) + " x " + std::to_string(size.second) + ": " +
             std::to_string(numbers.size()) + (numbers.size() == 1 ? " sprite (" : " sprites (") +
             Number_Runs(numbers) + ")\n";

    r += "Transparent colour: ";
    // Only an ARGB1555 load can set a transparent colour, and then only when the file holds a
    // transparent pixel.
    if (!argb) {
        r += "none (RGB565 holds no transparency; a load keeps the one before)\n";
    } else if (loaded.Has_Transparent) {
        // The key is written as four hex digits, and the colour is shown widened as the encoding
        // widens it.
        const std::string word = "0x" + Hex_Digits(bank.Transp_565, 4);
        r += pictures::Colour_Text(
                 files::Widened_Color(encoding, RGB565_To_Color(bank.Transp_565))) +
             " (RGB565 " + word + "), from the last transparent pixel\n";
    } else {
        r += "none (no transparent pixel; a load keeps the one before)\n";
    }

    const std::size_t need = files::Bank_File_Bytes(static_cast<std::size_t>(bank.Count()));
    r += "Length: " + std::to_string(file_bytes) + " bytes, ";
    // Bytes beyond what the count needs are reported as extra.
    if (file_bytes == need)
        r += "as its count needs\n";
    else
        r += std::to_string(file_bytes - need) + " more than its count needs (" +
             std::to_string(need) + "); a load ignores them\n";

    r += "Format check: ";
    // Three cases: no guess, a guess that agrees with the given format, or a guess that names
    // another format. The guess's reason follows in each case.
    if (!guess.Looks_Like)
        r += "cannot tell: ";
    else if (*guess.Looks_Like == encoding)
        r += std::string("looks like ") + files::Format_Name(encoding) + ", as given: ";
    else
        r += std::string("looks like ") + files::Format_Name(*guess.Looks_Like) + ", not " +
             files::Format_Name(encoding) + " as given: ";
    r += guess.Reason + "\n";
    return r;
}

} // namespace pixmoor::tool
