#include "core/error.h"

#include "core/hex_text.h"

namespace pixmoor {

namespace {

// Length of the UTF-8 sequence at the start of s, or 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8_Length(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

std::string Escape(unsigned char c) {
    if (c == 0) return "\\0";
    return "\\x" + Hex_Digits(c, 2);
}

// Text with control bytes and bytes that are not UTF-8 escaped, cut with
// "..." once it would show more than `limit` characters.
std::string Escaped(std::string_view text, std::size_t limit) {
    std::string shown_text;
    std::size_t shown = 0;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        std::size_t used = c < 0x80 ? 1 : Utf8_Length(text.substr(at));
        const bool plain = used > 0 && c >= 0x20 && c != 0x7F;
        if (!plain) used = 1;
        const std::string piece = plain ? std::string(text.substr(at, used)) : Escape(c);
        const std::size_t width = plain ? 1 : piece.size();
        if (shown + width > limit) {
            shown_text += "...";
            break;
        }
        shown_text += piece;
        shown += width;
        at += used;
    }
    return shown_text;
}

} // namespace

std::string Quote_Text(std::string_view text) {
    return "\"" + Escaped(text, Quote_Length) + "\"";
}

std::string Escape_Text(std::string_view text) {
    return Escaped(text, std::string_view::npos);
}

} // namespace pixmoor
