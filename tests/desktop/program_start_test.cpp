// How a program is handed to the shell (verb, arguments, working folder) and
// what a drop onto the window does.
#include "desktop/program_start.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"

TEST(ProgramStart, EachWayHasItsVerb) {
    struct Case {
        StartWay way;
        const wchar_t* verb;
    } const cases[] = {
        {StartWay::Open, L"open"},
        {StartWay::RunAsAdministrator, L"runas"},
        {StartWay::RunAsOtherUser, L"runasuser"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(startVerb(c.way), c.verb);
        EXPECT_STREQ(programStart(c.way, L"C:\\Tools\\a.exe", "", "").verb, c.verb);
    }
}

TEST(ProgramStart, RunsInTheProgramsOwnFolderWithKeptThenTypedArguments) {
    struct Case {
        const wchar_t* path;
        const char* kept;
        const char* typed;
        const wchar_t* parameters;
        const wchar_t* directory;
    } const cases[] = {
        {L"C:\\Tools\\Portable\\app.exe", "", "", L"", L"C:\\Tools\\Portable"},
        {L"C:\\app.exe", "", "", L"", L"C:\\"},  // a root is never cut
        {L"D:/Games/x/x.exe", "", "", L"", L"D:/Games/x"},
        {L"\\\\server\\share\\t\\t.exe", "", "", L"", L"\\\\server\\share\\t"},
        {L"C:\\T\\a.exe", "--profile work", "", L"--profile work", L"C:\\T"},
        {L"C:\\T\\a.exe", "", "file.txt", L"file.txt", L"C:\\T"},
        {L"C:\\T\\a.exe", "--profile work", "file.txt", L"--profile work file.txt", L"C:\\T"},
        // Exactly as written: quotes and inner spaces unchanged.
        {L"C:\\T\\a.exe", "-a  \"x y\"", " \"C:\\b c.txt\"", L"-a  \"x y\"  \"C:\\b c.txt\"", L"C:\\T"},
        {L"C:\\T\\a.exe", "\xC3\xA7", "\xE2\x82\xAC", L"\u00E7 \u20AC", L"C:\\T"},
    };
    for (const Case& c : cases) {
        const ProgramStart start = programStart(StartWay::Open, c.path, c.kept, c.typed);
        EXPECT_EQ(start.file, c.path);
        EXPECT_EQ(start.parameters, c.parameters) << c.kept << " | " << c.typed;
        EXPECT_EQ(start.directory, c.directory);
    }
}

namespace {

// The arguments after the program's name as Microsoft documents their
// reading ("Parsing C++ command-line arguments"; CommandLineToArgvW reads
// them the same way): 2n backslashes before a quote give n and the quote
// opens or closes quoting, 2n+1 give n and a literal quote, backslashes
// before anything else are themselves.
std::vector<std::wstring> readArguments(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
        if (i == line.size()) return arguments;
        std::wstring argument;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
            size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == L'"') {
                argument.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1)
                    argument += L'"';
                else
                    quoted = !quoted;
                ++i;
            } else {
                argument.append(backslashes, L'\\');
                if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) argument += line[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

}  // namespace

TEST(ProgramStart, PathsAreQuotedSoThatTheProgramReadsThemBack) {
    struct Case {
        const wchar_t* path;
        const wchar_t* quoted;
    } const cases[] = {
        {L"C:\\a.txt", L"\"C:\\a.txt\""},
        {L"C:\\My Files\\a b.txt", L"\"C:\\My Files\\a b.txt\""},
        // A run of backslashes before the closing quote is doubled; inner ones stay.
        {L"D:\\", L"\"D:\\\\\""},
        {L"C:\\a b\\", L"\"C:\\a b\\\\\""},
        {L"\\\\server\\share\\", L"\"\\\\server\\share\\\\\""},
        {L"C:\\x\\\\", L"\"C:\\x\\\\\\\\\""},
        // What no path holds is still read back: a quote, backslashes before it.
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"", L"\"\""},
    };
    std::vector<std::wstring> all;
    for (const Case& c : cases) {
        EXPECT_EQ(quotedArgument(c.path), c.quoted);
        EXPECT_EQ(readArguments(quotedArgument(c.path)), std::vector<std::wstring>{c.path});
        all.push_back(c.path);
    }
    // One after the other, each comes back alone: none takes the next one along.
    EXPECT_EQ(readArguments(utf8ToWide(quotedPaths(all))), all);
#ifdef _WIN32
    // And the system's own reader, after a program's name.
    int count = 0;
    const std::wstring line = L"x.exe " + utf8ToWide(quotedPaths(all));
    wchar_t** read = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<std::wstring>(read + 1, read + count), all);
    LocalFree(read);
#endif
    EXPECT_EQ(quotedPaths({}), "");
    EXPECT_EQ(quotedPaths({L"D:\\", L"C:\\a.txt"}), "\"D:\\\\\" \"C:\\a.txt\"");
    EXPECT_EQ(quotedPaths({L"C:\\\u00C7ay.txt"}),
              "\"C:\\\xC3\x87"
              "ay.txt\"");
}

TEST(ProgramStart, ADropStartsTheRowOrAddsProgramsOrDoesNothing) {
    // The list at (0, 100), 480 x 500, scrolled by 30, rows 40 high, 5 shown:
    // rows cover list y 0..200 (screen 70..270 after the scroll).
    DropPlace place;
    place.listX = 0;
    place.listY = 100;
    place.listWidth = 480;
    place.listHeight = 500;
    place.scroll = 30;
    place.rowHeight = 40;
    place.rowCount = 5;
    place.firstDrawnRow = 0;
    place.drawnRows = {L"C:\\R0\\r0.exe", L"C:\\R1\\r1.exe", L"C:\\R2\\r2.exe", L"C:\\R3\\r3.exe", L"C:\\R4\\r4.exe"};
    const std::vector<std::wstring> text = {L"C:\\a.txt", L"C:\\b c.doc"};
    const std::vector<std::wstring> mixed = {L"C:\\a.txt", L"C:\\T\\Tool.EXE", L"C:\\U\\u.exe", L"C:\\exe"};
    struct Case {
        const char* name;
        float x, y;
        std::vector<std::wstring> files;
        DropKind kind;
        int row;
        std::vector<std::wstring> passed;
    } const cases[] = {
        {"first row in view", 10, 100, text, DropKind::StartRow, 0, text},
        {"row under the point, scroll counted", 10, 151, text, DropKind::StartRow, 2, text},
        {"a program onto a row starts the row's program with it", 10, 265, mixed, DropKind::StartRow, 4, mixed},
        {"below the last row: programs are added",
         10,
         270,
         mixed,
         DropKind::AddPrograms,
         -1,
         {L"C:\\T\\Tool.EXE", L"C:\\U\\u.exe"}},
        {"below the last row, no program: nothing", 10, 400, text, DropKind::Nothing, -1, {}},
        {"above the list: nothing", 10, 99, mixed, DropKind::Nothing, -1, {}},
        {"right of the list: nothing", 480, 150, mixed, DropKind::Nothing, -1, {}},
        {"below the list: nothing", 10, 600, mixed, DropKind::Nothing, -1, {}},
        {"no files", 10, 150, {}, DropKind::Nothing, -1, {}},
    };
    for (const Case& c : cases) {
        place.x = c.x;
        place.y = c.y;
        const DropAction action = decideDrop(place, c.files);
        EXPECT_EQ(action.kind, c.kind) << c.name;
        EXPECT_EQ(action.row, c.row) << c.name;
        EXPECT_EQ(action.files, c.passed) << c.name;
        EXPECT_EQ(action.program, c.row < 0 ? std::wstring() : place.drawnRows[static_cast<size_t>(c.row)]) << c.name;
    }
    place.rowCount = 0;  // an empty list is all "below the rows"
    place.x = 10;
    place.y = 100;
    EXPECT_EQ(decideDrop(place, mixed).kind, DropKind::AddPrograms);
}

// A drop goes to the program the row showed in the frame the user saw, not
// to what the list holds after a folder update in between: the row is found
// among the rows that frame drew, by their programs; a row it did not draw
// takes nothing.
TEST(ProgramStart, ADropGoesToTheRowTheUserSaw) {
    DropPlace place;
    place.listY = 100;
    place.listWidth = 480;
    place.listHeight = 120;  // three rows in view
    place.rowHeight = 40;
    place.rowCount = 100;
    place.scroll = 400;  // rows 10, 11 and 12 in view
    place.firstDrawnRow = 10;
    place.drawnRows = {L"C:\\Ten\\ten.exe", L"C:\\Eleven\\eleven.exe", L"C:\\Twelve\\twelve.exe"};
    const std::vector<std::wstring> files = {L"D:\\"};
    struct Case {
        const char* name;
        float y;
        int firstDrawn;
        DropKind kind;
        const wchar_t* program;
    } const cases[] = {
        {"the first row in view", 100, 10, DropKind::StartRow, L"C:\\Ten\\ten.exe"},
        {"the middle one", 145, 10, DropKind::StartRow, L"C:\\Eleven\\eleven.exe"},
        {"the last one", 219, 10, DropKind::StartRow, L"C:\\Twelve\\twelve.exe"},
        {"a row the frame did not draw", 100, 11, DropKind::Nothing, L""},
        {"drawn from further up", 219, 9, DropKind::Nothing, L""},
    };
    for (const Case& c : cases) {
        place.y = c.y;
        place.firstDrawnRow = c.firstDrawn;
        const DropAction action = decideDrop(place, files);
        EXPECT_EQ(action.kind, c.kind) << c.name;
        EXPECT_EQ(action.program, c.program) << c.name;
    }
}
