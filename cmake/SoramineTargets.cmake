# Shared build settings and small helpers so each folder's CMakeLists stays a few lines.

add_library(sm_options INTERFACE)
target_compile_features(sm_options INTERFACE cxx_std_20)
target_include_directories(sm_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(sm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                            -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports -Wrestrict falsely for std::string concatenation at -O2 (GCC bug 105329).
  target_compile_options(sm_options INTERFACE -Wno-restrict)
endif()
if(SORAMINE_WERROR)
  target_compile_options(sm_options INTERFACE -Werror)
endif()
if(SORAMINE_SANITIZE)
  target_compile_options(sm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(sm_options INTERFACE -fsanitize=address,undefined)
endif()
if(SORAMINE_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz programs link its main.
  target_compile_options(sm_options INTERFACE -fsanitize=fuzzer-no-link)
  # clang 14 cannot emit the function-type checks beside the coverage tables of some functions
  # ("Cannot represent a difference across sections"); the other checks stay.
  target_compile_options(sm_options INTERFACE -fno-sanitize=function)
  target_link_options(sm_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_compile_definitions(sm_options INTERFACE SORAMINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                SORAMINE_VERSION="${PROJECT_VERSION}")

# sm_add_areas(dir...): add every existing subfolder that carries a CMakeLists.txt.
function(sm_add_areas)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
    endif()
  endforeach()
endfunction()

# sm_add_subdirs(): add every direct subfolder of the current folder that carries a CMakeLists.txt.
function(sm_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# sm_library(name [DEPS targets...] [EXCLUDE files...]): a library of every .cpp in the current
# folder but the excluded ones (pieces a build for another platform replaces).
function(sm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set(type ${SORAMINE_LIBRARY_TYPE})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
    # Test helpers carry GoogleTest, whose flags and registry must exist once per test program.
    set(type STATIC)
  endif()
  add_library(${name} ${type} ${sources})
  target_link_libraries(${name} PUBLIC sm_options ${ARG_DEPS})
endfunction()

# sm_test(name [DEPS targets...]): one GoogleTest program of every .cpp in the current folder.
function(sm_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE sm_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Listed when ctest runs, not at the end of the link, so a busy build cannot time the listing out.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy\;SDL_AUDIODRIVER=dummy")
endfunction()
