// The global hotkey: the combination that shows the window from anywhere.
//
// The [Settings] line "Hotkey=<combination>" of settings.ini chooses it:
//
//   no Hotkey= line          Ctrl+Alt+Space (the default)
//   "Hotkey=" alone          no hotkey at all (also when only blanks follow)
//   a combination            that combination
//   anything malformed       as if the line were absent: the default
//
// hotkeyText keeps the value exactly as the user wrote it, malformed or not,
// so that saving the settings writes the line back unchanged; a file without
// the line is written without it.
//
// A combination is names joined by '+', in any case, with blanks allowed
// around each name: one or more modifiers, then exactly one key, last.
//
//   modifiers  Ctrl (or Control), Alt, Shift, Win; each at most once, in any
//              order. At least one of Ctrl, Alt and Win is needed: Shift
//              alone (or no modifier) would take a key away from typing.
//   keys       A to Z, 0 to 9, F1 to F24, Space, Enter (or Return), Tab,
//              Esc (or Escape), Backspace, Insert, Delete (or Del), Home,
//              End, PageUp, PageDown, Left, Up, Right, Down, Pause.
//
//   parseHotkey(text, hotkey)  true and the combination when text is one;
//                              false and hotkey untouched otherwise.
//   hotkeyToUse()              what hotkeyText asks for under the rules
//                              above; key 0 means no hotkey.
//   formatHotkey(hotkey)       the readable form, e.g. "Ctrl+Alt+Space":
//                              modifiers in the order Ctrl, Alt, Shift, Win.
//
// The values are those of the Win32 hotkey calls (MOD_* and VK_*), kept as
// plain numbers so that this stays free of platform headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

constexpr unsigned HOTKEY_MOD_ALT = 0x0001;      // MOD_ALT
constexpr unsigned HOTKEY_MOD_CONTROL = 0x0002;  // MOD_CONTROL
constexpr unsigned HOTKEY_MOD_SHIFT = 0x0004;    // MOD_SHIFT
constexpr unsigned HOTKEY_MOD_WIN = 0x0008;      // MOD_WIN

constexpr unsigned HOTKEY_VK_SPACE = 0x20;  // VK_SPACE

struct Hotkey {
    unsigned modifiers = 0;  // HOTKEY_MOD_* bits
    unsigned key = 0;        // virtual-key code; 0 = no hotkey
    bool operator==(const Hotkey& other) const { return modifiers == other.modifiers && key == other.key; }
};

constexpr Hotkey DEFAULT_HOTKEY{HOTKEY_MOD_CONTROL | HOTKEY_MOD_ALT, HOTKEY_VK_SPACE};

// The value of the Hotkey= line as read; empty optional = the file has none.
extern std::optional<std::string> hotkeyText;

bool parseHotkey(std::string_view text, Hotkey& hotkey);
Hotkey hotkeyToUse();
std::string formatHotkey(const Hotkey& hotkey);
