/*
 * Checks the optional Hotkey=, Search= and ReleaseAfter= lines of the settings text from both
 * ends: what is reported for values typed by hand, and what text a choice produces. The work
 * happens in memory, with parseSettings filling the shared catalogue state and formatSettings
 * turning it back into text. The first test starts afresh for each file, while the second carries
 * its state from step to step, so the order of its steps matters. Both reset the state at their
 * end for the tests that follow.
 */
#include "catalog/setting_choices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalog/hotkey.h"
#include "catalog/release_setting.h"
#include "catalog/search_setting.h"
#include "catalog/settings.h"
#include "support/catalog_state.h"

namespace {

// The [Settings] lines after LangFile= in the saved text, joined by " ".
std::string savedLines() {
    const std::string text = formatSettings();
    const size_t from = text.find("\r\n", text.find("LangFile=")) + 2;
    // The added 2 keeps the last line's own CR LF. With no optional lines the match begins at the
    // end of the LangFile= line, two before from, so the length is 0.
    std::string lines = text.substr(from, text.find("\r\n\r\n[Apps]") + 2 - from);
    for (size_t at; (at = lines.find("\r\n")) != std::string::npos;) lines.replace(at, 2, " ");
    // The last CR LF became a trailing space; pop_back on an empty string would be undefined.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

}  // namespace

// What a hand-written file holds, as the page tells it: each value either
// read or told unreadable with its text; nothing is changed by looking.
TEST(SettingChoices, TellTheLinesTheyCannotRead) {
    // An empty expectation covers an absent line, a blank one and a readable one alike. The third
    // and fourth rows straddle the upper limit of ReleaseAfter=: 86400 is read, 86401 is reported.
    const struct Case {
        const char* file;
        const char* hotkey;
        const char* search;
        const char* release;
    } cases[] = {
        {"", "", "", ""},
        {"Hotkey=ctrl + shift + L\r\nSearch= PREFIX \r\nReleaseAfter= 600\r\n", "", "", ""},
        {"Hotkey=\r\nSearch=anywhere\r\nReleaseAfter=86400\r\n", "", "", ""},
        {"Hotkey=Ctrl+Alt+Spacebar\r\nSearch=start\r\nReleaseAfter=86401\r\n", "Ctrl+Alt+Spacebar", "start", "86401"},
        {"Hotkey=Shift+A\r\nSearch=pre fix\r\nReleaseAfter=ten\r\n", "Shift+A", "pre fix", "ten"},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        const std::string text =
            std::string("[Settings]\r\nPath=\r\nLangFile=english.lng\r\n") + c.file + "\r\n[Apps]\r\n\r\n[Hidden]\r\n";
        ASSERT_TRUE(parseSettings(text));
        EXPECT_EQ(unreadableHotkeyLine(), c.hotkey) << c.file;
        EXPECT_EQ(unreadableSearchLine(), c.search) << c.file;
        EXPECT_EQ(unreadableReleaseLine(), c.release) << c.file;
        EXPECT_EQ(formatSettings(), text) << "kept as written: " << c.file;
    }
    resetCatalogueState();
}

// A choice on the page writes the line a person would, which the reader
// then takes as that choice; the other lines stay as they were.
TEST(SettingChoices, WriteTheLinesAPersonWouldWrite) {
    resetCatalogueState();
    // Hotkey= and Search= both start unreadable, so the first step can show that choosing a
    // shortcut leaves "start" in place.
    ASSERT_TRUE(
        parseSettings("[Settings]\r\nPath=\r\nLangFile=english.lng\r\nHotkey=Ctrl+Alt+Spacebar\r\n"
                      "Search=start\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n"));
    // Each lines value includes what earlier steps left. Choosing 0 seconds removes ReleaseAfter=,
    // whereas an empty Hotkey keeps a blank Hotkey= line.
    const struct Step {
        const char* what;
        std::function<void()> choose;
        const char* lines;
        std::function<bool()> reads;
    } steps[] = {
        {"a shortcut",
         [] {
             chooseHotkey({HOTKEY_MOD_CONTROL | HOTKEY_MOD_SHIFT, 'K'});
         },
         "Hotkey=Ctrl+Shift+K Search=start",
         [] {
             return hotkeyToUse() == Hotkey{HOTKEY_MOD_CONTROL | HOTKEY_MOD_SHIFT, 'K'} &&
                    unreadableSearchLine() == "start";
         }},
        {"from the start", [] { chooseSearchFromStart(true); }, "Hotkey=Ctrl+Shift+K Search=prefix",
         [] { return prefixSearchOnly() && unreadableSearchLine().empty(); }},
        {"anywhere", [] { chooseSearchFromStart(false); }, "Hotkey=Ctrl+Shift+K Search=anywhere",
         [] { return !prefixSearchOnly() && unreadableSearchLine().empty(); }},
        {"ten minutes", [] { chooseReleaseAfter(600); }, "Hotkey=Ctrl+Shift+K Search=anywhere ReleaseAfter=600",
         [] { return releaseAfterSeconds() == 600; }},
        {"the program's own choice", [] { chooseReleaseAfter(0); }, "Hotkey=Ctrl+Shift+K Search=anywhere",
         [] { return releaseAfterSeconds() == 0 && !releaseSettingText; }},
        {"no shortcut", [] { chooseHotkey(Hotkey{}); }, "Hotkey= Search=anywhere",
         [] { return hotkeyToUse().key == 0; }},
        {"F12 with Win",
         [] {
             chooseHotkey({HOTKEY_MOD_WIN, 0x7B});
         },
         "Hotkey=Win+F12 Search=anywhere",
         [] {
             return hotkeyToUse() == Hotkey{HOTKEY_MOD_WIN, 0x7B};
         }},
    };
    for (const Step& step : steps) {
        step.choose();
        EXPECT_EQ(savedLines(), step.lines) << step.what;
        // Read back as a restart reads the file.
        const std::string saved = formatSettings();
        // Without this reset, reads() could pass on values choose() left in memory rather than on
        // the saved text. The parse also restores the state the next step builds on.
        resetCatalogueState();
        ASSERT_TRUE(parseSettings(saved));
        EXPECT_TRUE(step.reads()) << step.what;
        EXPECT_EQ(formatSettings(), saved) << step.what;
    }
    resetCatalogueState();
}
