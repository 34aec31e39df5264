/*
 * Turns icon files into OpenGL textures and lets keptIcons decide which of them stay. Names that
 * are pushed out, forgotten or cleared all pass through deleteTexture, which deletes at once or,
 * between holdTextureDeletes and releaseHeldTextures, only queues them. noteMade and noteGone keep
 * the count of live textures in step with this.
 */
#include "ui/icon_textures.h"

#include <windows.h>
#include <GL/gl.h>

#include <vector>

#include "catalog/catalog.h"
#include "common/held_objects.h"
#include "stb_image.h"
#include "ui/icon_budget.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F  // OpenGL 1.2; windows' gl.h stops at 1.1
#endif

uint32_t loadTexture(const char* imagePath) {
    int width = 0, height = 0, channels = 0;
    // Four channels are asked for whatever the file holds, so the pixels match GL_RGBA below and
    // the rows meet OpenGL's default 4-byte alignment.
    unsigned char* pixels = stbi_load(imagePath, &width, &height, &channels, 4);
    if (!pixels) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    noteMade(Held::IconTexture);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded; OpenGL's default minifying filter expects mipmaps and would leave
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    return name;
}

namespace {
bool deletesHeld = false;
std::vector<GLuint> heldTextures;
IconBudget keptIcons;

void deleteTextures(const std::vector<uint32_t>& names) {
    for (uint32_t name : names) deleteTexture(name);
}
}  // namespace

void deleteTexture(uint32_t name) {
    if (deletesHeld) {
        heldTextures.push_back(name);
        return;
    }
    GLuint texture = name;
    glDeleteTextures(1, &texture);
    noteGone(Held::IconTexture);
}

void holdTextureDeletes() { deletesHeld = true; }

void releaseHeldTextures() {
    deletesHeld = false;
    if (!heldTextures.empty()) glDeleteTextures(static_cast<GLsizei>(heldTextures.size()), heldTextures.data());
    // Counted before clear, which would make the size 0.
    noteGone(Held::IconTexture, static_cast<long>(heldTextures.size()));
    heldTextures.clear();
}

uint32_t iconTexture(const std::string& iconPath) {
    uint32_t texture = 0;
    if (iconFind(keptIcons, iconPath, texture)) return texture;
    texture = loadTexture(iconPath.c_str());
    // Reached only after iconFind missed, as iconAdd requires; the new entry is never pushed out,
    // so texture is still valid to return.
    deleteTextures(iconAdd(keptIcons, iconPath, texture));
    return texture;
}

uint32_t entryIcon(const AppEntry& entry) { return entry.iconMissing ? 0 : iconTexture(entry.iconPath); }

void forgetIconTexture(const std::string& iconPath) {
    const uint32_t texture = iconForget(keptIcons, iconPath);
    // Passing 0 on would make noteGone count a texture that was never made.
    if (texture != 0) deleteTexture(texture);
}

void releaseIconTextures() { deleteTextures(iconClear(keptIcons)); }

// Files remembered with texture 0 are counted too.
size_t keptIconTextures() { return keptIcons.order.size(); }
