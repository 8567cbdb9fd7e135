/*
 * Converts between attribute bits and letter strings. kLetters fixes both the letter for each bit
 * and the order in which AttributeLetters writes them. ParseAttributeChange turns a signed letter
 * string into bits to add and bits to remove, and ApplyAttributeChange merges those into a file's
 * current attributes.
 */
#include "system/FileAttributes.h"

namespace kestro {

namespace {

struct AttributeLetter {
    char letter;
    uint32_t bit;
};

constexpr AttributeLetter kLetters[] = {
    {'R', kAttributeReadOnly},  {'A', kAttributeArchive},   {'S', kAttributeSystem},
    {'H', kAttributeHidden},    {'N', kAttributeNormal},    {'D', kAttributeDirectory},
    {'O', kAttributeOffline},   {'C', kAttributeCompressed}, {'T', kAttributeTemporary},
};

// Directory and compressed are left out; the not-content-indexed bit has no letter, but it is kept
// when the file already has it.
constexpr uint32_t kSettable = kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive |
                               kAttributeNormal | kAttributeTemporary | kAttributeOffline |
                               kAttributeNotContentIndexed;

// Compressed and directory show, but are not set this way.
uint32_t SettableBit(char c) {
    // Lower-case letters are folded to upper case before the lookup.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'C' || c == 'D') return 0;
    for (const AttributeLetter& entry : kLetters)
        if (entry.letter == c) return entry.bit;
    return 0;
}

}  // namespace

std::string AttributeLetters(uint32_t attributes) {
    std::string letters;
    for (const AttributeLetter& entry : kLetters)
        if (attributes & entry.bit) letters += entry.letter;
    return letters;
}

bool ParseAttributeChange(std::string_view text, AttributeChange& out) {
    out = AttributeChange();
    bool adding = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' || c == '-') {
            // A sign must be followed by a settable letter, so a trailing sign or two signs in a
            // row fail. "+RH-A" adds R and H and removes A.
            if (i + 1 == text.size() || SettableBit(text[i + 1]) == 0) return false;
            adding = c == '+';
            continue;
        }
        uint32_t bit = SettableBit(c);
        // A letter with no sign before it falls under the last sign, or under + at the start.
        if (bit == 0) return false;
        (adding ? out.add : out.remove) |= bit;
    }
    return true;
}

uint32_t ApplyAttributeChange(uint32_t current, const AttributeChange& change) {
    uint32_t result = ((current | change.add) & ~change.remove) & kSettable;
    // Normal is dropped whenever another bit remains, so Normal with R added gives just R; an
    // empty result becomes Normal.
    if (result & ~kAttributeNormal) result &= ~kAttributeNormal;
    return result == 0 ? kAttributeNormal : result;
}

}  // namespace kestro
