#include "ui/theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A dark high-contrast scheme (white on black, yellow-ish highlight), as the
// system's own "High Contrast Black" has it.
SystemColors blackScheme() {
    SystemColors s;
    s.window = {0, 0, 0};
    s.windowText = {1, 1, 1};
    s.buttonFace = {0, 0, 0};
    s.highlight = {0.10f, 0.92f, 1.00f};
    s.highlightText = {0, 0, 0};
    s.grayText = {0.25f, 1.00f, 0.25f};
    return s;
}

TEST(ContrastRatio, KnownPairs) {
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {1, 1, 1}), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio({1, 1, 1}, {0, 0, 0}), 21.0, 0.01);  // either order
    EXPECT_NEAR(contrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio({0.4667f, 0.4667f, 0.4667f}, {1, 1, 1}), 4.48, 0.02);  // #777 on white
    EXPECT_NEAR(contrastRatio({1, 0, 0}, {1, 1, 1}), 4.0, 0.01);                     // pure red on white
}

TEST(ChooseTheme, HighContrastWins) {
    EXPECT_EQ(chooseTheme(false, true), Theme::Light);
    EXPECT_EQ(chooseTheme(false, false), Theme::Dark);
    EXPECT_EQ(chooseTheme(true, true), Theme::HighContrast);
    EXPECT_EQ(chooseTheme(true, false), Theme::HighContrast);
}

// Every text of the window against what it is drawn on: at least 4.5:1.
TEST(Palettes, TextReads) {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        const Palette p = paletteFor(theme, {});
        const struct {
            const char* what;
            Rgb fore, back;
        } pairs[] = {
            {"text on the window", p.text, p.windowBg},
            {"text on a menu", p.text, p.popupBg},
            {"text in the search box", p.text, p.frameBg},
            {"text on a button", p.text, p.button},
            {"text on a hovered button", p.text, p.buttonHovered},
            {"text on a highlighted row", p.text, p.header},
            {"text on a hovered row", p.text, p.headerHovered},
            {"the folder line", p.dimText, p.windowBg},
            {"a marked match on the window", p.matchText, p.windowBg},
            {"a marked match on a highlighted row", p.matchTextOnHeader, p.header},
            {"a marked match on a hovered row", p.matchTextOnHeader, p.headerHovered},
            {"a marked match on a pressed row", p.matchTextOnHeader, p.headerActive},
        };
        for (const auto& pair : pairs)
            EXPECT_GE(contrastRatio(pair.fore, pair.back), 4.5)
                << pair.what << (theme == Theme::Light ? " (light)" : " (dark)");
        if (theme == Theme::Dark) {
            EXPECT_GE(contrastRatio(p.text, p.buttonActive), 4.5) << "text on a pressed button (dark)";
            EXPECT_GE(contrastRatio(p.dimText, p.frameBg), 4.5) << "the search box's hint (dark)";
            EXPECT_GE(contrastRatio(p.text, p.headerActive), 4.5) << "text on a pressed row (dark)";
        }
    }
}

TEST(Palettes, DarkIsDarkAndLightIsLight) {
    const Rgb black{0, 0, 0};
    EXPECT_LT(contrastRatio(paletteFor(Theme::Dark, {}).windowBg, black), 1.5);
    EXPECT_GT(contrastRatio(paletteFor(Theme::Light, {}).windowBg, black), 15.0);
}

TEST(Palettes, HighContrastUsesOnlyTheSchemesColours) {
    const SystemColors s = blackScheme();
    const Palette p = paletteFor(Theme::HighContrast, s);
    auto same = [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    auto fromScheme = [&](const Rgb& c) {
        return same(c, s.window) || same(c, s.windowText) || same(c, s.buttonFace) || same(c, s.highlight) ||
               same(c, s.highlightText) || same(c, s.grayText);
    };
    for (const Rgb& c : {p.text, p.dimText, p.windowBg, p.popupBg, p.frameBg, p.button, p.buttonHovered, p.buttonActive,
                         p.header, p.headerHovered, p.headerActive, p.separator, p.matchText, p.matchTextOnHeader})
        EXPECT_TRUE(fromScheme(c)) << c.r << " " << c.g << " " << c.b;
    EXPECT_TRUE(same(p.text, s.windowText));
    EXPECT_TRUE(same(p.windowBg, s.window));
    EXPECT_TRUE(p.frameBorders);
}

// A match is marked in the light and dark looks by a colour of its own; in
// high contrast by the scheme's highlight colour where that reads on the
// window, else by the text colour (the underline marks it then).
TEST(Palettes, MarkedMatchesReadInEveryScheme) {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        const Palette p = paletteFor(theme, {});
        // Green beside grey: a hue of its own, whatever their luminance.
        const float apart = std::max({std::abs(p.matchText.r - p.text.r), std::abs(p.matchText.g - p.text.g),
                                      std::abs(p.matchText.b - p.text.b)});
        EXPECT_GE(apart, 0.2f) << "a mark differs from the text";
    }
    auto same = [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    SystemColors white;  // the system's "High Contrast White": purple highlight
    white.window = {1, 1, 1};
    white.windowText = {0, 0, 0};
    white.highlight = {0.22f, 0.0f, 0.43f};
    white.highlightText = {1, 1, 1};
    SystemColors pale = white;  // a highlight too pale for text on white, and white text on it
    pale.highlight = {0.85f, 0.85f, 1.0f};
    const struct {
        const char* scheme;
        SystemColors colors;
        Rgb onWindow, onHeader;
    } cases[] = {
        {"black", blackScheme(), blackScheme().highlight, blackScheme().highlightText},
        {"white", white, white.highlight, white.highlightText},
        {"pale", pale, pale.windowText, pale.windowText},
    };
    for (const auto& c : cases) {
        const Palette p = paletteFor(Theme::HighContrast, c.colors);
        EXPECT_TRUE(same(p.matchText, c.onWindow)) << c.scheme;
        EXPECT_TRUE(same(p.matchTextOnHeader, c.onHeader)) << c.scheme;
        EXPECT_GE(contrastRatio(p.matchText, p.windowBg), 4.5) << c.scheme;
    }
}

TEST(SetTheme, ChangesThePaletteInUse) {
    setTheme(Theme::Dark, {});
    EXPECT_EQ(currentTheme(), Theme::Dark);
    EXPECT_LT(currentPalette().windowBg.r, 0.5f);
    setTheme(Theme::HighContrast, blackScheme());
    EXPECT_EQ(currentPalette().windowBg.r, 0.0f);
    setTheme(Theme::Light, {});
    EXPECT_GT(currentPalette().windowBg.r, 0.5f);
}

}  // namespace
