// What the font costs with 10,000 names in different scripts:
//
//   in use    codepointsInUse: collecting the characters of every name (run
//             again after each change of the entries), best of 5
//   build     buildFontAtlas: choosing the fonts and building the atlas for
//             those characters (a rebuild at run time also uploads the
//             texture), best of 3, font files already read
//   atlas     the texture's width x height and its size as 8-bit alpha, and
//             the number of glyphs
//   idle      refreshFonts when nothing changed (what every frame pays)
//
// For comparison, the last line builds the CJK font with the whole range of
// the UI library's full Chinese table, as a fixed range table would.
//
// Debian's fonts stand in for the Windows ones: Open Sans as segoeui.ttf,
// DejaVu Sans as arial.ttf and, when fonts-wqy-microhei is installed,
// WenQuanYi Micro Hei as msyh.ttc (otherwise the CJK lines say so).
//
// Usage: font_bench.exe
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "common/text.h"
#include "imgui.h"
#include "support/stand_in_fonts.h"
#include "timing.h"
#include "ui/fonts.h"

namespace fs = std::filesystem;

namespace {

constexpr int NAMES = 10000;

std::string utf8Of(char32_t c) { return wideToUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

// NAMES names of four to eight letters drawn from the given alphabet, in a
// fixed pseudo-random order so that every letter is used.
void fillCatalogue(const std::vector<char32_t>& letters) {
    clearCatalogue();
    unsigned seed = 12345;
    for (int i = 0; i < NAMES; ++i) {
        AppEntry entry;
        for (int n = 0; n < 4 + i % 5; ++n) {
            seed = seed * 1103515245u + 12345u;
            entry.name += utf8Of(letters[(seed >> 8) % letters.size()]);
        }
        entry.path = L"C:\\Apps\\" + std::to_wstring(i) + L"\\app.exe";
        appendEntry(std::move(entry));
    }
}

std::vector<char32_t> range(char32_t first, char32_t last) {
    std::vector<char32_t> letters;
    for (char32_t c = first; c <= last; ++c) letters.push_back(c);
    return letters;
}

void measure(const char* label, const std::vector<char32_t>& letters, const std::wstring& fonts) {
    fillCatalogue(letters);
    CodepointSet inUse;
    const double collect = bestOf(5, [&] { inUse = codepointsInUse(); });
    ImFontAtlas atlas;
    std::vector<std::wstring> used = buildFontAtlas(atlas, fonts, inUse);  // reads the font files
    const double build = bestOf(3, [&] { used = buildFontAtlas(atlas, fonts, inUse); });
    std::string files;
    for (const std::wstring& file : used) files += (files.empty() ? "" : " + ") + (file.empty() ? "built-in" : wideToUtf8(file));
    std::printf("%-26s in use %6.1f ms (%5zu chars)  build %7.1f ms  atlas %4d x %4d = %6.0f KB, %5d glyphs  [%s]\n",
                label, collect * 1e3, inUse.size(), build * 1e3, atlas.TexWidth, atlas.TexHeight,
                atlas.TexWidth * atlas.TexHeight / 1024.0, atlas.Fonts[0]->Glyphs.Size, files.c_str());
}

}  // namespace

int main() {
    const fs::path fonts = fs::temp_directory_path() / L"font-bench-fonts";
    fs::remove_all(fonts);
    fs::create_directories(fonts);
    fs::copy_file(OPEN_SANS, fonts / L"segoeui.ttf");
    fs::copy_file(DEJAVU_SANS, fonts / L"arial.ttf");
    const bool cjk = fs::exists(MICRO_HEI);
    if (cjk) fs::copy_file(MICRO_HEI, fonts / L"msyh.ttc");
    fs::current_path(fonts);  // no language files here: the names alone count

    std::printf("%d names each\n", NAMES);
    measure("Latin", range('a', 'z'), fonts.wstring());
    std::vector<char32_t> mixed = range('a', 'z');
    for (char32_t c : range(0x3B1, 0x3C9)) mixed.push_back(c);  // Greek
    for (char32_t c : range(0x430, 0x44F)) mixed.push_back(c);  // Cyrillic
    for (char32_t c : range(0x5D0, 0x5EA)) mixed.push_back(c);  // Hebrew
    measure("Latin Greek Cyrillic Hebr.", mixed, fonts.wstring());
    if (cjk) {
        measure("CJK, 500 characters", range(0x4E00, 0x4E00 + 499), fonts.wstring());
        measure("CJK, 3000 characters", range(0x4E00, 0x4E00 + 2999), fonts.wstring());
        ImFontAtlas full;
        ImFontConfig config;
        config.OversampleH = 1;
        const double build = secondsOf([&] {
            full.AddFontFromFileTTF(wideToUtf8((fonts / L"msyh.ttc").wstring()).c_str(), 18.0f, &config,
                                    full.GetGlyphRangesChineseFull());
            full.Build();
        });
        std::printf("%-26s                            build %7.1f ms  atlas %4d x %4d = %6.0f KB, %5d glyphs\n",
                    "CJK, fixed full table", build * 1e3, full.TexWidth, full.TexHeight,
                    full.TexWidth * full.TexHeight / 1024.0, full.Fonts[0]->Glyphs.Size);
    } else {
        std::printf("CJK: no %ls (fonts-wqy-microhei)\n", MICRO_HEI);
    }

    // Nothing changed since the last look: what each frame pays.
    ImGui::CreateContext();
    setUpFonts();
    const int calls = 1000000;
    const double idle = secondsOf([&] {
        for (int i = 0; i < calls; ++i) refreshFonts();
    });
    std::printf("idle refreshFonts: %.1f ns per frame\n", idle / calls * 1e9);
    ImGui::DestroyContext();

    fs::current_path(fs::temp_directory_path());
    clearCatalogue();
    std::error_code error;
    fs::remove_all(fonts, error);
    return 0;
}
