#include "catalog/side_file.h"

#include <ctime>
#include <functional>

#include "common/file_io.h"

namespace {

size_t hashOf(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

void markSaved(SideFile& file) {
    file.savedHash = hashOf(file.format());
    file.checkedVersion = file.version ? file.version() : ~uint64_t{0};
    file.lastOwed = false;
}

std::string localTimeNow() {
    const std::time_t now = std::time(nullptr);
    char text[32] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    return text;
}

// Adds lines at the end of the .bad beside the file; false when they could
// not be written, or an older .bad is there but cannot be read.
bool keepDamagedLines(const SideFile& file, const std::string& lines) {
    const std::string bad = std::string(file.name) + ".bad";
    std::string older;
    if (!readFile(bad, older) && !fileAbsent(bad)) return false;
    if (!older.empty() && older.back() != '\n') older += "\r\n";
    return writeFileReplacing(bad, older + damagedLinesNote(file.name, lines, localTimeNow()));
}

}  // namespace

std::string damagedLinesNote(std::string_view name, std::string_view lines, std::string_view when) {
    std::string note = "# ";
    note.append(when).append(": lines of ").append(name).append(" that could not be read, left out of it\r\n");
    note.append(lines);
    return note;
}

bool sideTextComplete(std::string_view text) { return text.empty() || text.back() == '\n'; }

void loadSideFile(SideFile& file) {
    std::string text;
    file.kept = false;
    file.recovered = false;
    if (readFile(file.name, text)) {
        std::string damaged;
        if (file.parse(text, &damaged)) {
            markSaved(file);
        } else if (damaged.empty()) {
            // Damaged as a whole: kept aside for whoever wants to look.
            file.kept = !replaceFile(file.name, std::string(file.name) + ".bad");
            markSaved(file);
        } else if (!keepDamagedLines(file, damaged)) {
            file.kept = true;  // the lines would be lost with the next save
            markSaved(file);
        } else {
            // Kept aside for whoever wants to look; the file goes on without them.
            markSaved(file);
            file.savedHash = hashOf(text);
            file.checkedVersion = ~uint64_t{0};
            saveSideFile(file);
        }
        return;
    }
    if (!fileAbsent(file.name)) {
        file.parse("", nullptr);
        file.kept = true;
        markSaved(file);
        return;
    }
    const std::string fresh = std::string(file.name) + ".new";
    if (readFile(fresh, text) && sideTextComplete(text) && file.parse(text, nullptr)) {
        markSaved(file);
        file.recovered = true;
        return;
    }
    file.parse("", nullptr);
    markSaved(file);
}

bool sideFileOwed(SideFile& file) {
    if (file.kept) return false;
    if (file.recovered) return true;
    const uint64_t version = file.version ? file.version() : ~uint64_t{0};
    if (!file.version || version != file.checkedVersion) {
        file.lastOwed = hashOf(file.format()) != file.savedHash;
        file.checkedVersion = version;
    }
    return file.lastOwed;
}

SideFileSave saveSideFile(SideFile& file) {
    if (file.kept) return SideFileSave::Kept;
    if (!sideFileOwed(file)) return SideFileSave::Clean;
    const std::string bytes = file.format();
    // The recovered .new is the only copy: in place before a save writes a new .new.
    if (file.recovered) {
        if (!replaceFile(std::string(file.name) + ".new", file.name)) return SideFileSave::Failed;
        file.recovered = false;
    }
    if (!writeFileReplacing(file.name, bytes)) {
        file.lastOwed = true;
        return SideFileSave::Failed;
    }
    file.savedHash = hashOf(bytes);
    file.lastOwed = false;
    return SideFileSave::Written;
}
