# Installs the workbook templates beside the program:
#   cmake -DSOURCE=templates -DDEST=build/templates -DSHIPPED=tools/ShippedTemplates.sha256
#         -P tools/InstallTemplates.cmake
# An office may have changed a template where it stands (its own headings): a
# file there that matches neither what the last build installed (recorded in
# DEST/.installed.sha256) nor any version the program has shipped (SHIPPED,
# for builds made before that record) is left as it is, and the build says so.
cmake_minimum_required(VERSION 3.22)

set(record ${DEST}/.installed.sha256)
file(MAKE_DIRECTORY ${DEST})

# "<sha256>  <name>" lines, as sha256sum writes and checks them.
function(read_digests file prefix)
  if(NOT EXISTS ${file})
    return()
  endif()
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9a-f]+)  (.+)$")
      set(name ${CMAKE_MATCH_2})
      set(list ${${prefix}_${name}})
      list(APPEND list ${CMAKE_MATCH_1})
      set(${prefix}_${name} ${list} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

read_digests(${record} last)
read_digests(${SHIPPED} shipped)

set(installed "")
file(GLOB sources LIST_DIRECTORIES false ${SOURCE}/*)
list(SORT sources)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  set(target ${DEST}/${name})
  file(SHA256 ${source} new)
  set(keep OFF)
  unset(there)
  if(EXISTS ${target})
    file(SHA256 ${target} there)
    if(NOT there STREQUAL new AND NOT there IN_LIST last_${name} AND NOT there IN_LIST shipped_${name})
      set(keep ON)
    endif()
  endif()
  if(keep)
    message(NOTICE "The template '${target}' was changed where it stands, so this build leaves "
      "it as it is in place of the program's '${source}'. A start that moves the office's data "
      "from beside the program into its data folder takes it along. To have the program's version again, "
      "delete the file and build again.")
    # What was installed last stays on record, so the file still counts as changed.
    foreach(digest IN LISTS last_${name})
      string(APPEND installed "${digest}  ${name}\n")
    endforeach()
  else()
    if(NOT EXISTS ${target} OR NOT there STREQUAL new)
      file(COPY_FILE ${source} ${target})
    endif()
    string(APPEND installed "${new}  ${name}\n")
  endif()
endforeach()

# A template the program no longer ships, left by an earlier build, stays on
# record as the program's; any other file there is the office's own.
file(GLOB there_now LIST_DIRECTORIES false RELATIVE ${DEST} ${DEST}/*)
list(SORT there_now)
foreach(name IN LISTS there_now)
  if(NOT EXISTS ${SOURCE}/${name} AND NOT name MATCHES "^\\.")
    file(SHA256 ${DEST}/${name} there)
    if(there IN_LIST last_${name} OR there IN_LIST shipped_${name})
      string(APPEND installed "${there}  ${name}\n")
    endif()
  endif()
endforeach()

# Whole before it is given its name: a build cut short leaves the last record.
file(WRITE ${record}.part "${installed}")
file(RENAME ${record}.part ${record})
