/*
 * Decodes image files into renderer textures and keeps those of recently asked icons in one shared
 * budget. A lookup that misses decodes the file and stores the result, which may push older
 * textures out. Those, like forgotten ones, go through deleteTexture, which queues them while
 * deletions are held.
 */
#include "ui/icon_textures.h"

#include <vector>

#include "catalog/catalog.h"
#include "stb_image.h"
#include "ui/icon_budget.h"
#include "ui/renderer.h"

uint32_t loadTexture(const char* imagePath) {
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb_image deliver RGBA whatever the file holds; channels receives the file's own
    // count and is not needed.
    unsigned char* pixels = stbi_load(imagePath, &width, &height, &channels, 4);
    if (!pixels) return 0;
    const uint32_t name = makeTexture(width, height, pixels);
    stbi_image_free(pixels);
    return name;
}

namespace {
bool deletesHeld = false;
std::vector<uint32_t> heldTextures;
IconBudget keptIcons;

void deleteEach(const std::vector<uint32_t>& names) {
    for (uint32_t name : names) deleteTexture(name);
}
}  // namespace

void deleteTexture(uint32_t name) {
    if (deletesHeld) {
        heldTextures.push_back(name);
        return;
    }
    deleteTextures(&name, 1);
}

void holdTextureDeletes() { deletesHeld = true; }

void releaseHeldTextures() {
    deletesHeld = false;
    deleteTextures(heldTextures.data(), heldTextures.size());
    // Without this the next release would delete the same names again, perhaps after they were
    // given to new textures.
    heldTextures.clear();
}

uint32_t iconTexture(const std::string& iconPath) {
    uint32_t texture = 0;
    if (iconFind(keptIcons, iconPath, texture)) return texture;
    texture = loadTexture(iconPath.c_str());
    deleteEach(iconAdd(keptIcons, iconPath, texture));
    return texture;
}

uint32_t entryIcon(const AppEntry& entry) { return entry.iconMissing ? 0 : iconTexture(entry.iconPath); }

void forgetIconTexture(const std::string& iconPath) {
    const uint32_t texture = iconForget(keptIcons, iconPath);
    if (texture != 0) deleteTexture(texture);
}

void releaseIconTextures() { deleteEach(iconClear(keptIcons)); }

size_t keptIconTextures() { return keptIcons.order.size(); }
