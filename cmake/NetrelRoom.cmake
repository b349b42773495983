# A room: the folder of one concern, built as a static library. Its headers are seen by the
# rooms that use it and by no others, so that an include against the layers fails to build.
#   netrel_room(<target> SOURCES <files...> USES <the rooms and libraries it builds on...>)
function(netrel_room target)
    cmake_parse_arguments(ROOM "" "" "SOURCES;USES" ${ARGN})
    add_library(${target} STATIC ${ROOM_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ROOM_USES})
endfunction()
