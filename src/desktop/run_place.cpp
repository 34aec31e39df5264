#include "desktop/run_place.h"

#include "common/unicode_fold.h"

namespace {

// A path as Windows compares names: case folded, '/' taken for '\', without
// the separators at its end. Each UTF-16 unit is folded alone: the letters
// with a case lie in the Basic Multilingual Plane, and a surrogate is kept.
std::u32string comparable(const std::wstring& path) {
    std::u32string folded;
    for (wchar_t unit : path) {
        const auto c = static_cast<char32_t>(unit);
        folded += c == U'/' ? U'\\' : (c >= 0xD800 && c <= 0xDFFF) ? c : foldLetter(c);
    }
    while (!folded.empty() && folded.back() == U'\\') folded.pop_back();
    return folded;
}

}  // namespace

bool startedInsideZip(const std::wstring& programFolder, const std::wstring& tempFolder, bool hasLanguageFiles) {
    if (hasLanguageFiles) return false;
    const std::u32string folder = comparable(programFolder), temp = comparable(tempFolder);
    if (temp.empty() || folder.size() < temp.size() || folder.compare(0, temp.size(), temp) != 0) return false;
    return folder.size() == temp.size() || folder[temp.size()] == U'\\';
}

bool programVolumeLeaving(unsigned long long event, unsigned long kind, unsigned long long named,
                          unsigned long long programFolderHandle) {
    const bool leaving =
        event == DEVICE_QUERY_REMOVE || event == DEVICE_REMOVE_PENDING || event == DEVICE_REMOVE_COMPLETE;
    return leaving && kind == DEVICE_KIND_HANDLE && programFolderHandle != 0 && named == programFolderHandle;
}
