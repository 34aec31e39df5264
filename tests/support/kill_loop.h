// Kills a program in the middle of its saves, many times over: the crash a
// power cut or a killed process makes. Each round starts save_loop.exe (see
// save_loop.cpp) in the current directory with the given arguments, waits
// until it is saving, ends it with TerminateProcess and hands over to check.
// Even rounds kill after a varied delay; odd ones as soon as the replacement
// file being written (watched, e.g. "settings.ini.new") is seen, so that
// some kills surely land inside a write.
#pragma once

#include <functional>
#include <string>

struct KillTally {
    int kills = 0;
    int insideWrite = 0;  // rounds after which the watched file was left behind
};

// Returns false (with a message in failure) when a round could not be run, or
// when check ended in a fatal failure (an ASSERT in it): no round runs after.
bool killSavesRepeatedly(const std::wstring& arguments, const std::wstring& watched, int rounds,
                         const std::function<void(int round)>& check, KillTally& tally, std::string& failure);
