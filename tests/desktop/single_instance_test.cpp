#include "desktop/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/fold.h"
#include "support/temp_folder.h"

// Spellings Windows treats as one folder share one launcher; other folders
// get their own.
TEST(InstanceObjectName, OneNamePerFolder) {
    const std::wstring base = instanceObjectName(L"C:\\Tools\\Launcher");
    EXPECT_EQ(base.rfind(L"Local\\", 0), 0u) << "one launcher per user session, not per machine";
    EXPECT_EQ(base.find(L'\\', 6), std::wstring::npos) << "no further backslash in a kernel object name";

    for (const wchar_t* same : {L"c:\\tools\\launcher", L"C:/Tools/Launcher", L"C:\\TOOLS/launcher"})
        EXPECT_EQ(instanceObjectName(same), base) << std::wstring(same).size();
    for (const wchar_t* other : {L"C:\\Tools\\Launcher2", L"D:\\Tools\\Launcher", L"C:\\Tools",
                                 L"C:\\Tools\\Launcher\\x", L"C:\\Tools\\Launch\u00C9r"})
        EXPECT_NE(instanceObjectName(other), base) << std::wstring(other).size();
}

// On this machine one folder is one claim under every spelling that reaches
// it: its 8.3 short name, the extended-length form, another letter case. A
// folder that cannot be opened is named as it was given.
TEST(ClaimName, OneClaimPerFolderOnDisk) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / L"Launcher folder with a long name";
    std::filesystem::create_directory(folder);
    const std::wstring full = folder.wstring();
    const std::wstring base = claimName(full);

    wchar_t shortName[MAX_PATH] = L"";
    ASSERT_GT(GetShortPathNameW(full.c_str(), shortName, MAX_PATH), 0u);
    ASSERT_NE(std::wstring(shortName), full) << "no other spelling to compare";
    EXPECT_EQ(claimName(shortName), base);
    EXPECT_EQ(claimName(L"\\\\?\\" + full), base);
    EXPECT_EQ(claimName(foldCase(full)), base);
    EXPECT_NE(claimName(temp.path().wstring()), base);

    const std::wstring gone = (temp.path() / L"gone").wstring();
    EXPECT_EQ(claimName(gone), instanceObjectName(gone));
}

namespace {

std::string fileText(const std::filesystem::path& path) {
    std::string text;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
        fclose(file);
    }
    return text;
}

std::wstring thisUser() {
    wchar_t name[257] = L"";
    DWORD size = 257;
    GetUserNameW(name, &size);
    return name;
}

std::wstring thisComputer() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(name, &size);
    return name;
}

}  // namespace

// The folder's lock file: taken once, held against every other opening of it
// (another session, another PC), which reads who holds it; free again once
// the holder lets go.
TEST(FolderLock, OneHolderWhoSaysWhoItIs) {
    TempFolder temp;
    const std::filesystem::path path = temp.path() / FOLDER_LOCK_FILE;
    HANDLE holding = nullptr;
    FolderHolder holder;
    ASSERT_EQ(takeFolderLock(path.wstring(), holding, holder), FolderLock::Taken);
    ASSERT_NE(holding, nullptr);
    const std::string text = folderHolderText(thisUser(), thisComputer());
    EXPECT_EQ(fileText(path), text) << "the holder's names are readable beside the lock";
    ASSERT_FALSE(thisUser().empty());
    ASSERT_FALSE(thisComputer().empty());

    HANDLE second = nullptr;
    EXPECT_EQ(takeFolderLock(path.wstring(), second, holder), FolderLock::Held);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(holder.user, readFolderHolder(text).user);
    EXPECT_EQ(holder.computer, readFolderHolder(text).computer);
    EXPECT_EQ(fileText(path), text) << "a start that found it held wrote to it";
    EXPECT_FALSE(DeleteFileW(path.c_str())) << "deleted from under its lock, a new file would be free";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    CloseHandle(holding);
    ASSERT_EQ(takeFolderLock(path.wstring(), second, holder), FolderLock::Taken);
    CloseHandle(second);
}

// A lock file that this start may not write (read-only, on a stick or
// share that is) is still locked, through a handle that only reads, and its
// text is left as it is. Wine as root ignores a read-only mark, so another
// handle that shares the file for reading only stands in for it: opening
// it to write fails as it does on a read-only file. Where no file can be had
// at all, nothing holds a start back.
TEST(FolderLock, FileThatCannotBeWrittenStillLocksAndNoFileHoldsNothing) {
    TempFolder temp;
    const std::filesystem::path path = temp.path() / FOLDER_LOCK_FILE;
    const std::string old = "User=earlier\r\nComputer=ELSEWHERE\r\n";
    if (FILE* file = _wfopen(path.c_str(), L"wb")) {
        fwrite(old.data(), 1, old.size(), file);
        fclose(file);
    }
    HANDLE readOnly = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    ASSERT_EQ(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE)
        << "the file can still be written";

    HANDLE holding = nullptr, second = nullptr;
    FolderHolder holder;
    ASSERT_EQ(takeFolderLock(path.wstring(), holding, holder), FolderLock::Taken);
    EXPECT_EQ(fileText(path), old);
    EXPECT_EQ(takeFolderLock(path.wstring(), second, holder), FolderLock::Held);
    EXPECT_EQ(holder.user, "earlier");
    EXPECT_EQ(holder.computer, "ELSEWHERE");
    CloseHandle(holding);
    CloseHandle(readOnly);

    EXPECT_EQ(takeFolderLock((temp.path() / L"gone" / FOLDER_LOCK_FILE).wstring(), holding, holder),
              FolderLock::Unavailable);
    EXPECT_EQ(holding, nullptr);
}
