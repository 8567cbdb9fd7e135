// The syntax definition of Kestro scripts for editors (a TextMate grammar,
// JSON), made from the interpreter's own tables of keywords, built-ins and
// macros, so it names exactly what the language knows.
#pragma once

#include <string>

namespace kestro {

// The grammar's file, as editors/kestro.tmLanguage.json holds it.
std::string KestroGrammar();

}  // namespace kestro
