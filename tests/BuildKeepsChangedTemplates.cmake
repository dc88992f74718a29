# A template an office changed beside the program survives the build, which
# says once where an office's own headings live: the template step on its own
# (tools/InstallTemplates.cmake) over a small set of cases, then the program's
# build itself, as ./run.sh builds it, with a changed file in build/templates/.
file(REMOVE_RECURSE ${WORK})
set(SRC ${WORK}/source)
set(DEST ${WORK}/installed)
set(KNOWN ${WORK}/shipped.sha256)

function(install_templates out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${SRC} -DDEST=${DEST} -DSHIPPED=${KNOWN}
      -P ${SOURCE_DIR}/tools/InstallTemplates.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the templates were not installed:\n${log}")
  endif()
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

# name: what the file installed holds, and whether the build told of it.
function(expect case log name content told)
  file(READ ${DEST}/${name} there)
  if(NOT there STREQUAL content)
    message(FATAL_ERROR "${case}: ${name} holds '${there}', not '${content}'\n${log}")
  endif()
  string(FIND "${log}" "'${DEST}/${name}'" at)
  if(told AND at EQUAL -1)
    message(FATAL_ERROR "${case}: the build did not tell that ${name} was kept:\n${log}")
  elseif(NOT told AND NOT at EQUAL -1)
    message(FATAL_ERROR "${case}: the build told that ${name} was kept:\n${log}")
  endif()
endfunction()

# The build's text: said once, or not at all when nothing was kept; with each
# of `holds` in it and none of `lacks`.
function(expect_text case log times)
  string(REPLACE "This build leaves the templates changed" "\n" marked "${log}")
  string(REGEX REPLACE "[^\n]" "" marked "${marked}")
  string(REGEX REPLACE "[^\n]" "" plain "${log}")
  string(LENGTH "${marked}" said)
  string(LENGTH "${plain}" lines)
  math(EXPR said "${said} - ${lines}")
  if(NOT said EQUAL times)
    message(FATAL_ERROR "${case}: the build's text was said ${said} times, not ${times}:\n${log}")
  endif()
  cmake_parse_arguments(PARSE_ARGV 3 text "" "" "HOLDS;LACKS")
  # The message wraps its lines; the words are checked as one line.
  string(REGEX REPLACE "[ \n]+" " " flat "${log}")
  foreach(words IN LISTS text_HOLDS)
    string(FIND "${flat}" "${words}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${case}: the build did not say \"${words}\":\n${log}")
    endif()
  endforeach()
  foreach(words IN LISTS text_LACKS)
    string(FIND "${flat}" "${words}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${case}: the build said \"${words}\":\n${log}")
    endif()
  endforeach()
endfunction()

file(WRITE ${SRC}/a.json "a 1")
file(WRITE ${SRC}/b.json "b 1")
file(WRITE ${SRC}/old.json "old 2")
file(WRITE ${SRC}/own.json "own 2")
# A build before the record: old.json as an earlier version shipped it,
# own.json changed by the office.
file(WRITE ${DEST}/old.json "old 1")
file(WRITE ${DEST}/own.json "the office's own")
file(SHA256 ${DEST}/old.json old1)
# One the program shipped once and no longer does, and one of the office's.
file(WRITE ${DEST}/gone.json "gone 1")
file(SHA256 ${DEST}/gone.json gone1)
file(WRITE ${DEST}/mine.json "the office's new one")
file(WRITE ${KNOWN} "${old1}  old.json\n${gone1}  gone.json\n")

install_templates(log)
expect("first build" "${log}" a.json "a 1" OFF)
expect("first build" "${log}" old.json "old 2" OFF)
expect("first build" "${log}" own.json "the office's own" ON)
# Before a move, where the data folder is not known yet.
expect_text("first build" "${log}" 1
  HOLDS "~/.local/share/Tolvanemark/templates" "--data-dir or TOLVANEMARK_DATA_DIR"
    "a change made here to a template that folder holds has no effect"
    "A start that moves an earlier version's data from beside the program copies these files there"
    "Once that folder has held its own copy of a template, removing the copy gives the program's"
    "the program's version, kept in '${DEST}/.program', never the file here"
    "a file changed here is used only for a template that folder has never held"
  LACKS "takes it along" "delete the file and build again" "in place of the program's" "carried")
# The program tells the data folder's copies of its own versions by both lists.
file(READ ${DEST}/.shipped.sha256 listed)
file(READ ${KNOWN} known)
if(NOT listed STREQUAL known)
  message(FATAL_ERROR "the shipped versions are not beside the templates:\n${listed}")
endif()

# After a move into a data folder, which the move's note beside the program
# names: the office changes b.json; the sources change a.json and b.json.
file(WRITE ${WORK}/Tolvanemark-data-folder.txt "${WORK}/office data\nThe office's data...\n")
file(WRITE ${DEST}/b.json "the office's b")
file(WRITE ${SRC}/a.json "a 2")
file(WRITE ${SRC}/b.json "b 2")
install_templates(log)
expect("second build" "${log}" a.json "a 2" OFF)
expect("second build" "${log}" b.json "the office's b" ON)
expect("second build" "${log}" own.json "the office's own" ON)
# Beside each file the office changed, the program's own version.
foreach(name IN ITEMS b.json own.json)
  file(READ ${DEST}/.program/${name} program)
  file(READ ${SRC}/${name} source)
  if(NOT program STREQUAL source)
    message(FATAL_ERROR "the program's ${name} is not in ${DEST}/.program: '${program}'")
  endif()
endforeach()
expect_text("after the move" "${log}" 1
  HOLDS "'${WORK}/office data/templates', in the data folder the office's data was moved to"
    "a change made here to a template that folder holds has no effect; edit the one there"
    "Once that folder has held its own copy of a template, removing the copy gives the program's"
    "the program's version, kept in '${DEST}/.program', never the file here"
    "a file changed here is used only for a template that folder has never held"
  LACKS "A start that moves" "takes it along" "in place of the program's" "carried")

# The office takes the program's version back by deleting its own.
file(REMOVE ${DEST}/b.json)
install_templates(log)
expect("after delete" "${log}" b.json "b 2" OFF)
file(SHA256 ${SRC}/b.json b2)
file(READ ${DEST}/.installed.sha256 record)
string(FIND "${record}" "${b2}  b.json" at)
string(FIND "${record}" "${gone1}  gone.json" gone_at)
if(at EQUAL -1 OR gone_at EQUAL -1 OR record MATCHES "own.json|mine.json")
  message(FATAL_ERROR "the record is wrong:\n${record}")
endif()
# With the office's own taken back too, the build has nothing to say.
file(REMOVE ${DEST}/own.json)
install_templates(log)
expect_text("nothing kept" "${log}" 0)

# The program's build, with a template changed in its templates folder (one
# no test reads), then given back.
set(changed ${BINARY_DIR}/templates/README.md)
file(READ ${changed} shipped)
file(WRITE ${changed} "the office's headings")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target tolvanemark
  RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(READ ${changed} after)
file(REMOVE ${changed})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target program_files
  OUTPUT_QUIET ERROR_QUIET)
file(READ ${changed} restored)
if(NOT built EQUAL 0 OR NOT after STREQUAL "the office's headings")
  message(FATAL_ERROR "the build replaced the changed template:\n${log}")
endif()
string(FIND "${log}" "'${changed}'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the build did not tell of the changed template:\n${log}")
endif()
expect_text("the program's build" "${log}" 1)
if(NOT restored STREQUAL shipped)
  message(FATAL_ERROR "the deleted template was not installed again")
endif()
file(REMOVE_RECURSE ${WORK})
