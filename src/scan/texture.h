// Icon textures. Both need the window's OpenGL context current on the
// calling thread.
//
//   loadTexture(imagePath)  decodes any image stb_image reads (the cache holds
//                           PNGs) from a UTF-8 path into a new RGBA texture
//                           with linear filtering and clamped edges, one
//                           level, and leaves it bound to GL_TEXTURE_2D.
//                           Returns its name, or 0 without any OpenGL call
//                           when the file cannot be read or decoded.
//   deleteTexture(name)     deletes a texture that loadTexture made.
#pragma once

#include <cstdint>

uint32_t loadTexture(const char* imagePath);
void deleteTexture(uint32_t name);
