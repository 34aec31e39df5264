// A launcher killed while it saves: after every kill settings.ini is exactly
// the old or the new file, and a leftover "settings.ini.new" is never read
// as the settings.
#include "catalog/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/catalog_state.h"
#include "support/kill_loop.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SettingsKill, EveryKillLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    resetCatalogueState();
    std::string versions[2];
    int found[2] = {0, 0};
    KillTally tally;
    std::string failure;
    const bool ran = killSavesRepeatedly(
        L"settings", L"settings.ini.new", 16,
        [&](int round) {
            if (round == 0) {
                versions[0] = readBytes("expected-0");
                versions[1] = readBytes("expected-1");
                ASSERT_GT(versions[0].size(), 50000u);
                ASSERT_NE(versions[0], versions[1]);
            }
            const std::string now = readBytes(SETTINGS_FILE);
            const bool old = now == versions[0], fresh = now == versions[1];
            EXPECT_TRUE(old || fresh) << "after kill " << round << " settings.ini is neither version: " << now.size()
                                      << " bytes";
            ++found[fresh ? 1 : 0];
        },
        tally, failure);
    ASSERT_TRUE(ran) << failure;
    std::printf("%d kills, %d inside a write (settings.ini.new left behind); then %d times the 1500-entry file, "
                "%d times the 1501-entry one\n",
                tally.kills, tally.insideWrite, found[0], found[1]);
    EXPECT_GT(tally.insideWrite, 0) << "no kill landed inside a save: the test proved nothing";

    // The next start reads the whole file, whatever the last kill left beside it.
    loadSettings();
    EXPECT_TRUE(appList.size() == 1500 || appList.size() == 1501) << appList.size();
    EXPECT_EQ(formatSettings(), readBytes(SETTINGS_FILE));
    saveSettings();
    EXPECT_FALSE(fs::exists("settings.ini.new"));
    resetCatalogueState();
}

}  // namespace
