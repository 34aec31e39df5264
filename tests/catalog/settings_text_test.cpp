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
        ParseCase{"escaped lines with too few or too many bars, or an equals sign",
                  "[Apps]\r\n|a|b\r\n|a|b|c|d\r\n|a|b=c|d\r\n|%4|%zz|%\r\n",
                  L"",
                  "turkish.lng",
                  {{"%4", L"%zz", "%"}, {"|a|b", L"c|d", "a|b=c|d"}},  // the third reads as a plain line
                  {}},
        ParseCase{"bad UTF-8 and zero bytes in paths",
                  "[Settings]\r\nPath=C:\\\xFF\r\n[Apps]\r\nz=C:\\a\0b.exe|i\0j\r\n[Hidden]\r\nPath=\xC3\r\n"s,
                  L"C:\\\uFFFD",
                  "turkish.lng",
                  {{"z", L"C:\\a", "i\0j"s}},  // a path ends at its first zero byte; other fields keep theirs
                  {L"\uFFFD"}},
        ParseCase{"carriage returns inside lines",
                  "[Settings]\r\nLangFile=x\r\r\n[Apps]\r\nn=p\r|i\r\r\n",
                  L"",
                  "x\r",
                  {{"n", L"p\r", "i\r"}},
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

// The Search= line: kept as written (after Hotkey= when both are there),
// left out when the text had none, and read anew from every text; only
// "prefix", in any case and with blanks around it, narrows the search.
TEST_F(SettingsText, SearchLineIsKeptOnlyWhenPresent) {
    const std::string head = "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n";
    const std::string rest = "\r\n[Apps]\r\nTool=C:\\t.exe|icons/Tool.png\r\n\r\n[Hidden]\r\n";
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> value;
        std::string written;
        bool prefixOnly;
    } const cases[] = {
        {"none", head + rest, std::nullopt, head + rest, false},
        {"prefix", head + "Search=prefix\r\n" + rest, "prefix", head + "Search=prefix\r\n" + rest, true},
        {"any case, blanks", head + "Search= Prefix\t\r\n" + rest, " Prefix\t", head + "Search= Prefix\t\r\n" + rest,
         true},
        {"another value", head + "Search=all\r\n" + rest, "all", head + "Search=all\r\n" + rest, false},
        {"empty", head + "Search=\r\n" + rest, "", head + "Search=\r\n" + rest, false},
        {"prefixes is no prefix", head + "Search=prefixes\r\n" + rest, "prefixes", head + "Search=prefixes\r\n" + rest,
         false},
        {"before the hotkey: written after it",
         "[Settings]\r\nSearch=prefix\r\nHotkey=Ctrl+F1\r\n" + head.substr(12) + rest, "prefix",
         head + "Hotkey=Ctrl+F1\r\nSearch=prefix\r\n" + rest, true},
        {"twice: the last wins", head + "Search=prefix\r\nSearch=all\r\n" + rest, "all", head + "Search=all\r\n" + rest,
         false},
        {"another section's or another case's line is none", head + "search=prefix\r\n" + rest + "Search=prefix\r\n",
         std::nullopt, head + rest, false},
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
    const std::string head = "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n";
    const std::string rest = "\r\n[Apps]\r\nTool=C:\\t.exe|icons/Tool.png\r\n\r\n[Hidden]\r\n";
    struct Case {
        const char* label;
        std::string text;
        std::optional<std::string> value;
        std::string written;
        int seconds;
    } const cases[] = {
        {"none", head + rest, std::nullopt, head + rest, 0},
        {"two seconds", head + "ReleaseAfter=2\r\n" + rest, "2", head + "ReleaseAfter=2\r\n" + rest, 2},
        {"blanks", head + "ReleaseAfter= 600\t\r\n" + rest, " 600\t", head + "ReleaseAfter= 600\t\r\n" + rest, 600},
        {"a day", head + "ReleaseAfter=86400\r\n" + rest, "86400", head + "ReleaseAfter=86400\r\n" + rest, 86400},
        {"over a day", head + "ReleaseAfter=86401\r\n" + rest, "86401", head + "ReleaseAfter=86401\r\n" + rest, 0},
        {"zero", head + "ReleaseAfter=0\r\n" + rest, "0", head + "ReleaseAfter=0\r\n" + rest, 0},
        {"not a number", head + "ReleaseAfter=soon\r\n" + rest, "soon", head + "ReleaseAfter=soon\r\n" + rest, 0},
        {"negative", head + "ReleaseAfter=-5\r\n" + rest, "-5", head + "ReleaseAfter=-5\r\n" + rest, 0},
        {"too many digits", head + "ReleaseAfter=0000002\r\n" + rest, "0000002",
         head + "ReleaseAfter=0000002\r\n" + rest, 0},
        {"before the search line: written after it",
         "[Settings]\r\nReleaseAfter=5\r\nSearch=prefix\r\n" + head.substr(12) + rest, "5",
         head + "Search=prefix\r\nReleaseAfter=5\r\n" + rest, 5},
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

}  // namespace
