/*
 * Edits one program's arguments through a single shared line box. Starting an edit stores the
 * program's path and opens the box on its current text; the per-frame draw hands the box
 * keepTypedArguments, which writes the text back under that path.
 */
#include "ui/arguments_box.h"

#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "ui/line_box.h"

namespace {

std::wstring editedPath;  // the program whose arguments are edited, by path: the list may change meanwhile
LineBox box{"ArgumentsBox", "ARGUMENTS", PROGRAM_ARGUMENTS_LIMIT};  // what programs.txt allows

bool keepTypedArguments(const char* typed) {
    if (!containsPath(editedPath)) return true;  // the entry went meanwhile
    const ProgramExtras* found = programExtrasOf(editedPath);
    // Works on a copy of the whole record, so that replacing it changes the arguments and keeps
    // its other fields.
    ProgramExtras extras = found ? *found : ProgramExtras{};
    if (!found) extras.path = editedPath;
    extras.arguments = typed;
    if (putProgramExtras(std::move(extras))) saveChanges();
    return true;
}

}  // namespace

std::string keptArguments(const std::wstring& path) {
    const ProgramExtras* extras = programExtrasOf(path);
    return extras ? extras->arguments : std::string();
}

// The index must be valid in appList now; later steps use the path alone.
void startArgumentsEdit(size_t index, const ImVec2& where) {
    editedPath = appList[index].path;
    openLineBox(box, keptArguments(editedPath), where);
}

bool argumentsBoxOpen() { return lineBoxOpen(box); }

void drawArgumentsBox(WindowView& view) { drawLineBox(box, view, keepTypedArguments); }
