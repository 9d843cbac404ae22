# The game: every component of core/ scenario/ progress/ flow/ stages/ minigames/ audio/ services/ ui/
# in one library, so the chapter scripts and the core they call each other through stay one unit.
set(SORAMINE_GAME_DIRS core scenario progress flow stages minigames audio services ui)
set(game_sources)
foreach(dir IN LISTS SORAMINE_GAME_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND game_sources ${dir_sources})
endforeach()
# The sheet parser has its own small library (scenario/CMakeLists.txt).
list(FILTER game_sources EXCLUDE REGEX "/scenario/CSVReader\\.cpp$")
if(NOT game_sources)
  set(game_sources ${CMAKE_BINARY_DIR}/soramine_game_empty.cpp)
  file(WRITE ${game_sources} "// no sources yet\n")
endif()
add_library(soramine_game ${SORAMINE_LIBRARY_TYPE} ${game_sources})
target_link_libraries(soramine_game PUBLIC soramine_engine soramine_csv)
