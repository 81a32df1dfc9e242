#include "files/file_kind.h"

#include "files/byte_order.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace pixmoor::files {

namespace {

bool Starts_With(std::span<const std::uint8_t> head, std::string_view prefix) {
    return head.size() >= prefix.size() &&
           std::memcmp(head.data(), prefix.data(), prefix.size()) == 0;
}

// The sizes of the BMP info headers that exist, at offset 14.
bool Is_Bmp(std::span<const std::uint8_t> head) {
    if (!Starts_With(head, "BM") || head.size() < 18) return false;
    const std::uint32_t info = Read_U32_Le(head.data() + 14);
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 ||
           info == 124;
}

// A field of a text header: an integer, spaces around it allowed.
bool Is_Integer_Field(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    if (field.front() == '-' || field.front() == '+') field.remove_prefix(1);
    return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// A header of the 8-colour format (S,L) or the 2-colour one (H,W,X,L or
// H,W,L), ended by a line end within the head.
bool Is_Text_Sprites(std::span<const std::uint8_t> head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    const auto end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return false;
    std::string_view line = text.substr(0, end);
    if (!std::all_of(line.begin(), line.end(),
                     [](char c) { return c == '\t' || (c >= ' ' && c <= '~'); }))
        return false;
    int fields = 0;
    for (;;) {
        const auto comma = line.find(',');
        if (!Is_Integer_Field(line.substr(0, comma))) return false;
        ++fields;
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return fields >= 2 && fields <= 4;
}

} // namespace

File_Kind Kind_Of(std::span<const std::uint8_t> head) {
    head = head.first(std::min(head.size(), File_Kind_Head_Bytes));
    if (Starts_With(head, "\x89PNG\r\n\x1A\n")) return File_Kind::Png;
    if (Starts_With(head, "GIF87a") || Starts_With(head, "GIF89a")) return File_Kind::Gif;
    if (Starts_With(head, "\xFF\xD8\xFF")) return File_Kind::Jpeg;
    if (Is_Bmp(head)) return File_Kind::Bmp;
    if (Is_Text_Sprites(head)) return File_Kind::Text_Sprites;
    return File_Kind::Unknown;
}

std::string Picture_Name(File_Kind kind) {
    switch (kind) {
    case File_Kind::Png:
        return "PNG";
    case File_Kind::Bmp:
        return "BMP";
    case File_Kind::Gif:
        return "GIF";
    case File_Kind::Jpeg:
        return "JPEG";
    default:
        return "";
    }
}

std::string Not_A_Bank_Message(File_Kind kind) {
    if (kind == File_Kind::Png)
        return "This is a PNG picture, not a bank file: pixmoor-tool from-png cuts a picture "
               "into a bank";
    if (kind == File_Kind::Text_Sprites)
        return "This is a text sprite file, not a bank file: Import 2 Color or Import 8 Color "
               "reads it, as does pixmoor-tool import-text";
    if (kind != File_Kind::Unknown)
        return "This is a " + Picture_Name(kind) +
               " picture, not a bank file: saved as PNG, it can be cut into a bank by "
               "pixmoor-tool from-png";
    return "";
}

} // namespace pixmoor::files
