// Writes the palette picture as a BMP file: make_palette <path>
#include "asset_makers/palette_picture.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_palette <output.bmp>\n";
        return 2;
    }
    const auto bytes = pixmoor::Encode_BMP24(pixmoor::Make_Palette_Picture());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failed open, write or flush all show in the stream state
    // checked next; that failure exits with 1, a wrong argument count with 2.
    out.close();
    if (!out) {
        std::cerr << "make_palette: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
