/*
 * Points the WriteFile entries in the running program's import table at a replacement that spends
 * a byte budget and then fails. The constructor sets the budget and patches the slots, the
 * replacement passes writes that fit to the real function, and the destructor puts that function
 * back. The state is global because the replacement must have WriteFile's exact signature and so
 * has no object to reach.
 */
#include "support/full_disk.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

WriteFileFunction realWriteFile = nullptr;
size_t roomLeft = 0;
int refused = 0;

BOOL WINAPI writeToFullDisk(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    if (size <= roomLeft) {
        BOOL ok = realWriteFile(file, data, size, written, overlapped);
        if (ok && written) roomLeft -= *written;
        return ok;
    }
    // With 10 bytes left, a write of 25 puts 10 in the file, reports 10 as written and still
    // fails.
    DWORD part = 0;
    if (roomLeft > 0) realWriteFile(file, data, static_cast<DWORD>(roomLeft), &part, overlapped);
    roomLeft = 0;
    if (written) *written = part;
    ++refused;
    // Set last, since the partial write above may change the last error.
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

// The import table slots of this program through which its code calls
// WriteFile.
std::vector<void**> writeFileSlots() {
    std::vector<void**> slots;
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return slots;
    for (auto* module = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
         ++module) {
        // The loader overwrites the FirstThunk entries with addresses, so names come from the
        // other table where there is one. The two run in parallel and must advance together.
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (module->OriginalFirstThunk ? module->OriginalFirstThunk : module->FirstThunk));
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "WriteFile") == 0)
                slots.push_back(reinterpret_cast<void**>(&addresses->u1.Function));
        }
    }
    return slots;
}

void setWriteFile(void* function) {
    for (void** slot : writeFileSlots()) {
        DWORD protection = 0;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        // Saved once only: when the destructor patches, the slot holds the replacement, which
        // would then call itself.
        if (!realWriteFile) realWriteFile = reinterpret_cast<WriteFileFunction>(*slot);
        *slot = function;
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
}

}  // namespace

FullDisk::FullDisk(size_t room) {
    roomLeft = room;
    refused = 0;
    setWriteFile(reinterpret_cast<void*>(&writeToFullDisk));
}

FullDisk::~FullDisk() { setWriteFile(reinterpret_cast<void*>(realWriteFile)); }

int FullDisk::refusedWrites() { return refused; }
