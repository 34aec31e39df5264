// The one place that turns an OpenGL texture name into the UI library's
// texture id. Dear ImGui 1.90 declares ImTextureID as void*; later versions
// use a 64-bit integer, and only this conversion would change.
#pragma once

#include <cstdint>

#include "imgui.h"

inline ImTextureID imguiTexture(uint32_t texture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}
