/*
 * Keeps the ordered list of folders to scan in two places: appFolder first, then moreFolders.
 * Adding and parsing both ask isScanFolder before they append, so one folder under two spellings
 * is not listed twice. Parsing needs appFolder set beforehand, since it drops a line that names
 * it. The lookups from a program to its folder work on the text of the paths alone.
 */
#include "catalog/scan_folders.h"

#include "catalog/catalog.h"
#include "catalog/line_fields.h"
#include "common/fold.h"
#include "common/text.h"
#include "common/text_lines.h"

const char* const SCAN_FOLDERS_FILE = "folders.txt";

std::vector<std::wstring> moreFolders;

namespace {

// The folded path without the separators at its end, a root's aside ("C:\").
std::wstring folderKey(const std::wstring& path) {
    std::wstring key = foldPath(path);
    while (key.size() > 1 && key.back() == L'\\' && !(key.size() == 3 && key[1] == L':')) key.pop_back();
    return key;
}

}  // namespace

std::vector<std::wstring> scanFolders() {
    std::vector<std::wstring> folders;
    folders.reserve(moreFolders.size() + 1);
    if (!appFolder.empty()) folders.push_back(appFolder);
    folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
    return folders;
}

bool sameFolder(const std::wstring& a, const std::wstring& b) { return folderKey(a) == folderKey(b); }

bool isScanFolder(const std::wstring& path) {
    // Without the test for empty, an empty path would count as a scan folder while none is chosen.
    if (!appFolder.empty() && sameFolder(appFolder, path)) return true;
    for (const std::wstring& folder : moreFolders)
        if (sameFolder(folder, path)) return true;
    return false;
}

bool addScanFolder(const std::wstring& path) {
    if (path.empty() || isScanFolder(path) || scanFolders().size() >= SCAN_FOLDER_LIMIT) return false;
    if (appFolder.empty())
        appFolder = path;
    else
        moreFolders.push_back(path);
    return true;
}

bool removeScanFolder(const std::wstring& path) {
    if (!appFolder.empty() && sameFolder(appFolder, path)) {
        if (moreFolders.empty()) {
            appFolder.clear();
        } else {
            // The next folder moves up before it leaves moreFolders, so a removal leaves appFolder
            // empty only when no other folder remains.
            appFolder = moreFolders.front();
            moreFolders.erase(moreFolders.begin());
        }
        return true;
    }
    for (auto it = moreFolders.begin(); it != moreFolders.end(); ++it) {
        if (!sameFolder(*it, path)) continue;
        moreFolders.erase(it);
        return true;
    }
    return false;
}

// For folder "D:\Apps" and program "D:\Apps\Tool\bin\t.exe" the prefix is 8 units long, the next
// separator stands at index 12, and units 8 to 11 give "Tool".
std::wstring subfolderHolding(const std::wstring& program, const std::wstring& folder) {
    std::wstring prefix = folderKey(folder);
    if (prefix.empty()) return {};
    // The separator keeps "D:\Apps" from matching "D:\Apps2\x"; a drive root already ends in one.
    if (prefix.back() != L'\\') prefix += L'\\';
    if (program.size() <= prefix.size()) return {};
    for (size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = program[i] == L'/' ? L'\\' : foldAscii(program[i]);
        if (c != prefix[i]) return {};
    }
    const size_t end = program.find_first_of(L"\\/", prefix.size());
    // No further separator means the program lies directly in the folder; two in a row would give
    // an empty name.
    if (end == std::wstring::npos || end == prefix.size()) return {};
    return program.substr(prefix.size(), end - prefix.size());
}

std::wstring scanFolderHolding(const std::wstring& program) {
    // Of a folder listed inside another, its programs are its own: the
    // deepest folder that holds the program wins.
    std::wstring holding;
    size_t depth = 0;
    const auto consider = [&](const std::wstring& folder) {
        const size_t key = folderKey(folder).size();
        if (key < depth || subfolderHolding(program, folder).empty()) return;
        holding = folder;
        // One more than the key's length, so a later folder takes over only when its key is
        // longer.
        depth = key + 1;
    };
    if (!appFolder.empty()) consider(appFolder);
    for (const std::wstring& folder : moreFolders) consider(folder);
    return holding;
}

std::string formatScanFolders() {
    std::string out;
    for (const std::wstring& folder : moreFolders) {
        out += wideToUtf8(folder);
        out += "\r\n";
    }
    return out;
}

bool parseScanFolders(std::string_view text) {
    // Cleared first, so that damaged text leaves none and isScanFolder below compares only with
    // appFolder and the lines already taken.
    moreFolders.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::wstring> read;
    bool damaged = false;
    size_t lines = 0;
    forEachLine(text, [&](std::string_view line) {
        if (damaged) return;
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) return;
        const std::string bytes(line);
        // Blank lines are not counted but repeated folders are: the 60th line with text makes the
        // file damaged.
        if (!wellFormedUtf8(bytes) || ++lines >= SCAN_FOLDER_LIMIT) {
            damaged = true;
            return;
        }
        std::wstring folder = utf8ToWide(bytes);
        if (folder.size() > SCAN_FOLDER_PATH_LIMIT) {
            damaged = true;
            return;
        }
        read.push_back(std::move(folder));
    });
    if (damaged) return false;
    for (std::wstring& folder : read)
        if (!isScanFolder(folder)) moreFolders.push_back(std::move(folder));
    return true;
}
