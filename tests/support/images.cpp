/*
 * Encodes and decodes test images in memory through stb, gathering a writer's output in a string
 * and reading a file whole before decoding it.
 */
#include "support/images.h"

#include "stb_image.h"
#include "stb_image_write.h"
#include "support/temp_folder.h"

std::string pngBytes(int width, int height, const unsigned char rgba[4]) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // The index modulo 4 picks the channel: byte 6 is rgba[2] of the second pixel.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    return encodedBytes([&](stbi_write_func* sink, void* context) {
        stbi_write_png_to_func(sink, context, width, height, 4, pixels.data(), width * 4);
    });
}

std::string encodedBytes(const std::function<void(stbi_write_func*, void*)>& write) {
    std::string bytes;
    write(
        [](void* context, void* data, int size) {
            // Appends because a writer may hand over its output in several pieces.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &bytes);
    return bytes;
}

Image readImage(const std::filesystem::path& file) {
    Image image;
    const std::string bytes = readBytes(file);
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // a pixel.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                              &image.width, &image.height, &channels, 4);
    if (!pixels) return Image{};
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}
