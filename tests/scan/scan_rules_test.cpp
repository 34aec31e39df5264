/*
 * Checks three rules of the scan against tables of cases: which file names count as programs,
 * which subfolders are passed over, and what entry a program gives.
 */
#include "scan/scan_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/catalog_state.h"

namespace {

// Something must stand before the final .exe, if only a dot: "..exe" passes and ".exe" does not.
TEST(ScanRules, OnlyAnExactDotExeExtensionIsAProgram) {
    struct Case {
        std::wstring fileName;
        bool program;
    } const cases[] = {
        {L"tool.exe", true},  {L"my.tool.exe", true},   {L"..exe", true}, {L"TOOL.EXE", false},
        {L"Tool.Exe", false}, {L"tool.exe.bak", false}, {L".exe", false}, {L"tool.ex", false},
        {L"toolexe", false},  {L"tool.exe ", false},    {L"", false},     {L"\u00C7ay.exe", true},
    };
    // PrintToString quotes the name, so a trailing space shows in a failure.
    for (const Case& c : cases) EXPECT_EQ(isProgramFile(c.fileName), c.program) << testing::PrintToString(c.fileName);
}

TEST(ScanRules, MarkerOrExactHiddenPathSkipsASubfolder) {
    resetCatalogueState();
    hiddenPaths = {L"C:\\Apps\\Game", L""};
    struct Case {
        std::wstring subfolder;
        bool marker;
        bool skipped;
    } const cases[] = {
        {L"C:\\Apps\\Game", false, true},    {L"C:\\Apps\\Tool", true, true},    // the marker alone is enough
        {L"C:\\Apps\\Tool", false, false},   {L"c:\\apps\\game", false, false},  // the lookup is exact
        {L"C:\\Apps\\Game\\", false, false}, {L"C:/Apps/Game", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skipsSubfolder(c.subfolder, c.marker), c.skipped)
            << testing::PrintToString(c.subfolder) << " marker " << c.marker;
    // hiddenPaths is global and would outlast this test; the loop uses EXPECT, so a failed case
    // still gets here.
    resetCatalogueState();
}

TEST(ScanRules, EntryIsNamedAfterTheSubfolder) {
    struct Case {
        std::wstring subfolder;
        std::wstring program;
        // In UTF-8, unlike the wide fields. The literal below is split after \x87 because the hex
        // escape would otherwise take the "a" as another digit.
        std::string name;
    } const cases[] = {
        {L"Tool", L"C:\\Apps\\Tool\\start.exe", "Tool"},
        {L"my.game", L"C:\\Apps\\my.game\\g.exe", "my.game"},  // dots kept
        {L"\u00C7ay \u65E5", L"C:\\Apps\\\u00C7ay \u65E5\\x.exe",
         "\xC3\x87"
         "ay \xE6\x97\xA5"},
        {L"[x]=y|z", L"C:\\Apps\\[x]=y|z\\a.exe", "[x]=y|z"},
    };
    for (const Case& c : cases) {
        // Tool with start.exe gives "Tool" and icons/Tool.png: the program's own file name affects
        // neither.
        const AppEntry entry = scannedEntry(c.subfolder, c.program);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.path, c.program);
        EXPECT_EQ(entry.iconPath, "icons/" + c.name + ".png");
        EXPECT_FALSE(entry.iconMissing);
    }
}

}  // namespace
