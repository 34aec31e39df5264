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
