# The benchmark refuses options given by halves (a size without its figure, an
# option without its value, a figure it does not have) with a usage line and
# exit code 2, before it measures anything.
# cmake -DBENCH=<tolvanemark-bench> -P BenchOptions.cmake
set(cases
  "--n|100|--n measures one figure"
  "--figure|payrun_floor|--n|--n needs a number of employees"
  "--figure|payrun_floor|--n|0|--n needs a number of employees"
  "--figure|payrun_floor|--n|ten|--n needs a number of employees"
  "--figure|--figure needs the name of a figure"
  "--figure|--n|100|--figure needs the name of a figure"
  "--figure|payrun_flor|--n|100|unknown figure payrun_flor"
  "--figure|payrun_flor|unknown figure payrun_flor"
  "--sizes|100,x|--sizes needs numbers of employees"
  "--sizes|--sizes needs numbers of employees")
set(failed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts told)
  execute_process(COMMAND ${BENCH} ${parts}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL 2 OR NOT out STREQUAL ""
     OR NOT err MATCHES "tolvanemark-bench: ${told}"
     OR NOT err MATCHES "usage: tolvanemark-bench ")
    string(APPEND failed "\n  ${parts}: exit ${code}, stdout '${out}', stderr '${err}'")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "options not refused as they should be:${failed}")
endif()
