#include "unix_process.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"

// The whole of a small file of /proc (their sizes read as 0).
std::string readProcFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::wstring procPath(int pid, const wchar_t* file) { return L"Z:\\proc\\" + std::to_wstring(pid) + L"\\" + file; }

// The arguments of a Unix process, split at their zero bytes.
std::vector<std::string> commandLineOf(int pid) {
    std::vector<std::string> args;
    const std::string bytes = readProcFile(procPath(pid, L"cmdline"));
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// User and kernel CPU seconds of a Unix process (all its threads); negative
// when it is not there.
double unixCpuSeconds(int pid) {
    if (pid == 0) return -1;
    const std::string stat = readProcFile(procPath(pid, L"stat"));
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    unsigned long long user = 0, kernel = 0;
    if (std::sscanf(stat.c_str() + nameEnd + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &kernel) != 2)
        return -1;
    return (user + kernel) / 100.0;  // USER_HZ
}

double unixResidentMegabytes(int pid, const char* field) {
    if (pid == 0) return -1;
    const std::string status = readProcFile(procPath(pid, L"status"));
    const std::string key = std::string("\n") + field + ":";
    const size_t at = status.find(key);
    if (at == std::string::npos) return -1;
    return std::atof(status.c_str() + at + key.size()) / 1024.0;  // kB
}

int findWineProcess(const std::wstring& exe) {
    const std::string wanted = lowered(wideToUtf8(exe));
    return findUnixProcess([&](int pid) {
        const std::vector<std::string> args = commandLineOf(pid);
        return !args.empty() && lowered(args[0]) == wanted;
    });
}
