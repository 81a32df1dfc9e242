/*
 * Reserves a picture's pixel memory with one anonymous private mapping that asks the system to
 * fill in all its pages at once, and wraps it in a QImage whose cleanup callback unmaps it. Where
 * that flag is missing or the mapping fails, an ordinary QImage is made instead.
 */
#include "ui/toolkit/picture_memory.h"

#include <sys/mman.h>

#include <cstddef>

namespace pixmoor::ui {

namespace {

struct Mapping {
    void* Start;
    std::size_t Bytes;
};

void Release_Mapping(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->Start, mapping->Bytes);
    delete mapping;
}

} // namespace

QImage Prefaulted_Picture(int width, int height, QImage::Format format) {
#ifdef MAP_POPULATE
    if (width > 0 && height > 0) {
        const int depth = QImage::toPixelFormat(format).bitsPerPixel();
        // Rows aligned to 4 bytes, as QImage's own.
        const qsizetype row_bytes = ((qsizetype{width} * depth + 31) / 32) * 4;
        const auto bytes = static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(height);
        void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (start != MAP_FAILED) {
            auto* mapping = new Mapping{start, bytes};
            QImage picture(static_cast<uchar*>(start), width, height, row_bytes, format,
                           Release_Mapping, mapping);
            if (!picture.isNull()) return picture;
            // The mapping is released here before falling back to an ordinary QImage.
            Release_Mapping(mapping);
        }
    }
#endif
    // Also reached for a zero or negative size, for which QImage gives a null picture.
    return QImage(width, height, format);
}

} // namespace pixmoor::ui
