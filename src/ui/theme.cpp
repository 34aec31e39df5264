#include "ui/theme.h"

#include <algorithm>
#include <cmath>

namespace {

Palette lightPalette() {
    Palette p;
    p.text = {0.15f, 0.15f, 0.15f};
    p.dimText = {0.40f, 0.40f, 0.40f};
    p.windowBg = {0.95f, 0.95f, 0.95f};
    p.popupBg = {1.00f, 1.00f, 1.00f};
    p.frameBg = {1.00f, 1.00f, 1.00f};
    p.button = {0.15f, 0.68f, 0.37f};
    p.buttonHovered = {0.18f, 0.80f, 0.44f};
    p.buttonActive = {0.06f, 0.53f, 0.98f};  // the library's default, as the light look always had
    p.header = {0.90f, 0.90f, 0.90f};
    p.headerHovered = {0.85f, 0.85f, 0.85f};
    p.headerActive = {0.80f, 0.80f, 0.80f};
    p.separator = {0.43f, 0.43f, 0.50f};  // the library's default
    p.matchText = {0.00f, 0.38f, 0.17f};  // the buttons' green, dark enough to read as text
    p.matchTextOnHeader = p.matchText;
    return p;
}

// The same layout on dark grey; the buttons a deeper green, so that the light
// text on them reads as well as the dark text on the light ones.
Palette darkPalette() {
    Palette p;
    p.text = {0.95f, 0.95f, 0.95f};
    p.dimText = {0.68f, 0.68f, 0.68f};
    p.windowBg = {0.12f, 0.12f, 0.12f};
    p.popupBg = {0.17f, 0.17f, 0.17f};
    p.frameBg = {0.20f, 0.20f, 0.20f};
    p.button = {0.08f, 0.42f, 0.22f};
    p.buttonHovered = {0.10f, 0.48f, 0.26f};
    p.buttonActive = {0.05f, 0.34f, 0.18f};
    p.header = {0.24f, 0.24f, 0.24f};
    p.headerHovered = {0.28f, 0.28f, 0.28f};
    p.headerActive = {0.32f, 0.32f, 0.32f};
    p.separator = {0.40f, 0.40f, 0.40f};
    p.matchText = {0.50f, 0.90f, 0.60f};  // the buttons' green, light enough to read on dark grey
    p.matchTextOnHeader = p.matchText;
    return p;
}

double contrastRatioOf(const Rgb& a, const Rgb& b);

// fore where it reads on back (4.5:1), else fallback.
Rgb readableOr(const Rgb& fore, const Rgb& back, const Rgb& fallback) {
    return contrastRatioOf(fore, back) >= 4.5 ? fore : fallback;
}

// Only the scheme's colours: text on the window colour, frames outlined,
// hovered and chosen things in the highlight colour.
Palette highContrastPalette(const SystemColors& s) {
    Palette p;
    p.text = s.windowText;
    p.dimText = s.windowText;  // grey text may not read in the user's scheme
    p.windowBg = s.window;
    p.popupBg = s.window;
    p.frameBg = s.window;
    p.button = s.buttonFace;
    p.buttonHovered = s.highlight;
    p.buttonActive = s.highlight;
    p.header = s.highlight;
    p.headerHovered = s.highlight;
    p.headerActive = s.highlight;
    p.separator = s.windowText;
    p.frameBorders = true;
    // The scheme's highlight colour marks a match where it reads on the
    // window (it does in the system's own schemes); otherwise the text colour
    // does, and the underline alone tells the match. On a highlighted row
    // the highlight's own text colour, where it reads.
    p.matchText = readableOr(s.highlight, s.window, s.windowText);
    p.matchTextOnHeader = readableOr(s.highlightText, s.highlight, s.windowText);
    return p;
}

double channel(float value) {
    const double c = std::clamp(static_cast<double>(value), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrastRatioOf(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Theme themeInUse = Theme::Light;
Palette paletteInUse = lightPalette();

}  // namespace

Theme chooseTheme(bool highContrast, bool appsUseLightTheme) {
    if (highContrast) return Theme::HighContrast;
    return appsUseLightTheme ? Theme::Light : Theme::Dark;
}

Palette paletteFor(Theme theme, const SystemColors& system) {
    switch (theme) {
        case Theme::Dark:
            return darkPalette();
        case Theme::HighContrast:
            return highContrastPalette(system);
        case Theme::Light:
            break;
    }
    return lightPalette();
}

double contrastRatio(const Rgb& a, const Rgb& b) { return contrastRatioOf(a, b); }

void setTheme(Theme theme, const SystemColors& system) {
    themeInUse = theme;
    paletteInUse = paletteFor(theme, system);
}

Theme currentTheme() { return themeInUse; }

const Palette& currentPalette() { return paletteInUse; }
