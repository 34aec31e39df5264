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

void writeIconAsPng(HICON icon, const std::string& pngPath) {
    ICONINFO iconInfo{};
    if (!GetIconInfo(icon, &iconInfo)) return;
    // A monochrome icon has no colour bitmap; it leaves the cache untouched.
    if (iconInfo.hbmColor) writeColorBitmapAsPng(iconInfo.hbmColor, pngPath);
    if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
}

// The name (or number) of the first icon group in a module, copied out of the
// enumeration because a string name lives only for the callback.
struct FirstGroupName {
    bool found = false;
    ULONG_PTR number = 0;  // set when the name is a number
    std::wstring text;     // set when it is a string

    LPCWSTR resourceName() const { return text.empty() ? MAKEINTRESOURCEW(number) : text.c_str(); }
};

BOOL CALLBACK takeFirstGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) {
    FirstGroupName& first = *reinterpret_cast<FirstGroupName*>(context);
    first.found = true;
    if (IS_INTRESOURCE(name))
        first.number = reinterpret_cast<ULONG_PTR>(name);
    else
        first.text = name;
    return FALSE;  // the first one is all we need
}

// The bytes of one resource; they live as long as the module stays loaded.
const BYTE* resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD& size) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return nullptr;
    size = SizeofResource(module, found);
    return static_cast<const BYTE*>(LockResource(loaded));
}

// The program's own icon, read straight from its resources at the size the
// shell hands out as its large icon: the image of the first icon group that
// the system itself would choose for that size. Null when the file is not a
// module with an icon.
//
// Why not the shell: its icon call keeps every icon it returns in system-wide
// image lists (four sizes each under Wine), so a scan of thousands of programs
// grows the process by hundreds of megabytes, slows down as it goes and, under
// Wine, fails past about 8,000 icons. Loading the file as a data module keeps
// nothing once it is freed.
HICON iconFromResources(const std::wstring& exePath) {
    HMODULE module =
        LoadLibraryExW(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return nullptr;
    HICON icon = nullptr;
    FirstGroupName group;
    EnumResourceNamesW(module, RT_GROUP_ICON, takeFirstGroup,
                       reinterpret_cast<LONG_PTR>(&group));
    DWORD groupSize = 0;
    const BYTE* directory = group.found ? resourceBytes(module, group.resourceName(), RT_GROUP_ICON, groupSize) : nullptr;
    if (directory && groupSize >= 6) {
        const int width = GetSystemMetrics(SM_CXICON);
        const int height = GetSystemMetrics(SM_CYICON);
        const int imageId =
            LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, width, height, LR_DEFAULTCOLOR);
        DWORD imageSize = 0;
        const BYTE* image = imageId ? resourceBytes(module, MAKEINTRESOURCEW(imageId), RT_ICON, imageSize) : nullptr;
        if (image && imageSize)
            icon = CreateIconFromResourceEx(const_cast<BYTE*>(image), imageSize, TRUE, 0x00030000, width, height,
                                            LR_DEFAULTCOLOR);
    }
    FreeLibrary(module);
    return icon;
}

}  // namespace

bool extractIcon(const std::wstring& exePath, const std::string& pngPath) {
    if (HICON own = iconFromResources(exePath)) {
        writeIconAsPng(own, pngPath);
        DestroyIcon(own);
        return true;
    }
    // No icon of its own (or not a module at all): the shell knows what to
    // show instead, e.g. the generic program icon, and whether the file exists.
    SHFILEINFOW shellInfo{};
    if (!SHGetFileInfoW(exePath.c_str(), 0, &shellInfo, sizeof shellInfo, SHGFI_ICON)) return false;
    if (shellInfo.hIcon) {
        writeIconAsPng(shellInfo.hIcon, pngPath);
        DestroyIcon(shellInfo.hIcon);
    }
    return true;
}
