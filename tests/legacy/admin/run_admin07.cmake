# Runs admin07 on a fresh copy of demo/ (with an FSX.EXE, so the program
# settles FSX from its bin folder) and an application data folder whose
# DLL.XML lacks the module, then checks the exit code, the registered
# module, the backup and the saved option; then on a simulator folder
# without the product's configuration. -DPROG -DSRC -DWORK.
file(REMOVE_RECURSE ${WORK})
set(run "${WORK}/FS")
file(COPY ${SRC}/demo/ DESTINATION ${run})
file(WRITE ${run}/FSX.EXE "")
set(list "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\" version=\"1,0\">\n</SimBase.Document>\n")
file(WRITE "${WORK}/AppData/MICROSOFT/FSX/DLL.XML" "${list}")
execute_process(
  COMMAND ${PROG} --root ${run} --drives D=${WORK}/AppData --appdata D:
          --resources ${SRC}/resources --ui-script ${SRC}/demo/legacy/admin07.uiscript
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "admin07 exited ${rc}\n${out}\n${err}")
endif()
file(READ "${WORK}/AppData/MICROSOFT/FSX/DLL.XML" xml)
foreach(want "        <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n" "  </Launch.Addon>\n</SimBase.Document>\n")
  string(FIND "${xml}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "DLL.XML lacks ${want}:\n${xml}")
  endif()
endforeach()
file(READ "${WORK}/AppData/MICROSOFT/FSX/DLLXML.BAK" bak)
if(NOT bak STREQUAL list)
  message(FATAL_ERROR "DLLXML.BAK is not the old list:\n${bak}")
endif()
file(READ "${run}/Skyhollow/Config/profile.cfg" profile)
string(FIND "${profile}" "BIRDSTRIKEPCT=123\n" at)
if(at LESS 0)
  message(FATAL_ERROR "profile.cfg lacks the applied option:\n${profile}")
endif()
# A simulator folder without the product's configuration: the main window
# says so and the program fails.
set(bare "${WORK}/Bare")
file(MAKE_DIRECTORY ${bare}/Skyhollow/bin)
file(WRITE ${bare}/FSX.EXE "")
execute_process(
  COMMAND ${PROG} --root ${bare} --drives D=${WORK}/AppData --appdata D: --resources ${SRC}/resources
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "admin07 without configuration files exited ${rc}\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "Did not find configurations files." at)
if(at LESS 0)
  message(FATAL_ERROR "admin07 did not say why it ended:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
