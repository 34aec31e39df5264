#include "ui/fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "catalog/language.h"
#include "catalog/scan_folders.h"
#include "imgui.h"
#include "support/catalog_state.h"
#include "support/stand_in_fonts.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char32_t WHITE_SQUARE = 0x25A1;
constexpr char32_t PRIVATE_USE = 0xE000;  // in no font here

// A fonts folder inside the test's own folder, holding the named stand-ins.
struct FontsFolder {
    TempFolder temp;
    std::wstring path = (temp.path() / "Fonts").wstring();

    FontsFolder(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> files) {
        fs::create_directories(path);
        for (const auto& [name, source] : files) fs::copy_file(source, fs::path(path) / name);
    }
};

CodepointSet baseAnd(const std::string& text) {
    CodepointSet codepoints;
    addBaseCodepoints(codepoints);
    addCodepoints(text, codepoints);
    return codepoints;
}

bool drawnAsItself(ImFont* font, char32_t c) { return font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr; }

bool drawnAsPlaceholder(ImFont* font, char32_t c) {
    const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(c));
    return glyph == font->FallbackGlyph && glyph->Visible && !drawnAsItself(font, c);
}

const std::wstring MAIN = L"segoeui.ttf";
const std::wstring ARIAL = L"arial.ttf";

}  // namespace

class FontAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(OPEN_SANS)) << "scripts/setup.sh installs fonts-open-sans";
        ASSERT_TRUE(fs::exists(DEJAVU_SANS)) << "scripts/setup.sh installs fonts-dejavu-core";
        ASSERT_TRUE(fs::exists(MICRO_HEI)) << "scripts/setup.sh installs fonts-wqy-microhei";
    }
    ImFontAtlas atlas;
};

// Greek comes from the main font, which has it; Armenian and Hebrew from the
// next font that has them; a character no font has is a visible white square.
TEST_F(FontAtlas, MergesTheFontsThatHaveTheCharactersInUse) {
    FontsFolder fonts{{L"segoeui.ttf", OPEN_SANS}, {L"arial.ttf", DEJAVU_SANS}};
    const std::string names =
        "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 "  // Ωμέγα
        "\xD4\xB2\xD5\xA1\xD6\x80\xD5\xA5\xD6\x82 "  // Բարեւ
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "          // שלום
        "\xEE\x80\x80";                              // U+E000
    EXPECT_EQ(buildFontAtlas(atlas, fonts.path, baseAnd(names), FontLookup::FolderOnly),
              (std::vector<std::wstring>{MAIN, ARIAL}));
    ImFont* font = atlas.Fonts[0];
    ASSERT_EQ(atlas.Fonts.Size, 1) << "one font, the others merged into it";
    EXPECT_EQ(font->FontSize, 18.0f);
    for (const char32_t c : {0x41, 0xE7, 0x11F, 0x3A9, 0x3B3, 0x532, 0x582, 0x5E9, 0x5DD})
        EXPECT_TRUE(drawnAsItself(font, c)) << std::hex << c;
    EXPECT_EQ(font->FallbackChar, WHITE_SQUARE);
    EXPECT_TRUE(drawnAsPlaceholder(font, PRIVATE_USE));
    EXPECT_FALSE(drawnAsItself(font, 0x3B4)) << "δ is not in use";
}

// Chinese and Japanese names take their characters from the first font of a
// collection file; fonts earlier in the order that are not there are skipped.
TEST_F(FontAtlas, TakesCjkFromAFontCollection) {
    FontsFolder fonts{{L"segoeui.ttf", OPEN_SANS}, {L"msyh.ttc", MICRO_HEI}};
    const std::string names =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "  // 日本語
        "\xE3\x81\x8B\xE3\x81\xAA "              // かな
        "\xE4\xB8\xAD\xE6\x96\x87";              // 中文
    EXPECT_EQ(buildFontAtlas(atlas, fonts.path, baseAnd(names), FontLookup::FolderOnly),
              (std::vector<std::wstring>{MAIN, L"msyh.ttc"}));
    for (const char32_t c : {0x65E5, 0x672C, 0x8A9E, 0x304B, 0x306A, 0x4E2D, 0x6587})
        EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], c)) << std::hex << c;
    EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], 'A')) << "Latin still from the main font";
    EXPECT_FALSE(drawnAsItself(atlas.Fonts[0], 0x4E00)) << "only the characters in use";
}

// A font that adds nothing is left out, and the placeholder is taken from a
// font in use: here the main font's U+FFFD.
TEST_F(FontAtlas, UsesOnlyFontsThatAddCharacters) {
    FontsFolder fonts{{L"segoeui.ttf", OPEN_SANS}, {L"arial.ttf", DEJAVU_SANS}};
    EXPECT_EQ(buildFontAtlas(atlas, fonts.path, baseAnd("Notepad \xD0\x96"), FontLookup::FolderOnly),
              (std::vector<std::wstring>{MAIN}));
    EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], 0x416));  // Ж
    EXPECT_EQ(atlas.Fonts[0]->FallbackChar, 0xFFFD);
    EXPECT_TRUE(drawnAsPlaceholder(atlas.Fonts[0], PRIVATE_USE));
    EXPECT_TRUE(drawnAsPlaceholder(atlas.Fonts[0], 0x5E9)) << "Hebrew was not in use";
}

// Without the main font the built-in one is the base: Latin-1 as before, and
// other scripts from whatever fonts there are; with no font at all the
// compiled-in one draws the Turkish letters and the placeholder, and what it
// lacks is that placeholder, never the built-in '?'.
TEST_F(FontAtlas, BuiltInFontWhenTheMainFontIsMissing) {
    {
        FontsFolder fonts{{L"arial.ttf", DEJAVU_SANS}};
        EXPECT_EQ(buildFontAtlas(atlas, fonts.path, baseAnd("\xCE\xA9"), FontLookup::FolderOnly),
                  (std::vector<std::wstring>{L"", ARIAL}));
        EXPECT_EQ(atlas.Fonts[0]->FontSize, 13.0f);
        EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], 0xE9));
        EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], 0x3A9));
        EXPECT_EQ(atlas.Fonts[0]->FallbackChar, WHITE_SQUARE);
    }
    FontsFolder empty{};
    EXPECT_EQ(buildFontAtlas(atlas, empty.path, baseAnd("\xCE\xA9"), FontLookup::FolderOnly),
              (std::vector<std::wstring>{L"", LAST_FALLBACK_FONT}));
    for (const char32_t c : {0x11E, 0x11F, 0x130, 0x131, 0x15E, 0x15F})
        EXPECT_TRUE(drawnAsItself(atlas.Fonts[0], c)) << std::hex << c;
    EXPECT_EQ(atlas.Fonts[0]->FallbackChar, WHITE_SQUARE);
    EXPECT_TRUE(drawnAsPlaceholder(atlas.Fonts[0], 0x3A9)) << "Greek is in no language file";
}

// A font file that is not a font is passed over like a missing one.
TEST_F(FontAtlas, SkipsBrokenFontFiles) {
    FontsFolder fonts{{L"arial.ttf", DEJAVU_SANS}};
    writeBytes(fs::path(fonts.path) / "segoeui.ttf", "not a font");
    writeBytes(fs::path(fonts.path) / "seguisym.ttf", "");
    EXPECT_EQ(buildFontAtlas(atlas, fonts.path, baseAnd("\xCE\xA9"), FontLookup::FolderOnly),
              (std::vector<std::wstring>{L"", ARIAL}));
}

// Whatever fonts the system has, every character of both language files is
// drawn as itself: with no font at all but the compiled-in one, with what the
// system offers by family, and as the window sets its fonts up.
TEST_F(FontAtlas, DrawsEveryCharacterOfTheLanguageFiles) {
    CodepointSet texts;
    for (const char* file : languageFiles) addCodepoints(readBytes(testProgramFolder() / file), texts);
    ASSERT_TRUE(texts.count(0x11F) && texts.count(0x131) && texts.count(0x15F)) << "ğ ı ş in turkish.lng";
    auto expectEveryCharacter = [&](ImFont* font, const char* how) {
        for (const char32_t c : texts) EXPECT_TRUE(drawnAsItself(font, c)) << how << ": U+" << std::hex << c;
    };
    for (const FontLookup lookup : {FontLookup::FolderOnly, FontLookup::System}) {
        FontsFolder empty{};
        for (const char* file : languageFiles) fs::copy_file(testProgramFolder() / file, file);
        resetCatalogueState();
        forgetFonts();
        buildFontAtlas(atlas, empty.path, codepointsInUse(), lookup);
        expectEveryCharacter(atlas.Fonts[0], lookup == FontLookup::System ? "system" : "no fonts");
    }
    TempFolder folder;
    for (const char* file : languageFiles) fs::copy_file(testProgramFolder() / file, file);
    ImGui::CreateContext();
    setUpFonts();
    expectEveryCharacter(ImGui::GetIO().Fonts->Fonts[0], "the window's fonts");
    ImGui::DestroyContext();
    forgetFonts();
}

// The atlas holds the characters in use, not one glyph per name: ten
// thousand Latin names make it no larger than one does.
TEST_F(FontAtlas, StaysSmallWithManyLatinNames) {
    FontsFolder fonts{{L"segoeui.ttf", OPEN_SANS}, {L"arial.ttf", DEJAVU_SANS}};
    resetCatalogueState();
    appendEntry(makeEntry("Notepad", L"C:\\n.exe"));
    buildFontAtlas(atlas, fonts.path, codepointsInUse(), FontLookup::FolderOnly);
    const int oneName = atlas.TexWidth * atlas.TexHeight;
    for (int i = 0; i < 10000; ++i)
        appendEntry(makeEntry("Program \xC3\xA7" + std::to_string(i * 7919), L"C:\\p" + std::to_wstring(i) + L".exe"));
    buildFontAtlas(atlas, fonts.path, codepointsInUse(), FontLookup::FolderOnly);
    std::printf("atlas: %d x %d with 1 name, %d x %d with 10001\n", oneName / atlas.TexHeight, atlas.TexHeight,
                atlas.TexWidth, atlas.TexHeight);
    EXPECT_EQ(atlas.TexWidth * atlas.TexHeight, oneName);
    EXPECT_LE(atlas.TexWidth * atlas.TexHeight, 512 * 256);
    resetCatalogueState();
}

// What is drawn: both language files (whichever is in use), the table in
// use, every name, the scanned folder and the hidden folders; nothing else.
TEST(CodepointsInUse, TextsOfTheWindow) {
    TempFolder folder;
    resetCatalogueState();
    writeBytes("turkish.lng", "TITLE=\xCE\xB1\r\n");        // α
    writeBytes("english.lng", "TITLE=\xD0\xB1\r\n");        // б
    translations["X"] = "\xD7\x90";                         // א
    appendEntry(makeEntry("\xE6\x97\xA5", L"C:\\a.exe"));   // 日
    appFolder = L"C:\\\u0915";                              // क
    hiddenPaths.insert(L"C:\\\u0915\\\u0416\u0443\u043A");  // Жук, in the Hidden list
    CodepointSet expected;
    addBaseCodepoints(expected);
    expected.insert({0x3B1, 0x431, 0x5D0, 0x65E5, 0x915, 0x416, 0x443, 0x43A});
    EXPECT_EQ(codepointsInUse(), expected);

    // The names' characters are kept between calls, and follow every change
    // of the entries: a name added, re-pointed, removed, all cleared.
    appendEntry(makeEntry("Plain", L"C:\\p.exe"));
    EXPECT_EQ(codepointsInUse(), expected);
    appendEntry(makeEntry("Caf\xC3\xA9 \xCE\xA9", L"C:\\c.exe"));  // é Ω
    CodepointSet withMore = expected;
    withMore.insert(0x3A9);
    EXPECT_EQ(codepointsInUse(), withMore);
    repointEntry(0, L"C:\\b.exe", "\xD7\x91", "icons/b.png");  // 日 becomes ב
    withMore.erase(0x65E5);
    withMore.insert(0x5D1);
    EXPECT_EQ(codepointsInUse(), withMore);
    removeEntry(0);
    withMore.erase(0x5D1);
    EXPECT_EQ(codepointsInUse(), withMore);
    clearCatalogue();
    withMore.erase(0x3A9);
    EXPECT_EQ(codepointsInUse(), withMore);

    // Every folder of the list is drawn on the folder line and in the
    // Folders list, not the first alone.
    moreFolders.push_back(L"D:\\\u0393\u0394");  // ΓΔ
    withMore.insert({0x393, 0x394});
    EXPECT_EQ(codepointsInUse(), withMore);
    resetCatalogueState();
}

// A folder added to the list after the window was made brings its
// characters into the atlas at the next frame's refresh.
TEST(RefreshFonts, AFolderAddedLaterIsDrawnInItsLetters) {
    TempFolder folder;
    resetCatalogueState();
    ImGui::CreateContext();
    setUpFonts();
    const ImWchar gamma = 0x393;
    ASSERT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(gamma), nullptr);
    moreFolders.push_back(L"D:\\\u0393");
    refreshFonts();
    EXPECT_NE(ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(gamma), nullptr);
    ImGui::DestroyContext();
    resetCatalogueState();
}
