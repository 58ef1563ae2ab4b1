# cmake -DINPUT=<strings.txt> -DOUTPUT=<StringIds.h> -P GenerateStringIds.cmake
#
# Writes the header of string-id constants from the string table ("id<TAB>name<TAB>text" per
# line, # for comments). Fails on a line of another shape, a name that is not an id name, and an
# id or a name that appears twice. The header is rewritten only when its content changes.
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" content)
# Only the id and name fields are taken apart; the texts are not needed here, so their
# semicolons (CMake's list separator) can go.
string(REPLACE "\r" "" content "${content}")
string(REPLACE ";" "" content "${content}")
set(content "\n${content}")
string(REGEX MATCHALL "\n[^#\n][^\n]*" lines "${content}")
list(LENGTH lines line_count)
string(REGEX MATCHALL "\n[0-9]+\t[A-Za-z0-9_]+\t" heads "${content}")
list(LENGTH heads head_count)
if(NOT line_count EQUAL head_count)
    message(FATAL_ERROR "${INPUT}: ${line_count} strings but ${head_count} lines of the form "
                        "id<TAB>name<TAB>text")
endif()

set(body "")
set(seen_ids "")
set(seen_names "")
foreach(head IN LISTS heads)
    string(REGEX MATCH "\n([0-9]+)\t([A-Za-z0-9_]+)\t" _ "${head}")
    set(id "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    if(NOT name MATCHES "^ID[A-Z]?_[A-Z0-9_]+$")
        message(FATAL_ERROR "${INPUT}: string ${id}: '${name}' is not an id name (IDS_...)")
    endif()
    if(id IN_LIST seen_ids)
        message(FATAL_ERROR "${INPUT}: string id ${id} appears twice")
    endif()
    if(name IN_LIST seen_names)
        message(FATAL_ERROR "${INPUT}: string name ${name} appears twice")
    endif()
    list(APPEND seen_ids "${id}")
    list(APPEND seen_names "${name}")
    string(APPEND body "    ${name} = ${id},\n")
endforeach()

set(header "#pragma once

// Generated at build time from desktop/resources/strings/strings.txt: edit that file, not this.
// The ids of the string table, for LoadString and the formatting functions of StringTable.h.
enum StringId : int {
${body}};
")
file(WRITE "${OUTPUT}.tmp" "${header}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
