/*
 * Makes GIF frames from sprites and writes them to bytes through giflib. Make_Frame gives every
 * pixel an index into a table of at most 256 entries, keeping the last slot for clear pixels when
 * a key marks any. Encode_Gif writes a screen the size of the largest scaled frame and an optional
 * looping block. Then, for each frame, it writes a control block, a local colour table padded to a
 * power of two, and rows enlarged by repeating cells. giflib writes through Append into a Bytes
 * vector that Encode_Gif owns.
 */
#include "pictures/gif_encoder.h"

#include "core/error.h"

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace pixmoor::pictures {

// This lets Frame_Picture::Transparent go straight into each frame's GraphicsControlBlock.
static_assert(NO_TRANSPARENT_COLOR == -1, "Frame_Picture says -1 for no transparent index");

namespace {

// giflib's output callback: UserData is the Bytes given to EGifOpen, and returning size tells
// giflib every byte was taken.
int Append(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<files::Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

// Closes a GIF left open when an Error leaves Encode_Gif early; the close's own error code is not
// looked at.
struct Gif_Closer {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct Map_Freer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib's write calls report failure as GIF_ERROR; this turns it into an Error naming the part
// being written.
void Check(int result, const char* what) {
    if (result == GIF_ERROR) throw Error(std::string("giflib cannot write the ") + what);
}

GifColorType Gif_Colour(TColor c) {
    return {Get_Red(c), Get_Green(c), Get_Blue(c)};
}

} // namespace

Frame_Picture Make_Frame(const TSprite& s, files::Pixel_Encoding encoding,
                         std::optional<std::uint16_t> key) {
    Frame_Picture f;
    f.Wide = s.Wide;
    f.Height = s.Height;
    const auto cells = static_cast<std::size_t>(f.Wide * f.Height);
    f.Indices.resize(cells);
    // Row by row, each pixel's widened colour, or none where it is clear.
    std::vector<std::optional<TColor>> colour(cells);
    // Ordered by colour value, so a table lists its colours in ascending order rather than in the
    // order they appear. The same sprite always gets the same table, and the 0s are placeholders
    // filled in below.
    std::map<TColor, int> index_of;
    bool has_clear = false;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Wide; ++x) {
            // Sprites are indexed [x][y], while frames are stored row by row at y * Wide + x.
            const TColor c = s.Pixels[x][y];
            std::optional<TColor>& at = colour[static_cast<std::size_t>(y * f.Wide + x)];
            // A pixel that an ARGB1555 save would write clear gets no colour here, and it takes
            // the transparent index at the end.
            if (key && files::Saved_Transparent(c, *key)) {
                has_clear = true;
                continue;
            }
            at = files::Widened_Color(encoding, c);
            index_of.emplace(*at, 0);
        }
    // A clear slot uses one of the 256 entries. So 255 colours with clear pixels still fit
    // exactly, while 256 colours with clear pixels go to the quantizer.
    const int room = has_clear ? 255 : 256;
    if (static_cast<int>(index_of.size()) <= room) {
        // Each colour's index is its place in the table, following the map's order.
        for (auto& [widened, index] : index_of) {
            index = static_cast<int>(f.Colours.size());
            f.Colours.push_back(widened);
        }
        for (std::size_t at = 0; at < cells; ++at)
            if (colour[at]) f.Indices[at] = static_cast<std::uint8_t>(index_of[*colour[at]]);
    } else {
        // More colours than a frame's table holds: giflib's quantizer picks
        // the table for the opaque pixels.
        f.Reduced = true;
        // One entry per opaque pixel in row order, the same order in which `next` walks the
        // quantized result below.
        std::vector<GifByteType> red, green, blue;
        for (const std::optional<TColor>& c : colour)
            if (c) {
                red.push_back(Get_Red(*c));
                green.push_back(Get_Green(*c));
                blue.push_back(Get_Blue(*c));
            }
        // size goes in as the most entries allowed and comes back as the number giflib used. All
        // pixels are passed as one row of red.size().
        int size = room;
        std::vector<GifByteType> quantized(red.size());
        std::vector<GifColorType> table(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(red.size()), 1, &size, red.data(), green.data(),
                              blue.data(), quantized.data(), table.data()) == GIF_ERROR)
            throw Error("giflib cannot reduce the colours of a sprite");
        // Only the entries giflib used are copied, so Colours.size() stays at most room.
        for (int k = 0; k < size; ++k) {
            const GifColorType& t = table[static_cast<std::size_t>(k)];
            f.Colours.push_back(RGB_To_Color(t.Red, t.Green, t.Blue));
        }
        std::size_t next = 0;
        for (std::size_t at = 0; at < cells; ++at)
            if (colour[at]) f.Indices[at] = quantized[next++];
    }
    // The clear index comes after every colour, so it is at most 255. Its black entry only fills
    // the slot, since Encode_Gif marks this index transparent in the frame's control block.
    if (has_clear) {
        f.Transparent = static_cast<int>(f.Colours.size());
        f.Colours.push_back(clBlack);
        for (std::size_t at = 0; at < cells; ++at)
            if (!colour[at]) f.Indices[at] = static_cast<std::uint8_t>(f.Transparent);
    }
    return f;
}

files::Bytes Encode_Gif(std::span<const Frame_Picture> frames, int scale, int delay, bool repeat) {
    // Starting from 1 gives an empty span a 1 x 1 screen rather than a zero-sized one.
    int wide = 1, height = 1;
    for (const Frame_Picture& f : frames) {
        wide = std::max(wide, f.Wide * scale);
        height = std::max(height, f.Height * scale);
    }
    files::Bytes out;
    int error = 0;
    std::unique_ptr<GifFileType, Gif_Closer> gif(EGifOpen(&out, Append, &error));
    if (!gif) throw Error("giflib cannot start a GIF");
    // This makes the file GIF89a, which the graphics control and application extensions written
    // below need.
    EGifSetGifVersion(gif.get(), true);
    // There is no global colour table, because every frame brings its own local one.
    Check(EGifPutScreenDesc(gif.get(), wide, height, 8, 0, nullptr), "screen");
    if (repeat) {
        // The NETSCAPE2.0 block: play the frames over and over.
        static const GifByteType loop[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE), "loop");
        Check(EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0"), "loop");
        Check(EGifPutExtensionBlock(gif.get(), 3, loop), "loop");
        Check(EGifPutExtensionTrailer(gif.get()), "loop");
    }
    std::vector<GifByteType> row;
    for (const Frame_Picture& f : frames) {
        // Each frame clears the canvas it leaves, as frames differ in size.
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, delay, f.Transparent};
        GifByteType extension[4];
        // This packs delay, disposal and transparent index into the 4-byte graphics control
        // extension and returns its length.
        const std::size_t length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                               extension),
              "frame delay");
        // GIF tables come in powers of two from 2 up. For example, 5 colours get a table of 8, and
        // a one-colour frame still gets 2; the padding is black.
        int table = 2;
        while (table < static_cast<int>(f.Colours.size()))
            table *= 2;
        std::vector<GifColorType> colours;
        for (const TColor c : f.Colours)
            colours.push_back(Gif_Colour(c));
        colours.resize(static_cast<std::size_t>(table), GifColorType{0, 0, 0});
        const std::unique_ptr<ColorMapObject, Map_Freer> map(
            GifMakeMapObject(table, colours.data()));
        if (!map) throw Error("giflib cannot make a colour table");
        // Each frame is placed at 0,0, not interlaced, with its own table.
        Check(EGifPutImageDesc(gif.get(), 0, 0, f.Wide * scale, f.Height * scale, false, map.get()),
              "frame");
        row.resize(static_cast<std::size_t>(f.Wide * scale));
        // Output row y reads cell row y / scale and column x / scale, so at scale 3 the pixels
        // 0..2 all repeat cell 0.
        for (int y = 0; y < f.Height * scale; ++y) {
            for (int x = 0; x < f.Wide * scale; ++x)
                row[static_cast<std::size_t>(x)] =
                    f.Indices[static_cast<std::size_t>((y / scale) * f.Wide + x / scale)];
            Check(EGifPutLine(gif.get(), row.data(), static_cast<int>(row.size())), "pixels");
        }
    }
    // Releasing first keeps the deleter from closing the handle a second time, and lets a failing
    // close be reported.
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR) throw Error("giflib cannot finish the GIF");
    return out;
}

} // namespace pixmoor::pictures
