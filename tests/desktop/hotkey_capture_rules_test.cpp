#include "desktop/hotkey_capture_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Virtual-key codes as the low-level hook reports them.
constexpr unsigned LCTRL = 0xA2, RCTRL = 0xA3, LALT = 0xA4, RALT = 0xA5, LSHIFT = 0xA0, LWIN = 0x5B, CONTROL = 0x11;
constexpr unsigned SPACE = 0x20, ESC = 0x1B, BACK = 0x08, DEL = 0x2E, F5 = 0x74, K = 'K', OEM_1 = 0xBA, LETTER_A = 'A';

struct Event {
    unsigned key;
    bool down;
    unsigned time = 0;  // ms, as the hook's event stamps it
};

const char* outcomeName(CaptureOutcome outcome) {
    switch (outcome) {
        case CaptureOutcome::None:
            return "";
        case CaptureOutcome::Chosen:
            return "chosen";
        case CaptureOutcome::Cancelled:
            return "cancelled";
        case CaptureOutcome::Cleared:
            return "cleared";
        case CaptureOutcome::NotAKey:
            return "not a key";
        case CaptureOutcome::NeedsModifier:
            return "needs a modifier";
    }
    return "?";
}

// The events in order, as "K" (kept) or "p" (passed) each, then the
// outcomes that came, the last combination chosen, and whether the hook
// may go.
std::string run(const std::vector<Event>& events, unsigned settledAt = 0) {
    HotkeyCapture capture;
    std::string keeps, outcomes, chosen;
    for (const Event& event : events) {
        const CaptureStep step = captureKey(capture, event.key, event.down, event.time);
        keeps += step.keep ? 'K' : 'p';
        if (step.outcome == CaptureOutcome::None) continue;
        if (!outcomes.empty()) outcomes += ", ";
        outcomes += outcomeName(step.outcome);
        if (step.outcome == CaptureOutcome::Chosen) chosen = formatHotkey(step.hotkey);
    }
    return keeps + " | " + outcomes + " | " + chosen + (captureSettled(capture, settledAt) ? " | settled" : " | waits");
}

std::vector<Event> press(std::vector<unsigned> keys) {
    std::vector<Event> events;
    for (unsigned key : keys) events.push_back({key, true});
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) events.push_back({*key, false});
    return events;
}

}  // namespace

TEST(HotkeyCapture, ReadsTheCombinationAndKeepsItFromEveryone) {
    const struct Case {
        const char* what;
        std::vector<Event> events;
        const char* result;
    } cases[] = {
        {"Ctrl+Alt+K", press({LCTRL, LALT, K}), "KKKKKK | chosen | Ctrl+Alt+K | settled"},
        {"right-hand keys, Win and Shift", press({RCTRL, LSHIFT, LWIN, F5}),
         "KKKKKKKK | chosen | Ctrl+Shift+Win+F5 | settled"},
        {"generic Ctrl (injected input)", press({CONTROL, SPACE}), "KKKK | chosen | Ctrl+Space | settled"},
        {"AltGr is Ctrl and Alt", press({LCTRL, RALT, 'Q'}), "KKKKKK | chosen | Ctrl+Alt+Q | settled"},
        {"a key alone types: the box waits on", press({LETTER_A}), "KK | needs a modifier |  | waits"},
        {"Shift alone types too", press({LSHIFT, LETTER_A}), "KKKK | needs a modifier |  | waits"},
        {"a key the file cannot name", press({LCTRL, OEM_1}), "KKKK | not a key |  | waits"},
        {"Esc alone keeps the old one", press({ESC}), "KK | cancelled |  | settled"},
        {"Backspace alone leaves none", press({BACK}), "KK | cleared |  | settled"},
        {"Delete alone leaves none", press({DEL}), "KK | cleared |  | settled"},
        {"Ctrl+Esc is a combination", press({LCTRL, ESC}), "KKKK | chosen | Ctrl+Esc | settled"},
        {"modifiers alone choose nothing", press({LCTRL, LALT}), "KKKK |  |  | waits"},
        {"a wrong try, then a right one",
         {{LETTER_A, true}, {LETTER_A, false}, {LALT, true}, {F5, true}, {F5, false}, {LALT, false}},
         "KKKKKK | needs a modifier, chosen | Alt+F5 | settled"},
        {"the key repeats while held: one choice, every repeat kept",
         {{LCTRL, true}, {K, true}, {K, true}, {K, true}, {K, false}, {LCTRL, false}},
         "KKKKKK | chosen | Ctrl+K | settled"},
        {"held until the keys come up", {{LCTRL, true}, {K, true}}, "KK | chosen | Ctrl+K | waits"},
        {"a key held before the box waited goes up as the system saw it",
         {{K, false}, {LCTRL, false}, {LALT, true}, {SPACE, true}, {SPACE, false}, {LALT, false}},
         "ppKKKK | chosen | Alt+Space | settled"},
        {"keys after the choice are the system's",
         {{LCTRL, true}, {K, true}, {K, false}, {LCTRL, false}, {LETTER_A, true}, {LETTER_A, false}},
         "KKKKpp | chosen | Ctrl+K | settled"},
        {"a modifier held before is not read as held",
         {{LSHIFT, false}, {LCTRL, true}, {K, true}, {K, false}, {LCTRL, false}},
         "pKKKK | chosen | Ctrl+K | settled"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.events), c.result) << c.what;
}

// A release the hook never saw (the keys went up on the secure desktop after
// Ctrl+Alt+Del or Win+L, or while Windows passed the hook over for being
// late): a held key repeats well within KEY_REPEAT_GAP_MS, so a press after
// a longer silence is a new one. It is the system's once the box waits no
// more, a choice of its own while it waits, and the hook may go without it.
TEST(HotkeyCapture, AReleaseNeverSeenHoldsNothing) {
    const struct Case {
        const char* what;
        std::vector<Event> events;
        unsigned settledAt;
        const char* result;
    } cases[] = {
        {"held after the choice, repeating: kept, the hook stays",
         {{LCTRL, true, 0}, {K, true, 0}, {K, true, 500}, {K, true, 530}},
         600,
         "KKKK | chosen | Ctrl+K | waits"},
        {"releases missed: the hook may go after the gap",
         {{LCTRL, true, 0}, {K, true, 0}},
         5000,
         "KK | chosen | Ctrl+K | settled"},
        {"releases missed: a later press is another program's",
         {{LCTRL, true, 0}, {K, true, 0}, {LCTRL, true, 5000}, {K, true, 5000}, {K, false, 5100}, {LCTRL, false, 5100}},
         5100,
         "KKpppp | chosen | Ctrl+K | settled"},
        {"while waiting: a modifier whose release was missed is not held",
         {{LCTRL, true, 0}, {LETTER_A, true, 5000}, {LETTER_A, false, 5000}},
         5000,
         "KKK | needs a modifier |  | waits"},
        {"while waiting: a key pressed again after a missed release is a press",
         {{LETTER_A, true, 0},
          {LALT, true, 5000},
          {LETTER_A, true, 5000},
          {LETTER_A, false, 5000},
          {LALT, false, 5000}},
         5000,
         "KKKKK | needs a modifier, chosen | Alt+A | settled"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.events, c.settledAt), c.result) << c.what;
}
