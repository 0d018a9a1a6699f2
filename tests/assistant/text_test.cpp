/*
 * Checks how text is trimmed and decoded when it may hold Unicode white space or malformed UTF-8.
 * A table drives trimmed, and a separate test calls next_code_point directly for both the
 * character it returns and the position it leaves. Together they fix one rule: bytes that do not
 * decode are never taken for white space, and decoding steps over them one at a time.
 */
#include "assistant/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace plumaro::assistant {
namespace {

struct TrimCase {
    std::string name;
    std::string text;
    std::string expected;
};

// Rows show by name in test output.
void PrintTo(const TrimCase& row, std::ostream* out) {
    *out << row.name;
}

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesWhiteSpaceAtBothEnds) {
    const TrimCase& row = GetParam();
    EXPECT_EQ(std::string(trimmed(row.text)), row.expected);
}

// "\xc0\xa0" is an overlong form of the plain space (0x20), so it must stay. "\xe3\x80" is the
// start of U+3000 without its last byte: the real space after it goes, the two bytes remain. The
// overlong literals are split because the letter a would otherwise be read as a hex digit.
INSTANTIATE_TEST_SUITE_P(Texts, TrimTest,
                         ::testing::ValuesIn(std::vector<TrimCase>{
                             {"Nothing", "", ""},
                             {"OnlyWhiteSpace", " \t\n\r\v\f", ""},
                             {"AsciiSpaces", "  a b  ", "a b"},
                             {"VisibleEndsKeepWhatIsBetween", "a \t b", "a \t b"},
                             {"SingleVisibleCharacter", "~", "~"},
                             {"WhiteSpaceAtTheEndOnly", "1+1\t", "1+1"},
                             {"WhiteSpaceAtTheStartOnly", "\v1+1", "1+1"},
                             {"CarriageReturnOfWindowsLine", "bonjour\r", "bonjour"},
                             {"NoBreakSpaces", "\u00a0a\u202f", "a"},
                             {"IdeographicAndEmSpaces", "\u3000\u2003a\u2028\u2029", "a"},
                             {"NextLineControl", "\u0085a\u0085", "a"},
                             {"ZeroWidthSpaceIsKept", "\u200ba\u200b", "\u200ba\u200b"},
                             {"AccentedLetterAtEnd", " é ", "é"},
                             {"MalformedBytesAreKept", " \xff a \xe2\x80 ", "\xff a \xe2\x80"},
                             {"TruncatedSequenceBeforeSpace", "a\xe3\x80 ", "a\xe3\x80"},
                             {"OverlongSpaceIsNotSpace",
                              "\xc0\xa0"
                              "a\xc0\xa0",
                              "\xc0\xa0"
                              "a\xc0\xa0"},
                             {"StrayContinuationBytes", "\x80\x80\x80\x80 ", "\x80\x80\x80\x80"},
                         }),
                         [](const ::testing::TestParamInfo<TrimCase>& row) { return row.param.name; });

TEST(CodePoints, MalformedSequencesAdvanceOneByte) {
    // In order: an overlong slash, a surrogate (U+D800), a value above U+10FFFF, a sequence cut
    // short, and a byte that UTF-8 never uses.
    const std::vector<std::string> malformed{"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82",
                                             "\xff"};
    for (const std::string& text : malformed) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::size_t position = 0;
        EXPECT_EQ(next_code_point(text, position), replacement_character);
        // Advancing by one byte, whatever length the lead byte announces, keeps a valid character
        // that follows from being swallowed.
        EXPECT_EQ(position, 1u);
    }
    // The well-formed counterpart of the truncated row: with its third byte, 0x2000 + 0x80 + 0x2c
    // gives U+20AC and the position moves by three.
    const std::string euro = "\xe2\x82\xac";
    std::size_t position = 0;
    EXPECT_EQ(next_code_point(euro, position), U'\u20ac');
    EXPECT_EQ(position, 3u);
}

} // namespace
} // namespace plumaro::assistant
