#include "desktop/early_key_rules.h"

namespace {

// Virtual-key codes, as Win32 numbers them (winuser.h), kept as plain
// numbers so that this builds without platform headers.
constexpr unsigned VK_BACK_ = 0x08, VK_TAB_ = 0x09, VK_RETURN_ = 0x0D, VK_ESCAPE_ = 0x1B, VK_SPACE_ = 0x20,
                   VK_PRIOR_ = 0x21, VK_NEXT_ = 0x22, VK_END_ = 0x23, VK_HOME_ = 0x24, VK_LEFT_ = 0x25, VK_UP_ = 0x26,
                   VK_RIGHT_ = 0x27, VK_DOWN_ = 0x28, VK_DELETE_ = 0x2E, VK_NUMPAD0_ = 0x60, VK_DIVIDE_ = 0x6F,
                   VK_OEM_1_ = 0xBA, VK_OEM_3_ = 0xC0, VK_OEM_4_ = 0xDB, VK_OEM_8_ = 0xDF, VK_OEM_102_ = 0xE2,
                   VK_PACKET_ = 0xE7, VK_LWIN_ = 0x5B, VK_RWIN_ = 0x5C;

// The keys that type a character under some keyboard layout: Space, the
// digits and letters, the keypad's digits and signs, the layout's
// punctuation keys, and a character sent as it is (VK_PACKET). Function,
// media, volume and browser keys, Print Screen, Insert, the Menu key, the
// locks and the modifiers type nothing.
bool typesText(unsigned vk) {
    return vk == VK_SPACE_ || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
           (vk >= VK_NUMPAD0_ && vk <= VK_DIVIDE_) || (vk >= VK_OEM_1_ && vk <= VK_OEM_3_) ||
           (vk >= VK_OEM_4_ && vk <= VK_OEM_8_) || vk == VK_OEM_102_ || vk == VK_PACKET_;
}

}  // namespace

EarlyKeyAction earlyKeyAction(const EarlyKeyEvent& key) {
    if (!key.down) return key.pressWasCaught ? EarlyKeyAction::Swallow : EarlyKeyAction::Pass;
    if (!key.catching) return EarlyKeyAction::Pass;
    if (frontChangeEndsCatching(key.front, key.frontGranted)) return EarlyKeyAction::Stop;
    if (switchesWindows(key.virtualKey, key.held)) return EarlyKeyAction::Stop;
    if (key.hotkey) return EarlyKeyAction::Pass;
    if (key.held.ctrl || key.held.alt || key.held.win)
        return typesWithModifiers(key.held, key.answered) ? EarlyKeyAction::Catch : EarlyKeyAction::Pass;
    if (!typesText(key.virtualKey) && earlyKeyName(key.virtualKey) == EarlyKey::None) return EarlyKeyAction::Pass;
    return EarlyKeyAction::Catch;
}

bool typesWithModifiers(HeldModifiers held, unsigned answered) {
    if (held.win || held.ctrl != held.alt) return false;
    // Printable: neither a C0 control character (below a space, which
    // Ctrl+letter answers) nor DEL nor a C1 one.
    return answered >= 0x20 && !(answered >= 0x7F && answered <= 0x9F);
}

bool switchesWindows(unsigned virtualKey, HeldModifiers held) {
    if (virtualKey == VK_LWIN_ || virtualKey == VK_RWIN_) return !held.win;
    if (virtualKey == VK_TAB_) return held.alt;
    if (virtualKey == VK_ESCAPE_) return held.alt || held.ctrl;
    return false;
}

bool clickEndsCatching(FrontWindow clicked) { return clicked != FrontWindow::Launcher; }

bool frontChangeEndsCatching(FrontWindow front, bool frontGranted) {
    switch (front) {
        case FrontWindow::Launcher:
            return false;
        case FrontWindow::AskedFrom:
            return frontGranted;
        case FrontWindow::LauncherDialog:
        case FrontWindow::Other:
            break;
    }
    return true;
}

ShowRequestStep showRequestStep(FrontWindow front, bool dialogOpen) {
    ShowRequestStep step;
    if (front == FrontWindow::LauncherDialog) return step;
    if (dialogOpen) {
        step.flashDialog = true;
        return step;
    }
    step.catchKeys = true;
    step.takeFront = true;
    return step;
}

bool stopCatching(ShowStage stage, bool windowVisible, unsigned long msSinceRequest, unsigned long msSinceShown) {
    switch (stage) {
        case ShowStage::Asked:
            return msSinceRequest >= EARLY_KEYS_TAKE_MS;
        case ShowStage::Making:
            return msSinceRequest >= EARLY_KEYS_MAKE_MS;
        case ShowStage::Shown:
            break;
    }
    return !windowVisible || msSinceShown >= EARLY_KEYS_MS;
}

CaughtKeysFate caughtKeysFate(FrontAnswer front) {
    return front == FrontAnswer::Granted ? CaughtKeysFate::Keep : CaughtKeysFate::HandBack;
}

HandBackStep handBackStep(FrontWindow front, bool sameFocus, bool askedFromThere) {
    if (!askedFromThere) return HandBackStep::Drop;
    if (front == FrontWindow::AskedFrom) return sameFocus ? HandBackStep::TypeThere : HandBackStep::Drop;
    if (front == FrontWindow::Launcher) return HandBackStep::BringBack;
    return HandBackStep::Drop;
}

bool handOverNow(bool searchBoxHasCaret, unsigned long msSinceLastCaught) {
    return searchBoxHasCaret && msSinceLastCaught >= EARLY_KEYS_QUIET_MS;
}

EarlyKey earlyKeyName(unsigned virtualKey) {
    static const struct {
        unsigned vk;
        EarlyKey key;
    } NAMES[] = {
        {VK_RETURN_, EarlyKey::Enter},  {VK_BACK_, EarlyKey::Backspace}, {VK_ESCAPE_, EarlyKey::Escape},
        {VK_TAB_, EarlyKey::Tab},       {VK_LEFT_, EarlyKey::Left},      {VK_RIGHT_, EarlyKey::Right},
        {VK_UP_, EarlyKey::Up},         {VK_DOWN_, EarlyKey::Down},      {VK_PRIOR_, EarlyKey::PageUp},
        {VK_NEXT_, EarlyKey::PageDown}, {VK_HOME_, EarlyKey::Home},      {VK_END_, EarlyKey::End},
        {VK_DELETE_, EarlyKey::Delete},
    };
    for (const auto& name : NAMES)
        if (name.vk == virtualKey) return name.key;
    return EarlyKey::None;
}
