# One CTest test per GoogleTest suite of a test program, run with
# --gtest_filter=<suite>.*. A sanitizer build of a test program takes about
# half a second to start and to check for leaks at its exit, so a process per
# test case spent more of the run starting programs than testing; a process
# per suite keeps most of the parallelism (the suites number in the hundreds)
# and also proves that the cases of a suite run one after another in one
# process without leaving state behind for each other.
#
# The suites are listed when CTest starts (as gtest_discover_tests does with
# DISCOVERY_MODE PRE_TEST), from the built program, and the list is kept until
# the program is rebuilt.
#
#   orvane_suite_tests(<target> [ENVIRONMENT <var=value>...] [SERIAL <suite>...])
#
# A suite named after SERIAL runs alone (RUN_SERIAL).
#
# The listing itself runs when this file is included by CTest with
# ORVANE_SUITES_LIST set (see the include file written below).

if(DEFINED ORVANE_SUITES_LIST)
  # ---- at test time: list the suites and write the tests file ----
  execute_process(COMMAND "${ORVANE_SUITES_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ORVANE_SUITES_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "listing the suites of ${ORVANE_SUITES_PROGRAM} failed (${rc}):\n${listing}${listing_errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    # A suite line starts in the first column and ends its name with a dot
    # (a typed suite adds a comment after it); case lines are indented.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(serial "")
      list(FIND ORVANE_SUITES_SERIAL "${suite}" serial_at)
      if(NOT serial_at EQUAL -1)
        set(serial " RUN_SERIAL TRUE")
      endif()
      string(APPEND content
        "add_test([=[${suite}]=] \"${ORVANE_SUITES_PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY \"${ORVANE_SUITES_DIR}\""
        " ENVIRONMENT [=[${ORVANE_SUITES_ENV}]=]${serial})\n")
    endif()
  endforeach()
  file(WRITE "${ORVANE_SUITES_LIST}" "${content}")
  return()
endif()

set(ORVANE_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(orvane_suite_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT;SERIAL")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(program "$<TARGET_FILE:${target}>")
  # The environment goes into the tests file as one bracketed list.
  set(env "${arg_ENVIRONMENT}")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"${program}\")
  if(NOT EXISTS \"${list_file}\" OR \"${program}\" IS_NEWER_THAN \"${list_file}\"
     OR \"${include_file}\" IS_NEWER_THAN \"${list_file}\")
    set(ORVANE_SUITES_PROGRAM \"${program}\")
    set(ORVANE_SUITES_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
    set(ORVANE_SUITES_ENV [=[${env}]=])
    set(ORVANE_SUITES_SERIAL \"${arg_SERIAL}\")
    set(ORVANE_SUITES_LIST \"${list_file}\")
    include(\"${ORVANE_SUITE_TESTS_SCRIPT}\")
    unset(ORVANE_SUITES_LIST)
  endif()
  include(\"${list_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
