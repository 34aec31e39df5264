// The one place that turns a texture name of the program's (ui/renderer.h:
// an OpenGL texture name, or a slot of a Direct3D shader resource view) into
// the UI library's texture id.
#pragma once

#include <cstdint>

#include "imgui.h"
#include "ui/renderer.h"

inline ImTextureID imguiTexture(uint32_t texture) { return imguiTextureOf(texture); }
