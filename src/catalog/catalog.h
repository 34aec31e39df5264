// The catalogue: the programs the window lists, the folders the user hid and
// the folder the list is scanned from. Plain process-wide state, used only on
// the UI thread.
//
// appList is read-only outside the catalogue: entries are added, removed and
// re-pointed only through the functions below. They keep the index behind
// containsPath in step by construction, which keeps loading and scanning
// linear in the number of entries.
//
// An entry names its icon by the cached PNG's path; loading and scanning
// never decode one. The window turns the PNGs of the rows it draws into
// textures of its own (ui/icon_textures.h).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/search_name.h"

struct AppEntry {
    std::string name;          // display name, UTF-8; orders and filters the list
    std::wstring path;         // full path of the executable
    std::string iconPath;      // "icons/" + name + ".png", UTF-8, relative to the program folder
    bool iconMissing = false;  // its program's icon could not be had: no PNG is read, not even an older one
    // The name as the search filter compares it (search) and the other names
    // its program goes by (ownNames): made for every entry by
    // prepareSearchNames when the list is first searched or shown, and from
    // then on by appendEntry, repointEntry and setEntryExtras. Until then an
    // entry holds only a null pointer: a launcher that stays hidden in the
    // tray never searches, and with 10,000 entries the prepared names, even
    // empty, take some 4 MB. Shared by copies of the entry; the catalogue
    // gives an entry its own before it changes them.
    struct Names;
    std::shared_ptr<Names> names;
    const SearchName& search() const;
    const OwnNames& ownNames() const;
    uint64_t extrasHash = 0;   // of what the others were made from, to tell a change; 0: none
    unsigned pin = 0;          // its place among the pinned programs (programs.txt); 0: not pinned
    unsigned started = 0;      // how late it was started, among the recent starts; 0: not one of them
    bool versionRead = false;  // programs.txt holds its executable\'s names (scan/version_names.h)
};

// The other names are its folder's and its file's names (programPathNames),
// then the description and product name of its executable and the user's
// keywords, which programs.txt keeps (catalog/program_extras.h) and
// syncEntryExtras (catalog/list_changes.h) brings in. The names from the path
// come first; they are made again from the path when the others change,
// rather than kept: with 10,000 entries every byte kept per entry is 10 KB.
struct AppEntry::Names {
    SearchName search;
    OwnNames ownNames;
};
inline const SearchName& AppEntry::search() const {
    static const SearchName none;
    return names ? names->search : none;
}
inline const OwnNames& AppEntry::ownNames() const {
    static const OwnNames none;
    return names ? names->ownNames : none;
}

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
void appendEntry(AppEntry entry);

// Points entry index at another executable, under a new name and icon path.
void repointEntry(size_t index, std::wstring path, std::string name, std::string iconPath);

// Removes entry index; later entries move up one place.
void removeEntry(size_t index);

// Removes the entries at indices (ascending, each once) in one pass; the
// others keep their order.
void removeEntries(const std::vector<size_t>& indices);

// Empties appList. hiddenPaths and appFolder stay as they are.
void clearCatalogue();

// The names a program's path gives it besides the entry's: the name of the
// folder it is in and its file's name without the extension
// ("C:\\Apps\\Wordpad\\wordpad.exe" -> "Wordpad", "wordpad"). A root's
// name ("C:\\") is none; a name the list already has is left out.
std::vector<std::string> programPathNames(const std::wstring& path);

// What entry index shows of its program's record in programs.txt: its pin,
// whether its version was read, and its other names (empty ones left out),
// re-prepared only when they changed. catalog/list_changes.h keeps every
// entry in step with the records (syncEntryExtras).
void setEntryExtras(size_t index, unsigned pin, bool versionRead, const std::string& description,
                    const std::string& product, const std::string& keywords);
// Its recent start (programs.txt's started field, catalog/recent_starts.h).
void setEntryStarted(size_t index, unsigned started);

// Makes every entry's search and path names (AppEntry::names)
// the first time it is called; from then on the catalogue keeps them made.
// The filter calls it before it compares (catalog/filter.h), so the cost
// falls on the first search or show, never on a start that stays hidden.
// The other names of the records come in with the next syncEntryExtras
// (catalog/list_changes.h), which searchNamesPrepared() tells to run again.
// dropSearchNames() frees them again and returns to the state of a start.
void prepareSearchNames();
bool searchNamesPrepared();
void dropSearchNames();

// Grows by one with every change of appList's names or paths above (sorting
// aside), so that a reader can tell in one comparison whether the entries
// changed since it last looked.
uint64_t catalogueVersion();
