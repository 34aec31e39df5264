// Both text file readers meet the same encodings an editor may save: UTF-8
// with or without its mark is read alike, UTF-16 in any form is refused and
// leaves what was there before.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalog/language.h"
#include "catalog/settings.h"
#include "support/catalog_state.h"
#include "support/encodings.h"
#include "support/listed_entries.h"

namespace {

const std::string SETTINGS_TEXT =
    "[Settings]\r\n"
    "Path=C:\\Apps\\\xC3\x87"
    "ay\r\n"
    "LangFile=english.lng\r\n"
    "Hotkey=Ctrl+Shift+L\r\n"
    "\r\n"
    "[Apps]\r\n"
    "Tool=C:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\n"
    "\r\n"
    "[Hidden]\r\n"
    "Path=C:\\Apps\\Old\r\n";

const std::string LANGUAGE_TEXT = "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\nWARNING=Uyar\xC4\xB1\r\n";

TEST(EditorEncodings, SettingsReader) {
    for (const Encoding& encoding : EDITOR_ENCODINGS) {
        SCOPED_TRACE(encoding.label);
        resetCatalogueState();
        appFolder = L"C:\\Before";
        appendEntry(makeEntry("Before", L"C:\\Before\\before.exe"));
        const std::string before = formatSettings();

        EXPECT_EQ(parseSettings(encoding.encode(SETTINGS_TEXT)), encoding.readable);
        if (encoding.readable) {
            EXPECT_EQ(appFolder, L"C:\\Apps\\\u00C7ay");
            EXPECT_EQ(langFile, "english.lng");
            EXPECT_EQ(listedEntries(),
                      (std::vector<ListedEntry>{{"Tool", L"C:\\Apps\\Tool\\tool.exe", "icons/Tool.png"}}));
            EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"C:\\Apps\\Old"});
            EXPECT_EQ(formatSettings(), SETTINGS_TEXT);  // written back without a mark
        } else {
            EXPECT_EQ(formatSettings(), before);  // nothing of the state changed
        }
    }
    resetCatalogueState();
}

TEST(EditorEncodings, LanguageReader) {
    using Table = std::map<std::string, std::string, std::less<>>;
    for (const Encoding& encoding : EDITOR_ENCODINGS) {
        SCOPED_TRACE(encoding.label);
        Table table = {{"stale", "from before"}};
        EXPECT_EQ(parseLanguage(encoding.encode(LANGUAGE_TEXT), table), encoding.readable);
        if (encoding.readable) {
            EXPECT_EQ(table, (Table{{"TITLE", "Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1"}, {"WARNING", "Uyar\xC4\xB1"}}));
        } else {
            EXPECT_EQ(table, (Table{{"stale", "from before"}}));
        }
    }
}

}  // namespace
