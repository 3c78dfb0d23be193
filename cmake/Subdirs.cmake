# add_subdirectory for every child folder of the current source folder that has
# its own CMakeLists.txt, so that modules add themselves without editing here.
macro(game_add_child_dirs)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _children)
  foreach(_c ${_children})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt")
      add_subdirectory(${_c})
    endif()
  endforeach()
endmacro()
