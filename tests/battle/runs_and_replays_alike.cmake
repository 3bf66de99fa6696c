# Runs a fixture twice, recording the second run, and replays the record:
# all three must print the same battle hash, and the replay must exit 0.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_battle out_hash)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} exited ${rc}: ${out}${err}")
  endif()
  string(REGEX MATCH "\"hash\":\"([0-9a-f]+)\"" found "${out}")
  if(NOT found)
    message(FATAL_ERROR "no hash in: ${out}")
  endif()
  set(${out_hash} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

run_battle(first "${RUNNER}" "${FIXTURE}")
run_battle(second "${RUNNER}" "${FIXTURE}" --record "${WORK}/record.json")
run_battle(replayed "${RUNNER}" --replay "${WORK}/record.json")
if(NOT first STREQUAL second OR NOT first STREQUAL replayed)
  message(FATAL_ERROR "hashes differ: ${first} ${second} ${replayed}")
endif()
