/*
 * Turns the catalogue's state into the text of settings.ini and back. formatSettings writes the
 * shared globals as three sections and picks the plain or the escaped line for each entry.
 * parseSettings clears what it replaces, walks the lines while remembering the current section,
 * and sorts the list once at the end. The text checks at the end of the file leave that state
 * alone. Parser and checks pass each line through readableLine first, so they agree on what a
 * section header is.
 */
#include "catalog/settings.h"

#include <string_view>

#include "catalog/catalog.h"
#include "catalog/hotkey.h"
#include "catalog/release_setting.h"
#include "catalog/search_setting.h"
#include "catalog/language.h"
#include "common/text.h"
#include "common/text_encoding.h"
#include "common/text_lines.h"

namespace {

const char* const LINE_END = "\r\n";

// substr stops at the end of the text, so a line shorter than the prefix compares unequal instead
// of failing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool hasAny(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

// Whether name=path|icon reads back as these three fields.
bool plainLineReadsBack(const std::string& name, const std::string& path, const std::string& icon) {
    if (!name.empty() && name[0] == '[') return false;  // would read as a section header
    if (hasAny(name, "=|\r\n")) return false;
    // A path may hold '=' and an icon path '=' or '|', because the reader splits at the first '='
    // and the first '|': "a=b=c|d|e" gives a, b=c and d|e.
    return !hasAny(path, "|\r\n") && !hasAny(icon, "\r\n");
}

// '%' is escaped too, or a name that really holds "%41" would come back as "A". It is written as
// "%2541", which unescape turns into "%41" again.
void appendEscaped(std::string& out, std::string_view field) {
    static const char HEX[] = "0123456789ABCDEF";
    for (char c : field) {
        if (c == '%' || c == '=' || c == '|' || c == '\r' || c == '\n') {
            out += '%';
            out += HEX[static_cast<unsigned char>(c) >> 4];
            out += HEX[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes %XX, except %00: a zero byte is no character of a name or a path
// (Windows would end the path there), and written back it would make the
// whole file read as UTF-16, that is, not at all. It stays as the three
// characters written.
std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // A '%' with fewer than two characters after it gets -1 here and stays as written, as in
        // "100%".
        const int high = i + 2 < field.size() ? hexValue(field[i + 1]) : -1;
        const int low = i + 2 < field.size() ? hexValue(field[i + 2]) : -1;
        // Bad or missing digits give -1 and "%00" gives 0, so the one test for a value above 0
        // leaves both alone. "%3D" gives 3 * 16 + 13 = 61, which is '='.
        const int value = high >= 0 && low >= 0 ? high * 16 + low : -1;
        if (field[i] == '%' && value > 0) {
            out += static_cast<char>(value);
            // Together with the loop's own step this passes all three characters, so a decoded '%'
            // is not taken as the start of another escape.
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

void appendEntryLine(std::string& out, const AppEntry& entry) {
    const std::string path = wideToUtf8(entry.path);
    if (plainLineReadsBack(entry.name, path, entry.iconPath)) {
        out += entry.name;
        out += '=';
        out += path;
        out += '|';
        out += entry.iconPath;
    } else {
        out += '|';
        appendEscaped(out, entry.name);
        out += '|';
        appendEscaped(out, path);
        out += '|';
        appendEscaped(out, entry.iconPath);
    }
    out += LINE_END;
}

struct EntryFields {
    std::string name, path, iconPath;
};

// Reads one line of [Apps] in either form; false when it is neither.
bool parseEntryLine(std::string_view line, EntryFields& fields) {
    const size_t equals = line.find('=');
    const size_t bar = line.find('|');
    // The two forms cannot be confused: a plain line holds an '=' even when its name is empty, and
    // the writer escapes every '=' in the other form.
    if (bar == 0 && equals == std::string_view::npos) {
        const size_t second = line.find('|', 1);
        // npos is handed on as it is, since npos + 1 wraps to 0 and the search would find the
        // first bar again.
        const size_t third = second == std::string_view::npos ? second : line.find('|', second + 1);
        // Exactly three bars are accepted, as a bar inside a field is written as %7C.
        if (third == std::string_view::npos || line.find('|', third + 1) != std::string_view::npos) return false;
        fields.name = unescape(line.substr(1, second - 1));
        fields.path = unescape(line.substr(second + 1, third - second - 1));
        fields.iconPath = unescape(line.substr(third + 1));
        return true;
    }
    // A plain line needs both marks, even with an empty icon path: "a=b|" is an entry, "a=b" is
    // skipped.
    if (equals == std::string_view::npos || bar == std::string_view::npos) return false;
    fields.name = std::string(line.substr(0, equals));
    const size_t pathEnd = bar > equals ? bar : line.size();
    fields.path = std::string(line.substr(equals + 1, pathEnd - equals - 1));
    fields.iconPath = std::string(line.substr(bar + 1));
    return true;
}

// Appends in file order and leaves the sorting to parseSettings. A line refused here has already
// been counted by the caller.
void loadEntry(std::string_view line) {
    EntryFields fields;
    if (!parseEntryLine(line, fields)) return;
    AppEntry entry;
    entry.path = utf8ToWide(fields.path);
    if (containsPath(entry.path)) return;  // of two lines with one path, the first wins
    entry.name = std::move(fields.name);
    entry.iconPath = std::move(fields.iconPath);
    appendEntry(std::move(entry));
}

// A line as the reader takes it: without the carriage returns before its line
// end (an editor that turned LF into CR LF twice leaves CR CR LF), and a
// section header without the blanks after it ("[Apps] "). Nothing else is
// trimmed: an entry's name is its key, blanks and all.
std::string_view readableLine(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The carriage returns have to go first, as they would hide the blanks: "[Apps] \r" becomes
    // "[Apps] " and then "[Apps]".
    if (!line.empty() && line[0] == '[')
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

// Counts lines, not entries, so skipped lines and duplicates show up as a difference from the
// list. A UTF-16 text is refused before the reset and leaves the earlier count standing.
size_t appsLinesRead = 0;

}  // namespace

std::string formatSettings() {
    std::string out;
    out.reserve(128 + appList.size() * 96);
    out += "[Settings]";
    out += LINE_END;
    out += "Path=" + wideToUtf8(appFolder) + LINE_END;
    out += "LangFile=" + langFile + LINE_END;
    // An optional holding "" still writes "Hotkey=", the line for no hotkey; only an empty
    // optional leaves the line out.
    if (hotkeyText) out += "Hotkey=" + *hotkeyText + LINE_END;
    if (searchSettingText) out += "Search=" + *searchSettingText + LINE_END;
    if (releaseSettingText) out += "ReleaseAfter=" + *releaseSettingText + LINE_END;
    out += LINE_END;
    out += "[Apps]";
    out += LINE_END;
    for (const AppEntry& entry : appList) appendEntryLine(out, entry);
    out += LINE_END;
    out += "[Hidden]";
    out += LINE_END;
    for (const std::wstring& folder : hiddenPaths) out += "Path=" + wideToUtf8(folder) + LINE_END;
    return out;
}

bool parseSettings(std::string_view bytes) {
    const FileText file = decodeFileText(bytes);
    // This test must stay ahead of the clearing below, so that a refused text costs the catalogue
    // nothing.
    if (file.encoding == TextEncoding::Utf16) return false;
    const std::string_view text = file.text;
    clearCatalogue();
    hiddenPaths.clear();
    hotkeyText.reset();  // whether the lines are written back depends on this file alone
    searchSettingText.reset();
    releaseSettingText.reset();
    // Empty until the first header, so lines before it are ignored. An unknown header also becomes
    // the current section, and its lines are skipped instead of falling to the section before.
    std::string_view section;
    appsLinesRead = 0;
    forEachLine(text, [&](std::string_view line) {
        line = readableLine(line);
        if (line.empty()) return;
        if (line[0] == '[') {
            section = line;
        } else if (section == "[Settings]") {
            // The number given to substr is the length of the prefix, so it must change with the
            // key. Blanks in the value are kept.
            if (startsWith(line, "Path="))
                appFolder = utf8ToWide(std::string(line.substr(5)));
            else if (startsWith(line, "LangFile="))
                langFile = std::string(line.substr(9));
            else if (startsWith(line, "Hotkey="))
                hotkeyText = std::string(line.substr(7));
            else if (startsWith(line, "Search="))
                searchSettingText = std::string(line.substr(7));
            else if (startsWith(line, "ReleaseAfter="))
                releaseSettingText = std::string(line.substr(13));
        } else if (section == "[Apps]") {
            // Counted before loadEntry, which may drop the line without a word.
            ++appsLinesRead;
            loadEntry(line);
        } else if (section == "[Hidden]") {
            if (startsWith(line, "Path=")) hiddenPaths.insert(utf8ToWide(std::string(line.substr(5))));
        }
    });
    sortCatalogue();
    return true;
}

size_t settingsAppsLinesRead() { return appsLinesRead; }

// With 10 lines read and 9 to write the answer is true, with 10 and 10 it is false. Either flag
// alone is enough to rule the copy out.
bool settingsBackupWanted(size_t linesRead, size_t linesToWrite, bool userRemovedEntries, bool backedUp) {
    return !backedUp && !userRemovedEntries && linesToWrite < linesRead;
}

bool settingsTextComplete(std::string_view bytes) {
    const FileText file = decodeFileText(bytes);
    if (file.encoding == TextEncoding::Utf16) return false;
    const std::string_view text = file.text;
    // formatSettings ends every line with CR LF, so a text cut within a line fails here. The empty
    // test comes first because back() needs a character.
    if (text.empty() || text.back() != '\n') return false;
    bool settings = false, apps = false, hidden = false;
    forEachLine(text, [&](std::string_view line) {
        line = readableLine(line);
        // The flags only gather, so neither the order of the sections nor a repeated header
        // matters.
        settings |= line == "[Settings]";
        apps |= line == "[Apps]";
        hidden |= line == "[Hidden]";
    });
    return settings && apps && hidden;
}

bool settingsTextHasEntries(std::string_view bytes) {
    const FileText file = decodeFileText(bytes);
    if (file.encoding == TextEncoding::Utf16) return true;  // cannot be told: kept
    bool inApps = false, entries = false;
    forEachLine(file.text, [&](std::string_view line) {
        line = readableLine(line);
        if (line.empty()) return;
        // A later header switches this off or on again, but a line once seen in [Apps] still
        // counts. It need not parse as an entry.
        if (line[0] == '[')
            inApps = line == "[Apps]";
        else
            entries |= inApps;
    });
    return entries;
}
