// DriveGetDrive, DriveGetType, DriveStatus, DriveSpaceTotal, DriveSpaceFree,
// DriveGetFileSystem, DriveGetLabel, DriveGetSerial, DriveSetLabel, CDTray.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> DriveBuiltins();

}  // namespace kestro
