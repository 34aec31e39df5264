/*
 * Converts between the written form of a key combination and its modifier bits plus key code.
 * Parsing cuts the text at each '+', looks every name but the last up as a modifier and the last
 * as a key, and hands over a result only when the whole text holds. The setting is kept as text
 * and parsed again whenever the hotkey to use is asked for. Formatting draws on the same table of
 * key names.
 */
#include "catalog/hotkey.h"

#include "common/text.h"

std::optional<std::string> hotkeyText;

namespace {

struct NamedValue {
    const char* name;
    unsigned value;
};

// Two names may share a bit, so parseHotkey finds repeats by the bit: "Ctrl+Control+A" is refused
// like "Ctrl+Ctrl+A".
const NamedValue MODIFIERS[] = {
    {"ctrl", HOTKEY_MOD_CONTROL}, {"control", HOTKEY_MOD_CONTROL}, {"alt", HOTKEY_MOD_ALT},
    {"shift", HOTKEY_MOD_SHIFT},  {"win", HOTKEY_MOD_WIN},
};

// Keys with names of their own; letters, digits and F-keys are worked out.
// The first name of a key is the one formatHotkey writes.
const NamedValue NAMED_KEYS[] = {
    {"Space", 0x20},  {"Enter", 0x0D},     {"Return", 0x0D}, {"Tab", 0x09},      {"Esc", 0x1B},
    {"Escape", 0x1B}, {"Backspace", 0x08}, {"Insert", 0x2D}, {"Delete", 0x2E},   {"Del", 0x2E},
    {"Home", 0x24},   {"End", 0x23},       {"PageUp", 0x21}, {"PageDown", 0x22}, {"Left", 0x25},
    {"Up", 0x26},     {"Right", 0x27},     {"Down", 0x28},   {"Pause", 0x13},
};

constexpr unsigned VK_F1 = 0x70;
constexpr int F_KEYS = 24;

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lowered(text[i]) != lowered(name[i])) return false;
    return true;
}

unsigned modifierNamed(std::string_view name) {
    for (const NamedValue& modifier : MODIFIERS)
        if (sameName(name, modifier.name)) return modifier.value;
    return 0;
}

// The virtual-key code of a key name; 0 when it names no key.
unsigned keyNamed(std::string_view name) {
    if (name.size() == 1) {
        const char c = lowered(name[0]);
        if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
        // The key codes of digits and capital letters equal their ASCII codes.
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c);
        return 0;
    }
    // Reading name[1] is fine here because one-character names have already returned. The first
    // digit starts at 1, so "F0" and "F05" name no key.
    if (lowered(name[0]) == 'f' && name.size() <= 3 && name[1] >= '1' && name[1] <= '9') {
        int number = name[1] - '0';
        if (name.size() == 3) {
            if (name[2] < '0' || name[2] > '9') return 0;
            number = number * 10 + (name[2] - '0');
        }
        // F-key codes are consecutive: "F24" gives number 24 and 0x70 + 23 = 0x87, while "F25"
        // gives 0.
        return number <= F_KEYS ? VK_F1 + static_cast<unsigned>(number - 1) : 0;
    }
    for (const NamedValue& key : NAMED_KEYS)
        if (sameName(name, key.name)) return key.value;
    return 0;
}

}  // namespace

bool parseHotkey(std::string_view text, Hotkey& hotkey) {
    // Filled apart from hotkey, so that a failure at a later name leaves the caller's value as it
    // was.
    Hotkey parsed;
    for (;;) {
        const size_t plus = text.find('+');
        // Without a further '+', plus is npos and substr takes all that is left, which is the key.
        // An empty name, as in "Ctrl+" or "Ctrl++A", ends the parse.
        const std::string_view name = withoutBlanks(text.substr(0, plus));
        if (name.empty()) return false;
        if (plus == std::string_view::npos) {
            parsed.key = keyNamed(name);
            break;
        }
        const unsigned modifier = modifierNamed(name);
        if (modifier == 0 || (parsed.modifiers & modifier) != 0) return false;
        parsed.modifiers |= modifier;
        text.remove_prefix(plus + 1);
    }
    if (parsed.key == 0) return false;
    if ((parsed.modifiers & (HOTKEY_MOD_CONTROL | HOTKEY_MOD_ALT | HOTKEY_MOD_WIN)) == 0) return false;
    hotkey = parsed;
    return true;
}

Hotkey hotkeyToUse() {
    if (!hotkeyText) return DEFAULT_HOTKEY;
    if (withoutBlanks(*hotkeyText).empty()) return Hotkey{};
    Hotkey hotkey = DEFAULT_HOTKEY;
    parseHotkey(*hotkeyText, hotkey);  // malformed: the default stays
    return hotkey;
}

std::string formatHotkey(const Hotkey& hotkey) {
    std::string text;
    if (hotkey.modifiers & HOTKEY_MOD_CONTROL) text += "Ctrl+";
    if (hotkey.modifiers & HOTKEY_MOD_ALT) text += "Alt+";
    if (hotkey.modifiers & HOTKEY_MOD_SHIFT) text += "Shift+";
    if (hotkey.modifiers & HOTKEY_MOD_WIN) text += "Win+";
    const unsigned key = hotkey.key;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        text += static_cast<char>(key);
    } else if (key >= VK_F1 && key < VK_F1 + F_KEYS) {
        text += "F" + std::to_string(key - VK_F1 + 1);
    } else {
        for (const NamedValue& named : NAMED_KEYS)
            if (named.value == key) return text + named.name;
        // Also reached with key 0. parseHotkey does not read "?" back, so this text is for display
        // only.
        text += "?";
    }
    return text;
}
