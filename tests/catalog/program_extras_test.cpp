// What a program's entry carries beyond its settings.ini line: read and
// written back byte for byte, fields this version does not know kept, and a
// record that follows its program.
#include "catalog/program_extras.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/list_changes.h"
#include "support/catalog_state.h"

namespace {

ProgramExtras record(std::wstring path) {
    ProgramExtras r;
    r.path = std::move(path);
    return r;
}

}  // namespace

TEST(ProgramExtrasText, WritesWhatItReadsBack) {
    resetCatalogueState();
    ProgramExtras notepad = record(L"C:\\Notepad\\notepad.exe");
    notepad.arguments = "/a \"b c\"\t%d";
    notepad.keywords = "editor text";
    notepad.pin = 2;
    ProgramExtras tea = record(L"D:\\Çay\\çay.exe");
    tea.description = "Çay demleyici";
    tea.product = "\xEF\xBB\xBFÇay";
    tea.versionRead = true;
    ASSERT_TRUE(putProgramExtras(notepad));
    ASSERT_TRUE(putProgramExtras(tea));
    const std::string text = formatProgramExtras();
    EXPECT_EQ(text,
              "C:\\Notepad\\notepad.exe\targuments=/a \"b c\"%09%25d\tkeywords=editor text\tpin=2\r\n"
              "D:\\Çay\\çay.exe\tdescription=Çay demleyici\tproduct=%EF\xBB\xBFÇay\tversion=read\r\n");
    ASSERT_TRUE(parseProgramExtras(text));
    ASSERT_EQ(programExtras.size(), 2u);
    EXPECT_EQ(programExtras[0].arguments, notepad.arguments);
    EXPECT_EQ(programExtras[0].pin, 2u);
    EXPECT_EQ(programExtras[1].product, tea.product);
    EXPECT_TRUE(programExtras[1].versionRead);
    EXPECT_EQ(formatProgramExtras(), text);
}

// A newer launcher's fields survive this one's save, in their place; blank
// lines, a byte-order mark and bare LF line ends are read; the later of two
// lines for one program counts, and of one key twice the later value.
TEST(ProgramExtrasText, KeepsWhatItDoesNotKnow) {
    resetCatalogueState();
    ASSERT_TRUE(
        parseProgramExtras("\xEF\xBB\xBF"
                           "C:\\a.exe\tcolour=red\targuments=-x\tcolour=blue\n"
                           "\n"
                           "C:\\b.exe\tpin=1\n"
                           "c:/B.EXE\tkeywords=second\r\n"
        "C:\\c.exe\tne%09w=%25\r\n"));
    EXPECT_EQ(formatProgramExtras(),
              "C:\\a.exe\targuments=-x\tcolour=blue\r\n"
              "c:/B.EXE\tkeywords=second\r\n"
              "C:\\c.exe\tne%09w=%25\r\n");
}

// A damaged file gives no records at all (the file side moves it aside).
TEST(ProgramExtrasText, DamagedTextLeavesNone) {
    struct Case {
        const char* name;
        std::string text;
    } const cases[] = {
        {"empty path", "\targuments=x\r\n"},
        {"a path alone", "C:\\a.exe\r\n"},
        {"a field without =", "C:\\a.exe\targuments\r\n"},
        {"an empty key", "C:\\a.exe\t=x\r\n"},
        {"an empty field", "C:\\a.exe\t\targuments=x\r\n"},
        {"a pin of 0", "C:\\a.exe\tpin=0\r\n"},
        {"a pin with a sign", "C:\\a.exe\tpin=+1\r\n"},
        {"a pin too large", "C:\\a.exe\tpin=1000000\r\n"},
        {"a pin that is no number", "C:\\a.exe\tpin=first\r\n"},
        {"version other than read", "C:\\a.exe\tversion=no\r\n"},
        {"unknown escape", "C:\\a.exe\targuments=%41\r\n"},
        {"cut escape", "C:\\a.exe%2\targuments=x\r\n"},
        {"bytes that are no UTF-8", "C:\\a.exe\tkeywords=\xFF\r\n"},
        {"a zero byte", std::string("C:\\a\0.exe\tpin=1\r\n", 17)},
        {"damage after good lines", "C:\\a.exe\tpin=1\r\ngarbage\r\n"},
    };
    for (const Case& c : cases) {
        parseProgramExtras("C:\\old.exe\tpin=1\r\n");
        EXPECT_FALSE(parseProgramExtras(c.text)) << c.name;
        EXPECT_TRUE(programExtras.empty()) << c.name;
    }
}

// A record follows its program (Edit path, a drive move), goes with it
// (Hide, a removal kept in memory) and comes back whole; a change that
// changes nothing is no change.
TEST(ProgramExtras, FollowsItsProgram) {
    resetCatalogueState();
    ProgramExtras a = record(L"C:\\Apps\\A\\a.exe");
    a.arguments = "-v";
    a.pin = 1;
    ASSERT_TRUE(putProgramExtras(a));
    EXPECT_FALSE(putProgramExtras(a)) << "the same record again";
    ASSERT_TRUE(putProgramExtras([] {
        ProgramExtras b = record(L"C:\\Apps\\B\\b.exe");
        b.keywords = "bee";
        return b;
    }()));

    uint64_t version = programExtrasVersion();
    EXPECT_TRUE(moveProgramExtras(L"c:/apps/a/A.EXE", L"E:\\Apps\\A\\a.exe"));
    EXPECT_GT(programExtrasVersion(), version);
    EXPECT_EQ(programExtrasOf(L"C:\\Apps\\A\\a.exe"), nullptr);
    ASSERT_NE(programExtrasOf(L"e:\\apps\\a\\a.exe"), nullptr);
    EXPECT_EQ(programExtrasOf(L"E:\\Apps\\A\\a.exe")->arguments, "-v");
    EXPECT_FALSE(moveProgramExtras(L"C:\\none.exe", L"C:\\other.exe"));

    // Moved onto a program that had a record of its own: the moved one counts.
    EXPECT_TRUE(moveProgramExtras(L"E:\\Apps\\A\\a.exe", L"C:\\Apps\\B\\b.exe"));
    ASSERT_EQ(programExtras.size(), 1u);
    EXPECT_EQ(programExtras[0].arguments, "-v");
    EXPECT_EQ(programExtras[0].keywords, "");

    ProgramExtras taken = takeProgramExtras(L"C:\\Apps\\B\\b.exe");
    EXPECT_EQ(taken.pin, 1u);
    EXPECT_TRUE(programExtras.empty());
    EXPECT_TRUE(takeProgramExtras(L"C:\\Apps\\B\\b.exe").empty());
    taken.path = L"C:\\Apps\\B2\\b.exe";
    EXPECT_TRUE(putProgramExtras(taken));
    ASSERT_NE(programExtrasOf(L"C:\\Apps\\B2\\b.exe"), nullptr);

    version = programExtrasVersion();
    EXPECT_TRUE(putProgramExtras(record(L"C:\\Apps\\B2\\b.exe"))) << "an empty record drops it";
    EXPECT_TRUE(programExtras.empty());
    EXPECT_GT(programExtrasVersion(), version);
    EXPECT_FALSE(putProgramExtras(record(L"C:\\x.exe"))) << "nothing to drop";
}

TEST(ProgramExtras, ChangeFolderForgetsTheProgramsNoLongerListed) {
    resetCatalogueState();
    appendEntry(makeEntry("Kept", L"C:\\Apps\\Kept\\kept.exe"));
    ProgramExtras kept = record(L"C:\\Apps\\Kept\\kept.exe");
    kept.pin = 1;
    ProgramExtras gone = record(L"C:\\Old\\Gone\\gone.exe");
    gone.pin = 2;
    putProgramExtras(kept);
    putProgramExtras(gone);
    EXPECT_TRUE(forgetUnlistedPrograms());
    ASSERT_EQ(programExtras.size(), 1u);
    EXPECT_EQ(programExtras[0].path, kept.path);
    EXPECT_FALSE(forgetUnlistedPrograms());
    resetCatalogueState();
}
