// The launcher's own line files beside settings.ini (searches.txt,
// programs.txt, drive.txt): read once at start, rewritten whole and
// crash-safe when what they hold changed, and never written over when what
// they hold could not be read. Saved only through catalog/saves.h.
//
//   loadSideFile(file)
//       reads the file and hands its text to file.parse; no file hands it "".
//       A damaged line costs only itself: parse keeps the good lines and
//       hands back the damaged ones, which are added at the end of
//       name + ".bad" under a line with the date and time (damagedLinesNote;
//       an older .bad is never replaced, only added to), and the file is
//       written again at once without them, so that the next start does not
//       add them twice (if that write fails, it stays owed). When the .bad
//       cannot be written (or an older one is there but cannot be read), the
//       file is kept. A parse that answers false with no damaged lines (a
//       file read as a whole, drive.txt) has the file moved aside to
//       name + ".bad" instead, replacing an older one. A file that is there
//       but cannot be read, or a damaged one that cannot be moved aside, is
//       kept: parse gets "" and saves leave it alone.
//       When the file is absent and name + ".new" (what a save cut short on a
//       pulled stick leaves) is complete, that is read instead (recovered),
//       and the next save first renames it into place, so that the only copy
//       is never truncated. Complete: empty, or ending with a line feed (a
//       save writes the line end last), and parsed whole.
//   sideFileOwed(file)
//       whether memory holds what the file does not: the bytes format() gives
//       differ from those read or last written, or a recovered .new is not in
//       place yet. Never for a kept file. Formats only when version() moved.
//   saveSideFile(file)
//       writes what is owed (common/file_io.h): Clean when nothing was,
//       Written, Failed (the file is as it was, and the save stays owed), or
//       Kept (never written over).
//   damagedLinesNote(name, lines, when)
//       what a load adds to the .bad: "# <when>: lines of <name> that could
//       not be read, left out of it" on a line, then the lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SideFile {
    const char* name;
    // Reads text into memory; false when a line was damaged, each such line
    // appended to damaged (when not null) as it stood, with CR LF.
    bool (*parse)(std::string_view text, std::string* damaged);
    std::string (*format)();
    uint64_t (*version)();   // grows with every change in memory; null: formatted each time
    bool kept = false;       // there, but not read: never written over
    bool recovered = false;  // read from a complete .new that is not in place yet
    size_t savedHash = 0;    // of format()'s bytes when the file held them last
    uint64_t checkedVersion = ~uint64_t{0};
    bool lastOwed = false;
};

enum class SideFileSave { Clean, Written, Failed, Kept };

void loadSideFile(SideFile& file);
bool sideFileOwed(SideFile& file);
SideFileSave saveSideFile(SideFile& file);

// Whether text a save cut short left is whole by the rule above (the parse aside).
bool sideTextComplete(std::string_view text);
std::string damagedLinesNote(std::string_view name, std::string_view lines, std::string_view when);
