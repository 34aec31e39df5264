// Textures for the native build of the pure logic, which has no OpenGL: the
// catalogue's calls land here. No image ever becomes a texture (0), and there
// is nothing to delete. The Windows build links scan/texture.cpp instead.
#include "scan/texture.h"

uint32_t loadTexture(const char*) { return 0; }
void deleteTexture(uint32_t) {}
void holdTextureDeletes() {}
void releaseHeldTextures() {}
