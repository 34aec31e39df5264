#include "scan/icon_cache.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/held_objects.h"
#include "scan/icon_alpha.h"
#include "stb_image.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int strideBytes, int width, int height,
                                                int components, int* length);

namespace {

// A bitmap's pixels as top-down 32-bit BGRA, at the given size; empty when
// the system cannot give them.
std::vector<unsigned char> bitmapPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) pixels.clear();
    return pixels;
}

// The mask of a colour icon, one byte per pixel, non-zero where its bit is
// set (read at 32 bits, a set bit comes out white); empty when the mask is
// not one of the colour image's size.
std::vector<unsigned char> maskBits(HBITMAP mask, int width, int height) {
    BITMAP bitmap{};
    if (!mask || !GetObjectW(mask, sizeof bitmap, &bitmap) || bitmap.bmWidth != width || bitmap.bmHeight != height)
        return {};
    const std::vector<unsigned char> pixels = bitmapPixels(mask, width, height);
    std::vector<unsigned char> bits(pixels.size() / 4);
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = pixels[i * 4] != 0 ? 1 : 0;
    return bits;
}

// Reads the colour bitmap of an icon as top-down RGBA and writes it as PNG.
// The alpha the system delivers is kept; an image without any (the older
// icon kinds) takes its transparency from the mask (scan/icon_alpha.h).
void writeColorBitmapAsPng(HBITMAP color, HBITMAP mask, const std::string& pngPath) {
    BITMAP bitmap{};
    if (!GetObjectW(color, sizeof bitmap, &bitmap) || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return;
    const int width = bitmap.bmWidth;
    const int height = bitmap.bmHeight;

    std::vector<unsigned char> pixels = bitmapPixels(color, width, height);
    if (pixels.empty()) pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);  // BGRA -> RGBA
    if (everyAlphaZero(pixels.data(), pixels.size())) alphaFromMask(pixels, maskBits(mask, width, height));

    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), width * 4, width, height, 4, &length);
    if (!png) return;
    // Never written in place: a scan reuses whatever file it finds, so a torn
    // PNG would stay in the cache for good.
    writeFileReplacing(pngPath, std::string(reinterpret_cast<const char*>(png), static_cast<size_t>(length)));
    free(png);
}

void writeIconAsPng(HICON icon, const std::string& pngPath) {
    ICONINFO iconInfo{};
    if (!GetIconInfo(icon, &iconInfo)) return;
    // A monochrome icon has no colour bitmap; it leaves the cache untouched.
    if (iconInfo.hbmColor) writeColorBitmapAsPng(iconInfo.hbmColor, iconInfo.hbmMask, pngPath);
    if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
}

// The program's own icon, read straight from its resources at the size the
// shell hands out as its large icon: the first icon group's image that the
// system picks for that size, made the way the shell's icon lookup makes it
// (which calls the same function). Null when the file has no icon of its own
// or is not a program at all.
//
// Why not the shell itself: its icon call keeps every icon it returns in
// system-wide image lists (four sizes each under Wine), so a scan of thousands
// of programs grows the process by hundreds of megabytes, slows down as it
// goes and, under Wine, fails past about 8,000 icons. This call keeps nothing.
//
// Under Wine it takes no path past MAX_PATH, nor does the shell: such a
// program gets no icon either way (LoadLibraryExW refuses those paths too,
// even in their extended-length form).
HICON iconFromResources(const std::wstring& exePath, int size) {
    HICON icon = nullptr;
    UINT iconId = 0;
    if (size <= 0) size = GetSystemMetrics(SM_CXICON);
    const UINT extracted = PrivateExtractIconsW(exePath.c_str(), 0, size, size, &icon, &iconId, 1, LR_DEFAULTCOLOR);
    if (extracted == 0 || extracted == 0xFFFFFFFF) {  // none, or the file could not be read
        if (icon) DestroyIcon(icon);
        return nullptr;
    }
    noteMade(Held::IconHandle);
    return icon;
}

}  // namespace

bool extractIcon(const std::wstring& exePath, const std::string& pngPath, int size) {
    if (HICON own = iconFromResources(exePath, size)) {
        writeIconAsPng(own, pngPath);
        DestroyIcon(own);
        noteGone(Held::IconHandle);
        return true;
    }
    // No icon of its own (or not a module at all): the shell knows what to
    // show instead, e.g. the generic program icon, and whether the file exists.
    SHFILEINFOW shellInfo{};
    if (!SHGetFileInfoW(exePath.c_str(), 0, &shellInfo, sizeof shellInfo, SHGFI_ICON)) return false;
    if (shellInfo.hIcon) {
        noteMade(Held::IconHandle);
        writeIconAsPng(shellInfo.hIcon, pngPath);
        DestroyIcon(shellInfo.hIcon);
        noteGone(Held::IconHandle);
    }
    return true;
}

int cachedIconWidth(const std::string& pngPath) {
    int width = 0, height = 0, channels = 0;
    return stbi_info(pngPath.c_str(), &width, &height, &channels) ? width : 0;
}

bool cachedIconBlank(const std::string& pngPath) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(pngPath.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    const bool blank = everyAlphaZero(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return blank;
}
