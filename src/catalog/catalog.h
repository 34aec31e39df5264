// The catalogue: the programs the window lists, the folders the user hid and
// the folder the list is scanned from. Plain process-wide state, used only on
// the UI thread (texture deletion needs its current OpenGL context).
//
// appList may be read and sorted freely, but entries are added, removed and
// re-pointed only through the functions below: they keep the index behind
// containsPath in step, which keeps loading and scanning linear in the number
// of entries.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct AppEntry {
    std::string name;      // display name, UTF-8; orders and filters the list
    std::wstring path;     // full path of the executable
    std::string iconPath;  // "icons/" + name + ".png", UTF-8, relative to the program folder
    uint32_t texture = 0;  // OpenGL texture of the icon, owned by the entry; 0 = none
};

extern std::vector<AppEntry> appList;       // in nameLess order after every completed change
extern std::set<std::wstring> hiddenPaths;  // folders whose programs the scan skips
extern std::wstring appFolder;              // the scanned folder; empty = none chosen

// True if an entry's path equals path after lowering the ASCII capitals and
// turning '/' into '\\' on both sides. Nothing else is normalised.
bool containsPath(const std::wstring& path);

// Display order: names compared byte by byte as unsigned values after folding
// ASCII capitals; a prefix sorts first. Names differing only in case are
// equivalent.
bool nameLess(const AppEntry& a, const AppEntry& b);

// Sorts appList by nameLess (not stable).
void sortCatalogue();

// Appends entry at the end of appList; the caller sorts when its change is done.
void appendEntry(AppEntry entry);

// Gives entry index a new executable path (its name and icon are the caller's).
void setEntryPath(size_t index, std::wstring path);

// Deletes the entry's texture (if any) and removes it; later entries move up
// one place with their textures.
void removeEntry(size_t index);

// Deletes every entry's texture and empties appList. hiddenPaths and appFolder
// stay as they are.
void clearCatalogue();
