# The `docs` test: the front page and the guides point at what is there.
#
#  - Every link of README.md and of docs/*.md to a file of the project
#    ([text](path), the part before any #) names a file or folder that exists.
#  - Every file or folder the developers' guide names in backticks
#    (`documents/DocumentSaver.h`, `tests/support/`) exists.
#  - Every name of the code the developers' guide gives in backticks
#    (`DocumentSaver`, `LedgerReports::trialBalance()`, `registerReportsWindows()`)
#    is found in the sources, so a renamed class or function is not left
#    behind in the guide.
#
#   cmake -DSOURCE_DIR=<top of the sources> [-DBINARY_DIR=<build folder>] -P tools/CheckDocs.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR must be given")
endif()

set(faults 0)

file(GLOB guides RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/docs/*.md)
foreach(doc README.md ${guides})
  file(READ ${SOURCE_DIR}/${doc} text)
  get_filename_component(here ${SOURCE_DIR}/${doc} DIRECTORY)
  string(REGEX MATCHALL "\\]\\([^)]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\]\\(([^)#]*).*\\)$" "\\1" target "${link}")
    if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
      continue()
    endif()
    if(NOT EXISTS ${here}/${target})
      message("${doc}: the link to ${target} leads nowhere")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

# The sources the guide's names are looked up in.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/shell/*.h
  ${SOURCE_DIR}/ledger/*.h ${SOURCE_DIR}/accounts/*.h ${SOURCE_DIR}/masterdata/*.h
  ${SOURCE_DIR}/products/*.h ${SOURCE_DIR}/parties/*.h ${SOURCE_DIR}/reportlib/*.h
  ${SOURCE_DIR}/documents/*.h ${SOURCE_DIR}/vouchers/*.h ${SOURCE_DIR}/reports/*.h
  ${SOURCE_DIR}/utilities/*.h ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.sql ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/*.cmake)
list(FILTER sources EXCLUDE REGEX "^${SOURCE_DIR}/build")
if(BINARY_DIR)
  list(FILTER sources EXCLUDE REGEX "^${BINARY_DIR}/")
endif()
set(code "")
foreach(source IN LISTS sources)
  file(READ ${source} one)
  string(APPEND code "${one}\n")
endforeach()

file(READ ${SOURCE_DIR}/docs/developers.md guide)
# Code blocks hold commands, not names.
string(REGEX REPLACE "\n    [^\n]*" "" guide "${guide}")
string(REGEX MATCHALL "`[^`\n]+`" quoted "${guide}")
foreach(item IN LISTS quoted)
  string(REGEX REPLACE "^`(.*)`$" "\\1" item "${item}")
  if(item MATCHES "^build/")
    # What the build makes (build/bench/, build/app/ravenbook-check) lies in
    # the build folder, which a clone built elsewhere (make BUILD=out) names
    # otherwise: it is no file of the project to look for.
    continue()
  elseif(item MATCHES "^[A-Za-z0-9_./-]+/[A-Za-z0-9_./-]*$")
    if(NOT EXISTS ${SOURCE_DIR}/${item})
      message("docs/developers.md: ${item} is no file or folder of the project")
      math(EXPR faults "${faults} + 1")
    endif()
  elseif(item MATCHES "^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*(\\(\\))?$")
    string(REGEX REPLACE "\\(\\)$" "" name "${item}")
    string(REGEX REPLACE "^.*::" "" last "${name}")
    if(item MATCHES "\\(\\)$")
      string(APPEND last "(")
    endif()
    string(FIND "${code}" "${last}" at)
    if(at EQUAL -1)
      message("docs/developers.md: ${item} is named nowhere in the code")
      math(EXPR faults "${faults} + 1")
    endif()
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} reference(s) of the guides lead nowhere")
endif()
message("Every link and every name of the guides is found.")
