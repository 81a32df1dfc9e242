/*
 * Tests Read_Integer, which turns typed text into a 32-bit integer or throws Error. It accepts
 * signs, surrounding whitespace, leading zeros and the full int32 range. It refuses anything else
 * with a message naming the text through Quote_Text. Quote_Text escapes bytes that are not
 * readable UTF-8 and cuts long text at 40 shown characters followed by "...".
 */
#include "core/error.h"
#include "core/integer_text.h"

#include <gtest/gtest.h>

namespace pixmoor {
namespace {

TEST(Read_Integer, AcceptsWhatUsersType) {
    // The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"007", 7},
        {"-5", -5},
        {"+12", 12},
        {" 42 ", 42},
        {"\t3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"100000", 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read_Integer(c.text), c.value) << c.text;
}

TEST(Read_Integer, RefusesAnythingElseNamingTheText) {
    // Hex and other prefixes, decimals, inner spaces, stray signs and values one past either end
    // of the range are all refused.
    const char* bad[] = {"",
                         " ",
                         "abc",
                         "12a",
                         "1 2",
                         "-",
                         "+-1",
                         "0x10",
                         "$10",
                         "1.5",
                         "2147483648",
                         "-2147483649",
                         "99999999999999999999"};
    for (const char* text : bad) {
        try {
            Read_Integer(text);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) + "\" is an invalid integer");
        }
    }
}

TEST(Read_Integer, MessageStaysShortAndReadableWhateverTheText) {
    // NUL becomes \0 and other control or invalid bytes become uppercase \xHH, while valid UTF-8
    // is kept. The limit counts shown characters, so 39 x's followed by the two-character \0 would
    // make 41 and the escape is dropped whole, leaving "...".
    const struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"NUL", std::string("3\0", 2), "\"3\\0\" is an invalid integer"},
        {"controls", "\x01\x1F\x7F", "\"\\x01\\x1F\\x7F\" is an invalid integer"},
        {"not UTF-8", "7\xE9\xFF", "\"7\\xE9\\xFF\" is an invalid integer"},
        {"UTF-8 kept", "7\xC3\xA9", "\"7\xC3\xA9\" is an invalid integer"},
        {"40 characters", std::string(40, 'x'),
         "\"" + std::string(40, 'x') + "\" is an invalid integer"},
        {"10 MB of digits", std::string(10 << 20, '1'),
         "\"" + std::string(40, '1') + "...\" is an invalid integer"},
        {"an escape that does not fit", std::string(39, 'x') + '\0',
         "\"" + std::string(39, 'x') + "...\" is an invalid integer"},
    };
    for (const auto& c : cases) {
        try {
            Read_Integer(c.text);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(Quote_Text, CountsShownCharactersAndNeverSplitsOne) {
    std::string accents;
    for (int i = 0; i < 45; ++i)
        accents += "\xC3\xA9"; // é, two bytes each
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "\xC3\xA9";
    // The limit counts characters, not bytes: 45 two-byte é come out as 40 é and "...".
    EXPECT_EQ(Quote_Text(accents), "\"" + forty + "...\"");
    // A cut-off sequence, a surrogate and an overlong form are not valid UTF-8, so each byte is
    // escaped, while the four-byte sequence below is valid and kept.
    EXPECT_EQ(Quote_Text("\xE2\x82"), "\"\\xE2\\x82\"") << "a cut-off sequence";
    EXPECT_EQ(Quote_Text("\xED\xA0\x80"), "\"\\xED\\xA0\\x80\"") << "a surrogate";
    EXPECT_EQ(Quote_Text("\xC0\xAF"), "\"\\xC0\\xAF\"") << "an overlong form";
    EXPECT_EQ(Quote_Text("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\"");
    EXPECT_EQ(Quote_Text(""), "\"\"");
}

} // namespace
} // namespace pixmoor
