// A fresh, empty folder under the system's temporary folder that is the
// current directory while the object lives, and is removed afterwards. The
// program resolves settings.ini, the language files and icons against the
// current directory, so each test works in a folder of its own.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Writes bytes to a file (binary, created or truncated).
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// The whole file, or "<missing>" when it cannot be read.
std::string readBytes(const std::filesystem::path& file);

// The folder of the running test program, where the build puts the files the
// tests read (the shipped language files, the icon probe program).
std::filesystem::path testProgramFolder();
