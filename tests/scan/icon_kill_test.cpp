// A scan killed while it writes an icon: after every kill the cached PNG is
// exactly the old or the new image, never a torn one that later scans would
// reuse for good.
#include "scan/icon_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/images.h"
#include "support/kill_loop.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(IconKill, EveryKillLeavesTheOldOrTheNewIcon) {
    TempFolder folder;
    const std::wstring probe = (testProgramFolder() / L"icon_probe.exe").native();
    const std::wstring plain = (testProgramFolder() / L"save_loop.exe").native();  // the system's default icon
    std::string versions[2];
    int found[2] = {0, 0};
    KillTally tally;
    std::string failure;
    const bool ran = killSavesRepeatedly(
        L"icon \"" + probe + L"\" \"" + plain + L"\"", L"icons\\Tool.png.new", 12,
        [&](int round) {
            if (round == 0) {
                versions[0] = readBytes("expected-0");
                versions[1] = readBytes("expected-1");
                ASSERT_EQ(readImage("expected-0").width, 32);
                ASSERT_EQ(readImage("expected-1").width, 32);
                ASSERT_NE(versions[0], versions[1]);
            }
            const std::string now = readBytes("icons/Tool.png");
            const bool old = now == versions[0], fresh = now == versions[1];
            EXPECT_TRUE(old || fresh) << "after kill " << round << " icons/Tool.png is neither icon: " << now.size()
                                      << " bytes";
            ++found[fresh ? 1 : 0];
        },
        tally, failure);
    ASSERT_TRUE(ran) << failure;
    std::printf("%d kills, %d inside a write (Tool.png.new left behind); then %d times the probe's icon, %d times "
                "the default one\n",
                tally.kills, tally.insideWrite, found[0], found[1]);
    EXPECT_GT(tally.insideWrite, 0) << "no kill landed inside a write: the test proved nothing";

    // The next extraction replaces the icon whole and clears any leftover.
    ASSERT_TRUE(extractIcon(probe, "icons/Tool.png"));
    EXPECT_EQ(readBytes("icons/Tool.png"), versions[0]);
    EXPECT_FALSE(fs::exists("icons/Tool.png.new"));
}

}  // namespace
