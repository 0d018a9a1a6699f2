/*
 * Turns colour strings into channel values and measures how far two colours stand apart in
 * brightness. A string goes through parse to an Rgb, ratio compares the luminance of two of them,
 * and readable_text picks a text colour by that ratio. The table at the end keeps its colours as
 * strings, so they need parse before ratio can measure them. It is the only state here, built once
 * and constant afterwards.
 */
#include "app/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace plumaro::contrast {

namespace {

// -1 marks a character that is no hex digit; parse then refuses the whole string.
int hex_digit(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Undoes the sRGB encoding so that channels can be added as amounts of light. Dark values lie on a
// straight segment, the rest on a power curve: 10 (0.0392) is the last whole value on the segment,
// 11 (0.0431) the first on the curve.
double linear_channel(int value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<Rgb> parse(std::string_view text) {
    if (text == "gray" || text == "grey")
        return Rgb{0x80, 0x80, 0x80};
    // The length is tested first, so text[0] is not read on an empty string. Short forms such as
    // "#fff" are refused here too.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::array<int, 6> digits{};
    for (std::size_t at = 0; at < digits.size(); ++at) {
        digits[at] = hex_digit(text[at + 1]);
        if (digits[at] < 0)
            return std::nullopt;
    }
    // Two digits make one channel: "#0078d7" gives 0, 7 * 16 + 8 = 120 and 13 * 16 + 7 = 215.
    return Rgb{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}

std::string colour_text(Rgb colour) {
    // Exactly "#", six digits and the closing zero; the masks below hold each channel to two
    // digits, so a value out of range wraps (256 prints as 00) instead of being cut off.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r & 0xff, colour.g & 0xff, colour.b & 0xff);
    return text;
}

double relative_luminance(Rgb colour) {
    return 0.2126 * linear_channel(colour.r) + 0.7152 * linear_channel(colour.g) +
           0.0722 * linear_channel(colour.b);
}

// The order of the arguments does not matter, since the lighter colour goes on top. The 0.05 keeps
// the divisor above zero on black: white on black gives 1.05 / 0.05 = 21, and equal colours give
// 1.
double ratio(Rgb first, Rgb second) {
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The order of the choices is the preference. On "#0078d7" the light text reaches about 3.5, so it
// is taken when 3.0 is needed; at 4.5 it fails and black, at about 4.67, is returned.
Rgb readable_text(Rgb background, double needed) {
    const std::array<Rgb, 3> choices{light_text, dark_text, white_text};
    for (const Rgb& choice : choices)
        if (ratio(choice, background) >= needed)
            return choice;
    // Reached only when `needed` is above about 4.58, because black or white attains at least that
    // on any background.
    return *std::max_element(choices.begin(), choices.end(), [&](const Rgb& a, const Rgb& b) {
        return ratio(a, background) < ratio(b, background);
    });
}

bool is_large_text(double pixels, bool bold) {
    // At 96 pixels per inch, 18 pt is 24 px and 14 pt is 18.667 px; the limit of 18.66 lies just
    // below, so that bold text of exactly 14 pt counts.
    return pixels >= 24.0 || (bold && pixels >= 18.66);
}

// The returned reference stays valid until the program ends. The colours are literals, not read
// from the screens, so a colour changed there must be changed in its row too.
const std::vector<Pair>& palette_pairs() {
    // The text colours here are those the screens draw: readable_text's choice on each coloured
    // background (the tests check that they are), the hint grey, and the link and heading blue.
    static const std::vector<Pair> pairs = {
        // Text on the panels and rows
        {"text on the screen container", "#dce4ee", "#000000", normal_text},
        {"text on full-screen panels", "#dce4ee", "#111111", normal_text},
        {"text on side bars and the tutorial's text panel", "#dce4ee", "#1a1a1a", normal_text},
        {"text on list rows", "#dce4ee", "#222222", normal_text},
        {"text in fields", "#dce4ee", "#343638", normal_text},
        {"text in the transcript", "#dce4ee", "#1d1e1e", normal_text},
        {"text in drop-down lists and tooltips", "#dce4ee", "#2b2b2b", normal_text},
        {"hint text on full-screen panels", "gray", "#111111", normal_text},
        {"hint text on the screen container", "gray", "#000000", normal_text},
        {"placeholders in fields", "#b4b8bd", "#343638", normal_text},
        {"the sign-up link", "#dce4ee", "#111111", normal_text},
        {"the sign-up link under the mouse", "#dce4ee", "#222222", normal_text},
        {"gradebook headings", "#0078d7", "#000000", large_text},
        // Buttons: readable_text on each background
        {"text on neutral buttons and drop-downs", "#dce4ee", "#333333", normal_text},
        {"text on neutral buttons under the mouse", "#dce4ee", "#292929", normal_text},
        {"text on the eye button", "#dce4ee", "#444444", normal_text},
        {"text on primary buttons", "#000000", "#0078d7", normal_text},
        {"text on primary buttons under the mouse", "#dce4ee", "#005a9e", normal_text},
        {"text on green buttons", "#000000", "#008a00", normal_text},
        {"text on green buttons under the mouse", "#dce4ee", "#006e00", normal_text},
        {"text on red buttons", "#dce4ee", "#a20021", normal_text},
        {"text on red buttons under the mouse", "#dce4ee", "#81001a", normal_text},
        {"text on the gradebook's purple button", "#dce4ee", "#643eaa", normal_text},
        {"text on the theme's buttons", "#ffffff", "#1f6aa5", normal_text},
        {"text on the theme's buttons under the mouse", "#dce4ee", "#144870", normal_text},
        // Edges and marks
        {"field edges on full-screen panels", "#7b8085", "#111111", graphics, false},
        {"field edges on side bars", "#7b8085", "#1a1a1a", graphics, false},
        {"field edges on the screen container", "#7b8085", "#000000", graphics, false},
        {"a refused field's red edge", "#ff0000", "#111111", graphics, false},
        {"the focus ring's white band on the screen container", "#ffffff", "#000000", graphics, false},
        {"the current grade's edge on its row", "#0078d7", "#222222", graphics, false},
        {"the chart's grade line", "#0078d7", "#000000", graphics, false},
        {"the chart's average line", "#60a917", "#000000", graphics, false},
        {"the chart's line at 10/20", "#888888", "#000000", graphics, false},
        // The agenda's lists and windows
        {"hint text in the agenda's homework list", "#b4b8bd", "#343638", normal_text},
        {"overdue homework's heading in its list", "#ff8080", "#343638", normal_text},
        {"hint text in the calendar import's window", "#b4b8bd", "#242424", normal_text},
        {"the tests page's headings", "#0078d7", "#111111", large_text},
    };
    return pairs;
}

} // namespace plumaro::contrast
