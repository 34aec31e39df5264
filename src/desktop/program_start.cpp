/*
 * Prepares what starting a program needs and decides what a drop of files on the window does,
 * without starting or adding anything itself. programStart gathers verb, file, arguments and
 * directory into one value. quotedPaths turns file paths into argument text, quoting each through
 * quotedArgument, and decideDrop maps the drop point to a row to start, programs to add, or
 * nothing.
 */
#include "desktop/program_start.h"

#include <cmath>

#include "common/path.h"
#include "common/text.h"

namespace {

bool isProgram(const std::wstring& path) {
    // Keeps the subtraction in substr from wrapping below zero on a short path.
    if (path.size() < 4) return false;
    std::wstring extension = path.substr(path.size() - 4);
    for (wchar_t& c : extension)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return extension == L".exe";
}

}  // namespace

const wchar_t* startVerb(StartWay way) {
    switch (way) {
        case StartWay::RunAsAdministrator:
            return L"runas";
        case StartWay::RunAsOtherUser:
            return L"runasuser";
        case StartWay::Open:
            break;
    }
    return L"open";
}

std::string joinedArguments(std::string_view kept, std::string_view typed) {
    std::string joined(kept);
    // The space goes in only between two non-empty parts, so neither one alone gains a stray
    // blank. Nothing is quoted here.
    if (!kept.empty() && !typed.empty()) joined += ' ';
    joined += typed;
    return joined;
}

ProgramStart programStart(StartWay way, const std::wstring& path, std::string_view kept, std::string_view typed) {
    ProgramStart start;
    start.verb = startVerb(way);
    start.file = path;
    start.parameters = utf8ToWide(joinedArguments(kept, typed));
    // The program starts in its own folder, whatever the launcher's current directory is.
    start.directory = parentFolder(path);
    return start;
}

std::wstring quotedArgument(std::wstring_view text) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them: then each one
        // is written twice, and the quote itself once more with one of its own.
        if (c == L'"') {
            // One backslash before a quote becomes 2 * 1 + 1 = 3: two that read back as one, and
            // one that escapes the quote.
            quoted.append(2 * backslashes + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Without doubling, a folder path ending in a backslash would escape the closing quote and
    // swallow the arguments after it.
    quoted.append(2 * backslashes, L'\\');  // they stand before the closing quote
    quoted += L'"';
    return quoted;
}

std::string quotedPaths(const std::vector<std::wstring>& paths) {
    std::string text;
    for (const std::wstring& path : paths) {
        if (!text.empty()) text += ' ';
        text += wideToUtf8(quotedArgument(path));
    }
    return text;
}

DropAction decideDrop(const DropPlace& place, const std::vector<std::wstring>& files) {
    DropAction action;
    // A row height of zero would divide by zero below.
    if (files.empty() || place.rowHeight <= 0) return action;
    const bool inList = place.x >= place.listX && place.x < place.listX + place.listWidth && place.y >= place.listY &&
                        place.y < place.listY + place.listHeight;
    if (!inList) return action;
    // With y 115, listY 100, scroll 30 and rowHeight 20 this is floor(45 / 20), row 2.
    const double row = std::floor((place.y - place.listY + place.scroll) / place.rowHeight);
    if (row >= 0 && row < place.rowCount) {
        // drawnRows starts at firstDrawnRow, so row 2 with firstDrawnRow 1 is its entry 1.
        const double drawn = row - place.firstDrawnRow;
        if (drawn < 0 || drawn >= static_cast<double>(place.drawnRows.size()))
            return action;  // not shown: not aimed at
        action.kind = DropKind::StartRow;
        action.row = static_cast<int>(row);
        action.program = place.drawnRows[static_cast<size_t>(drawn)];
        action.files = files;
        return action;
    }
    // Reached only inside the list but off its rows, such as below the last one. Files other than
    // .exe are left out; if none remain, the action stays as it was created.
    for (const std::wstring& file : files)
        if (isProgram(file)) action.files.push_back(file);
    if (!action.files.empty()) action.kind = DropKind::AddPrograms;
    return action;
}
