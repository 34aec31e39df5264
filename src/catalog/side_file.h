// The launcher's own line files beside settings.ini (searches.txt,
// programs.txt): read once at start, rewritten whole and crash-safe after a
// change, and never written over when what they hold could not be read.
//
//   loadSideFile(name, parse, file)
//       reads the file and hands its text to parse; no file hands it "".
//       A damaged file (parse answers false) is moved aside to name + ".bad",
//       replacing an older one, and a new file is started with the next save.
//       A file that is there but cannot be read, or a damaged one that cannot
//       be moved aside, is kept: parse gets "" and saves leave it alone.
//   saveSideFile(file, bytes)
//       writes bytes over the file (common/file_io.h); false, writing
//       nothing, when the file is kept.
#pragma once

#include <string>
#include <string_view>

struct SideFile {
    const char* name;
    bool kept = false;  // there, but not read: never written over
};

void loadSideFile(SideFile& file, bool (*parse)(std::string_view));
bool saveSideFile(const SideFile& file, const std::string& bytes);
