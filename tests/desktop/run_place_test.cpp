/*
 * Checks two decisions about the folder the program runs from: whether it looks like a zip's
 * temporary copy, and whether a device notice means that its volume is going away. Both functions
 * get everything they judge by as arguments, so the tables need neither real folders nor a real
 * drive.
 */
#include "desktop/run_place.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path ends in a separator, while the case for the folder itself has none, so the comparison
// may not depend on it. The non-ASCII letter makes the case that differs in case need more than
// ASCII folding.
const std::wstring TEMP = L"C:\\Users\\Ay\u015Fe\\AppData\\Local\\Temp\\";  // as GetTempPathW gives it

TEST(StartedInsideZip, AFolderUnderTheTemporaryFolderWithoutLanguageFiles) {
    struct Case {
        const char* what;
        std::wstring folder, temp;
        // Language files decide against a zip even under the temporary folder. The match must end
        // at a whole folder name, or Temporary would count as lying under Temp. A temporary path
        // of separators only counts as unknown, since with them stripped an empty prefix would
        // match any folder.
        bool languageFiles, insideZip;
    } const cases[] = {
        {"Explorer's copy of a zip's program", TEMP + L"Temp1_TrayLauncher.zip", TEMP, false, true},
        {"an archiver's folder two levels down", TEMP + L"7zO12AB\\TrayLauncher", TEMP, false, true},
        {"the temporary folder itself", L"C:\\Users\\Ay\u015Fe\\AppData\\Local\\Temp", TEMP, false, true},
        {"case differs, as in a TEMP variable typed by hand",
         L"c:\\users\\AY\u015EE\\appdata\\local\\temp\\Temp1_x.zip", TEMP, false, true},
        {"forward slashes", L"C:/Users/Ay\u015Fe/AppData/Local/Temp/Temp1_x.zip/", TEMP, false, true},
        // An extracted copy someone keeps under Temp has its language files.
        {"extracted under the temporary folder", TEMP + L"Temp1_TrayLauncher.zip", TEMP, true, false},
        {"a stick, no language files (they are checked elsewhere)", L"E:\\TrayLauncher", TEMP, false, false},
        {"a sibling whose name starts like the temporary folder", L"C:\\Users\\Ay\u015Fe\\AppData\\Local\\Temporary",
         TEMP, false, false},
        {"the parent of the temporary folder", L"C:\\Users\\Ay\u015Fe\\AppData\\Local", TEMP, false, false},
        {"another user's temporary folder", L"C:\\Users\\Ali\\AppData\\Local\\Temp\\Temp1_x.zip", TEMP, false, false},
        {"no temporary folder known", TEMP + L"Temp1_x.zip", L"", false, false},
        {"a temporary folder of separators only", L"C:\\x", L"\\\\", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(startedInsideZip(c.folder, c.temp, c.languageFiles), c.insideZip) << c.what;
}

TEST(ProgramVolumeLeaving, OnlyARemovalOfTheProgramFoldersVolumeEndsTheLauncher) {
    // Two arbitrary handle values; what matters is that they differ and are not zero.
    const unsigned long long ours = 0x1A4, theWatch = 0x2B8;
    struct Case {
        const char* what;
        unsigned long long event;
        unsigned long kind;
        // named is the handle the notice is about, held the one kept on the program folder. They
        // must be equal and not zero: with nothing held both are 0, and equality alone would end
        // the launcher.
        unsigned long long named, held;
        bool leaving;
    } const cases[] = {
        {"Windows asks to remove the stick it runs from", DEVICE_QUERY_REMOVE, DEVICE_KIND_HANDLE, ours, ours, true},
        {"the stick is being removed", DEVICE_REMOVE_PENDING, DEVICE_KIND_HANDLE, ours, ours, true},
        {"the stick was pulled out", DEVICE_REMOVE_COMPLETE, DEVICE_KIND_HANDLE, ours, ours, true},
        {"another program refused the removal", DEVICE_QUERY_REMOVE_FAILED, DEVICE_KIND_HANDLE, ours, ours, false},
        {"the chosen folder's drive is asked for", DEVICE_QUERY_REMOVE, DEVICE_KIND_HANDLE, theWatch, ours, false},
        {"a volume notice of the same event", DEVICE_QUERY_REMOVE, DEVICE_KIND_VOLUME, ours, ours, false},
        {"a volume arrives", DEVICE_ARRIVAL, DEVICE_KIND_VOLUME, 0, ours, false},
        {"nothing is held on the program folder", DEVICE_QUERY_REMOVE, DEVICE_KIND_HANDLE, 0, 0, false},
        {"a custom event (DBT_CUSTOMEVENT)", 0x8006, DEVICE_KIND_HANDLE, ours, ours, false},
        {"the devices changed (DBT_DEVNODES_CHANGED)", 0x0007, 0, 0, ours, false},
    };
    for (const Case& c : cases) EXPECT_EQ(programVolumeLeaving(c.event, c.kind, c.named, c.held), c.leaving) << c.what;
}

}  // namespace
