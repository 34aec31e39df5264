// Looking at folders for the scan, through the Win32 calls in their
// extended-length form (see common/long_path.h), so that a folder deeper than
// MAX_PATH (260 units) lists like any other. The C runtime's directory calls
// under std::filesystem (_wopendir, _wstat) refuse such paths or, worse,
// list something else.
//
//   fullExtendedPath(path)   the extended-length full form of a path the user
//                            gave (relative to the current directory, any
//                            separators). Names from a listing are appended
//                            to it with joinedPath, unchanged.
//   itemKind(path)           what an extended-length path names, links and
//                            junctions followed: Missing when nothing is
//                            there, BrokenLink when a link or junction is
//                            there but its target is not (its disk
//                            unplugged, its share away, or deleted), Unknown
//                            when that cannot be told (any other error).
//   listFolder(folder, visit, pattern)
//                            calls visit(name, kind) for the entries of an
//                            extended-length folder except "." and "..", in
//                            the file system's order, until visit returns
//                            false. With a pattern other than "*" (such as
//                            "*.exe"), only the entries whose long or short
//                            name matches it, as FindFirstFileEx matches: a
//                            superset of the names it spells (a short name
//                            ends in at most three letters of the long one's
//                            extension), which the caller still checks, but
//                            sifted by the file system, several times faster
//                            than visiting every entry of a large folder. kind is itemKind of the entry, read from
//                            the listing itself unless the entry is a link.
//                            Returns false when the folder cannot be listed
//                            or the listing breaks off with an error (after
//                            visiting the entries before it); true when it
//                            ran to its end or visit stopped it.
//   driveLetterState(letter) whether a drive letter names a drive that can
//                            be read now: Absent (no such drive), NotReady
//                            (a card reader or DVD drive without a medium:
//                            ERROR_NOT_READY), else Ready (a drive that
//                            answers otherwise is taken as there).
//   driveRemovable(letter)   whether it is a removable drive (a stick, a
//                            card: DRIVE_REMOVABLE).
#pragma once

#include <functional>
#include <string>

#include "catalog/drive_rebase.h"

enum class ItemKind { Missing, File, Folder, BrokenLink, Unknown };

std::wstring fullExtendedPath(const std::wstring& path);
ItemKind itemKind(const std::wstring& path);
bool listFolder(const std::wstring& folder, const std::function<bool(const std::wstring& name, ItemKind kind)>& visit,
                const wchar_t* pattern = L"*");
DriveState driveLetterState(wchar_t letter);
bool driveRemovable(wchar_t letter);
