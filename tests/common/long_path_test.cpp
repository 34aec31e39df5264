#include "common/long_path.h"

#include <gtest/gtest.h>

#include <string>

TEST(LongPath, ExtendedFormOfFullPaths) {
    const struct {
        std::wstring path;
        std::wstring extended;
    } cases[] = {
        {L"C:\\Apps\\Tool", L"\\\\?\\C:\\Apps\\Tool"},
        {L"c:/Apps/Tool/", L"\\\\?\\c:\\Apps\\Tool\\"},    // the prefix takes no '/'
        {L"C:\\Apps\\\\/Tool", L"\\\\?\\C:\\Apps\\Tool"},  // nor empty elements
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"\\\\server\\share\\Apps", L"\\\\?\\UNC\\server\\share\\Apps"},
        {L"//server/share", L"\\\\?\\UNC\\server\\share"},
        {L"\\\\?\\C:\\Apps", L"\\\\?\\C:\\Apps"},  // already extended
        {L"//?/C:/Apps", L"//?/C:/Apps"},
        {L"\\\\.\\pipe\\name", L"\\\\.\\pipe\\name"},  // a device
        {L"Apps\\Tool", L"Apps\\Tool"},                // not full paths
        {L"C:Apps", L"C:Apps"},
        {L"\\Apps", L"\\Apps"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(extendedLengthPath(c.path), c.extended) << testing::PrintToString(c.path);
}

TEST(LongPath, JoinedPathAddsOneSeparator) {
    EXPECT_EQ(joinedPath(L"C:\\Apps", L"Tool"), L"C:\\Apps\\Tool");
    EXPECT_EQ(joinedPath(L"C:\\Apps\\", L"Tool"), L"C:\\Apps\\Tool");
    EXPECT_EQ(joinedPath(L"C:/Apps/", L"Tool"), L"C:/Apps/Tool");
    EXPECT_EQ(joinedPath(L"\\\\?\\C:\\", L"Tool.exe"), L"\\\\?\\C:\\Tool.exe");
    EXPECT_EQ(joinedPath(L"C:\\Apps", L"my tool. "), L"C:\\Apps\\my tool. ");  // names are kept as listed
}

// What GetFinalPathNameByHandleW gives, back in the form users and the
// claim name see; the extended form of a path turns back into the path.
TEST(LongPath, WithoutExtendedPrefix) {
    const struct {
        std::wstring path;
        std::wstring plain;
    } cases[] = {
        {L"\\\\?\\C:\\Apps\\Tool", L"C:\\Apps\\Tool"},
        {L"\\\\?\\z:\\", L"z:\\"},
        {L"\\\\?\\UNC\\server\\share\\Apps", L"\\\\server\\share\\Apps"},
        {L"\\\\?\\unc\\server\\share", L"\\\\server\\share"},
        {L"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\Apps",  // no drive letter: kept
         L"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\Apps"},
        {L"\\\\?\\UNCLE\\x", L"\\\\?\\UNCLE\\x"},
        {L"C:\\Apps", L"C:\\Apps"},
        {L"\\\\.\\pipe\\name", L"\\\\.\\pipe\\name"},
        {L"\\\\?\\", L"\\\\?\\"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutExtendedPrefix(c.path), c.plain) << testing::PrintToString(c.path);
    for (const wchar_t* path : {L"C:\\Apps\\Tool", L"\\\\server\\share\\Apps"})
        EXPECT_EQ(withoutExtendedPrefix(extendedLengthPath(path)), path);
}
