// The window as a screen reader reads it: a tree of named objects with roles
// and states, built from the program's own state (never from the UI
// library's), and the events that tell a reader what changed.
//
// The window copies what it shows into a WindowView once per frame; every
// question a reader asks is answered from the last view, so an answer never
// depends on a frame half built. Pure logic, no platform or UI library calls:
// access/accessible_win32.cpp hands the answers to Windows.
//
// The tree, each object with its id:
//
//   window                     the title                     NODE_WINDOW
//     combo box                "Language", value: the file   NODE_LANGUAGE
//     buttons                  Change folder, Refresh, Add,  NODE_CHANGE_FOLDER..
//                              Settings                      NODE_SETTINGS_BUTTON
//     static text              "Folder: C:\Apps"             NODE_FOLDER_LINE
//     button                   "Hidden (2)", while any       NODE_HIDDEN_BUTTON
//     editable text            the hint, value: the query    NODE_SEARCH
//     list                     "Programs (42)"               NODE_LIST
//       list item per row      the name, "3 of 42"           rowNode(position)
//     list, while open         "Hidden (2)"                  NODE_HIDDEN_LIST
//       list item per folder   the folder, "1 of 2"          hiddenItemNode(k)
//     menu, while open         the row's name                NODE_MENU
//       menu item per command  Hide, Edit path, ...          menuItemNode(k)
//     editable text, while     "Rename", value: the name     NODE_RENAME
//       the rename box is open
//     list, while open         "Folders (2)"                 NODE_FOLDERS_LIST
//       button                 "Add folder…"                 NODE_FOLDER_ADD
//       list item per folder   "C:\Apps (there)", "1 of 2"   folderItemNode(k)
//         button               "Remove", description: the    folderRemoveNode(k)
//                              folder it takes out
//
// While the Settings page is open it takes the place of all of these:
//
//   window
//     dialog                   "Settings"                    NODE_SETTINGS
//       one object per setting the shortcut (hotkey field),  settingsItemNode(k)
//                              the search mode, Start with
//                              Windows (check button), the
//                              language, the drawing kept,
//                              Folders and Close; a line the
//                              launcher cannot read is told
//                              in its description
//
// Every row of the list is in the tree, also those scrolled out of view
// (marked offscreen). Ids are small positive numbers, unique in the tree, and
// mean the same place from view to view: rowNode(2) is the third shown row,
// whichever program that is.
#pragma once

#include <string>
#include <vector>

enum class AccessibleRole {
    Window,
    ComboBox,
    Button,
    StaticText,
    EditableText,
    List,
    ListItem,
    Menu,
    MenuItem,
    Dialog,
    CheckBox,
    HotkeyField
};

// The control that has the keyboard; Tab and Shift+Tab go round them in this
// order (Hidden only while something is hidden).
enum class FocusStop { Language, ChangeFolder, Refresh, AddApp, Settings, Hidden, Search, List };

// A rectangle in the window's client area, in pixels.
struct ViewBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// What the window shows, in its current language.
struct WindowView {
    std::string title;
    std::string languageName;                             // the selector's name
    std::string language;                                 // the selector's value: the chosen file
    std::string changeFolder, refresh, addApp, settings;  // the toolbar's buttons
    std::string folderLine;                               // "Folder: C:\Apps"
    std::string hiddenName;                               // "Hidden": the button and its list, with the count added
    std::vector<std::string> hiddenFolders;               // as listed; none: no button
    bool hiddenListOpen = false;
    int hiddenHighlight = -1;  // the keyboard's folder in the open list, or -1
    std::string searchHint, query;
    std::string listName;           // "Programs": the list, with the count added
    std::string positionWord;       // "of": "3 of 42"
    std::vector<std::string> rows;  // the names of the shown rows, in order
    std::vector<bool> rowsPinned;   // beside rows: the row's program is pinned (catalog/pins.h)
    std::string pinnedWord;         // "pinned": told after a pinned row's "3 of 42"
    // The rows of the programs started last (catalog/recent_starts.h): their
    // group's name is told after each one's "3 of 42".
    size_t recentFrom = 0, recentCount = 0;
    std::string recentWord;          // "started lately"
    unsigned rowsVersion = 0;        // changes whenever rows is filled anew
    int highlightedRow = -1;         // the keyboard highlight (position), or -1
    bool highlightFromKeys = false;  // a list key moved it since the query last changed
    int firstRowInView = 0;          // rows before it and from firstRowInView + rowsInView on are
    int rowsInView = 0;              //   scrolled out of view
    int menuRow = -1;                // the row whose menu is open, or -1
    std::vector<std::string> menuItems;
    int menuHighlight = -1;  // the keyboard's item in the open menu, or -1

    bool renameOpen = false;              // the rename box (ui/rename_box.h) is open; it has the keyboard
    std::string renameName, renameValue;  // "Rename", and the name as typed so far (or "Keywords…" and the words)
    ViewBox renameBox;
    FocusStop focus = FocusStop::Search;

    // The Settings page (ui/settings_page.h), while it is open.
    struct SettingsItem {
        AccessibleRole role = AccessibleRole::Button;
        std::string name, value, description;
        bool checked = false;
        ViewBox box;
    };
    bool settingsOpen = false;
    std::string settingsName;  // "Settings"
    std::vector<SettingsItem> settingsItems;
    int settingsFocus = -1;  // the item with the keyboard, or -1
    ViewBox settingsBox;

    // The Folders list (ui/folders_view.h), while it is open. The keyboard
    // goes from Add folder to each folder's Remove button, never to the
    // folder's line itself.
    struct FolderItem {
        std::string path, state;  // state: "there", "away: not there now", "cannot be listed"
        ViewBox box, removeBox;
    };
    bool foldersOpen = false;
    std::string foldersName, addFolder, removeFolder;  // "Folders", "Add folder…", "Remove"
    std::vector<FolderItem> folderItems;
    int foldersFocus = -1;  // 0: Add folder; 1 and on: the Remove button of folder foldersFocus - 1; -1: none
    ViewBox foldersBox, addFolderBox;
    // Where things are drawn, for a reader that shows or follows the focus.
    ViewBox languageBox, changeFolderBox, refreshBox, addAppBox, settingsButtonBox, folderLineBox, hiddenBox, searchBox,
        listBox;
    float rowHeight = 0, listScroll = 0;
};

enum AccessibleState : unsigned {
    STATE_FOCUSABLE = 1u << 0,
    STATE_FOCUSED = 1u << 1,
    STATE_SELECTABLE = 1u << 2,
    STATE_SELECTED = 1u << 3,
    STATE_OFFSCREEN = 1u << 4,
    STATE_HAS_POPUP = 1u << 5,
    STATE_EXPANDED = 1u << 6,
    STATE_COLLAPSED = 1u << 7,
    STATE_READ_ONLY = 1u << 8,
    STATE_CHECKED = 1u << 9,
};

struct AccessibleNode {
    AccessibleRole role = AccessibleRole::Window;
    std::string name, value, description;  // UTF-8; description holds a list item's "3 of 42"
    unsigned states = 0;                   // AccessibleState bits
    ViewBox box;                           // client-area pixels; empty when not drawn
};

constexpr int NO_NODE = -1;
constexpr int NODE_WINDOW = 0;
constexpr int NODE_LANGUAGE = 1;
constexpr int NODE_CHANGE_FOLDER = 2;
constexpr int NODE_REFRESH = 3;
constexpr int NODE_ADD_APP = 4;
constexpr int NODE_FOLDER_LINE = 5;
constexpr int NODE_HIDDEN_BUTTON = 6;
constexpr int NODE_SEARCH = 7;
constexpr int NODE_LIST = 8;
constexpr int NODE_HIDDEN_LIST = 9;
constexpr int NODE_MENU = 10;
constexpr int NODE_RENAME = 11;
constexpr int NODE_SETTINGS = 12;
constexpr int NODE_SETTINGS_BUTTON = 13;
constexpr int NODE_FOLDERS_LIST = 14;
constexpr int NODE_FOLDER_ADD = 15;
int rowNode(int position);
int settingsItemNode(int index);
int hiddenItemNode(int index);
int menuItemNode(int index);
int folderItemNode(int index);
int folderRemoveNode(int index);

// The object with this id in the view: false when there is none (a row
// beyond the list, a menu that is closed).
bool describeNode(const WindowView& view, int id, AccessibleNode& node);
// Its parent (NO_NODE for the window), its children in order, and the i-th
// of them (from 0; NO_NODE past the last).
int parentNode(const WindowView& view, int id);
int childCount(const WindowView& view, int id);
int childNode(const WindowView& view, int id, int index);
// The object that has the keyboard: the focused control; in the list the
// highlighted row (the list itself while none is); in the search box the
// highlighted row once a list key has moved it; in an open menu or hidden
// list its keyboard item (the menu or list itself while none); in the open
// Folders list Add folder or a folder's Remove button (the list while
// none); the rename box while it is open.
int focusedNode(const WindowView& view);
// The object at a point of the client area: the deepest one drawn there, or
// NO_NODE outside every object but the window.
int nodeAt(const WindowView& view, float x, float y);

enum class AccessibleEvent { MenuStart, MenuEnd, ValueChange, NameChange, Focus, Selection };
struct EventOnNode {
    AccessibleEvent event;
    int node;
};
// What changed from one view to the next, in the order a reader should hear
// it: a menu that closed, one that opened; the query's (or the rename box's)
// new value; the list's
// new name (its count); the focus, when it moved to another object or its
// object now names something else; the selection of a highlighted row or
// folder that changed. With no previous view (the window was just shown)
// only the focus is told.
std::vector<EventOnNode> viewChanges(const WindowView* before, const WindowView& after);
