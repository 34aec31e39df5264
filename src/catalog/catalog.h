// The catalogue: the programs the window lists, the folders the user hid and
// the folder the list is scanned from. Plain process-wide state, used only on
// the UI thread (texture deletion needs its current OpenGL context).
//
// appList is read-only outside the catalogue: entries are added, removed,
// re-pointed and given textures only through the functions below.
//
// Icons are decoded lazily: an entry's texture is made from its cached PNG
// the first time ensureEntryIcon asks for it (the window does so just before
// it draws the entry's row), so loading and scanning never decode a PNG. They keep
// the index behind containsPath in step by construction, which keeps loading
// and scanning linear in the number of entries.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalog/filter.h"

struct AppEntry {
    std::string name;        // display name, UTF-8; orders and filters the list
    std::wstring path;       // full path of the executable
    std::string iconPath;    // "icons/" + name + ".png", UTF-8, relative to the program folder
    uint32_t texture = 0;    // OpenGL texture of the icon, owned by the entry; 0 = none
    bool iconTried = false;  // its PNG was loaded (or found missing or broken) since it last changed
    // The name as the search filter compares it, made by appendEntry and
    // repointEntry: a list is loaded or scanned at a slow moment anyway, and
    // then no keystroke and no first frame after a show pays for it.
    SearchName search;
};

extern const std::vector<AppEntry>& appList;  // in nameLess order after every completed change
extern std::set<std::wstring> hiddenPaths;    // folders whose programs the scan skips (see scan/show_hidden_folder.h)
extern std::wstring appFolder;                // the scanned folder; empty = none chosen

// True if an entry's path equals path after lowering the ASCII capitals and
// turning '/' into '\\' on both sides. Nothing else is normalised.
bool containsPath(const std::wstring& path);

// Display order: names compared byte by byte as unsigned values after folding
// ASCII capitals; a prefix sorts first. Names differing only in case are
// equivalent.
bool nameLess(const AppEntry& a, const AppEntry& b);

// Sorts appList by nameLess; equivalent entries keep their order.
void sortCatalogue();

// Appends entry at the end of appList; the caller sorts when its change is done.
// An entry that comes with a texture counts as having its icon loaded.
void appendEntry(AppEntry entry);

// Points entry index at another executable, under a new name and icon path;
// its texture stays until setEntryTexture replaces it, or ensureEntryIcon
// after markEntryIconStale.
void repointEntry(size_t index, std::wstring path, std::string name, std::string iconPath);

// Gives entry index the texture, deleting the one it had (if another).
void setEntryTexture(size_t index, uint32_t texture);

// Makes entry index's texture from the PNG at its iconPath, unless that was
// tried already: at most one attempt per entry until markEntryIconStale, so a
// missing or broken PNG costs nothing on later calls. A failed attempt leaves
// texture 0 (replacing any it had) without any OpenGL call. Needs the OpenGL
// context current.
void ensureEntryIcon(size_t index);

// Says that entry index's PNG was rewritten: the next ensureEntryIcon makes
// its texture again (replacing, and then deleting, the one it has until then).
void markEntryIconStale(size_t index);

// Deletes the entry's texture (if any) and removes it; later entries move up
// one place with their textures.
void removeEntry(size_t index);

// Deletes every entry's texture and empties appList. hiddenPaths and appFolder
// stay as they are.
void clearCatalogue();

// Grows by one with every change of appList's names or paths above (sorting
// and textures aside), so that a reader can tell in one comparison whether the
// entries changed since it last looked.
uint64_t catalogueVersion();
