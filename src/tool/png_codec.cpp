#include "tool/png_codec.h"

#include "core/error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <climits>
#include <cstring>
#include <string>

namespace pixmoor::tool {

namespace {

class Qt_Png_Codec : public Sheet_Codec {
  public:
    std::vector<std::uint8_t> Encode_Png(const Sheet& sheet) override {
        // Format_ARGB32 holds 0xAARRGGBB words, not premultiplied, as Sheet does.
        QImage image(sheet.Wide, sheet.Height, QImage::Format_ARGB32);
        if (image.isNull())
            throw Error("A sheet of " + std::to_string(sheet.Wide) + " x " +
                        std::to_string(sheet.Height) + " pixels is too large");
        const auto row_bytes = static_cast<std::size_t>(sheet.Wide) * 4;
        for (int y = 0; y < sheet.Height; ++y)
            std::memcpy(image.scanLine(y), sheet.Row(y), row_bytes);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) throw Error("The PNG picture could not be made");
        return {data.begin(), data.end()};
    }

    Sheet Decode_Picture(std::span<const std::uint8_t> bytes) override {
        QImage image;
        if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
            !image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
            throw Error("The file is not a picture (PNG expected)");
        image = image.convertToFormat(QImage::Format_ARGB32);
        Sheet sheet;
        sheet.Wide = image.width();
        sheet.Height = image.height();
        sheet.Pixels.resize(static_cast<std::size_t>(sheet.Wide) *
                            static_cast<std::size_t>(sheet.Height));
        const auto row_bytes = static_cast<std::size_t>(sheet.Wide) * 4;
        for (int y = 0; y < sheet.Height; ++y)
            std::memcpy(sheet.Row(y), image.constScanLine(y), row_bytes);
        return sheet;
    }
};

} // namespace

std::unique_ptr<Sheet_Codec> Make_Png_Codec() {
    return std::make_unique<Qt_Png_Codec>();
}

} // namespace pixmoor::tool

extern "C" pixmoor::tool::Sheet_Codec* Pixmoor_Tool_Png_Codec() {
    static const auto codec = pixmoor::tool::Make_Png_Codec();
    return codec.get();
}
