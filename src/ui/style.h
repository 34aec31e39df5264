// The program's look: the library's default (dark) style with these spacing
// and rounding values and a light palette over it. The UI library's context
// must exist.
#pragma once

void applyProgramStyle();
