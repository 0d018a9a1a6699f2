#pragma once
// Contrast between a colour and what lies behind it, as WCAG 2.1 measures it (1 to 21), and the colour
// that text takes on a background: the light text "#dce4ee" wherever it is readable enough, otherwise the
// dark text "#000000", and white in the few places where neither is (a mid blue under small text).
// Also the list of every pair of colours the screens draw one on the other, with the ratio each needs.
// No dependency beyond the standard library.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::contrast {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "#rrggbb" (either case), or "gray" as the style sheets write it; nothing for anything else.
std::optional<Rgb> parse(std::string_view colour_text);
std::string colour_text(Rgb colour); // "#rrggbb"

double relative_luminance(Rgb colour);
double ratio(Rgb first, Rgb second);

// What each kind of thing needs against its background.
inline constexpr double normal_text = 4.5;
inline constexpr double large_text = 3.0; // 18.66 px bold (14 pt) and larger, or 24 px (18 pt) and larger
inline constexpr double graphics = 3.0;   // field edges, focus marks, meaningful lines and shapes

inline constexpr Rgb light_text{0xdc, 0xe4, 0xee};
inline constexpr Rgb dark_text{0x00, 0x00, 0x00};
inline constexpr Rgb white_text{0xff, 0xff, 0xff};

// The light text where it reaches `needed` on `background`, else the dark text where it does, else white
// where it does, else whichever of the three stands out most.
Rgb readable_text(Rgb background, double needed);

// Whether text of this size in pixels (and weight) counts as large.
bool is_large_text(double pixels, bool bold);

struct Pair {
    const char* what;
    const char* foreground;
    const char* background;
    double needed;
    bool is_text = true; // false for an edge or a mark
};

// Every text, edge and mark of the screens with the colour behind it.
const std::vector<Pair>& palette_pairs();

} // namespace plumaro::contrast
