#include "catalog/side_file.h"

#include <filesystem>
#include <system_error>

#include "common/file_io.h"
#include "common/fs_path.h"

void loadSideFile(SideFile& file, bool (*parse)(std::string_view)) {
    std::string text;
    file.kept = false;
    if (readFile(file.name, text)) {
        if (parse(text)) return;
        // Damaged: kept aside for whoever wants to look.
        file.kept = !replaceFile(file.name, std::string(file.name) + ".bad");
        return;
    }
    parse("");
    std::error_code error;
    const bool absent = !std::filesystem::exists(fsPath(file.name), error) && !error;
    file.kept = !absent;
}

bool saveSideFile(const SideFile& file, const std::string& bytes) {
    if (file.kept) return false;
    return writeFileReplacing(file.name, bytes);
}
