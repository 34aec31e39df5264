// Small images for icon tests: PNG bytes from RGBA pixels, and the pixels
// back from an image file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // top row first

    const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A width x height PNG whose every pixel has the given colour.
std::string pngBytes(int width, int height, const unsigned char rgba[4]);
// Decodes an image file; width 0 when it cannot be read.
Image readImage(const std::filesystem::path& file);
