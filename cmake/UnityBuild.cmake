# Unity builds: each target compiles its sources in batches, which makes a
# clean build (a new clone, CI on two cores) several times faster. Files that
# keep file-local helpers under a name another file of the same target also
# uses are compiled on their own. A clash shows up as a redefinition error in
# a unity build: add the file below, or give the helper a name of its own.
option(GAME_UNITY_BUILD "Compile each target in batches of sources" ON)
if(GAME_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  # Each batch instantiates the same templates again (JSON, std::function,
  # GoogleTest), which at -O0 with sanitizers costs more than parsing: 32 a
  # batch instead of 16 made the batches of a clean build about a third cheaper.
  set(GAME_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch")
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH_SIZE})
  # Every source is included from a generated file there, so g++ takes types
  # in a source's anonymous namespace for ones declared in a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

function(game_unity_exclusions)
  if(NOT GAME_UNITY_BUILD)
    return()
  endif()
  set(_alone
    engine/input/InputSystem.cpp
    engine/render/SpriteRenderer.cpp
    engine/files/DataDirLock.cpp
    game/base/GameConfig.cpp
    game/data/SaveInspector.cpp
    game/data/BgSheetMgr.cpp
    game/data/BlockSheetMgr.cpp
    game/data/SkinSheetMgr.cpp
    game/light/OutlineCrossings.cpp
    game/light/OverlapRaycaster.cpp
    game/light/ShapeCopy.cpp
    game/run/Cat.cpp
    game/run/Girl.cpp
    game/data/DataContractXml.cpp
    engine/physics/ShapeBuilder.cpp
    engine/physics/TriggerTracker.cpp
    engine/text/Localization.cpp
    content/sounds/Tuning.cpp
    content/sounds/TruePeak.cpp
    content/sounds/Loudness.cpp
    content/levels/LevelWriter.cpp
    tests/engine/tween/TweenTimingTest.cpp
    tests/game/ui/SoundMeterTest.cpp
    tests/game/util/ListExtensionsTest.cpp
    tests/game/run/LevelCoverTest.cpp)
  # Source properties belong to the folder whose CMakeLists made the target:
  # set them in every folder the build has.
  set(_dirs "${CMAKE_SOURCE_DIR}")
  set(_todo "${CMAKE_SOURCE_DIR}")
  while(_todo)
    list(POP_FRONT _todo _d)
    get_property(_subs DIRECTORY "${_d}" PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
    list(APPEND _todo ${_subs})
  endwhile()
  foreach(f ${_alone})
    foreach(d ${_dirs})
      set_source_files_properties("${CMAKE_SOURCE_DIR}/${f}" DIRECTORY "${d}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endforeach()
endfunction()
