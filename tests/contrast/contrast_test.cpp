// Every text at least 4.5:1 against what is behind it (3:1 when large), every edge and mark at least 3:1,
// and text on a tile of any colour readable: the light text where it reaches the ratio, else the dark one.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/contrast.h"
#include "store/records.h"

using namespace plumaro;
using namespace plumaro::contrast;

namespace {

Rgb colour(const char* text) {
    const std::optional<Rgb> parsed = parse(text);
    if (!parsed)
        ADD_FAILURE() << "not a colour: " << text;
    return parsed.value_or(Rgb{});
}

} // namespace

TEST(Contrast, RatiosAsTheStandardGivesThem) {
    struct Case {
        const char* first;
        const char* second;
        double expected;
    };
    // Black on white is 21; a colour on itself is 1; the figures measured on the screens before.
    const Case cases[] = {
        {"#000000", "#ffffff", 21.0}, {"#777777", "#777777", 1.0},  {"#dce4ee", "#008a00", 3.53},
        {"#dce4ee", "#0078d7", 3.51}, {"#dce4ee", "#1f6aa5", 4.47}, {"#0078d7", "#111111", 4.20},
        {"#565b5e", "#111111", 2.75}, {"#dce4ee", "#1ba1e2", 2.26}, {"#dce4ee", "#fa6800", 2.32},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ratio(colour(c.first), colour(c.second)), c.expected, 0.005)
            << c.first << " on " << c.second;
        EXPECT_DOUBLE_EQ(ratio(colour(c.first), colour(c.second)), ratio(colour(c.second), colour(c.first)));
    }
}

TEST(Contrast, ColourTextsReadAndWrite) {
    EXPECT_EQ(parse("#DCE4EE"), (Rgb{0xdc, 0xe4, 0xee}));
    EXPECT_EQ(parse("gray"), (Rgb{0x80, 0x80, 0x80}));
    EXPECT_EQ(colour_text(Rgb{0xdc, 0xe4, 0xee}), "#dce4ee");
    for (const char* bad : {"", "#12345", "#1234567", "123456#", "#12345g", "red"})
        EXPECT_FALSE(parse(bad)) << bad;
}

TEST(Contrast, LargeTextIsFourteenPointBoldOrEighteenPoint) {
    EXPECT_TRUE(is_large_text(18.67, true));
    EXPECT_FALSE(is_large_text(18.6, true));
    EXPECT_FALSE(is_large_text(23.9, false));
    EXPECT_TRUE(is_large_text(24.0, false));
    EXPECT_TRUE(is_large_text(16 * 96 / 72.0, true)); // the tiles' 16 pt bold
}

// Every pair the screens draw reaches what it needs; a text on a coloured background is the one the rule
// picks for it.
TEST(Contrast, EveryDefinedPairIsReadable) {
    for (const Pair& pair : palette_pairs()) {
        const Rgb fore = colour(pair.foreground);
        const Rgb back = colour(pair.background);
        EXPECT_GE(ratio(fore, back), pair.needed) << pair.what << ": " << pair.foreground << " on "
                                                  << pair.background << " is " << ratio(fore, back);
        if (pair.is_text && (fore == light_text || fore == dark_text || fore == white_text)) {
            EXPECT_EQ(fore, readable_text(back, pair.needed)) << pair.what;
        }
    }
}

// The tile rule on a 16-step grid of the RGB cube (mid greys, saturated yellows and greens among them):
// the light text wherever it reaches 3:1 (tile labels are large), else the dark text, which then does.
TEST(Contrast, TileTextIsReadableOnEveryColour) {
    int light = 0;
    int dark = 0;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const Rgb tile{r, g, b};
                const Rgb text = readable_text(tile, large_text);
                const bool light_reaches = ratio(light_text, tile) >= large_text;
                EXPECT_EQ(text, light_reaches ? light_text : dark_text) << colour_text(tile);
                EXPECT_GE(ratio(text, tile), large_text) << colour_text(tile);
                (text == light_text ? light : dark) += 1;
            }
    EXPECT_EQ(light + dark, 16 * 16 * 16);
    EXPECT_GT(light, 0);
    EXPECT_GT(dark, 0);
}

// The default tiles: the light text stays where it was readable, the dark text comes on the light ones.
TEST(Contrast, DefaultTilesKeepTheLightTextWhereItReads) {
    for (const store::SubjectTile& tile : store::default_tiles()) {
        const Rgb background = colour(tile.color.c_str());
        const Rgb text = readable_text(background, large_text);
        EXPECT_GE(ratio(text, background), large_text) << tile.name;
        const bool light_expected =
            tile.name != "Euro" && tile.name != "Géographie" && tile.name != "Mentello";
        EXPECT_EQ(text == light_text, light_expected) << tile.name << " " << tile.color;
    }
}

// Small text on any background: the best of the three is chosen when none reaches 4.5.
TEST(Contrast, SmallTextFallsBackToWhiteThenToTheBest) {
    EXPECT_EQ(readable_text(colour("#1f6aa5"), normal_text), white_text);
    EXPECT_EQ(readable_text(colour("#0078d7"), normal_text), dark_text);
    EXPECT_EQ(readable_text(colour("#111111"), normal_text), light_text);
    for (int grey = 0; grey < 256; grey += 17) {
        const Rgb background{grey, grey, grey};
        const double chosen = ratio(readable_text(background, normal_text), background);
        double best = 0.0;
        for (const Rgb& other : {light_text, dark_text, white_text})
            best = std::max(best, ratio(other, background));
        // Readable whenever one of the three is, and the best of them when none is.
        EXPECT_TRUE(chosen >= normal_text || chosen == best) << colour_text(background);
    }
}
