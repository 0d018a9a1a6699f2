// Finding files by a part of their name: capitals, accents, ligatures, decomposed letters, bytes that are
// not UTF-8, and the positions returned in the order the names were added.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/name_search.h"

using plumaro::workspace::NameSearch;
using plumaro::workspace::search_key;

namespace {

// Checks that NameSearch finds names containing a query whatever the case, accents or ligatures on
// either side, and that it reports them by position. Rows of this type feed the parameterized
// test, each giving a name, a query and whether they should match. The plain tests after it cover
// what one pair cannot show: order, repeated matches, borders between names, empty input, and the
// folded text that search_key returns.
struct Case {
    const char* what;
    std::string name;
    std::string query;
    bool found;
};

class NameMatching : public ::testing::TestWithParam<Case> {};

TEST_P(NameMatching, ContainsOnceFolded) {
    const Case& c = GetParam();
    NameSearch search;
    // A decoy at position 0 puts the tested name at 1, so a match must give {1} and not merely
    // something. A new row's query must not occur in "autre.txt" once folded.
    search.add("autre.txt");
    search.add(c.name);
    const std::vector<std::size_t> expected =
        c.found ? std::vector<std::size_t>{1} : std::vector<std::size_t>{};
    EXPECT_EQ(search.matching(c.query), expected) << c.what;
}

// The decomposed rows spell the accent as the bytes CC 81, a combining acute after a plain letter.
// In the invalid row the literal is split after \xFF because the b of "bio" is a hexadecimal digit
// and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatching,
    ::testing::Values(Case{"plain ascii", "devoir-maths.pdf", "maths", true},
                      Case{"capitals in the name", "DEVOIR.PDF", "devoir", true},
                      Case{"capitals in the query", "devoir.pdf", "DEVOIR", true},
                      Case{"accent in the name", "Évaluation.pdf", "evaluation", true},
                      Case{"accent in the query", "evaluation.pdf", "évaluation", true},
                      Case{"capital accented letter", "ÉTÉ.odt", "été", true},
                      Case{"decomposed accent in the name", "E\xCC\x81valuation.pdf", "évaluation", true},
                      Case{"decomposed accent in the query", "évaluation.pdf", "e\xCC\x81val", true},
                      Case{"cedilla", "Leçon 3.odt", "lecon", true},
                      Case{"oe ligature", "Cœur.odt", "coeur", true},
                      Case{"OE capital ligature", "SŒUR.txt", "soeur", true},
                      Case{"ae ligature", "Æsope.pdf", "aesope", true},
                      Case{"sharp s", "Straße.txt", "strasse", true},
                      Case{"fi ligature", "ﬁche.pdf", "fiche", true},
                      Case{"typographic apostrophe", "L’histoire.pdf", "l'histoire", true},
                      Case{"greek capital", "ΑΛΦΑ.txt", "αλφα", true},
                      Case{"different letters", "devoir.pdf", "devoirs", false},
                      Case{"accent does not invent letters", "été.txt", "ete2", false},
                      Case{"invalid bytes in the name still match around them",
                           "cours\xFF"
                           "bio.txt",
                           "bio", true}),
    [](const ::testing::TestParamInfo<Case>& row) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must not differ in punctuation alone: "plain ascii" becomes
        // plain_ascii.
        std::string name = row.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(NameSearch, PositionsInTheOrderAddedAndEachNameOnce) {
    NameSearch search;
    // The first name contains "a" three times but must be reported once; "xa" matches at the very
    // end of the last name.
    for (const char* name : {"a-a-a.txt", "bbb.txt", "A.pdf", "ccc", "xa"})
        search.add(name);
    EXPECT_EQ(search.matching("a"), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(search.matching("A-A"), (std::vector<std::size_t>{0}));
    EXPECT_EQ(search.matching(""), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    // A lone accent folds to nothing: like an empty query, it is in every name.
    EXPECT_EQ(search.matching("\xCC\x81"), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(search.matching("zzz"), (std::vector<std::size_t>{}));
}

TEST(NameSearch, NeverMatchesAcrossTwoNames) {
    NameSearch search;
    // Put end to end, these two names would contain "final".
    search.add("fin");
    search.add("al.txt");
    EXPECT_TRUE(search.matching("final").empty());
    // The explicit length of 6 keeps the NUL inside the query, which would otherwise end at "fin".
    // It checks that a NUL cannot bridge two names either.
    EXPECT_TRUE(search.matching(std::string("fin\0al", 6)).empty());
}

TEST(NameSearch, EmptyNamesAndEmptyIndex) {
    NameSearch empty;
    EXPECT_TRUE(empty.matching("a").empty());
    EXPECT_TRUE(empty.matching("").empty());
    NameSearch search;
    // An empty name still takes position 0, which is why "a" is found at 1.
    search.add("");
    search.add("a");
    EXPECT_EQ(search.matching("a"), (std::vector<std::size_t>{1}));
}

TEST(SearchKey, FoldsWithoutChangingWhatHasNothingToFold) {
    EXPECT_EQ(search_key("abc-123_x.pdf"), "abc-123_x.pdf");
    // Folding can lengthen the text: Œ becomes two letters, so 11 characters give 12.
    EXPECT_EQ(search_key("Élève Œuvre"), "eleve oeuvre");
}

} // namespace
