# The native libraries for an Android build, which Debian cannot provide:
# source trees built with the game (SDL and its image and font libraries,
# Box2D, JSON, pugixml) and a prefix of prebuilt ones with pkg-config files
# (OpenSSL, Ogg/Vorbis, fribidi, libthai with libdatrie), all under
# GAME_ANDROID_DEPS (android/deps by default). The README's "Android"
# section lists the folders and the versions.
set(GAME_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH "Android dependencies")
set(_deps "${GAME_ANDROID_DEPS}")
foreach(_dir SDL SDL_image SDL_ttf box2d json pugixml prefix)
  if(NOT IS_DIRECTORY "${_deps}/${_dir}")
    message(FATAL_ERROR "Android build: ${_deps}/${_dir} is missing (see the README's Android section)")
  endif()
endforeach()

# SDL's libraries as shared ones: its Java activity loads them by name.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory("${_deps}/SDL" sdl EXCLUDE_FROM_ALL)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_AVIF OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_WEBP OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_TIF OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_JXL OFF CACHE BOOL "" FORCE)
add_subdirectory("${_deps}/SDL_image" sdl_image EXCLUDE_FROM_ALL)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
add_subdirectory("${_deps}/SDL_ttf" sdl_ttf EXCLUDE_FROM_ALL)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory("${_deps}/box2d" box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${_deps}/json" json EXCLUDE_FROM_ALL)
add_subdirectory("${_deps}/pugixml" pugixml EXCLUDE_FROM_ALL)

# The prebuilt ones: OpenSSL by its finder, the rest through pkg-config.
set(OPENSSL_ROOT_DIR "${_deps}/prefix")
set(OPENSSL_USE_STATIC_LIBS ON)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
set(ENV{PKG_CONFIG_LIBDIR} "${_deps}/prefix/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${_deps}/prefix")
