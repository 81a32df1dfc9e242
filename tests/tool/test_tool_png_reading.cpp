// Pictures read as stored: every colour type and bit depth, interlaced or
// not, with and without the chunks that ask for colour conversion, checked
// pixel by pixel against the samples written into them; 8-bit colours that
// the tool writes widened so that white stays white; and pictures that would
// exhaust memory or time refused from their header.

#include "../hostile_files.h"
#include "../png_forge.h"
#include "tool_fixture.h"

#include "tool/bank_steps.h"

#include <png.h>

#include <csetjmp>
#include <random>

namespace pixmoor::tool::test {
namespace {

using namespace pixmoor::testing::png;

// The chunks a picture may carry about its colours.
struct Colour_Chunks {
    std::optional<std::uint32_t> Gamma; // gAMA, x 100000
    bool Srgb_Chromaticities = false;   // cHRM of sRGB's own values
    bool Other_Chromaticities = false;  // cHRM of other values
    bool Profile = false;               // iCCP
    bool Srgb = false;                  // sRGB
};

// One picture: samples as stored (per pixel, 1 to 4 of them at the bit
// depth), and what a reader of stored values must give for each pixel.
struct Picture {
    int Colour_Type = PNG_COLOR_TYPE_RGB;
    int Depth = 8;
    bool Interlaced = false;
    bool Trns = false;
    Colour_Chunks Colour;
    int Wide = 37, Height = 11;
    std::vector<std::vector<std::uint32_t>> Samples; // row-major, per pixel
    std::vector<png_color> Palette;
    std::vector<std::uint8_t> Palette_Alpha;
    std::vector<std::uint32_t> Trns_Samples; // grey or R, G, B
    std::vector<std::uint32_t> Expected;     // 0xAARRGGBB
};

int Channels_Of(int colour_type) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// A sample of the bit depth as 8 bits: the low depths by the PNG rule
// (v x 255 / (2^depth - 1)), 16 bits rounded.
std::uint32_t To_8(std::uint32_t v, int depth) {
    const std::uint32_t top = (1u << depth) - 1u;
    return (v * 255u + top / 2u) / top;
}

Picture Make_Picture(int colour_type, int depth, bool interlaced, bool trns, unsigned seed) {
    Picture p;
    p.Colour_Type = colour_type;
    p.Depth = depth;
    p.Interlaced = interlaced;
    p.Trns = trns;
    std::mt19937 random(seed);
    const int channels = Channels_Of(colour_type);
    const std::uint32_t top = (1u << depth) - 1u;
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        const int entries = 1 << std::min(depth, 8);
        for (int i = 0; i < entries; ++i)
            p.Palette.push_back({static_cast<png_byte>(random()), static_cast<png_byte>(random()),
                                 static_cast<png_byte>(random())});
        // Fewer alphas than entries: the others are opaque.
        if (trns)
            for (int i = 0; i < std::max(1, entries / 2); ++i)
                p.Palette_Alpha.push_back(static_cast<std::uint8_t>(random()));
    }
    if (trns && colour_type != PNG_COLOR_TYPE_PALETTE)
        for (int c = 0; c < channels; ++c)
            p.Trns_Samples.push_back(random() & top);
    for (int i = 0; i < p.Wide * p.Height; ++i) {
        std::vector<std::uint32_t> s(static_cast<std::size_t>(channels));
        for (auto& v : s)
            v = random() & top;
        // Every fifth pixel is the transparent colour of tRNS; the extremes
        // of every channel appear.
        if (!p.Trns_Samples.empty() && i % 5 == 0) s = p.Trns_Samples;
        if (i == 1) std::fill(s.begin(), s.end(), top);
        if (i == 2) std::fill(s.begin(), s.end(), 0u);
        p.Samples.push_back(s);
    }
    for (const auto& s : p.Samples) {
        std::uint32_t r, g, b, a = 255;
        if (colour_type == PNG_COLOR_TYPE_PALETTE) {
            const png_color e = p.Palette[s[0]];
            r = e.red, g = e.green, b = e.blue;
            if (s[0] < p.Palette_Alpha.size()) a = p.Palette_Alpha[s[0]];
        } else if (channels <= 2) {
            r = g = b = To_8(s[0], depth);
            if (channels == 2) a = To_8(s[1], depth);
        } else {
            r = To_8(s[0], depth), g = To_8(s[1], depth), b = To_8(s[2], depth);
            if (channels == 4) a = To_8(s[3], depth);
        }
        if (!p.Trns_Samples.empty() && s == p.Trns_Samples) a = 0;
        p.Expected.push_back((a << 24) | (r << 16) | (g << 8) | b);
    }
    return p;
}

[[noreturn]] void On_Error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void On_Warning(png_structp, png_const_charp) {}
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void No_Flush(png_structp) {}

// The rows packed at the bit depth, big-endian samples, as the format stores them.
std::vector<Bytes> Packed_Rows(const Picture& p) {
    std::vector<Bytes> rows;
    for (int y = 0; y < p.Height; ++y) {
        Bytes row;
        int bits = 0;
        std::uint32_t acc = 0;
        for (int x = 0; x < p.Wide; ++x)
            for (const std::uint32_t v : p.Samples[static_cast<std::size_t>(y * p.Wide + x)]) {
                if (p.Depth == 16) {
                    row.push_back(static_cast<std::uint8_t>(v >> 8));
                    row.push_back(static_cast<std::uint8_t>(v));
                    continue;
                }
                acc = (acc << p.Depth) | v;
                bits += p.Depth;
                if (bits == 8) {
                    row.push_back(static_cast<std::uint8_t>(acc));
                    acc = 0;
                    bits = 0;
                }
            }
        if (bits) row.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
        rows.push_back(row);
    }
    return rows;
}

// Written with libpng's own writer; the colour chunks go in raw, before the
// palette, as an editor would write them.
bool Write_Picture(const Picture& p, const std::vector<Bytes>& rows, Bytes* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, On_Error, On_Warning);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, No_Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.Wide), static_cast<png_uint_32>(p.Height),
                 p.Depth, p.Colour_Type, p.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.Palette.empty())
        png_set_PLTE(png, info, p.Palette.data(), static_cast<int>(p.Palette.size()));
    if (!p.Palette_Alpha.empty())
        png_set_tRNS(png, info, p.Palette_Alpha.data(), static_cast<int>(p.Palette_Alpha.size()),
                     nullptr);
    if (!p.Trns_Samples.empty()) {
        png_color_16 colour{};
        if (p.Trns_Samples.size() == 1) {
            colour.gray = static_cast<png_uint_16>(p.Trns_Samples[0]);
        } else {
            colour.red = static_cast<png_uint_16>(p.Trns_Samples[0]);
            colour.green = static_cast<png_uint_16>(p.Trns_Samples[1]);
            colour.blue = static_cast<png_uint_16>(p.Trns_Samples[2]);
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info_before_PLTE(png, info);
    const Colour_Chunks& c = p.Colour;
    auto chunk = [&](const char* type, const Bytes& data) {
        png_write_chunk(png, reinterpret_cast<png_const_bytep>(type), data.data(), data.size());
    };
    if (c.Gamma) chunk("gAMA", Big_Words({*c.Gamma}));
    if (c.Srgb_Chromaticities)
        chunk("cHRM", Big_Words({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}));
    if (c.Other_Chromaticities)
        chunk("cHRM", Big_Words({31270, 32900, 70000, 30000, 20000, 70000, 15000, 2000}));
    if (c.Profile) chunk("iCCP", {'p', 'r', 'o', 'f', 0, 0, 0x78, 0x9C, 1, 2, 3});
    if (c.Srgb) chunk("sRGB", {0});
    png_write_info(png, info);
    if (p.Interlaced) png_set_interlace_handling(png);
    const int passes = p.Interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (const Bytes& row : rows)
            png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

Bytes Png_Of(const Picture& p) {
    Bytes out;
    EXPECT_TRUE(Write_Picture(p, Packed_Rows(p), &out));
    return out;
}

std::string Kind_Text(int colour_type, int depth, bool interlaced, bool trns) {
    return "colour type " + std::to_string(colour_type) + ", " + std::to_string(depth) + " bits" +
           (interlaced ? ", interlaced" : "") + (trns ? ", tRNS" : "");
}

TEST(Png_Reading, EveryKindOfPictureGivesItsStoredSamples) {
    const auto codec = Make_Png_Codec();
    const struct Kind {
        int Colour_Type;
        std::vector<int> Depths;
    } kinds[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
        {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},    {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    // Every way a picture states its colours: none, sRGB's, and others.
    const Colour_Chunks colours[] = {
        {},
        {45455, true, false, false, true},
        {100000, false, false, false, false},
        {45455, false, true, false, false},
        {std::nullopt, false, false, true, false},
    };
    unsigned seed = 1;
    for (const Kind& kind : kinds)
        for (const int depth : kind.Depths)
            for (const bool interlaced : {false, true})
                for (const bool trns : {false, true}) {
                    if (trns && (kind.Colour_Type & PNG_COLOR_MASK_ALPHA)) continue;
                    Picture p = Make_Picture(kind.Colour_Type, depth, interlaced, trns, seed++);
                    p.Colour = colours[seed % std::size(colours)];
                    const Sheet sheet = codec->Decode_Picture(Png_Of(p));
                    const std::string why = Kind_Text(kind.Colour_Type, depth, interlaced, trns);
                    ASSERT_EQ(sheet.Wide, p.Wide) << why;
                    ASSERT_EQ(sheet.Height, p.Height) << why;
                    EXPECT_EQ(sheet.Pixels, p.Expected) << why;
                }
}

TEST(Png_Reading, SixteenBitSamplesAreRoundedAndNothingElseIsApplied) {
    const auto codec = Make_Png_Codec();
    // Every 16-bit value once, with gAMA saying linear light.
    Picture p = Make_Picture(PNG_COLOR_TYPE_GRAY, 16, false, false, 7);
    p.Wide = p.Height = 256;
    p.Samples.clear();
    p.Expected.clear();
    p.Colour.Gamma = 100000;
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
        p.Samples.push_back({v});
        const std::uint32_t g = (v * 255u + 32767u) / 65535u;
        p.Expected.push_back(0xFF000000u | g * 0x010101u);
    }
    EXPECT_EQ(codec->Decode_Picture(Png_Of(p)).Pixels, p.Expected);

    // A 16-bit picture with no colour information: (64, 64, 64) stays so.
    Picture plain = Make_Picture(PNG_COLOR_TYPE_RGB, 16, false, false, 8);
    plain.Wide = plain.Height = 4;
    plain.Samples.assign(16, {64 * 257, 64 * 257, 64 * 257});
    const Sheet sheet = codec->Decode_Picture(Png_Of(plain));
    EXPECT_EQ(sheet.Pixels, std::vector<std::uint32_t>(16, 0xFF404040u));
}

class Png_Reading_Test : public Tool_Test {};

TEST_F(Png_Reading_Test, APictureThatAsksForColourConversionIsNotedOnce) {
    struct Case {
        Colour_Chunks Colour;
        std::string Note; // the chunks named, none for no note
    };
    const Case cases[] = {
        {{}, ""},
        {{45455, true, false, false, true}, ""},
        {{45455, true, false, false, false}, ""},
        {{100000, false, false, false, false}, "gAMA"},
        {{45455, false, true, false, false}, "cHRM"},
        {{std::nullopt, false, false, true, false}, "iCCP"},
        {{50000, false, true, true, false}, "gAMA, cHRM, iCCP"},
    };
    for (const Case& c : cases) {
        Picture p = Make_Picture(PNG_COLOR_TYPE_RGB, 8, false, false, 3);
        p.Wide = 16;
        p.Height = 8;
        p.Samples.assign(128, {10, 200, 30});
        p.Colour = c.Colour;
        Write("art.png", Png_Of(p));
        const Result r = Run(
            {"from-png", Path("art.png"), Path("art.bin"), "--format", "rgb565", "--cell", "8x8"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Err, c.Note.empty()
                             ? ""
                             : "pixmoor-tool: " + Path("art.png") +
                                   ": warning: it asks for a colour conversion (" + c.Note +
                                   "); its stored colour values are taken as they "
                                   "are\n");
        // The stored (10, 200, 30) whatever the chunks say.
        EXPECT_EQ(Pixel_Word(Read("art.bin"), 1, 7, 7), Color_To_RGB565(RGB_To_Color(10, 200, 30)));
    }
}

// A bank of the words given, in 32 x 32 sprites.
Bytes Bank_Of_Words(const std::vector<std::uint16_t>& words) {
    std::vector<Record> records(words.size() / 1024);
    for (std::size_t i = 0; i < words.size(); ++i)
        records[i / 1024].Words[i % 1024] = words[i];
    return Bank_File(records);
}

TEST_F(Png_Reading_Test, EveryWordComesBackThroughASheetAndWhiteStaysWhite) {
    // RGB565: all 65,536 words; ARGB1555: all 32,768 colours, opaque but
    // for magenta, the transparent one.
    std::vector<std::uint16_t> rgb(65536), argb(32768);
    for (std::uint32_t v = 0; v < 65536; ++v)
        rgb[v] = static_cast<std::uint16_t>(v);
    for (std::uint32_t v = 0; v < 32768; ++v)
        argb[v] = static_cast<std::uint16_t>(v == 0x7C1F ? v : v | 0x8000u);
    for (const auto& [encoding, words] : {std::pair{RGB, rgb}, std::pair{ARGB, argb}}) {
        const Bytes bank = Bank_Of_Words(words);
        Write("bank.bin", bank);
        const std::string f = Name_Of(encoding);
        ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", f}).Status, 0);
        const Sheet sheet = Make_Png_Codec()->Decode_Picture(Read("sheet.png"));
        // The first word of a sprite lies at its cell's top left: 16 cells a row.
        auto pixel_of = [&](std::size_t i) {
            const std::size_t k = i / 1024, at = i % 1024;
            return sheet.At(static_cast<int>(k % 16 * 32 + at % 32),
                            static_cast<int>(k / 16 * 32 + at / 32));
        };
        const std::size_t white = encoding == RGB ? 0xFFFF : 0x7FFF;
        EXPECT_EQ(pixel_of(white), 0xFFFFFFFFu) << f;
        EXPECT_EQ(pixel_of(0x0000) & 0xFFFFFFu, 0u) << f;
        if (encoding == RGB) {
            EXPECT_EQ(pixel_of(0xF800), 0xFFFF0000u);
            EXPECT_EQ(pixel_of(0x07E0), 0xFF00FF00u);
            EXPECT_EQ(pixel_of(0x0410), 0xFF008284u); // 6-bit 32 is 130, 5-bit 16 is 132
        } else {
            EXPECT_EQ(pixel_of(0x7C1F), 0x00FF00FFu); // transparent magenta keeps its colour
            EXPECT_EQ(pixel_of(0x0200), 0xFF008400u); // 5-bit green 16 is 132
        }
        const Result r = Run({"from-png", Path("sheet.png"), Path("back.bin"), "--format", f});
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(Read("back.bin"), bank) << f;
    }
}

TEST_F(Png_Reading_Test, ColoursTheToolPrintsAreWidened) {
    std::vector<Record> records(1);
    records[0].At(0, 0) = 0x7C1F; // transparent magenta
    records[0].At(1, 0) = 0xFFFF; // opaque white
    Write("bank.bin", Bank_File(records));
    const Result info = Run({"info", Path("bank.bin"), "--format", "argb1555"});
    EXPECT_NE(info.Out.find("Transparent colour: FF00FF (RGB565 0xF81F)"), std::string::npos)
        << info.Out;
    ASSERT_EQ(
        Run({"to-c", Path("bank.bin"), Path("bank"), "--format", "argb1555", "--name", "bank"})
            .Status,
        0);
    const Bytes header = Read("bank.h");
    const std::string text(header.begin(), header.end());
    EXPECT_NE(text.find("#define BANK_TRANSPARENT_RGB 0xFF00FFu"), std::string::npos);
    EXPECT_NE(text.find("Transparent colour (RRGGBB): FF00FF."), std::string::npos);

    // An RGB565 bank names its key colour at 5-6-5 precision.
    ASSERT_EQ(Run({"to-c", Path("bank.bin"), Path("key"), "--format", "rgb565", "--name", "key",
                   "--key", "FFFFFF"})
                  .Status,
              0);
    const Bytes key_header = Read("key.h");
    const std::string key_text(key_header.begin(), key_header.end());
    EXPECT_NE(key_text.find("#define KEY_TRANSPARENT_WORD 0xFFFFu"), std::string::npos);
    EXPECT_NE(key_text.find("#define KEY_TRANSPARENT_RGB 0xFFFFFFu"), std::string::npos);
    EXPECT_EQ(key_text.find("Orlanto"), std::string::npos);
    const Result argb_key = Run({"to-c", Path("bank.bin"), Path("key"), "--format", "argb1555",
                                 "--name", "key", "--key", "FFFFFF"});
    EXPECT_EQ(argb_key.Status, 2);
}

// A real picture of grey zeros: a few kilobytes that decode to `wide` x
// `high` pixels.
Bytes Grey_Bomb(int wide, int high) {
    Picture p;
    p.Colour_Type = PNG_COLOR_TYPE_GRAY;
    p.Wide = wide;
    p.Height = high;
    const std::vector<Bytes> rows(static_cast<std::size_t>(high),
                                  Bytes(static_cast<std::size_t>(wide), 0));
    Bytes out;
    EXPECT_TRUE(Write_Picture(p, rows, &out));
    return out;
}

TEST_F(Png_Reading_Test, HostilePicturesEndAtOnceInLittleMemoryWithOneLine) {
    const std::string too_large = ": The picture of %s pixels is larger than the tool reads "
                                  "(128000 pixels a side, 32768000 in all)";
    auto larger = [&](const std::string& size) {
        std::string text = too_large;
        return text.replace(text.find("%s"), 2, size);
    };
    Write("header_32000.png", Forged_Png(32000, 32000));
    Write("header_46000.png", Forged_Png(46000, 46000));
    Write("bomb_16384.png", Forged_Png(16384, 16384));
    Write("wide.png", Forged_Png(128001, 1));
    Write("text_2gb.png", Forged_Png(8, 8, "tEXt", 0x7FFFFFF0));
    Write("itxt_2gb.png", Forged_Png(8, 8, "iTXt", 0x80000000));
    Write("ztxt.png", Forged_Png(8, 8, "zTXt", 0x7FFFFFF0));
    Write("splt.png", Forged_Png(8, 8, "sPLT", 0x7FFFFFF0));
    Write("bomb_5000.png", Grey_Bomb(5000, 5000)); // 25 M pixels, within the limits
    const std::string damaged = ": The PNG picture is damaged: ";
    const struct Case {
        std::string File;
        std::vector<std::string> Options;
        int Status;
        std::string Message; // after "pixmoor-tool: FILE" or "pixmoor-tool from-png: "
    } cases[] = {
        {"header_32000.png", {"--cell", "8x8"}, 1, larger("32000 x 32000")},
        {"header_46000.png", {"--cell", "8x8", "--count", "1"}, 1, larger("46000 x 46000")},
        {"bomb_16384.png", {}, 1, larger("16384 x 16384")},
        {"wide.png", {"--cell", "1x1", "--count", "1"}, 1, larger("128001 x 1")},
        {"text_2gb.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        {"itxt_2gb.png", {"--cell", "8x8"}, 1, damaged + "PNG unsigned integer out of range"},
        {"ztxt.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        {"splt.png", {"--cell", "8x8"}, 1, damaged + "the file ends inside the picture"},
        // What needs no pixels is checked before any is decoded.
        {"bomb_5000.png", {}, 2, "missing --cell (the picture records no sheet layout)"},
        {"bomb_5000.png",
         {"--cell", "32x32"},
         1,
         ": The sheet of 5000 x 5000 pixels does not divide into cells of 32 x 32"},
        {"bomb_5000.png",
         {"--cell", "8x8"},
         1,
         ": The sheet holds 390625 cells; the bank holds 500 (choose some with --count)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"from-png", Path(c.File), Path("out.bin"), "--format",
                                         "rgb565"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        Result r;
        {
            const pixmoor::testing::Memory_Cap cap(std::uint64_t{100} << 20);
            const auto took = pixmoor::testing::Timed([&] { r = Run(args); });
            EXPECT_LT(took, pixmoor::testing::Hostile_Time_Bound) << c.File;
        }
        EXPECT_EQ(r.Status, c.Status) << c.File;
        if (c.Status == 2)
            EXPECT_EQ(r.Err, "pixmoor-tool from-png: " + c.Message +
                                 " (see pixmoor-tool from-png --help)\n");
        else
            EXPECT_EQ(r.Err, "pixmoor-tool: " + Path(c.File) + c.Message + "\n") << c.File;
        EXPECT_FALSE(Exists("out.bin")) << c.File;
    }
}

TEST_F(Png_Reading_Test, LongTextChunksAreSkippedAndThePictureRead) {
    // A sheet from to-png whose layout text is padded beyond the limit, after
    // a long comment: the text is not used, the pixels are read.
    std::vector<Record> records(2);
    records[1].Wide = 8;
    Write("bank.bin", Bank_File(records));
    ASSERT_EQ(Run({"to-png", Path("bank.bin"), Path("sheet.png"), "--format", "rgb565"}).Status, 0);
    const Bytes sheet = Read("sheet.png");
    Bytes padded(sheet.begin(), sheet.begin() + 33); // signature and header
    Bytes comment(200000, 'c');
    comment[7] = 0;
    Put_Chunk(padded, "tEXt", comment);
    const std::string layout = "Pixmoor sheet";
    Bytes long_layout(layout.begin(), layout.end());
    long_layout.push_back(0);
    const std::string text =
        "cell=32x32 scale=1 columns=2 sizes=32x32,8x32" + std::string(Max_Text_Chunk, ' ');
    long_layout.insert(long_layout.end(), text.begin(), text.end());
    Put_Chunk(padded, "tEXt", long_layout);
    // The rest of the sheet without its own layout text.
    for (std::size_t at = 33; at + 12 <= sheet.size();) {
        const std::size_t length = (std::size_t{sheet[at]} << 24) | (sheet[at + 1] << 16) |
                                   (sheet[at + 2] << 8) | sheet[at + 3];
        if (std::string(sheet.begin() + at + 4, sheet.begin() + at + 8) != "tEXt")
            padded.insert(padded.end(), sheet.begin() + at, sheet.begin() + at + 12 + length);
        at += 12 + length;
    }
    Write("padded.png", padded);
    EXPECT_EQ(Run({"from-png", Path("padded.png"), Path("out.bin"), "--format", "rgb565"}).Status,
              2);
    const Result r = Run(
        {"from-png", Path("padded.png"), Path("out.bin"), "--format", "rgb565", "--cell", "32x32"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Word_At(Read("out.bin"), 0), 2);
    EXPECT_EQ(Word_At(Read("out.bin"), 2 + 2052), 32); // the layout's 8 is not used
}

} // namespace
} // namespace pixmoor::tool::test
