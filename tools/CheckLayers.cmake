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
#  - A write whose table is put into its statement at run time
#    ("UPDATE %1 SET ..." with the name as an argument) names its tables in
#    a line of its file, "// Writes: SessionBalances StockBalances", and is
#    held to them as though it had spelt them out; a file that composes such
#    a write and names none fails. A helper that writes the table its caller
#    hands it says "// Writes: its caller's table", and each call names the
#    table where the test reads it (RowsInsert::insert(db, "data_StockInfo", ...)).
#  - Every table the books are made with is in the list below.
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

# Which library writes each table of the books, every one of them. A table
# that a records class writes under a name it is given (the master-data
# editor's, the rights objects') is named with that class's library too, so a
# statement that names it anywhere else is found.
set(table_writers
  # the connection and the schema runner
  sys_SchemaVersion=rb_db  sys_ChangeCounts=rb_db  TableRelationships=rb_db
  # the log-in component
  LoginInfo=rb_loginstore  sec_LoginPasswords=rb_loginstore  sec_LoginGroups=rb_loginstore
  # the shell: the settings row, the rights objects, the server catalogue
  gen_AppConfig=rb_shellcore  RightsObjects=rb_shell  sec_RightsObjects=rb_shell  sys_Connections=rb_shell
  # the ledger: vouchers, the stock ledger, kept totals, staff postings
  Voucher=rb_ledger  VoucherDetails=rb_ledger  data_StockInfo=rb_ledger
  AccountDayTotals=rb_ledger  AccountMonthTotals=rb_ledger
  AccountDayTotalsFold=rb_ledger  AccountDayTotalsPending=rb_ledger
  data_EmpAdvanceInfo=rb_ledger  data_EmpAdvanceDetail=rb_ledger
  data_EmpPayRollInfo=rb_ledger  data_EmpPayRollDetail=rb_ledger  data_EmpSalaryInfo=rb_ledger
  # the accounts: the chart, sessions, working days, balances
  Accounts=rb_accounts  SessionInfo=rb_accounts  DailyBalances=rb_accounts
  SessionBalances=rb_accounts  SessionBalancesInc=rb_accounts  StockBalances=rb_accounts
  # the master data
  gen_RegionInfo=rb_masterdata  gen_AreaInfo=rb_masterdata  gen_SectorInfo=rb_masterdata
  gen_BusinessUnitsInfo=rb_masterdata  gen_StoreInfo=rb_masterdata  gen_UnitCategoriesInfo=rb_masterdata
  gen_Units=rb_masterdata  gen_GroupInfo=rb_masterdata  gen_CategoryInfo=rb_masterdata
  # products and parties
  gen_ProductsInfo=rb_products
  gen_PartiesInfo=rb_parties  gen_PartyTypesInfo=rb_parties  gen_StaffGroups=rb_parties  Employees=rb_parties
  SessionBalancesPaid=rb_parties  data_PurchaseInfo=rb_parties  data_PurchaseReturnInfo=rb_parties
  # the documents
  data_SalesInfo=rb_documents  data_SalesDetail=rb_documents  DocumentDayCounts=rb_documents
  # the utilities
  CompanyInfo=rb_utilities  data_DailySaleSummary=rb_utilities
)
set(owned_tables)
set(owned_upper)
foreach(pair IN LISTS table_writers)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 table)
  list(GET pair 1 writer)
  list(APPEND owned_tables ${table})
  string(TOUPPER "${table}" upper)
  list(APPEND owned_upper ${upper})
  set(writer_${table} ${writer})
endforeach()

# -DPLANT_INTO=<library> proves the check itself: a write of every table
# above is planted in that library's sources, and each must be found.
if(PLANT_INTO)
  set(planted "${CMAKE_CURRENT_BINARY_DIR}/planted-writes.cpp")
  set(text "")
  foreach(table IN LISTS owned_tables)
    string(APPEND text "db.exec(QStringLiteral(\"UPDATE ${table} SET x = 1\"));\n")
  endforeach()
  file(WRITE ${planted} "${text}")
  # and one write whose table is composed, naming none: it must be found too.
  set(planted_composed "${CMAKE_CURRENT_BINARY_DIR}/planted-composed-write.cpp")
  file(WRITE ${planted_composed} "db.exec(QStringLiteral(\"UPDATE %1 SET x = 1\").arg(QStringLiteral(\"data_StockInfo\")));\n")
  list(APPEND LAYERS_FILES_${PLANT_INTO} ${planted_composed})
  list(APPEND LAYERS_FILES_${PLANT_INTO} ${planted})
endif()

set(writes 0)
set(found_planted 0)
set(gap "[ \t\r\n\"]+")
foreach(target IN LISTS LAYERS_TARGETS)
  foreach(file IN LISTS LAYERS_FILES_${target})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    string(REGEX MATCH "^[^/]+" top "${name}")
    if(NOT file STREQUAL "${planted}" AND NOT file STREQUAL "${planted_composed}"
       AND (NOT DEFINED layer_${top} OR top STREQUAL "tests" OR top STREQUAL "bench"))
      continue()
    endif()
    file(READ ${file} text)
    string(TOUPPER "${text}" text)
    # A table the books are made with is on the list of writers.
    string(REGEX MATCHALL "CREATE${gap}TABLE${gap}(IF${gap}NOT${gap}EXISTS${gap})?[A-Z_][A-Z0-9_]*" made "${text}")
    foreach(one IN LISTS made)
      string(REGEX REPLACE "^.*[ \t\r\n\"]" "" one "${one}")
      if(NOT one IN_LIST owned_upper)
        message("${name}: makes the table ${one}, which the list of the tables' writers does not name")
        math(EXPR writes "${writes} + 1")
      endif()
    endforeach()
    # The tables its composed writes name, and those its calls of the rows
    # helper hand it, are written as though spelt out.
    set(named "")
    if(text MATCHES "(^|[^A-Z0-9_])(INSERT${gap}INTO|UPDATE|DELETE${gap}FROM|REPLACE${gap}INTO)[ \t\r\n]*(\"?[ \t\r\n]*%[0-9]|\"[ \t\r\n]*[)]?[ \t\r\n]*\\+)")
      string(REGEX MATCHALL "//[ \t]*WRITES:[^\n]*" notes "${text}")
      if(NOT notes)
        message("${name}: composes the table of a write in ${target} and names none (// Writes: <its tables>)")
        math(EXPR writes "${writes} + 1")
        if(file STREQUAL "${planted_composed}")
          math(EXPR found_planted "${found_planted} + 1")
        endif()
      endif()
      foreach(note IN LISTS notes)
        string(REGEX REPLACE "^//[ \t]*WRITES:" "" note "${note}")
        if(note MATCHES "ITS CALLER'S TABLE")
          continue()
        endif()
        # what follows in brackets is said to the reader
        string(REGEX REPLACE "[(].*$" "" note "${note}")
        string(REGEX MATCHALL "[A-Z0-9_]+" words "${note}")
        list(APPEND named ${words})
      endforeach()
    endif()
    string(REGEX MATCHALL "ROWSINSERT::INSERT\\([^;]*" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX MATCH "\"[A-Z0-9_]+\"" handed "${call}")
      string(REPLACE "\"" "" handed "${handed}")
      if(handed STREQUAL "")
        message("${name}: hands the rows helper a table the test cannot read in ${target}")
        math(EXPR writes "${writes} + 1")
      else()
        list(APPEND named ${handed})
      endif()
    endforeach()
    foreach(word IN LISTS named)
      if(NOT word IN_LIST owned_upper)
        message("${name}: names ${word} among the tables it writes, which is no table of the list")
        math(EXPR writes "${writes} + 1")
      endif()
    endforeach()
    foreach(table IN LISTS owned_tables)
      if(target STREQUAL writer_${table})
        continue()
      endif()
      string(TOUPPER "${table}" upper)
      if(text MATCHES "(^|[^A-Z0-9_])(INSERT${gap}INTO|UPDATE|DELETE${gap}FROM|REPLACE${gap}INTO)${gap}${upper}([^A-Z0-9_]|$)"
         OR upper IN_LIST named)
        message("${name}: writes ${table} in ${target}; its one writer is ${writer_${table}}")
        math(EXPR writes "${writes} + 1")
        if(file STREQUAL "${planted}")
          math(EXPR found_planted "${found_planted} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(PLANT_INTO)
  file(REMOVE ${planted} ${planted_composed})
  list(LENGTH owned_tables tables)
  # every table's write, less the planted library's own, and the composed one
  math(EXPR expected "${tables} + 1")
  foreach(table IN LISTS owned_tables)
    if(writer_${table} STREQUAL PLANT_INTO)
      math(EXPR expected "${expected} - 1")
    endif()
  endforeach()
  if(NOT found_planted EQUAL expected)
    message(FATAL_ERROR "${found_planted} of the ${expected} writes planted in ${PLANT_INTO} were found")
  endif()
  message("Every write planted in ${PLANT_INTO} was found: ${found_planted}, a write of each of the ${tables} tables"
          " but its own and one whose table is composed.")
  return()
endif()

if(faults GREATER 0 OR writes GREATER 0)
  message(FATAL_ERROR "${faults} include(s) or link(s) point the wrong way; ${writes} write(s) of a table outside its writer")
endif()
message("No include points the wrong way, and each table is written by its owner only.")
