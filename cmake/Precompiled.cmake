# Precompiled headers where many small compiles parse the same big headers:
# the test programs (GoogleTest, JSON, SDL and the standard library, once per
# layer) and the fuzz targets' data layer, compiled one file at a time. The big
# libraries' batches gain nothing measurable from one. A compiler cache does
# not reuse compiles that read a precompiled header, so with a launcher
# (ccache) they stay off; a clean clone (CI on two cores) has none.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(_game_pch_default OFF)
else()
  set(_game_pch_default ON)
endif()
option(GAME_PCH "Precompiled headers for the test programs and the fuzz data layer" ${_game_pch_default})

set(GAME_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <vector> <nlohmann/json.hpp>)

# game_precompile(target [extra headers...])
function(game_precompile target)
  if(GAME_PCH)
    target_precompile_headers(${target} PRIVATE ${GAME_PCH_HEADERS} ${ARGN})
    # A header the compiler finds but cannot use would be parsed again, silently.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# game_precompile_reuse(target host): TARGET uses HOST's precompiled header;
# HOST's compile definitions must be a subset of TARGET's, and both the same
# kind of code (position independent or executable).
function(game_precompile_reuse target host)
  if(GAME_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()
