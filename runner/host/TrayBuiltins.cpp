#include "host/TrayBuiltins.h"

#include <limits>

#include "engine/Engine.h"
#include "host/HostFamily.h"
#include "host/TrayText.h"

namespace kestro {

namespace {

// Seconds as the balloon's milliseconds: fractions count, a negative or
// non-numeric time is 0 and a huge one the longest the record holds.
uint32_t BalloonTimeoutMs(const Variant& seconds) {
    double ms = seconds.AsNumber() * 1000.0;
    if (!(ms > 0.0)) return 0;
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    return ms >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(ms);
}

// TrayTip(title, text, seconds [, option]): balloons exist only on the NT
// family from version 5 on; elsewhere the call does nothing. Always 1.
int TrayTip(Engine& engine, ArgList& args, Variant& result) {
    if (!engine.osVersion.isNT5) return 0;
    std::string_view title = CutText(args.at(0).AsString(), kBalloonTitleChars);
    std::string_view text = CutText(args.at(1).AsString(), kBalloonTextChars);
    uint32_t infoFlags = static_cast<uint32_t>(args.at(3).AsInt());
    engine.Family<HostFamily>().trayHost->ShowTrayBalloon(title, text, BalloonTimeoutMs(args.at(2)), infoFlags);
    return 0;
}

// Break(flag): whether a click on the tray icon may pause the script.
int Break(Engine& engine, ArgList& args, Variant& result) {
    engine.host.Tray().trayMenuEnabled = args.at(0).AsInt() != 0;
    return 0;
}

int KestroWinSetTitle(Engine& engine, ArgList& args, Variant& result) {
    engine.host.SetMainWindowTitle(args.at(0).AsString());
    return 0;
}

int KestroWinGetTitle(Engine& engine, ArgList& args, Variant& result) {
    result.SetString(engine.host.MainWindowTitle());
    return 0;
}

constexpr BuiltinRegistration kTrayBuiltins[] = {
    {"TrayTip", TrayTip},
    {"Break", Break},
    {"KestroWinSetTitle", KestroWinSetTitle},
    {"KestroWinGetTitle", KestroWinGetTitle},
};

}  // namespace

std::span<const BuiltinRegistration> TrayBuiltins() { return kTrayBuiltins; }

}  // namespace kestro
