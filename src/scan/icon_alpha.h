// The transparency of an icon image, free of platform calls
// (icon_extract_win32.cpp reads the bitmaps, the cache writes the result).
//
// An icon carries a colour image and a mask. In a 32-bit image with an alpha
// channel the alpha says which pixels show; in the older kinds (2, 16 or 256
// colours, 24-bit), as many portable programs still carry, every alpha byte
// read from the colour image is 0 and the mask alone says it: where a mask
// bit is set the pixel is transparent, where it is clear the colour shows
// (see "Icons" and "ICONINFO structure" in the Win32 reference). Taken as
// it is, such an image would be cached fully transparent: a row with no icon.
//
//   alphaFromMask(rgba, mask)
//       rgba holds the image's pixels, 4 bytes each (red, green, blue,
//       alpha), mask one byte per pixel, non-zero where the mask bit is set.
//       When every alpha byte is 0 (and the sizes agree), each pixel's alpha
//       becomes 0 where the mask is set and 255 where it is clear, and the
//       answer is true; an image with any alpha of its own is left as it is
//       (false), as is one whose mask does not fit it. The colour of a
//       transparent pixel is kept (a set mask bit over a colour inverts the
//       screen on Windows, which no texture can do: it is left out).
//   everyAlphaZero(rgba, bytes)
//       whether no pixel of an RGBA image shows at all (true for an empty
//       one): what such an image looked like when cached without its mask.
#pragma once

#include <cstddef>
#include <vector>

bool alphaFromMask(std::vector<unsigned char>& rgba, const std::vector<unsigned char>& mask);
bool everyAlphaZero(const unsigned char* rgba, size_t bytes);
