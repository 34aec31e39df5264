// The decisions of Eject: the drive, the device walk, the processes on the
// drive and which can be asked, when the eject may go on, the helper's
// command line and steps, and the texts of each answer.
#include "desktop/eject_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr unsigned long LOW = 0x1000, MEDIUM = 0x2000, HIGH = 0x3000;

TEST(EjectRules, WhichDrivesOfferEject) {
    struct Case {
        const char* label;
        unsigned driveType;
        bool deviceRemovable;
        bool holdsWindows;
        bool offered;
    } const cases[] = {
        {"a stick", DRIVE_KIND_REMOVABLE, false, false, true},
        {"a stick, walk found it too", DRIVE_KIND_REMOVABLE, true, false, true},
        {"an external USB disk", DRIVE_KIND_FIXED, true, false, true},
        {"the PC's own disk", DRIVE_KIND_FIXED, false, false, false},
        // An internal disk on a hot-plug SATA port reports itself removable:
        // Eject there would ask every program of the PC to close.
        {"Windows' own disk on a hot-plug port", DRIVE_KIND_FIXED, true, true, false},
        {"Windows run from a stick", DRIVE_KIND_REMOVABLE, true, true, false},
        {"a share", 4, false, false, false},
        {"a DVD drive, even removable below", 5, true, false, false},
        {"a RAM disk", 6, true, false, false},
        {"unknown", 0, true, false, false},
        {"no root", 1, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driveEjectable(c.driveType, c.deviceRemovable, c.holdsWindows), c.offered) << c.label;
}

TEST(EjectRules, DeviceWalkStopsAtTheFirstRemovable) {
    const unsigned long lockSupported = 0x1, ejectSupported = 0x2, silent = 0x80;
    struct Case {
        const char* label;
        std::vector<unsigned long> capabilities;  // the volume's device first, then up
        int index;
    } const cases[] = {
        {"volume, disk, USB mass storage (removable), hub", {0, silent, DEVICE_CAP_REMOVABLE | silent, 0}, 2},
        {"the volume's device itself", {DEVICE_CAP_REMOVABLE}, 0},
        {"the nearest of two", {0, DEVICE_CAP_REMOVABLE, DEVICE_CAP_REMOVABLE}, 1},
        {"other bits are not removal", {lockSupported | ejectSupported | silent, 0}, -1},
        {"unreadable capabilities count as none", {0, 0, 0}, -1},
        {"no device at all", {}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(removableDeviceIndex(c.capabilities), c.index) << c.label;
}

TEST(EjectRules, WhichProcessesRunFromTheDrive) {
    struct Case {
        const wchar_t* image;
        wchar_t letter;
        bool onDrive;
    } const cases[] = {
        {L"E:\\Apps\\Notes\\notes.exe", L'E', true},
        {L"e:\\apps\\notes.exe", L'E', true},
        {L"E:\\notes.exe", L'e', true},
        {L"E:/Apps/notes.exe", L'E', true},
        {L"\\\\?\\E:\\Apps\\notes.exe", L'E', true},
        {L"\\??\\E:\\Apps\\notes.exe", L'E', true},
        {L"F:\\Apps\\notes.exe", L'E', false},
        {L"C:\\Windows\\explorer.exe", L'E', false},
        {L"E:", L'E', false},
        {L"E:notes.exe", L'E', false},
        {L"\\\\server\\E:\\notes.exe", L'E', false},
        {L"\\\\?\\UNC\\server\\share\\notes.exe", L'U', false},
        {L"", L'E', false},
        {L"1:\\x.exe", L'1', false},
    };
    for (const Case& c : cases) EXPECT_EQ(imageOnDrive(c.image, c.letter), c.onDrive) << c.image;
}

TEST(EjectRules, WhichProcessesCanBeAsked) {
    struct Case {
        const char* label;
        bool isLauncher, sameSession, levelKnown;
        unsigned long own, theirs;
        ProcessReach reach;
    } const cases[] = {
        {"the launcher itself", true, true, true, MEDIUM, MEDIUM, ProcessReach::Launcher},
        {"same level", false, true, true, MEDIUM, MEDIUM, ProcessReach::Askable},
        {"a lower level", false, true, true, MEDIUM, LOW, ProcessReach::Askable},
        {"run as administrator", false, true, true, MEDIUM, HIGH, ProcessReach::Elevated},
        {"both as administrator", false, true, true, HIGH, HIGH, ProcessReach::Askable},
        {"its token closed to this user", false, true, false, MEDIUM, 0, ProcessReach::Elevated},
        {"another user's session", false, false, true, MEDIUM, MEDIUM, ProcessReach::OtherSession},
        {"another session beats elevation", false, false, true, MEDIUM, HIGH, ProcessReach::OtherSession},
    };
    for (const Case& c : cases)
        EXPECT_EQ(processReach(c.isLauncher, c.sameSession, c.levelKnown, c.own, c.theirs), c.reach) << c.label;
}

TEST(EjectRules, ProgramsAreNamedByWindowTitleElseFileName) {
    EXPECT_EQ(programLabel(L"Notes - todo.txt", L"E:\\Apps\\Notes\\notes.exe"), L"Notes - todo.txt");
    EXPECT_EQ(programLabel(L"", L"E:\\Apps\\Notes\\notes.exe"), L"notes.exe");
    EXPECT_EQ(programLabel(L"  ", L"E:/Apps/tool.exe"), L"tool.exe");
    EXPECT_EQ(programLabel(L"", L"tool.exe"), L"tool.exe");
}

TEST(EjectRules, WhichWindowsGetWmClose) {
    const TopWindow shown{true, false, true}, hidden{false, false, true}, ownedShown{true, true, true},
        prompting{true, false, false}, hiddenDisabled{false, false, false};
    struct Case {
        const char* label;
        std::vector<TopWindow> windows;
        std::vector<size_t> closed;
    } const cases[] = {
        {"the shown main window, not the hidden helper", {hidden, shown}, {1}},
        {"every shown unowned window", {shown, ownedShown, shown}, {0, 2}},
        {"a tray program: its hidden windows", {hidden, hidden}, {0, 1}},
        {"under its own prompt: nothing", {prompting, ownedShown}, {}},
        {"under its own prompt: not the hidden ones either", {prompting, hidden}, {}},
        {"disabled and hidden: nothing", {hiddenDisabled}, {}},
        {"no windows (a console program)", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(windowsToClose(c.windows), c.closed) << c.label;
}

TEST(EjectRules, TheHelperIsNeverMadeOnTheDriveItEjects) {
    const std::wstring temp = L"C:\\Users\\Ann\\AppData\\Local\\Temp\\";
    const std::wstring onStick = L"E:\\PortableApps\\Temp\\";
    struct Case {
        const char* label;
        std::wstring temp, profileTemp, folder;
    } const cases[] = {
        {"the temporary folder", temp, temp, temp},
        {"TEMP on the stick: the profile's", onStick, temp, temp},
        {"TEMP on the stick, the profile's too", onStick, L"E:\\Users\\Ann\\AppData\\Local\\Temp\\", L""},
        {"TEMP on the stick, no profile folder", onStick, L"", L""},
        {"no TEMP: the profile's", L"", temp, temp},
        {"on the stick, spelt long", L"\\\\?\\e:\\Temp\\", temp, temp},
        {"another drive's is fine", L"F:\\Temp\\", temp, L"F:\\Temp\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(helperFolder(c.temp, c.profileTemp, L'E'), c.folder) << c.label;
}

TEST(EjectRules, OnlyTheListedProcessIsSentAClose) {
    const unsigned long long listed = 133500000000000000ULL;
    struct Case {
        const char* label;
        bool opened;
        unsigned long long listedStart, startNow;
        bool same;
    } const cases[] = {
        {"still running", true, listed, listed, true},
        {"ended: its id is free", false, listed, 0, false},
        {"ended, its id given to a later process", true, listed, listed + 42, false},
        {"start unread when listed", true, 0, listed, false},
        {"start unread now", true, listed, 0, false},
        {"both unread", true, 0, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(stillListedProcess(c.opened, c.listedStart, c.startNow), c.same) << c.label;
}

TEST(EjectRules, WhereTheRestartManagerTookCareOfAProcess) {
    struct Case {
        const char* label;
        unsigned long result;
        bool listed;
        unsigned status;
        bool closed;
    } const cases[] = {
        {"shut down", RM_ERROR_SUCCESS, true, RM_STATUS_STOPPED, true},
        {"stopped by another", RM_ERROR_SUCCESS, true, RM_STATUS_STOPPED_OTHER, true},
        {"asked, refused: the user tries again", RM_ERROR_FAIL_SHUTDOWN, true, 0x1, true},
        {"success, but still running: a Restart Manager that did nothing", RM_ERROR_SUCCESS, true, 0x1, false},
        {"not listed (Wine's lists none)", RM_ERROR_SUCCESS, false, 0, false},
        {"not listed after a refusal", RM_ERROR_FAIL_SHUTDOWN, false, 0, false},
        {"shutdown not possible at all", 5, true, 0x1, false},
        {"not implemented", 120, false, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(restartManagerClosed(c.result, c.listed, c.status), c.closed) << c.label;
}

TEST(EjectRules, WhenTheEjectMayGoOn) {
    struct Case {
        size_t askable, onlyUser;
        EjectStep step;
    } const cases[] = {
        {0, 0, EjectStep::Go},
        {1, 0, EjectStep::AskToClose},
        {2, 1, EjectStep::AskToClose},
        {0, 1, EjectStep::UserMustClose},
        {0, 3, EjectStep::UserMustClose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ejectStep(c.askable, c.onlyUser), c.step) << c.askable << " askable, " << c.onlyUser << " not";
}

TEST(EjectRules, HelperArgumentsReadBack) {
    HelperCall call;
    call.launcherHandle = 1234;
    call.letter = L'F';
    call.texts = {{"TITLE", "Tray Launcher"},
                  {"EJECT_DONE", "Belleği şimdi çıkarabilirsiniz."},
                  {"EMPTY", ""},
                  {"EQUALS", "a=b"}};
    const std::vector<std::wstring> args = helperArguments(call);
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[0], EJECT_HELPER_SWITCH);
    HelperCall back;
    ASSERT_TRUE(parseHelperArguments(args, back));
    EXPECT_EQ(back.launcherHandle, 1234u);
    EXPECT_EQ(back.letter, L'F');
    EXPECT_EQ(back.texts, call.texts);
}

TEST(EjectRules, OtherCommandLinesAreNoHelper) {
    const std::vector<std::vector<std::wstring>> cases = {
        {},
        {L"--eject-helper"},
        {L"--eject-helper", L"12"},
        {L"--eject-helper", L"", L"E"},
        {L"--eject-helper", L"0", L"E"},
        {L"--eject-helper", L"12x", L"E"},
        {L"--eject-helper", L"99999999999999999999999", L"E"},
        {L"--eject-helper", L"12", L"EF"},
        {L"--eject-helper", L"12", L"1"},
        {L"--eject-helper", L"12", L"E", L"no equals sign"},
        {L"--eject-helper", L"12", L"E", L"=no key"},
        {L"--Eject-Helper", L"12", L"E"},
        {L"E:\\Apps\\x.exe", L"12", L"E"},
    };
    for (const auto& args : cases) {
        HelperCall call;
        call.letter = L'Q';
        EXPECT_FALSE(parseHelperArguments(args, call)) << args.size() << " arguments";
        EXPECT_EQ(call.letter, L'Q');
    }
    HelperCall lower;
    ASSERT_TRUE(parseHelperArguments({L"--eject-helper", L"12", L"e"}, lower));
    EXPECT_EQ(lower.letter, L'E');
}

TEST(EjectRules, HelperCopiesAreKnownByName) {
    EXPECT_EQ(helperCopyName(4242), L"TrayLauncher-eject-4242.exe");
    EXPECT_TRUE(isHelperCopyName(helperCopyName(7)));
    EXPECT_TRUE(isHelperCopyName(L"traylauncher-EJECT-123.EXE"));
    for (const wchar_t* other : {L"TrayLauncher.exe", L"TrayLauncher-eject-.exe", L"TrayLauncher-eject-12.exe.bak",
                                 L"TrayLauncher-eject-1x.exe", L"TrayLauncher-eject-12345678901.exe",
                                 L"MyTrayLauncher-eject-1.exe", L"TrayLauncher-eject-12.ex"})
        EXPECT_FALSE(isHelperCopyName(other)) << other;
}

TEST(EjectRules, HelperSteps) {
    struct Case {
        const char* label;
        EjectFacts facts;
        EjectOutcome outcome;
    } const cases[] = {
        {"ejected", {true, true, CONFIG_SUCCESS, VETO_NONE}, EjectOutcome::Ejected},
        {"the launcher did not end: nothing else is tried",
         {false, true, CONFIG_SUCCESS, VETO_NONE},
         EjectOutcome::LauncherRuns},
        {"no removable device", {true, false, CONFIG_SUCCESS, VETO_NONE}, EjectOutcome::NoDevice},
        {"vetoed with a type", {true, true, CONFIG_REMOVE_VETOED, VETO_OUTSTANDING_OPEN}, EjectOutcome::Vetoed},
        {"vetoed without a type", {true, true, CONFIG_REMOVE_VETOED, VETO_NONE}, EjectOutcome::Vetoed},
        {"a veto type is a veto whatever the code",
         {true, true, CONFIG_SUCCESS, VETO_WINDOWS_APP},
         EjectOutcome::Vetoed},
        {"another failure", {true, true, 0x0D, VETO_NONE}, EjectOutcome::Failed},
    };
    for (const Case& c : cases) EXPECT_EQ(ejectOutcome(c.facts), c.outcome) << c.label;
}

TEST(EjectRules, TextsForEachAnswer) {
    using Keys = std::vector<std::string>;
    struct Case {
        EjectOutcome outcome;
        unsigned veto;
        bool remote;
        Keys keys;
    } const cases[] = {
        {EjectOutcome::Ejected, VETO_NONE, false, {"EJECT_DONE"}},
        {EjectOutcome::Ejected, VETO_NONE, true, {"EJECT_DONE"}},
        {EjectOutcome::LauncherRuns, VETO_NONE, true, {"EJECT_LAUNCHER_RUNS"}},
        {EjectOutcome::NoDevice, VETO_NONE, false, {"EJECT_NO_DEVICE"}},
        {EjectOutcome::NoDevice, VETO_NONE, true, {"EJECT_NO_DEVICE", "EJECT_REMOTE"}},
        {EjectOutcome::Vetoed, VETO_OUTSTANDING_OPEN, false, {"EJECT_VETO_OPEN_FILE"}},
        {EjectOutcome::Vetoed, VETO_WINDOWS_APP, false, {"EJECT_VETO_APP"}},
        {EjectOutcome::Vetoed, VETO_WINDOWS_SERVICE, false, {"EJECT_VETO_SERVICE"}},
        {EjectOutcome::Vetoed, VETO_INSUFFICIENT_RIGHTS, true, {"EJECT_VETO_RIGHTS", "EJECT_REMOTE"}},
        {EjectOutcome::Vetoed, VETO_ALREADY_REMOVED, true, {"EJECT_GONE"}},
        {EjectOutcome::Vetoed, 7, false, {"EJECT_VETO_OTHER"}},
        {EjectOutcome::Vetoed, VETO_NONE, false, {"EJECT_VETO_OTHER"}},
        {EjectOutcome::Failed, VETO_NONE, false, {"EJECT_FAILED"}},
        {EjectOutcome::Failed, VETO_NONE, true, {"EJECT_FAILED", "EJECT_REMOTE"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ejectResultKeys(c.outcome, c.veto, c.remote), c.keys)
            << static_cast<int>(c.outcome) << " veto " << c.veto << (c.remote ? " remote" : "");
    // Every key a text can come from is handed to the helper.
    for (const Case& c : cases)
        for (const std::string& key : c.keys) {
            bool handed = false;
            for (size_t i = 0; i < HELPER_TEXT_KEY_COUNT; ++i) handed = handed || key == HELPER_TEXT_KEYS[i];
            EXPECT_TRUE(handed) << key;
        }
}

}  // namespace
