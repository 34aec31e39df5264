// The settings text on its own: what parseSettings makes of it, and that
// formatting what it read, parsing that and formatting again gives the same
// bytes. (settings_test.cpp covers the file around it.)
#include "catalog/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog/release_setting.h"
#include "catalog/renderer_setting.h"
#include "catalog/search_setting.h"
#include "support/catalog_state.h"
#include "support/listed_entries.h"

using namespace std::string_literals;

namespace {

using Listed = ListedEntry;

// Parses text into the state as the program starts, then checks that the
// state survives format -> parse -> format byte for byte.
void parseFresh(const std::string& text) {
    resetCatalogueState();
    parseSettings(text);
}

void expectStableRoundTrip() {
    const std::string first = formatSettings();
    const std::vector<Listed> entries = listedEntries();
    const std::set<std::wstring> hidden = hiddenPaths;
    const std::wstring folder = appFolder;
    const std::string language = langFile;
    parseFresh(first);
    EXPECT_EQ(formatSettings(), first);
    EXPECT_EQ(listedEntries(), entries);
    EXPECT_EQ(hiddenPaths, hidden);
    EXPECT_EQ(appFolder, folder);
    EXPECT_EQ(langFile, language);
}

struct ParseCase {
    const char* label;
    std::string text;
    std::wstring folder;
    std::string language;
    std::vector<Listed> entries;
    std::set<std::wstring> hidden;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class ParseSettings : public testing::TestWithParam<ParseCase> {
protected:
    void TearDown() override { resetCatalogueState(); }
};

TEST_P(ParseSettings, ReadsAndReformatsStably) {
    const ParseCase& c = GetParam();
    parseFresh(c.text);
    EXPECT_EQ(appFolder, c.folder);
    EXPECT_EQ(langFile, c.language);
    EXPECT_EQ(listedEntries(), c.entries);
    EXPECT_EQ(hiddenPaths, c.hidden);
    expectStableRoundTrip();
}

const std::string EXAMPLE =
    "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n\r\n"
    "[Apps]\r\nTool=D:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\n\r\n"
    "[Hidden]\r\nPath=D:\\Apps\\Old\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSettings,
    testing::Values(
        ParseCase{"empty", "", L"", "turkish.lng", {}, {}},
        ParseCase{"example",
                  EXAMPLE,
                  L"D:\\Apps",
                  "english.lng",
                  {{"Tool", L"D:\\Apps\\Tool\\tool.exe", "icons/Tool.png"}},
                  {L"D:\\Apps\\Old"}},
        ParseCase{"bare line feeds, no final line end",
                  "[Settings]\nPath=D:\\Apps\n[Apps]\nTool=D:\\t.exe|i\n[Hidden]\nPath=D:\\Old",
                  L"D:\\Apps",
                  "turkish.lng",
                  {{"Tool", L"D:\\t.exe", "i"}},
                  {L"D:\\Old"}},
        ParseCase{"bar before equals sign", "[Apps]\r\nA|b=c\r\n", L"", "turkish.lng", {{"A|b", L"c", "b=c"}}, {}},
        ParseCase{"first of two equal paths wins",
                  "[Apps]\r\nFirst=C:\\T\\t.exe|1\r\nCase=c:\\t\\T.EXE|2\r\nSlash=C:/T/t.exe|3\r\n",
                  L"",
                  "turkish.lng",
                  {{"First", L"C:\\T\\t.exe", "1"}},
                  {}},
        ParseCase{"escaped line",
                  "[Apps]\r\n|a%3Db%7C%25%0D%0A|C:\\x%7Cy.exe|icons/%5B.png\r\n",
                  L"",
                  "turkish.lng",
                  {{"a=b|%\r\n", L"C:\\x|y.exe", "icons/[.png"}},  // any %XX is undone
                  {}},
        // A zero byte written back would make the whole file unreadable.
        ParseCase{"escaped zero bytes stay as written",
                  "[Apps]\r\n|a%00b|C:\\x%00.exe|i%00\r\n|%|%0|%00%41\r\n",
                  L"",
                  "turkish.lng",
                  {{"%", L"%0", "%00A"}, {"a%00b", L"C:\\x%00.exe", "i%00"}},
                  {}},
        ParseCase{"escaped lines with too few or too many bars, or an equals sign",
                  "[Apps]\r\n|a|b\r\n|a|b|c|d\r\n|a|b=c|d\r\n|%4|%zz|%\r\n",
                  L"",
                  "turkish.lng",
                  {{"%4", L"%zz", "%"}, {"|a|b", L"c|d", "a|b=c|d"}},  // the third reads as a plain line
                  {}},
        ParseCase{"bad UTF-8 in paths",
                  "[Settings]\r\nPath=C:\\\xFF\r\n[Apps]\r\nz=C:\\a\xC3.exe|i\xFFj\r\n[Hidden]\r\nPath=\xC3\r\n",
                  L"C:\\\uFFFD",
                  "turkish.lng",
                  {{"z", L"C:\\a\uFFFD.exe", "i\xFFj"}},  // an icon path keeps its bytes
                  {L"\uFFFD"}},
        // Only the carriage returns right before a line end go (CR CR LF).
        ParseCase{"carriage returns inside lines and doubled before line ends",
                  "[Settings]\r\nLangFile=x\r\r\n[Apps]\r\nn=p\r|i\r\r\n",
                  L"",
                  "x",
                  {{"n", L"p\r", "i"}},
                  {}},
        ParseCase{"CR CR LF throughout",
                  "[Settings]\r\r\nPath=D:\\Apps\r\r\n\r\r\n[Apps]\r\r\nTool=D:\\t.exe|i\r\r\n"
                  "[Hidden]\r\r\nPath=D:\\Old\r\r\n",
                  L"D:\\Apps",
                  "turkish.lng",
                  {{"Tool", L"D:\\t.exe", "i"}},
                  {L"D:\\Old"}},
        // Blanks after a header's ']' are no part of it; keys and values keep theirs.
        ParseCase{"blanks after section headers, none trimmed from keys and values",
                  "[Settings] \t\r\nPath= D:\\Apps \r\n[Apps] \r\n Tool =D:\\t.exe |i \r\n"
                  "[Hidden]\t\nPath=D:\\Old \n",
                  L" D:\\Apps ",
                  "turkish.lng",
                  {{" Tool ", L"D:\\t.exe ", "i "}},
                  {L"D:\\Old "}},
        ParseCase{"blanks before a header or inside it still hide the section",
                  "[Settings]\r\nPath=D:\\Apps\r\n [Apps]\r\nA=D:\\a.exe|i\r\n[Apps ]\r\nB=D:\\b.exe|i\r\n",
                  L"D:\\Apps",
                  "turkish.lng",
                  {},
                  {}}),
    [](const testing::TestParamInfo<ParseCase>& info) {
        std::string name;
        for (char c : std::string(info.param.label)) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

class SettingsText : public testing::Test {
protected:
    void SetUp() override { resetCatalogueState(); }
    void TearDown() override { resetCatalogueState(); }
};

// How many [Apps] lines a text had, as the .bak decision counts them: every
// non-empty line of every [Apps] section, read as an entry or not.
TEST(SettingsAppsLines, CountsEveryNonEmptyLineOfTheSection) {
    struct Case {
        const char* label;
        std::string text;
        size_t lines;
    } const cases[] = {
        {"none", "", 0},
        {"example", EXAMPLE, 1},
        {"skipped, duplicate and blank lines",
         "[Apps]\r\nA=C:\\a.exe|i\r\n\r\ngarbage\r\nB=C:\\A.EXE|i\r\n[Hidden]\r\nPath=C:\\x\r\n", 3},
        {"two sections, one with blanks after it", "[Apps]\r\nA=C:\\a.exe|i\r\n[Apps] \r\nB=C:\\b.exe|i\r\n", 2},
        {"lines of another section", "[apps]\r\nA=C:\\a.exe|i\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        parseFresh(c.text);
        EXPECT_EQ(settingsAppsLinesRead(), c.lines);
    }
    resetCatalogueState();
}

// What a save cut short may leave as settings.ini.new, and whether it may
// stand in for a missing settings.ini.
TEST(SettingsTextComplete, NeedsTheThreeSectionsAndAnEndedLastLine) {
    struct Case {
        const char* label;
        std::string text;
        bool complete;
    } const cases[] = {
        {"a whole save", EXAMPLE, true},
        {"the default file", "[Settings]\r\nPath=\r\nLangFile=turkish.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n", true},
        {"bare line feeds, blanks after headers, a mark", "\xEF\xBB\xBF[Settings]\n[Apps] \n[Hidden]\t\n", true},
        {"last line cut", EXAMPLE.substr(0, EXAMPLE.size() - 2), false},
        {"cut after the CR", EXAMPLE.substr(0, EXAMPLE.size() - 1), false},
        {"no [Hidden] yet", "[Settings]\r\nPath=D:\\Apps\r\n\r\n[Apps]\r\nA=C:\\a.exe|i\r\n", false},
        {"no [Settings]", "[Apps]\r\n[Hidden]\r\n", false},
        {"a header of another case", "[settings]\r\n[Apps]\r\n[Hidden]\r\n", false},
        {"empty", "", false},
        {"zeros of a cut file", std::string(64, '\0'), false},
        {"UTF-16", std::string("\xFF\xFE[\0S\0]\0\n\0", 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsTextComplete(c.text), c.complete) << c.label;
}

TEST(SettingsBackup, OnlyAnUnexplainedLossIsCopiedAndOnlyOnce) {
    struct Case {
        size_t read, written;
        bool userRemoved, backedUp, wanted;
    } const cases[] = {
        {5, 4, false, false, true},   // a line lost: copied
        {5, 0, false, false, true},   // all of them
        {5, 5, false, false, false},  // as many
        {5, 6, false, false, false},  // more
        {0, 0, false, false, false},  // a new file
        {5, 4, true, false, false},   // the user hid or changed folder
        {5, 4, false, true, false},   // copied already since the load
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsBackupWanted(c.read, c.written, c.userRemoved, c.backedUp), c.wanted)
            << c.read << " " << c.written << " " << c.userRemoved << " " << c.backedUp;
}

// Names that differ only in letter case are equivalent in the display order;
// they keep the order they were read in, so a reformatted file does not
// shuffle them.
TEST_F(SettingsText, EquivalentNamesKeepTheirOrder) {
    std::string text = "[Apps]\r\n";
    std::vector<std::wstring> paths;
    for (int i = 0; i < 40; ++i) {
        text += (i % 3 == 0 ? "tool" : i % 3 == 1 ? "Tool" : "TOOL") + "=C:\\"s + std::to_string(i) + ".exe|i\r\n";
        paths.push_back(L"C:\\" + std::to_wstring(i) + L".exe");
    }
    text += "Alpha=C:\\alpha.exe|i\r\n";
    parseFresh(text);
    ASSERT_EQ(appList.size(), 41u);
    EXPECT_EQ(appList[0].name, "Alpha");
    for (size_t i = 1; i < appList.size(); ++i) EXPECT_EQ(appList[i].path, paths[i - 1]) << i;
    expectStableRoundTrip();
}

// Whatever the fields hold, the written line reads back as the same entry.
TEST_F(SettingsText, AwkwardFieldsRoundTrip) {
    const std::vector<Listed> awkward = {
        {"", L"", ""},
        {"%41 100%", L"C:\\percent.exe", "icons/%41 100%.png"},
        {"=", L"=", "="},
        {"[Beta]", L"C:\\beta.exe", "icons/[Beta].png"},
        {"a=b", L"C:\\a=b.exe", "icons/a=b.png"},
        {"line\r\nbreak", L"C:\\x\r\ny.exe", "icons/\r.png"},
        {"Plain", L"C:\\plain.exe", "icons/|Plain|.png"},
        {"x|y", L"C:\\x|y\\z.exe", "icons/x|y.png"},
        {"|", L"|", "|"},
    };
    for (const Listed& e : awkward) {
        AppEntry entry;
        entry.name = e.name;
        entry.path = e.path;
        entry.iconPath = e.iconPath;
        appendEntry(entry);
    }
    sortCatalogue();
    ASSERT_EQ(listedEntries(), awkward);
    expectStableRoundTrip();
}

// The stored lines of a [Settings] section, then the optional lines given,
// then the rest of a file: for the tests of the optional lines.
const std::string SETTINGS_HEAD = "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n";
const std::string SETTINGS_REST = "\r\n[Apps]\r\nTool=C:\\t.exe|icons/Tool.png\r\n\r\n[Hidden]\r\n";
std::string settingsWith(const std::string& lines) { return SETTINGS_HEAD + lines + SETTINGS_REST; }

// The Search= line: kept as written (after Hotkey= when both are there),
// left out when the text had none, and read anew from every text; only
// "prefix", in any case and with blanks around it, narrows the search.
TEST_F(SettingsText, SearchLineIsKeptOnlyWhenPresent) {
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> value;
        std::string written;
        bool prefixOnly;
    } const cases[] = {
        {"none", settingsWith(""), std::nullopt, settingsWith(""), false},
        {"prefix", settingsWith("Search=prefix\r\n"), "prefix", settingsWith("Search=prefix\r\n"), true},
        {"any case, blanks", settingsWith("Search= Prefix\t\r\n"), " Prefix\t", settingsWith("Search= Prefix\t\r\n"),
         true},
        {"another value", settingsWith("Search=all\r\n"), "all", settingsWith("Search=all\r\n"), false},
        {"empty", settingsWith("Search=\r\n"), "", settingsWith("Search=\r\n"), false},
        {"prefixes is no prefix", settingsWith("Search=prefixes\r\n"), "prefixes", settingsWith("Search=prefixes\r\n"),
         false},
        {"before the hotkey: written after it",
         "[Settings]\r\nSearch=prefix\r\nHotkey=Ctrl+F1\r\n" + SETTINGS_HEAD.substr(12) + SETTINGS_REST, "prefix",
         settingsWith("Hotkey=Ctrl+F1\r\nSearch=prefix\r\n"), true},
        {"twice: the last wins", settingsWith("Search=prefix\r\nSearch=all\r\n"), "all", settingsWith("Search=all\r\n"),
         false},
        {"another section's or another case's line is none", settingsWith("search=prefix\r\n") + "Search=prefix\r\n",
         std::nullopt, settingsWith(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        searchSettingText = "left from before";
        parseSettings(c.text);
        EXPECT_EQ(searchSettingText, c.value);
        EXPECT_EQ(prefixSearchOnly(), c.prefixOnly);
        EXPECT_EQ(formatSettings(), c.written);
        expectStableRoundTrip();
    }
}

// ReleaseAfter= is kept like Search=, after it; only a whole number of
// seconds from 1 to a day counts, anything else leaves the choice to the
// program.
TEST_F(SettingsText, ReleaseLineIsKeptOnlyWhenPresent) {
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> value;
        std::string written;
        int seconds;
    } const cases[] = {
        {"none", settingsWith(""), std::nullopt, settingsWith(""), 0},
        {"two seconds", settingsWith("ReleaseAfter=2\r\n"), "2", settingsWith("ReleaseAfter=2\r\n"), 2},
        {"blanks", settingsWith("ReleaseAfter= 600\t\r\n"), " 600\t", settingsWith("ReleaseAfter= 600\t\r\n"), 600},
        {"a day", settingsWith("ReleaseAfter=86400\r\n"), "86400", settingsWith("ReleaseAfter=86400\r\n"), 86400},
        {"over a day", settingsWith("ReleaseAfter=86401\r\n"), "86401", settingsWith("ReleaseAfter=86401\r\n"), 0},
        {"zero", settingsWith("ReleaseAfter=0\r\n"), "0", settingsWith("ReleaseAfter=0\r\n"), 0},
        {"not a number", settingsWith("ReleaseAfter=soon\r\n"), "soon", settingsWith("ReleaseAfter=soon\r\n"), 0},
        {"negative", settingsWith("ReleaseAfter=-5\r\n"), "-5", settingsWith("ReleaseAfter=-5\r\n"), 0},
        {"too many digits", settingsWith("ReleaseAfter=0000002\r\n"), "0000002",
         settingsWith("ReleaseAfter=0000002\r\n"), 0},
        {"before the search line: written after it",
         "[Settings]\r\nReleaseAfter=5\r\nSearch=prefix\r\n" + SETTINGS_HEAD.substr(12) + SETTINGS_REST, "5",
         settingsWith("Search=prefix\r\nReleaseAfter=5\r\n"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        releaseSettingText = "left from before";
        parseSettings(c.text);
        EXPECT_EQ(releaseSettingText, c.value);
        EXPECT_EQ(releaseAfterSeconds(), c.seconds);
        EXPECT_EQ(formatSettings(), c.written);
        expectStableRoundTrip();
    }
}

// Renderer= is kept like ReleaseAfter=, after it, whatever its value; which
// value asks for which renderer is ui/renderer_choice.h's.
TEST_F(SettingsText, RendererLineIsKeptOnlyWhenPresent) {
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> value;
        std::string written;
    } const cases[] = {
        {"none", settingsWith(""), std::nullopt, settingsWith("")},
        {"OpenGL", settingsWith("Renderer=OpenGL\r\n"), "OpenGL", settingsWith("Renderer=OpenGL\r\n")},
        {"blanks and case", settingsWith("Renderer= d3d11\t\r\n"), " d3d11\t", settingsWith("Renderer= d3d11\t\r\n")},
        {"not a renderer", settingsWith("Renderer=Vulkan\r\n"), "Vulkan", settingsWith("Renderer=Vulkan\r\n")},
        {"before the release line: written after it",
         "[Settings]\r\nRenderer=OpenGL2\r\nReleaseAfter=5\r\n" + SETTINGS_HEAD.substr(12) + SETTINGS_REST, "OpenGL2",
         settingsWith("ReleaseAfter=5\r\nRenderer=OpenGL2\r\n")},
        {"twice: the last wins", settingsWith("Renderer=OpenGL\r\nRenderer=Direct3D11\r\n"), "Direct3D11",
         settingsWith("Renderer=Direct3D11\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        rendererSettingText = "left from before";
        parseSettings(c.text);
        EXPECT_EQ(rendererSettingText, c.value);
        EXPECT_EQ(formatSettings(), c.written);
        expectStableRoundTrip();
    }
}

}  // namespace
