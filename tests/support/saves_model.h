// The model-based check of the files beside settings.ini: a sequence of what
// a user does (add, rename, hide, pin and unpin, keep arguments and
// keywords, remember a pick, Change folder, carry the stick to another drive
// letter and back, two entries that become one path, saves that fail, a
// restart that reads the files back) is done twice: through the program's
// own code and its one save path (catalog/saves.h), with the files in memory
// (memory_files.h), and on a plain model of what the user did, which knows
// nothing of files. After each restart the two must agree: every entry,
// hidden folder, pin (and the pins' order), argument, keyword and pick the
// model holds is there, and nothing the model removed is.
//
// The model's rules are the user's: the stick's programs follow it to any
// letter; a save that fails leaves that file as it was, so what it alone
// held since is lost at the restart (the program told the user), while the
// other files keep what they saved; when two entries become one path the
// list keeps the first in list order and its record (the other's when it
// had none).
//
//   replaySaves(bytes, choice)
//       does the operations the bytes spell (two bytes each: the operation,
//       then its argument; see saves_model.cpp) and answers the first
//       disagreement found after a restart, or "" when there was none.
//       SaveChoice::TodaysChoices saves after each change only the files
//       each command chose before the one save path existed, to show what
//       that lost.
//   Op                 the operations, for sequences written by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SaveChoice { OneSave, TodaysChoices };

enum class Op : uint8_t {
    Add,            // a program of the stick's \Apps folder or of C: (argument: which)
    Rename,         // an entry gets another name (argument: entry and name)
    Hide,           // an entry
    TogglePin,      // pins an entry, or unpins it
    KeepArguments,  // an entry's kept arguments (argument: entry and text; "" clears)
    KeepKeywords,   // an entry's keywords (the same)
    RememberPick,   // a program started from a query (argument: query and entry)
    ChangeFolder,   // to the stick's \Apps or \Other (argument: which)
    Restart,        // exit and start again (argument: 0 on the same letter, 1 on the other)
    FailNextSave,   // the next change's save of one file fails (argument: which, or all)
    FailUntilExit,  // saves of one file fail until the restart, the exit's save included
    TwinAndMove,    // an entry for a program of \Apps spelled on the other letter, then a
                    // restart there: the two entries become one path
    Count
};

std::string replaySaves(const uint8_t* data, size_t size, SaveChoice choice);
std::string replaySaves(const std::vector<uint8_t>& ops, SaveChoice choice);
