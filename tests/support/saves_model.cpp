/*
 * Replays a sequence of user operations against the program's own catalogue code and against a
 * plain model of what the user did, and reports the first disagreement. A step changes both sides,
 * saves into the in-memory files in the chosen way, and compares the lists. The model also notes
 * what each file last held, so that a restart can work out what should be read back on either
 * drive letter, even after refused writes. The program's side is process-wide state, so replays
 * run one at a time and clear it when they end.
 */
#include "support/saves_model.h"

#include <algorithm>
#include <map>
#include <set>

#include "catalog/catalog.h"
#include "catalog/drive_rebase.h"
#include "catalog/drive_record.h"
#include "catalog/hidden_folders.h"
#include "catalog/line_fields.h"
#include "catalog/list_changes.h"
#include "catalog/pins.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "catalog/search_memory.h"
#include "catalog/settings.h"
#include "common/fold.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/memory_files.h"

namespace {

// The stick: \Apps\P0..P5 and \Other\Q0..Q2, each a folder with one
// program; and a fixed disk C: with \Tools\T0 and T1, which never moves.
constexpr unsigned STICK_APPS = 6, STICK_OTHER = 3, FIXED = 2;
const char* const NAMES[] = {"Alpha", "beta", "Gamma", "delta two", "\xC3\x89p\xC3\xA9" /* Épée */, "Zulu"};
const char* const TEXTS[] = {"", "-x", "--big \"a b\"", "\xC3\xA9 \xC3\xBC", "50%=|\\"};
const char* const QUERIES[] = {"a", "be", "p", "zu"};
constexpr unsigned NAME_COUNT = sizeof NAMES / sizeof NAMES[0];
constexpr unsigned TEXT_COUNT = sizeof TEXTS / sizeof TEXTS[0];
constexpr unsigned QUERY_COUNT = sizeof QUERIES / sizeof QUERIES[0];

// The values index PART_FILES and the written arrays, so the order here and there must stay the
// same.
enum Part : unsigned { SETTINGS, PICKS, RECORDS, PART_COUNT };
const char* const PART_FILES[] = {"settings.ini", "searches.txt", "programs.txt"};
const char* const DRIVE_FILE = "drive.txt";

std::wstring number(unsigned k) { return std::to_wstring(k); }

std::wstring appsFolder(wchar_t letter) { return std::wstring(1, letter) + L":\\Apps"; }
std::wstring otherFolder(wchar_t letter) { return std::wstring(1, letter) + L":\\Other"; }
// For letter E and k 2 this is E:\Apps\P2\p2.exe.
std::wstring appsProgram(wchar_t letter, unsigned k) {
    return appsFolder(letter) + L"\\P" + number(k) + L"\\p" + number(k) + L".exe";
}
std::wstring fixedProgram(unsigned k) { return L"C:\\Tools\\T" + number(k) + L"\\t" + number(k) + L".exe"; }

// What the stick and C: hold, as paths without the stick's letter.
std::set<std::wstring> stickPaths() {
    // \Launcher is there because startProgram names it as the program's own folder on the stick.
    std::set<std::wstring> paths{L"\\Apps", L"\\Other", L"\\Launcher"};
    for (unsigned k = 0; k < STICK_APPS; ++k) {
        paths.insert(L"\\Apps\\P" + number(k));
        paths.insert(L"\\Apps\\P" + number(k) + L"\\p" + number(k) + L".exe");
    }
    for (unsigned k = 0; k < STICK_OTHER; ++k) {
        paths.insert(L"\\Other\\Q" + number(k));
        paths.insert(L"\\Other\\Q" + number(k) + L"\\q" + number(k) + L".exe");
    }
    return paths;
}

std::set<std::wstring> fixedPaths() {
    std::set<std::wstring> paths{L"C:\\Tools"};
    for (unsigned k = 0; k < FIXED; ++k) {
        paths.insert(L"C:\\Tools\\T" + number(k));
        paths.insert(fixedProgram(k));
    }
    return paths;
}

// E and F are the two letters a restart switches between; a path on C: is not the stick's and
// keeps its letter.
bool onStickLetter(const std::wstring& path) {
    return path.size() > 2 && path[1] == L':' && (path[0] == L'E' || path[0] == L'F');
}

// The model: what the user did, with nothing of files in it.
struct ModelEntry {
    std::string name;
    std::wstring path;
};

struct ModelRecord {
    std::wstring path;
    std::string arguments, keywords;
    uint64_t pinned = 0;  // the order the user pinned in; 0: not pinned
    bool empty() const { return arguments.empty() && keywords.empty() && pinned == 0; }
};

// Serves twice in Replay: as the lists the user should see now, and as what the files held after
// their last successful writes.
struct Lists {
    std::vector<ModelEntry> entries;  // in list order
    std::set<std::wstring> hidden;
    std::wstring folder;
    std::vector<ModelRecord> records;  // in the order the programs were first given something
    std::map<std::string, std::wstring> picks;
};

// Used both for sorting the model and for refusing a name already taken, so the two agree on which
// names are equal.
std::string lowered(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) c = foldAscii(c);
    return folded;
}

// Stable, because equal names do occur: TwinAndMove adds a second P3 beside the first. Their order
// matters later, as readBack keeps the first of two entries that meet.
void sortEntries(std::vector<ModelEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ModelEntry& a, const ModelEntry& b) { return lowered(a.name) < lowered(b.name); });
}

class Replay {
public:
    explicit Replay(SaveChoice choice) : choice_(choice) {
        // The files go first, so that the start below finds none from an earlier replay.
        clearMemoryFiles();
        startProgram();
    }

    // Does one operation on both sides; false once they disagree.
    bool step(Op op, uint8_t argument) {
        ++steps_;
        // Indexed by the value of Op, so the names must stand in the enum's order.
        static const char* const OP_NAMES[] = {"Add",           "Rename",       "Hide",          "TogglePin",
                                               "KeepArguments", "KeepKeywords", "RememberPick",  "ChangeFolder",
                                               "Restart",       "FailNextSave", "FailUntilExit", "TwinAndMove"};
        log_ += std::string(log_.empty() ? "" : ", ") + OP_NAMES[static_cast<unsigned>(op)] + " " +
                std::to_string(argument);
        doStep(op, argument);
        // A restart compares on its own inside doStep; its failure is kept and not followed by a
        // second comparison.
        if (failure_.empty()) compare("the lists in memory");
        return failure_.empty();
    }

    const std::string& failure() const { return failure_; }

private:
    SaveChoice choice_;
    wchar_t letter_ = L'E';
    Lists model_;
    Lists onDisk_;  // the model's parts as each file last held them
    // Counts up through the whole replay, restarts included, so a program pinned later always gets
    // a higher number than those read back from the files.
    uint64_t pins_ = 0;
    // Names of files that refuse writes: the first set lasts for one save, the second until the
    // next restart.
    std::set<std::string> failNext_, failUntilExit_;
    std::string failure_;
    size_t steps_ = 0;
    std::string log_;  // the operations so far, for the report of a disagreement

    wchar_t otherLetter() const { return letter_ == L'E' ? L'F' : L'E'; }

    // The real program's start, as main.cpp does it.
    void startProgram() {
        resetCatalogueState();
        // The drive record has its own reset here, so that a letter noted in memory before a
        // restart does not pass for one read from drive.txt.
        parseDriveRecord("");
        loadSettings();
        setProgramDrive(letter_, true);
        loadSideFiles();
        const std::set<std::wstring> stick = stickPaths(), fixed = fixedPaths();
        const wchar_t letter = letter_;
        // With the stick on E, E:\Apps\P1 is looked up as \Apps\P1 and found, while F:\Apps\P1
        // falls through to the fixed disk's paths and is missing. The sets and the letter are
        // captured by value, so the function does not depend on this call's locals.
        const PathExists exists = [stick, fixed, letter](const std::wstring& path) {
            if (path.size() > 2 && path[0] == letter && path[1] == L':') return stick.count(path.substr(2)) != 0;
            return fixed.count(path) != 0;
        };
        // Just the stick's present letter and C: are ready; the letter the stick had before counts
        // as absent, which tells a moved stick from a second disk.
        const DriveFacts facts{recordedDrive(), true, [letter](wchar_t drive) {
                                   return drive == letter || drive == L'C' ? DriveState::Ready : DriveState::Absent;
                               }};
        moveStoresWithTheDrive(std::wstring(1, letter_) + L":\\Launcher", exists, facts);
    }

    // After every change: the one save, or the files the command chose before it.
    void save(std::initializer_list<Part> chosen) {
        std::set<std::string>& refused = refusedWrites();
        // Rebuilt for each save from both sets, so a single refusal is joined to the lasting ones
        // and dropped again below.
        refused = failUntilExit_;
        refused.insert(failNext_.begin(), failNext_.end());
        bool written[PART_COUNT] = {};
        if (choice_ == SaveChoice::OneSave) {
            saveChanges();
            // The one save is expected to bring each file up to date unless that file refuses.
            // This includes a part whose earlier write failed, even if the present command did not
            // touch it.
            for (unsigned part = 0; part < PART_COUNT; ++part) written[part] = !refused.count(PART_FILES[part]);
        } else {
            // Here a part the command did not choose stays as its file last had it, even when
            // memory has moved on.
            for (const Part part : chosen) written[part] = saveTheOldWay(part);
        }
        keepOnDisk(written);
        failNext_.clear();
        refused = failUntilExit_;
    }

    // A command's own save of one file, as each did before the one save:
    // drive.txt recorded after any save of settings.ini that went through.
    bool saveTheOldWay(Part part) {
        if (part == PICKS) return saveSearchMemory();
        if (part == RECORDS) return saveProgramExtras();
        if (!saveSettings()) return false;
        saveDriveRecordTheOldWay();
        return true;
    }

    void saveDriveRecordTheOldWay() {
        const wchar_t before = recordedDrive();
        // When drive.txt cannot be written, the earlier letter goes back into memory, so that
        // memory does not claim a record the file lacks.
        if (recordDrive(letter_) && !saveDriveRecord()) recordDrive(before);
    }

    // Takes a written part over whole. A refused part keeps its older contents, which is what the
    // next restart should then find.
    void keepOnDisk(const bool written[PART_COUNT]) {
        if (written[SETTINGS]) {
            onDisk_.entries = model_.entries;
            onDisk_.hidden = model_.hidden;
            onDisk_.folder = model_.folder;
        }
        if (written[PICKS]) onDisk_.picks = model_.picks;
        if (written[RECORDS]) onDisk_.records = model_.records;
    }

    // The pointer goes into the vector, so adding or erasing a record makes it invalid.
    ModelRecord* modelRecord(const std::wstring& path) {
        for (ModelRecord& record : model_.records)
            if (samePath(record.path, path)) return &record;
        return nullptr;
    }

    // Finds or appends the record, applies the change, then drops records left with nothing in
    // them. Keeping the text "" for a program without a record thus adds one and removes it again,
    // and the counts in compare still match.
    template <typename Change>
    void changeModelRecord(const std::wstring& path, Change change) {
        ModelRecord* record = modelRecord(path);
        if (!record) {
            model_.records.push_back({path, {}, {}, 0});
            record = &model_.records.back();
        }
        change(*record);
        model_.records.erase(std::remove_if(model_.records.begin(), model_.records.end(),
                                            [](const ModelRecord& r) { return r.empty(); }),
                             model_.records.end());
    }

    // Drops records and picks by the same test, since a program the user removed should leave
    // neither behind.
    void forgetInModel(const std::function<bool(const std::wstring&)>& gone) {
        model_.records.erase(std::remove_if(model_.records.begin(), model_.records.end(),
                                            [&](const ModelRecord& r) { return gone(r.path); }),
                             model_.records.end());
        // The step is in the body because erase already returns the next pick; advancing as well
        // would skip one.
        for (auto pick = model_.picks.begin(); pick != model_.picks.end();)
            pick = gone(pick->second) ? model_.picks.erase(pick) : std::next(pick);
    }

    bool modelListed(const std::wstring& path) const {
        return std::any_of(model_.entries.begin(), model_.entries.end(),
                           [&](const ModelEntry& e) { return samePath(e.path, path); });
    }

    // Both sides append and then sort, so that entries with equal names keep the order in which
    // they were added.
    void add(const std::string& name, const std::wstring& path) {
        appendEntry(makeEntry(name, path));
        sortCatalogue();
        model_.entries.push_back({name, path});
        sortEntries(model_.entries);
    }

    void doStep(Op op, uint8_t argument) {
        const size_t count = appList.size();
        const size_t index = count == 0 ? 0 : argument % count;
        // A copy, because Hide removes the entry before it uses the path again.
        const std::wstring path = count == 0 ? std::wstring() : appList[index].path;
        const bool needsEntry = op == Op::Rename || op == Op::Hide || op == Op::TogglePin || op == Op::KeepArguments ||
                                op == Op::KeepKeywords || op == Op::RememberPick;
        // An empty list ends the step here, which also keeps the divisions by count below from
        // dividing by zero.
        if (needsEntry && count == 0) return;
        switch (op) {
            case Op::Add: {
                // Values 0 to 5 are the stick's programs, 6 and 7 those on C:. Argument 14 leaves
                // 6, which is T0 in C:\Tools.
                const unsigned k = argument % (STICK_APPS + FIXED);
                const std::wstring program = k < STICK_APPS ? appsProgram(letter_, k) : fixedProgram(k - STICK_APPS);
                if (containsPath(program)) return;  // Add refuses a program listed already
                add((k < STICK_APPS ? "P" : "T") + std::to_string(k < STICK_APPS ? k : k - STICK_APPS), program);
                save({SETTINGS});
                return;
            }
            case Op::Rename: {
                // One byte picks both: the remainder gives the entry, the quotient the name. With
                // 7 entries, argument 17 renames entry 3 to NAMES[2], Gamma.
                const std::string name = NAMES[(argument / count) % NAME_COUNT];
                for (const AppEntry& entry : appList)
                    if (lowered(entry.name) == lowered(name)) return;  // taken (or the same): refused
                repointEntry(index, path, name, iconPathFor(name));
                sortCatalogue();
                // The model is not sorted yet, so index still means the same entry here, though
                // sortCatalogue may have moved the program's own.
                model_.entries[index].name = name;
                sortEntries(model_.entries);
                save({SETTINGS});
                return;
            }
            case Op::Hide: {
                // The folder to hide is worked out against the chosen folder, on each side from
                // its own copy of it.
                hiddenPaths.insert(hiddenFolderFor(path, appFolder));
                removeEntry(index);
                noteEntriesRemovedByUser();
                forgetProgram(path);
                model_.hidden.insert(hiddenFolderFor(path, model_.folder));
                model_.entries.erase(model_.entries.begin() + static_cast<std::ptrdiff_t>(index));
                forgetInModel([&](const std::wstring& p) { return samePath(p, path); });
                // All three files, because hiding a program also drops its picks and its record.
                save({SETTINGS, PICKS, RECORDS});
                return;
            }
            case Op::TogglePin: {
                const ProgramExtras* record = programExtrasOf(path);
                const bool pinned = record && record->pin != 0;
                // If the program's side reports no change, the model stays as it is and nothing is
                // saved.
                if (!(pinned ? unpinProgram(path) : pinProgram(path))) return;
                // The number is drawn after the pin went through, and unpinning gives 0. Pinning
                // again therefore puts the program last, not back at its old place.
                const uint64_t order = pinned ? 0 : ++pins_;
                changeModelRecord(path, [&](ModelRecord& r) { r.pinned = order; });
                save({RECORDS});
                return;
            }
            case Op::KeepArguments:
            case Op::KeepKeywords: {
                const std::string text = TEXTS[(argument / count) % TEXT_COUNT];
                const ProgramExtras* found = programExtrasOf(path);
                // Starts from the record already there, so that changing the arguments keeps the
                // keywords and the pin, and the other way round.
                ProgramExtras record = found ? *found : ProgramExtras{};
                record.path = path;
                (op == Op::KeepArguments ? record.arguments : record.keywords) = text;
                if (!putProgramExtras(std::move(record))) return;
                changeModelRecord(path,
                                  [&](ModelRecord& r) { (op == Op::KeepArguments ? r.arguments : r.keywords) = text; });
                save({RECORDS});
                return;
            }
            case Op::RememberPick: {
                const char* query = QUERIES[argument % QUERY_COUNT];
                // The remainder chose the query, so the quotient chooses the program. With 5
                // entries, argument 22 gives query 2, "p", and 5 % 5, the first entry.
                const size_t picked = (argument / QUERY_COUNT) % count;
                const std::wstring program = appList[picked].path;
                if (!rememberPick(query, program)) return;
                model_.picks[query] = program;
                save({PICKS});
                return;
            }
            case Op::ChangeFolder:
                // Choosing the folder already in use is allowed and scans it again, which brings
                // back removed entries that are not hidden.
                changeFolder(argument % 2 ? otherFolder(letter_) : appsFolder(letter_));
                return;
            case Op::Restart:
                restart(argument % 2 ? otherLetter() : letter_);
                return;
            case Op::FailNextSave:
            case Op::FailUntilExit: {
                std::set<std::string>& files = op == Op::FailNextSave ? failNext_ : failUntilExit_;
                // Remainders 0 to 2 name one file, 3 all of them: argument 7 makes the three lists
                // and drive.txt refuse. Nothing is saved in this step; the set takes effect at the
                // next save.
                const unsigned which = argument % (PART_COUNT + 1);
                if (which < PART_COUNT) {
                    files.insert(PART_FILES[which]);
                } else {  // the whole stick refuses
                    files.insert(PART_FILES, PART_FILES + PART_COUNT);
                    files.insert(DRIVE_FILE);
                }
                return;
            }
            case Op::TwinAndMove: {
                // The path spelled on the other letter is another disk's
                // until the stick is there: then the two meet (without the
                // stick's entry there would be nothing to meet). Which letters a
                // start may move depends on drive.txt, so that the model need
                // not know it, the stick takes writes through the move, and
                // the meeting is saved at once.
                const unsigned k = argument % STICK_APPS;
                const std::wstring twin = appsProgram(otherLetter(), k);
                // Both conditions are needed: a twin listed already would be added twice, and
                // without the entry on the present letter nothing would meet it after the move.
                if (containsPath(twin) || !containsPath(appsProgram(letter_, k))) return;
                failNext_.clear();
                failUntilExit_.clear();
                add("P" + std::to_string(k), twin);
                save({SETTINGS});
                // The stick now takes the twin's letter, so the entry from the present letter
                // moves onto the twin's path and one of the two must go.
                restart(otherLetter());
                save({SETTINGS, PICKS, RECORDS});
                return;
            }
            // Not an operation; replaySaves takes the remainder by it, so it does not come from
            // the data.
            case Op::Count:
                return;
        }
    }

    // What Change folder does (ui/main_window.cpp), with the scan of the
    // folder (scan/folder_scan.cpp) as it goes over the stick's folders.
    void changeFolder(const std::wstring& folder) {
        appFolder = folder;
        noteEntriesRemovedByUser();
        clearCatalogue();
        model_.folder = folder;
        model_.entries.clear();
        const bool apps = folder == appsFolder(letter_);
        const unsigned count = apps ? STICK_APPS : STICK_OTHER;
        for (unsigned k = 0; k < count; ++k) {
            const std::wstring name = (apps ? L"P" : L"Q") + number(k);
            const std::wstring subfolder = folder + L"\\" + name;
            // A hidden folder is passed over on both sides at once, so the model needs no scan of
            // its own.
            if (hiddenPaths.count(subfolder)) continue;
            const std::wstring program = subfolder + (apps ? L"\\p" : L"\\q") + number(k) + L".exe";
            appendEntry(makeEntry(wideToUtf8(name), program));
            model_.entries.push_back({wideToUtf8(name), program});
        }
        sortCatalogue();
        sortEntries(model_.entries);
        // After the lists are filled again, since listing decides what is kept: run earlier, it
        // would drop the records of programs the scan finds. A program added from C: is no longer
        // listed and loses its record and picks.
        forgetUnlistedPrograms();
        forgetInModel([&](const std::wstring& p) { return !modelListed(p); });
        save({SETTINGS, PICKS, RECORDS});
    }

    // Saves as an exit does, lifts the refusals and starts again. What was not written by then is
    // lost, so the model is replaced by what the files should give back.
    void restart(wchar_t letter) {
        // The exit's save (main.cpp), then a start on that letter.
        std::set<std::string>& refused = refusedWrites();
        refused = failUntilExit_;
        refused.insert(failNext_.begin(), failNext_.end());
        bool written[PART_COUNT] = {};
        if (choice_ == SaveChoice::OneSave) {
            saveChanges();
            for (unsigned part = 0; part < PART_COUNT; ++part) written[part] = !refused.count(PART_FILES[part]);
        } else if (saveSettingsIfOwed()) {
            // This way the exit writes nothing but the settings, and those just when still owed;
            // picks and records stay as their own commands last saved them.
            saveDriveRecordTheOldWay();
            written[SETTINGS] = true;
        }
        keepOnDisk(written);
        failNext_.clear();
        failUntilExit_.clear();
        refused.clear();
        // Set before both the start and readBack, which use it as the stick's new letter.
        letter_ = letter;
        startProgram();
        model_ = readBack();
        compare("the lists read back at a start on " + wideToUtf8(std::wstring(1, letter)) + ":");
    }

    // What the user expects to find at a start on this letter: what each file
    // kept, with the stick's paths on its letter now, and of two entries that
    // became one the first in list order with its record.
    Lists readBack() const {
        // Works on a copy: onDisk_ goes on holding the paths as the files were last written,
        // letter included, until a save replaces them.
        Lists read = onDisk_;
        auto moved = [&](const std::wstring& path) {
            std::wstring result = path;
            // Both stick letters turn into the present one. On F, E:\Apps\P2\p2.exe becomes
            // F:\Apps\P2\p2.exe and a twin already on F stays, so the two are now equal.
            if (onStickLetter(result)) result[0] = letter_;
            return result;
        };
        std::vector<ModelEntry> entries;
        std::map<std::wstring, std::wstring> keptFrom;  // folded path now -> the kept entry's path before
        for (const ModelEntry& entry : read.entries) {
            const std::wstring path = moved(entry.path);
            // emplace refuses a path already seen, so the later entry is dropped and the map keeps
            // the path the first one had before the move.
            if (!keptFrom.emplace(foldPath(path), entry.path).second) continue;
            entries.push_back({entry.name, path});
        }
        read.entries = std::move(entries);
        std::set<std::wstring> hidden;
        // Two hidden folders that become the same path merge in the set.
        for (const std::wstring& folder : read.hidden) hidden.insert(moved(folder));
        read.hidden = std::move(hidden);
        read.folder = moved(read.folder);
        std::vector<ModelRecord> records;
        // Folded path to the record's place in records, so that a second record for the same
        // program can take over that place.
        std::map<std::wstring, size_t> at;
        for (const ModelRecord& record : read.records) {
            ModelRecord now = record;
            now.path = moved(record.path);
            const auto [place, first] = at.emplace(foldPath(now.path), records.size());
            if (first) {
                records.push_back(now);
                continue;
            }
            const auto kept = keptFrom.find(foldPath(now.path));
            // Of two records the one that belonged to the kept entry wins, in the place of the
            // first. If the twin's record comes first and the kept entry's second, the second
            // overwrites it; a lone record stays, whichever entry it came from.
            if (kept != keptFrom.end() && samePath(kept->second, record.path)) records[place->second] = now;
        }
        read.records = std::move(records);
        for (auto& pick : read.picks) pick.second = moved(pick.second);
        return read;
    }

    void fail(const std::string& where, const std::string& what) {
        // The first failure is the one reported; later ones may only follow from it.
        if (!failure_.empty()) return;
        failure_ = "step " + std::to_string(steps_) + ", " + where + ": " + what + "\n  after: " + log_;
    }

    void compare(const std::string& where) {
        // Equal sizes are settled first, which makes the shared index below valid on both sides.
        if (appList.size() != model_.entries.size())
            return fail(where, std::to_string(appList.size()) + " entries, the model has " +
                                   std::to_string(model_.entries.size()));
        for (size_t i = 0; i < appList.size(); ++i)
            if (appList[i].name != model_.entries[i].name || appList[i].path != model_.entries[i].path)
                return fail(where, "entry " + std::to_string(i) + " is " + appList[i].name + "=" +
                                       wideToUtf8(appList[i].path) + ", the model's " + model_.entries[i].name + "=" +
                                       wideToUtf8(model_.entries[i].path));
        if (hiddenPaths != model_.hidden) return fail(where, "the hidden folders differ");
        if (appFolder != model_.folder)
            return fail(where, "the folder is " + wideToUtf8(appFolder) + ", the model's " + wideToUtf8(model_.folder));
        if (programExtras.size() != model_.records.size())
            return fail(where, std::to_string(programExtras.size()) + " records, the model has " +
                                   std::to_string(model_.records.size()));
        // With the counts equal, finding each of the model's records is enough; the order of the
        // records is not compared.
        for (const ModelRecord& expected : model_.records) {
            const ProgramExtras* record = programExtrasOf(expected.path);
            const std::string name = wideToUtf8(expected.path);
            if (!record) return fail(where, "no record of " + name);
            if (record->arguments != expected.arguments)
                return fail(where, name + " has the arguments \"" + record->arguments + "\", the model \"" +
                                       expected.arguments + "\"");
            if (record->keywords != expected.keywords)
                return fail(where, name + " has the keywords \"" + record->keywords + "\", the model \"" +
                                       expected.keywords + "\"");
            // Whether a program is pinned is compared, not the number: the model counts pins in
            // its own way.
            if ((record->pin != 0) != (expected.pinned != 0))
                return fail(where, name + (record->pin ? " is pinned" : " is not pinned") + ", unlike the model");
        }
        // Each side's pinned programs are sorted by its own numbers and reduced to folded paths.
        // Pins 1 and 2 here agree with 4 and 9 in the model if the programs come in the same
        // order.
        std::vector<std::wstring> pinned, expectedPinned;
        std::vector<const ProgramExtras*> real;
        for (const ProgramExtras& record : programExtras)
            if (record.pin != 0) real.push_back(&record);
        std::stable_sort(real.begin(), real.end(), [](auto a, auto b) { return a->pin < b->pin; });
        for (const ProgramExtras* record : real) pinned.push_back(foldPath(record->path));
        std::vector<const ModelRecord*> wanted;
        for (const ModelRecord& record : model_.records)
            if (record.pinned != 0) wanted.push_back(&record);
        std::stable_sort(wanted.begin(), wanted.end(), [](auto a, auto b) { return a->pinned < b->pinned; });
        for (const ModelRecord* record : wanted) expectedPinned.push_back(foldPath(record->path));
        if (pinned != expectedPinned) return fail(where, "the pins are in another order");
        if (searchMemories.size() != model_.picks.size())
            return fail(where, std::to_string(searchMemories.size()) + " picks, the model has " +
                                   std::to_string(model_.picks.size()));
        for (const auto& [query, program] : model_.picks) {
            const std::wstring* remembered = rememberedPath(query);
            if (!remembered) return fail(where, "the pick of \"" + query + "\" is gone");
            if (*remembered != program)
                return fail(where, "the pick of \"" + query + "\" is " + wideToUtf8(*remembered) + ", the model's " +
                                       wideToUtf8(program));
        }
    }
};

}  // namespace

std::string replaySaves(const uint8_t* data, size_t size, SaveChoice choice) {
    Replay replay(choice);
    // Two bytes make a step, operation and argument. An odd byte at the end is ignored, and empty
    // data leaves just the final restart.
    for (size_t i = 0; i + 1 < size; i += 2) {
        const Op op = static_cast<Op>(data[i] % static_cast<uint8_t>(Op::Count));
        if (!replay.step(op, data[i + 1])) break;
    }
    // A last restart reads back whatever the sequence ended with.
    if (replay.failure().empty()) replay.step(Op::Restart, 0);
    std::string failure = replay.failure();
    // Leaves the shared files, lists and drive record empty for whatever test runs next.
    clearMemoryFiles();
    resetCatalogueState();
    parseDriveRecord("");
    return failure;
}

std::string replaySaves(const std::vector<uint8_t>& ops, SaveChoice choice) {
    return replaySaves(ops.data(), ops.size(), choice);
}
