#include "ui/fonts.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/scan_folders.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imgui.h"
#include "imstb_truetype.h"
#include "ui/fallback_font.h"
#include "ui/system_fonts.h"
#include "ui/renderer.h"
#include "ui/ui_scale.h"

namespace {

constexpr float MAIN_FONT_PIXELS = 18.0f;
constexpr float BUILT_IN_FONT_PIXELS = 13.0f;
constexpr char32_t LAST_BUILT_IN = 0xFF;  // the built-in font has Basic Latin and Latin-1
// A font by its family, as the system knows it, and by its file in the
// Windows fonts folder: a file put there without being installed, or a
// stand-in for the family under another name, is not known by the family.
struct FontPlace {
    const wchar_t* family;
    const wchar_t* file;
};
const FontPlace MAIN_FONT = {L"Segoe UI", L"segoeui.ttf"};
const FontPlace MORE_FONTS[] = {
    {L"Segoe UI Symbol", L"seguisym.ttf"}, {L"Arial", L"arial.ttf"},          {L"Tahoma", L"tahoma.ttf"},
    {L"Nirmala UI", L"Nirmala.ttf"},       {L"Microsoft YaHei", L"msyh.ttc"}, {L"MS Gothic", L"msgothic.ttc"},
    {L"Malgun Gothic", L"malgun.ttf"},     {L"SimSun", L"simsun.ttc"},
};
const std::wstring LAST_FALLBACK_KEY = L"compiled in";
const char32_t PLACEHOLDERS[] = {0x25A1, 0xFFFD, '?'};  // best first

// A font in memory and the characters the atlas takes from it. The atlas
// reads the data and the ranges while it builds, so both live here; the next
// build takes the font over when it uses it again instead of reading it anew.
struct FontSource {
    std::wstring name;                     // as buildFontAtlas lists it; empty for the built-in font
    std::wstring key;                      // where it came from: a file's path, a family, the compiled-in font
    std::string data;                      // the font as read; empty for the compiled-in one
    const unsigned char* bytes = nullptr;  // its TrueType data; null for the built-in font
    size_t size = 0;
    int faceIndex = 0;  // in a collection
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

// The face GDI put in place of each family it lacks, once asked: a fallback
// after the families, without asking again at every build.
std::map<std::wstring, std::wstring> substituteFaces;

// Null when the data is no font the reader knows.
std::unique_ptr<FontSource> initFont(std::unique_ptr<FontSource> source) {
    const int offset = stbtt_GetFontOffsetForIndex(source->bytes, source->faceIndex);
    if (offset < 0 || !stbtt_InitFont(&source->info, source->bytes, offset)) return nullptr;
    return source;
}

std::unique_ptr<FontSource> withData(std::wstring name, std::wstring key, std::string data, int faceIndex) {
    if (data.empty()) return nullptr;
    auto source = std::make_unique<FontSource>();
    source->name = std::move(name);
    source->key = std::move(key);
    source->data = std::move(data);
    source->bytes = reinterpret_cast<const unsigned char*>(source->data.data());
    source->size = source->data.size();
    source->faceIndex = faceIndex;
    return initFont(std::move(source));
}

// The first font of a collection file.
std::unique_ptr<FontSource> readFont(const std::wstring& folder, const std::wstring& file) {
    const std::wstring path = folder + L"\\" + file;
    std::string data;
    if (!readFile(wideToUtf8(path), data)) return nullptr;
    return withData(file, path, std::move(data), 0);
}

std::unique_ptr<FontSource> systemFont(const std::wstring& family) {
    SystemFont found = findSystemFont(family);
    if (found.answer == FontAnswer::Substitute) substituteFaces[family] = found.face;
    if (found.answer != FontAnswer::Family) return nullptr;
    return withData(family, L"family:" + family, std::move(found.data), found.faceIndex);
}

std::unique_ptr<FontSource> lastFallbackFont() {
    auto source = std::make_unique<FontSource>();
    source->name = LAST_FALLBACK_FONT;
    source->key = LAST_FALLBACK_KEY;
    source->bytes = FALLBACK_FONT;
    source->size = FALLBACK_FONT_SIZE;
    return initFont(std::move(source));
}

bool hasGlyph(const FontSource& source, char32_t c) {
    if (!source.bytes) return c <= LAST_BUILT_IN;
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
    if (!source.bytes) {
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
    config.FontNo = source.faceIndex;
    // The atlas only reads the data (FontDataOwnedByAtlas is false).
    return atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(source.bytes), static_cast<int>(source.size), pixels,
                                      &config, source.ranges.data());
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
std::vector<std::wstring> seenFolders;  // every folder of the list: the folder line draws them all
std::string seenLanguage;
CodepointSet atlasCodepoints;

void rememberTexts() {
    seenCatalogue = catalogueVersion();
    seenFolders = scanFolders();
    seenLanguage = langFile;
}

bool textsChanged() {
    return seenCatalogue != catalogueVersion() || seenFolders != scanFolders() || seenLanguage != langFile;
}

int atlasDpi = UI_BASE_DPI;  // the DPI the atlas was built for

void buildForTextsInUse(const CodepointSet& inUse) {
    buildFontAtlas(*ImGui::GetIO().Fonts, windowsFontsFolder(), inUse, FontLookup::System);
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

// The characters of every entry's name, gathered again only when the entries
// changed: the window is made anew at each show after a release, and walking
// ten thousand names each time would be most of what a show costs beyond its
// rows. A name of printable ASCII alone, the most common kind, adds nothing
// to the base set and is not decoded.
uint64_t namesSeenVersion = 0;
bool namesSeen = false;
CodepointSet namesCodepoints;

const CodepointSet& entryNameCodepoints() {
    if (namesSeen && namesSeenVersion == catalogueVersion()) return namesCodepoints;
    namesCodepoints.clear();
    for (const AppEntry& entry : appList)
        if (!isPrintableAscii(entry.name)) addCodepoints(entry.name, namesCodepoints);
    namesSeenVersion = catalogueVersion();
    namesSeen = true;
    return namesCodepoints;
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
    const CodepointSet& names = entryNameCodepoints();
    codepoints.insert(names.begin(), names.end());
    // The folder line and the Folders list draw every folder, not the first alone.
    for (const std::wstring& folder : scanFolders()) addCodepoints(wideToUtf8(folder), codepoints);
    // The Hidden list names each folder by its last name or its full path.
    for (const std::wstring& folder : hiddenPaths) addCodepoints(wideToUtf8(folder), codepoints);
    return codepoints;
}

std::vector<std::wstring> buildFontAtlas(ImFontAtlas& atlas, const std::wstring& fontsFolder,
                                         const CodepointSet& codepoints, FontLookup lookup) {
    atlas.Clear();
    std::vector<std::unique_ptr<FontSource>> previous = std::move(sources);
    sources.clear();
    // The font known by key, from the last build or loaded now; null when it
    // cannot add any of missing.
    auto open = [&](const std::wstring& key, const CodepointSet& missing, auto load) -> std::unique_ptr<FontSource> {
        for (auto& source : previous)
            if (source && source->key == key) {
                source->taken.clear();
                return std::move(source);
            }
        CodepointSet& lacks = lacking[key];
        if (std::includes(lacks.begin(), lacks.end(), missing.begin(), missing.end())) return nullptr;
        std::unique_ptr<FontSource> source = load();
        if (!source) lacks.insert(missing.begin(), missing.end());
        return source;
    };
    auto fromSystem = [&](const std::wstring& family, const CodepointSet& missing) -> std::unique_ptr<FontSource> {
        if (lookup != FontLookup::System) return nullptr;
        return open(L"family:" + family, missing, [&] { return systemFont(family); });
    };
    // The faces GDI offered in place of the families it lacks, in the order
    // met: fallbacks after every family.
    std::vector<std::wstring> substitutes;
    auto find = [&](const FontPlace& place, const CodepointSet& missing) {
        std::unique_ptr<FontSource> source = fromSystem(place.family, missing);
        if (!source)
            source = open(fontsFolder + L"\\" + place.file, missing, [&] { return readFont(fontsFolder, place.file); });
        const auto substitute = substituteFaces.find(place.family);
        if (lookup == FontLookup::System && substitute != substituteFaces.end() &&
            std::find(substitutes.begin(), substitutes.end(), substitute->second) == substitutes.end())
            substitutes.push_back(substitute->second);
        return source;
    };
    // After source took its characters, the rest of missing is what it lacks.
    auto noteLacking = [&](const FontSource& source, const CodepointSet& missing) {
        lacking[source.key].insert(missing.begin(), missing.end());
    };

    CodepointSet missing;
    for (const char32_t c : codepoints)
        if (c >= 0x20 && c <= 0xFFFF) missing.insert(c);

    std::unique_ptr<FontSource> main = find(MAIN_FONT, missing);
    const float pixels = uiPixels(main ? MAIN_FONT_PIXELS : BUILT_IN_FONT_PIXELS);
    if (!main) main = std::make_unique<FontSource>();
    takeFrom(*main, missing);
    if (!main->key.empty()) noteLacking(*main, missing);
    sources.push_back(std::move(main));
    auto addFallback = [&](std::unique_ptr<FontSource> more) {
        if (!more) return;
        takeFrom(*more, missing);
        noteLacking(*more, missing);
        if (!more->taken.empty()) sources.push_back(std::move(more));
    };
    for (const FontPlace& place : MORE_FONTS) {
        if (missing.empty()) break;
        addFallback(find(place, missing));
    }
    // A substitute asked for by its own name is a family the system has.
    for (const std::wstring& face : substitutes) {
        if (missing.empty()) break;
        addFallback(fromSystem(face, missing));
    }
    if (!missing.empty()) addFallback(open(LAST_FALLBACK_KEY, missing, lastFallbackFont));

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
        used.push_back(source->name);
    }
    font->FallbackChar = static_cast<ImWchar>(placeholder);
    atlas.Build();
    return used;
}

void forgetFonts() {
    sources.clear();
    lacking.clear();
    substituteFaces.clear();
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
