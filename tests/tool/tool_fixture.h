#pragma once
// Runs pixmoor-tool's commands in a folder of their own and builds the bank
// files they work on.

#include "../bank_bytes.h"
#include "../temp_folder.h"
#include "colour/colour.h"
#include "core/sprite.h"
#include "files/binary_bank.h"
#include "pictures/png_codec.h"
#include "tool/tool_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pixmoor::tool::test {

using files::Bytes;
using files::Pixel_Encoding;

inline constexpr auto ARGB = Pixel_Encoding::ARGB1555;
inline constexpr auto RGB = Pixel_Encoding::RGB565;

// The name of a format on the command line.
inline const char* Name_Of(Pixel_Encoding e) {
    return e == ARGB ? "argb1555" : "rgb565";
}

struct Result {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// One raw record of a bank file, written word for word as given.
struct Record {
    std::uint16_t Wide = 32;
    std::uint16_t Height = 32;
    std::vector<std::uint16_t> Words = std::vector<std::uint16_t>(1024, 0x8000);

    std::uint16_t& At(int x, int y) { return Words[static_cast<std::size_t>(32 * y + x)]; }
};

using test_support::Put_Word;

// A bank file laid out by hand: count, then per record width, height and the
// 1024 words row by row.
inline Bytes Bank_File(const std::vector<Record>& records) {
    Bytes bytes;
    Put_Word(bytes, static_cast<std::uint16_t>(records.size()));
    for (const Record& r : records) {
        Put_Word(bytes, r.Wide);
        Put_Word(bytes, r.Height);
        for (const std::uint16_t w : r.Words)
            Put_Word(bytes, w);
    }
    return bytes;
}

using test_support::Word_At;

// The pixel word (x, y) of record k of a bank file.
inline std::uint16_t Pixel_Word(const Bytes& bytes, int k, int x, int y) {
    return Word_At(bytes, files::Bank_File_Bytes(static_cast<std::size_t>(k)) + 4 +
                              2 * static_cast<std::size_t>(32 * y + x));
}

class Tool_Test : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    void Write(const std::string& name, const Bytes& bytes) const { folder_.Put(name, bytes); }
    void Write(const std::string& name, const std::string& text) const {
        Write(name, Bytes(text.begin(), text.end()));
    }
    // A clear picture of the size, for cases where only its size matters.
    void Write_Blank_Png(const std::string& name, int wide, int height) const {
        pictures::Sheet sheet{
            wide, height, std::vector<std::uint32_t>(std::size_t(wide) * height, 0), {}};
        Write(name, pictures::Make_Png_Codec()->Encode_Png(sheet));
    }

    Bytes Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // Names in the folder, to see that a failed command left nothing behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs a command line; names are taken as they are, so tests put files
    // in the folder through Path().
    Result Run(std::initializer_list<std::string> args, files::File_Writer* writer = nullptr) {
        return Run(std::vector<std::string>(args), writer);
    }
    Result Run(const std::vector<std::string>& args, files::File_Writer* writer = nullptr) {
        static const auto codec = pictures::Make_Png_Codec();
        Tool_Services services;
        services.Codec = [&]() -> pictures::Sheet_Codec& { return *codec; };
        services.Writer = writer;
        std::ostringstream out, err;
        Result r;
        r.Status = Run_Tool(args, out, err, services);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }

    test_support::Temp_Folder folder_;
    std::filesystem::path dir_ = folder_.Dir();
};

} // namespace pixmoor::tool::test
