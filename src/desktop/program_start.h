// How the launcher hands a program to the shell, and what a drop onto the
// window asks for. Pure decisions; main_window.cpp makes the calls.
//
// Every start passes the program's own folder (the parent folder of its
// path) as the working folder, so a portable program that reads config.ini
// or .\data where it runs finds its own files and writes nothing beside the
// launcher's. The shell is given no environment block: the program inherits
// the launcher's, which the launcher renews when Windows announces a change
// (desktop/fresh_environment.h).
//
//   startVerb(way)      the shell verb of each way to start: "open" (Enter,
//                       a double-click, a drop), "runas" (Run as
//                       administrator, Windows asks for consent) and
//                       "runasuser" (Run as another user, Windows asks for
//                       the account).
//   joinedArguments(kept, typed)
//                       what the program gets: the arguments kept for it
//                       (programs.txt) and then the ones typed after " -- "
//                       (catalog/typed_arguments.h), one space between them,
//                       each exactly as written.
//   programStart(way, path, kept, typed)
//                       the verb, file, parameters and working folder of the
//                       ShellExecuteW call; parameters empty when there are
//                       none.
//   quotedArgument(text)
//                       text as one argument in double quotes, spelt so that
//                       CommandLineToArgvW (and the C runtime's own parser,
//                       which follows the same rules) reads it back exactly:
//                       a run of backslashes before a quote, or before the
//                       closing quote, is doubled, and a quote inside gets a
//                       backslash. A path that ends in one (D:\) would
//                       otherwise escape the closing quote and take the next
//                       argument with it. Rules: "Parsing C++ command-line
//                       arguments" and CommandLineToArgvW in Microsoft's
//                       documentation. Not for the program's own name (the
//                       first token), which is read up to the next quote
//                       with no escapes.
//   quotedPaths(paths)  paths as arguments (dropped files): each one
//                       quotedArgument, one space apart.
//   decideDrop(place, files)
//                       what a drop of files at a point of the window does,
//                       judged by the list as the last frame showed it (the
//                       frame the user dropped onto): onto a row it starts
//                       the program that row showed then (found by path, so
//                       a row that moved since, in a folder update between
//                       that frame and this one, cannot take another
//                       program's files) with every dropped path; onto the list below the last
//                       row, every dropped program (.exe, any case) is added
//                       as Add application adds a picked one; anything else
//                       (no program among them, a drop outside the list)
//                       does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class StartWay { Open, RunAsAdministrator, RunAsOtherUser };

struct ProgramStart {
    const wchar_t* verb = L"open";
    std::wstring file;
    std::wstring parameters;
    std::wstring directory;
};

const wchar_t* startVerb(StartWay way);
std::string joinedArguments(std::string_view kept, std::string_view typed);
ProgramStart programStart(StartWay way, const std::wstring& path, std::string_view kept, std::string_view typed);
std::wstring quotedArgument(std::wstring_view text);
std::string quotedPaths(const std::vector<std::wstring>& paths);

// Where a drop landed, in client pixels, and the list as the last frame drew it.
struct DropPlace {
    float x = 0, y = 0;
    float listX = 0, listY = 0, listWidth = 0, listHeight = 0;
    float scroll = 0;
    float rowHeight = 1;
    int rowCount = 0;       // shown rows
    int firstDrawnRow = 0;  // the rows drawn (those in view) and their programs
    std::vector<std::wstring> drawnRows;
};

enum class DropKind { Nothing, StartRow, AddPrograms };

struct DropAction {
    DropKind kind = DropKind::Nothing;
    int row = -1;                     // StartRow: the row, as the last frame showed it
    std::wstring program;             // StartRow: the program that row showed
    std::vector<std::wstring> files;  // StartRow: every dropped path; AddPrograms: the programs
};

DropAction decideDrop(const DropPlace& place, const std::vector<std::wstring>& files);
