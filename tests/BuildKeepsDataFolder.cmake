# Makes a data folder (the user's default one and one named in the
# environment) holding a database, settings and a backup, removes the shipped
# database so that its build rule must run, builds it, and compares every
# file of the data folders (and an earlier version's database beside the
# program) with what it was.
file(REMOVE_RECURSE ${WORK})
set(HOME_DIR ${WORK}/home)
set(XDG ${HOME_DIR}/.local/share)
set(NAMED ${WORK}/named)
foreach(dir ${XDG}/Tolvanemark ${NAMED})
  file(MAKE_DIRECTORY ${dir}/BackupData)
  file(WRITE ${dir}/Tolvanemarkdb.db "the office's database ${dir}")
  file(WRITE ${dir}/Tolvanemark.conf "[Database]\nPassword=kept\n")
  file(WRITE ${dir}/BackupData/TolvanemarkDb01022024_101010.db "a backup")
endforeach()

function(digests out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${XDG}/* ${NAMED}/*)
  # An earlier version's database beside the program waits there to be moved.
  if(EXISTS ${BINARY_DIR}/Tolvanemarkdb.db)
    list(APPEND files ${BINARY_DIR}/Tolvanemarkdb.db)
  endif()
  list(SORT files)
  set(lines "")
  foreach(f ${files})
    file(SHA256 ${f} sum)
    list(APPEND lines "${f} ${sum}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

digests(before)
file(REMOVE ${SHIPPED})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME_DIR} XDG_DATA_HOME=${XDG} TOLVANEMARK_DATA_DIR=${NAMED}
    ${CMAKE_COMMAND} --build ${BINARY_DIR} --target shipped_database
  RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the shipped database was not built:\n${log}")
endif()
if(NOT EXISTS ${SHIPPED})
  message(FATAL_ERROR "the build did not make ${SHIPPED}:\n${log}")
endif()
digests(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the build changed the data folder:\nbefore: ${before}\nafter: ${after}")
endif()
file(REMOVE_RECURSE ${WORK})
