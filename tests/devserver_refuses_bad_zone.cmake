# Starts the development server on fixtures whose zone names an address off
# the loopback: it must refuse to start, name the fault and write no ready file.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(name accounts.json notices.json entergame.json)
  file(COPY "${FIXTURES}/${name}" DESTINATION "${WORK}")
endforeach()
file(WRITE "${WORK}/zones.json" "{\"zones\": [{\"ZoneID\": 1, \"ZoneName\": \"far\", \"IP\": \"203.0.113.9\", \"Port\": 9000}]}")
execute_process(COMMAND ${SERVER} --fixtures ${WORK} --ready ${WORK}/ready
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(rc EQUAL 0)
  message(FATAL_ERROR "the server started with a zone off the loopback:\n${out}${err}")
endif()
if(NOT "${err}" MATCHES "loopback")
  message(FATAL_ERROR "the refusal does not name the fault:\n${out}${err}")
endif()
if(EXISTS "${WORK}/ready")
  message(FATAL_ERROR "a ready file was written")
endif()
