# The `layers` test: fails on an include that points the wrong way, and on a
# write of a table from a library that does not own it.
#
#  - Layers, lowest first: core <- platform <- shell <- the subsystems <- app
#    (<- the tests and benchmarks).
#    A file includes headers of its own layer or of a lower one only.
#  - A file includes the headers of its own library and of the libraries it
#    links (directly or through another), no others.
#  - A logic library (the books' rules, no widgets) includes no window's
#    header and no header of Qt's widgets or printing, and links neither
#    those nor a library of windows.
#  - Each table below has one writer, the library of the subsystem that owns
#    it: a statement that inserts into, updates, deletes from or replaces
#    rows of it stands in that library's sources only. Another subsystem
#    calls the owner's records; one built before the owner is handed them by
#    the program's wiring. (The tests' and benchmarks' fixtures build the
#    books they read and are not held to it.)
#
#   cmake -DSOURCE_DIR=<top of the sources> -DMANIFEST=<build>/layers-manifest.cmake -P tools/CheckLayers.cmake
#
# The manifest is written by the configure step (tools/LayersManifest.cmake).

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT MANIFEST)
  message(FATAL_ERROR "SOURCE_DIR and MANIFEST must be given")
endif()
include(${MANIFEST})

set(layer_core 0)
set(layer_platform 1)
set(layer_shell 2)
foreach(subsystem ledger accounts masterdata products parties reportlib documents vouchers reports utilities)
  set(layer_${subsystem} 3)
endforeach()
set(layer_app 4)
set(layer_tests 5)
set(layer_bench 5)
set(layer_names core platform shell subsystems app tests)

# Which library each file belongs to.
foreach(target IN LISTS LAYERS_TARGETS)
  foreach(file IN LISTS LAYERS_FILES_${target})
    set(owner_${file} ${target})
  endforeach()
endforeach()

set(faults 0)
macro(fault text)
  message("${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

foreach(target IN LISTS LAYERS_TARGETS)
  if(LAYERS_LOGIC_${target})
    foreach(used IN LISTS LAYERS_USES_${target})
      if(used MATCHES "^Qt6::(Widgets|PrintSupport)$" OR (used MATCHES "^rb_" AND NOT LAYERS_LOGIC_${used}))
        fault("${target}: a logic library, links ${used}")
      endif()
    endforeach()
  endif()

  foreach(file IN LISTS LAYERS_FILES_${target})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    string(REGEX MATCH "^[^/]+" top "${name}")
    if(NOT DEFINED layer_${top})
      continue()
    endif()
    set(own ${layer_${top}})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        if(LAYERS_LOGIC_${target})
          foreach(qtdir IN LISTS LAYERS_FORBIDDEN_QT_DIRS)
            get_filename_component(module ${qtdir} NAME)
            if(EXISTS ${qtdir}/${header} OR header MATCHES "^${module}/")
              fault("${name}: includes <${header}> (${module}) in the logic library ${target}")
            endif()
          endforeach()
        endif()
        continue()
      endif()
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      # A header beside the file is found there first; any other is named
      # from the top of the sources.
      if(EXISTS ${dir}/${header})
        get_filename_component(path ${dir}/${header} ABSOLUTE)
      elseif(EXISTS ${SOURCE_DIR}/${header})
        get_filename_component(path ${SOURCE_DIR}/${header} ABSOLUTE)
      else()
        continue() # generated (moc) or of a library outside the sources
      endif()
      file(RELATIVE_PATH included ${SOURCE_DIR} ${path})
      string(REGEX MATCH "^[^/]+" their_top "${included}")
      if(DEFINED layer_${their_top} AND layer_${their_top} GREATER own)
        list(GET layer_names ${own} own_name)
        list(GET layer_names ${layer_${their_top}} their_name)
        fault("${name}: includes ${included} (${their_name}), a layer above ${own_name}")
        continue()
      endif()
      if(NOT DEFINED owner_${path})
        continue()
      endif()
      set(theirs ${owner_${path}})
      if(theirs STREQUAL target)
        continue()
      endif()
      if(LAYERS_LOGIC_${target} AND NOT LAYERS_LOGIC_${theirs})
        fault("${name}: includes ${included}, a header of the windows library ${theirs}, in the logic library ${target}")
      elseif(NOT theirs IN_LIST LAYERS_USES_${target})
        fault("${name}: includes ${included} of ${theirs}, which ${target} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

# Which library writes each table.
set(owned_tables data_SalesInfo data_SalesDetail gen_ProductsInfo StockBalances)
set(writer_data_SalesInfo rb_documents)
set(writer_data_SalesDetail rb_documents)
set(writer_gen_ProductsInfo rb_products)
set(writer_StockBalances rb_accounts)

set(writes 0)
set(gap "[ \t\r\n\"]+")
foreach(target IN LISTS LAYERS_TARGETS)
  foreach(file IN LISTS LAYERS_FILES_${target})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    string(REGEX MATCH "^[^/]+" top "${name}")
    if(NOT DEFINED layer_${top} OR top STREQUAL "tests" OR top STREQUAL "bench")
      continue()
    endif()
    file(READ ${file} text)
    string(TOUPPER "${text}" text)
    foreach(table IN LISTS owned_tables)
      if(target STREQUAL writer_${table})
        continue()
      endif()
      string(TOUPPER "${table}" upper)
      if(text MATCHES "(^|[^A-Z0-9_])(INSERT${gap}INTO|UPDATE|DELETE${gap}FROM|REPLACE${gap}INTO)${gap}${upper}([^A-Z0-9_]|$)")
        message("${name}: writes ${table} in ${target}; its one writer is ${writer_${table}}")
        math(EXPR writes "${writes} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0 OR writes GREATER 0)
  message(FATAL_ERROR "${faults} include(s) or link(s) point the wrong way; ${writes} write(s) of a table outside its writer")
endif()
message("No include points the wrong way, and each table is written by its owner only.")
