#include "scan/icon_alpha.h"

bool everyAlphaZero(const unsigned char* rgba, size_t bytes) {
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 0) return false;
    return true;
}

bool alphaFromMask(std::vector<unsigned char>& rgba, const std::vector<unsigned char>& mask) {
    if (rgba.empty() || rgba.size() != mask.size() * 4 || !everyAlphaZero(rgba.data(), rgba.size())) return false;
    for (size_t pixel = 0; pixel < mask.size(); ++pixel) rgba[pixel * 4 + 3] = mask[pixel] ? 0 : 255;
    return true;
}
