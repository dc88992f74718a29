# Installs the workbook templates beside the program:
#   cmake -DSOURCE=templates -DDEST=build/templates -DSHIPPED=tools/ShippedTemplates.sha256
#         -P tools/InstallTemplates.cmake
# An office may have changed a template where it stands (its own headings): a
# file there that matches neither what the last build installed (recorded in
# DEST/.installed.sha256) nor any version the program has shipped (SHIPPED,
# for builds made before that record) is left as it is, and the build says so,
# once. Both lists stay beside the templates: the program takes a data folder
# template that holds one of those versions for no office's own. The
# program's own version of each template also goes into DEST/.program, which
# no office changes: the program's heading for a template whose copy the data
# folder once held and no longer does, whatever file stands here.
cmake_minimum_required(VERSION 3.22)

set(record ${DEST}/.installed.sha256)
file(MAKE_DIRECTORY ${DEST} ${DEST}/.program)
file(COPY_FILE ${SHIPPED} ${DEST}/.shipped.sha256 ONLY_IF_DIFFERENT)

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
set(kept "")
file(GLOB sources LIST_DIRECTORIES false ${SOURCE}/*)
list(SORT sources)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  set(target ${DEST}/${name})
  file(COPY_FILE ${source} ${DEST}/.program/${name} ONLY_IF_DIFFERENT)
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
    list(APPEND kept "'${target}'")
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

if(kept)
  # A move of the office's data leaves this note beside the program; its first
  # line names the data folder.
  get_filename_component(program_dir ${DEST} DIRECTORY)
  set(note ${program_dir}/Tolvanemark-data-folder.txt)
  set(data_folder "")
  if(EXISTS ${note})
    file(STRINGS ${note} data_folder LIMIT_COUNT 1)
  endif()
  if(data_folder)
    set(own "'${data_folder}/templates', in the data folder the office's data was moved to")
    set(moving "")
  else()
    string(CONCAT own "the data folder's 'templates' (~/.local/share/Tolvanemark/templates, or "
      "'templates' in the folder --data-dir or TOLVANEMARK_DATA_DIR names)")
    string(CONCAT moving " A start that moves an earlier version's data from beside the program "
      "copies these files there.")
  endif()
  list(JOIN kept ", " kept)
  message(NOTICE "This build leaves the templates changed where they stand as they are: ${kept}. "
    "An office's own headings live in ${own}: for each template the program uses the file of its "
    "name there when there is one, so a change made here to a template that folder holds has no "
    "effect; edit the one there instead.${moving} Once that folder has held its own copy of a "
    "template, removing the copy gives the program's version, kept in '${DEST}/.program', never "
    "the file here: a file changed here is used only for a template that folder has never held. "
    "One changed here goes back to the program's when it is deleted and the program built again.")
endif()

# Whole before it is given its name: a build cut short leaves the last record.
file(WRITE ${record}.part "${installed}")
file(RENAME ${record}.part ${record})
