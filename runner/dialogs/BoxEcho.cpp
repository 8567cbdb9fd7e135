/*
 * Formats what a hidden-display run writes to standard error for a box: a header naming its kind
 * and quoted title, then either the box's text or the note that it still waits.
 */
#include "dialogs/BoxEcho.h"

#include "core/Variant.h"

namespace kestro {

namespace {

std::string_view KindName(BoxKind kind) { return kind == BoxKind::Message ? "message box" : "input box"; }

std::string Header(BoxKind kind, std::string_view title) {
    std::string out = "Kestro box: ";
    out += KindName(kind);
    out += " \"";
    out += title;
    out += '"';
    return out;
}

}  // namespace

bool IsHiddenDisplay(std::string_view value) { return CompareNoCase(value, "hidden") == 0; }

std::string BoxShownText(BoxKind kind, std::string_view title, std::string_view text) {
    std::string out = Header(kind, title);
    out += '\n';
    out += text;
    // Adds a line feed only when the text lacks one, so empty text gives the header line followed
    // by one empty line.
    if (text.empty() || text.back() != '\n') out += '\n';
    return out;
}

std::string BoxStillWaitsText(BoxKind kind, std::string_view title) {
    return Header(kind, title) + " still waits after 5 s for a click that cannot come: the display is hidden\n";
}

}  // namespace kestro
