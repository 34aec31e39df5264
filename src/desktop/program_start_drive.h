// The drive a program's path is on, as a start by another account sees it
// (desktop/program_start.h, accountHandOver).
//
//   driveOfProgram(path, universal)
//       Mapped for a letter that names a network connection of this logon
//       (GetDriveTypeW answers DRIVE_REMOTE), with universal its UNC path
//       (WNetGetUniversalNameW, UNIVERSAL_NAME_INFO_LEVEL; empty when that
//       fails); Substituted for a letter made with subst (QueryDosDeviceW
//       names a folder, "\??\C:\..."); Other for anything else (a local
//       drive, a UNC path, a path without a letter).
#pragma once

#include <string>

#include "desktop/program_start.h"

DriveKind driveOfProgram(const std::wstring& path, std::wstring& universal);
