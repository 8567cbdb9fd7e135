#include "core/CodePage.h"

namespace kestro::codepage {

void LowerInPlace(std::string& text) {
    for (char& c : text) c = static_cast<char>(ToLower(static_cast<unsigned char>(c)));
}

void UpperInPlace(std::string& text) {
    for (char& c : text) c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
}

}  // namespace kestro::codepage
