// A full disk, for this test program's own writes. While a FullDisk lives,
// WriteFile called from the program's code writes at most `room` more bytes
// in all and then fails with ERROR_DISK_FULL, having written what still fit,
// as Windows does when a volume fills up. Other calls (opening, flushing,
// renaming, deleting) work as usual, and so do the C runtime's own writes
// (writeBytes), which go through the runtime's import of WriteFile.
//
// It swaps the WriteFile entry of the program's import table, so the code
// under test runs unchanged. One FullDisk at a time; single-threaded use.
#pragma once

#include <cstddef>

class FullDisk {
public:
    explicit FullDisk(size_t room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // How many WriteFile calls were refused so far: a test can tell that the
    // write it meant to stop was really tried.
    static int refusedWrites();
};
