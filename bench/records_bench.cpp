// What the program records (programs.txt) and the remembered picks
// (searches.txt) cost when 10,000 entries (or the count given) each have a
// record:
//
//   drive move       every entry and its record stored on a letter that is
//                    gone, found on the program's drive (the stick plugged in
//                    under another letter); the existence test answers from
//                    memory, so what is timed is the move itself
//   keep removed     a reorganised folder: every subfolder renamed at once,
//                    so the live folder removes every entry and keeps what
//                    each carried (its record, its picks) to give back
//   give back        the subfolders return under their names: every entry
//                    comes back with its record and picks
//   first fill       the names of every entry's executable read into its
//                    record between frames, a few per turn as the frame loop
//                    asks, from a list that has none yet (a list of the
//                    previous version); the executables are empty files, so
//                    what is timed is the walk and the writes, and the
//                    writes of programs.txt are counted (its write time
//                    looked at after each turn) with the bytes they wrote
//
// Prints "figure<TAB>key<TAB>value<TAB>unit" lines for scripts/bench.sh.
// Usage: records_bench.exe [COUNT]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/catalog.h"
#include "catalog/drive_rebase.h"
#include "catalog/list_changes.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "catalog/search_memory.h"
#include "scan/folder_changes.h"
#include "scan/removed_entries.h"
#include "scan/version_names.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

std::wstring appPath(const std::wstring& folder, int i) {
    wchar_t name[48];
    swprintf(name, 48, L"\\App %05d\\app.exe", i);
    return folder + name;
}

// count entries in folder, each with a record (arguments, keywords, its
// names read, every tenth one pinned) and every fiftieth with a pick.
void fillWithRecords(const std::wstring& folder, int count) {
    clearCatalogue();
    parseProgramExtras("");
    parseSearchMemory("");
    for (int i = 0; i < count; ++i) {
        AppEntry entry;
        entry.name = "App " + std::to_string(i);
        entry.path = appPath(folder, i);
        entry.iconPath = "icons/" + entry.name + ".png";
        ProgramExtras record;
        record.path = entry.path;
        record.arguments = "--portable --profile \"data " + std::to_string(i) + "\"";
        record.keywords = "tool editor";
        record.description = "Application number " + std::to_string(i);
        record.product = "Product " + std::to_string(i);
        record.versionRead = true;
        record.pin = i % 10 == 0 ? static_cast<unsigned>(i / 10 + 1) : 0;
        putProgramExtras(std::move(record));
        if (i % 50 == 0) rememberPick("app " + std::to_string(i), entry.path);
        appendEntry(std::move(entry));
    }
    sortCatalogue();
}

const DriveFacts RECORDED_E{L'E', true, nullptr};

// programs.txt's write time and size; zero when it is not there.
struct FileStamp {
    unsigned long long written = 0, size = 0;
    bool operator!=(const FileStamp& other) const { return written != other.written || size != other.size; }
};

FileStamp stampOf(const char* name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(name, GetFileExInfoStandard, &data)) return {};
    return {(static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                data.ftLastWriteTime.dwLowDateTime,
            (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    // The drive move: stored on E:, the launcher now on F:.
    double move = 1e9;
    size_t moved = 0, pinsKept = 0;
    for (int run = 0; run < 3; ++run) {
        fillWithRecords(L"E:\\Apps", count);
        const auto exists = [](const std::wstring& path) { return path[0] == L'F'; };
        move = std::min(move, secondsOf([&] { moveStoresWithTheDrive(L"F:\\Launcher", exists, RECORDED_E); }));
        moved = 0;
        for (const AppEntry& entry : appList) moved += entry.path[0] == L'F';
        pinsKept = 0;
        for (const ProgramExtras& record : programExtras) pinsKept += record.path[0] == L'F' && record.pin != 0;
    }

    // A reorganised folder: every entry removed and kept, then given back.
    double keep = 1e9, giveBack = 1e9;
    size_t restored = 0;
    for (int run = 0; run < 3; ++run) {
        const std::wstring folder = L"C:\\Apps";
        fillWithRecords(folder, count);
        std::vector<size_t> all(appList.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = i;
        FolderChanges back;
        for (const AppEntry& entry : appList) {
            AppEntry scanned;
            scanned.name = "scanned";
            scanned.path = entry.path;
            back.added.push_back(std::move(scanned));
        }
        keep = std::min(keep, secondsOf([&] { keepRemovedEntries(folder, all, 0); }));
        removeEntries(all);
        giveBack = std::min(giveBack, secondsOf([&] {
                                giveBackRemovedEntries(
                                    folder, back, [](const std::wstring&) { return true; }, 1);
                            }));
        restored = 0;
        for (const AppEntry& entry : back.added) restored += entry.name != "scanned";
    }

    // The first fill of the names, in a folder of empty executables.
    const fs::path root = fs::temp_directory_path() / L"launcher-records-bench";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::current_path(root);
    clearCatalogue();
    parseProgramExtras("");
    parseSearchMemory("");
    for (int i = 0; i < count; ++i) {
        AppEntry entry;
        entry.name = "App " + std::to_string(i);
        entry.path = appPath((root / L"apps").native(), i);
        fs::create_directories(fs::path(entry.path).parent_path());
        CloseHandle(CreateFileW(entry.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ProgramExtras record;  // kept arguments, as a list of the previous version may have
        record.path = entry.path;
        record.arguments = "--portable";
        putProgramExtras(std::move(record));
        appendEntry(std::move(entry));
    }
    sortCatalogue();
    saveProgramExtras();
    FileStamp last = stampOf(PROGRAM_EXTRAS_FILE);
    int turns = 0, writes = 0;
    unsigned long long written = 0;
    const auto countWrite = [&] {
        const FileStamp now = stampOf(PROGRAM_EXTRAS_FILE);
        if (now != last) ++writes, written += now.size;
        last = now;
    };
    double fill = secondsOf([&] {
        for (bool left = true; left; ++turns) {
            left = readMissingVersionNames(4);
            countWrite();
        }
    });
    const double megabytes = static_cast<double>(written) / 1e6;
    size_t read = 0;
    for (const ProgramExtras& record : programExtras) read += record.versionRead;

    std::printf("records of %d entries:\n", count);
    std::printf("  drive move, a record each      %9.2f ms   (%zu moved, %zu pins followed)\n", move * 1e3, moved,
                pinsKept);
    std::printf("  keep removed entries           %9.2f ms\n", keep * 1e3);
    std::printf("  give back removed entries      %9.2f ms   (%zu came back)\n", giveBack * 1e3, restored);
    std::printf("  first fill of the names        %9.2f ms   (%d turns, %zu read, %d writes, %.1f MB)\n", fill * 1e3,
                turns, read, writes, megabytes);
    std::printf("figure\trecords_%d_drive_move_ms\t%.3f\tms\n", count, move * 1e3);
    std::printf("figure\trecords_%d_keep_removed_ms\t%.3f\tms\n", count, keep * 1e3);
    std::printf("figure\trecords_%d_give_back_ms\t%.3f\tms\n", count, giveBack * 1e3);
    std::printf("figure\trecords_%d_first_fill_ms\t%.3f\tms\n", count, fill * 1e3);
    std::printf("figure\trecords_%d_first_fill_writes\t%d\twrites\n", count, writes);
    std::printf("figure\trecords_%d_first_fill_written_mb\t%.3f\tMB\n", count, megabytes);
    clearCatalogue();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return moved == static_cast<size_t>(count) && restored == static_cast<size_t>(count) ? 0 : 1;
}
