#include "core/error.h"
#include "core/integer_text.h"

#include <gtest/gtest.h>

namespace pixmoor {
namespace {

TEST(Read_Integer, AcceptsWhatUsersType) {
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

TEST(Error_Box_Text, AddsFullStopOnlyWhenMissing) {
    const std::string tail =
        "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
    EXPECT_EQ(Error_Box_Text("File not found"), "File not found." + tail);
    EXPECT_EQ(Error_Box_Text("Done."), "Done." + tail);
}

} // namespace
} // namespace pixmoor
