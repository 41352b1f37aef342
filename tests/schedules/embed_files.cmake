# Writes OUT, a header that holds each of FILES (';'-separated) as bytes:
# a std::string_view named from the file's name (system.computed.csv ->
# kSystemComputedCsv), so that a test reads the same bytes on every platform,
# with no file system of its own (WebAssembly under node, Windows under Wine).
#   cmake -DOUT=header.h -DFILES=a.csv;b.csv -P embed_files.cmake
set(text "#pragma once\n// Written by tests/schedules/embed_files.cmake.\n#include <string_view>\nnamespace duct::test::files {\n")
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "[^A-Za-z0-9]+" ";" words ${name})
    set(identifier k)
    foreach(word IN LISTS words)
        string(SUBSTRING ${word} 0 1 first)
        string(SUBSTRING ${word} 1 -1 rest)
        string(TOUPPER ${first} first)
        string(APPEND identifier ${first}${rest})
    endforeach()
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    # Every byte escaped, so that no escape runs into the next; 16 to a line.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(REPEAT "\\\\x.." 16 line)
    string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")
    string(APPEND text "inline constexpr std::string_view ${identifier}{\n    \"${escaped}\", ${size}};\n")
endforeach()
string(APPEND text "}  // namespace duct::test::files\n")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
