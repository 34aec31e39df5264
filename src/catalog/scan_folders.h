// The folders the list is scanned from. The first is appFolder (catalog.h),
// which settings.ini keeps in its Path= line as it always did; the others are
// moreFolders, kept in "folders.txt" beside settings.ini. A launcher that
// knows one folder reads settings.ini and writes back only the [Settings]
// keys it knows, so further folders kept there would be lost at its first
// save; it never opens folders.txt, so the folders there survive it, and the
// entries of those folders survive in [Apps] (it keeps them as it keeps
// programs added by hand: it never looks into a folder it does not know).
//
// folders.txt: one folder a line, its full path in UTF-8, in the order the
// Folders list shows them (after appFolder); CR LF line ends (bare LF read
// too), no byte-order mark (one at the start is skipped). Blank lines are
// skipped. A line naming appFolder or a folder listed above it (compared as
// sameFolder does) is dropped, so that a folder is scanned once. At most
// SCAN_FOLDER_LIMIT folders in all (each is watched with one handle in the
// loop's wait, which takes 63 besides the messages: MsgWaitForMultipleObjects),
// so the file holds one line fewer, and SCAN_FOLDER_PATH_LIMIT UTF-16 units a
// path (the longest path Windows opens). A file with bytes that are no UTF-8
// (a zero byte among them: UTF-16), a longer line or more lines is damaged:
// it is moved aside to "folders.txt.bad" and the list starts with appFolder
// alone; a file that is there but cannot be read is kept and never written
// over (catalog/side_file.h). Saved, whole and crash-safe, by saveChanges
// (catalog/saves.h) when what it would hold changed: after a change of the
// folders, and after the stick moved them to its drive letter
// (drive_rebase.h), so that the folders follow the stick as settings.ini
// does.
//
// Pure state and text.
//
//   scanFolders()              appFolder (when one is chosen), then
//                              moreFolders: every folder the list is made of.
//   sameFolder(a, b)           paths as containsPath compares them, a
//                              separator at the end aside ("D:\Apps\" is
//                              "d:/apps").
//   isScanFolder(path)         whether path is one of scanFolders().
//   addScanFolder(path)        appends path to the folders (as appFolder when
//                              none is chosen); false, changing nothing, when
//                              it is one already, empty, or the folders are
//                              SCAN_FOLDER_LIMIT already.
//   removeScanFolder(path)     takes path out; when it was appFolder, the
//                              next folder becomes appFolder (so that
//                              settings.ini names it). False when it was none.
//   scanFolderHolding(program) the folder of scanFolders() one of whose
//                              subfolders holds program (at any depth), as
//                              listed: of a folder listed inside another,
//                              the deeper one; empty for a program in none
//                              of them (added by hand) or lying directly in
//                              one.
//   subfolderHolding(program, folder)
//                              the name of folder's subfolder that holds
//                              program, as program spells it; empty when none.
//   formatScanFolders()        folders.txt's bytes for moreFolders.
//   parseScanFolders(text)     replaces moreFolders with the text's; false,
//                              leaving none, when the text is damaged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

extern const char* const SCAN_FOLDERS_FILE;  // "folders.txt"
constexpr size_t SCAN_FOLDER_LIMIT = 60;
constexpr size_t SCAN_FOLDER_PATH_LIMIT = 32767;

extern std::vector<std::wstring> moreFolders;  // the folders after appFolder

std::vector<std::wstring> scanFolders();
bool sameFolder(const std::wstring& a, const std::wstring& b);
bool isScanFolder(const std::wstring& path);
bool addScanFolder(const std::wstring& path);
bool removeScanFolder(const std::wstring& path);
std::wstring scanFolderHolding(const std::wstring& program);
std::wstring subfolderHolding(const std::wstring& program, const std::wstring& folder);

std::string formatScanFolders();
bool parseScanFolders(std::string_view text);
