// The device behind a drive letter, as the configuration manager sees it:
// what Eject offers and what the helper ejects (eject_rules.h decides).
//
//   driveOffersEject(letter)
//       whether the drive can be ejected: a removable drive, or a fixed one
//       whose device has a removable parent (an external USB disk).
//   removableDeviceOf(letter, device)
//       the removable device the drive's volume lies on: the volume's device
//       (the volume interface whose volume name is the drive's), then up
//       with CM_Get_Parent to the first with CM_DEVCAP_REMOVABLE. False when
//       there is none (Wine has no such devices).
//   ejectDevice(device, vetoType, vetoName)
//       CM_Request_Device_EjectW: its CONFIGRET, with the veto's type and
//       name when Windows refused.
//   driveLabel(letter)
//       the drive's name (its volume label), empty when it has none.
#pragma once

#include <string>

bool driveOffersEject(wchar_t letter);
bool removableDeviceOf(wchar_t letter, unsigned long& device);
unsigned long ejectDevice(unsigned long device, unsigned& vetoType, std::wstring& vetoName);
std::wstring driveLabel(wchar_t letter);
