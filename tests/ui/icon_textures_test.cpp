#include "ui/icon_textures.h"

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/fs_path.h"
#include "scan/icon_cache.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "support/images.h"
#include "support/temp_folder.h"
#include "ui/icon_budget.h"  // ICON_BUDGET

namespace fs = std::filesystem;

namespace {

const unsigned char RED[4] = {255, 0, 0, 255};
const unsigned char BLUE[4] = {0, 0, 255, 255};

// The size and first pixel of a texture, read back from OpenGL.
struct TextureLook {
    int width = 0, height = 0;
    unsigned char first[4] = {};
    bool operator==(const TextureLook& o) const {
        return width == o.width && height == o.height && std::equal(first, first + 4, o.first);
    }
};

void PrintTo(const TextureLook& t, std::ostream* os) {
    *os << t.width << "x" << t.height << " (" << int(t.first[0]) << "," << int(t.first[1]) << "," << int(t.first[2])
        << "," << int(t.first[3]) << ")";
}

TextureLook lookAt(uint32_t texture) {
    TextureLook look;
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    if (!pixels.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    look.width = width;
    look.height = height;
    if (!pixels.empty()) std::copy(pixels.begin(), pixels.begin() + 4, look.first);
    return look;
}

TextureLook looks(int width, int height, const unsigned char rgba[4]) {
    TextureLook look;
    look.width = width;
    look.height = height;
    std::copy(rgba, rgba + 4, look.first);
    return look;
}

// Whether a texture was made while it lived: loadTexture leaves what it makes
// bound, so a texture of our own stays bound only if nothing was made.
class TextureWatch {
public:
    TextureWatch() {
        glGenTextures(1, &held_);
        glBindTexture(GL_TEXTURE_2D, held_);
    }
    ~TextureWatch() {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &held_);
    }
    bool nothingMade() const {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return static_cast<GLuint>(bound) == held_;
    }

private:
    GLuint held_ = 0;
};

// Icons are decoded from the cache in the program folder (here a fresh one).
class IconTextures : public testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        releaseIconTextures();
        resetCatalogueState();
        fs::create_directory("icons");
    }
    void TearDown() override {
        releaseHeldTextures();
        releaseIconTextures();
        resetCatalogueState();
    }

    static void writeIcon(const std::string& name, int width, int height, const unsigned char rgba[4]) {
        writeBytes(fsPath(iconPathFor(name)), pngBytes(width, height, rgba));
    }
    static bool alive(uint32_t texture) { return glIsTexture(texture) == GL_TRUE; }

    TempFolder folder;
};

// The first ask makes the texture from the PNG; later asks answer the same
// texture, even when the file has changed since, and make none.
TEST_F(IconTextures, TheCachedPngIsDecodedOnce) {
    writeIcon("Tool", 3, 2, RED);
    const uint32_t texture = iconTexture(iconPathFor("Tool"));
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(lookAt(texture), looks(3, 2, RED));

    writeIcon("Tool", 5, 5, BLUE);
    {
        TextureWatch watch;
        EXPECT_EQ(iconTexture(iconPathFor("Tool")), texture);
        EXPECT_TRUE(watch.nothingMade()) << "a texture was made again";
    }
    EXPECT_EQ(lookAt(texture), looks(3, 2, RED));
}

// A PNG that is missing or broken is tried once: no texture, no OpenGL call,
// and no new try when the file appears later, until it is forgotten.
TEST_F(IconTextures, MissingOrBrokenPngIsTriedOnce) {
    struct Case {
        const char* label;
        const char* bytes;  // nullptr: no file
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"broken", "not an image"}}) {
        SCOPED_TRACE(c.label);
        releaseIconTextures();
        fs::remove(fsPath(iconPathFor("Tool")));
        if (c.bytes) writeBytes(fsPath(iconPathFor("Tool")), c.bytes);
        {
            TextureWatch watch;
            EXPECT_EQ(iconTexture(iconPathFor("Tool")), 0u);
            EXPECT_TRUE(watch.nothingMade()) << "OpenGL was asked for a texture";
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        writeIcon("Tool", 2, 2, RED);
        {
            TextureWatch watch;
            EXPECT_EQ(iconTexture(iconPathFor("Tool")), 0u) << "tried again";
            EXPECT_TRUE(watch.nothingMade());
        }
        forgetIconTexture(iconPathFor("Tool"));
        const uint32_t texture = iconTexture(iconPathFor("Tool"));
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(lookAt(texture), looks(2, 2, RED));
    }
}

// Edit path rewrites the PNG and forgets it: the old texture is deleted and
// the next ask decodes the new file, or finds none.
TEST_F(IconTextures, ForgottenIconIsRemadeFromItsNewPng) {
    struct Case {
        const char* label;
        bool written;
    };
    for (const Case& c : {Case{"new icon written", true}, Case{"new icon gone", false}}) {
        SCOPED_TRACE(c.label);
        releaseIconTextures();
        writeIcon("Tool", 2, 2, RED);
        const uint32_t old = iconTexture(iconPathFor("Tool"));
        ASSERT_NE(old, 0u);

        fs::remove(fsPath(iconPathFor("Tool")));
        if (c.written) writeIcon("Tool", 4, 1, BLUE);
        forgetIconTexture(iconPathFor("Tool"));
        EXPECT_FALSE(alive(old));

        const uint32_t fresh = iconTexture(iconPathFor("Tool"));
        if (c.written) {
            ASSERT_NE(fresh, 0u);
            EXPECT_EQ(lookAt(fresh), looks(4, 1, BLUE));
        } else {
            EXPECT_EQ(fresh, 0u);
        }
    }
}

// An entry whose program had no icon draws none, even when an older PNG of
// its name is cached; any other entry draws its PNG.
TEST_F(IconTextures, EntryWithoutAnIconDrawsNoOlderPng) {
    writeIcon("Stale", 2, 2, RED);
    writeIcon("Fresh", 2, 3, BLUE);
    AppEntry stale = makeEntry("Stale", L"C:\\s.exe");
    stale.iconMissing = true;
    EXPECT_EQ(entryIcon(stale), 0u);
    const uint32_t fresh = entryIcon(makeEntry("Fresh", L"C:\\f.exe"));
    ASSERT_NE(fresh, 0u);
    EXPECT_EQ(lookAt(fresh), looks(2, 3, BLUE));
}

// Loading settings decodes nothing; each listed icon file becomes a texture
// when it is first asked for, whatever its name's script.
TEST_F(IconTextures, ListedIconFilesBecomeTexturesWhenAsked) {
    writeBytes("icons/Good.png", pngBytes(2, 2, RED));
    writeBytes(fsPath("icons/\u00C7ay \u65E5.png"), pngBytes(3, 1, BLUE));
    writeBytes("icons/Broken.png", "not an image");
    writeBytes(SETTINGS_FILE,
               "[Apps]\r\n"
               "Broken=C:\\b.exe|icons/Broken.png\r\n"
               "Good=C:\\g.exe|icons/Good.png\r\n"
               "Missing=C:\\m.exe|icons/Missing.png\r\n"
               "\xC3\x87"
               "ay \xE6\x97\xA5=C:\\c.exe|icons/\xC3\x87"
               "ay \xE6\x97\xA5.png\r\n");
    loadSettings();
    ASSERT_EQ(appList.size(), 4u);
    EXPECT_EQ(keptIconTextures(), 0u) << "decoded while loading";
    const TextureLook expected[] = {
        {},                 // Broken: cannot be decoded
        looks(2, 2, RED),   // Good
        {},                 // Missing: still listed
        looks(3, 1, BLUE),  // non-ASCII icon path
    };
    for (size_t i = 0; i < appList.size(); ++i) {
        SCOPED_TRACE(appList[i].name);
        const uint32_t texture = iconTexture(appList[i].iconPath);
        if (expected[i].width == 0) {
            EXPECT_EQ(texture, 0u);
            continue;
        }
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(lookAt(texture), expected[i]);
    }
}

// Scrolling a long list keeps only the icons of the rows drawn last: the
// textures pushed out are deleted, a row drawn again gets its icon back, and
// releasing leaves none.
TEST_F(IconTextures, OnlyTheMostRecentIconsAreKept) {
    const int files = static_cast<int>(ICON_BUDGET) + 40;
    std::vector<uint32_t> made;
    for (int i = 0; i < files; ++i) {
        const std::string name = "App " + std::to_string(i);
        writeIcon(name, 2, 2, i % 2 ? RED : BLUE);
        made.push_back(iconTexture(iconPathFor(name)));
        ASSERT_NE(made.back(), 0u);
    }
    EXPECT_EQ(keptIconTextures(), ICON_BUDGET);
    int alives = 0;
    for (uint32_t texture : made) alives += alive(texture) ? 1 : 0;
    EXPECT_EQ(alives, static_cast<int>(ICON_BUDGET));
    EXPECT_FALSE(alive(made[0])) << "the first row's icon is still kept";
    EXPECT_TRUE(alive(made.back()));

    const uint32_t again = iconTexture(iconPathFor("App 0"));  // scrolled back to the top
    ASSERT_NE(again, 0u);
    EXPECT_EQ(lookAt(again), looks(2, 2, BLUE));
    EXPECT_EQ(keptIconTextures(), ICON_BUDGET);

    releaseIconTextures();
    EXPECT_EQ(keptIconTextures(), 0u);
    EXPECT_FALSE(alive(again));
    EXPECT_FALSE(alive(made.back()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A texture dropped while a frame is built (pushed out, or forgotten from
// its own row's menu) is still drawn by that frame.
TEST_F(IconTextures, HeldDeletesWaitForTheRenderedFrame) {
    writeIcon("a", 1, 1, RED);
    const uint32_t a = iconTexture(iconPathFor("a"));
    ASSERT_NE(a, 0u);
    holdTextureDeletes();
    forgetIconTexture(iconPathFor("a"));
    EXPECT_TRUE(alive(a));
    releaseHeldTextures();
    EXPECT_FALSE(alive(a));
    const uint32_t b = iconTexture(iconPathFor("a"));  // after the release, deletes happen at once
    forgetIconTexture(iconPathFor("a"));
    EXPECT_FALSE(alive(b));
}

TEST_F(IconTextures, LoadTextureDecodesOtherFormats) {
    writeBytes("icon.bmp", encodedBytes([](stbi_write_func* f, void* c) {
                   const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255};
                   stbi_write_bmp_to_func(f, c, 3, 1, 4, pixels);
               }));
    writeBytes("icon.jpg", encodedBytes([](stbi_write_func* f, void* c) {
                   unsigned char pixels[8 * 8 * 3] = {};
                   stbi_write_jpg_to_func(f, c, 8, 8, 3, pixels, 90);
               }));
    for (const auto& [file, expectedWidth] : {std::pair{"icon.bmp", 3}, std::pair{"icon.jpg", 8}}) {
        const uint32_t texture = loadTexture(file);
        ASSERT_NE(texture, 0u) << file;
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, expectedWidth) << file;
        deleteTexture(texture);
    }
}

// A failed load must not touch OpenGL: no texture name is used up and the
// current binding stays.
TEST_F(IconTextures, FailedLoadMakesNoOpenGlCall) {
    writeBytes("garbage.png", "\x89PNG\r\n\x1a\n this is not a PNG");
    writeBytes("empty.png", "");
    GLuint held = 0;
    glGenTextures(1, &held);
    glBindTexture(GL_TEXTURE_2D, held);
    for (const char* file : {"missing.png", "garbage.png", "empty.png", "icons/none/deeper.png"}) {
        GLuint before = 0, after = 0;
        glGenTextures(1, &before);
        EXPECT_EQ(loadTexture(file), 0u) << file;
        glGenTextures(1, &after);
        EXPECT_EQ(after, before + 1) << file << ": a texture name was taken";
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), held) << file;
        glDeleteTextures(1, &before);
        glDeleteTextures(1, &after);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &held);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
