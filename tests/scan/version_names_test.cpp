#include "scan/version_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

constexpr uint16_t EN_US = 0x0409, EN_GB = 0x0809, TR = 0x041F, DE = 0x0407, NEUTRAL = 0x0000;

}  // namespace

// The translation in the user's UI language, else one of its primary
// language, else the first one listed.
TEST(VersionNames, ChosenTranslation) {
    const struct {
        std::vector<VersionTranslation> listed;
        uint16_t ui;
        size_t chosen;
    } cases[] = {
        {{{TR, 1200}, {EN_US, 1200}}, EN_US, 1},
        {{{TR, 1200}, {EN_US, 1200}}, TR, 0},
        {{{TR, 1200}, {EN_US, 1200}}, EN_GB, 1},     // English all the same
        {{{EN_GB, 1200}, {EN_US, 1200}}, EN_US, 1},  // the exact one before a cousin listed earlier
        {{{TR, 1200}, {EN_US, 1200}}, DE, 0},        // none: the first one
        {{{NEUTRAL, 1200}}, DE, 0},
        {{{EN_US, 1252}, {EN_US, 1200}}, EN_US, 0},  // two code pages: the first
        {{}, EN_US, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenTranslation(c.listed, c.ui), c.chosen) << std::hex << c.ui << " of " << c.listed.size();
}

// Names read in the background are written at the end of a fill and at most
// once every five seconds while it runs, never after each few entries.
TEST(VersionNames, NamesAreWrittenInBatches) {
    const struct {
        const char* name;
        bool owed, left;
        uint64_t now, lastWrite;
        bool due;
    } cases[] = {
        {"nothing read", false, false, 60000, 0, false},
        {"nothing read, five seconds on", false, true, 60000, 0, false},
        {"read, the fill goes on, a moment after the last write", true, true, 1000, 0, false},
        {"read, the fill goes on, just short of five seconds", true, true, NAMES_WRITE_EVERY_MS - 1, 0, false},
        {"read, the fill goes on, five seconds on", true, true, NAMES_WRITE_EVERY_MS, 0, true},
        {"read, the fill goes on, long after", true, true, 100000, 1000, true},
        {"read, the fill ends at once", true, false, 1, 0, true},
        {"read, the fill ends right after a write", true, false, 5001, 5000, true},
    };
    for (const auto& c : cases) EXPECT_EQ(namesWriteDue(c.owed, c.left, c.now, c.lastWrite), c.due) << c.name;
}
