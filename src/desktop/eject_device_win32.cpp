/*
 * Finds the device behind a drive letter and asks the configuration manager to eject it. The
 * letter becomes a volume name, the name is matched against the present volume interfaces to get a
 * device node, and the parents of that node are walked to build a list of capabilities. Which
 * ancestor to eject and which drives qualify is decided in eject_rules.h; the functions here
 * gather the values for it. ejectDevice takes the device that removableDeviceOf gives out, so that
 * call has to succeed first.
 */
#include "desktop/eject_device.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include <vector>

#include "desktop/eject_rules.h"

// The rules repeat these numbers to do without the Windows headers; a mismatch stops the build
// instead of misreading a veto at run time.
static_assert(DEVICE_CAP_REMOVABLE == CM_DEVCAP_REMOVABLE && DRIVE_KIND_REMOVABLE == DRIVE_REMOVABLE &&
                  DRIVE_KIND_FIXED == DRIVE_FIXED && CONFIG_SUCCESS == CR_SUCCESS &&
                  CONFIG_REMOVE_VETOED == CR_REMOVE_VETOED && VETO_NONE == PNP_VetoTypeUnknown &&
                  VETO_WINDOWS_APP == PNP_VetoWindowsApp && VETO_WINDOWS_SERVICE == PNP_VetoWindowsService &&
                  VETO_OUTSTANDING_OPEN == PNP_VetoOutstandingOpen &&
                  VETO_INSUFFICIENT_RIGHTS == PNP_VetoInsufficientRights &&
                  VETO_ALREADY_REMOVED == PNP_VetoAlreadyRemoved,
              "device values are those of the Win32 headers");

namespace {

// GUID_DEVINTERFACE_VOLUME, spelled out: the import libraries' symbols for
// such GUIDs are not always the GUIDs.
const GUID VOLUME_INTERFACE = {0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};
constexpr int MAX_DEVICE_DEPTH = 32;

// The mount point must end in '\'. A volume name, \\?\Volume{GUID}\, has 49 characters and a null,
// so 64 are enough; empty means the lookup failed.
std::wstring volumeNameOf(const std::wstring& mountPoint) {
    wchar_t name[64];
    if (!GetVolumeNameForVolumeMountPointW(mountPoint.c_str(), name, 64)) return L"";
    return name;
}

// The device node of the volume mounted at the drive: the volume interface
// whose own volume name is the drive's.
bool volumeDevice(wchar_t letter, DEVINST& device) {
    const std::wstring wanted = volumeNameOf(std::wstring(1, letter) + L":\\");
    // volumeNameOf also gives an empty name for an interface it cannot resolve, so going on with
    // an empty one could match an unrelated device.
    if (wanted.empty()) return false;
    HDEVINFO set = SetupDiGetClassDevsW(&VOLUME_INTERFACE, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    SP_DEVICE_INTERFACE_DATA item{};
    item.cbSize = sizeof item;
    for (DWORD i = 0; !found && SetupDiEnumDeviceInterfaces(set, nullptr, &VOLUME_INTERFACE, i, &item); ++i) {
        DWORD size = 0;
        // Without a buffer this call fails and only reports the size the path needs.
        SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
        std::vector<unsigned char> buffer(size);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        // The size of the fixed structure, not of the buffer: Windows refuses any other value.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        SP_DEVINFO_DATA info{};
        info.cbSize = sizeof info;
        if (!SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, &info)) continue;
        // A volume interface's path with a trailing '\' is a mount point of
        // that volume ("GetVolumeNameForVolumeMountPointW", Remarks).
        if (volumeNameOf(std::wstring(detail->DevicePath) + L"\\") == wanted) {
            device = info.DevInst;
            found = true;
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return found;
}

}  // namespace

bool removableDeviceOf(wchar_t letter, unsigned long& device) {
    DEVINST node = 0;
    if (!volumeDevice(letter, node)) return false;
    std::vector<DEVINST> chain;
    std::vector<unsigned long> capabilities;
    for (int depth = 0; depth < MAX_DEVICE_DEPTH; ++depth) {
        ULONG caps = 0, size = sizeof caps;
        // A node that cannot be read still enters the chain, with 0, so that both vectors keep the
        // same indexes and the index found below fits chain.
        if (CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_CAPABILITIES, nullptr, &caps, &size, 0) != CR_SUCCESS)
            caps = 0;
        chain.push_back(node);
        capabilities.push_back(caps);
        DEVINST parent = 0;
        if (CM_Get_Parent(&parent, node, 0) != CR_SUCCESS) break;
        node = parent;
    }
    const int index = removableDeviceIndex(capabilities);
    if (index < 0) return false;
    device = chain[static_cast<size_t>(index)];
    return true;
}

// Whether Windows' own folder lies on the drive; an unreadable one counts
// as there, so that Eject is never offered for the system's disk.
static bool holdsWindows(wchar_t letter) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    // A length of MAX_PATH or more is the size needed; folder then holds no path to compare.
    if (length == 0 || length >= MAX_PATH) return true;
    return imageOnDrive(folder, letter);
}

bool driveOffersEject(wchar_t letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    const UINT type = GetDriveTypeW(root.c_str());
    unsigned long device = 0;
    // The device tree is walked for fixed drives only, as a removable one qualifies by its kind
    // alone.
    return driveEjectable(type, type == DRIVE_FIXED && removableDeviceOf(letter, device), holdsWindows(letter));
}

unsigned long ejectDevice(unsigned long device, unsigned& vetoType, std::wstring& vetoName) {
    PNP_VETO_TYPE veto = PNP_VetoTypeUnknown;
    wchar_t name[MAX_PATH] = L"";
    const CONFIGRET result = CM_Request_Device_EjectW(device, &veto, name, MAX_PATH, 0);
    vetoType = static_cast<unsigned>(veto);
    vetoName = name;
    return result;
}

std::wstring driveLabel(wchar_t letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    wchar_t label[MAX_PATH + 1] = L"";
    if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) return L"";
    return label;
}
