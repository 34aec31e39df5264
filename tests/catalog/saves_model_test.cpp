// The files beside settings.ini against a plain model of what the user did
// (support/saves_model.h): sequences written by hand for the cases that lost
// lists before the one save path, then many random ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/saves_model.h"

namespace {

std::vector<uint8_t> ops(std::initializer_list<std::pair<Op, uint8_t>> steps) {
    std::vector<uint8_t> bytes;
    for (const auto& [op, argument] : steps) {
        bytes.push_back(static_cast<uint8_t>(op));
        bytes.push_back(argument);
    }
    return bytes;
}

constexpr uint8_t SAME_LETTER = 0, OTHER_LETTER = 1;

}  // namespace

// The stick used as E: with a pin and kept arguments, started as F:, a
// Rename, then F: again and E: again. Each command saving only the files it
// chose left programs.txt on E: while drive.txt said F: (the records were
// lost at the next start); the one save keeps them.
TEST(SavesModel, AMoveThenARenameKeepsTheRecords) {
    const std::vector<uint8_t> sequence = ops({{Op::Add, 0},
                                               {Op::Add, 1},
                                               {Op::TogglePin, 0},
                                               {Op::KeepArguments, 2},  // P1: "-x" (two entries: 2 % 2, 2 / 2)
                                               {Op::RememberPick, 0},
                                               {Op::Restart, OTHER_LETTER},
                                               {Op::Rename, 0},
                                               {Op::Restart, SAME_LETTER},
                                               {Op::Restart, OTHER_LETTER}});
    EXPECT_EQ(replaySaves(sequence, SaveChoice::OneSave), "");
    const std::string lost = replaySaves(sequence, SaveChoice::TodaysChoices);
    EXPECT_NE(lost, "") << "each command's own choice of files kept the records too";
    EXPECT_NE(lost.find("record"), std::string::npos) << lost;
}

// Saves that fail: one file for one change (owed, and made at the next
// change), and one file, or the whole stick, until the exit, right after a
// move to another letter (programs.txt or settings.ini left on the old letter
// must still move at the next start, whichever letter it is on).
TEST(SavesModel, FailedSavesAreOwedAndFilesLeftOnTheOldLetterMove) {
    for (uint8_t which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        const std::vector<uint8_t> once = ops({{Op::Add, 0},
                                               {Op::FailNextSave, which},
                                               {Op::TogglePin, 0},
                                               {Op::RememberPick, 0},
                                               {Op::Rename, 0},
                                               {Op::KeepKeywords, 1},
                                               {Op::Restart, OTHER_LETTER}});
        EXPECT_EQ(replaySaves(once, SaveChoice::OneSave), "");
        for (const uint8_t back : {SAME_LETTER, OTHER_LETTER}) {
            const std::vector<uint8_t> untilExit = ops({{Op::Add, 0},
                                                        {Op::Add, 6},  // a program on C:, which stays
                                                        {Op::TogglePin, 0},
                                                        {Op::KeepArguments, 3},
                                                        {Op::RememberPick, 4},
                                                        {Op::Restart, OTHER_LETTER},
                                                        {Op::FailUntilExit, which},
                                                        {Op::KeepKeywords, 2},
                                                        {Op::Rename, 1},
                                                        {Op::Restart, back},
                                                        {Op::Restart, OTHER_LETTER}});
            EXPECT_EQ(replaySaves(untilExit, SaveChoice::OneSave), "") << "back on the " << int(back);
        }
    }
}

// Two entries that become one path in a move: the list keeps the first in
// list order, and programs.txt that entry's record; the other's record stays
// only when the kept one had none.
TEST(SavesModel, TwoEntriesThatBecomeOneKeepTheFirstOnesRecord) {
    EXPECT_EQ(replaySaves(ops({{Op::Add, 2},
                               {Op::TogglePin, 0},
                               {Op::KeepArguments, 1},
                               {Op::TwinAndMove, 2},
                               {Op::Restart, OTHER_LETTER}}),
                          SaveChoice::OneSave),
              "");
    // Renamed "Zulu", it comes after the other "P2", which has no record: its own is kept.
    EXPECT_EQ(
        replaySaves(
            ops({{Op::Add, 2}, {Op::TogglePin, 0}, {Op::Rename, 5}, {Op::TwinAndMove, 2}, {Op::Restart, OTHER_LETTER}}),
            SaveChoice::OneSave),
        "");
}

// Random sequences of every operation. The fuzz target (fuzz/saves_model_fuzz.cpp)
// goes on where these stop.
TEST(SavesModel, RandomSequencesAgreeWithTheModel) {
    std::mt19937 random(20270104);
    for (int run = 0; run < 400; ++run) {
        std::vector<uint8_t> bytes(2 * (10 + random() % 60));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        const std::string failure = replaySaves(bytes, SaveChoice::OneSave);
        ASSERT_EQ(failure, "") << "run " << run;
    }
}
