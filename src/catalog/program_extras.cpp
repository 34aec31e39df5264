/*
 * Holds the program records in one vector beside a hash index from path to position, and turns
 * them into and from the text of programs.txt. Lookups go through the index, so a removal or a
 * reordering must rebuild it before the next lookup, while an append just adds its own entry.
 * Changes raise a version that readers compare; unseen ones are held back from it and counted
 * apart, so that the save still notices them. Iterators and pointers into the vector hold only
 * until the next change, which is why a caller edits a copy and puts it back.
 */
#include "catalog/program_extras.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "catalog/line_fields.h"
#include "common/fold.h"
#include "common/text.h"
#include "common/text_lines.h"

const char* const PROGRAM_EXTRAS_FILE = "programs.txt";

namespace {

std::vector<ProgramExtras> records;
uint64_t changes = 0;
bool unseenChanges = false;  // changes made by putProgramExtrasUnseen that the version does not tell yet
uint64_t unseenCount = 0;    // every such change, for the save (programExtrasChangeCount)

// Where each program's record is, by its folded path: a scan of 10,000
// programs asks for each one's record, and a look through all of them each
// time would make that quadratic. Made again whenever records leave the
// vector, which only the user's commands and a load do. Keyed by a hash of
// the folded path rather than a folded copy of it, which would take as much
// memory as the records' own paths, held all the time.
std::unordered_multimap<uint64_t, size_t> byPath;

uint64_t pathKey(const std::wstring& path) { return foldedPathHash(path); }

// Positions shift when a record leaves, so every entry is made anew. It costs a pass over all
// records, hence bulk removals close their gaps first and call it once.
void reindex() {
    byPath.clear();
    byPath.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) byPath.emplace(pathKey(records[i].path), i);
}

// The place of path's record, or records.size().
size_t placeOf(const std::wstring& path) {
    // Different paths can share a hash, so the range may hold several candidates and samePath
    // decides between them.
    const auto [first, last] = byPath.equal_range(pathKey(path));
    for (auto it = first; it != last; ++it)
        if (samePath(records[it->second].path, path)) return it->second;
    return records.size();
}

std::vector<ProgramExtras>::iterator findPath(const std::wstring& path) {
    return records.begin() + static_cast<std::ptrdiff_t>(placeOf(path));
}

void append(ProgramExtras record) {
    // The size before the push is the position the record is about to get, and the path is hashed
    // before the move takes it away.
    byPath.emplace(pathKey(record.path), records.size());
    records.push_back(std::move(record));
}

void erase(std::vector<ProgramExtras>::iterator record) {
    records.erase(record);
    reindex();
}

// Paths are compared by exact spelling here, so a put that changes only the spelling counts as a
// change. A field added to ProgramExtras must be added here too, or a put that alters it alone
// would be dropped.
bool sameFields(const ProgramExtras& a, const ProgramExtras& b) {
    return a.path == b.path && a.arguments == b.arguments && a.keywords == b.keywords && a.pin == b.pin &&
           a.description == b.description && a.product == b.product && a.versionRead == b.versionRead &&
           a.started == b.started && a.otherFields == b.otherFields;
}

void appendField(std::string& line, std::string_view key, std::string_view value) {
    line += '\t';
    appendEscapedField(line, key);  // a key read from a newer file may hold anything but '='
    line += '=';
    appendEscapedField(line, value);
}

// A pin (or a start's number) as written: 1 to 999999 in decimal, without a
// sign or leading zeros.
bool parsePin(std::string_view text, unsigned& pin) {
    // Six digits at most keep the value within 999999 and clear of overflow, and refusing a
    // leading 0 also refuses 0 itself, which in a record means none. "42" runs 4, then 4 * 10 + 2.
    if (text.empty() || text.size() > 6 || text[0] == '0') return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    pin = value;
    return true;
}

// One "key=value" field into record; false when it does not parse.
bool readField(std::string_view field, ProgramExtras& record) {
    // The first '=' divides the field, so a value may hold more of them: arguments=--a=b splits
    // into arguments and --a=b.
    const size_t equals = field.find('=');
    if (equals == 0 || equals == std::string_view::npos) return false;
    std::string key, value;
    if (!unescapeField(field.substr(0, equals), key) || !unescapeField(field.substr(equals + 1), value) ||
        !wellFormedUtf8(key) || !wellFormedUtf8(value))
        return false;
    if (key == "arguments") {
        if (value.size() > PROGRAM_ARGUMENTS_LIMIT) return false;
        record.arguments = std::move(value);
    } else if (key == "keywords") {
        if (value.size() > PROGRAM_KEYWORDS_LIMIT) return false;
        record.keywords = std::move(value);
    } else if (key == "pin") {
        return parsePin(value, record.pin);
    } else if (key == "started") {
        return parsePin(value, record.started);
    } else if (key == "description")
        record.description = std::move(value);
    else if (key == "product")
        record.product = std::move(value);
    else if (key == "version") {
        if (value != "read") return false;
        record.versionRead = true;
    } else {
        auto& other = record.otherFields;
        const auto same = std::find_if(other.begin(), other.end(), [&](const auto& f) { return f.first == key; });
        if (same != other.end())
            same->second = std::move(value);
        else
            other.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

}  // namespace

const std::vector<ProgramExtras>& programExtras = records;

const ProgramExtras* programExtrasOf(const std::wstring& path) {
    const auto found = findPath(path);
    return found == records.end() ? nullptr : &*found;
}

bool putProgramExtras(ProgramExtras extras) {
    if (extras.path.empty()) return false;
    const auto found = findPath(extras.path);
    if (found == records.end()) {
        if (extras.empty()) return false;
        append(std::move(extras));
    } else if (extras.empty()) {
        erase(found);
    } else {
        // Equal fields leave the version alone, so readers and the save have nothing to do.
        // Overwriting needs no reindex, because the record was found by this very path and keeps
        // its position.
        if (sameFields(*found, extras)) return false;
        *found = std::move(extras);
    }
    ++changes;
    return true;
}

bool moveProgramExtras(const std::wstring& from, const std::wstring& to) {
    const auto found = findPath(from);
    if (found == records.end()) return false;
    if (samePath(from, to)) {
        found->path = to;  // only the spelling changed
    } else {
        // Taken out before to is looked up, since erasing shifts positions and an iterator found
        // earlier could be off. The moved record ends up last in the order.
        ProgramExtras moved = std::move(*found);
        erase(found);
        const auto old = findPath(to);
        if (old != records.end()) erase(old);
        moved.path = to;
        append(std::move(moved));
    }
    ++changes;
    return true;
}

ProgramExtras programExtrasCopyOf(const std::wstring& path) {
    const ProgramExtras* found = programExtrasOf(path);
    if (found) return *found;
    ProgramExtras none;
    none.path = path;
    return none;
}

ProgramExtras takeProgramExtras(const std::wstring& path) {
    const auto found = findPath(path);
    if (found == records.end()) {
        ProgramExtras none;
        none.path = path;
        return none;
    }
    ProgramExtras taken = std::move(*found);
    erase(found);
    ++changes;
    return taken;
}

std::vector<ProgramExtras> takeProgramExtrasAll(const std::vector<std::wstring>& paths) {
    std::vector<ProgramExtras> taken(paths.size());
    // Places are marked first and the gaps closed at the end, so the index stays right during the
    // lookups and is rebuilt once however many records leave.
    std::vector<bool> leaving(records.size(), false);
    bool any = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        taken[i].path = paths[i];
        const size_t place = placeOf(paths[i]);  // one taken already has lost its path: not found again
        if (place == records.size() || leaving[place]) continue;
        leaving[place] = true;
        taken[i] = std::move(records[place]);
        any = true;
    }
    if (!any) return taken;
    size_t next = 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (!leaving[i]) records[next++] = std::move(records[i]);
    records.resize(next);
    reindex();
    ++changes;
    return taken;
}

bool forgetProgramExtrasUnless(const std::function<bool(const std::wstring&)>& listed) {
    // listed() is called while the vector is being compacted, so it must not look into the records
    // or change them.
    const auto kept =
        std::remove_if(records.begin(), records.end(), [&](const ProgramExtras& r) { return !listed(r.path); });
    if (kept == records.end()) return false;
    records.erase(kept, records.end());
    reindex();
    ++changes;
    return true;
}

bool repathProgramExtras(const std::function<std::wstring(const std::wstring&)>& movedPath,
                         const std::function<const std::wstring*(const std::wstring& to)>& keptFrom) {
    std::vector<std::wstring> to(records.size());
    bool moved = false;
    for (size_t i = 0; i < records.size(); ++i) {
        to[i] = movedPath(records[i].path);
        if (to[i].empty())
            to[i] = records[i].path;
        else
            moved |= to[i] != records[i].path;
    }
    if (!moved) return false;
    // Of records that end on one path, the one keptFrom names stays, else the first.
    std::unordered_map<std::wstring, size_t> chosen;
    chosen.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto [place, first] = chosen.emplace(foldPath(to[i]), i);
        if (first) continue;
        // If records 0 (D:\a) and 1 (E:\a) both end on F:\a, chosen holds 0 until keptFrom answers
        // E:\a for F:\a, which gives the place to 1. Answering null leaves it with the first.
        const std::wstring* from = keptFrom ? keptFrom(to[i]) : nullptr;
        if (from && samePath(*from, records[i].path)) place->second = i;
    }
    std::vector<ProgramExtras> kept;
    kept.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (chosen[foldPath(to[i])] != i) continue;
        kept.push_back(std::move(records[i]));
        kept.back().path = std::move(to[i]);
    }
    records = std::move(kept);
    reindex();
    ++changes;
    return true;
}

uint64_t programExtrasVersion() { return changes; }

bool putProgramExtrasUnseen(ProgramExtras extras) {
    // The inner put raises the version, so it is set back. From version 7 with no unseen changes
    // so far, two of these leave the version at 7 and the change count at 9; seeProgramExtras then
    // raises the version by one step, to 8.
    const uint64_t before = changes;
    if (!putProgramExtras(std::move(extras))) return false;
    changes = before;
    unseenChanges = true;
    ++unseenCount;
    return true;
}

// unseenCount is not cleared when changes are seen: the sum must not fall back to a value the save
// has already noted.
uint64_t programExtrasChangeCount() { return changes + unseenCount; }

bool seeProgramExtras() {
    if (!unseenChanges) return false;
    unseenChanges = false;
    ++changes;
    return true;
}

std::string formatProgramExtras() {
    std::string text;
    for (const ProgramExtras& record : records) {
        // A path alone, with no tab after it, would be read back as a damaged line.
        if (record.empty()) continue;
        appendEscapedField(text, wideToUtf8(record.path));
        if (!record.arguments.empty()) appendField(text, "arguments", record.arguments);
        if (!record.keywords.empty()) appendField(text, "keywords", record.keywords);
        if (record.pin != 0) appendField(text, "pin", std::to_string(record.pin));
        if (!record.description.empty()) appendField(text, "description", record.description);
        if (!record.product.empty()) appendField(text, "product", record.product);
        if (record.versionRead) appendField(text, "version", "read");
        if (record.started != 0) appendField(text, "started", std::to_string(record.started));
        for (const auto& [key, value] : record.otherFields) appendField(text, key, value);
        text += "\r\n";
    }
    return text;
}

bool parseProgramExtras(std::string_view text, std::string* damaged) {
    std::vector<ProgramExtras> read;
    std::unordered_map<std::wstring, size_t> readAt;  // folded path -> place in read
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool whole = true;
    const auto damage = [&](std::string_view line) {
        whole = false;
        if (damaged) damaged->append(line).append("\r\n");
    };
    forEachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        ProgramExtras record;
        std::string path;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos || !unescapeField(line.substr(0, tab), path) || path.empty() ||
            !wellFormedUtf8(path)) {
            damage(line);
            return;
        }
        record.path = utf8ToWide(path);
        // start is just past a tab and next the tab after it or npos, which ends the loop once the
        // last field is read. A tab at the end of the line leaves an empty field, so the line is
        // damaged.
        for (size_t next = tab; next != std::string_view::npos;) {
            const size_t start = next + 1;
            next = line.find('\t', start);
            const std::string_view field =
                line.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
            if (!readField(field, record)) {
                damage(line);
                return;
            }
        }
        // The later of two lines for one program counts, in the earlier one's place.
        const auto [place, first] = readAt.emplace(foldPath(record.path), read.size());
        if (first)
            read.push_back(std::move(record));
        else
            read[place->second] = std::move(record);
    });
    // Left until all lines are read: a later line such as arguments= with nothing after it must
    // first replace the program's earlier record, and the places in readAt must not shift
    // meanwhile.
    read.erase(std::remove_if(read.begin(), read.end(), [](const ProgramExtras& r) { return r.empty(); }), read.end());
    // Held for the whole run: without the room the reading grew them into,
    // up to twice the records and each of their texts.
    for (ProgramExtras& record : read)
        for (std::string* text : {&record.arguments, &record.keywords, &record.description, &record.product})
            text->shrink_to_fit();
    read.shrink_to_fit();
    records = std::move(read);
    reindex();
    ++changes;
    // The version has just grown, so earlier unseen changes are owed no step of their own.
    unseenChanges = false;
    return whole;
}
