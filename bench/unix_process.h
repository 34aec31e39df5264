// What the benchmarks that watch the real program read of it from the Unix
// side. Wine answers GetProcessTimes and the memory counters for another
// process with zeros or its own view, so the figures are the Unix
// processes' own, read from /proc (Z:\proc under Wine).
//
//   readProcFile(path)          the whole of a small file of /proc
//   procPath(pid, file)         Z:\proc\<pid>\<file>
//   commandLineOf(pid)          a process's arguments
//   baseName(path), lowered(text)
//   findUnixProcess(wanted)     the first process for which wanted(pid)
//                               holds, or 0
//   environmentVariable(name)   "" when unset
//   unixCpuSeconds(pid)         user and kernel CPU seconds of a process (all
//                               its threads); negative when it is not there
//   unixResidentMegabytes(pid, field)
//                               its resident memory in MB: VmRSS, or the
//                               part in anonymous memory (RssAnon) or in
//                               mapped files (RssFile); negative when it is
//                               not there
//   findWineProcess(exe)        the Unix process running the Windows program
//                               at path exe (compared without letter case)
//   waitFor(process, ready)     polls until ready() holds (true) or the
//                               process ends or two minutes pass (false)
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

std::string readProcFile(const std::wstring& path);
std::wstring procPath(int pid, const wchar_t* file);
std::vector<std::string> commandLineOf(int pid);
std::string baseName(const std::string& path);
std::string lowered(std::string text);
std::string environmentVariable(const char* name);
double unixCpuSeconds(int pid);
double unixResidentMegabytes(int pid, const char* field = "VmRSS");
int findWineProcess(const std::wstring& exe);

// The first Unix process for which `wanted` holds, or 0.
template <typename Wanted>
int findUnixProcess(Wanted wanted) {
    WIN32_FIND_DATAW item;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &item);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int found = 0;
    do {
        const int pid = _wtoi(item.cFileName);
        if (pid > 0 && wanted(pid)) found = pid;
    } while (found == 0 && FindNextFileW(search, &item));
    FindClose(search);
    return found;
}

// Polls until `ready` holds or the process ends; false on either failure.
template <typename Ready>
bool waitFor(HANDLE process, Ready ready) {
    const auto start = std::chrono::steady_clock::now();
    while (!ready()) {
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) return false;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) return false;
    }
    return true;
}
