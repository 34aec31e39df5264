#include "ui/fonts.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imgui.h"
#include "imstb_truetype.h"
#include "ui/renderer.h"
#include "ui/ui_scale.h"

namespace {

constexpr float MAIN_FONT_PIXELS = 18.0f;
constexpr float BUILT_IN_FONT_PIXELS = 13.0f;
constexpr char32_t LAST_BUILT_IN = 0xFF;  // the built-in font has Basic Latin and Latin-1
const wchar_t* const MAIN_FONT = L"segoeui.ttf";
const wchar_t* const MORE_FONTS[] = {
    L"seguisym.ttf", L"arial.ttf",    L"tahoma.ttf", L"Nirmala.ttf",
    L"msyh.ttc",     L"msgothic.ttc", L"malgun.ttf", L"simsun.ttc",
};
const char32_t PLACEHOLDERS[] = {0x25A1, 0xFFFD, '?'};  // best first

// A font file in memory and the characters the atlas takes from it. The atlas
// reads the data and the ranges while it builds, so both live here; the next
// build takes the file over when it uses it again instead of reading it anew.
struct FontSource {
    std::wstring file;  // its name in the fonts folder; empty for the built-in font
    std::wstring path;  // where it was read from
    std::string data;
    stbtt_fontinfo info{};
    CodepointSet taken;
    std::vector<uint16_t> ranges;
};

// Held by pointer: info points into data, which must not move.
std::vector<std::unique_ptr<FontSource>> sources;

// For each font file looked at, the characters it was found to lack (all of
// them when it could not be read). A font that adds nothing is not kept in
// memory; this keeps it from being read again for characters it lacks, such as
// one that no font has, at every later build.
std::map<std::wstring, CodepointSet> lacking;

std::unique_ptr<FontSource> readFont(const std::wstring& folder, const std::wstring& file) {
    auto source = std::make_unique<FontSource>();
    source->path = folder + L"\\" + file;
    if (!readFile(wideToUtf8(source->path), source->data)) return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(source->data.data());
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);  // the first font of a collection
    if (offset < 0 || !stbtt_InitFont(&source->info, bytes, offset)) return nullptr;
    source->file = file;
    return source;
}

bool hasGlyph(const FontSource& source, char32_t c) {
    if (source.file.empty()) return c <= LAST_BUILT_IN;
    return stbtt_FindGlyphIndex(&source.info, static_cast<int>(c)) != 0;
}

// Moves the characters of missing that source has into what it gives.
void takeFrom(FontSource& source, CodepointSet& missing) {
    for (auto c = missing.begin(); c != missing.end();) {
        if (hasGlyph(source, *c)) {
            source.taken.insert(*c);
            c = missing.erase(c);
        } else {
            ++c;
        }
    }
}

ImFont* addToAtlas(ImFontAtlas& atlas, FontSource& source, bool merged, float pixels) {
    source.ranges = glyphRanges(source.taken);
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    if (source.file.empty()) {
        // As the library sets its built-in font up when given no configuration.
        config.OversampleH = config.OversampleV = 1;
        config.PixelSnapH = true;
        config.SizePixels = pixels;
        config.GlyphRanges = source.ranges.data();
        return atlas.AddFontDefault(&config);
    }
    if (merged) {
        config.MergeMode = true;
        config.OversampleH = 1;  // half the width per glyph; CJK glyphs are many and large
    }
    return atlas.AddFontFromMemoryTTF(source.data.data(), static_cast<int>(source.data.size()), pixels, &config,
                                      source.ranges.data());
}

std::wstring windowsFontsFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return L"C:\\Windows\\Fonts";
    return std::wstring(folder, length) + L"\\Fonts";
}

// What refreshFonts compares: the texts as they were when it last looked, and
// the characters the atlas was last built for.
uint64_t seenCatalogue = 0;
std::wstring seenFolder;
std::string seenLanguage;
CodepointSet atlasCodepoints;

void rememberTexts() {
    seenCatalogue = catalogueVersion();
    seenFolder = appFolder;
    seenLanguage = langFile;
}

bool textsChanged() {
    return seenCatalogue != catalogueVersion() || seenFolder != appFolder || seenLanguage != langFile;
}

int atlasDpi = UI_BASE_DPI;  // the DPI the atlas was built for

void buildForTextsInUse(const CodepointSet& inUse) {
    buildFontAtlas(*ImGui::GetIO().Fonts, windowsFontsFolder(), inUse);
    atlasCodepoints = inUse;
    atlasDpi = uiDpi();
}

// Between frames: the atlas and the renderer's texture of it. Before the first
// frame the renderer makes the texture itself.
void rebuildAtlas(const CodepointSet& inUse) {
    const bool hasTexture = ImGui::GetIO().Fonts->TexID != nullptr;
    buildForTextsInUse(inUse);
    if (hasTexture) remakeFontTexture();
}

}  // namespace

CodepointSet codepointsInUse() {
    CodepointSet codepoints;
    addBaseCodepoints(codepoints);
    // Keys and '=' are ASCII, already in the base: whole files will do.
    for (const char* file : languageFiles) {
        std::string text;
        if (readFile(file, text)) addCodepoints(text, codepoints);
    }
    for (const auto& [key, text] : translations) addCodepoints(text, codepoints);
    for (const AppEntry& entry : appList) addCodepoints(entry.name, codepoints);
    addCodepoints(wideToUtf8(appFolder), codepoints);
    // The Hidden list names each folder by its last name or its full path.
    for (const std::wstring& folder : hiddenPaths) addCodepoints(wideToUtf8(folder), codepoints);
    return codepoints;
}

std::vector<std::wstring> buildFontAtlas(ImFontAtlas& atlas, const std::wstring& fontsFolder,
                                         const CodepointSet& codepoints) {
    atlas.Clear();
    std::vector<std::unique_ptr<FontSource>> previous = std::move(sources);
    sources.clear();
    // The font file, from the last build or read now; null when it cannot add
    // any of missing.
    auto open = [&](const std::wstring& file, const CodepointSet& missing) -> std::unique_ptr<FontSource> {
        const std::wstring path = fontsFolder + L"\\" + file;
        for (auto& source : previous)
            if (source && source->path == path) {
                source->taken.clear();
                return std::move(source);
            }
        CodepointSet& lacks = lacking[path];
        if (std::includes(lacks.begin(), lacks.end(), missing.begin(), missing.end())) return nullptr;
        std::unique_ptr<FontSource> source = readFont(fontsFolder, file);
        if (!source) lacks.insert(missing.begin(), missing.end());
        return source;
    };
    // After source took its characters, the rest of missing is what it lacks.
    auto noteLacking = [&](const FontSource& source, const CodepointSet& missing) {
        lacking[source.path].insert(missing.begin(), missing.end());
    };

    CodepointSet missing;
    for (const char32_t c : codepoints)
        if (c >= 0x20 && c <= 0xFFFF) missing.insert(c);

    std::unique_ptr<FontSource> main = open(MAIN_FONT, missing);
    const float pixels = uiPixels(main ? MAIN_FONT_PIXELS : BUILT_IN_FONT_PIXELS);
    if (!main) main = std::make_unique<FontSource>();
    takeFrom(*main, missing);
    if (!main->path.empty()) noteLacking(*main, missing);
    sources.push_back(std::move(main));
    for (const wchar_t* file : MORE_FONTS) {
        if (missing.empty()) break;
        std::unique_ptr<FontSource> more = open(file, missing);
        if (!more) continue;
        takeFrom(*more, missing);
        noteLacking(*more, missing);
        if (!more->taken.empty()) sources.push_back(std::move(more));
    }

    // The placeholder comes from a font that is in use anyway; '?' is in every
    // main font.
    char32_t placeholder = '?';
    FontSource* placeholderSource = sources.front().get();
    for (const char32_t candidate : PLACEHOLDERS) {
        auto found = std::find_if(sources.begin(), sources.end(),
                                  [&](const auto& source) { return hasGlyph(*source, candidate); });
        if (found == sources.end()) continue;
        placeholder = candidate;
        placeholderSource = found->get();
        break;
    }
    placeholderSource->taken.insert(placeholder);

    ImFont* font = nullptr;
    std::vector<std::wstring> used;
    for (auto& source : sources) {
        ImFont* added = addToAtlas(atlas, *source, font != nullptr, pixels);
        if (!font) font = added;
        used.push_back(source->file);
    }
    font->FallbackChar = static_cast<ImWchar>(placeholder);
    atlas.Build();
    return used;
}

void setUpFonts() {
    rememberTexts();
    buildForTextsInUse(codepointsInUse());
}

void refreshFonts() {
    if (atlasDpi != uiDpi()) {  // the window moved to a monitor of another DPI
        rememberTexts();
        rebuildAtlas(codepointsInUse());
        return;
    }
    if (!textsChanged()) return;
    rememberTexts();
    const CodepointSet inUse = codepointsInUse();
    if (std::includes(atlasCodepoints.begin(), atlasCodepoints.end(), inUse.begin(), inUse.end())) return;
    rebuildAtlas(inUse);
}
