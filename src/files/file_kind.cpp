/*
 * Tells file kinds apart using the rows of one table. Kind_Of runs each row's signature test, in
 * table order, over at most the first File_Kind_Head_Bytes of a file. Kind_Of_Name matches a
 * path's lower-cased extension against each row's list. The naming helpers read the text fields of
 * the row that File_Kind_Row_Of finds. The Unknown row comes last and has neither a signature nor
 * extensions, so every lookup that finds nothing ends on it.
 */
#include "files/file_kind.h"

#include "files/byte_order.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace pixmoor::files {

namespace {

bool Starts_With(std::span<const std::uint8_t> head, std::string_view prefix) {
    return head.size() >= prefix.size() &&
           std::memcmp(head.data(), prefix.data(), prefix.size()) == 0;
}

// The sizes of the BMP info headers that exist, at offset 14.
bool Is_Bmp(std::span<const std::uint8_t> head) {
    // The size check guards the four-byte read of offsets 14 to 17.
    if (!Starts_With(head, "BM") || head.size() < 18) return false;
    const std::uint32_t info = Read_U32_Le(head.data() + 14);
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 ||
           info == 124;
}

// A field of a text header: an integer, spaces around it allowed.
bool Is_Integer_Field(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // The first non-space was found, so find_last_not_of cannot return npos here; " 12 " becomes
    // "12".
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    // A lone sign leaves the field empty, and the empty check below refuses it.
    if (field.front() == '-' || field.front() == '+') field.remove_prefix(1);
    return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// A header of the 8-colour format (S,L) or the 2-colour one (H,W,X,L or
// H,W,L), ended by a line end within the head.
bool Is_Text_Sprites(std::span<const std::uint8_t> head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    // A first line longer than the head has no line end in it, so the file is not taken for text
    // sprites.
    const auto end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return false;
    std::string_view line = text.substr(0, end);
    // Any byte outside printable ASCII and tab refuses the head, so binary files fail here before
    // any field is parsed.
    if (!std::all_of(line.begin(), line.end(),
                     [](char c) { return c == '\t' || (c >= ' ' && c <= '~'); }))
        return false;
    int fields = 0;
    for (;;) {
        const auto comma = line.find(',');
        // With no comma, substr(0, npos) takes the rest of the line as the last field; an empty
        // field, as in "8,,1" or a trailing comma, fails here.
        if (!Is_Integer_Field(line.substr(0, comma))) return false;
        ++fields;
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    // "8,8,0,1" gives 4 fields and passes; a single "8" gives 1 and is refused.
    return fields >= 2 && fields <= 4;
}

bool Is_Png(std::span<const std::uint8_t> head) {
    // The prefix's length is that of the literal up to its terminating null, and the signature
    // holds no zero byte.
    return Starts_With(head, "\x89PNG\r\n\x1A\n");
}

bool Is_Gif(std::span<const std::uint8_t> head) {
    return Starts_With(head, "GIF87a") || Starts_With(head, "GIF89a");
}

bool Is_Jpeg(std::span<const std::uint8_t> head) {
    return Starts_With(head, "\xFF\xD8\xFF");
}

constexpr std::string_view Bank_Names[] = {".bin"};
constexpr std::string_view Png_Names[] = {".png"};
constexpr std::string_view Text_Names[] = {".spr", ".fnt"};
constexpr std::string_view Bmp_Names[] = {".bmp"};
constexpr std::string_view Gif_Names[] = {".gif"};
constexpr std::string_view Jpeg_Names[] = {".jpg", ".jpeg"};

constexpr std::string_view Save_As_Png =
    "saved as PNG, it can be cut into a bank by pixmoor-tool from-png";

// Kind_Of returns the first row whose signature matches; the bank row has none, so a bank is told
// only by its name. Rows whose Reader is None are left out of Readable_Kinds_Text.
constexpr File_Kind_Row Kinds[] = {
    {.Kind = File_Kind::Bank,
     .Extensions = Bank_Names,
     .Reader = Kind_Reader::Bank_Load,
     .Dialog_Name = "Binary Sprites File",
     .Name = "a bank",
     .Read_As = "a bank"},
    {.Kind = File_Kind::Png,
     .Extensions = Png_Names,
     .Signature = Is_Png,
     .Reader = Kind_Reader::Sheet_Cut,
     .Picture_Name = "PNG",
     .Name = "a PNG picture",
     .Read_As = "a PNG sheet",
     .Read_Instead = "pixmoor-tool from-png cuts a picture into a bank"},
    {.Kind = File_Kind::Text_Sprites,
     .Extensions = Text_Names,
     .Signature = Is_Text_Sprites,
     .Reader = Kind_Reader::Text_Import,
     .Dialog_Name = "Sprites File",
     .Name = "a text sprite file",
     .Read_As = "a text sprite file",
     .Read_Instead = "Import 2 Color or Import 8 Color reads it, as does pixmoor-tool import-text"},
    {.Kind = File_Kind::Bmp,
     .Extensions = Bmp_Names,
     .Signature = Is_Bmp,
     .Picture_Name = "BMP",
     .Name = "a BMP picture",
     .Read_Instead = Save_As_Png},
    {.Kind = File_Kind::Gif,
     .Extensions = Gif_Names,
     .Signature = Is_Gif,
     .Picture_Name = "GIF",
     .Name = "a GIF picture",
     .Read_Instead = Save_As_Png},
    {.Kind = File_Kind::Jpeg,
     .Extensions = Jpeg_Names,
     .Signature = Is_Jpeg,
     .Picture_Name = "JPEG",
     .Name = "a JPEG picture",
     .Read_Instead = Save_As_Png},
    {.Kind = File_Kind::Unknown},
};

std::string Lower(std::string text) {
    // The parameter is unsigned char so that bytes above 127 reach tolower as valid values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::span<const File_Kind_Row> File_Kinds() {
    return Kinds;
}

const File_Kind_Row& File_Kind_Row_Of(File_Kind kind) {
    for (const File_Kind_Row& row : Kinds)
        if (row.Kind == kind) return row;
    // Any kind without a row gets the Unknown row, whose text fields are all empty.
    return Kinds[std::size(Kinds) - 1];
}

File_Kind Kind_Of(std::span<const std::uint8_t> head) {
    // Clamping makes a longer head give the same answer as a read of only the first 256 bytes.
    head = head.first(std::min(head.size(), File_Kind_Head_Bytes));
    for (const File_Kind_Row& row : Kinds)
        if (row.Signature && row.Signature(head)) return row.Kind;
    return File_Kind::Unknown;
}

File_Kind Kind_Of_Name(const std::string& path) {
    // "Sheet.PNG" yields ".png"; a name without a dot yields "", which no row lists.
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    for (const File_Kind_Row& row : Kinds)
        if (std::find(row.Extensions.begin(), row.Extensions.end(), extension) !=
            row.Extensions.end())
            return row.Kind;
    return File_Kind::Unknown;
}

std::string Picture_Name(File_Kind kind) {
    return std::string(File_Kind_Row_Of(kind).Picture_Name);
}

std::string Not_A_Bank_Message(File_Kind kind) {
    const File_Kind_Row& row = File_Kind_Row_Of(kind);
    // Unknown and Bank have no Read_Instead, so both get an empty message.
    if (row.Read_Instead.empty()) return "";
    return "This is " + std::string(row.Name) +
           ", not a bank file: " + std::string(row.Read_Instead);
}

std::string Dialog_Filter(File_Kind kind, std::string_view qualifier) {
    const File_Kind_Row& row = File_Kind_Row_Of(kind);
    std::vector<std::string_view> extensions(row.Extensions.begin(), row.Extensions.end());
    // The sort puts ".fnt" before ".spr", although the table lists ".spr" first.
    std::sort(extensions.begin(), extensions.end());
    std::string name = qualifier.empty() ? "" : std::string(qualifier) + " ";
    name += row.Dialog_Name;
    std::string filter;
    for (const std::string_view extension : extensions) {
        // A row with no extensions yields an empty filter.
        if (!filter.empty()) filter += "|";
        filter += name + "|*" + std::string(extension);
    }
    return filter;
}

std::string Readable_Kinds_Text() {
    std::vector<std::string> items;
    for (const File_Kind_Row& row : Kinds) {
        // Only the bank, PNG and text sprite rows have a reader, so only they are listed.
        if (row.Reader == Kind_Reader::None) continue;
        std::string item = std::string(row.Read_As) + " (";
        std::string_view separator;
        for (const std::string_view extension : row.Extensions) {
            item += std::string(separator) + std::string(extension);
            separator = ", ";
        }
        items.push_back(item + ")");
    }
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The last two items are joined by " or " and all earlier ones by ", ", so two items read
        // "A or B".
        if (k > 0) text += k + 1 == items.size() ? " or " : ", ";
        text += items[k];
    }
    return text;
}

} // namespace pixmoor::files
