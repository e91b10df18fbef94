// Field rules and form decoding, case by case: the UTF-8 and number edges that the HTTP
// tests only sample.
#include <gtest/gtest.h>

#include "FormBody.h"
#include "FormRules.h"

namespace upend::leaderboard {
namespace {

TEST(FormRulesTest, Names) {
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"", true},
        {"Vorezid", true},
        {"\xC3\x91\x61nd\xC3\xBA", true},  // "Ñandú"
        {"\xF0\x9F\x8D\xBE", true},        // a 4-byte emoji
        {std::string(32, 'a'), true},
        {std::string(33, 'a'), false},
        {"\xE6\x97\xA5" + std::string(30, 'a'), false},  // 33 bytes, 31 characters
        {"a b", true},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"\x7F", false},
        {"\xC2\x85", false},          // U+0085, a C1 control
        {"\xC0\xAF", false},          // overlong '/'
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE6\x97", false},          // cut short
        {"\x80", false},              // a lone continuation byte
        {"a:b", false},
        {"|", false},
        // Regression: names that show as other names were stored as they came.
        {"\xE2\x80\xAE"
         "abc",
         false},                   // U+202E right-to-left override
        {"a\xE2\x80\xAA", false},  // U+202A
        {"a\xE2\x81\xA6"
         "b",
         false},                   // U+2066 left-to-right isolate
        {"a\xE2\x81\xA9", false},  // U+2069
        {"a\xE2\x80\x8E", false},  // U+200E left-to-right mark
        {"a\xE2\x80\x8F", false},  // U+200F
        {"a\xD8\x9C", false},      // U+061C Arabic letter mark
        {"a\xE2\x80\x8B"
         "b",
         false},                   // U+200B zero-width space
        {"a\xE2\x80\x8D", false},  // U+200D zero-width joiner
        {"a\xE2\x81\xA0", false},  // U+2060 word joiner
        {"\xEF\xBB\xBF"
         "a",
         false},                  // U+FEFF
        {"a\xE2\x80\x8A", true},  // U+200A hair space: visible width
        {"a\xE2\x81\xA5", true},  // U+2065, unassigned, between the ranges
    };
    for (const Case& c : cases) {
        const auto checked = FormRules::Name(c.name);
        EXPECT_EQ(checked.ok(), c.ok) << '"' << c.name << '"';
        EXPECT_EQ(checked.refusal.empty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*checked.value, c.name);
        }
    }
}

TEST(FormRulesTest, ScoresAndCounts) {
    const std::pair<const char*, std::optional<int32_t>> scores[] = {
        {"0", 0},    {"2147483647", 2147483647},
        {"007", 7},  {"2147483648", {}},
        {"-1", {}},  {"+1", {}},
        {" 1", {}},  {"1 ", {}},
        {"1.0", {}}, {"12abc", {}},
        {"", {}},    {"99999999999999999999999", {}},
    };
    for (const auto& [text, expected] : scores) {
        EXPECT_EQ(FormRules::Score(text).value, expected) << text;
    }
    const std::pair<const char*, std::optional<int>> counts[] = {
        {"1", 1}, {"1000", 1000}, {"0", {}}, {"1001", {}}, {"-5", {}}, {"", {}}, {"10x", {}},
    };
    for (const auto& [text, expected] : counts) {
        EXPECT_EQ(FormRules::Count(text).value, expected) << text;
    }
}

TEST(FormRulesTest, TableNamesAllowedToOperators) {
    EXPECT_TRUE(FormRules::IsTableName("HS_Volterin"));
    EXPECT_TRUE(FormRules::IsTableName("a-1"));
    EXPECT_FALSE(FormRules::IsTableName(""));
    EXPECT_FALSE(FormRules::IsTableName("a}b"));  // would break out of a Redis key's braces
    EXPECT_FALSE(FormRules::IsTableName(std::string(65, 'a')));
}

TEST(FormBodyTest, DecodesFields) {
    std::string error;
    const auto form = FormBody::Parse("a=1&name=J%C3%BCrg+en&empty=&flag&&tail=%7C", error);
    ASSERT_TRUE(form) << error;
    EXPECT_EQ(form->Get("a"), "1");
    EXPECT_EQ(form->Get("name"), "J\xC3\xBCrg en");
    EXPECT_EQ(form->Get("empty"), "");
    EXPECT_EQ(form->Get("flag"), "");
    EXPECT_EQ(form->Get("tail"), "|");
    EXPECT_EQ(form->Get("missing"), std::nullopt);
}

TEST(FormBodyTest, RefusesBrokenEscapesAndRepeatedFields) {
    for (const char* body : {"a=%", "a=%4", "a=%g1", "a=1&a=2", "a%=1"}) {
        std::string error;
        EXPECT_FALSE(FormBody::Parse(body, error)) << body;
        EXPECT_FALSE(error.empty());
    }
}

// Regression: each field of a body was checked for a repeat against every field before it,
// so one 8 KiB body of thousands of tiny fields cost n squared work (16 ms), and downloads,
// which are not rate limited, could send such bodies at will. At that size every field is
// still found, and a repeat of the first one at the very end is still caught.
TEST(FormBodyTest, ABodyOfThousandsOfTinyFieldsIsDecodedWhole) {
    std::string body;
    int fields = 0;
    while (body.size() < 8192 - 16) {
        body += (fields ? "&" : "") + std::to_string(fields) + "=" + std::to_string(fields % 7);
        ++fields;
    }
    std::string error;
    const auto form = FormBody::Parse(body, error);
    ASSERT_TRUE(form) << error;
    ASSERT_GT(fields, 1000);
    for (int i = 0; i < fields; ++i) {
        EXPECT_EQ(form->Get(std::to_string(i)), std::to_string(i % 7)) << i;
    }
    EXPECT_EQ(form->Get(std::to_string(fields)), std::nullopt);
    EXPECT_FALSE(FormBody::Parse(body + "&0=1", error));
    EXPECT_EQ(error, "a form field is given twice");
}

}  // namespace
}  // namespace upend::leaderboard
