# Compiles the Android activity's Java with the JDK against small stubs of the
# Android and SDL classes it uses (android/stubs): what can be checked of the
# Android project without the Android SDK.
#   -DROOT=source tree -DJAVAC=javac -DWORK=fresh folder
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB_RECURSE _sources "${ROOT}/android/app/src/main/java/com/hushrun/app/*.java")
if(NOT _sources)
  message(FATAL_ERROR "no activity sources under android/app/src/main/java/com/hushrun/app")
endif()
# Everything else a device loads from there (the bridge's Java half) is checked with it.
file(GLOB_RECURSE _others "${ROOT}/android/app/src/main/java/*.java")
list(APPEND _sources ${_others})
list(REMOVE_DUPLICATES _sources)
execute_process(COMMAND "${JAVAC}" -Xlint:all -Werror -source 8 -target 8 -Xlint:-options
                        -d "${WORK}" -sourcepath "${ROOT}/android/stubs" ${_sources}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "javac failed:\n${_out}${_err}")
endif()
# The manifest names the activity that was compiled.
file(READ "${ROOT}/android/app/src/main/AndroidManifest.xml" _manifest)
string(REGEX MATCH "android:name=\"([A-Za-z0-9_.]+Activity)\"" _m "${_manifest}")
string(REPLACE "." "/" _class "${CMAKE_MATCH_1}")
if(NOT EXISTS "${WORK}/${_class}.class")
  message(FATAL_ERROR "the manifest's activity ${CMAKE_MATCH_1} was not among the compiled classes")
endif()
foreach(_need "android.permission.VIBRATE" "android:screenOrientation=\"portrait\"")
  string(FIND "${_manifest}" "${_need}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "the manifest lacks ${_need}")
  endif()
endforeach()
