// What a program's entry carries beyond its settings.ini line: read and
// written back byte for byte, fields this version does not know kept, and a
// record that follows its program.
#include "catalog/program_extras.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/list_changes.h"
#include "catalog/line_fields.h"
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

// A damaged line costs only itself: the good lines around it are read, and
// the damaged one is handed back as it stood. A value over its limit is such
// a line, never cut.
TEST(ProgramExtrasText, ADamagedLineCostsOnlyItself) {
    struct Case {
        const char* name;
        std::string line;  // without its line end
    } const cases[] = {
        {"empty path", "\targuments=x"},
        {"a path alone", "C:\\a.exe"},
        {"a field without =", "C:\\a.exe\targuments"},
        {"an empty key", "C:\\a.exe\t=x"},
        {"an empty field", "C:\\a.exe\t\targuments=x"},
        {"a pin of 0", "C:\\a.exe\tpin=0"},
        {"a pin with a sign", "C:\\a.exe\tpin=+1"},
        {"a pin too large", "C:\\a.exe\tpin=1000000"},
        {"a pin that is no number", "C:\\a.exe\tpin=first"},
        {"version other than read", "C:\\a.exe\tversion=no"},
        {"unknown escape", "C:\\a.exe\targuments=%41"},
        {"cut escape", "C:\\a.exe%2\targuments=x"},
        {"bytes that are no UTF-8", "C:\\a.exe\tkeywords=\xFF"},
        {"a zero byte", std::string("C:\\a\0.exe\tpin=1", 16)},
        {"arguments over the limit", "C:\\a.exe\targuments=" + std::string(PROGRAM_ARGUMENTS_LIMIT + 1, 'x')},
        {"keywords over the limit", "C:\\a.exe\tkeywords=" + std::string(PROGRAM_KEYWORDS_LIMIT + 1, 'x')},
        {"garbage", "garbage"},
    };
    for (const Case& c : cases) {
        parseProgramExtras("C:\\old.exe\tpin=1\r\n");
        std::string damaged = "before\r\n";
        EXPECT_FALSE(parseProgramExtras("C:\\b.exe\tpin=2\r\n" + c.line + "\nC:\\c.exe\tkeywords=c\r\n", &damaged))
            << c.name;
        EXPECT_EQ(damaged, "before\r\n" + c.line + "\r\n") << c.name;
        EXPECT_EQ(formatProgramExtras(), "C:\\b.exe\tpin=2\r\nC:\\c.exe\tkeywords=c\r\n") << c.name;
        EXPECT_NE(programExtrasOf(L"c:\\C.exe"), nullptr) << c.name;
    }
    std::string damaged;
    EXPECT_FALSE(parseProgramExtras("x\r\ny\r\n", &damaged));
    EXPECT_TRUE(programExtras.empty());
    EXPECT_EQ(damaged, "x\r\ny\r\n");
}

// The limits are bytes of UTF-8, counted whole: a value exactly at its limit
// reads, one byte more does not, whatever characters fill it. The box that
// edits a value holds the same limit: what the file reads, the box opens
// whole; what it would refuse, the box refuses whole, never cut.
TEST(ProgramExtrasText, TheLimitsOfArgumentsAndKeywords) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    auto repeat = [](const std::string& piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        const char* name;
        const char* key;
        std::string value;
        bool reads;
    } const cases[] = {
        {"arguments at the limit", "arguments", std::string(PROGRAM_ARGUMENTS_LIMIT, 'a'), true},
        {"arguments one over", "arguments", std::string(PROGRAM_ARGUMENTS_LIMIT + 1, 'a'), false},
        {"arguments of 1,100 \"é\"", "arguments", repeat(e, 1100), true},
        {"arguments of two-byte characters up to the limit", "arguments", repeat(e, PROGRAM_ARGUMENTS_LIMIT / 2), true},
        {"a two-byte character across the limit", "arguments", "aa" + repeat(e, PROGRAM_ARGUMENTS_LIMIT / 2), false},
        {"keywords at the limit", "keywords", std::string(PROGRAM_KEYWORDS_LIMIT, 'k'), true},
        {"keywords one over", "keywords", std::string(PROGRAM_KEYWORDS_LIMIT + 1, 'k'), false},
        {"a four-byte character across the limit", "keywords",
         std::string(PROGRAM_KEYWORDS_LIMIT - 3, 'k') + "\xF0\x9F\x98\x80", false},
        {"a four-byte character at the end", "keywords",
         std::string(PROGRAM_KEYWORDS_LIMIT - 4, 'k') + "\xF0\x9F\x98\x80", true},
    };
    for (const Case& c : cases) {
        const std::string line = "C:\\a.exe\t" + std::string(c.key) + "=" + c.value + "\r\n";
        EXPECT_EQ(parseProgramExtras(line), c.reads) << c.name;
        EXPECT_EQ(programExtras.size(), c.reads ? 1u : 0u) << c.name;
        if (c.reads) {
            EXPECT_EQ(formatProgramExtras(), line) << c.name << ": written back whole";
        }
        const size_t boxLimit = std::string(c.key) == "arguments" ? PROGRAM_ARGUMENTS_LIMIT : PROGRAM_KEYWORDS_LIMIT;
        EXPECT_EQ(boxText(c.value, boxLimit), c.reads ? c.value : std::string()) << c.name;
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

// Many records leave in one pass (a reorganised folder): each comes back in
// the order asked, and the others keep their places and their index.
TEST(ProgramExtras, ManyLeaveAtOnce) {
    resetCatalogueState();
    ASSERT_TRUE(parseProgramExtras("F:\\a.exe\tpin=1\r\nF:\\b.exe\tpin=3\r\nC:\\x.exe\tpin=5\r\nD:\\x.exe\tpin=6\r\n"));
    const uint64_t version = programExtrasVersion();
    // A path asked twice, or with no record, gets an empty one with its path.
    const std::vector<ProgramExtras> taken =
        takeProgramExtrasAll({L"D:\\x.exe", L"F:\\none.exe", L"f:\\A.exe", L"F:\\a.exe"});
    EXPECT_GT(programExtrasVersion(), version);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].pin, 6u);
    EXPECT_TRUE(taken[1].empty());
    EXPECT_EQ(taken[1].path, L"F:\\none.exe");
    EXPECT_EQ(taken[2].pin, 1u);
    EXPECT_TRUE(taken[3].empty());
    EXPECT_EQ(formatProgramExtras(), "F:\\b.exe\tpin=3\r\nC:\\x.exe\tpin=5\r\n");
    EXPECT_EQ(programExtrasOf(L"F:\\a.exe"), nullptr);
    ASSERT_NE(programExtrasOf(L"c:\\X.exe"), nullptr);
    EXPECT_EQ(programExtrasOf(L"c:\\X.exe")->pin, 5u);
    const uint64_t after = programExtrasVersion();
    EXPECT_TRUE(takeProgramExtrasAll({L"F:\\none.exe"})[0].empty());
    EXPECT_EQ(programExtrasVersion(), after) << "nothing taken, nothing changed";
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
