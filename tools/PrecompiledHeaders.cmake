# Most of the time of a clean build went to reading Qt's headers again in
# every file: a window's source spends four of its seconds on them before its
# own first line, a test's empty moc file six (it takes in QTest). So the
# Qt headers are read once, into a precompiled header, and every target that
# can use that same header takes it instead of reading them again.
#
# A precompiled header is only good for files compiled the way it was:
# the same kind of target (a program and a library differ in their code
# model), the same Qt modules (each defines its QT_<MODULE>_LIB, which the
# headers ask for), the same flags and definitions. Targets that agree on
# all of that make a group; one of them that needs none of the others
# compiles the header, the others reuse it. A group too small to repay
# compiling it gets none.
#
# A target can ask for headers of its own to come after Qt's in the header
# (RAVENBOOK_PRECOMPILED_AFTER): the tests' Waits.h, which has to come before
# any code of the test and so belongs in the header itself.
#
#   ravenbook_share_precompiled_headers()   after every target is added
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (and shows a
# source that forgot an include the header gave it).

set(_RAVENBOOK_PCH_Core
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QElapsedTimer>
  <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QVariant>)
set(_RAVENBOOK_PCH_Sql <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(_RAVENBOOK_PCH_Gui <QGuiApplication> <QKeyEvent> <QPainter>)
set(_RAVENBOOK_PCH_Widgets
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
  <QHeaderView> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow> <QPlainTextEdit>
  <QPushButton> <QStatusBar> <QTableView> <QTableWidget> <QVBoxLayout> <QWidget>)
set(_RAVENBOOK_PCH_Test <QSignalSpy> <QTest>)
# Fewer files than this in a group, and compiling the header costs more than
# it saves.
set(_RAVENBOOK_PCH_LEAST_FILES 4)

# Every library and program of the project (_ravenbook_collect_targets).
include(${CMAKE_CURRENT_LIST_DIR}/LayersManifest.cmake)

# The Qt modules whose headers and definitions reach a target through what
# it links, and through what those link publicly; and the definitions the
# project's libraries hand on that way.
function(_ravenbook_pch_uses items modules_out definitions_out)
  set(modules ${${modules_out}})
  set(definitions ${${definitions_out}})
  foreach(item IN LISTS items)
    if(item MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    # Every module counts for the group (its QT_<MODULE>_LIB is asked for
    # by the headers of others), even one whose headers aren't taken in.
    if(item MATCHES "^Qt6?::([A-Za-z]+)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    elseif(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(handed ${item} INTERFACE_COMPILE_DEFINITIONS)
        if(handed)
          list(APPEND definitions ${handed})
        endif()
        get_target_property(used ${item} INTERFACE_LINK_LIBRARIES)
        if(used)
          _ravenbook_pch_uses("${used}" modules definitions)
        endif()
      endif()
    endif()
  endforeach()
  set(${modules_out} ${modules} PARENT_SCOPE)
  set(${definitions_out} ${definitions} PARENT_SCOPE)
endfunction()

# A target without a precompiled header still takes its own headers first.
function(_ravenbook_pch_include_instead target)
  get_target_property(after ${target} RAVENBOOK_PRECOMPILED_AFTER)
  if(after)
    foreach(header IN LISTS after)
      # -include looks a name up in the include folders as #include "…" does.
      string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${header}")
      target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
    endforeach()
  endif()
endfunction()

# Every target of the project that a target needs built before it (kept on
# the target once worked out: the libraries below are shared by most).
function(_ravenbook_pch_needs target out)
  get_target_property(needs ${target} _RAVENBOOK_PCH_NEEDS)
  if(NOT needs STREQUAL "needs-NOTFOUND")
    set(${out} ${needs} PARENT_SCOPE)
    return()
  endif()
  set(needs)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(added ${target} MANUALLY_ADDED_DEPENDENCIES)
  foreach(item IN LISTS links added)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(TARGET ${item} AND NOT item IN_LIST needs)
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        _ravenbook_pch_needs(${item} below)
        list(APPEND needs ${item} ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES needs)
  set_property(TARGET ${target} PROPERTY _RAVENBOOK_PCH_NEEDS "${needs}")
  set(${out} ${needs} PARENT_SCOPE)
endfunction()

# A program's moc file is empty where its classes are in its sources (a
# test's are, with their .moc included): reading a header of 200 MB into it
# costs two seconds for nothing, so it is compiled without.
function(_ravenbook_pch_spare_moc_file target)
  get_target_property(type ${target} TYPE)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT type STREQUAL "EXECUTABLE" OR NOT automoc)
    return()
  endif()
  get_target_property(folder ${target} AUTOGEN_BUILD_DIR)
  if(NOT folder)
    get_target_property(binary ${target} BINARY_DIR)
    set(folder ${binary}/${target}_autogen)
  endif()
  set_source_files_properties(${folder}/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The target of a group that makes its header: one that needs none of the
# others built first (they wait for it), with the fewest definitions of its
# own (only those that have them all can use it).
function(_ravenbook_pch_host members out)
  set(best)
  foreach(member IN LISTS members)
    _ravenbook_pch_needs(${member} needs)
    set(free TRUE)
    foreach(other IN LISTS members)
      if(other IN_LIST needs)
        set(free FALSE)
        break()
      endif()
    endforeach()
    if(NOT free)
      continue()
    endif()
    get_target_property(own ${member} _RAVENBOOK_PCH_OWN)
    list(LENGTH own count)
    if(NOT best OR count LESS best_count)
      set(best ${member})
      set(best_count ${count})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

function(ravenbook_share_precompiled_headers)
  # QTest tells each test program the folders of its sources and build
  # (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR) for QFINDTESTDATA, which no
  # test uses: told them, the tests of each folder would need a header of
  # their own (some 200 MB each) and a checkout's path would keep ccache
  # from sharing their objects between checkouts.
  get_target_property(told Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER told EXCLUDE REGEX "^QT_TESTCASE_(SOURCE|BUILD)DIR=")
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "${told}")

  set(targets)
  _ravenbook_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(built)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND built ${target})
    endif()
  endforeach()
  set(targets ${built})
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    foreach(target IN LISTS targets)
      _ravenbook_pch_include_instead(${target})
    endforeach()
    return()
  endif()
  set(groups)
  foreach(target IN LISTS targets)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(modules)
    set(handed)
    if(links)
      _ravenbook_pch_uses("${links}" modules handed)
    endif()
    if(PrintSupport IN_LIST modules)
      list(APPEND modules Widgets)
    endif()
    if(Widgets IN_LIST modules)
      list(APPEND modules Gui)
    endif()
    if(NOT modules)
      _ravenbook_pch_include_instead(${target})
      continue()
    endif()
    list(APPEND modules Core)
    list(REMOVE_DUPLICATES modules)
    list(SORT modules)

    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      set(type LIBRARY)
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      set(definitions)
    endif()
    list(APPEND definitions ${handed})
    list(REMOVE_DUPLICATES definitions)
    list(SORT definitions)
    # The project's own definitions (a folder, a version) are never read by
    # Qt's headers, so they don't keep a target out of a group; but the
    # compiler takes a header only where every definition it was made with
    # is there too, so the target that makes it has none the others lack.
    set(own ${definitions})
    list(FILTER own INCLUDE REGEX "^(RB|RAVENBOOK)_")
    list(FILTER definitions EXCLUDE REGEX "^(RB|RAVENBOOK)_")
    set_property(TARGET ${target} PROPERTY _RAVENBOOK_PCH_OWN "${own}")
    get_target_property(after ${target} RAVENBOOK_PRECOMPILED_AFTER)
    set(key "${type}|${modules}|${options}|${definitions}|${after}")
    string(MD5 group "${key}")

    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|cc)$")
    list(LENGTH sources files)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      math(EXPR files "${files} + 1")
    endif()
    set_property(TARGET ${target} PROPERTY _RAVENBOOK_PCH_FILES ${files})
    if(NOT DEFINED _modules_${group})
      list(APPEND groups ${group})
      set(_modules_${group} ${modules})
      set(_after_${group} ${after})
    endif()
    list(APPEND _targets_${group} ${target})
  endforeach()

  foreach(group IN LISTS groups)
    set(headers)
    foreach(module IN LISTS _modules_${group})
      list(APPEND headers ${_RAVENBOOK_PCH_${module}})
    endforeach()
    if(_after_${group})
      list(APPEND headers ${_after_${group}})
    endif()
    set(remaining ${_targets_${group}})
    while(remaining)
      _ravenbook_pch_host("${remaining}" host)
      if(NOT host)
        break()
      endif()
      get_target_property(made_with ${host} _RAVENBOOK_PCH_OWN)
      get_target_property(files ${host} _RAVENBOOK_PCH_FILES)
      set(users)
      foreach(member IN LISTS remaining)
        if(member STREQUAL host)
          continue()
        endif()
        get_target_property(own ${member} _RAVENBOOK_PCH_OWN)
        set(fits TRUE)
        foreach(definition IN LISTS made_with)
          if(NOT definition IN_LIST own)
            set(fits FALSE)
          endif()
        endforeach()
        if(fits)
          list(APPEND users ${member})
          get_target_property(more ${member} _RAVENBOOK_PCH_FILES)
          math(EXPR files "${files} + ${more}")
        endif()
      endforeach()
      list(REMOVE_ITEM remaining ${host} ${users})
      if(files LESS _RAVENBOOK_PCH_LEAST_FILES)
        foreach(member IN LISTS host users)
          _ravenbook_pch_include_instead(${member})
        endforeach()
        continue()
      endif()
      target_precompile_headers(${host} PRIVATE ${headers})
      foreach(member IN LISTS users)
        target_precompile_headers(${member} REUSE_FROM ${host})
      endforeach()
      foreach(member IN LISTS host users)
        _ravenbook_pch_spare_moc_file(${member})
      endforeach()
    endwhile()
    foreach(member IN LISTS remaining)
      _ravenbook_pch_include_instead(${member})
    endforeach()
  endforeach()
endfunction()
