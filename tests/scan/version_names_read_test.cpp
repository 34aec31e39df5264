#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "catalog/program_extras.h"
#include "scan/version_names.h"
#include "support/catalog_state.h"
#include "support/temp_folder.h"

namespace {

std::wstring probe(const wchar_t* name) { return (testProgramFolder() / name).native(); }

}  // namespace

// The names of a real version resource, in the translation the user's UI
// language picks (version_probe lists Turkish first, then US English), with
// blanks at either end dropped; none from a program without a resource or a
// file that is not there.
TEST(VersionNames, ReadFromTheExecutable) {
    const bool turkish = (GetUserDefaultUILanguage() & 0x3FF) == LANG_TURKISH;
    const bool english = (GetUserDefaultUILanguage() & 0x3FF) == LANG_ENGLISH;
    std::string description = "old", product = "old";
    ASSERT_TRUE(readVersionNames(probe(L"version_probe.exe"), description, product));
    EXPECT_EQ(description, english && !turkish ? "Text Editor" : "Metin Duzenleyici");
    EXPECT_EQ(product, english && !turkish ? "Tiny Tools" : "Kucuk Araclar");
    EXPECT_FALSE(readVersionNames(probe(L"icon_probe.exe"), description, product));
    EXPECT_EQ(description, "");
    EXPECT_EQ(product, "");
    EXPECT_FALSE(readVersionNames(probe(L"no such program.exe"), description, product));
}

// Taken into the program's record beside what the user gave it, marked read
// even when the program has no names; a file that is not there is left to a
// later try.
TEST(VersionNames, TakenIntoTheRecord) {
    resetCatalogueState();
    ProgramExtras mine;
    mine.path = probe(L"version_probe.exe");
    mine.keywords = "notes";
    mine.pin = 3;
    mine.description = "stale";
    putProgramExtras(mine);
    EXPECT_TRUE(takeVersionNames(mine.path));
    const ProgramExtras* record = programExtrasOf(mine.path);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->description, "stale");
    EXPECT_FALSE(record->product.empty());
    EXPECT_TRUE(record->versionRead);
    EXPECT_EQ(record->keywords, "notes");
    EXPECT_EQ(record->pin, 3u);
    EXPECT_FALSE(takeVersionNames(mine.path)) << "read again: nothing changed";

    EXPECT_TRUE(takeVersionNames(probe(L"icon_probe.exe")));
    record = programExtrasOf(probe(L"icon_probe.exe"));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->versionRead);
    EXPECT_EQ(record->description, "");

    EXPECT_FALSE(takeVersionNames(probe(L"no such program.exe")));
    EXPECT_EQ(programExtrasOf(probe(L"no such program.exe")), nullptr);
    resetCatalogueState();
}
