#include "catalog/catalog.h"

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "scan/texture.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"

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

struct PathCase {
    const wchar_t* listed;
    const wchar_t* asked;
    bool found;
};

TEST_F(Catalogue, ContainsPathFoldsAsciiAndSlashesOnly) {
    const PathCase cases[] = {
        {L"c:\\games\\tool\\TOOL.EXE", L"C:/Games/Tool/tool.exe", true},
        {L"C:\\Games\\\u00E7ay\\x.exe", L"C:\\Games\\\u00C7ay\\x.exe", false},  // only ASCII letters fold
        {L"C:\\Games\\\u00C7ay\\x.exe", L"C:\\GAMES\\\u00C7ay\\X.EXE", true},
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\\\Tool\\tool.exe", false},  // doubled separator
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\Tool\\tool.exe ", false},   // blanks stay
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\.\\Tool\\tool.exe", false},
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\Tool\\tool.ex", false},
        {L"C:/a/b.exe", L"c:\\A\\B.EXE", true},
    };
    for (const PathCase& c : cases) {
        resetCatalogueState();
        appendEntry(makeEntry("x", c.listed));
        EXPECT_EQ(containsPath(c.asked), c.found) << testing::PrintToString(std::wstring(c.listed)) << " vs "
                                                  << testing::PrintToString(std::wstring(c.asked));
    }
}

TEST_F(Catalogue, ContainsPathOnEmptyCatalogueIsFalse) {
    EXPECT_FALSE(containsPath(L""));
    EXPECT_FALSE(containsPath(L"C:\\x.exe"));
}

TEST_F(Catalogue, ContainsPathFollowsRemovalAndRepointing) {
    appendEntry(makeEntry("a", L"C:\\A\\a.exe"));
    appendEntry(makeEntry("b", L"C:\\B\\b.exe"));
    appendEntry(makeEntry("b2", L"c:\\b\\B.exe"));  // same path, other case: allowed by the catalogue
    removeEntry(1);
    EXPECT_TRUE(containsPath(L"C:\\B\\b.exe"));  // the other entry with that path remains
    removeEntry(1);
    EXPECT_FALSE(containsPath(L"C:\\B\\b.exe"));
    repointEntry(0, L"D:\\New\\n.exe", "n", "icons/n.png");
    EXPECT_FALSE(containsPath(L"C:\\A\\a.exe"));
    EXPECT_TRUE(containsPath(L"d:/new/N.EXE"));
    EXPECT_EQ(appList[0].name, "n");
    EXPECT_EQ(appList[0].iconPath, "icons/n.png");
    clearCatalogue();
    EXPECT_FALSE(containsPath(L"D:\\New\\n.exe"));
}

TEST_F(Catalogue, NameLessOrdersByFoldedUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"Apple", "banana", true},
        {"banana", "Apple", false},
        {"app", "apple", true},
        {"apple", "app", false},
        {"7zip", "apple", true},
        {"_tool", "apple", true},
        {"Tool", "tool", false},
        {"tool", "Tool", false},
        {"a", "a", false},
        {"", "a", true},
        {"a", "", false},
        {"zebra",
         "\xC3\x87"
         "ay",
         true},  // non-ASCII first byte sorts after every ASCII letter
        {"\xC3\x87"
         "ay",
         "zebra", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameLess(makeEntry(c.a, L""), makeEntry(c.b, L"")), c.less) << c.a << " < " << c.b;
}

TEST_F(Catalogue, SortCatalogueAppliesNameLess) {
    for (const char* name : {"cherry",
                             "\xC3\x87"
                             "ay",
                             "banana", "_tool", "Apple", "7zip"})
        appendEntry(makeEntry(name, L"C:\\" + std::wstring(name, name + 1) + L".exe"));
    sortCatalogue();
    EXPECT_EQ(names(), (std::vector<std::string>{"7zip", "_tool", "Apple", "banana", "cherry",
                                                 "\xC3\x87"
                                                 "ay"}));
}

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

TEST_F(Catalogue, HiddenPathsOrderIsByUnsignedCodeUnit) {
    hiddenPaths = {L"C:\\b", L"C:\\B", L"C:\\\u00E7", L"C:\\a", L"C:\\a\\x"};
    const std::vector<std::wstring> expected = {L"C:\\B", L"C:\\a", L"C:\\a\\x", L"C:\\b", L"C:\\\u00E7"};
    EXPECT_EQ(std::vector<std::wstring>(hiddenPaths.begin(), hiddenPaths.end()), expected);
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
