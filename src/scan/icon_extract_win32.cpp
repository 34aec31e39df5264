#include "scan/icon_cache.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/file_io.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int strideBytes, int width, int height,
                                                int components, int* length);

namespace {

// Reads the colour bitmap of an icon as top-down RGBA and writes it as PNG.
// The alpha the system delivers is kept as it is; the mask plays no part.
void writeColorBitmapAsPng(HBITMAP color, const std::string& pngPath) {
    BITMAP bitmap{};
    if (!GetObjectW(color, sizeof bitmap, &bitmap) || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return;
    const int width = bitmap.bmWidth;
    const int height = bitmap.bmHeight;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, color, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);  // BGRA -> RGBA

    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), width * 4, width, height, 4, &length);
    if (!png) return;
    // Never written in place: a scan reuses whatever file it finds, so a torn
    // PNG would stay in the cache for good.
    writeFileReplacing(pngPath, std::string(reinterpret_cast<const char*>(png), static_cast<size_t>(length)));
    free(png);
}

}  // namespace

bool extractIcon(const std::wstring& exePath, const std::string& pngPath) {
    SHFILEINFOW shellInfo{};
    if (!SHGetFileInfoW(exePath.c_str(), 0, &shellInfo, sizeof shellInfo, SHGFI_ICON)) return false;
    ICONINFO iconInfo{};
    if (shellInfo.hIcon && GetIconInfo(shellInfo.hIcon, &iconInfo)) {
        // A monochrome icon has no colour bitmap; it leaves the cache untouched.
        if (iconInfo.hbmColor) writeColorBitmapAsPng(iconInfo.hbmColor, pngPath);
        if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
        if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
    }
    if (shellInfo.hIcon) DestroyIcon(shellInfo.hIcon);
    return true;
}
