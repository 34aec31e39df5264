// Small images for icon tests: PNG bytes from RGBA pixels, and the pixels
// back from an image file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "stb_image_write.h"

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // top row first

    const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A width x height PNG whose every pixel has the given colour.
std::string pngBytes(int width, int height, const unsigned char rgba[4]);
// What one of stb_image_write's *_to_func writers produces, as bytes: write
// gets the sink and context to pass on.
std::string encodedBytes(const std::function<void(stbi_write_func*, void*)>& write);
// Decodes an image file; width 0 when it cannot be read.
Image readImage(const std::filesystem::path& file);
