#include "catalog/side_file.h"

#include <functional>

#include "common/file_io.h"

namespace {

size_t hashOf(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

void markSaved(SideFile& file) {
    file.savedHash = hashOf(file.format());
    file.checkedVersion = file.version ? file.version() : ~uint64_t{0};
    file.lastOwed = false;
}

}  // namespace

bool sideTextComplete(std::string_view text) { return text.empty() || text.back() == '\n'; }

void loadSideFile(SideFile& file) {
    std::string text;
    file.kept = false;
    file.recovered = false;
    if (readFile(file.name, text)) {
        if (!file.parse(text)) {
            // Damaged: kept aside for whoever wants to look.
            file.kept = !replaceFile(file.name, std::string(file.name) + ".bad");
        }
        markSaved(file);
        return;
    }
    if (!fileAbsent(file.name)) {
        file.parse("");
        file.kept = true;
        markSaved(file);
        return;
    }
    const std::string fresh = std::string(file.name) + ".new";
    if (readFile(fresh, text) && sideTextComplete(text) && file.parse(text)) {
        markSaved(file);
        file.recovered = true;
        return;
    }
    file.parse("");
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
