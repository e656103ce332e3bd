# Runs the admin program on a fresh copy of demo/ placed where Prepar3D v4
# keeps its module list (the application data folder D: above it) without
# its dll.xml, then checks the exit code, the registered entries and the
# committed demo flight. -DPROG -DSRC -DWORK.
file(REMOVE_RECURSE ${WORK})
set(run "${WORK}/Lockheed Martin/Prepar3D V4")
file(COPY ${SRC}/demo/ DESTINATION ${run})
file(REMOVE ${run}/dll.xml)
execute_process(
  COMMAND ${PROG} --root ${run} --drives D=${WORK} --appdata D: --answers yes,ok,yes
          --resources ${SRC}/resources --ui-script ${SRC}/demo/admin-program.uiscript
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "admin exited ${rc}\n${err}")
endif()
file(READ ${run}/dll.xml xml)
foreach(want "<Path>Skyhollow\\bin\\Skyhollow.dll</Path>" "<Path>Skyhollow\\bin\\Koriv.dll</Path>"
             "</SimBase.Document>")
  string(FIND "${xml}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "dll.xml lacks ${want}:\n${xml}")
  endif()
endforeach()
if(NOT EXISTS "${run}/Skyhollow/Data/Cascadia Connect.log")
  message(FATAL_ERROR "no logbook: the demo flight was not committed\n${err}")
endif()
file(GLOB releases "${run}/Skyhollow/Data/Manifests/*release_101_KPDX.txt")
if(NOT releases)
  message(FATAL_ERROR "no release of flight 101\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
