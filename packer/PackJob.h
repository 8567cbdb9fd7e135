// One run of the packer: the script, the files it installs and the stub
// become one packed program.
#pragma once

#include <string>

namespace kestro::pack {

struct PackRequest {
    std::string script;
    std::string output;  // empty: the script's name with ".exe"
    std::string stub;    // empty: Kestro3Run.exe beside the packer
    bool store = false;  // entries uncompressed
};

// False with a message naming the file (and the script line of a
// FileInstall); the output is then left untouched. Warnings that do not stop
// the packing go to warnings, one per line.
bool PackScript(PackRequest request, std::string& error, std::string& warnings);

std::string DefaultOutput(const std::string& script);

}  // namespace kestro::pack
