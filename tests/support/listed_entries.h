// The catalogue's entries as tests compare them: name, path and icon path,
// without the texture (what loading and saving must keep).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/catalog.h"

struct ListedEntry {
    std::string name;
    std::wstring path;
    std::string iconPath;
    bool operator==(const ListedEntry& o) const { return name == o.name && path == o.path && iconPath == o.iconPath; }
};

inline void PrintTo(const ListedEntry& e, std::ostream* os) {
    *os << "{" << testing::PrintToString(e.name) << ", " << testing::PrintToString(e.path) << ", "
        << testing::PrintToString(e.iconPath) << "}";
}

inline std::vector<ListedEntry> listedEntries() {
    std::vector<ListedEntry> result;
    for (const AppEntry& e : appList) result.push_back({e.name, e.path, e.iconPath});
    return result;
}
