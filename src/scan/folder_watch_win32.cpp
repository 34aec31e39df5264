#include "scan/folder_watch.h"

#include <windows.h>
#include <dbt.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/scan_folders.h"
#include "catalog/search_memory.h"
#include "catalog/saves.h"
#include "common/fold.h"
#include "common/fs_path.h"
#include "common/long_path.h"
#include "scan/folder_changes.h"
#include "scan/folder_listing.h"
#include "scan/folder_notices.h"
#include "scan/icon_cache.h"
#include "scan/removed_entries.h"
#include "scan/scan_rules.h"
#include "scan/version_names.h"

namespace fs = std::filesystem;

const wchar_t* const FOLDER_WATCH_PROPERTY = L"TrayLauncher.FolderWatch";
const wchar_t* const FOLDER_UPDATES_PROPERTY = L"TrayLauncher.FolderUpdates";

namespace {

constexpr ULONGLONG QUIET_MS = 500;        // a burst is over when no notice came for this long
constexpr ULONGLONG LONGEST_MS = 2000;     // even in a long burst, a change waits no longer than this
constexpr ULONGLONG SETTLE_MS = 3000;      // a new subfolder without a program is looked at again after this
constexpr DWORD NOTICE_BYTES = 64 * 1024;  // what one read of notices holds (the most a share passes on)

HWND noticeWindow = nullptr;

// The open watch: the folder's handle, read for notices with an overlapped
// read that signals `event`.
struct Watch {
    HANDLE folder = INVALID_HANDLE_VALUE;
    HANDLE event = nullptr;
    OVERLAPPED overlapped{};
    std::vector<DWORD> notices;  // DWORD-aligned, as the notices must be
    HDEVNOTIFY device = nullptr;
};

// One scanned folder followed: its watch and what waits to be looked at.
// Held by pointer: the pending read writes into its OVERLAPPED and buffer,
// which must not move.
struct Followed {
    std::wstring folder;  // as scanFolders() names it
    Watch watch;
    WatchStatus status = WatchStatus::NoFolder;
    HANDLE closedForDevice = nullptr;  // the handle the last eject closed, as its notices name it
    bool reopenWanted = false;         // a device notice asked for the watch again
    PendingChanges pending;            // reported since the last look that succeeded (folder_notices.h)
    ULONGLONG firstNotice = 0, lastNotice = 0;
    std::map<std::wstring, std::wstring> waiting;   // subfolders without an entry yet
    std::map<std::wstring, std::wstring> settling;  // new ones among them, looked at once more soon
    ULONGLONG settleAt = 0;
};

std::vector<std::unique_ptr<Followed>> followedFolders;  // in the order of scanFolders()
bool following = false;
uintptr_t updates = 0;

void publishState() {
    if (!noticeWindow) return;
    // The first folder's watch, for the tests that follow one folder.
    HANDLE open = nullptr;
    if (!followedFolders.empty() && followedFolders.front()->status == WatchStatus::Open)
        open = followedFolders.front()->watch.folder;
    SetPropW(noticeWindow, FOLDER_WATCH_PROPERTY, open);
    SetPropW(noticeWindow, FOLDER_UPDATES_PROPERTY, reinterpret_cast<HANDLE>(updates));
}

void forgetDevice(Followed& f) {
    if (f.watch.device) UnregisterDeviceNotification(f.watch.device);
    f.watch.device = nullptr;
    f.closedForDevice = nullptr;
}

// Closes the folder's handle (an eject waits for exactly that). The device
// notices stay registered while the watch is closed for the device, so that
// a refused removal is heard.
void closeWatch(Followed& f, bool keepDevice = false) {
    Watch& watch = f.watch;
    if (watch.folder != INVALID_HANDLE_VALUE) {
        CancelIoEx(watch.folder, &watch.overlapped);
        DWORD bytes = 0;
        GetOverlappedResult(watch.folder, &watch.overlapped, &bytes, TRUE);  // the read lets go of the buffer
        CloseHandle(watch.folder);
    }
    if (watch.event) CloseHandle(watch.event);
    if (!keepDevice) forgetDevice(f);
    watch.folder = INVALID_HANDLE_VALUE;
    watch.event = nullptr;
    watch.notices.clear();
    watch.notices.shrink_to_fit();
}

bool armWatch(Watch& watch) {
    ResetEvent(watch.event);
    watch.overlapped = OVERLAPPED{};
    watch.overlapped.hEvent = watch.event;
    return ReadDirectoryChangesW(watch.folder, watch.notices.data(), NOTICE_BYTES, FALSE, FILE_NOTIFY_CHANGE_DIR_NAME,
                                 nullptr, &watch.overlapped, nullptr);
}

// Opens the watch on its folder: Open, Lost when the folder cannot be opened
// (gone, its drive away), Unwatchable when it opens but gives no notices.
void openWatch(Followed& f) {
    closeWatch(f);
    if (f.folder.empty()) {
        f.status = WatchStatus::NoFolder;
        return;
    }
    Watch& watch = f.watch;
    const std::wstring path = fullExtendedPath(f.folder);
    watch.folder =
        CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (watch.folder == INVALID_HANDLE_VALUE) {
        f.status = WatchStatus::Lost;
        return;
    }
    watch.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watch.notices.resize(NOTICE_BYTES / sizeof(DWORD));
    if (!watch.event || !armWatch(watch)) {
        closeWatch(f);
        f.status = WatchStatus::Unwatchable;
        return;
    }
    if (noticeWindow) {
        DEV_BROADCAST_HANDLE filter{};
        filter.dbch_size = sizeof filter;
        filter.dbch_devicetype = DBT_DEVTYP_HANDLE;
        filter.dbch_handle = watch.folder;
        watch.device = RegisterDeviceNotificationW(noticeWindow, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    f.status = WatchStatus::Open;
}

// Opens the watch again after it was closed; what happened meanwhile is
// found by looking at every subfolder.
void reopenWatch(Followed& f) {
    openWatch(f);
    if (f.status == WatchStatus::Open || f.status == WatchStatus::Unwatchable) notePendingEverything(f.pending);
    publishState();
}

// What the folder names now, opened as a folder: false when it cannot be
// opened (gone, its drive away, or being deleted: Windows refuses to open a
// folder whose deletion waits for the watch's handle), and, while the watch
// is open, when it is another folder than the watched one (the old one moved
// away, a new one made under its name).
bool folderThere(const Followed& f, const std::wstring& root) {
    HANDLE folder = CreateFileW(root.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION named{};
    bool there = GetFileInformationByHandle(folder, &named) && (named.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(folder);
    if (there && f.status == WatchStatus::Open) {
        BY_HANDLE_FILE_INFORMATION watched{};
        there = GetFileInformationByHandle(f.watch.folder, &watched) &&
                watched.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
                watched.nFileIndexHigh == named.nFileIndexHigh && watched.nFileIndexLow == named.nFileIndexLow;
    }
    return there;
}

void note(std::map<std::wstring, std::wstring>& names, const std::wstring& name) {
    names.emplace(foldPath(name), name);
}

// The last element of a path.
std::wstring lastElement(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Notes one top-level name of a notice under its long name (folder_notices.h).
void noteNoticed(Followed& f, const std::wstring& root, const std::wstring& reported) {
    std::wstring longName;
    if (mayBeShortName(reported)) {
        const std::wstring path = joinedPath(root, reported);
        std::wstring buffer(MAX_PATH, L'\0');
        DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length >= buffer.size()) {
            buffer.resize(length);
            length = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        }
        if (length != 0 && length < buffer.size()) longName = lastElement(buffer.substr(0, length));
    }
    const NoticedName noticed = noticedName(reported, longName);
    notePendingName(f.pending, noticed.name);
    if (noticed.lookAtEverything) notePendingEverything(f.pending);
}

// One name of a folder as it is now. Of a subfolder only its programs are
// kept, up to the first that is not listed yet: nothing after it matters.
SubfolderLook lookAt(const std::wstring& folder, const std::wstring& root, const std::wstring& name) {
    SubfolderLook look;
    look.name = name;
    const std::wstring path = joinedPath(root, name);
    const SubfolderLook::State state = lookStateOf(itemKind(path));
    if (state != SubfolderLook::State::Folder) {
        look.state = state;
        return look;
    }
    const ItemKind marker = itemKind(joinedPath(path, L".hidden"));
    if (marker == ItemKind::Unknown) return look;
    look.hiddenMarker = marker == ItemKind::File || marker == ItemKind::Folder;
    if (!look.hiddenMarker) {
        const std::wstring subfolder = joinedPath(folder, name);
        const bool listed = listFolder(path, [&](const std::wstring& file, ItemKind) {
            if (!isProgramFile(file)) return true;
            look.files.push_back(file);
            return containsPath(joinedPath(subfolder, file));
        });
        if (!listed) return look;  // it went while listed, or cannot be listed: nothing is decided
    }
    look.state = SubfolderLook::State::Folder;
    return look;
}

std::vector<std::wstring> listedSubfolders(const std::wstring& root, bool& listed) {
    std::vector<std::wstring> names;
    listed = listFolder(root, [&](const std::wstring& name, ItemKind kind) {
        if (kind == ItemKind::Folder) names.push_back(name);
        return true;
    });
    return names;
}

bool programThere(const std::wstring& path) { return itemKind(fullExtendedPath(path)) == ItemKind::File; }

// Adds and drops what the looks of folder decided, with the icons of new
// entries as the scan takes them, then sorts and saves once.
bool applyChanges(const std::wstring& folder, FolderChanges& changes) {
    // A subfolder that went a short while ago and is back (an updater's
    // rename aside and back, a folder added back to the list) gets its
    // entries back as they were.
    const ULONGLONG now = GetTickCount64();
    giveBackRemovedEntries(folder, changes, programThere, now);
    if (changes.added.empty() && changes.removed.empty()) return false;
    // A program that went takes its remembered picks and what else it
    // carried along, kept in memory for a while (scan/removed_entries.h).
    keepRemovedEntries(folder, changes.removed, now);
    removeEntries(changes.removed);
    std::error_code error;
    if (!changes.added.empty() && !fs::exists(fs::path(L"icons"), error) && !error)
        fs::create_directory(fs::path(L"icons"), error);
    for (AppEntry& entry : changes.added) {
        if (!fs::exists(fsPath(entry.iconPath), error) && !error) extractIcon(entry.path, entry.iconPath);
        takeVersionNames(entry.path);  // saved with them
        appendEntry(std::move(entry));
    }
    if (!changes.added.empty()) sortCatalogue();  // dropping entries keeps the order
    saveChanges();
    return true;
}

// Looks at the named subfolders of f's folder (and at every one when relist
// is set) and applies what changed, setting `changed` when the catalogue
// did. Names that still wait for a program are kept for later looks; with
// `settle`, those new among them get one more look soon. False when nothing
// could be looked at (the folder is out of reach, or its listing broke off).
bool lookAndUpdate(Followed& f, const std::map<std::wstring, std::wstring>& names, bool relist, bool settle,
                   bool& changed) {
    changed = false;
    const std::wstring root = fullExtendedPath(f.folder);
    if (f.folder.empty() || !folderThere(f, root)) {
        // Gone, or out of reach: nothing is dropped. The watch, if any, is
        // of a folder that went; it is opened again when the folder is back.
        if (f.status == WatchStatus::Open) {
            closeWatch(f);
            f.status = WatchStatus::Lost;
            publishState();
        }
        return false;
    }
    std::map<std::wstring, std::wstring> all = names;
    if (relist) {
        bool listed = false;
        const std::vector<std::wstring> subfolders = listedSubfolders(root, listed);
        if (!listed) return false;
        for (const std::wstring& name : subfoldersToLookAt(f.folder, subfolders)) note(all, name);
    }
    std::vector<SubfolderLook> looks;
    looks.reserve(all.size());
    for (const auto& [folded, name] : all) looks.push_back(lookAt(f.folder, root, name));
    if (!folderThere(f, root)) return false;  // went while it was looked at

    FolderChanges changes = folderChanges(f.folder, looks);
    ++updates;
    publishState();
    for (const auto& [folded, name] : all) f.waiting.erase(folded);
    for (const std::wstring& name : changes.waiting) {
        note(f.waiting, name);
        if (settle && names.count(foldPath(name))) note(f.settling, name);
    }
    if (!f.settling.empty() && settle) f.settleAt = GetTickCount64() + SETTLE_MS;
    changed = applyChanges(f.folder, changes);
    return true;
}

bool notedDue(const Followed& f, ULONGLONG now) {
    if (!hasPendingChanges(f.pending) || f.pending.held) return false;
    return now >= std::min(f.lastNotice + QUIET_MS, f.firstNotice + LONGEST_MS);
}

void takeNotices(Followed& f) {
    if (f.status != WatchStatus::Open) return;
    Watch& watch = f.watch;
    DWORD bytes = 0;
    if (!GetOverlappedResult(watch.folder, &watch.overlapped, &bytes, FALSE)) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_INCOMPLETE) return;
        if (error != ERROR_NOTIFY_ENUM_DIR) {
            // The folder or its drive went away under the watch.
            closeWatch(f);
            f.status = WatchStatus::Lost;
            publishState();
            return;
        }
        bytes = 0;
    }
    const ULONGLONG now = GetTickCount64();
    if (!hasPendingChanges(f.pending) || f.pending.held) f.firstNotice = now;
    f.lastNotice = now;
    if (bytes == 0) {
        notePendingEverything(f.pending);  // more than the buffer held: the names are lost
    } else {
        const std::wstring root = fullExtendedPath(f.folder);
        const auto* bytesRead = reinterpret_cast<const unsigned char*>(watch.notices.data());
        // Each notice is read only within the bytes the read gave.
        const size_t head = offsetof(FILE_NOTIFY_INFORMATION, FileName);
        for (DWORD offset = 0; offset + head <= bytes;) {
            const auto* notice = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytesRead + offset);
            if (offset + head + notice->FileNameLength > bytes) break;
            std::wstring name(notice->FileName, notice->FileNameLength / sizeof(wchar_t));
            name = name.substr(0, name.find_first_of(L"\\/"));  // only top-level names are watched
            if (!name.empty()) noteNoticed(f, root, name);
            if (notice->NextEntryOffset == 0) break;
            offset += notice->NextEntryOffset;
        }
    }
    if (!armWatch(watch)) {
        closeWatch(f);
        f.status = WatchStatus::Lost;
        notePendingEverything(f.pending);
        publishState();
    }
}

double secondsToUpdate(const Followed& f, ULONGLONG now) {
    if (f.reopenWanted) return 0;
    ULONGLONG due = 0;
    bool any = false;
    if (hasPendingChanges(f.pending) && !f.pending.held) {
        due = std::min(f.lastNotice + QUIET_MS, f.firstNotice + LONGEST_MS);
        any = true;
    }
    if (!f.settling.empty()) {
        due = any ? std::min(due, f.settleAt) : f.settleAt;
        any = true;
    }
    if (!any) return -1;
    return due <= now ? 0 : static_cast<double>(due - now) / 1000.0;
}

bool update(Followed& f) {
    ULONGLONG now = GetTickCount64();
    if (secondsToUpdate(f, now) != 0) return false;
    if (f.reopenWanted) {
        f.reopenWanted = false;
        if (f.status != WatchStatus::Open) reopenWatch(f);
    }
    now = GetTickCount64();
    // What was noted stays noted until a look at it succeeds.
    PendingChanges looked;
    bool settle = false;
    if (notedDue(f, now) || (f.pending.everything && !f.pending.held && f.status != WatchStatus::Open)) {
        looked = f.pending;
        settle = true;
    }
    std::map<std::wstring, std::wstring> names = looked.names;
    if (!f.settling.empty() && now >= f.settleAt) {
        for (const auto& [folded, name] : f.settling) names.emplace(folded, name);
        f.settling.clear();
    }
    if (names.empty() && !looked.everything) return false;
    bool changed = false;
    const bool succeeded = lookAndUpdate(f, names, looked.everything, settle, changed);
    if (settle) settlePendingChanges(f.pending, looked, succeeded);
    return changed;
}

bool lookAgain(Followed& f) {
    if (f.status == WatchStatus::Open && !folderThere(f, fullExtendedPath(f.folder))) {
        closeWatch(f);
        f.status = WatchStatus::Lost;
    }
    if (f.status != WatchStatus::Open && f.status != WatchStatus::NoFolder) reopenWatch(f);
    f.reopenWanted = false;
    if (f.status == WatchStatus::NoFolder) return false;
    // Whatever waits is looked at now: the noted names, the settling ones
    // and every subfolder still without a program.
    // A show looks even at what a failed look holds.
    const PendingChanges looked = f.pending;
    std::map<std::wstring, std::wstring> names = f.waiting;
    for (const auto& [folded, name] : looked.names) names.emplace(folded, name);
    f.settling.clear();
    if (names.empty() && !looked.everything) return false;
    bool changed = false;
    const bool succeeded = lookAndUpdate(f, names, looked.everything, false, changed);
    settlePendingChanges(f.pending, looked, succeeded);
    return changed;
}

Followed* followedOf(const std::wstring& folder) {
    for (const std::unique_ptr<Followed>& f : followedFolders)
        if (sameFolder(f->folder, folder)) return f.get();
    return nullptr;
}

}  // namespace

void startFollowingFolder(void* window) {
    noticeWindow = static_cast<HWND>(window);
    following = true;
    followChosenFolder();
}

void followChosenFolder() {
    if (!following) return;
    const std::vector<std::wstring> folders = scanFolders();
    bool same = folders.size() == followedFolders.size();
    for (size_t i = 0; same && i < folders.size(); ++i) same = followedFolders[i]->folder == folders[i];
    if (same) return;
    // Folders that stay keep their watch and what waits; new ones are
    // opened (the scan or catch-up of a new folder has just been made, or
    // is made now: nothing is missed); gone ones are closed.
    std::vector<std::unique_ptr<Followed>> next;
    for (const std::wstring& folder : folders) {
        std::unique_ptr<Followed> kept;
        for (std::unique_ptr<Followed>& f : followedFolders)
            if (f && f->folder == folder) kept = std::move(f);
        if (!kept) {
            kept = std::make_unique<Followed>();
            kept->folder = folder;
            openWatch(*kept);
        }
        next.push_back(std::move(kept));
    }
    for (std::unique_ptr<Followed>& f : followedFolders)
        if (f) closeWatch(*f);
    followedFolders = std::move(next);
    publishState();
}

size_t folderWatchEvents(void** events, size_t capacity) {
    size_t count = 0;
    for (const std::unique_ptr<Followed>& f : followedFolders)
        if (f->status == WatchStatus::Open && count < capacity) events[count++] = f->watch.event;
    return count;
}

void takeFolderNotices() {
    for (const std::unique_ptr<Followed>& f : followedFolders) takeNotices(*f);
}

double secondsToFolderUpdate() {
    const ULONGLONG now = GetTickCount64();
    double soonest = -1;
    for (const std::unique_ptr<Followed>& f : followedFolders) {
        const double due = secondsToUpdate(*f, now);
        if (due >= 0 && (soonest < 0 || due < soonest)) soonest = due;
    }
    return soonest;
}

bool updateFromFolder() {
    bool changed = false;
    for (const std::unique_ptr<Followed>& f : followedFolders) changed |= update(*f);
    return changed;
}

bool lookAgainAtShow() {
    if (!following) return false;
    followChosenFolder();
    bool changed = false;
    for (const std::unique_ptr<Followed>& f : followedFolders) changed |= lookAgain(*f);
    return changed;
}

bool catchUpWithFolder() {
    if (!following) return false;
    followChosenFolder();
    bool changed = false;
    for (const std::unique_ptr<Followed>& f : followedFolders) {
        bool one = false;
        lookAndUpdate(*f, {}, true, false, one);
        changed |= one;
    }
    return changed;
}

bool catchUpWithAddedFolder(const std::wstring& folder) {
    if (!following) return false;
    followChosenFolder();
    Followed* f = followedOf(folder);
    if (!f) return false;
    bool changed = false;
    lookAndUpdate(*f, {}, true, false, changed);
    return changed;
}

FolderReach folderReach(const std::wstring& folder) {
    const Followed* f = followedOf(folder);
    const std::wstring root = fullExtendedPath(folder);
    const ItemKind kind = itemKind(root);
    if (kind == ItemKind::Missing || kind == ItemKind::File || kind == ItemKind::BrokenLink) return FolderReach::Away;
    if (kind == ItemKind::Unknown) return FolderReach::CannotList;
    if (f && f->status == WatchStatus::Open) return FolderReach::There;
    // Not watched now: whether it can be listed at all tells.
    const bool listed = listFolder(root, [](const std::wstring&, ItemKind) { return false; });
    return listed ? FolderReach::There : FolderReach::CannotList;
}

void noteDeviceChange(uintptr_t event, intptr_t data) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    DeviceNotice notice = DeviceNotice::Other;
    switch (event) {
        case DBT_DEVICEQUERYREMOVE:
            notice = DeviceNotice::QueryRemove;
            break;
        case DBT_DEVICEQUERYREMOVEFAILED:
            notice = DeviceNotice::QueryRemoveFailed;
            break;
        case DBT_DEVICEREMOVEPENDING:
            notice = DeviceNotice::RemovePending;
            break;
        case DBT_DEVICEREMOVECOMPLETE:
            notice = DeviceNotice::RemoveComplete;
            break;
        case DBT_DEVICEARRIVAL:
            if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME) notice = DeviceNotice::VolumeArrival;
            break;
        default:
            break;
    }
    for (const std::unique_ptr<Followed>& followed : followedFolders) {
        Followed& f = *followed;
        bool namesTheWatch = false;
        if (header && header->dbch_devicetype == DBT_DEVTYP_HANDLE &&
            header->dbch_size >= offsetof(DEV_BROADCAST_HANDLE, dbch_eventguid)) {
            const auto* handle = reinterpret_cast<const DEV_BROADCAST_HANDLE*>(header);
            const HANDLE named = handle->dbch_handle;
            namesTheWatch = (f.status == WatchStatus::Open && named == f.watch.folder) ||
                            (f.closedForDevice && named == f.closedForDevice) ||
                            (f.watch.device && handle->dbch_hdevnotify == f.watch.device);
        }
        switch (watchStepFor(notice, namesTheWatch, f.status)) {
            case WatchStep::Close: {
                const HANDLE closed = f.watch.folder;
                closeWatch(f, true);
                f.closedForDevice = closed;
                f.status = WatchStatus::ClosedForDevice;
                publishState();
                break;
            }
            case WatchStep::Reopen:
                f.reopenWanted = true;  // by the loop, which wakes for this message
                break;
            case WatchStep::None:
                break;
        }
    }
}

void stopFollowingFolder() {
    for (const std::unique_ptr<Followed>& f : followedFolders) closeWatch(*f);
    followedFolders.clear();
    following = false;
    if (noticeWindow) {
        RemovePropW(noticeWindow, FOLDER_WATCH_PROPERTY);
        RemovePropW(noticeWindow, FOLDER_UPDATES_PROPERTY);
    }
    noticeWindow = nullptr;
}

uintptr_t folderUpdates() { return updates; }
