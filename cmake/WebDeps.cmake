# The libraries of the browser build, linked by path from the prefix scripts/web-deps.sh prints
# (emscripten's own ports would download them). Without a prefix only the project's libraries
# build, which needs their headers alone.
set(SORAMINE_WEB_DEPS "$ENV{SORAMINE_WEB_DEPS}" CACHE PATH "Prefix of the cross-built libraries (scripts/web-deps.sh)")
if(NOT SORAMINE_WEB_DEPS OR NOT EXISTS "${SORAMINE_WEB_DEPS}/done")
  message(WARNING "No cross-built libraries (run scripts/web-deps.sh, then set SORAMINE_WEB_DEPS): "
                  "the libraries build, the program does not link")
endif()
set(web_include ${SORAMINE_WEB_DEPS}/include)

function(sm_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${SORAMINE_WEB_DEPS}/lib/${file}
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

# Same target names as the host's packages, so the folders' CMakeLists need no second list.
sm_web_library(ZLIB::ZLIB libz.a ${web_include})
sm_web_library(SQLite::SQLite3 libsqlite3.a ${web_include})
sm_web_library(web_freetype libfreetype.a ${web_include}/freetype2)
sm_web_library(SDL2::SDL2 libSDL2.a ${web_include}/SDL2)
sm_web_library(SDL2_image::SDL2_image libSDL2_image.a ${web_include}/SDL2)
sm_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${web_include}/SDL2)
sm_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a ${web_include}/SDL2)
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES web_freetype SDL2::SDL2)
set_property(TARGET SDL2_image::SDL2_image PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2 ZLIB::ZLIB)
set_property(TARGET SDL2_mixer::SDL2_mixer PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})

# The standard library of this emscripten lacks <coroutine> and floating-point <charconv>: the
# compatibility headers stand in front of it, as system headers.
target_include_directories(sm_options SYSTEM BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/platform/web/compat)
