// The file names of running programs by process id, from the system's
// process snapshot. The snapshot's calls are looked up when first needed:
// NT 4 has none of them, and the program must still start there.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace kestro {

class ProcessNames {
public:
    // "" when the process is gone or the system has no snapshot.
    std::string NameOf(DWORD processId);

private:
    void Refresh();
    std::map<DWORD, std::string> names_;
};

}  // namespace kestro
