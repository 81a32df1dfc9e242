/*
 * Tests Error_Box_Text, which ends a message with a full stop unless it already has one, then adds
 * the OK/Cancel tail. It breaks only spaceless runs longer than Box_Line_Length, counting
 * characters rather than UTF-8 bytes.
 */
#include "ui/logic/error_box_text.h"

#include <gtest/gtest.h>

namespace pixmoor {
namespace {

TEST(Error_Box_Text, BreaksWordsLongerThanTheBoxMayBe) {
    const std::string tail =
        "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
    const std::size_t n = Box_Line_Length;
    // A word of 2n + 10 letters is cut into pieces of n, n and 10; the last piece keeps the " y"
    // that follows it, and the full stop lands after y.
    const std::string word(2 * n + 10, 'w');
    EXPECT_EQ(Error_Box_Text("x " + word + " y"), "x " + word.substr(0, n) + "\n" +
                                                      word.substr(n, n) + "\n" +
                                                      word.substr(2 * n) + " y." + tail);
    // Lines of shorter words are left to the box, which wraps at spaces.
    const std::string words = std::string(n - 20, 'a') + " " + std::string(n - 20, 'b');
    EXPECT_EQ(Error_Box_Text(words), words + "." + tail);
    const std::string exact(n, 'c');
    EXPECT_EQ(Error_Box_Text(exact + "\n" + exact), exact + "\n" + exact + "." + tail);
    std::string accents; // n characters of two bytes each fit one line
    for (std::size_t i = 0; i < n; ++i)
        accents += "\xC3\xA9";
    // n + 1 accented characters take 2n + 2 bytes, and the break falls after the nth character,
    // between two of its two-byte sequences.
    EXPECT_EQ(Error_Box_Text(accents + "\xC3\xA9"), accents + "\n\xC3\xA9." + tail);
}

TEST(Error_Box_Text, AddsFullStopOnlyWhenMissing) {
    const std::string tail =
        "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
    EXPECT_EQ(Error_Box_Text("File not found"), "File not found." + tail);
    EXPECT_EQ(Error_Box_Text("Done."), "Done." + tail);
}

} // namespace
} // namespace pixmoor
