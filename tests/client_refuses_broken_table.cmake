# Runs the client with a broken data table in its installed update and
# checks that it refuses to start: a non-zero exit and the fault named. The
# update records a version above the shipped one, so start-up keeps it (a
# stale update is wiped before the tables are read).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/res/props")
file(WRITE "${WORK}/src/upversion" "UpVersion=99")
file(WRITE "${WORK}/res/props/herostarprop.json" "{\"table\": \"herostarprop\", \"rows\": [")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVANE_WRITABLE_DIR=${WORK} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${CLIENT} --headless --frames 5
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the client started with a broken table:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "herostarprop.json")
  message(FATAL_ERROR "the refusal does not name the broken file:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "AddressSanitizer|runtime error")
  message(FATAL_ERROR "the refusal was not clean:\n${out}${err}")
endif()
