// How long a crash-safe save waits before trying its rename again.
//
// The rename of "x.new" over "x" is refused for a moment when another
// program has just opened one of the two files: a virus scanner or the
// search indexer looking at the new file, a sync client or a backup tool at
// the old one. Windows answers ERROR_SHARING_VIOLATION (32), ERROR_LOCK_VIOLATION
// (33) or ERROR_ACCESS_DENIED (5) then; such a program lets go within a few
// hundred milliseconds. So the rename is tried again after growing pauses,
// about a second in all, before the save counts as failed. Any other error
// (a full disk, a missing folder) is final at once. A read-only target is
// refused before any rename is tried (file_io.h), so it is never waited for.
//
//   renameRetryDelayMs(failedTries, error)
//       the pause before the next try after failedTries (1 and up) refused
//       tries, the last with error; negative when there is no next try.
//   RENAME_RETRY_TOTAL_MS  the sum of all pauses.
#pragma once

constexpr unsigned long RENAME_ACCESS_DENIED = 5;
constexpr unsigned long RENAME_SHARING_VIOLATION = 32;
constexpr unsigned long RENAME_LOCK_VIOLATION = 33;
constexpr int RENAME_RETRY_TOTAL_MS = 1000;

int renameRetryDelayMs(int failedTries, unsigned long error);
