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
// First show: what choosing and building the fonts costs before the window's
// first frame, for the texts of both language files (read from the
// ready-to-run folder beside this program's folder) and no names, from a
// cold start (nothing read or learnt yet), median of 5: the fonts found by
// their files in the fonts folder alone, as the program did before it asked
// the system, beside the fonts found by family through GDI first, each with
// the stand-ins in the fonts folder and with an empty one (a Wine prefix
// without Windows' fonts); and what one question to GDI costs.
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
#include "ui/system_fonts.h"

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

std::string namesOf(const std::vector<std::wstring>& used) {
    std::string names;
    for (const std::wstring& name : used)
        names += (names.empty() ? "" : " + ") + (name.empty() ? std::string("built-in") : wideToUtf8(name));
    return names;
}

void firstShow(const char* label, const std::wstring& fonts, FontLookup lookup) {
    CodepointSet inUse;
    std::vector<double> times;
    std::vector<std::wstring> used;
    ImFontAtlas atlas;
    for (int run = 0; run < 5; ++run) {
        forgetFonts();
        times.push_back(secondsOf([&] {
            inUse = codepointsInUse();
            used = buildFontAtlas(atlas, fonts, inUse, lookup);
        }));
    }
    std::printf("%-44s %5.1f ms (first run %5.1f ms)  atlas %4d x %4d  [%s]\n", label, median(times) * 1e3,
                times.front() * 1e3, atlas.TexWidth, atlas.TexHeight, namesOf(used).c_str());
}

void askSystem(const wchar_t* family) {
    SystemFont found;
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(secondsOf([&] { found = findSystemFont(family); }));
    const char* answer = found.answer == FontAnswer::Family       ? "the family"
                         : found.answer == FontAnswer::Substitute ? "a substitute"
                                                                  : "nothing usable";
    std::printf("GDI for %-24s %6.2f ms (first %6.2f ms): %s, %s, %zu bytes\n", wideToUtf8(family).c_str(),
                median(times) * 1e3, times.front() * 1e3, answer, wideToUtf8(found.face).c_str(), found.data.size());
}

// The first show: the language files of the ready-to-run folder, no names.
void measureFirstShow(const fs::path& standIns) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path app = fs::path(std::wstring(self, length)).parent_path().parent_path() / L"app";
    const fs::path texts = fs::temp_directory_path() / L"font-bench-texts";
    const fs::path empty = texts / L"Fonts";
    fs::remove_all(texts);
    fs::create_directories(empty);
    for (const char* file : languageFiles) {
        std::error_code error;
        fs::copy_file(app / file, texts / file, error);
        if (error) std::printf("first show: no %s in %ls\n", file, app.c_str());
    }
    clearCatalogue();
    fs::current_path(texts);
    std::printf("\nfirst show, both language files, from a cold start (median of 5):\n");
    firstShow("files, stand-ins in the fonts folder", standIns.wstring(), FontLookup::FolderOnly);
    firstShow("GDI by family, stand-ins in the fonts folder", standIns.wstring(), FontLookup::System);
    firstShow("files, empty fonts folder", empty.wstring(), FontLookup::FolderOnly);
    firstShow("GDI by family, empty fonts folder", empty.wstring(), FontLookup::System);
    for (const wchar_t* family : {L"Segoe UI", L"Arial", L"DejaVu Sans", L"WenQuanYi Micro Hei", L"Open Sans"})
        askSystem(family);
    fs::current_path(standIns);
    forgetFonts();
    std::error_code error;
    fs::remove_all(texts, error);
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
    std::vector<std::wstring> used = buildFontAtlas(atlas, fonts, inUse, FontLookup::FolderOnly);  // reads the files
    const double build = bestOf(3, [&] { used = buildFontAtlas(atlas, fonts, inUse, FontLookup::FolderOnly); });
    const std::string files = namesOf(used);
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

    measureFirstShow(fonts);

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
