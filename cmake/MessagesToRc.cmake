# Writes the string table of the resource script from runner/core/Messages.def.
# The resource compiler writes a quote inside a string as "", not as \".
file(STRINGS ${INPUT} lines REGEX "^KESTRO_MESSAGE")
set(out "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^KESTRO_MESSAGE\\(([0-9]+), [A-Za-z0-9]+, \"(.*)\"\\)$" "\\1" number "${line}")
  string(REGEX REPLACE "^KESTRO_MESSAGE\\(([0-9]+), [A-Za-z0-9]+, \"(.*)\"\\)$" "\\2" text "${line}")
  string(REPLACE "\\\"" "\"\"" text "${text}")
  string(APPEND out "    ${number}, \"${text}\"\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "STRINGTABLE\nBEGIN\n${out}END\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
