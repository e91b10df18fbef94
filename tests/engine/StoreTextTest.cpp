// The store's values as one text (the browser's storage keeps them so): every key and text
// comes back exactly, and a damaged text is refused whole, never read in part.
#include <gtest/gtest.h>

#include "engine/StoreText.h"

namespace engine {
namespace {

TEST(StoreTextTest, EveryValueComesBackExactly) {
    // Both ends of the 32-bit range, and a key holding a tab, the character that separates fields
    // in the text.
    const StoreText::Ints ints = {
        {"estrellas", 3}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"tab\tkey", -1}};
    // The "slashes" value holds a backslash followed by the letter n, which must not come back as
    // a line break.
    const StoreText::Texts texts = {
        {"Nickname", "Ana"},      {"empty", ""},         {"lines", "one\ntwo\r\nthree"},
        {"slashes", "a\\nb\\\\"}, {"utf8", "Zoë 🍾"}, {"tabs", "\tx\t"}};
    std::string problem;
    const auto read = StoreText::Read(StoreText::Write(ints, texts), problem);
    // Stops here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->ints, ints);
    EXPECT_EQ(read->texts, texts);
}

TEST(StoreTextTest, AnEmptyStoreIsJustItsHeader) {
    std::string problem;
    const auto read = StoreText::Read(StoreText::Write({}, {}), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_TRUE(read->ints.empty());
    EXPECT_TRUE(read->texts.empty());
}

TEST(StoreTextTest, ADamagedTextIsRefusedWhole) {
    // The damaged records start from the accepted form: this header line, then lines of kind (i or
    // t), key and value, separated by tabs and each ended by a newline.
    const std::string header = "upend-progress 1\n";
    // "cut short" lacks only its final newline, and 2147483648 is one more than INT32_MAX.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another program's text", "{\"estrellas\": 3}"},
        {"a later format", "upend-progress 2\ni\tx\t1\n"},
        {"cut short", header + "i\testrellas\t3\nt\tNickname\tAn"},
        {"unknown kind", header + "f\tx\t1.5\n"},
        {"integer too large", header + "i\tx\t2147483648\n"},
        {"integer with junk", header + "i\tx\t12abc\n"},
        {"no integer", header + "i\tx\t\n"},
        {"missing field", header + "t\tNickname\n"},
        {"extra field", header + "t\tNickname\tAna\tmore\n"},
        {"empty key", header + "i\t\t1\n"},
        {"bad escape", header + "t\tNickname\tA\\qna\n"},
        {"escape at the end", header + "t\tNickname\tAna\\\n"},
        {"a good line after a bad one", header + "i\tx\tone\ni\ty\t2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        // Even the last case, whose second record is valid, must return nothing at all.
        EXPECT_FALSE(StoreText::Read(c.text, problem));
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
}  // namespace engine
