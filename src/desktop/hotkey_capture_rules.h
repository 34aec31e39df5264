// What the Settings page's shortcut box makes of the keys pressed while it
// waits for a new shortcut. The presses are read through a low-level
// keyboard hook (desktop/hotkey_capture.h), since a combination another
// program holds never reaches the window: Windows hands it to its holder.
// The hook sees every key first, and while the box waits it keeps each one
// it reads from everyone else, the holder included.
//
//   captureKey(capture, virtualKey, down)
//       one key event as the hook reports it (left and right modifier keys
//       by their own codes, or the generic ones). Answers whether the hook
//       keeps it from the system, and what the press means:
//         - Ctrl, Alt, Shift and Win go down and up as held modifiers;
//         - a key pressed with Ctrl, Alt or Win held (Shift may join them)
//           chooses that combination when the settings file can name it
//           (catalog/hotkey.h), else it is NotAKey and the box waits on;
//         - a key pressed with none of them (or Shift alone) would take a
//           key from typing: NeedsModifier, the box waits on; except Esc
//           alone, which keeps the old shortcut (Cancelled), and Backspace
//           or Delete alone, which leave none (Cleared).
//       While waiting every press is kept. Once it ended, only the release
//       (and the repeats) of a key whose press was kept are kept: a key
//       held before the box waited goes up as the system saw it go down,
//       and no key is left down for the system.
//       A key kept whose last event came more than KEY_REPEAT_GAP_MS
//       before (time: the event's stamp in ms) went up unseen: a held key
//       repeats at least every second (the keyboard delay is at most one
//       second, the slowest repeat 2.5 a second: SPI_GETKEYBOARDDELAY and
//       SPI_GETKEYBOARDSPEED in the SystemParametersInfo reference), and a
//       release goes by the hook when Windows skips a late hook
//       (LowLevelHooksTimeout) or the keys go up on the secure desktop. It
//       is held no more and kept no more: its next press is a press.
//   captureSettled(capture, now)
//       the box waits no more and no key it kept is still down (by the gap
//       above at now): the hook can go.
#pragma once

#include <array>
#include <cstdint>

#include "catalog/hotkey.h"

struct HotkeyCapture {
    bool waiting = true;
    unsigned held = 0;                   // HOTKEY_MOD_* of the modifiers down, as read
    std::array<bool, 256> kept{};        // keys whose press was kept and which are still down
    std::array<uint32_t, 256> keptAt{};  // the time of each kept key's last event
};

constexpr uint32_t KEY_REPEAT_GAP_MS = 2000;

enum class CaptureOutcome { None, Chosen, Cancelled, Cleared, NotAKey, NeedsModifier };

struct CaptureStep {
    bool keep = false;  // the hook keeps the event from the system
    CaptureOutcome outcome = CaptureOutcome::None;
    Hotkey hotkey;  // for Chosen
};

CaptureStep captureKey(HotkeyCapture& capture, unsigned virtualKey, bool down, uint32_t time);
bool captureSettled(const HotkeyCapture& capture, uint32_t now);
