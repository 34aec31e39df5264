// The icons of the list's rows as textures of the window's renderer
// (ui/renderer.h: its Direct3D device, or its OpenGL context, which must then
// be current on the calling thread); the textures belong to the window and
// go with it (releaseIconTextures), and with a lost Direct3D device.
//
//   iconTexture(iconPath)     the texture of the cached PNG at iconPath (UTF-8,
//                             relative to the program folder, as an entry
//                             names it): decoded the first time it is asked
//                             for, then kept among the most recently asked
//                             (ui/icon_budget.h); 0 when the file is missing
//                             or cannot be decoded, which is remembered as
//                             well, so a missing icon costs nothing per
//                             frame. A row asks just before it is drawn.
//   entryIcon(entry)          what the entry's row draws: iconTexture of its
//                             iconPath, or 0 for an entry whose program had
//                             no icon (never an older PNG of its name).
//   forgetIconTexture(iconPath)
//                             the PNG at iconPath was rewritten: the next ask
//                             decodes it anew (the old texture is deleted).
//   releaseIconTextures()     deletes every icon texture (the window's
//                             renderer is about to go, or lost its device).
//   keptIconTextures()        how many icon files are kept (for tests and
//                             benchmarks).
//
// The textures themselves:
//   loadTexture(imagePath)    decodes any image stb_image reads from a UTF-8
//                             path into a new RGBA texture, one level
//                             (makeTexture of ui/renderer.h: with OpenGL,
//                             linear filtering and clamped edges, left bound
//                             to GL_TEXTURE_2D). Returns its name, or 0
//                             without any call to the renderer when the file
//                             cannot be read or decoded.
//   deleteTexture(name)       deletes a texture; while deletions are held,
//                             only after they are released.
//
// A frame's draw list names the textures it draws until it has been rendered,
// so a texture dropped while the frame is being built (pushed out by a row
// drawn after it, or forgotten when Edit path rewrote its PNG from the row's
// own menu) must outlive that frame:
//
//   holdTextureDeletes()      before building a frame: deletions wait.
//   releaseHeldTextures()     after rendering it: what waited is deleted, and
//                             deletions happen at once again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct AppEntry;

uint32_t iconTexture(const std::string& iconPath);
uint32_t entryIcon(const AppEntry& entry);
void forgetIconTexture(const std::string& iconPath);
void releaseIconTextures();
size_t keptIconTextures();

uint32_t loadTexture(const char* imagePath);
void deleteTexture(uint32_t name);
void holdTextureDeletes();
void releaseHeldTextures();
