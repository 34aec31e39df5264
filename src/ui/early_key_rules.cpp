/*
 * Pure decisions about early keys: the results depend on the arguments alone, with no state kept
 * between calls. One rule sorts key events, two compare elapsed times with the header's limits,
 * and a table names the keys that stand for a press instead of text.
 */
#include "ui/early_key_rules.h"

namespace {

// Virtual-key codes, as Win32 numbers them (winuser.h), kept as plain
// numbers so that this builds without platform headers.
constexpr unsigned VK_BACK_ = 0x08, VK_TAB_ = 0x09, VK_RETURN_ = 0x0D, VK_SHIFT_ = 0x10, VK_CONTROL_ = 0x11,
                   VK_MENU_ = 0x12, VK_CAPITAL_ = 0x14, VK_ESCAPE_ = 0x1B, VK_PRIOR_ = 0x21, VK_NEXT_ = 0x22,
                   VK_END_ = 0x23, VK_HOME_ = 0x24, VK_LEFT_ = 0x25, VK_UP_ = 0x26, VK_RIGHT_ = 0x27, VK_DOWN_ = 0x28,
                   VK_DELETE_ = 0x2E, VK_LWIN_ = 0x5B, VK_RWIN_ = 0x5C, VK_NUMLOCK_ = 0x90, VK_SCROLL_ = 0x91,
                   VK_LSHIFT_ = 0xA0, VK_RMENU_ = 0xA5;

// The range at the end takes in the left and right variants of Shift, Ctrl and Alt, 0xA0 to 0xA5.
bool isModifier(unsigned vk) {
    return vk == VK_SHIFT_ || vk == VK_CONTROL_ || vk == VK_MENU_ || vk == VK_CAPITAL_ || vk == VK_LWIN_ ||
           vk == VK_RWIN_ || vk == VK_NUMLOCK_ || vk == VK_SCROLL_ || (vk >= VK_LSHIFT_ && vk <= VK_RMENU_);
}

}  // namespace

EarlyKeyAction earlyKeyAction(bool down, unsigned virtualKey, bool shortcutModifierHeld, bool pressWasCaught) {
    // A release follows its press whatever modifiers are held by now, so no window gets half of a
    // keystroke.
    if (!down) return pressWasCaught ? EarlyKeyAction::Swallow : EarlyKeyAction::Pass;
    if (isModifier(virtualKey) || shortcutModifierHeld) return EarlyKeyAction::Pass;
    return EarlyKeyAction::Catch;
}

// Elapsed time counts only while the window is visible: 999 ms goes on, 1000 ms stops, and a
// hidden window stops at 0.
bool stopCatching(bool windowVisible, unsigned long msSinceCaught) {
    return !windowVisible || msSinceCaught >= EARLY_KEYS_MS;
}

// With the caret there, 39 ms of quiet still waits and 40 ms hands over.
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
    // A letter such as 0x42 ends here, as it has no named press.
    return EarlyKey::None;
}
