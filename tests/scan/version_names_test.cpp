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
