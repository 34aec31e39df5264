/*
 * Presents the published window view to screen readers through IAccessible. Each frame
 * publishWindowView compares the new view with the stored one, stores it and raises a Windows
 * event for each change; answerAccessibleObject gives a reader the root object when the window is
 * asked for one. From there a reader reaches the other objects by parent, child, focus, selection,
 * direction or screen point. The objects hold an id and a window generation but no content, so
 * each question goes to the model functions with the view of that moment. Nothing here takes a
 * lock: publishing and answering share the state below and count on running on one thread.
 */
#include "access/accessible_win32.h"

#include <oleacc.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <climits>
#include <cmath>
#include <string>

#include "common/text.h"
#include "access/accessible_model.h"

namespace {

// Spelled out: MinGW's import libraries give IID_IAccessible a wrong value.
const IID ACCESSIBLE_IID = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// What the objects answer from. It is replaced whole by publishWindowView and emptied by
// withdrawWindowView.
WindowView publishedView;
bool published = false;  // a view exists; false until the first frame
// Counts the windows made: an object belongs to the window it was made for,
// and once that window is released it answers that it is disconnected (as
// an object whose server went away), never with a later window's view.
unsigned windowGeneration = 0;
// Kept apart from published so that forgetWindowView can make the next view count as a first one
// while questions are still answered from the current view.
bool told = false;  // the published view's focus was told since the window was shown

// The root is a client area, not a window, because these objects answer for OBJID_CLIENT; the
// frame around it has its own object from Windows, which get_accParent returns.
LONG roleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Window:
            return ROLE_SYSTEM_CLIENT;
        case AccessibleRole::ComboBox:
            return ROLE_SYSTEM_COMBOBOX;
        case AccessibleRole::Button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::StaticText:
            return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::EditableText:
            return ROLE_SYSTEM_TEXT;
        case AccessibleRole::List:
            return ROLE_SYSTEM_LIST;
        case AccessibleRole::ListItem:
            return ROLE_SYSTEM_LISTITEM;
        case AccessibleRole::Menu:
            return ROLE_SYSTEM_MENUPOPUP;
        case AccessibleRole::MenuItem:
            return ROLE_SYSTEM_MENUITEM;
        case AccessibleRole::Dialog:
            return ROLE_SYSTEM_DIALOG;
        case AccessibleRole::CheckBox:
            return ROLE_SYSTEM_CHECKBUTTON;
        case AccessibleRole::HotkeyField:
            return ROLE_SYSTEM_HOTKEYFIELD;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new role lacks a case.
    return ROLE_SYSTEM_CLIENT;
}

// Translates bit by bit through the table: STATE_FOCUSABLE | STATE_FOCUSED (1 + 2 = 3) matches the
// first two rows and gives the two system bits. A bit without a row is dropped silently, so a new
// AccessibleState needs a row here.
LONG statesOf(unsigned states) {
    static const struct {
        unsigned ours;
        LONG system;
    } STATES[] = {
        {STATE_FOCUSABLE, STATE_SYSTEM_FOCUSABLE},   {STATE_FOCUSED, STATE_SYSTEM_FOCUSED},
        {STATE_SELECTABLE, STATE_SYSTEM_SELECTABLE}, {STATE_SELECTED, STATE_SYSTEM_SELECTED},
        {STATE_OFFSCREEN, STATE_SYSTEM_OFFSCREEN},   {STATE_HAS_POPUP, STATE_SYSTEM_HASPOPUP},
        {STATE_EXPANDED, STATE_SYSTEM_EXPANDED},     {STATE_COLLAPSED, STATE_SYSTEM_COLLAPSED},
        {STATE_READ_ONLY, STATE_SYSTEM_READONLY},    {STATE_CHECKED, STATE_SYSTEM_CHECKED},
    };
    LONG system = 0;
    for (const auto& state : STATES)
        if (states & state.ours) system |= state.system;
    return system;
}

// The number an event carries for a node: the window itself, or the node's
// negated id, which every object of the tree resolves.
LONG eventChild(int node) { return node == NODE_WINDOW ? CHILDID_SELF : -node; }

// The caller owns the returned string. It is null when the allocation fails, which textOf reports
// as out of memory.
BSTR text(const std::string& utf8) {
    const std::wstring wide = utf8ToWide(utf8);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// One node of the tree. Holds only its id: every answer comes from the view
// published last, and a node that is no longer there (a closed menu, a row
// past a shrunken list) answers that it is gone.
class AccessibleNodeObject final : public IAccessible {
public:
    AccessibleNodeObject(HWND hwnd, int node) : hwnd_(hwnd), node_(node), generation_(windowGeneration) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        // One pointer serves for all three, since IAccessible derives from IDispatch and that from
        // IUnknown. The AddRef below is the reference the caller must later release.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, ACCESSIBLE_IID)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because references_ must not be read once the object may
        // have been deleted.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        // This test comes before alive(), which is also false for a released window: the first
        // code means the whole window has gone, the second only this node.
        if (released()) return CO_E_OBJNOTCONNECTED;
        if (!alive()) return RPC_E_DISCONNECTED;
        // The model has no parent for the root, so without this case the walk upwards would end at
        // a null object instead of going on into the window's frame.
        if (node_ == NODE_WINDOW)  // the window's own object, from Windows
            return CreateStdAccessibleObject(hwnd_, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
        *parent = objectFor(parentNode(publishedView, node_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        if (released()) return CO_E_OBJNOTCONNECTED;
        if (!alive()) return RPC_E_DISCONNECTED;
        *count = childCount(publishedView, node_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (released()) return CO_E_OBJNOTCONNECTED;
        int id;
        // A node that has gone also fails here, so it gives E_INVALIDARG rather than the
        // disconnected code of the parent and count questions.
        if (!resolve(child, id)) return E_INVALIDARG;
        *object = objectFor(id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return textOf(child, name, &AccessibleNode::name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return textOf(child, value, &AccessibleNode::value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return textOf(child, description, &AccessibleNode::description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        VariantInit(role);
        if (released()) return CO_E_OBJNOTCONNECTED;
        AccessibleNode node;
        if (!describe(child, node)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = roleOf(node.role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        VariantInit(state);
        if (released()) return CO_E_OBJNOTCONNECTED;
        AccessibleNode node;
        if (!describe(child, node)) return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = statesOf(node.states);
        // The view names the object that has the keyboard within the window, without knowing
        // whether the window is in front. The two window conditions are therefore applied here, at
        // the time of the question.
        if (GetForegroundWindow() != hwnd_) state->lVal &= ~STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(hwnd_)) state->lVal |= STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return nothing(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (topic) *topic = 0;
        return nothing(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override { return nothing(shortcut); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override { return nothing(action); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        VariantInit(focus);
        if (released()) return CO_E_OBJNOTCONNECTED;
        if (!alive()) return RPC_E_DISCONNECTED;
        if (GetForegroundWindow() != hwnd_) return S_FALSE;
        const int focused = focusedNode(publishedView);
        // The focus may lie in another branch: the search box asked while a list row has the focus
        // answers S_FALSE with an empty variant. The root gets the deepest focused node directly,
        // not the child on the way to it.
        if (!within(focused)) return S_FALSE;
        return answerNode(focused, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        VariantInit(selection);
        if (released()) return CO_E_OBJNOTCONNECTED;
        if (!alive()) return RPC_E_DISCONNECTED;
        // Looks only at direct children and stops at the first selected one, so a single node is
        // ever answered, not a set.
        for (int i = 0; i < childCount(publishedView, node_); ++i) {
            const int id = childNode(publishedView, node_, i);
            AccessibleNode node;
            if (describeNode(publishedView, id, node) && (node.states & STATE_SELECTED))
                return answerNode(id, selection);
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (released()) return CO_E_OBJNOTCONNECTED;
        AccessibleNode node;
        if (!describe(child, node)) return E_INVALIDARG;
        RECT box{};
        // The root takes its size from the live window instead of the view's box.
        if (node.role == AccessibleRole::Window) {
            GetClientRect(hwnd_, &box);
        } else {
            // Edges are rounded, not sizes, so that boxes sharing an edge still share it
            // afterwards. With x 10.4 and width 20.3 the edges become 10 and 31, a width of 21,
            // where rounding the width alone would give 20.
            box = {lround(node.box.x), lround(node.box.y), lround(node.box.x + node.box.width),
                   lround(node.box.y + node.box.height)};
        }
        // Answers are in screen pixels. The RECT is passed as its two corner points, and the sizes
        // are taken from the mapped corners.
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&box), 2);
        *left = box.left;
        *top = box.top;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        VariantInit(end);
        if (released()) return CO_E_OBJNOTCONNECTED;
        int from;
        if (!resolve(start, from)) return E_INVALIDARG;
        int to = NO_NODE;
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            const int count = childCount(publishedView, from);
            // A node without children makes the last index -1, so childNode has to answer NO_NODE
            // below 0 as well as past the end. The step back from a first child below relies on
            // the same.
            to = childNode(publishedView, from, direction == NAVDIR_FIRSTCHILD ? 0 : count - 1);
        } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS || direction == NAVDIR_DOWN ||
                   direction == NAVDIR_UP) {
            const int parent = parentNode(publishedView, from);
            // Down and up are taken as next and previous in tree order, not by position on screen.
            // From the third child, i is 2 and the step leads to index 3 or 1. Left and right are
            // refused as invalid.
            const int step = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN ? 1 : -1;
            for (int i = 0; i < childCount(publishedView, parent); ++i)
                if (childNode(publishedView, parent, i) == from) to = childNode(publishedView, parent, i + step);
        } else {
            return E_INVALIDARG;
        }
        if (to == NO_NODE) return S_FALSE;
        return answerNode(to, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
        if (!found) return E_POINTER;
        VariantInit(found);
        if (released()) return CO_E_OBJNOTCONNECTED;
        if (!alive()) return RPC_E_DISCONNECTED;
        POINT point{x, y};
        // The reader's point is in screen pixels, while the view's boxes are in client pixels.
        ScreenToClient(hwnd_, &point);
        RECT client{};
        GetClientRect(hwnd_, &client);
        if (!PtInRect(&client, point)) return S_FALSE;
        int id = nodeAt(publishedView, static_cast<float>(point.x), static_cast<float>(point.y));
        // Empty space inside the client area belongs to the root, so it is a hit there and a miss
        // for any other node.
        if (id == NO_NODE) id = NODE_WINDOW;
        if (!within(id)) return S_FALSE;
        return answerNode(id, found);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

private:
    // Private, so that outside code can neither delete an object nor put one on the stack; its
    // life ends in Release.
    ~AccessibleNodeObject() = default;

    // Scratch output for alive(), which needs only describeNode's yes or no. Writing to it is why
    // alive() is not const.
    AccessibleNode probe_;
    bool released() const { return generation_ != windowGeneration; }
    // The order matters: an object of a released window must stop at the first test, before its id
    // is looked up in a later window's view.
    bool alive() { return !released() && published && describeNode(publishedView, node_, probe_); }

    // A child number: CHILDID_SELF is this node, 1..n its children, a negated
    // id any node of the tree (as the events name them).
    bool resolve(const VARIANT& child, int& id) {
        // This node must itself still exist, even when the number names another one.
        if (!alive() || child.vt != VT_I4) return false;
        // Asked of the list, 3 gives its child at index 2, while -8 gives NODE_LIST whichever
        // object is asked. The root's id 0 has no negative form and would read as CHILDID_SELF,
        // hence its own case in eventChild.
        if (child.lVal == CHILDID_SELF)
            id = node_;
        else if (child.lVal > 0)
            id = childNode(publishedView, node_, child.lVal - 1);
        else if (child.lVal != LONG_MIN)  // which has no positive counterpart: no node
            id = -child.lVal;
        else
            return false;
        AccessibleNode node;
        // A number from an event can outlive its node, such as a menu closed before the reader
        // asks, so the id is looked up before it is accepted.
        return id != NO_NODE && describeNode(publishedView, id, node);
    }
    bool describe(const VARIANT& child, AccessibleNode& node) {
        int id;
        return resolve(child, id) && describeNode(publishedView, id, node);
    }
    HRESULT textOf(const VARIANT& child, BSTR* out, std::string AccessibleNode::*field) {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (released()) return CO_E_OBJNOTCONNECTED;
        AccessibleNode node;
        if (!describe(child, node)) return E_INVALIDARG;
        // An existing node without this text gives S_FALSE and a null string, distinct from the
        // error for a node that is not there.
        if ((node.*field).empty()) return S_FALSE;
        *out = text(node.*field);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT nothing(BSTR* out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return released() ? CO_E_OBJNOTCONNECTED : S_FALSE;
    }
    // This node or one inside it.
    bool within(int id) {
        // Climbs from id towards the root, whose parent NO_NODE ends the loop. An id of NO_NODE is
        // within nothing.
        for (int at = id; at != NO_NODE; at = parentNode(publishedView, at))
            if (at == node_) return true;
        return false;
    }
    // The new object's one reference passes to the caller. It takes the current windowGeneration,
    // so callers must rule out released() first; otherwise an old object could hand out one bound
    // to a later window.
    IDispatch* objectFor(int id) { return id == NO_NODE ? nullptr : new AccessibleNodeObject(hwnd_, id); }
    // A node as an answer: this node itself as CHILDID_SELF, any other as an object.
    HRESULT answerNode(int id, VARIANT* answer) {
        if (id == node_) {
            answer->vt = VT_I4;
            answer->lVal = CHILDID_SELF;
        } else {
            answer->vt = VT_DISPATCH;
            answer->pdispVal = objectFor(id);
        }
        return S_OK;
    }

    // Starts at one: whoever creates the object holds that reference and must release it or pass
    // it on.
    LONG references_ = 1;
    HWND hwnd_;
    int node_;
    unsigned generation_;
};

DWORD systemEvent(AccessibleEvent event) {
    switch (event) {
        case AccessibleEvent::MenuStart:
            return EVENT_SYSTEM_MENUPOPUPSTART;
        case AccessibleEvent::MenuEnd:
            return EVENT_SYSTEM_MENUPOPUPEND;
        case AccessibleEvent::ValueChange:
            return EVENT_OBJECT_VALUECHANGE;
        case AccessibleEvent::NameChange:
            return EVENT_OBJECT_NAMECHANGE;
        case AccessibleEvent::Focus:
            return EVENT_OBJECT_FOCUS;
        case AccessibleEvent::Selection:
            return EVENT_OBJECT_SELECTION;
    }
    return EVENT_OBJECT_FOCUS;
}

}  // namespace

void publishWindowView(GLFWwindow* window, WindowView& view) {
    HWND hwnd = glfwGetWin32Window(window);
    // Must come first, while the stored view is still the old one and both views still have their
    // rows. Without a previous view only the focus is told.
    const std::vector<EventOnNode> events = viewChanges(told ? &publishedView : nullptr, view);
    // Relies on the caller changing rowsVersion with every refill of rows; otherwise readers would
    // keep the old names. The published test keeps an equal number from matching after a
    // withdrawal, when the stored rows are empty.
    const bool sameRows = published && publishedView.rowsVersion == view.rowsVersion;
    std::vector<std::string> rows, publishedRows;
    // With both row lists set aside, the copy below moves no row names. For 1000 unchanged rows
    // the stored strings are simply moved back; only a new version costs 1000 string copies.
    rows.swap(view.rows);  // set aside while everything else is copied
    publishedRows.swap(publishedView.rows);
    publishedView = view;
    publishedView.rows = sameRows ? std::move(publishedRows) : rows;
    // Gives the caller its rows back, so the view leaves this function as it came.
    view.rows.swap(rows);
    published = told = true;
    // Told after the view is in place: a reader asks about the event's object
    // at once, from its own process.
    for (const EventOnNode& e : events) NotifyWinEvent(systemEvent(e.event), hwnd, OBJID_CLIENT, eventChild(e.node));
}

// For a window that will be shown again: objects stay connected and keep answering, but the next
// publish reports only the focus instead of every difference since the last view.
void forgetWindowView() { told = false; }

// For a window that is going away. Readers may still hold objects, which live until released;
// raising the generation makes them all answer that they are not connected, even after another
// window publishes a view.
void withdrawWindowView() {
    published = told = false;
    publishedView = WindowView();
    ++windowGeneration;
}

bool answerAccessibleObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Both sides are cut to 32 bits because OBJID_CLIENT is negative and may arrive in a 64-bit
    // lParam with or without its sign extended. Before the first view the request is declined and
    // result is left untouched.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || !published) return false;
    auto* root = new AccessibleNodeObject(hwnd, NODE_WINDOW);
    result = LresultFromObject(ACCESSIBLE_IID, wParam, root);
    // LresultFromObject takes the references it needs, so the creator's own is given up here. If
    // it failed, this is the last one and deletes the object.
    root->Release();
    return SUCCEEDED(result);
}
