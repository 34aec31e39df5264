/*
 * Keeps whole files as strings in a map, together with write counts and two sets of names whose
 * calls fail. The reading and writing functions consult those sets first, then touch the map, and
 * a failure leaves its error code for lastFileError. All of it is state shared across the process,
 * so a test starts with clearMemoryFiles.
 */
#include "support/memory_files.h"

#include "common/file_io.h"

namespace {

constexpr unsigned long ACCESS_DENIED = 5;  // what Windows answers for a read-only file
constexpr unsigned long FILE_NOT_FOUND = 2;
constexpr unsigned long SHARING_VIOLATION = 32;

std::map<std::string, std::string> files;
std::set<std::string> unreadableNames;
std::map<std::string, unsigned> writes;
std::set<std::string> refused;
// Stays as set after a later success; clearMemoryFiles puts it back to 0.
unsigned long lastError = 0;

bool failed(unsigned long error) {
    lastError = error;
    return false;
}

}  // namespace

std::map<std::string, std::string>& memoryFiles() { return files; }
std::set<std::string>& unreadableFiles() { return unreadableNames; }
std::set<std::string>& refusedWrites() { return refused; }
unsigned writeCount(const std::string& name) {
    const auto found = writes.find(name);
    return found == writes.end() ? 0 : found->second;
}

void clearMemoryFiles() {
    files.clear();
    unreadableNames.clear();
    writes.clear();
    refused.clear();
    lastError = 0;
}

bool readFile(const std::string& path, std::string& bytes) {
    if (unreadableNames.count(path)) return failed(SHARING_VIOLATION);
    const auto found = files.find(path);
    if (found == files.end()) return failed(FILE_NOT_FOUND);
    bytes = found->second;
    return true;
}

bool writeNewFile(const std::string& path, const std::string& bytes) {
    // Refusing settings.ini also refuses settings.ini.new, so the suffix comes off before the
    // lookup; the bytes still go under the full name.
    const std::string target =
        path.size() > 4 && path.compare(path.size() - 4, 4, ".new") == 0 ? path.substr(0, path.size() - 4) : path;
    if (refused.count(target)) return failed(ACCESS_DENIED);
    files[path] = bytes;
    ++writes[path];
    return true;
}

bool replaceFile(const std::string& from, const std::string& to) {
    if (refused.count(to)) return failed(ACCESS_DENIED);
    const auto found = files.find(from);
    if (found == files.end()) return failed(FILE_NOT_FOUND);
    files[to] = std::move(found->second);
    files.erase(found);
    ++writes[to];
    return true;
}

bool writeFileReplacing(const std::string& path, const std::string& bytes) {
    if (refused.count(path)) return failed(ACCESS_DENIED);
    const std::string fresh = path + ".new";
    // One save counts twice: once for the .new name and once for path itself.
    if (writeNewFile(fresh, bytes) && replaceFile(fresh, path)) return true;
    files.erase(fresh);
    return false;
}

bool fileAbsent(const std::string& path) { return files.count(path) == 0 && unreadableNames.count(path) == 0; }

unsigned long lastFileError() { return lastError; }
