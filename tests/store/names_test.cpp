/*
 * Checks two rules for names held as UTF-8: which texts contain a forbidden character, and when
 * two spellings are one name. The first is driven by a table whose label is printed when a row
 * fails. The second compares composed and decomposed accents and pins the composed bytes as the
 * normal form.
 */
#include "store/names.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using plumaro::store::has_forbidden_characters;
using plumaro::store::same_name;

struct NameCase {
    const char* label;
    std::string name;
    bool forbidden;
};

TEST(Names, ForbiddenCharacters) {
    // The NUL row passes its length, because a plain literal would end at the NUL and test just
    // "a". The U+00A0 row splits its literal, as the b is a hex digit and would be read into the
    // \xa0 escape.
    const NameCase cases[] = {
        {"plain", "Zoé", false},
        {"spaces and punctuation", "Histoire-Géo 2", false},
        {"emoji", "Maths 🧮", false},
        {"line feed", "lea\n", true},
        {"tab", "a\tb", true},
        {"NUL", std::string("a\0b", 3), true},
        {"DEL", "a\x7f", true},
        {"C1 control U+0085", "a\xc2\x85", true},
        {"C1 control U+009F", "a\xc2\x9f", true},
        {"U+00A0 is allowed",
         "a\xc2\xa0"
         "b",
         false},
        {"right-to-left override",
         "a\xe2\x80\xae"
         "b",
         true},
        {"left-to-right mark", "a\xe2\x80\x8e", true},
        {"isolate U+2066", "\xe2\x81\xa6x", true},
        {"Arabic letter mark", "\xd8\x9cx", true},
        {"invalid UTF-8", "a\xff", true},
        {"truncated sequence", "a\xc3", true},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(has_forbidden_characters(c.name), c.forbidden) << c.label;
}

TEST(Names, ComposedAndDecomposedAreOneName) {
    EXPECT_TRUE(same_name("Zo\xc3\xa9", "Zoe\xcc\x81"));
    EXPECT_TRUE(same_name("Fran\xc3\xa7"
                          "ais",
                          "Franc\xcc\xa7"
                          "ais"));
    EXPECT_FALSE(same_name("Zoe", "Zo\xc3\xa9"));
    EXPECT_FALSE(same_name("zoé", "Zoé")) << "case still tells names apart";
    EXPECT_EQ(plumaro::store::nfc("Zoe\xcc\x81"), "Zo\xc3\xa9");
}

} // namespace
