/*
 * Moves the keys caught during start-up into the UI library's input queue. Each frame it takes
 * whatever takeEarlyKeys gives out for the current caret state, and queues every key either as a
 * named press or as text, in the order received.
 */
#include "ui/early_key_handover.h"

#include <vector>

#include "desktop/early_keys.h"
#include "imgui.h"

namespace {

// None maps to ImGuiKey_None, which tells the caller to use the key's text instead.
ImGuiKey imguiKey(EarlyKey key) {
    switch (key) {
        case EarlyKey::Enter:
            return ImGuiKey_Enter;
        case EarlyKey::Backspace:
            return ImGuiKey_Backspace;
        case EarlyKey::Escape:
            return ImGuiKey_Escape;
        case EarlyKey::Tab:
            return ImGuiKey_Tab;
        case EarlyKey::Left:
            return ImGuiKey_LeftArrow;
        case EarlyKey::Right:
            return ImGuiKey_RightArrow;
        case EarlyKey::Up:
            return ImGuiKey_UpArrow;
        case EarlyKey::Down:
            return ImGuiKey_DownArrow;
        case EarlyKey::PageUp:
            return ImGuiKey_PageUp;
        case EarlyKey::PageDown:
            return ImGuiKey_PageDown;
        case EarlyKey::Home:
            return ImGuiKey_Home;
        case EarlyKey::End:
            return ImGuiKey_End;
        case EarlyKey::Delete:
            return ImGuiKey_Delete;
        case EarlyKey::None:
            break;
    }
    return ImGuiKey_None;
}

}  // namespace

void settleEarlyKeys(bool searchBoxHasCaret) {
    const std::vector<SettledKey> keys = takeEarlyKeys(searchBoxHasCaret);
    if (keys.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    for (const SettledKey& key : keys) {
        const ImGuiKey named = imguiKey(key.named);
        if (named != ImGuiKey_None) {
            // Press and release are queued together, so the library is not left with a key held
            // down.
            io.AddKeyEvent(named, true);
            io.AddKeyEvent(named, false);
            continue;
        }
        // A character beyond 16 bits comes as two units, which the library joins: D83D then DE00
        // gives U+1F600.
        for (const wchar_t unit : key.text) io.AddInputCharacterUTF16(static_cast<ImWchar16>(unit));
    }
}
