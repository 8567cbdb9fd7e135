#include "system/win32/DriveBuiltins.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "system/DriveText.h"

namespace kestro {

namespace {

// The root of the drive argument, after switching off the system's box that
// asks for a disk: an empty drive then answers with an error code. The mode
// stays for the rest of the run.
std::string PrepareRoot(const Variant& drive) {
    SetErrorMode(SEM_FAILCRITICALERRORS);
    return DriveRoot(drive.AsString());
}

int Fail(Engine& engine) {
    engine.SetError(1);
    return 0;
}

Variant DriveArray(const std::vector<std::string>& drives) {
    Variant array;
    SubscriptList size;
    size.Push(static_cast<int32_t>(drives.size() + 1));
    array.Dimension(size);
    SubscriptList at;
    at.Push(0);
    array.Element(at)->SetInt(static_cast<int32_t>(drives.size()));
    for (size_t i = 0; i < drives.size(); ++i) {
        at.Clear();
        at.Push(static_cast<int32_t>(i + 1));
        array.Element(at)->SetString(drives[i]);
    }
    return array;
}

// DriveGetDrive(type): the count, then each drive as "c:", in letter order.
int DriveGetDrive(Engine& engine, ArgList& args, Variant& result) {
    DriveFilter filter;
    if (!FindDriveFilter(args.at(0).AsString(), filter)) return Fail(engine);
    std::vector<std::string> drives;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        char root[] = {letter, ':', '\\', '\0'};
        if (DriveMatches(filter, GetDriveTypeA(root))) drives.push_back(std::string{letter, ':'});
    }
    if (drives.empty()) return Fail(engine);
    result = DriveArray(drives);
    return 0;
}

int DriveGetType(Engine& engine, ArgList& args, Variant& result) {
    UINT type = GetDriveTypeA(PrepareRoot(args.at(0)).c_str());
    if (type == DRIVE_NO_ROOT_DIR) return Fail(engine);
    result.SetString(DriveTypeName(type));
    return 0;
}

int DriveStatus(Engine& engine, ArgList& args, Variant& result) {
    DWORD sectors, bytes, freeClusters, clusters;
    bool ready = GetDiskFreeSpaceA(PrepareRoot(args.at(0)).c_str(), &sectors, &bytes, &freeClusters, &clusters);
    DWORD error = ready ? ERROR_SUCCESS : GetLastError();
    result.SetString(DriveStatusWord(ready, error));
    if (!ready) engine.SetError(1);
    return 0;
}

using FreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// Total bytes and bytes free to the caller. The extended query is looked up
// by name: systems before it know only the one in clusters.
bool QuerySpace(const std::string& root, uint64_t& total, uint64_t& available) {
    auto extended = reinterpret_cast<FreeSpaceEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")));
    if (extended) {
        ULARGE_INTEGER free, all, totalFree;
        if (!extended(root.c_str(), &free, &all, &totalFree)) return false;
        total = all.QuadPart;
        available = free.QuadPart;
        return true;
    }
    DWORD sectors, bytes, freeClusters, clusters;
    if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &clusters)) return false;
    // The old query's sizes wrap at 4 GiB, as its callers always had them.
    total = static_cast<uint32_t>(sectors * bytes * clusters);
    available = static_cast<uint32_t>(sectors * bytes * freeClusters);
    return true;
}

int DriveSpaceTotal(Engine& engine, ArgList& args, Variant& result) {
    uint64_t total = 0, available = 0;
    if (!QuerySpace(PrepareRoot(args.at(0)), total, available)) return Fail(engine);
    result.SetNumber(Megabytes(total));
    return 0;
}

int DriveSpaceFree(Engine& engine, ArgList& args, Variant& result) {
    uint64_t total = 0, available = 0;
    if (!QuerySpace(PrepareRoot(args.at(0)), total, available)) return Fail(engine);
    result.SetNumber(Megabytes(available));
    return 0;
}

struct VolumeInformation {
    std::string label;
    std::string fileSystem;
    DWORD serial = 0;
};

bool QueryVolume(const std::string& root, VolumeInformation& volume) {
    char label[256] = {}, fileSystem[256] = {};
    DWORD maxComponent = 0, flags = 0;
    if (!GetVolumeInformationA(root.c_str(), label, sizeof label, &volume.serial, &maxComponent, &flags, fileSystem,
                               sizeof fileSystem))
        return false;
    volume.label = label;
    volume.fileSystem = fileSystem;
    return true;
}

int DriveGetFileSystem(Engine& engine, ArgList& args, Variant& result) {
    VolumeInformation volume;
    if (!QueryVolume(PrepareRoot(args.at(0)), volume)) return Fail(engine);
    result.SetString(volume.fileSystem);
    return 0;
}

int DriveGetLabel(Engine& engine, ArgList& args, Variant& result) {
    VolumeInformation volume;
    if (!QueryVolume(PrepareRoot(args.at(0)), volume)) return Fail(engine);
    result.SetString(volume.label);
    return 0;
}

int DriveGetSerial(Engine& engine, ArgList& args, Variant& result) {
    VolumeInformation volume;
    if (!QueryVolume(PrepareRoot(args.at(0)), volume)) return Fail(engine);
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(volume.serial));
    result.SetString(std::string_view(text));
    return 0;
}

// An empty label removes the label. It goes as an empty text, not as null:
// Wine's call reads a null label and crashes.
int DriveSetLabel(Engine& engine, ArgList& args, Variant& result) {
    std::string root = PrepareRoot(args.at(0));
    const std::string& label = args.at(1).AsString();
    if (!SetVolumeLabelA(root.c_str(), label.c_str())) result.SetInt(0);
    return 0;
}

bool SendMediaCommand(const std::string& command) {
    return mciSendStringA(command.c_str(), nullptr, 0, nullptr) == 0;
}

// CDTray(drive, "open" or "closed"): the drive as written, which the system
// must know as a CD drive.
int CDTray(Engine& engine, ArgList& args, Variant& result) {
    std::string action = args.at(1).AsString();
    for (char& c : action)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (action == "close") action = "closed";
    const std::string& drive = args.at(0).AsString();
    if ((action != "open" && action != "closed") || GetDriveTypeA(drive.c_str()) != DRIVE_CDROM) {
        result.SetInt(0);
        return 0;
    }
    if (!SendMediaCommand("open " + drive + " type cdaudio alias cd wait")) {
        result.SetInt(0);
        return 0;
    }
    if (!SendMediaCommand("set cd door " + action + " wait")) result.SetInt(0);
    SendMediaCommand("close cd wait");
    return 0;
}

constexpr BuiltinRegistration kDriveBuiltins[] = {
    {"DriveGetDrive", DriveGetDrive},
    {"DriveGetType", DriveGetType},
    {"DriveStatus", DriveStatus},
    {"DriveSpaceTotal", DriveSpaceTotal},
    {"DriveSpaceFree", DriveSpaceFree},
    {"DriveGetFileSystem", DriveGetFileSystem},
    {"DriveGetLabel", DriveGetLabel},
    {"DriveGetSerial", DriveGetSerial},
    {"DriveSetLabel", DriveSetLabel},
    {"CDTray", CDTray},
};

}  // namespace

std::span<const BuiltinRegistration> DriveBuiltins() { return kDriveBuiltins; }

}  // namespace kestro
