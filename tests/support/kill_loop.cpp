/*
 * Runs one child process per round and polls for files to choose the moment of the kill. The child
 * inherits the current directory, and the marker, the watched file and the saved files are all
 * found there, so the caller must already be in its test folder. Any failure ends the run at that
 * round.
 */
#include "support/kill_loop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

bool exists(const wchar_t* file) { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; }

constexpr DWORD READY_DEADLINE_MS = 120000;  // Wine starts slowly on a busy machine
constexpr DWORD WATCH_DEADLINE_MS = 10000;

}  // namespace

bool killSavesRepeatedly(const std::wstring& arguments, const std::wstring& watched, int rounds,
                         const std::function<void(int round)>& check, KillTally& tally, std::string& failure) {
    const std::wstring program = (testProgramFolder() / L"save_loop.exe").native();
    for (int round = 0; round < rounds; ++round) {
        // A marker left by the round before would make the new process look ready at once.
        DeleteFileW(L"ready");
        // CreateProcessW may write into the command line, so it gets a string of its own each
        // round.
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            failure = "save_loop.exe did not start";
            return false;
        }
        const DWORD started = GetTickCount();
        // The 5 ms wait paces the polling and also ends it when the process exits early.
        while (!exists(L"ready") && WaitForSingleObject(process.hProcess, 5) == WAIT_TIMEOUT &&
               GetTickCount() - started < READY_DEADLINE_MS) {
        }
        bool ready = exists(L"ready");
        if (ready) {
            if (round % 2 == 0) {
                // Delays spread over 0 to 30 ms: round 2 waits 14, round 6 waits 42 % 31 = 11.
                Sleep(static_cast<DWORD>(round * 7 % 31));
            } else {
                const DWORD watching = GetTickCount();
                // Polls without sleeping, as the file may exist only briefly.
                while (!exists(watched.c_str()) && GetTickCount() - watching < WATCH_DEADLINE_MS) {
                }
            }
        }
        TerminateProcess(process.hProcess, 9);
        // TerminateProcess returns before the process is gone; check must not run while it still
        // holds files.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        if (!ready) {
            failure = "save_loop.exe never got to saving";
            return false;
        }
        ++tally.kills;
        if (exists(watched.c_str())) ++tally.insideWrite;
        check(round);
        // An ASSERT inside check leaves only check: the rounds end here.
        if (testing::Test::HasFatalFailure()) {
            failure = "the check failed after kill " + std::to_string(round);
            return false;
        }
    }
    return true;
}
