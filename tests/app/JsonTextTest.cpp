// JSON text of the state lines: escaping that keeps every line valid JSON, and short numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/JsonText.h"

namespace {

using app::JsonText;

TEST(JsonText, StringsEscapeQuotesBackslashesAndControlCharacters) {
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"BEST", R"("BEST")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"two\nlines", R"("two\nlines")"},
        {"tab\there\r", R"("tab\there\r")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"/", R"("/")"},
        {"Niño ★ 🍾", "\"Niño ★ 🍾\""},     // valid UTF-8 passes as is
        {"bad\xff", R"("bad\ufffd")"},                // a stray byte
        {"cut\xe2\x98", R"("cut\ufffd\ufffd")"},      // a sequence cut short
        {"\xc0\xaf", R"("\ufffd\ufffd")"},            // an overlong '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},  // a UTF-16 surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::String(c.text), c.json) << c.json;
}

TEST(JsonText, NumbersKeepAtMostFourDecimalsAndNoTrailingZeros) {
    struct Case {
        double value;
        const char* json;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-2, "-2"},
        {1.5, "1.5"},
        {0.12344, "0.1234"},
        {0.12346, "0.1235"},
        {359.99991, "359.9999"},
        {-0.00001, "0"},
        {-6.25, "-6.25"},
        {1e7, "10000000"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonText::Number(c.value), c.json) << c.value;
}

}  // namespace
