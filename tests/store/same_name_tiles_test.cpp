// Two tiles of one stored name (another computer's list, a conflict copy): every save and take-in keeps
// both, the n-th tile of a name matched to the n-th.
#include "store/merge.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/store/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace store = plumaro::store;
using store::MergeResult;
using store::SaveOutcome;
using store::TileChange;
using namespace plumaro::store::testing_support;

// Checks lists in which two tiles share a name, where a tile is found by its name and its rank:
// the number of tiles of that name before it, counted from 0. The same rule is followed through a
// change made in memory, a save over a file that was altered meanwhile, and a take-in from a copy.
// Each result goes through shown, which compares name, colour and coefficient but not position;
// tile gives every tile the same position and size.
store::SubjectTile tile(const char* name, const char* color) {
    return {name, color, 6, 0, 1, 1, {}};
}

// "Nouveau/#111111" for each tile, in order.
std::vector<std::string> shown(const std::vector<store::SubjectTile>& tiles) {
    // The coefficient is added only when it differs from 1. std::to_string writes six decimals, so
    // 2.0 ends the text with "/2.000000".
    std::vector<std::string> out;
    for (const store::SubjectTile& one : tiles)
        out.push_back(one.name + "/" + one.color + (one.coef != 1.0 ? "/" + std::to_string(one.coef) : ""));
    return out;
}

// The ranks here are 0 for Maths, 0 for the Nouveau in #111111 and 1 for the one in #222222. The
// cases below rely on this order.
const std::vector<store::SubjectTile> two_new = {tile("Maths", "#008a00"), tile("Nouveau", "#111111"),
                                                 tile("Nouveau", "#222222")};

TEST(SameNameTiles, AChangeActsOnTheTileOfItsRank) {
    struct Case {
        const char* what;
        TileChange change;
        MergeResult result;
        std::vector<std::string> after;
    };
    // The last argument of each change is the rank. Rank 2 asks for a third Nouveau, so the answer
    // is not_found. Restoring adds a tile even though its name is already there twice, but a tile
    // identical to one in the list is not added again.
    const Case cases[] = {
        {"second renamed",
         TileChange::rename(two_new[2], "Latin", 1),
         MergeResult::applied,
         {"Maths/#008a00", "Nouveau/#111111", "Latin/#222222"}},
        {"first renamed",
         TileChange::rename(two_new[1], "Latin", 0),
         MergeResult::applied,
         {"Maths/#008a00", "Latin/#111111", "Nouveau/#222222"}},
        {"second recoloured",
         TileChange::recolour("Nouveau", "#333333", 1),
         MergeResult::applied,
         {"Maths/#008a00", "Nouveau/#111111", "Nouveau/#333333"}},
        {"second deleted",
         TileChange::remove("Nouveau", 1),
         MergeResult::applied,
         {"Maths/#008a00", "Nouveau/#111111"}},
        {"second's coefficient",
         TileChange::set_coefficient("Nouveau", 2.0, 1),
         MergeResult::applied,
         {"Maths/#008a00", "Nouveau/#111111", "Nouveau/#222222/2.000000"}},
        {"a third that is not there",
         TileChange::recolour("Nouveau", "#333333", 2),
         MergeResult::not_found,
         {"Maths/#008a00", "Nouveau/#111111", "Nouveau/#222222"}},
        {"a tile of the same name put back",
         TileChange::restore(tile("Nouveau", "#444444"), 1),
         MergeResult::applied,
         {"Maths/#008a00", "Nouveau/#444444", "Nouveau/#111111", "Nouveau/#222222"}},
        {"the same tile put back twice",
         TileChange::restore(two_new[2], 1),
         MergeResult::not_found,
         {"Maths/#008a00", "Nouveau/#111111", "Nouveau/#222222"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        // apply_change edits the list in place, so each case starts from its own copy. For
        // not_found the list must come out as it went in.
        std::vector<store::SubjectTile> tiles = two_new;
        EXPECT_EQ(store::apply_change(tiles, one.change), one.result);
        EXPECT_EQ(shown(tiles), one.after);
    }
    EXPECT_EQ(store::rank_among_same_name(two_new, 0), 0U);
    EXPECT_EQ(store::rank_among_same_name(two_new, 1), 0U);
    EXPECT_EQ(store::rank_among_same_name(two_new, 2), 1U);
}

// Another computer added a tile meanwhile: the second "Nouveau" recoloured here is the one recoloured in
// the file, and both stay.
TEST(SameNameTiles, AMergedSaveKeepsBoth) {
    TemporaryFolder folder;
    const fs::path user = folder / "user_zoe";
    store::HeldList<store::SubjectTile> held;
    held.records = two_new;
    store::save_whole_tiles(user, held);
    std::vector<store::SubjectTile> other = two_new;
    other.push_back(tile("Physique", "#123456"));
    // Writes past held, as another computer would. The file now has a tile that held does not
    // know, which is why the save below reports merged.
    store::write_user_config(user, other);

    // The list in memory is changed first, then the same change is passed to the save, which
    // applies it to the newer list in the file.
    held.records[2].color = "#333333";
    EXPECT_EQ(store::save_tile_change(user, TileChange::recolour("Nouveau", "#333333", 1), held),
              SaveOutcome::merged);
    const std::vector<std::string> expected = {"Maths/#008a00", "Nouveau/#111111", "Nouveau/#333333",
                                               "Physique/#123456"};
    EXPECT_EQ(shown(store::read_user_config(user).value), expected);
    // The merge works both ways: held must also have gained Physique, or memory and file would
    // differ after the save.
    EXPECT_EQ(shown(held.records), expected);
}

TEST(SameNameTiles, ACopysSecondTileOfANameComesIn) {
    struct Case {
        const char* what;
        std::vector<store::SubjectTile> file;
        std::vector<store::SubjectTile> copy;
        std::vector<std::string> base;
        std::size_t added;
        std::vector<std::string> after;
    };
    // base lists the names both sides had before, repeats included. With Nouveau twice in base,
    // ranks 0 and 1 are known: a copy's tile at rank 1 that the file lacks was deleted here and
    // stays out, while one at rank 2 is new and comes in. A tile present on both sides keeps the
    // colour of the file, so #3 stays and #4 is not taken.
    const Case cases[] = {
        {"one here, two there",
         {tile("Maths", "#1"), tile("Nouveau", "#2")},
         {tile("Maths", "#1"), tile("Nouveau", "#2"), tile("Nouveau", "#3")},
         {"Maths", "Nouveau"},
         1,
         {"Maths/#1", "Nouveau/#2", "Nouveau/#3"}},
        {"two on both sides",
         {tile("Nouveau", "#2"), tile("Nouveau", "#3")},
         {tile("Nouveau", "#2"), tile("Nouveau", "#4")},
         {"Nouveau", "Nouveau"},
         0,
         {"Nouveau/#2", "Nouveau/#3"}},
        {"the second deleted here does not come back",
         {tile("Nouveau", "#2")},
         {tile("Nouveau", "#2"), tile("Nouveau", "#3")},
         {"Nouveau", "Nouveau"},
         0,
         {"Nouveau/#2"}},
        {"a third there comes in",
         {tile("Nouveau", "#2")},
         {tile("Nouveau", "#2"), tile("Nouveau", "#3"), tile("Nouveau", "#4")},
         {"Nouveau", "Nouveau"},
         1,
         {"Nouveau/#2", "Nouveau/#4"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::vector<store::SubjectTile> tiles = one.file;
        EXPECT_EQ(store::take_in_tiles(tiles, one.copy, &one.base), one.added);
        EXPECT_EQ(shown(tiles), one.after);
    }
    // Taken in from a copy on disk, with both tiles of the file kept.
    TemporaryFolder folder;
    const fs::path user = folder / "user_zoe";
    store::HeldList<store::SubjectTile> held;
    held.records = {tile("Nouveau", "#111111"), tile("Nouveau", "#222222")};
    store::save_whole_tiles(user, held);
    std::vector<store::SubjectTile> theirs = held.records;
    theirs.push_back(tile("Nouveau", "#333333"));
    // Written to a separate folder first to get the exact saved form, whose bytes are then placed
    // beside the account's own config.json under another name.
    store::write_user_config(folder / "elsewhere", theirs);
    write_bytes(user / "config-NOMDUPC.json", read_bytes(folder / "elsewhere" / "config.json"));
    const std::vector<store::TakenIn> taken = store::take_in_tile_copies(user, held);
    // Exactly one copy is expected, and the test must stop here otherwise, because the next line
    // reads the first element.
    ASSERT_EQ(taken.size(), 1U);
    EXPECT_EQ(taken[0].added, 1U);
    // Read again from disk, to show that the third tile reached the file and not only the list in
    // memory.
    EXPECT_EQ(shown(store::read_user_config(user).value),
              (std::vector<std::string>{"Nouveau/#111111", "Nouveau/#222222", "Nouveau/#333333"}));
}

} // namespace
