#include "core/CodePage.h"

#include <array>

namespace kestro::codepage {

namespace {

// The code page does not change while the program runs, so each character's
// case is asked of the system once (a system call per character is costly).
struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
    CaseTables() {
        for (int c = 0; c < 256; ++c) {
            lower[static_cast<size_t>(c)] = ToLower(static_cast<unsigned char>(c));
            upper[static_cast<size_t>(c)] = ToUpper(static_cast<unsigned char>(c));
        }
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

}  // namespace

void LowerInPlace(std::string& text) {
    const auto& lower = Tables().lower;
    for (char& c : text) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
}

void UpperInPlace(std::string& text) {
    const auto& upper = Tables().upper;
    for (char& c : text) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
}

}  // namespace kestro::codepage
