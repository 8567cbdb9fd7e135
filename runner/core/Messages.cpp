/*
 * Maps a message number to its text through a switch generated from the Messages.def table.
 */
#include "core/Messages.h"

namespace kestro {

std::string_view MessageText(int number) {
    switch (number) {
#define KESTRO_MESSAGE(n, name, text) case n: return text;
#include "core/Messages.def"
#undef KESTRO_MESSAGE
    default: return {};
    }
}

}  // namespace kestro
