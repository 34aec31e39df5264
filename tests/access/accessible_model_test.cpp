/*
 * Checks how a snapshot of the window becomes what a screen reader is told. A WindowView is filled
 * by hand, with no real window behind it, and the model answers from it: its tree of nodes, the
 * description of one node, the node at a point and the node with the keyboard. viewChanges()
 * compares two snapshots and returns the events to send. The tests start from englishView() and
 * alter their copy, so an expected value follows from that fixture plus the lines set before the
 * check.
 */
#include "access/accessible_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The English window with five programs, two hidden folders and nothing open;
// the list 500 px high from y = 100, rows 50 px high, scrolled by one row.
WindowView englishView() {
    // Boxes are x, y, width, height. A row's top is the list's top plus index times rowHeight less
    // listScroll: row 0 lies at 50, above the list, row 1 at 100 and row 4 at 250. The points and
    // counts in the tests below, such as "Programs (5)", rest on these numbers, so a change here
    // has to be carried through them.
    WindowView view;
    view.title = "Tray Launcher";
    view.languageName = "Language";
    view.language = "english.lng";
    view.changeFolder = "Change Folder";
    view.refresh = "Refresh";
    view.addApp = "Add Application";
    view.folderLine = "Folder: C:\\Apps";
    view.hiddenName = "Hidden";
    view.hiddenFolders = {"Paint", "Terminal"};
    view.searchHint = "Type to search...";
    view.listName = "Programs";
    view.positionWord = "of";
    view.rows = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
    // Given apart from the boxes: rows 1 to 3 count as in view, and NodesSayWhatTheyAre expects
    // STATE_OFFSCREEN for rows 0 and 4 on that ground.
    view.firstRowInView = 1;
    view.rowsInView = 3;
    view.menuItems = {"Hide Application", "Edit Path", "Open Folder", "Run as Administrator"};
    view.languageBox = {8, 8, 140, 20};
    view.changeFolderBox = {152, 8, 100, 20};
    view.refreshBox = {256, 8, 60, 20};
    view.addAppBox = {320, 8, 110, 20};
    view.folderLineBox = {8, 32, 480, 16};
    // Overlaps the right end of the folder line, which spans x 8 to 488. The point 450,40 is in
    // both boxes, and the button has to win there.
    view.hiddenBox = {420, 32, 70, 16};
    view.searchBox = {8, 52, 480, 20};
    view.listBox = {8, 100, 480, 500};
    view.rowHeight = 50;
    view.listScroll = 50;
    return view;
}

// Walks the children by index as a client would, so a count that does not agree with childNode()
// shows up as a wrong or missing id in the comparison.
std::vector<int> children(const WindowView& view, int id) {
    std::vector<int> ids;
    for (int i = 0; i < childCount(view, id); ++i) ids.push_back(childNode(view, id, i));
    return ids;
}

TEST(AccessibleTree, ChildrenFollowWhatIsShown) {
    // The order is part of the check, as the vectors are compared element by element. The Settings
    // button is listed although the fixture gives it neither a name nor a box.
    const std::vector<int> controls = {NODE_LANGUAGE,      NODE_CHANGE_FOLDER,   NODE_REFRESH,
                                       NODE_ADD_APP,       NODE_SETTINGS_BUTTON, NODE_FOLDER_LINE,
                                       NODE_HIDDEN_BUTTON, NODE_SEARCH,          NODE_LIST};
    WindowView view = englishView();
    EXPECT_EQ(children(view, NODE_WINDOW), controls);
    EXPECT_EQ(children(view, NODE_LIST), (std::vector<int>{rowNode(0), rowNode(1), rowNode(2), rowNode(3), rowNode(4)}))
        << "rows out of view are children too";
    EXPECT_EQ(childNode(view, NODE_LIST, 5), NO_NODE);
    EXPECT_EQ(childNode(view, NODE_LIST, -1), NO_NODE);
    EXPECT_EQ(childCount(view, NODE_MENU), 0) << "a closed menu has no items";

    // Giving menuRow a row that exists is what opens the menu. The popups are expected after the
    // controls, the hidden list before the menu, whichever of the two was set first.
    view.menuRow = 2;
    view.hiddenListOpen = true;
    std::vector<int> withPopups = controls;
    withPopups.push_back(NODE_HIDDEN_LIST);
    withPopups.push_back(NODE_MENU);
    EXPECT_EQ(children(view, NODE_WINDOW), withPopups);
    EXPECT_EQ(children(view, NODE_MENU),
              (std::vector<int>{menuItemNode(0), menuItemNode(1), menuItemNode(2), menuItemNode(3)}));
    EXPECT_EQ(children(view, NODE_HIDDEN_LIST), (std::vector<int>{hiddenItemNode(0), hiddenItemNode(1)}));

    view.hiddenFolders.clear();  // the last one was shown again: no button, no list
    view.rows.resize(2);         // the menu's row is gone from the list
    // hiddenListOpen is still true and menuRow still 2 here. The flags alone must not keep a popup
    // in the tree: a list without folders and a menu whose row is out of range are both left out,
    // and the Hidden button goes with its folders.
    EXPECT_EQ(children(view, NODE_WINDOW),
              (std::vector<int>{NODE_LANGUAGE, NODE_CHANGE_FOLDER, NODE_REFRESH, NODE_ADD_APP, NODE_SETTINGS_BUTTON,
                                NODE_FOLDER_LINE, NODE_SEARCH, NODE_LIST}));
}

// The Settings page takes the place of everything else: a dialog whose
// objects say what each setting is and holds, a line that cannot be read
// in its description; the keyboard's setting has the focus, and a changed
// value is told.
TEST(AccessibleTree, SettingsPageIsADialogOfItsSettings) {
    WindowView view = englishView();
    view.settings = "Settings";
    view.settingsButtonBox = {434, 8, 60, 20};
    view.focus = FocusStop::Settings;
    EXPECT_EQ(focusedNode(view), NODE_SETTINGS_BUTTON);
    EXPECT_EQ(nodeAt(view, 440, 10), NODE_SETTINGS_BUTTON);
    // Taken with the page still closed and the focus on its button, to serve as the earlier
    // snapshot when the opening is compared below.
    const WindowView before = view;
    view.settingsOpen = true;
    view.settingsName = "Settings";
    view.settingsBox = {8, 8, 480, 300};
    using Item = WindowView::SettingsItem;
    // The fields are role, name, value, description, checked and box. A problem such as "cannot be
    // read: start" belongs in the description, so that the value still says what the setting
    // holds.
    view.settingsItems = {
        Item{AccessibleRole::HotkeyField, "Shortcut", "Ctrl+Alt+Space", "", false, {200, 40, 280, 20}},
        Item{AccessibleRole::ComboBox, "Search", "anywhere", "cannot be read: start", false, {200, 70, 280, 20}},
        Item{AccessibleRole::CheckBox, "Start with Windows", "", "", true, {200, 100, 20, 20}},
        Item{AccessibleRole::Button, "Close", "", "", false, {8, 280, 60, 20}},
    };
    // An index into settingsItems: 0 gives the shortcut field the focus, although view.focus still
    // names the Settings button of the window behind the page.
    view.settingsFocus = 0;
    // The page replaces the controls instead of being added after them as a popup is, so the
    // window has this single child.
    EXPECT_EQ(children(view, NODE_WINDOW), (std::vector<int>{NODE_SETTINGS}));
    EXPECT_EQ(children(view, NODE_SETTINGS),
              (std::vector<int>{settingsItemNode(0), settingsItemNode(1), settingsItemNode(2), settingsItemNode(3)}));
    AccessibleNode node;
    EXPECT_FALSE(describeNode(view, NODE_LIST, node)) << "the list is not there while the page is";
    EXPECT_FALSE(describeNode(view, rowNode(0), node));
    const struct Case {
        int id;
        AccessibleRole role;
        const char* name;
        const char* value;
        const char* description;
        unsigned states;
    } cases[] = {
        {NODE_SETTINGS, AccessibleRole::Dialog, "Settings", "", "", 0},
        {settingsItemNode(0), AccessibleRole::HotkeyField, "Shortcut", "Ctrl+Alt+Space", "",
         STATE_FOCUSABLE | STATE_FOCUSED},
        {settingsItemNode(1), AccessibleRole::ComboBox, "Search", "anywhere", "cannot be read: start",
         STATE_FOCUSABLE | STATE_COLLAPSED},
        {settingsItemNode(2), AccessibleRole::CheckBox, "Start with Windows", "", "", STATE_FOCUSABLE | STATE_CHECKED},
        {settingsItemNode(3), AccessibleRole::Button, "Close", "", "", STATE_FOCUSABLE},
    };
    for (const Case& c : cases) {
        // ASSERT and not EXPECT, because node is shared by the cases: after a failed call it could
        // still hold the previous answer, and the comparisons below would report nonsense.
        ASSERT_TRUE(describeNode(view, c.id, node)) << c.name;
        EXPECT_EQ(node.role, c.role) << c.name;
        EXPECT_EQ(node.name, c.name);
        EXPECT_EQ(node.value, c.value) << c.name;
        EXPECT_EQ(node.description, c.description) << c.name;
        EXPECT_EQ(node.states, c.states) << c.name;
        EXPECT_EQ(parentNode(view, c.id), c.id == NODE_SETTINGS ? NODE_WINDOW : NODE_SETTINGS) << c.name;
    }
    EXPECT_FALSE(describeNode(view, settingsItemNode(4), node));
    // 210,75 falls in the second item's box (x 200 to 480, y 70 to 90). 100,200 is inside the page
    // but in no item, so the page itself answers, and not the program row drawn at that height
    // when the page is closed.
    EXPECT_EQ(nodeAt(view, 210, 75), settingsItemNode(1));
    EXPECT_EQ(nodeAt(view, 100, 200), NODE_SETTINGS);
    // Opening the page is told by the focus alone. The size is asserted first, since opened[0] on
    // an empty vector would be undefined behaviour.
    const std::vector<EventOnNode> opened = viewChanges(&before, view);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].event, AccessibleEvent::Focus);
    EXPECT_EQ(opened[0].node, settingsItemNode(0));

    // A new text in an edit field and a flipped check box are both told as ValueChange, in the
    // order of the items. The focus stays on item 0, so no Focus event joins them.
    WindowView changed = view;
    changed.settingsItems[0].value = "Ctrl+Shift+K";
    changed.settingsItems[2].checked = false;
    const std::vector<EventOnNode> events = viewChanges(&view, changed);
    ASSERT_EQ(events.size(), 2u);
    for (const EventOnNode& event : events) EXPECT_EQ(event.event, AccessibleEvent::ValueChange);
    EXPECT_EQ(events[0].node, settingsItemNode(0));
    EXPECT_EQ(events[1].node, settingsItemNode(2));
    view.settingsOpen = false;
    EXPECT_FALSE(describeNode(view, NODE_SETTINGS, node)) << "closed";
    EXPECT_FALSE(describeNode(view, settingsItemNode(0), node));
}

// The Folders list, opened over the programs: the list, its Add folder
// button, each folder as an item that says its path and state, with its
// Remove button inside it; the keyboard goes from Add folder to the Remove
// buttons, and a folder that comes or goes is told.
TEST(AccessibleTree, FoldersListTellsEachFolderAndItsState) {
    WindowView view = englishView();
    const WindowView before = view;
    view.foldersOpen = true;
    view.foldersName = "Folders";
    view.addFolder = "Add folder…";
    view.removeFolder = "Remove";
    view.foldersBox = {8, 100, 480, 90};
    view.addFolderBox = {80, 104, 90, 20};
    using Folder = WindowView::FolderItem;
    // The fields are path, state, the line's box and the Remove button's box. The button lies
    // inside its line at the left (x 12 to 72 of 12 to 312), so a hit test has to try it before
    // the line.
    view.folderItems = {Folder{"C:\\Apps", "there", {12, 130, 300, 20}, {12, 130, 60, 20}},
                        Folder{"E:\\Games", "away: not there now", {12, 156, 300, 20}, {12, 156, 60, 20}},
                        Folder{"\\\\nas\\locked", "cannot be listed", {12, 182, 300, 20}, {12, 182, 60, 20}}};
    // Counts keyboard stops, not folders: 0 is Add folder and n is the Remove button of folder n -
    // 1. With three folders the valid stops are 0 to 3.
    view.foldersFocus = 0;
    std::vector<int> windowChildren = children(before, NODE_WINDOW);
    windowChildren.push_back(NODE_FOLDERS_LIST);
    EXPECT_EQ(children(view, NODE_WINDOW), windowChildren);
    EXPECT_EQ(children(view, NODE_FOLDERS_LIST),
              (std::vector<int>{NODE_FOLDER_ADD, folderItemNode(0), folderItemNode(1), folderItemNode(2)}));
    EXPECT_EQ(children(view, folderItemNode(1)), (std::vector<int>{folderRemoveNode(1)}));
    EXPECT_EQ(children(view, folderRemoveNode(1)), (std::vector<int>{}));
    view.foldersFocus = 2;  // Down Down: the Remove button of E:\Games
    // The folder lines are selectable but not focusable; the keyboard rests on the buttons. With
    // stop 2, folder 1 is therefore selected and its Remove button focused. As the Remove buttons
    // share one name, each carries its folder's line as description, which tells a listener what
    // would be removed.
    const struct Case {
        int id, parent;
        AccessibleRole role;
        const char* name;
        const char* description;
        unsigned states;
    } cases[] = {
        {NODE_FOLDERS_LIST, NODE_WINDOW, AccessibleRole::List, "Folders (3)", "", 0},
        {NODE_FOLDER_ADD, NODE_FOLDERS_LIST, AccessibleRole::Button, "Add folder…", "", STATE_FOCUSABLE},
        {folderItemNode(0), NODE_FOLDERS_LIST, AccessibleRole::ListItem, "C:\\Apps (there)", "1 of 3",
         STATE_SELECTABLE},
        {folderItemNode(1), NODE_FOLDERS_LIST, AccessibleRole::ListItem, "E:\\Games (away: not there now)", "2 of 3",
         STATE_SELECTABLE | STATE_SELECTED},
        {folderItemNode(2), NODE_FOLDERS_LIST, AccessibleRole::ListItem, "\\\\nas\\locked (cannot be listed)", "3 of 3",
         STATE_SELECTABLE},
        {folderRemoveNode(0), folderItemNode(0), AccessibleRole::Button, "Remove", "C:\\Apps (there)", STATE_FOCUSABLE},
        {folderRemoveNode(1), folderItemNode(1), AccessibleRole::Button, "Remove", "E:\\Games (away: not there now)",
         STATE_FOCUSABLE | STATE_FOCUSED},
    };
    AccessibleNode node;
    for (const Case& c : cases) {
        ASSERT_TRUE(describeNode(view, c.id, node)) << c.name;
        EXPECT_EQ(node.role, c.role) << c.name;
        EXPECT_EQ(node.name, c.name);
        EXPECT_EQ(node.description, c.description) << c.name;
        EXPECT_EQ(node.states, c.states) << c.name;
        EXPECT_EQ(parentNode(view, c.id), c.parent) << c.name;
    }
    EXPECT_FALSE(describeNode(view, folderItemNode(3), node)) << "past the last folder";
    EXPECT_FALSE(describeNode(view, folderRemoveNode(3), node));
    EXPECT_EQ(nodeAt(view, 100, 110), NODE_FOLDER_ADD);
    // 20,160 is in both the second line and its Remove button, and the inner one wins; 200,160 is
    // past the button's right edge at 72, so the line answers.
    EXPECT_EQ(nodeAt(view, 20, 160), folderRemoveNode(1));
    EXPECT_EQ(nodeAt(view, 200, 160), folderItemNode(1));
    // The program list lies underneath: by its arithmetic y 185 is row (185 - 100 + 50) / 50 = 2.
    // The open Folders list has to cover it.
    EXPECT_EQ(nodeAt(view, 400, 185), NODE_FOLDERS_LIST) << "beside a line, still over the list, not a row";

    // Focus: the list while no item has the keyboard, each stop as the keys move.
    const struct {
        // keyboard is put into foldersFocus. Both -1 and 4 are outside the stops 0 to 3, and the
        // list itself takes the focus instead of a node that does not exist.
        int keyboard, focused;
    } stops[] = {{-1, NODE_FOLDERS_LIST},
                 {0, NODE_FOLDER_ADD},
                 {1, folderRemoveNode(0)},
                 {3, folderRemoveNode(2)},
                 {4, NODE_FOLDERS_LIST}};
    for (const auto& stop : stops) {
        view.foldersFocus = stop.keyboard;
        EXPECT_EQ(focusedNode(view), stop.focused) << "keyboard item " << stop.keyboard;
    }

    // The loop left foldersFocus at 4; back at Add folder, the comparison with the closed view has
    // a definite focus to report.
    view.foldersFocus = 0;
    const std::vector<EventOnNode> opened = viewChanges(&before, view);
    ASSERT_EQ(opened.size(), 1u) << "opened: only where the keyboard is";
    EXPECT_EQ(opened[0].event, AccessibleEvent::Focus);
    EXPECT_EQ(opened[0].node, NODE_FOLDER_ADD);

    // Two changes at once, to fix their order. The state is part of a folder line's name, so
    // "there" gives a NameChange on the line, and the move from stop 0 to stop 1 gives the Focus
    // event after it.
    WindowView moved = view;
    moved.foldersFocus = 1;
    moved.folderItems[1].state = "there";  // the stick came back
    const std::vector<EventOnNode> events = viewChanges(&view, moved);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, AccessibleEvent::NameChange);
    EXPECT_EQ(events[0].node, folderItemNode(1));
    EXPECT_EQ(events[1].event, AccessibleEvent::Focus);
    EXPECT_EQ(events[1].node, folderRemoveNode(0));

    WindowView removed = moved;
    removed.folderItems.pop_back();
    removed.foldersFocus = 3;  // the keyboard was on the Remove button of the folder now gone
    EXPECT_EQ(focusedNode(removed), NODE_FOLDERS_LIST);
    // The list's name carries the number of folders, so losing one changes it from "Folders (3)".
    // With two folders left, stop 3 is past the end and the focus falls to the list, whereas moved
    // had it on the first Remove button.
    const std::vector<EventOnNode> gone = viewChanges(&moved, removed);
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0].event, AccessibleEvent::NameChange);
    EXPECT_EQ(gone[0].node, NODE_FOLDERS_LIST);
    EXPECT_EQ(gone[1].event, AccessibleEvent::Focus);
    EXPECT_EQ(gone[1].node, NODE_FOLDERS_LIST);
    EXPECT_FALSE(describeNode(removed, folderItemNode(2), node));

    // Only the flag is cleared; the folder items and foldersFocus stay filled. Leftover data of a
    // closed list must not produce nodes or hold the focus.
    WindowView closed = moved;
    closed.foldersOpen = false;
    EXPECT_EQ(children(closed, NODE_WINDOW), children(before, NODE_WINDOW));
    EXPECT_FALSE(describeNode(closed, NODE_FOLDER_ADD, node));
    EXPECT_FALSE(describeNode(closed, folderItemNode(0), node));
    EXPECT_EQ(focusedNode(closed), NODE_SEARCH) << "closed: the keyboard is back where it was";
    closed.foldersOpen = true;
    // Both flags are set on purpose: the Settings page wins, and the Folders list has no children
    // even when asked for directly by its id.
    closed.settingsOpen = true;  // the Settings page takes the place of the list
    EXPECT_EQ(childCount(closed, NODE_FOLDERS_LIST), 0);
    EXPECT_FALSE(describeNode(closed, folderRemoveNode(0), node));
}

TEST(AccessibleTree, EveryChildNamesItsParent) {
    // Both popups are opened so that the four containers in the loop have children to check; a
    // container without any would pass without testing anything. childNode() and parentNode() have
    // to agree, or a client walking down and up again would end somewhere else.
    WindowView view = englishView();
    view.menuRow = 0;
    view.hiddenListOpen = true;
    EXPECT_EQ(parentNode(view, NODE_WINDOW), NO_NODE);
    for (int id : {NODE_WINDOW, NODE_LIST, NODE_MENU, NODE_HIDDEN_LIST})
        for (int child : children(view, id)) EXPECT_EQ(parentNode(view, child), id) << "child " << child;
    EXPECT_EQ(parentNode(view, rowNode(5)), NO_NODE) << "a row past the list";
    view.menuRow = -1;
    EXPECT_EQ(parentNode(view, menuItemNode(0)), NO_NODE) << "an item of a closed menu";
}

TEST(AccessibleTree, NodesSayWhatTheyAre) {
    WindowView view = englishView();
    view.highlightedRow = 2;
    view.focus = FocusStop::List;
    // One entry short of the five rows: a row past the end of this vector counts as not pinned,
    // and must not be read out of bounds.
    view.rowsPinned = {true, false, false, true};  // none said of Epsilon: not pinned
    view.pinnedWord = "pinned";
    // recentFrom is the first row and recentCount the length of the run, so 1 and 2 cover rows 1
    // and 2. Their descriptions get recentWord after the position, as pinned rows get pinnedWord.
    view.recentFrom = 1;  // Beta and Gamma were started last
    view.recentCount = 2;
    view.recentWord = "started lately";
    // The highlighted row 2 has both STATE_SELECTED and STATE_FOCUSED, while the list that holds
    // it is merely focusable: one node at a time has the focus. The search box is named by its
    // hint, and its value is empty because nothing was typed.
    struct Case {
        int id;
        AccessibleRole role;
        const char* name;
        const char* value;
        const char* description;
        unsigned states;
    } const cases[] = {
        {NODE_WINDOW, AccessibleRole::Window, "Tray Launcher", "", "", 0},
        {NODE_LANGUAGE, AccessibleRole::ComboBox, "Language", "english.lng", "", STATE_FOCUSABLE | STATE_COLLAPSED},
        {NODE_CHANGE_FOLDER, AccessibleRole::Button, "Change Folder", "", "", STATE_FOCUSABLE},
        {NODE_REFRESH, AccessibleRole::Button, "Refresh", "", "", STATE_FOCUSABLE},
        {NODE_ADD_APP, AccessibleRole::Button, "Add Application", "", "", STATE_FOCUSABLE},
        {NODE_FOLDER_LINE, AccessibleRole::StaticText, "Folder: C:\\Apps", "", "", STATE_READ_ONLY},
        {NODE_HIDDEN_BUTTON, AccessibleRole::Button, "Hidden (2)", "", "",
         STATE_FOCUSABLE | STATE_HAS_POPUP | STATE_COLLAPSED},
        {NODE_SEARCH, AccessibleRole::EditableText, "Type to search...", "", "", STATE_FOCUSABLE},
        {NODE_LIST, AccessibleRole::List, "Programs (5)", "", "", STATE_FOCUSABLE},
        {rowNode(0), AccessibleRole::ListItem, "Alpha", "", "1 of 5, pinned",
         STATE_FOCUSABLE | STATE_SELECTABLE | STATE_OFFSCREEN},
        {rowNode(1), AccessibleRole::ListItem, "Beta", "", "2 of 5, started lately",
         STATE_FOCUSABLE | STATE_SELECTABLE},
        {rowNode(2), AccessibleRole::ListItem, "Gamma", "", "3 of 5, started lately",
         STATE_FOCUSABLE | STATE_SELECTABLE | STATE_SELECTED | STATE_FOCUSED},
        {rowNode(3), AccessibleRole::ListItem, "Delta", "", "4 of 5, pinned", STATE_FOCUSABLE | STATE_SELECTABLE},
        {rowNode(4), AccessibleRole::ListItem, "Epsilon", "", "5 of 5",
         STATE_FOCUSABLE | STATE_SELECTABLE | STATE_OFFSCREEN},
    };
    for (const Case& c : cases) {
        AccessibleNode node;
        ASSERT_TRUE(describeNode(view, c.id, node)) << c.name;
        EXPECT_EQ(node.role, c.role) << c.name;
        EXPECT_EQ(node.name, c.name);
        EXPECT_EQ(node.value, c.value) << c.name;
        EXPECT_EQ(node.description, c.description) << c.name;
        EXPECT_EQ(node.states, c.states) << c.name;
    }
}

TEST(AccessibleTree, PopupsWhileOpen) {
    WindowView view = englishView();
    view.menuRow = 1;
    // An index into menuItems, so "Open Folder" is the focused item. A menu item gets the focus
    // without being selected, unlike an entry of the hidden list further down.
    view.menuHighlight = 2;
    AccessibleNode node;
    ASSERT_TRUE(describeNode(view, NODE_MENU, node));
    EXPECT_EQ(node.role, AccessibleRole::Menu);
    EXPECT_EQ(node.name, "Beta") << "the menu is named after its row";
    ASSERT_TRUE(describeNode(view, menuItemNode(2), node));
    EXPECT_EQ(node.role, AccessibleRole::MenuItem);
    EXPECT_EQ(node.name, "Open Folder");
    EXPECT_EQ(node.states, STATE_FOCUSABLE | STATE_FOCUSED);
    EXPECT_FALSE(describeNode(view, menuItemNode(4), node)) << "past the last item";
    EXPECT_FALSE(describeNode(view, NODE_HIDDEN_LIST, node)) << "the hidden list is closed";

    view.menuRow = -1;
    view.hiddenListOpen = true;
    // The highlighted folder is selected as well as focused, and the Hidden button changes from
    // STATE_COLLAPSED to STATE_EXPANDED while its list is open.
    view.hiddenHighlight = 1;
    EXPECT_FALSE(describeNode(view, NODE_MENU, node));
    EXPECT_FALSE(describeNode(view, menuItemNode(0), node));
    ASSERT_TRUE(describeNode(view, NODE_HIDDEN_BUTTON, node));
    EXPECT_EQ(node.states, STATE_FOCUSABLE | STATE_HAS_POPUP | STATE_EXPANDED);
    ASSERT_TRUE(describeNode(view, NODE_HIDDEN_LIST, node));
    EXPECT_EQ(node.name, "Hidden (2)");
    ASSERT_TRUE(describeNode(view, hiddenItemNode(1), node));
    EXPECT_EQ(node.name, "Terminal");
    EXPECT_EQ(node.description, "2 of 2");
    EXPECT_EQ(node.states, STATE_FOCUSABLE | STATE_SELECTABLE | STATE_SELECTED | STATE_FOCUSED);

    // The rename box: the last child of the window, with the keyboard.
    view.hiddenListOpen = false;
    EXPECT_FALSE(describeNode(view, NODE_RENAME, node)) << "the box is closed";
    view.renameOpen = true;
    view.renameName = "Rename";
    view.renameValue = "Bet";
    // Covers x 48 to 364 and y 250 to 320, which is over the last program row (250 to 300). At
    // 100,260 the box therefore answers. 100,200 is above it, exactly on the top edge of row 3,
    // which belongs to that row.
    view.renameBox = {48, 250, 316, 70};
    EXPECT_EQ(children(view, NODE_WINDOW).back(), NODE_RENAME);
    EXPECT_EQ(parentNode(view, NODE_RENAME), NODE_WINDOW);
    ASSERT_TRUE(describeNode(view, NODE_RENAME, node));
    EXPECT_EQ(node.role, AccessibleRole::EditableText);
    EXPECT_EQ(node.name, "Rename");
    EXPECT_EQ(node.value, "Bet");
    EXPECT_EQ(node.states, STATE_FOCUSABLE | STATE_FOCUSED);
    EXPECT_EQ(focusedNode(view), NODE_RENAME);
    EXPECT_EQ(nodeAt(view, 100, 260), NODE_RENAME) << "drawn over the list";
    EXPECT_EQ(nodeAt(view, 100, 200), rowNode(3)) << "the list beside it";
}

TEST(AccessibleTree, RowsAreWhereTheyAreDrawn) {
    const WindowView view = englishView();
    AccessibleNode node;
    ASSERT_TRUE(describeNode(view, rowNode(2), node));
    // 100 for the list's top plus 2 * 50 for the rows above, less 50 for the scroll.
    EXPECT_FLOAT_EQ(node.box.y, 150) << "third row, list scrolled by one";
    EXPECT_FLOAT_EQ(node.box.height, 50);
    // The row is (y - 100 + 50) / 50 rounded down: 110 gives 1, 210 gives 3 and 260 gives 4. The
    // rows end at y 300, so 320 is the bare list. x 495 is right of the list's edge at 488, and no
    // node is there.
    struct Case {
        float x, y;
        int id;
    } const cases[] = {
        {20, 110, rowNode(1)},       {20, 210, rowNode(3)},   {20, 260, rowNode(4)},
        {20, 320, NODE_LIST},  // below the last row
        {100, 15, NODE_LANGUAGE},    {300, 10, NODE_REFRESH}, {450, 40, NODE_HIDDEN_BUTTON},
        {100, 40, NODE_FOLDER_LINE}, {100, 60, NODE_SEARCH},  {495, 300, NO_NODE},
    };
    for (const Case& c : cases) EXPECT_EQ(nodeAt(view, c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST(AccessibleFocus, FollowsTheKeyboard) {
    // The table fixes who wins. An open menu or hidden list goes before the focus stop, with its
    // highlighted item or, at -1, the popup itself. In the search box a highlight takes the focus
    // only when it came from the keys, since typing highlights the first row while the caret stays
    // in the box. A button keeps the focus whatever is highlighted, and a highlight past the rows
    // leaves it on the list.
    struct Case {
        const char* what;
        FocusStop focus;
        int highlight;
        bool fromKeys;
        int menuRow, menuHighlight;
        bool hiddenOpen;
        int hiddenHighlight;
        int focused;
    } const cases[] = {
        {"caret in the box", FocusStop::Search, -1, false, -1, -1, false, -1, NODE_SEARCH},
        {"typed: first row highlighted", FocusStop::Search, 0, false, -1, -1, false, -1, NODE_SEARCH},
        {"Down from the box", FocusStop::Search, 1, true, -1, -1, false, -1, rowNode(1)},
        {"list, nothing highlighted", FocusStop::List, -1, false, -1, -1, false, -1, NODE_LIST},
        {"list", FocusStop::List, 3, false, -1, -1, false, -1, rowNode(3)},
        {"a button", FocusStop::Refresh, 3, true, -1, -1, false, -1, NODE_REFRESH},
        {"the selector", FocusStop::Language, -1, false, -1, -1, false, -1, NODE_LANGUAGE},
        {"Hidden button", FocusStop::Hidden, -1, false, -1, -1, false, -1, NODE_HIDDEN_BUTTON},
        {"menu opened", FocusStop::List, 3, false, 3, -1, false, -1, NODE_MENU},
        {"menu item", FocusStop::List, 3, false, 3, 1, false, -1, menuItemNode(1)},
        {"hidden list opened", FocusStop::Hidden, -1, false, -1, -1, true, -1, NODE_HIDDEN_LIST},
        {"hidden folder", FocusStop::Hidden, -1, false, -1, -1, true, 0, hiddenItemNode(0)},
        {"highlight past the rows", FocusStop::List, 9, false, -1, -1, false, -1, NODE_LIST},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so that no popup or highlight carries over from the one
        // before.
        WindowView view = englishView();
        view.focus = c.focus;
        view.highlightedRow = c.highlight;
        view.highlightFromKeys = c.fromKeys;
        view.menuRow = c.menuRow;
        view.menuHighlight = c.menuHighlight;
        view.hiddenListOpen = c.hiddenOpen;
        view.hiddenHighlight = c.hiddenHighlight;
        EXPECT_EQ(focusedNode(view), c.focused) << c.what;
    }
    WindowView view = englishView();
    // The stop still names a button that is not shown without hidden folders, so the focus has to
    // fall back to a node that exists.
    view.focus = FocusStop::Hidden;
    view.hiddenFolders.clear();
    EXPECT_EQ(focusedNode(view), NODE_SEARCH) << "the Hidden button went away under the focus";
}

// Writes the events as one line, such as "value:8 focus:8" for a node with id 8, so that a whole
// sequence is compared at once and a failure shows both sequences in full.
std::string eventText(const std::vector<EventOnNode>& events) {
    // Indexed by the enum's numeric value, so the names must stay in the order in which
    // AccessibleEvent declares its members. A member added there needs its name here, or the
    // lookup reads a wrong entry or past the end.
    static const char* const NAMES[] = {"menu-start", "menu-end", "value", "name", "focus", "selection"};
    std::string text;
    for (const EventOnNode& e : events)
        text += std::string(text.empty() ? "" : " ") + NAMES[static_cast<int>(e.event)] + ":" + std::to_string(e.node);
    return text;
}

TEST(AccessibleEvents, TellWhatChanged) {
    const std::string row0 = std::to_string(rowNode(0)), row1 = std::to_string(rowNode(1));
    const std::string search = std::to_string(NODE_SEARCH), list = std::to_string(NODE_LIST);
    const std::string menu = std::to_string(NODE_MENU);
    // before and after each alter their own copy of englishView(), so a state that is to last
    // through the change has to be set in both. The lambdas capture nothing, which lets them
    // convert to plain function pointers. The order of the events is part of what is expected.
    struct Case {
        const char* what;
        void (*before)(WindowView&);
        void (*after)(WindowView&);
        std::string events;
    } const cases[] = {
        {"nothing", [](WindowView&) {}, [](WindowView&) {}, ""},
        {"typed: the query, the count, the first row selected", [](WindowView&) {},
         [](WindowView& v) {
             // The list's name changes because it holds the count, five before and one now. The
             // highlight did not come from the keys, so the row is told as selected while the
             // focus stays in the search box, without an event.
             v.query = "a";
             v.rows = {"Alpha"};
             v.highlightedRow = 0;
         },
         "value:" + search + " name:" + list + " selection:" + row0},
        {"Down from the box: focus and selection on the row",
         [](WindowView& v) {
             v.query = "a";
             v.highlightedRow = 0;
         },
         [](WindowView& v) {
             v.query = "a";
             v.highlightedRow = 1;
             v.highlightFromKeys = true;
         },
         "focus:" + row1 + " selection:" + row1},
        {"typing after Down: focus back in the box",
         [](WindowView& v) {
             v.highlightedRow = 1;
             v.highlightFromKeys = true;
         },
         [](WindowView& v) {
             // highlightFromKeys is not set on this side, and that alone brings the focus back
             // from the row to the box; the highlight moving from row 1 to row 0 gives the
             // selection.
             v.query = "b";
             v.rows = {"Beta"};
             v.highlightedRow = 0;
         },
         "value:" + search + " name:" + list + " focus:" + search + " selection:" + row0},
        {"the same place names another program",
         [](WindowView& v) {
             v.focus = FocusStop::List;
             v.highlightedRow = 0;
         },
         [](WindowView& v) {
             v.focus = FocusStop::List;
             v.highlightedRow = 0;
             // Row 0 has the same id before and after but now stands for Beta. Comparing ids alone
             // would miss it, so focus and selection are told again for the unchanged id.
             v.rows.erase(v.rows.begin());
         },
         "name:" + list + " focus:" + row0 + " selection:" + row0},
        {"menu opened on the row",
         [](WindowView& v) {
             v.focus = FocusStop::List;
             v.highlightedRow = 1;
         },
         [](WindowView& v) {
             v.focus = FocusStop::List;
             v.highlightedRow = 1;
             // The focus goes to the highlighted menu item. highlightedRow is the same on both
             // sides, so no selection event is expected for the row under the menu.
             v.menuRow = 1;
             v.menuHighlight = 0;
         },
         "menu-start:" + menu + " focus:" + std::to_string(menuItemNode(0))},
        {"menu closed",
         [](WindowView& v) {
             // The highlighted row is repeated in after, so closing the menu returns the focus to
             // that row and there is no new selection to tell.
             v.focus = FocusStop::List;
             v.highlightedRow = 1;
             v.menuRow = 1;
         },
         [](WindowView& v) {
             v.focus = FocusStop::List;
             v.highlightedRow = 1;
         },
         "menu-end:" + menu + " focus:" + row1},
        {"menu moved to another row", [](WindowView& v) { v.menuRow = 1; }, [](WindowView& v) { v.menuRow = 0; },
         "menu-end:" + menu + " menu-start:" + menu + " focus:" + menu},
        {"language changed", [](WindowView& v) { v.focus = FocusStop::Language; },
         [](WindowView& v) {
             v.focus = FocusStop::Language;
             v.language = "turkish.lng";
             // The focus stays on the selector, yet it is told again because the selector's own
             // name is now another. The list and the Hidden button are named from words of the
             // language file, so a name event goes to both.
             v.languageName = "Dil";
             v.listName = "Programlar";
             v.hiddenName = "Gizli";
         },
         "value:" + std::to_string(NODE_LANGUAGE) + " name:" + list + " name:" + std::to_string(NODE_HIDDEN_BUTTON) +
             " focus:" + std::to_string(NODE_LANGUAGE)},
        {"Rename chosen in the menu: the box has the keyboard",
         [](WindowView& v) {
             v.menuRow = 1;
             v.menuHighlight = 4;
         },
         [](WindowView& v) {
             // renameValue goes from empty to "Beta", but no value event is expected: a box that
             // has just opened is told by its focus, and a value event is for typing in a box open
             // on both sides.
             v.renameOpen = true;
             v.renameValue = "Beta";
         },
         "menu-end:" + menu + " focus:" + std::to_string(NODE_RENAME)},
        {"typing in the rename box",
         [](WindowView& v) {
             v.renameOpen = true;
             v.renameValue = "Beta";
         },
         [](WindowView& v) {
             v.renameOpen = true;
             v.renameValue = "Z";
         },
         "value:" + std::to_string(NODE_RENAME)},
        {"the rename box closed: the keyboard back in the search box",
         [](WindowView& v) {
             // The other side is the plain view, where the box is closed and its text gone. That
             // must not be told as a changed value of a node which no longer exists.
             v.renameOpen = true;
             v.renameValue = "Z";
         },
         [](WindowView&) {}, "focus:" + search},
        {"a folder shown again from the list",
         [](WindowView& v) {
             v.hiddenListOpen = true;
             v.hiddenHighlight = 0;
         },
         [](WindowView& v) {
             v.hiddenListOpen = true;
             v.hiddenHighlight = 0;
             // The list of hidden folders stays open and its highlight at 0, but entry 0 is now
             // Terminal instead of Paint, so focus and selection are repeated. Both counts change
             // as well: one more program, one hidden folder fewer.
             v.hiddenFolders.erase(v.hiddenFolders.begin());
             v.rows.push_back("Paint");
         },
         "name:" + list + " name:" + std::to_string(NODE_HIDDEN_BUTTON) +
             " focus:" + std::to_string(hiddenItemNode(0)) + " selection:" + std::to_string(hiddenItemNode(0))},
    };
    for (const Case& c : cases) {
        // Both start out equal, so the events can come only from what the two functions of the
        // case set differently.
        WindowView before = englishView(), after = englishView();
        c.before(before);
        c.after(after);
        EXPECT_EQ(eventText(viewChanges(&before, after)), c.events) << c.what;
    }
    // With nullptr there is no earlier view to compare with. Only the focus is told; the
    // highlighted first row gives no selection event, and the names and values are not reported as
    // changes.
    WindowView shown = englishView();
    shown.highlightedRow = 0;
    EXPECT_EQ(eventText(viewChanges(nullptr, shown)), "focus:" + search) << "a window just shown";
}

}  // namespace
