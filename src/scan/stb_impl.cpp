// The one translation unit that compiles stb_image and stb_image_write.
// File names passed to stb_image are UTF-8 and opened with the wide-character
// calls, so names outside the ANSI code page work.
#define STBI_WINDOWS_UTF8
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
