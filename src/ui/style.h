// The program's look: the library's default (dark) style with these spacing
// and rounding values and the palette of the theme in use over it (theme.h:
// light, dark or high contrast), every size scaled to the
// DPI the window is drawn at (ui_scale.h). The UI library's context must
// exist. Called again after a DPI change: it starts from the default style.
#pragma once

void applyProgramStyle();
