// The names a program's executable gives itself in its version resource:
// FileDescription ("Text Editor") and ProductName, which find its entry as
// its other names do (catalog/filter.h). They are kept in programs.txt
// (description, product, version=read; catalog/program_extras.h), so a
// start reads no executable: read when an entry is scanned, added or
// re-pointed, and for entries that have none yet (a list from before, a
// file written by hand) a few at a time between frames after the first show.
//
//   chosenTranslation(listed, uiLanguage)
//                            which of the resource's translations to read:
//                            the one in the user's UI language, else one in
//                            the same primary language (English (UK) for
//                            English (US)), else the first one listed.
//                            Pure; 0 for an empty list.
//   readVersionNames(path, description, product)
//                            the two names of the executable at path; false
//                            when it has no version resource, or cannot be
//                            read (then both are empty).
//   takeVersionNames(path)   reads them into the program's record, marked
//                            read whatever was found; false when the record
//                            did not change. The caller saves.
//   readMissingVersionNames(most)
//                            reads them for up to most entries whose record
//                            is not marked read, each tried once a run (an
//                            unplugged drive is tried again at the next
//                            start), walking on from where the last call
//                            stopped (from the top again when the list
//                            changed), so a fill of 10,000 costs one walk.
//                            What it read is written in batches
//                            (namesWriteDue); answers whether entries are
//                            left to read.
//   namesWriteDue(owed, left, nowMs, lastWriteMs)
//                            whether names read but not yet written are
//                            written now: at the end of a fill (nothing
//                            left), else once NAMES_WRITE_EVERY_MS passed
//                            since the last write, or since the fill began
//                            (lastWriteMs). Rewriting programs.txt, which
//                            holds every record, after every few names
//                            would write it thousands of times to the
//                            stick it lives on. Pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VersionTranslation {
    uint16_t language;  // a LANGID
    uint16_t codePage;
};

size_t chosenTranslation(const std::vector<VersionTranslation>& listed, uint16_t uiLanguage);

bool readVersionNames(const std::wstring& path, std::string& description, std::string& product);
bool takeVersionNames(const std::wstring& path);
bool readMissingVersionNames(size_t most);

constexpr uint64_t NAMES_WRITE_EVERY_MS = 5000;
bool namesWriteDue(bool owed, bool left, uint64_t nowMs, uint64_t lastWriteMs);
