# Each library sees the headers of its own folder and of the libraries it
# links, no others. Headers keep their names from the top of the sources
# ("ledger/PostingClass.h"): every library gets a folder of its own in the
# build tree, include/<library>/, holding a link named like its source folder
# (include/rb_ledger/ledger -> <sources>/ledger). That folder is the
# library's public include folder, so it reaches exactly the libraries and
# programs that link it; a file that includes a header of a library its own
# does not link fails to compile. (Within a folder that holds a logic library
# and its windows library both, the `layers` test tells them apart.)
#
#   ravenbook_give_include_folders()   after every library is added

function(_ravenbook_include_folder_targets directory out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      get_target_property(imported ${target} IMPORTED)
      if(NOT imported)
        list(APPEND found ${target})
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _ravenbook_include_folder_targets(${subdirectory} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Takes the top of the sources off a list of include folders: it would make
# every header of the project reachable.
function(_ravenbook_without_top target property)
  get_target_property(folders ${target} ${property})
  if(NOT folders)
    return()
  endif()
  set(kept)
  foreach(folder IN LISTS folders)
    get_filename_component(normal "${folder}" ABSOLUTE)
    if(normal STREQUAL CMAKE_SOURCE_DIR)
      message(AUTHOR_WARNING "${target}: the top of the sources is not an include folder; "
        "the library gets include/${target}/ (tools/IncludeFolders.cmake)")
    else()
      list(APPEND kept "${folder}")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY ${property} "${kept}")
endfunction()

function(ravenbook_give_include_folders)
  set(targets)
  _ravenbook_include_folder_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      _ravenbook_without_top(${target} INCLUDE_DIRECTORIES)
    endif()
    _ravenbook_without_top(${target} INTERFACE_INCLUDE_DIRECTORIES)

    # A test or benchmark is a program of its own that nothing links; the
    # libraries of the tests' books and fixtures get their folders as any.
    get_target_property(directory ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${directory})
    if((folder MATCHES "^(tests|bench)(/|$)" AND type STREQUAL "EXECUTABLE") OR folder STREQUAL "")
      continue()
    endif()
    set(staging ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${staging}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${staging}/${folder})
      file(CREATE_LINK ${directory} ${staging}/${folder} SYMBOLIC)
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${staging})
    elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
      target_include_directories(${target} PRIVATE ${staging})
    else()
      target_include_directories(${target} PUBLIC ${staging})
    endif()
  endforeach()
endfunction()
