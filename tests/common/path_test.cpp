/*
 * Checks how parentFolder cuts the last element off a Windows path and how fileExtension finds the
 * ending of a bare file name. The path cases run as one parameterized test per pair, the extension
 * cases as a loop over a table. Both compare strings only, and no test creates a file.
 */
#include "common/path.h"

#include <gtest/gtest.h>

struct ParentCase {
    std::wstring path;
    std::wstring parent;
};

class ParentFolder : public testing::TestWithParam<ParentCase> {};

TEST_P(ParentFolder, DropsLastElementAndItsSeparators) {
    EXPECT_EQ(parentFolder(GetParam().path), GetParam().parent) << testing::PrintToString(GetParam().path);
}

// Separators before the last element go as a group: the three in "C:\Apps\\/tool.exe" leave
// "C:\Apps". At a drive root one has to stay, since "C:" without it means the current folder of
// that drive. A root is its own parent, and a bare name has an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, ParentFolder,
                         testing::Values(ParentCase{L"C:\\Apps\\Tool\\tool.exe", L"C:\\Apps\\Tool"},
                                         ParentCase{L"C:/Apps/Tool/tool.exe", L"C:/Apps/Tool"},
                                         ParentCase{L"C:\\Apps/Tool\\tool.exe", L"C:\\Apps/Tool"},
                                         ParentCase{L"C:\\Apps\\\\/tool.exe", L"C:\\Apps"},
                                         ParentCase{L"C:\\tool.exe", L"C:\\"}, ParentCase{L"C:/tool.exe", L"C:/"},
                                         ParentCase{L"C:\\\\tool.exe", L"C:\\"}, ParentCase{L"C:\\", L"C:\\"},
                                         ParentCase{L"C:tool.exe", L"C:"}, ParentCase{L"\\tool.exe", L"\\"},
                                         ParentCase{L"\\\\server\\share\\tool.exe", L"\\\\server\\share"},
                                         ParentCase{L"\\\\server\\share", L"\\\\server\\"},
                                         ParentCase{L"\\\\?\\C:\\Apps\\tool.exe", L"\\\\?\\C:\\Apps"},
                                         ParentCase{L"\\\\?\\C:\\tool.exe", L"\\\\?\\C:\\"},
                                         ParentCase{L"tool.exe", L""}, ParentCase{L"", L""}));

// The standard path type's rule, which the scan's ".exe" test and the name of
// a program added by hand both follow.
TEST(FileExtension, FromTheLastDotUnlessItLeadsTheName) {
    // The dot is part of the extension, so "x." gives "." while "README" gives nothing. In "..exe"
    // the last dot is at index 1, not 0, and so starts an extension.
    struct Case {
        std::wstring name;
        std::wstring extension;
    } const cases[] = {
        {L"tool.exe", L".exe"},
        {L"my.tool.exe", L".exe"},
        {L"tool.exe.bak", L".bak"},
        {L"TOOL.EXE", L".EXE"},
        {L"x.", L"."},
        {L".exe", L""},
        {L"..exe", L".exe"},
        {L".config.exe", L".exe"},
        {L"README", L""},
        {L".", L""},
        {L"..", L""},
        {L"...", L"."},
        {L"", L""},
        {L"\u00C7ay.\u65E5", L".\u65E5"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileExtension(c.name), c.extension) << testing::PrintToString(c.name);
}
