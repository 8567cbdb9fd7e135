// ks3grammar: writes the editors' syntax definition of Kestro scripts,
// made from the interpreter's tables, to standard output.
//   build/native/ks3grammar > editors/kestro.tmLanguage.json
#include <cstdio>

#include "Grammar.h"

int main() {
    std::string grammar = kestro::KestroGrammar();
    return std::fwrite(grammar.data(), 1, grammar.size(), stdout) == grammar.size() ? 0 : 1;
}
