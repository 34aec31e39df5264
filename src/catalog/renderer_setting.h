// The renderer the user asked for, from the [Settings] line "Renderer=" of
// settings.ini: "Direct3D11", "OpenGL3", "OpenGL2" or "OpenGL" (letter case
// and blanks around it aside), tried before the others; no line, or any
// other value, leaves the choice to the program (ui/renderer_choice.h says
// what is tried in which order). A way out of a graphics driver that draws
// the window wrong, and how tests and benchmarks draw with each renderer.
//
// The value is kept exactly as read, so that saving the settings writes the
// line back unchanged; a file without the line is written without it.
#pragma once

#include <optional>
#include <string>

// The value of the Renderer= line as read; empty optional = the file has none.
extern std::optional<std::string> rendererSettingText;
