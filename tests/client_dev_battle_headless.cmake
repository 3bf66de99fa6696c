# Runs a tester's battle headless on the battle screen and checks what it
# leaves: a clean exit, the skirmish opened on the battle screen, and its
# last frame written as a PNG picture.
file(REMOVE "${PICTURE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${CLIENT} --headless --dev-battle ${FIXTURE} --frames 1200 --screenshot ${PICTURE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tester's battle did not end cleanly (${rc}):\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "dev battle: 10 against 10 units" OR NOT "${out}${err}" MATCHES "ScenesM: uiBattle from")
  message(FATAL_ERROR "the skirmish was not fought on the battle screen:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "AddressSanitizer|runtime error")
  message(FATAL_ERROR "the run was not clean:\n${out}${err}")
endif()
if(NOT EXISTS "${PICTURE}")
  message(FATAL_ERROR "no picture was written to ${PICTURE}")
endif()
file(READ "${PICTURE}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${PICTURE} is not a PNG picture (${signature})")
endif()
