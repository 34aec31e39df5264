#include "scan/icon_cache.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "common/fs_path.h"
#include "common/text.h"
#include "stb_image_write.h"
#include "support/gl_context.h"
#include "support/images.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::wstring probeExe() { return (testProgramFolder() / L"icon_probe.exe").native(); }
std::wstring testProgram(const wchar_t* name) { return (testProgramFolder() / name).native(); }

// The shell's large icon of a file as top-down RGBA, read the way the cache
// always read it: the picture the cache must keep giving. Width 0 when the
// shell has no icon.
Image shellPicture(const std::wstring& file) {
    Image image;
    SHFILEINFOW shellInfo{};
    if (!SHGetFileInfoW(file.c_str(), 0, &shellInfo, sizeof shellInfo, SHGFI_ICON) || !shellInfo.hIcon) return image;
    ICONINFO iconInfo{};
    BITMAP bitmap{};
    if (GetIconInfo(shellInfo.hIcon, &iconInfo) && iconInfo.hbmColor &&
        GetObjectW(iconInfo.hbmColor, sizeof bitmap, &bitmap)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = bitmap.bmWidth;
        info.bmiHeader.biHeight = -bitmap.bmHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        image.width = bitmap.bmWidth;
        image.height = bitmap.bmHeight;
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, iconInfo.hbmColor, 0, image.height, image.rgba.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        for (size_t i = 0; i < image.rgba.size(); i += 4) std::swap(image.rgba[i], image.rgba[i + 2]);
    }
    if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
    if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
    DestroyIcon(shellInfo.hIcon);
    return image;
}

std::string pngOf(const Image& image) {
    return encodedBytes([&](stbi_write_func* sink, void* context) {
        stbi_write_png_to_func(sink, context, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    });
}

const unsigned char WHITE[4] = {255, 255, 255, 255};
const unsigned char RED[4] = {255, 0, 0, 255};
const unsigned char BLUE[4] = {0, 0, 255, 255};
const unsigned char GREEN_HALF[4] = {0, 255, 0, 0x80};

std::string rgbaText(const unsigned char* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

// Checks the probe icon's layout: white top-left, red and blue top half,
// half-transparent green bottom half.
void expectProbePixels(const Image& image) {
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(rgbaText(image.pixel(0, 0)), rgbaText(WHITE));
    EXPECT_EQ(rgbaText(image.pixel(3, 2)), rgbaText(RED));
    EXPECT_EQ(rgbaText(image.pixel(28, 2)), rgbaText(BLUE));
    EXPECT_EQ(rgbaText(image.pixel(31, 15)), rgbaText(BLUE));
    EXPECT_EQ(image.pixel(5, 20)[3], 0x80);  // alpha carried over as it is
    EXPECT_EQ(image.pixel(5, 20)[0], 0);
    EXPECT_GT(image.pixel(5, 20)[1], 0);
    EXPECT_EQ(image.pixel(5, 20)[2], 0);
}

class IconCache : public testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
    TempFolder folder;
};

TEST_F(IconCache, NamingRuleCopiesTheNameUnchanged) {
    EXPECT_EQ(iconPathFor("Tool"), "icons/Tool.png");
    EXPECT_EQ(iconPathFor(""), "icons/.png");
    EXPECT_EQ(iconPathFor("my.tool \xC3\x87"
                          "ay"),
              "icons/my.tool \xC3\x87"
              "ay.png");
}

TEST_F(IconCache, ExtractWritesTopDownRgbaPng) {
    fs::create_directory("icons");
    ASSERT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    const std::string png = readBytes("icons/Probe.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(png[24]), 8);  // bits per channel
    EXPECT_EQ(static_cast<int>(png[25]), 6);  // colour type RGBA
    EXPECT_EQ(static_cast<int>(png[28]), 0);  // not interlaced
    expectProbePixels(readImage("icons/Probe.png"));
}

TEST_F(IconCache, ExtractWritesUnderANameOfAnyScript) {
    fs::create_directory("icons");
    const std::string pngPath =
        "icons/\xC3\x87"
        "ay \xE6\x97\xA5.png";  // not in any ANSI code page
    ASSERT_TRUE(extractIcon(probeExe(), pngPath));
    ASSERT_TRUE(fs::exists(fsPath(pngPath)));
    expectProbePixels(readImage(fsPath(pngPath)));
}

// The icon is read from the program's own resources, not through the shell,
// yet the cached PNG must be byte for byte the one the shell's icon gave:
// the size the shell hands out, the image of the first icon group it would
// pick, scaled as it scales; and the shell's own answer (the generic program
// icon) for a file with no icon of its own.
TEST_F(IconCache, ExtractGivesThePngTheShellsIconGives) {
    fs::create_directory("icons");
    writeBytes("not a program.exe", "");
    const std::wstring notAProgram = (folder.path() / L"not a program.exe").native();
    const struct {
        std::wstring program;
        const char* what;
    } cases[] = {
        {probeExe(), "one 32 x 32 image"},
        {testProgram(L"icon_probe_sizes.exe"), "two groups, the first with 16, 48, 32 and 64"},
        {testProgram(L"icon_probe_scaled.exe"), "only 48 x 48"},
        {testProgram(L"marker_program.exe"), "a program without an icon"},
        {notAProgram, "an empty file named .exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Image shell = shellPicture(c.program);
        ASSERT_GT(shell.width, 0);
        ASSERT_TRUE(extractIcon(c.program, "icons/Probe.png"));
        const Image cached = readImage("icons/Probe.png");
        EXPECT_EQ(cached.width, shell.width);
        EXPECT_EQ(cached.height, shell.height);
        EXPECT_TRUE(cached.rgba == shell.rgba) << "the pixels differ from the shell's";
        EXPECT_TRUE(readBytes("icons/Probe.png") == pngOf(shell)) << "the PNG differs from the shell's";
        ASSERT_TRUE(fs::remove("icons/Probe.png"));
    }
    // The first group's 32 x 32 image, not another size or group.
    ASSERT_TRUE(extractIcon(testProgram(L"icon_probe_sizes.exe"), "icons/Sizes.png"));
    expectProbePixels(readImage("icons/Sizes.png"));
}

// A 16-colour icon has no alpha: read as it is, every pixel would be
// transparent. Its mask gives it its shape: below the diagonal red (the
// bottom-left pixel blue, so a flip shows), on and above it transparent.
TEST_F(IconCache, AnIconWithoutAlphaIsCachedWithTheShapeOfItsMask) {
    fs::create_directory("icons");
    ASSERT_TRUE(extractIcon(testProgram(L"icon_probe_16.exe"), "icons/Sixteen.png"));
    const Image image = readImage("icons/Sixteen.png");
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const unsigned char* p = image.pixel(x, y);
            const std::string expected = x >= y ? "alpha 0" : rgbaText(x == 0 && y == 31 ? BLUE : RED);
            const std::string got = x >= y ? "alpha " + std::to_string(p[3]) : rgbaText(p);
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << got << ", expected " << expected;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(cachedIconBlank("icons/Sixteen.png"));
}

TEST_F(IconCache, ABlankCachedIconIsOneWithNoPixelShowing) {
    fs::create_directory("icons");
    const unsigned char clearRed[4] = {255, 0, 0, 0};
    const unsigned char faintRed[4] = {255, 0, 0, 1};
    writeBytes("icons/Blank.png", pngBytes(32, 32, clearRed));
    writeBytes("icons/Faint.png", pngBytes(32, 32, faintRed));
    writeBytes("icons/Torn.png", pngBytes(32, 32, clearRed).substr(0, 40));
    ASSERT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    const struct {
        const char* file;
        bool blank;
    } cases[] = {
        {"icons/Blank.png", true},                                // what a 16-colour icon was cached as
        {"icons/Faint.png", false},                               // barely there is there
        {"icons/Probe.png", false},   {"icons/Torn.png", false},  // not an image: nothing to mend by this rule
        {"icons/Missing.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(cachedIconBlank(c.file), c.blank) << c.file;
}

// The shell keeps every icon it hands out in its image list until the process
// ends (about 270 KB each under Wine, which fails past about 8,000): a scan of
// thousands of programs must not leave one there per program.
TEST_F(IconCache, ProgramIconsStayOutOfTheShellsImageList) {
    SHFILEINFOW info{};
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(folder.path().c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
    ASSERT_NE(list, nullptr);
    fs::create_directory("icons");
    fs::copy_file(probeExe(), "first.exe");
    ASSERT_TRUE(extractIcon((folder.path() / L"first.exe").native(), "icons/first.png"));
    const int before = ImageList_GetImageCount(list);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
        const fs::path program = folder.path() / (std::wstring(name) + L".exe");
        fs::copy_file(probeExe(), program);
        ASSERT_TRUE(extractIcon(program.native(), "icons/" + wideToUtf8(name) + ".png"));
        expectProbePixels(readImage("icons/" + wideToUtf8(name) + ".png"));
    }
    EXPECT_EQ(ImageList_GetImageCount(list), before);
}

TEST_F(IconCache, ExtractOverwritesAnOlderFile) {
    fs::create_directory("icons");
    writeBytes("icons/Probe.png", pngBytes(4, 4, RED));
    ASSERT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    expectProbePixels(readImage("icons/Probe.png"));
}

// A crash while the icon is written must not leave a torn PNG in the cache:
// the scan reuses any file it finds there and would never fix it. A crash
// stops after the new bytes went to png + ".new", before they replace png.
TEST_F(IconCache, InterruptedExtractLeavesTheOldIconWhole) {
    fs::create_directory("icons");
    ASSERT_TRUE(extractIcon(probeExe(), "icons/Fresh.png"));
    const std::string fresh = readBytes("icons/Fresh.png");
    ASSERT_GT(fresh.size(), 40u);
    const std::string old = pngBytes(4, 4, RED);
    writeBytes("icons/Probe.png", old);

    ASSERT_TRUE(writeNewFile("icons/Probe.png.new", fresh.substr(0, fresh.size() / 2)));
    EXPECT_EQ(readBytes("icons/Probe.png"), old);
    EXPECT_EQ(readImage("icons/Probe.png").width, 4);

    // The next extraction writes the whole icon and clears the leftover.
    ASSERT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    EXPECT_EQ(readBytes("icons/Probe.png"), fresh);
    expectProbePixels(readImage("icons/Probe.png"));
    EXPECT_FALSE(fs::exists("icons/Probe.png.new"));
    EXPECT_FALSE(fs::exists("icons/Fresh.png.new"));
}

// Like the settings file, a cached icon the user made read-only is kept.
TEST_F(IconCache, ReadOnlyIconIsKept) {
    fs::create_directory("icons");
    const std::string old = pngBytes(4, 4, RED);
    writeBytes("icons/Probe.png", old);
    ASSERT_TRUE(SetFileAttributesW(L"icons\\Probe.png", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    EXPECT_EQ(readBytes("icons/Probe.png"), old);
    EXPECT_FALSE(fs::exists("icons/Probe.png.new"));
}

TEST_F(IconCache, ExtractWithoutCacheFolderWritesNothing) {
    EXPECT_TRUE(extractIcon(probeExe(), "icons/Probe.png"));
    EXPECT_FALSE(fs::exists("icons"));
    EXPECT_FALSE(fs::exists("icons/Probe.png"));
}

TEST_F(IconCache, ExtractOfMissingProgramIsFalse) {
    fs::create_directory("icons");
    EXPECT_FALSE(extractIcon((folder.path() / L"nowhere" / L"missing.exe").native(), "icons/Missing.png"));
    EXPECT_FALSE(fs::exists("icons/Missing.png"));
}

}  // namespace
