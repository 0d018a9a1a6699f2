// Safe folder names, containment of names inside their folder, and where the data folder lies.
#include "store/paths.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

namespace store = plumaro::store;
using namespace plumaro::store::testing_support;

// The unnamed namespace matters here: names_test.cpp has a NameCase with other fields, and two
// different types of one name would break the one-definition rule if both files were linked into
// one program.
struct NameCase {
    const char* label;
    std::string name;
    bool safe;
};

class SafeFolderName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFolderName, IsExactlyOnePathComponent) {
    EXPECT_EQ(store::is_safe_folder_name(GetParam().name), GetParam().safe);
}

// Names made only of dots are refused, three dots included, but a letter beside them is enough to
// pass. Backslash and colon are refused although Linux allows them in a file name. The NUL rows
// give their length so that the NUL is really part of the name.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFolderName,
    ::testing::Values(NameCase{"plain", "Maths", true}, NameCase{"accented", "Géographie", true},
                      NameCase{"inner_spaces_and_dots", "S.V.T. 2", true},
                      NameCase{"leading_dot", ".cache", true}, NameCase{"dots_with_a_letter", "..a", true},
                      NameCase{"empty", "", false}, NameCase{"one_dot", ".", false},
                      NameCase{"two_dots", "..", false}, NameCase{"three_dots", "...", false},
                      NameCase{"slash", "Maths/Algèbre", false}, NameCase{"climbing", "../x", false},
                      NameCase{"absolute", "/tmp/x", false}, NameCase{"backslash", "a\\b", false},
                      NameCase{"drive_colon", "C:", false},
                      NameCase{"nul_inside", std::string("Ma\0ths", 6), false},
                      NameCase{"nul_alone", std::string(1, '\0'), false}),
    LabelName{});

struct ContainedCase {
    const char* label;
    std::string name;
    // No value means that the name must be refused.
    std::optional<std::string> path;
};

class ContainedPath : public ::testing::TestWithParam<ContainedCase> {};

TEST_P(ContainedPath, LiesStrictlyInsideTheUserFolder) {
    // The test creates no folder, so the answer must not depend on one being there.
    const auto path = store::contained_path("/data/user_zoe", GetParam().name);
    if (GetParam().path)
        EXPECT_EQ(path, fs::path(*GetParam().path));
    else
        EXPECT_EQ(path, std::nullopt) << *path;
}

// Dots are resolved before the place is judged: a/../b ends at b and is accepted, a/../../x climbs
// one level too far, and a/.. lands on the container itself, which is not inside it.
// /data/user_zoe_other/x shows that whole components must be compared, since its text does begin
// with /data/user_zoe. The last name is 14 bytes long; system calls would stop at its NUL and see
// just Maths.
INSTANTIATE_TEST_SUITE_P(
    Names, ContainedPath,
    ::testing::Values(
        ContainedCase{"plain", "Maths", "/data/user_zoe/Maths"},
        ContainedCase{"nested", "Maths/Algèbre", "/data/user_zoe/Maths/Algèbre"},
        ContainedCase{"trailing_slash", "Maths/", "/data/user_zoe/Maths"},
        ContainedCase{"leading_dot_component", "./Maths", "/data/user_zoe/Maths"},
        ContainedCase{"dots_and_a_letter_is_a_name", "...", "/data/user_zoe/..."},
        ContainedCase{"backslashes_are_part_of_the_name", "a\\..\\..\\x", "/data/user_zoe/a\\..\\..\\x"},
        ContainedCase{"down_and_back_up", "a/../b", "/data/user_zoe/b"},
        ContainedCase{"absolute_inside", "/data/user_zoe/Abs", "/data/user_zoe/Abs"},
        ContainedCase{"absolute_with_dots_inside", "/data/other/../user_zoe/x", "/data/user_zoe/x"},
        ContainedCase{"climbing", "../x", std::nullopt},
        ContainedCase{"climbing_after_a_step", "a/../../x", std::nullopt},
        ContainedCase{"back_to_the_container", "a/..", std::nullopt},
        ContainedCase{"absolute_outside", "/tmp/x", std::nullopt},
        ContainedCase{"double_slash_absolute", "//tmp/x", std::nullopt},
        ContainedCase{"absolute_sibling_with_the_same_prefix", "/data/user_zoe_other/x", std::nullopt},
        ContainedCase{"absolute_out_and_into_another_user", "/data/user_zoe/../user_bob", std::nullopt},
        ContainedCase{"absolute_container_itself", "/data/user_zoe/", std::nullopt},
        ContainedCase{"one_dot", ".", std::nullopt}, ContainedCase{"two_dots", "..", std::nullopt},
        ContainedCase{"empty", "", std::nullopt},
        ContainedCase{"nul_inside", std::string("Maths\0/../../x", 14), std::nullopt}),
    LabelName{});

TEST(ContainedPathContainer, TrailingSlashAndRelativeContainersWork) {
    EXPECT_EQ(store::contained_path("/data/user_zoe/", "Maths"), fs::path("/data/user_zoe/Maths"));
    EXPECT_EQ(store::contained_path("/data/./user_zoe", "Maths"), fs::path("/data/user_zoe/Maths"));
    // A relative container gives a relative result; it is not made absolute.
    EXPECT_EQ(store::contained_path("base/user_zoe", "Maths"), fs::path("base/user_zoe/Maths"));
    EXPECT_EQ(store::contained_path("base/user_zoe", "../x"), std::nullopt);
    // The root already ends in a slash, so a check that adds one before comparing would look for
    // "//" and refuse this name.
    EXPECT_EQ(store::contained_path("/", "tmp"), fs::path("/tmp"));
}

TEST(UserFolder, IsUserPrefixInsideTheDataFolder) {
    const fs::path base = "/home/zoe/Documents/Plumaro";
    EXPECT_EQ(store::user_folder(base, "Zoé"), base / "user_Zoé");
    EXPECT_EQ(store::user_folder(base, "lucas martin"), base / "user_lucas martin");
    // A user name never names more than one folder, so no account reaches another one's files.
    EXPECT_EQ(store::user_folder(base, "../x"), std::nullopt);
    // With the prefix this becomes user_x/../user_bob, which lies inside the data folder but is
    // bob's folder. Containment alone would let it through, so a name with a slash must be
    // refused. By contrast ".." becomes user_.., an ordinary folder name.
    EXPECT_EQ(store::user_folder(base, "x/../user_bob"), std::nullopt);
    EXPECT_EQ(store::user_folder(base, ".."), base / "user_..");
    EXPECT_EQ(store::user_folder(base, "/../../x"), std::nullopt);
    EXPECT_EQ(store::user_folder(base, "a/../../../etc"), std::nullopt);
    EXPECT_EQ(store::user_folder(base, "/.."), std::nullopt);
    EXPECT_EQ(store::user_folder(base, std::string("a\0b", 3)), std::nullopt);
}

class DefaultBasePath : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // optional tells an unset HOME from an empty one, so TearDown can restore either for the
        // tests that follow.
        if (const char* home = std::getenv("HOME"))
            saved_home = home;
    }
    void TearDown() override {
        if (saved_home)
            ::setenv("HOME", saved_home->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    std::optional<std::string> saved_home;
    TemporaryFolder folder;
};

TEST_F(DefaultBasePath, IsDocumentsPlumaroInHomeAndCreatesNothing) {
    ::setenv("HOME", folder.path().c_str(), 1);
    EXPECT_EQ(store::default_base_path(), folder / "Documents" / "Plumaro");
    // Working out the path must leave the disk alone, so not even Documents may appear.
    EXPECT_TRUE(entry_names(folder.path()).empty());
}

TEST_F(DefaultBasePath, FallsBackToThePasswordDatabaseWithoutHome) {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr)
        GTEST_SKIP() << "no password database entry for this user";
    // The path is copied out now, because getpwuid returns storage that a later lookup may
    // overwrite, and the call under test may do one.
    const fs::path expected = fs::path(entry->pw_dir) / "Documents" / "Plumaro";
    ::unsetenv("HOME");
    EXPECT_EQ(store::default_base_path(), expected);
    ::setenv("HOME", "", 1);
    // An empty HOME counts as unset. Used as it is, it would give the relative path
    // Documents/Plumaro, which depends on the working directory.
    EXPECT_EQ(store::default_base_path(), expected);
}

} // namespace
