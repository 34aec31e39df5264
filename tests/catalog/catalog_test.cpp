#include "catalog/catalog.h"

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "common/fs_path.h"
#include "scan/icon_cache.h"
#include "scan/texture.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "support/images.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const AppEntry& entry : appList) result.push_back(entry.name);
    return result;
}

class Catalogue : public testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        resetCatalogueState();
    }
    void TearDown() override { resetCatalogueState(); }

    // A real texture object, so that glIsTexture tells whether it still lives.
    static uint32_t makeTexture() {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const unsigned char pixel[4] = {255, 0, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glBindTexture(GL_TEXTURE_2D, 0);
        return name;
    }
    static bool alive(uint32_t texture) { return glIsTexture(texture) == GL_TRUE; }
};

TEST_F(Catalogue, RemoveEntryReleasesOnlyItsTexture) {
    const uint32_t a = makeTexture(), b = makeTexture(), c = makeTexture();
    appendEntry(makeEntry("a", L"C:\\a.exe", a));
    appendEntry(makeEntry("b", L"C:\\b.exe", b));
    appendEntry(makeEntry("c", L"C:\\c.exe", c));
    appendEntry(makeEntry("d", L"C:\\d.exe", 0));
    removeEntry(0);
    EXPECT_FALSE(alive(a));
    ASSERT_EQ(names(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(appList[0].texture, b);
    EXPECT_EQ(appList[1].texture, c);
    EXPECT_TRUE(alive(b));
    EXPECT_TRUE(alive(c));
    removeEntry(2);  // texture 0: nothing to delete
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Catalogue, ClearCatalogueReleasesEveryTextureAndKeepsTheRest) {
    const uint32_t a = makeTexture(), b = makeTexture();
    appendEntry(makeEntry("a", L"C:\\a.exe", a));
    appendEntry(makeEntry("b", L"C:\\b.exe", b));
    appendEntry(makeEntry("c", L"C:\\c.exe", 0));
    hiddenPaths.insert(L"C:\\Old");
    appFolder = L"C:\\Apps";
    const uint32_t bystander = makeTexture();
    clearCatalogue();
    EXPECT_TRUE(appList.empty());
    EXPECT_FALSE(alive(a));
    EXPECT_FALSE(alive(b));
    EXPECT_TRUE(alive(bystander));
    EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"C:\\Old"});
    EXPECT_EQ(appFolder, L"C:\\Apps");
    GLuint name = bystander;
    glDeleteTextures(1, &name);
}

}  // namespace

TEST_F(Catalogue, SetEntryTextureReleasesOnlyTheReplacedTexture) {
    const uint32_t old = makeTexture(), fresh = makeTexture();
    appendEntry(makeEntry("a", L"C:\\a.exe", old));
    setEntryTexture(0, old);  // the same texture again: kept
    EXPECT_TRUE(alive(old));
    setEntryTexture(0, fresh);
    EXPECT_FALSE(alive(old));
    EXPECT_EQ(appList[0].texture, fresh);
    EXPECT_TRUE(alive(fresh));
}

// A texture dropped while a frame is built is still drawn by that frame.
TEST_F(Catalogue, HeldDeletesWaitForTheRenderedFrame) {
    const uint32_t a = makeTexture(), b = makeTexture();
    appendEntry(makeEntry("a", L"C:\\a.exe", a));
    appendEntry(makeEntry("b", L"C:\\b.exe", b));
    holdTextureDeletes();
    removeEntry(0);
    setEntryTexture(0, 0);
    EXPECT_TRUE(alive(a));
    EXPECT_TRUE(alive(b));
    releaseHeldTextures();
    EXPECT_FALSE(alive(a));
    EXPECT_FALSE(alive(b));
    const uint32_t c = makeTexture();  // after the release, deletes happen at once
    appendEntry(makeEntry("c", L"C:\\c.exe", c));
    removeEntry(1);
    EXPECT_FALSE(alive(c));
}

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

// Icons are made from the cache in the program folder (here a fresh one).
class EntryIcons : public testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        resetCatalogueState();
        fs::create_directory("icons");
    }
    void TearDown() override { resetCatalogueState(); }

    static void writeIcon(const std::string& name, int width, int height, const unsigned char rgba[4]) {
        writeBytes(fsPath(iconPathFor(name)), pngBytes(width, height, rgba));
    }
    static bool alive(uint32_t texture) { return glIsTexture(texture) == GL_TRUE; }

    TempFolder folder;
};

// The first call makes the texture from the PNG; later calls keep it, even
// when the file has changed since, and make no texture.
TEST_F(EntryIcons, EnsureLoadsTheCachedPngOnce) {
    writeIcon("Tool", 3, 2, RED);
    appendEntry(makeEntry("Tool", L"C:\\Tool\\tool.exe"));
    EXPECT_EQ(appList[0].texture, 0u);
    ensureEntryIcon(0);
    const uint32_t texture = appList[0].texture;
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(lookAt(texture), looks(3, 2, RED));

    writeIcon("Tool", 5, 5, BLUE);
    {
        TextureWatch watch;
        ensureEntryIcon(0);
        EXPECT_TRUE(watch.nothingMade()) << "a texture was made again";
    }
    EXPECT_EQ(appList[0].texture, texture);
    EXPECT_EQ(lookAt(texture), looks(3, 2, RED));
}

// A PNG that is missing or broken is tried once: no texture, no OpenGL call,
// and no new try when the file appears later, until the entry is marked.
TEST_F(EntryIcons, MissingOrBrokenPngIsTriedOnce) {
    struct Case {
        const char* label;
        const char* bytes;  // nullptr: no file
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"broken", "not an image"}}) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        fs::remove(fsPath(iconPathFor("Tool")));
        if (c.bytes) writeBytes(fsPath(iconPathFor("Tool")), c.bytes);
        appendEntry(makeEntry("Tool", L"C:\\Tool\\tool.exe"));
        {
            TextureWatch watch;
            ensureEntryIcon(0);
            EXPECT_TRUE(watch.nothingMade()) << "OpenGL was asked for a texture";
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        EXPECT_EQ(appList[0].texture, 0u);

        writeIcon("Tool", 2, 2, RED);
        ensureEntryIcon(0);
        EXPECT_EQ(appList[0].texture, 0u) << "tried again";

        markEntryIconStale(0);
        ensureEntryIcon(0);
        ASSERT_NE(appList[0].texture, 0u);
        EXPECT_EQ(lookAt(appList[0].texture), looks(2, 2, RED));
    }
}

// Edit path: the entry is re-pointed, its PNG rewritten and the entry marked;
// the old texture stays until the next ensure, which replaces and deletes it.
// What the new PNG holds decides: a fresh icon, or none at all.
TEST_F(EntryIcons, MarkedEntryIsRemadeFromItsNewPng) {
    struct Case {
        const char* label;
        bool written;
    };
    for (const Case& c : {Case{"new icon written", true}, Case{"new icon gone", false}}) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        writeIcon("Old", 2, 2, RED);
        appendEntry(makeEntry("Old", L"C:\\Old\\old.exe"));
        ensureEntryIcon(0);
        const uint32_t old = appList[0].texture;
        ASSERT_NE(old, 0u);

        repointEntry(0, L"C:\\New\\new.exe", "New", iconPathFor("New"));
        fs::remove(fsPath(iconPathFor("New")));
        if (c.written) writeIcon("New", 4, 1, BLUE);
        markEntryIconStale(0);
        EXPECT_EQ(appList[0].texture, old);  // still drawn until the row comes round
        EXPECT_TRUE(alive(old));

        ensureEntryIcon(0);
        EXPECT_FALSE(alive(old));
        if (c.written) {
            ASSERT_NE(appList[0].texture, 0u);
            EXPECT_EQ(lookAt(appList[0].texture), looks(4, 1, BLUE));
        } else {
            EXPECT_EQ(appList[0].texture, 0u);
        }
    }
}

// Add application and the scan append entries without textures, to be made
// on first draw; an entry whose icon could not be had is appended as tried
// and gets none, even from an older PNG of its name; one that comes with a
// texture keeps it.
TEST_F(EntryIcons, AppendedEntriesLoadOnFirstEnsureUnlessTried) {
    writeIcon("Fresh", 2, 3, BLUE);
    writeIcon("Stale", 2, 2, RED);
    writeIcon("Given", 1, 1, RED);
    appendEntry(makeEntry("Fresh", L"C:\\f.exe"));
    AppEntry stale = makeEntry("Stale", L"C:\\s.exe");
    stale.iconTried = true;
    appendEntry(std::move(stale));
    GLuint given = 0;
    glGenTextures(1, &given);
    appendEntry(makeEntry("Given", L"C:\\g.exe", given));
    for (size_t i = 0; i < appList.size(); ++i) ensureEntryIcon(i);
    ASSERT_NE(appList[0].texture, 0u);
    EXPECT_EQ(lookAt(appList[0].texture), looks(2, 3, BLUE));
    EXPECT_EQ(appList[1].texture, 0u);
    EXPECT_EQ(appList[2].texture, given);
}

}  // namespace

// The font checks the entries again only when the version moved, so every
// change of a name or path moves it; ordering and icons, which bring no new
// text, do not.
TEST_F(Catalogue, VersionMovesWithEveryChangeOfTheEntries) {
    appendEntry(makeEntry("b", L"C:\\b.exe"));
    appendEntry(makeEntry("a", L"C:\\a.exe"));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    } const steps[] = {
        {"appendEntry", [] { appendEntry(makeEntry("c", L"C:\\c.exe")); }, true},
        {"repointEntry", [] { repointEntry(0, L"C:\\d.exe", "d", "icons/d.png"); }, true},
        {"sortCatalogue", [] { sortCatalogue(); }, false},
        {"markEntryIconStale", [] { markEntryIconStale(0); }, false},
        {"setEntryTexture", [] { setEntryTexture(0, makeTexture()); }, false},
        {"removeEntry", [] { removeEntry(1); }, true},
        {"clearCatalogue", [] { clearCatalogue(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = catalogueVersion();
        step.change();
        EXPECT_EQ(catalogueVersion() != before, step.moves) << step.what;
    }
}
