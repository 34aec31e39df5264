/*
 * Answers questions about the window as a tree of numbered objects, each time working them out
 * from the WindowView it is handed, with nothing kept between calls. An id is either a fixed
 * control or a range base plus a position, so it is decoded by range and then checked against what
 * the view shows now. Description, parents, children, focus and hit testing share the same "is it
 * shown" tests, which keeps their answers in step. Comparing two views with these functions gives
 * the list of events to announce. An id names a position, not a lasting item, so comparisons look
 * at names as well.
 */
#include "access/accessible_model.h"

namespace {

// Id ranges: controls below MENU_ITEM_BASE, then the menu's items, the
// settings, the Folders list's folders and their Remove buttons, the hidden
// folders and the rows, each range far larger than it can fill.
constexpr int MENU_ITEM_BASE = 256;
// The bases must stay in ascending order, because each range ends where the next begins: settings
// take 2048 to 3071, which leaves room for 1024 of them.
constexpr int SETTINGS_ITEM_BASE = 2048;
constexpr int FOLDER_ITEM_BASE = 3072;
// Folders and their Remove buttons have 512 ids each. Folder 2 is 3074 and its button 3586; a
// folder at position 512 would already decode as the first Remove button.
constexpr int FOLDER_REMOVE_BASE = 3584;
constexpr int HIDDEN_ITEM_BASE = 4096;
// Rows come last and have no upper bound here, so any id from 1048576 up decodes as a row; row 5
// is 1048581.
constexpr int ROW_BASE = 1 << 20;

// The sign is tested before the cast, since -1 cast to size_t would be a huge number. Callers lean
// on this to treat -1, or an index left over from a longer list, as "none".
bool validIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// The decoders below return the position within their range, or -1 for an id outside it. The
// ranges do not overlap, so at most one of them accepts a given id. They say nothing about whether
// the item exists.
int rowOf(int id) { return id >= ROW_BASE ? id - ROW_BASE : -1; }
int hiddenItemOf(int id) { return id >= HIDDEN_ITEM_BASE && id < ROW_BASE ? id - HIDDEN_ITEM_BASE : -1; }
int menuItemOf(int id) { return id >= MENU_ITEM_BASE && id < SETTINGS_ITEM_BASE ? id - MENU_ITEM_BASE : -1; }
int settingsItemOf(int id) { return id >= SETTINGS_ITEM_BASE && id < FOLDER_ITEM_BASE ? id - SETTINGS_ITEM_BASE : -1; }
int folderItemOf(int id) { return id >= FOLDER_ITEM_BASE && id < FOLDER_REMOVE_BASE ? id - FOLDER_ITEM_BASE : -1; }
int folderRemoveOf(int id) { return id >= FOLDER_REMOVE_BASE && id < HIDDEN_ITEM_BASE ? id - FOLDER_REMOVE_BASE : -1; }

bool hiddenButtonShown(const WindowView& view) { return !view.hiddenFolders.empty(); }
// The open flag alone is not enough: once the last hidden folder is gone, the list counts as
// closed even if the flag is still set.
bool hiddenListShown(const WindowView& view) { return view.hiddenListOpen && hiddenButtonShown(view); }
// The menu belongs to a row, so a menuRow of -1 or one past the end of the rows means there is no
// menu.
bool menuShown(const WindowView& view) { return validIndex(view.menuRow, view.rows.size()); }
bool foldersShown(const WindowView& view) { return view.foldersOpen && !view.settingsOpen; }
std::string folderLine(const WindowView::FolderItem& item) { return item.path + " (" + item.state + ")"; }

std::string withCount(const std::string& name, size_t count) { return name + " (" + std::to_string(count) + ")"; }
// Positions are counted from 1 for the listener: index 2 of 7 gives "3", the view's word, then
// "7".
std::string position(const WindowView& view, int index, size_t count) {
    return std::to_string(index + 1) + " " + view.positionWord + " " + std::to_string(count);
}

// The left and top edges belong to the box and the right and bottom ones do not, so a point on the
// border of two adjoining boxes hits just one. A box without width or height holds no point.
bool inBox(const ViewBox& box, float x, float y) {
    return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

// The window's children in drawing order.
int windowChildren(const WindowView& view, int* ids) {
    // The caller's array needs room for MAX_WINDOW_CHILDREN ids, as nothing here checks its size.
    // The same conditions decide in describeControl whether a control exists; change both
    // together, or a listed child could not be described.
    int count = 0;
    if (view.settingsOpen) {
        // The settings page is then the sole child, matching the gate in describeNode that refuses
        // the other controls.
        ids[count++] = NODE_SETTINGS;
        return count;
    }
    for (int id :
         {NODE_LANGUAGE, NODE_CHANGE_FOLDER, NODE_REFRESH, NODE_ADD_APP, NODE_SETTINGS_BUTTON, NODE_FOLDER_LINE})
        ids[count++] = id;
    if (hiddenButtonShown(view)) ids[count++] = NODE_HIDDEN_BUTTON;
    ids[count++] = NODE_SEARCH;
    ids[count++] = NODE_LIST;
    if (hiddenListShown(view)) ids[count++] = NODE_HIDDEN_LIST;
    if (menuShown(view)) ids[count++] = NODE_MENU;
    if (view.renameOpen) ids[count++] = NODE_RENAME;
    if (foldersShown(view)) ids[count++] = NODE_FOLDERS_LIST;
    return count;
}
// Six fixed controls, the hidden button, the search box, the list and four optional panels: 6 + 1
// + 2 + 4 = 13. Raise it when windowChildren gains an entry, or the arrays of that size overflow.
constexpr int MAX_WINDOW_CHILDREN = 13;

bool rowInView(const WindowView& view, int row) {
    // The range is half open: with a first row of 10 and 5 rows in view, rows 10 to 14 are inside.
    return row >= view.firstRowInView && row < view.firstRowInView + view.rowsInView;
}

// Fills the node for a fixed control and returns false for one that is not shown or not known. The
// states are written before that is decided, so the node means something only when the answer is
// true.
bool describeControl(const WindowView& view, int id, AccessibleNode& node) {
    // The starting point for a control; cases that add to it use |=, while those that should not
    // be reported as focusable overwrite it.
    node.states = STATE_FOCUSABLE;
    switch (id) {
        case NODE_WINDOW:
            node.role = AccessibleRole::Window;
            node.name = view.title;
            node.states = 0;
            return true;
        case NODE_LANGUAGE:
            node.role = AccessibleRole::ComboBox;
            node.name = view.languageName;
            node.value = view.language;
            node.states |= STATE_COLLAPSED;
            node.box = view.languageBox;
            return true;
        case NODE_CHANGE_FOLDER:
        case NODE_REFRESH:
        case NODE_ADD_APP:
            node.role = AccessibleRole::Button;
            node.name = id == NODE_CHANGE_FOLDER ? view.changeFolder : id == NODE_REFRESH ? view.refresh : view.addApp;
            node.box = id == NODE_CHANGE_FOLDER ? view.changeFolderBox
                       : id == NODE_REFRESH     ? view.refreshBox
                                                : view.addAppBox;
            return true;
        case NODE_SETTINGS_BUTTON:
            node.role = AccessibleRole::Button;
            node.name = view.settings;
            node.box = view.settingsButtonBox;
            return true;
        case NODE_FOLDER_LINE:
            node.role = AccessibleRole::StaticText;
            node.name = view.folderLine;
            node.states = STATE_READ_ONLY;
            node.box = view.folderLineBox;
            return true;
        case NODE_HIDDEN_BUTTON:
            if (!hiddenButtonShown(view)) return false;
            node.role = AccessibleRole::Button;
            // The count is part of the name, so a change in the number of folders shows up as a
            // name change in viewChanges.
            node.name = withCount(view.hiddenName, view.hiddenFolders.size());
            node.states |= STATE_HAS_POPUP | (view.hiddenListOpen ? STATE_EXPANDED : STATE_COLLAPSED);
            node.box = view.hiddenBox;
            return true;
        case NODE_SEARCH:
            node.role = AccessibleRole::EditableText;
            node.name = view.searchHint;
            node.value = view.query;
            node.box = view.searchBox;
            return true;
        case NODE_LIST:
            node.role = AccessibleRole::List;
            node.name = withCount(view.listName, view.rows.size());
            node.box = view.listBox;
            return true;
        case NODE_HIDDEN_LIST:
            if (!hiddenListShown(view)) return false;
            node.role = AccessibleRole::List;
            node.name = withCount(view.hiddenName, view.hiddenFolders.size());
            node.states = 0;
            return true;
        case NODE_MENU:
            if (!menuShown(view)) return false;
            node.role = AccessibleRole::Menu;
            // The menu carries the name of the row it was opened on; menuShown has just checked
            // that index.
            node.name = view.rows[static_cast<size_t>(view.menuRow)];
            node.states = 0;
            return true;
        case NODE_SETTINGS:
            if (!view.settingsOpen) return false;
            node.role = AccessibleRole::Dialog;
            node.name = view.settingsName;
            node.states = 0;
            node.box = view.settingsBox;
            return true;
        case NODE_FOLDERS_LIST:
            if (!foldersShown(view)) return false;
            node.role = AccessibleRole::List;
            node.name = withCount(view.foldersName, view.folderItems.size());
            node.states = 0;
            node.box = view.foldersBox;
            return true;
        case NODE_FOLDER_ADD:
            if (!foldersShown(view)) return false;
            node.role = AccessibleRole::Button;
            node.name = view.addFolder;
            node.box = view.addFolderBox;
            return true;
        case NODE_RENAME:
            if (!view.renameOpen) return false;
            node.role = AccessibleRole::EditableText;
            node.name = view.renameName;
            node.value = view.renameValue;
            node.box = view.renameBox;
            return true;
        default:
            return false;
    }
}

}  // namespace

// These turn a position into an id without checking it. Whether something is there is found out by
// describeNode, which needs the view.
int rowNode(int position) { return ROW_BASE + position; }
int hiddenItemNode(int index) { return HIDDEN_ITEM_BASE + index; }
int menuItemNode(int index) { return MENU_ITEM_BASE + index; }
int settingsItemNode(int index) { return SETTINGS_ITEM_BASE + index; }
int folderItemNode(int index) { return FOLDER_ITEM_BASE + index; }
int folderRemoveNode(int index) { return FOLDER_REMOVE_BASE + index; }

// Decodes the id by range, checks the position against the view and fills the node. False means
// the object is not there now, which is the normal answer for an id kept from an earlier, longer
// list.
bool describeNode(const WindowView& view, int id, AccessibleNode& node) {
    // Clears whatever the caller's node held, since the branches set just the fields they need.
    node = AccessibleNode();
    // Decoded ahead of the other ranges because the gate below needs it. The gate lets an id
    // through when "page open" and "belongs to the page" agree: with the page open NODE_LIST is
    // refused, with it closed a settings item is. The window itself passes either way.
    const int setting = settingsItemOf(id);
    // The page takes the place of everything else in the window.
    if (view.settingsOpen != (setting >= 0 || id == NODE_SETTINGS) && id != NODE_WINDOW) return false;
    if (setting >= 0) {
        if (!validIndex(setting, view.settingsItems.size())) return false;
        const WindowView::SettingsItem& item = view.settingsItems[static_cast<size_t>(setting)];
        node.role = item.role;
        node.name = item.name;
        node.value = item.value;
        node.description = item.description;
        node.states = STATE_FOCUSABLE;
        if (item.role == AccessibleRole::CheckBox && item.checked) node.states |= STATE_CHECKED;
        if (item.role == AccessibleRole::ComboBox) node.states |= STATE_COLLAPSED;
        node.box = item.box;
    } else if (const int row = rowOf(id); row >= 0) {
        if (!validIndex(row, view.rows.size())) return false;
        node.role = AccessibleRole::ListItem;
        node.name = view.rows[static_cast<size_t>(row)];
        node.description = position(view, row, view.rows.size());
        // rowsPinned may be shorter than rows; a row past its end counts as not pinned.
        if (static_cast<size_t>(row) < view.rowsPinned.size() && view.rowsPinned[static_cast<size_t>(row)])
            node.description += ", " + view.pinnedWord;
        // The first comparison keeps the subtraction from going below zero. With recentFrom 3 and
        // recentCount 2, rows 3 and 4 get the word.
        if (static_cast<size_t>(row) >= view.recentFrom &&
            static_cast<size_t>(row) - view.recentFrom < view.recentCount)
            node.description += ", " + view.recentWord;
        node.states = STATE_FOCUSABLE | STATE_SELECTABLE;
        if (row == view.highlightedRow) node.states |= STATE_SELECTED;
        if (!rowInView(view, row)) node.states |= STATE_OFFSCREEN;
        // The box follows the scrolling and may lie outside the list. With the list at y 100, rows
        // 20 high and a scroll of 30, row 2 starts at 100 + 40 - 30 = 110. nodeAt does this sum
        // backwards, so the two must change together.
        node.box = {view.listBox.x, view.listBox.y + static_cast<float>(row) * view.rowHeight - view.listScroll,
                    view.listBox.width, view.rowHeight};
    } else if (const int item = hiddenItemOf(id); item >= 0) {
        if (!hiddenListShown(view) || !validIndex(item, view.hiddenFolders.size())) return false;
        node.role = AccessibleRole::ListItem;
        node.name = view.hiddenFolders[static_cast<size_t>(item)];
        node.description = position(view, item, view.hiddenFolders.size());
        node.states = STATE_FOCUSABLE | STATE_SELECTABLE;
        if (item == view.hiddenHighlight) node.states |= STATE_SELECTED;
    } else if (const int folder = folderItemOf(id); folder >= 0) {
        if (!foldersShown(view) || !validIndex(folder, view.folderItems.size())) return false;
        const WindowView::FolderItem& item = view.folderItems[static_cast<size_t>(folder)];
        node.role = AccessibleRole::ListItem;
        node.name = folderLine(item);
        node.description = position(view, folder, view.folderItems.size());
        // The keyboard is on its Remove button: the folder is the one it would take out.
        node.states = STATE_SELECTABLE | (view.foldersFocus == folder + 1 ? STATE_SELECTED : 0u);
        // The Remove button has a box of its own, and nodeAt tests that one first.
        node.box = item.box;
    } else if (const int remove = folderRemoveOf(id); remove >= 0) {
        if (!foldersShown(view) || !validIndex(remove, view.folderItems.size())) return false;
        const WindowView::FolderItem& item = view.folderItems[static_cast<size_t>(remove)];
        node.role = AccessibleRole::Button;
        node.name = view.removeFolder;
        node.description = folderLine(item);  // a row of buttons all called Remove tells nothing on its own
        node.states = STATE_FOCUSABLE;
        node.box = item.removeBox;
    } else if (const int command = menuItemOf(id); command >= 0) {
        if (!menuShown(view) || !validIndex(command, view.menuItems.size())) return false;
        node.role = AccessibleRole::MenuItem;
        node.name = view.menuItems[static_cast<size_t>(command)];
        node.states = STATE_FOCUSABLE;
    } else if (!describeControl(view, id, node)) {
        return false;
    }
    // The one place where the focus state is set, so it cannot disagree with focusedNode. That
    // function must not call describeNode in turn, or the two would recurse without end.
    if (id == focusedNode(view)) node.states |= STATE_FOCUSED;
    return true;
}

// Describing the node first means an object that is not shown has no parent; after that the range
// alone decides. The window is the root and has none either.
int parentNode(const WindowView& view, int id) {
    AccessibleNode node;
    if (id == NODE_WINDOW || !describeNode(view, id, node)) return NO_NODE;
    if (rowOf(id) >= 0) return NODE_LIST;
    if (hiddenItemOf(id) >= 0) return NODE_HIDDEN_LIST;
    if (menuItemOf(id) >= 0) return NODE_MENU;
    if (settingsItemOf(id) >= 0) return NODE_SETTINGS;
    if (folderItemOf(id) >= 0 || id == NODE_FOLDER_ADD) return NODE_FOLDERS_LIST;
    // A Remove button hangs below its folder, not directly below the list, and shares its
    // position: button 3586 has folder 3074 as parent.
    if (const int remove = folderRemoveOf(id); remove >= 0) return folderItemNode(remove);
    return NODE_WINDOW;
}

int childCount(const WindowView& view, int id) {
    // Filled just to get the count; the ids themselves are dropped.
    int ids[MAX_WINDOW_CHILDREN];
    switch (id) {
        case NODE_WINDOW:
            return windowChildren(view, ids);
        case NODE_LIST:
            return static_cast<int>(view.rows.size());
        case NODE_HIDDEN_LIST:
            return hiddenListShown(view) ? static_cast<int>(view.hiddenFolders.size()) : 0;
        case NODE_MENU:
            return menuShown(view) ? static_cast<int>(view.menuItems.size()) : 0;
        case NODE_SETTINGS:
            return view.settingsOpen ? static_cast<int>(view.settingsItems.size()) : 0;
        case NODE_FOLDERS_LIST:
            // The extra one is the Add button, which is there even when the list has no folders.
            return foldersShown(view) ? 1 + static_cast<int>(view.folderItems.size()) : 0;
        default: {
            // Any id that is not a folder decodes to -1 and fails validIndex, so other controls
            // come out with no children. A folder has one, its Remove button.
            const int folder = folderItemOf(id);
            return foldersShown(view) && validIndex(folder, view.folderItems.size()) ? 1 : 0;
        }
    }
}

int childNode(const WindowView& view, int id, int index) {
    // This check covers the cases below: an index that passes lies within the entries
    // windowChildren fills and within the list it is turned into an id for.
    if (index < 0 || index >= childCount(view, id)) return NO_NODE;
    switch (id) {
        case NODE_WINDOW: {
            int ids[MAX_WINDOW_CHILDREN];
            windowChildren(view, ids);
            return ids[index];
        }
        case NODE_LIST:
            return rowNode(index);
        case NODE_HIDDEN_LIST:
            return hiddenItemNode(index);
        case NODE_MENU:
            return menuItemNode(index);
        case NODE_SETTINGS:
            return settingsItemNode(index);
        case NODE_FOLDERS_LIST:
            // The Add button comes first and shifts the folders by one: child 3 is folder 2.
            return index == 0 ? NODE_FOLDER_ADD : folderItemNode(index - 1);
        default:
            return folderItemOf(id) >= 0 ? folderRemoveNode(folderItemOf(id)) : NO_NODE;
    }
}

// Picks the object with the keyboard by going through whatever can cover the window, in a fixed
// order, before looking at the window's own focus stop. Where a panel's highlight is not a valid
// index, the panel itself is the answer, so there is a focused object in every state.
int focusedNode(const WindowView& view) {
    if (view.settingsOpen)
        return validIndex(view.settingsFocus, view.settingsItems.size()) ? settingsItemNode(view.settingsFocus)
                                                                         : NODE_SETTINGS;
    if (view.renameOpen) return NODE_RENAME;
    if (foldersShown(view)) {
        // foldersFocus counts the Add button as 0 and the Remove buttons from 1, so 3 means the
        // button of folder 2.
        if (view.foldersFocus == 0) return NODE_FOLDER_ADD;
        return validIndex(view.foldersFocus - 1, view.folderItems.size()) ? folderRemoveNode(view.foldersFocus - 1)
                                                                          : NODE_FOLDERS_LIST;
    }
    if (menuShown(view))
        return validIndex(view.menuHighlight, view.menuItems.size()) ? menuItemNode(view.menuHighlight) : NODE_MENU;
    if (hiddenListShown(view))
        return validIndex(view.hiddenHighlight, view.hiddenFolders.size()) ? hiddenItemNode(view.hiddenHighlight)
                                                                           : NODE_HIDDEN_LIST;
    const bool highlighted = validIndex(view.highlightedRow, view.rows.size());
    switch (view.focus) {
        case FocusStop::Language:
            return NODE_LANGUAGE;
        case FocusStop::ChangeFolder:
            return NODE_CHANGE_FOLDER;
        case FocusStop::Refresh:
            return NODE_REFRESH;
        case FocusStop::AddApp:
            return NODE_ADD_APP;
        case FocusStop::Settings:
            return NODE_SETTINGS_BUTTON;
        case FocusStop::Hidden:
            if (hiddenButtonShown(view)) return NODE_HIDDEN_BUTTON;
            break;  // nothing hidden any more: the search box has it
        case FocusStop::List:
            // With the focus on the list, the highlighted row is reported in its place, so that
            // the item is read out and not just the list.
            return highlighted ? rowNode(view.highlightedRow) : NODE_LIST;
        case FocusStop::Search:
            break;
    }
    // Reached for the search box, and for the hidden button once it is gone. A highlight moved by
    // the keys is reported as the focus even though the search box has it; a highlight from
    // elsewhere leaves the focus on the search box.
    return highlighted && view.highlightFromKeys ? rowNode(view.highlightedRow) : NODE_SEARCH;
}

// Finds the object at a point, testing what lies on top first; the first hit wins, so the order of
// the tests is the stacking order.
int nodeAt(const WindowView& view, float x, float y) {
    if (view.settingsOpen) {
        // The items go before the page, whose box would otherwise answer for them. A point outside
        // the page gives nothing, as the controls behind it are not described while it is open.
        for (size_t k = 0; k < view.settingsItems.size(); ++k)
            if (inBox(view.settingsItems[k].box, x, y)) return settingsItemNode(static_cast<int>(k));
        return inBox(view.settingsBox, x, y) ? NODE_SETTINGS : NO_NODE;
    }
    if (view.renameOpen && inBox(view.renameBox, x, y)) return NODE_RENAME;  // over the list
    if (foldersShown(view) && inBox(view.foldersBox, x, y)) {                // over the list too
        if (inBox(view.addFolderBox, x, y)) return NODE_FOLDER_ADD;
        for (size_t k = 0; k < view.folderItems.size(); ++k) {
            const int index = static_cast<int>(k);
            // Tested before the folder's own box, so a point inside both goes to the button.
            if (inBox(view.folderItems[k].removeBox, x, y)) return folderRemoveNode(index);
            if (inBox(view.folderItems[k].box, x, y)) return folderItemNode(index);
        }
        // A point on a bare part of the panel stops here and does not reach the rows underneath.
        return NODE_FOLDERS_LIST;
    }
    if (inBox(view.listBox, x, y)) {
        // Guards the division below against a row height of zero.
        if (view.rowHeight > 0) {
            // At y 115, with the list at 100, a scroll of 30 and rows 20 high, this is 45 / 20 =
            // 2.25, cut to row 2. A point past the last row fails the check and gives the list
            // itself.
            const int row = static_cast<int>((y - view.listBox.y + view.listScroll) / view.rowHeight);
            if (validIndex(row, view.rows.size())) return rowNode(row);
        }
        return NODE_LIST;
    }
    const struct {
        int id;
        const ViewBox& box;
    } controls[] = {
        {NODE_LANGUAGE, view.languageBox},
        {NODE_CHANGE_FOLDER, view.changeFolderBox},
        {NODE_REFRESH, view.refreshBox},
        {NODE_ADD_APP, view.addAppBox},
        {NODE_SETTINGS_BUTTON, view.settingsButtonBox},
        {NODE_SEARCH, view.searchBox},
        {NODE_HIDDEN_BUTTON, view.hiddenBox},  // over the folder line's end
        {NODE_FOLDER_LINE, view.folderLineBox},
    };
    // The hidden button's box is ignored while the button is not shown, so that the folder line
    // under it can answer.
    for (const auto& control : controls)
        if (inBox(control.box, x, y) && (control.id != NODE_HIDDEN_BUTTON || hiddenButtonShown(view)))
            return control.id;
    return NO_NODE;
}

namespace {

// The name of an object, or nothing when it is not there.
std::string nameOf(const WindowView& view, int id) {
    // An empty name stands for "not there", which lets viewChanges compare a missing object with a
    // present one without a separate case.
    AccessibleNode node;
    return describeNode(view, id, node) ? node.name : std::string();
}

// The selected item among rows or folders: its id and its name.
struct Selected {
    int id = NO_NODE;
    std::string name;
    // Both parts count: after a new search, row 0 keeps its id but may be another program, and
    // that is a new selection.
    bool operator!=(const Selected& other) const { return id != other.id || name != other.name; }
};
Selected selectedRow(const WindowView& view) {
    // An empty result has the id NO_NODE, which viewChanges takes as nothing to announce.
    if (!validIndex(view.highlightedRow, view.rows.size())) return {};
    return {rowNode(view.highlightedRow), view.rows[static_cast<size_t>(view.highlightedRow)]};
}
Selected selectedFolder(const WindowView& view) {
    if (!hiddenListShown(view) || !validIndex(view.hiddenHighlight, view.hiddenFolders.size())) return {};
    return {hiddenItemNode(view.hiddenHighlight), view.hiddenFolders[static_cast<size_t>(view.hiddenHighlight)]};
}

}  // namespace

// Lists what to announce when the view goes from before to after. A null before means there is
// nothing to compare with, and just the focus is given. Otherwise, menu events come first and the
// focus comes ahead of the selection.
std::vector<EventOnNode> viewChanges(const WindowView* before, const WindowView& after) {
    std::vector<EventOnNode> events;
    const int focus = focusedNode(after);
    if (!before) {
        events.push_back({AccessibleEvent::Focus, focus});
        return events;
    }
    const bool menuBefore = menuShown(*before), menuAfter = menuShown(after);
    // A menu that went straight from one row to another is open in both views under the same id.
    // It is reported as an end followed by a start, or the change of menu would go unnoticed.
    const bool menuMoved = menuBefore && menuAfter && before->menuRow != after.menuRow;
    if (menuBefore && (!menuAfter || menuMoved)) events.push_back({AccessibleEvent::MenuEnd, NODE_MENU});
    if (menuAfter && (!menuBefore || menuMoved)) events.push_back({AccessibleEvent::MenuStart, NODE_MENU});
    if (before->query != after.query) events.push_back({AccessibleEvent::ValueChange, NODE_SEARCH});
    // Compared only while the box is open in both views; its opening is not a change of value and
    // shows as a change of focus.
    if (after.renameOpen && before->renameOpen && before->renameValue != after.renameValue)
        events.push_back({AccessibleEvent::ValueChange, NODE_RENAME});
    // While the settings page is open the language control is not described, so no event may point
    // at it.
    if (before->language != after.language && !after.settingsOpen)
        events.push_back({AccessibleEvent::ValueChange, NODE_LANGUAGE});
    // Items are matched by position up to the shorter of the two lists. A changed description is
    // reported as a value change too.
    if (before->settingsOpen && after.settingsOpen)
        for (size_t k = 0; k < after.settingsItems.size() && k < before->settingsItems.size(); ++k) {
            const WindowView::SettingsItem &was = before->settingsItems[k], &is = after.settingsItems[k];
            if (was.value != is.value || was.checked != is.checked || was.description != is.description)
                events.push_back({AccessibleEvent::ValueChange, settingsItemNode(static_cast<int>(k))});
        }
    // A folder that comes or goes while the list is open: its line says so.
    // A folder added or removed while the list is open: its count.
    if (foldersShown(*before) && foldersShown(after)) {
        for (size_t k = 0; k < after.folderItems.size() && k < before->folderItems.size(); ++k)
            if (folderLine(after.folderItems[k]) != folderLine(before->folderItems[k]))
                events.push_back({AccessibleEvent::NameChange, folderItemNode(static_cast<int>(k))});
        if (after.folderItems.size() != before->folderItems.size())
            events.push_back({AccessibleEvent::NameChange, NODE_FOLDERS_LIST});
    }
    // Both names carry a count, so 12 rows becoming 9 is a name change here. An object missing
    // from the new view has an empty name and is skipped; one that has just appeared differs from
    // the empty name it had before and is reported.
    for (int id : {NODE_LIST, NODE_HIDDEN_BUTTON}) {
        const std::string name = nameOf(after, id);
        if (!name.empty() && name != nameOf(*before, id)) events.push_back({AccessibleEvent::NameChange, id});
    }
    const int focusBefore = focusedNode(*before);
    // The name is compared as well as the id: when the focus stays on row 0 but filtering puts
    // another item there, it has to be announced again.
    if (focus != focusBefore || nameOf(after, focus) != nameOf(*before, focusBefore))
        events.push_back({AccessibleEvent::Focus, focus});
    for (auto select : {selectedRow, selectedFolder}) {
        const Selected now = select(after);
        // A selection that disappears gives no event; a new or different one does.
        if (now.id != NO_NODE && now != select(*before)) events.push_back({AccessibleEvent::Selection, now.id});
    }
    return events;
}
