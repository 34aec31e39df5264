// A tally of what the program holds of the kinds that leak without a trace
// under Wine, where the system's own counts (GetGuiResources, the handle
// count) answer 0 whatever a process holds: the icons' textures, the popup
// menus, the icon handles and the Direct3D devices it made and has not given
// back yet. Each place
// that makes or frees one says so here; the tray window answers the counts
// to another process (HELD_OBJECTS_MESSAGE, tray.h), which is how the soak
// benchmark and its short run in the tests see a leak.
//
//   noteMade(kind), noteGone(kind, count)  one made; count given back
//   heldCount(kind)                        how many are held now
#pragma once

enum class Held : int { IconTexture, Menu, IconHandle, RenderDevice, Count };

void noteMade(Held kind);
void noteGone(Held kind, long count = 1);
long heldCount(Held kind);
