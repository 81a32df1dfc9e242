#pragma once
// PNG pictures of every colour type and bit depth written with libpng's own
// writer, with the samples they store and the pixels a reader of stored
// values must give for them. Used by the tests of the PNG codec and of
// from-png.

#include "png_forge.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pixmoor::testing::png {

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

inline int Channels_Of(int colour_type) {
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
inline std::uint32_t To_8(std::uint32_t v, int depth) {
    const std::uint32_t top = (1u << depth) - 1u;
    return (v * 255u + top / 2u) / top;
}

inline Picture Make_Picture(int colour_type, int depth, bool interlaced, bool trns, unsigned seed) {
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

[[noreturn]] inline void On_Error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
inline void On_Warning(png_structp, png_const_charp) {}
inline void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
inline void No_Flush(png_structp) {}

// The rows packed at the bit depth, big-endian samples, as the format stores them.
inline std::vector<Bytes> Packed_Rows(const Picture& p) {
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
inline bool Write_Picture(const Picture& p, const std::vector<Bytes>& rows, Bytes* out) {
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

inline Bytes Png_Of(const Picture& p) {
    Bytes out;
    EXPECT_TRUE(Write_Picture(p, Packed_Rows(p), &out));
    return out;
}

} // namespace pixmoor::testing::png
