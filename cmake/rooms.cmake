# One library per room, linked as the layer graph (cmake/layers.cmake)
# allows, and compiled against an include view: a folder in the build tree,
# build/views/ROOM, with a link to each room the room may see and to nothing
# else. `#include "display/plot.h"` in synth/ finds no display/ there and
# does not compile.

# The name of a room or program file in variable and folder names:
# "platform/qt" -> "platform_qt", "app/main.cpp" -> "app_main_cpp".
function(zep_layer_key layer out)
  string(REGEX REPLACE "[/.]" "_" key "${layer}")
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# Records the rooms a room (or a program's file) may include.
macro(zep_layer layer)
  zep_layer_key(${layer} _zep_key)
  set(ZEP_LAYER_${_zep_key} ${ARGN})
  list(APPEND ZEP_LAYERS ${layer})
endmacro()

# Adds to the view folder a link to what the room holds. platform/ is a
# folder of links to its entries without qt/: the adapters on Qt are a room
# of their own, which only the views that may see them link in.
function(zep_link_room view room)
  set(source ${PROJECT_SOURCE_DIR}/${room})
  if(room STREQUAL "platform")
    file(MAKE_DIRECTORY ${view}/platform)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
    list(REMOVE_ITEM entries qt)
    foreach(entry IN LISTS entries)
      file(CREATE_LINK ${source}/${entry} ${view}/platform/${entry} SYMBOLIC)
    endforeach()
  elseif(IS_DIRECTORY ${source})
    get_filename_component(parent ${view}/${room} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${view}/${room} SYMBOLIC)
  endif()
endfunction()

# Compiles the target against the view of the layer: its own room and the
# rooms it may include, and the generated headers where it sees core.
function(zep_include_view target layer)
  if(NOT layer IN_LIST ZEP_LAYERS)
    message(FATAL_ERROR "no room ${layer} in cmake/layers.cmake")
  endif()
  zep_layer_key(${layer} key)
  set(rooms ${ZEP_LAYER_${key}})
  # A room sees itself; a program's file sees the rooms it names.
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${layer})
    list(APPEND rooms ${layer})
  endif()
  set(view ${CMAKE_BINARY_DIR}/views/${key})
  get_property(made GLOBAL PROPERTY ZEP_VIEW_${key})
  if(NOT made)
    set_property(GLOBAL PROPERTY ZEP_VIEW_${key} ON)
    file(REMOVE_RECURSE ${view})
    file(MAKE_DIRECTORY ${view})
    foreach(room IN LISTS rooms)
      zep_link_room(${view} ${room})
    endforeach()
  endif()
  target_include_directories(${target} PRIVATE ${view})
  if("core" IN_LIST rooms)
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  endif()
endfunction()

# Names the library that holds the room's code.
function(zep_room_target room target)
  zep_layer_key(${room} key)
  set_property(GLOBAL PROPERTY ZEP_TARGET_${key} ${target})
endfunction()

# Links the target with the library of each room the layer may include.
function(zep_link_rooms target scope layer)
  zep_layer_key(${layer} key)
  foreach(room IN LISTS ZEP_LAYER_${key})
    zep_layer_key(${room} room_key)
    get_property(library GLOBAL PROPERTY ZEP_TARGET_${room_key})
    if(NOT library)
      message(FATAL_ERROR "${layer} sees ${room}, whose library is not made yet")
    endif()
    target_link_libraries(${target} ${scope} ${library})
  endforeach()
endfunction()

# The library of a room, zep_ROOM: its sources (but those matching
# EXCLUDE), its view, and the libraries of the rooms it may include.
function(zep_room_library room)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  zep_layer_key(${room} key)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${room}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  add_library(zep_${key} STATIC ${sources})
  set_target_properties(zep_${key} PROPERTIES AUTOMOC OFF)
  zep_room_target(${room} zep_${key})
  zep_include_view(zep_${key} ${room})
  zep_link_rooms(zep_${key} PUBLIC ${room})
endfunction()
