// Icon textures. Both need the window's OpenGL context current on the
// calling thread.
//
//   loadTexture(imagePath)  decodes any image stb_image reads (the cache holds
//                           PNGs) from a UTF-8 path into a new RGBA texture
//                           with linear filtering and clamped edges, one
//                           level, and leaves it bound to GL_TEXTURE_2D.
//                           Returns its name, or 0 without any OpenGL call
//                           when the file cannot be read or decoded.
//   deleteTexture(name)     deletes a texture that loadTexture made; while
//                           deletions are held, only after they are released.
//
// A frame's draw list names the textures it draws until it has been rendered,
// so a texture dropped while the frame is being built (an entry hidden or
// re-pointed from its own row) must outlive that frame:
//
//   holdTextureDeletes()    before building a frame: deletions wait.
//   releaseHeldTextures()   after rendering it: what waited is deleted, and
//                           deletions happen at once again.
#pragma once

#include <cstdint>

uint32_t loadTexture(const char* imagePath);
void deleteTexture(uint32_t name);
void holdTextureDeletes();
void releaseHeldTextures();
