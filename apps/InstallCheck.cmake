# Installs the build to a fresh prefix and starts the installed game from
# another folder, headless, until it reaches Home.
#   -DBUILD=the build tree -DWORK=fresh folder -DVERSION=the project's version
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_rc}):\n${_out}${_err}")
endif()
foreach(_f bin/hushrun share/applications/hushrun.desktop share/icons/hicolor/scalable/apps/hushrun.svg
        share/hushrun/assets/Scenes/Home.json share/hushrun/assets/Fonts/NotoSans-Regular.ttf
        share/hushrun/assets/Sounds/bgm.ogg)
  if(NOT EXISTS "${WORK}/prefix/${_f}")
    message(FATAL_ERROR "the install lacks ${_f}")
  endif()
endforeach()
execute_process(COMMAND "${WORK}/prefix/bin/hushrun" --frames 10 --log --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}/elsewhere"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_problems "")
if(NOT _rc EQUAL 0)
  string(APPEND _problems "exit status ${_rc}\n")
endif()
if(NOT _out MATCHES "hushrun ${VERSION}, content from ${WORK}/prefix/share/hushrun/assets\n")
  string(APPEND _problems "the installed game does not read the installed content (or has another version)\n")
endif()
if(NOT _out MATCHES "active scene: Home")
  string(APPEND _problems "Home never showed\n")
endif()
if(_problems)
  message(FATAL_ERROR "${_problems}--- stdout:\n${_out}--- stderr:\n${_err}")
endif()
# The install is a few hundred MB in a debug build: keep the test folder small.
file(REMOVE_RECURSE "${WORK}/prefix")
