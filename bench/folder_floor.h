// The least any scan of the chosen folder costs, for the benchmarks to set
// their figures beside: listing both folder levels and finding each
// subfolder's first ".exe", with nothing else done.
#pragma once

#include <cstddef>
#include <filesystem>

// How many subfolders of apps hold an ".exe".
inline size_t listTwoLevels(const std::filesystem::path& apps) {
    size_t found = 0;
    for (const std::filesystem::directory_entry& item : std::filesystem::directory_iterator(apps)) {
        if (!item.is_directory()) continue;
        for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(item.path()))
            if (file.path().extension().native() == L".exe") {
                ++found;
                break;
            }
    }
    return found;
}
