// What a program's entry carries beyond its settings.ini line: the arguments
// it is always started with, the user's keywords for it, its place among the
// pinned programs, and the names its own executable gives it. Kept per
// program path (compared as containsPath compares them), so it follows an
// entry whatever it is named, and settings.ini keeps exactly the bytes it
// always had.
//
// It lives in "programs.txt" beside settings.ini. One line per program, in
// the order the programs were first given something:
//
//   <path> TAB <key>=<value> [TAB <key>=<value>]...
//
//   arguments=<text>     passed before any typed on a start, as written;
//                        at most PROGRAM_ARGUMENTS_LIMIT bytes (8,191: the
//                        longest command cmd.exe takes), which is what the
//                        Arguments box holds
//   keywords=<words>     the user's own words for the program, apart by
//                        blanks; at most PROGRAM_KEYWORDS_LIMIT bytes
//                        (1,023), what the Keywords box holds
//   pin=<n>              pinned; n (1 and up) orders the pinned programs
//   description=<text>   the FileDescription of the executable's version resource
//   product=<text>       its ProductName
//   version=read         the version resource was read (whether or not it
//                        had names), so that it is not read again
//   started=<n>          started lately; the higher n, the later (1 to
//                        999999; only the last few starts keep one, see
//                        catalog/recent_starts.h)
//
// UTF-8, CR LF line ends (bare LF read too), no byte-order mark (one at the
// start is skipped); the fields are escaped as catalog/line_fields.h says.
// A key this version does not know is kept with its value, in its place, and
// written back, so a newer launcher's fields survive an older one's save.
// The limits are in bytes of UTF-8, so a box that holds them never cuts a
// character, and a value over its limit is never cut either: its line is
// damaged. Blank lines are skipped; of two lines for one path the later one
// counts, and of one key twice in a line the later one. Anything else (a
// line with an empty path or no field, a field without '=' or with an empty
// key, a pin or a start that is no number from 1 to 999999, a value over its limit,
// bytes that are no UTF-8) is a damaged line: it costs only itself. The
// other lines are read, and the damaged ones are kept for the user in
// "programs.txt.bad" (catalog/side_file.h). A program left with nothing is
// not written.
//
// Pure state and text, free of platform calls; saved through catalog/saves.h.
//
//   programExtrasOf(path)       the record of the program at path, or null.
//   programExtrasCopyOf(path)   a copy of that record to change and put
//                               back, or an empty one with that path.
//   putProgramExtras(extras)    replaces the record of extras.path with
//                               extras (a record with nothing in it drops
//                               it); false when nothing changed.
//   moveProgramExtras(from, to) the record of the program at from now
//                               belongs to the one at to (Edit path, a drive
//                               move); a record to already had is replaced.
//                               False when from had none.
//   takeProgramExtras(path)     removes the record of path and answers it
//                               (an empty one with that path when there was
//                               none): the entry was hidden, or removed and
//                               kept in memory to be given back.
//   takeProgramExtrasAll(paths) takeProgramExtras for many paths in one
//                               pass: the records in the order of paths.
//   forgetProgramExtrasUnless(listed)
//                               drops the records of programs listed()
//                               denies (Change folder: catalog/list_changes.h
//                               asks the catalogue); false when none.
//   repathProgramExtras(movedPath, keptFrom)
//                               each record moves to movedPath(path) where
//                               that is not empty (a drive move), in its
//                               place. Of records that end on one path the
//                               one whose path was *keptFrom(that path)
//                               stays (the entry the catalogue kept), else
//                               the first in file order. Linear; false when
//                               none moved.
//   programExtrasVersion()      grows with every change of the records, so a
//                               reader can tell in one comparison whether
//                               anything changed since it last looked.
//   putProgramExtrasUnseen(extras)
//                               putProgramExtras, but the version grows only
//                               at the next seeProgramExtras(): a change the
//                               list shows the next time the window is
//                               shown, not under the user's eyes (a start,
//                               catalog/recent_starts.h).
//   seeProgramExtras()          lets the version grow for the unseen changes
//                               since the last call; false when there were
//                               none.
//   programExtrasChangeCount()  grows with every change, seen or not: what
//                               the save of programs.txt looks at.
//
//   formatProgramExtras()       the file's bytes for the current records.
//   parseProgramExtras(text[, damaged])
//                               replaces the records with those of the
//                               text's good lines; false when a line was
//                               damaged, each such line then appended to
//                               damaged as it stood, with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern const char* const PROGRAM_EXTRAS_FILE;  // "programs.txt"
constexpr unsigned PROGRAM_PIN_LIMIT = 999999;
constexpr unsigned PROGRAM_STARTED_LIMIT = 999999;
constexpr size_t PROGRAM_ARGUMENTS_LIMIT = 8191;  // bytes
constexpr size_t PROGRAM_KEYWORDS_LIMIT = 1023;   // bytes

struct ProgramExtras {
    std::wstring path;
    std::string arguments;
    std::string keywords;
    unsigned pin = 0;  // 0: not pinned
    std::string description;
    std::string product;
    bool versionRead = false;
    unsigned started = 0;  // 0: not among the recent starts (catalog/recent_starts.h)
    // Fields of keys this version does not know, in the order read.
    std::vector<std::pair<std::string, std::string>> otherFields;

    bool empty() const {
        return arguments.empty() && keywords.empty() && pin == 0 && description.empty() && product.empty() &&
               !versionRead && started == 0 && otherFields.empty();
    }
};

// In the order of the file; read-only outside program_extras.cpp.
extern const std::vector<ProgramExtras>& programExtras;

const ProgramExtras* programExtrasOf(const std::wstring& path);
ProgramExtras programExtrasCopyOf(const std::wstring& path);
bool putProgramExtras(ProgramExtras extras);
bool moveProgramExtras(const std::wstring& from, const std::wstring& to);
ProgramExtras takeProgramExtras(const std::wstring& path);
std::vector<ProgramExtras> takeProgramExtrasAll(const std::vector<std::wstring>& paths);
bool forgetProgramExtrasUnless(const std::function<bool(const std::wstring&)>& listed);
bool repathProgramExtras(const std::function<std::wstring(const std::wstring&)>& movedPath,
                         const std::function<const std::wstring*(const std::wstring& to)>& keptFrom);
uint64_t programExtrasVersion();
bool putProgramExtrasUnseen(ProgramExtras extras);
bool seeProgramExtras();
uint64_t programExtrasChangeCount();

std::string formatProgramExtras();
bool parseProgramExtras(std::string_view text, std::string* damaged = nullptr);
