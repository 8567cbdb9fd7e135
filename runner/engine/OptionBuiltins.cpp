/*
 * Maps option names to setters that write into the Engine: mostly its Options, plus the env-string
 * flag and the host's tray state. KestroSetOption finds the first argument by a case-insensitive
 * scan of the table, converts the second to an int and passes it to the matching setter.
 * OptionBuiltins registers that built-in, and OptionNames lists the table's names in table order.
 */
#include "engine/OptionBuiltins.h"

#include <array>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

using OptionSetter = void (*)(Engine& engine, int32_t value);

struct OptionEntry {
    std::string_view name;
    OptionSetter set;
};

// A negative delay is ignored silently.
void SetDelay(int32_t& field, int32_t value) {
    // Zero is accepted; any negative value leaves the old delay in place.
    if (value >= 0) field = value;
}

// Flag options treat any non-zero value as true. TrayIconHide is inverted, so 1 hides the icon. A
// WinTitleMatchMode outside 1 to 3, such as 7, becomes 1.
constexpr OptionEntry kOptions[] = {
    {"ExpandEnvStrings", [](Engine& e, int32_t v) { e.expandEnvStrings = v != 0; }},
    {"MouseClickDelay", [](Engine& e, int32_t v) { SetDelay(e.options.mouseClickDelay, v); }},
    {"MouseClickDownDelay", [](Engine& e, int32_t v) { SetDelay(e.options.mouseClickDownDelay, v); }},
    {"MouseClickDragDelay", [](Engine& e, int32_t v) { SetDelay(e.options.mouseClickDragDelay, v); }},
    {"MouseCoordMode", [](Engine& e, int32_t v) { e.options.mouseCoordScreen = v != 0; }},
    {"PixelCoordMode", [](Engine& e, int32_t v) { e.options.pixelCoordScreen = v != 0; }},
    {"RunErrorsFatal", [](Engine& e, int32_t v) { e.options.runErrorsFatal = v != 0; }},
    {"SendCapslockMode", [](Engine& e, int32_t v) { e.options.sendStoreCapslock = v != 0; }},
    {"SendKeyDelay", [](Engine& e, int32_t v) { SetDelay(e.options.sendKeyDelay, v); }},
    {"SendKeyDownDelay", [](Engine& e, int32_t v) { SetDelay(e.options.sendKeyDownDelay, v); }},
    {"TrayIconHide", [](Engine& e, int32_t v) { e.host.Tray().trayIconVisible = v == 0; }},
    {"WinWaitDelay", [](Engine& e, int32_t v) { SetDelay(e.options.winWaitDelay, v); }},
    {"WinDetectHiddenText", [](Engine& e, int32_t v) { e.options.detectHiddenText = v != 0; }},
    {"WinTitleMatchMode", [](Engine& e, int32_t v) { e.options.titleMatchMode = v >= 1 && v <= 3 ? v : 1; }},
};

// KestroSetOption(option, value): 1 for every known name, whether or not the
// value was taken; an unknown name ends the script.
int KestroSetOption(Engine& engine, ArgList& args, Variant& result) {
    const std::string& name = args.at(0).AsString();
    for (const OptionEntry& option : kOptions) {
        if (CompareNoCase(name, option.name) != 0) continue;
        // The value is converted to an int only after the name has matched.
        option.set(engine, args.at(1).AsInt());
        return 0;
    }
    // An unmatched name reports BadOption without a column.
    return ReportError(engine, Msg::BadOption, -1);
}

constexpr BuiltinRegistration kOptionBuiltins[] = {
    {"KestroSetOption", KestroSetOption},
};

// Same order as kOptions, so the names line up with the setters.
constexpr std::array<std::string_view, std::size(kOptions)> MakeNames() {
    std::array<std::string_view, std::size(kOptions)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kOptions[i].name;
    return names;
}

constexpr auto kOptionNames = MakeNames();

}  // namespace

std::span<const BuiltinRegistration> OptionBuiltins() { return kOptionBuiltins; }

std::span<const std::string_view> OptionNames() { return kOptionNames; }

}  // namespace kestro
