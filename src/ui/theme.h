// The window's colours: light, dark or the system's high-contrast colours.
// Pure data and arithmetic, free of platform calls (system_palette_win32.cpp asks the
// system which one applies).
//
// The light palette is the program's own look; the dark one has the same
// layout and reads as well (every text at least 4.5:1 against what it is
// drawn on); the high-contrast one uses only the colours of the user's
// high-contrast scheme.
//
//   chooseTheme(highContrast, appsUseLightTheme)
//       high contrast wins; otherwise dark when apps are to use the dark
//       theme.
//   paletteFor(theme, system)
//       the colours of a theme; system holds the scheme's colours, used only
//       for Theme::HighContrast.
//   contrastRatio(a, b)
//       the contrast of two colours as the accessibility guidelines measure
//       it, from 1 (same luminance) to 21 (black on white).
//   setTheme(theme, system) / currentPalette()
//       the palette the window is drawn with (light until set).
#pragma once

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

enum class Theme { Light, Dark, HighContrast };

// A high-contrast scheme's colours (GetSysColor's).
struct SystemColors {
    Rgb window;         // COLOR_WINDOW
    Rgb windowText;     // COLOR_WINDOWTEXT
    Rgb buttonFace;     // COLOR_BTNFACE
    Rgb highlight;      // COLOR_HIGHLIGHT
    Rgb highlightText;  // COLOR_HIGHLIGHTTEXT
    Rgb grayText;       // COLOR_GRAYTEXT
};

struct Palette {
    Rgb text;
    Rgb dimText;  // the folder line, the search box's hint
    Rgb windowBg;
    Rgb popupBg;
    Rgb frameBg;  // the search box and the language selector
    Rgb button;
    Rgb buttonHovered;
    Rgb buttonActive;
    Rgb header;  // a highlighted or hovered row
    Rgb headerHovered;
    Rgb headerActive;
    Rgb separator;
    bool frameBorders = false;  // frames outlined in the text colour
    // The characters of a row's name that matched the query, drawn in this
    // colour and underlined: on the window, and on a highlighted or hovered
    // row. At least 4.5:1 against what they are drawn on.
    Rgb matchText;
    Rgb matchTextOnHeader;
};

Theme chooseTheme(bool highContrast, bool appsUseLightTheme);
Palette paletteFor(Theme theme, const SystemColors& system);
double contrastRatio(const Rgb& a, const Rgb& b);

void setTheme(Theme theme, const SystemColors& system);
Theme currentTheme();
const Palette& currentPalette();
