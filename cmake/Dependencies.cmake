# Every dependency comes from a Debian package (see scripts/setup.sh).
if(EMSCRIPTEN)
  # The web build sees only emscripten's sysroot: the header-only packages are
  # reached through a folder of links to them, and SDL2 is the copy that
  # scripts/setup_web.sh compiled from Debian's source package.
  set(GF_WEB_DEPS ${CMAKE_SOURCE_DIR}/build-web-deps CACHE PATH "Output of scripts/setup_web.sh")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
  foreach(header_dir nlohmann stb)
    file(CREATE_LINK /usr/include/${header_dir} ${CMAKE_BINARY_DIR}/web-include/${header_dir} SYMBOLIC)
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
  set(STB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION ${GF_WEB_DEPS}/sdl2/lib/libSDL2.a
    INTERFACE_INCLUDE_DIRECTORIES ${GF_WEB_DEPS}/sdl2/include/SDL2)
else()
  find_package(nlohmann_json 3.10 REQUIRED)
  find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
  if(GF_BUILD_GAME)
    find_package(SDL2 REQUIRED)
  endif()
endif()
add_library(gf_stb INTERFACE)
target_include_directories(gf_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
if(GF_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GF_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The resource tree the programs read: assets/ plus the bundled font.
set(GF_FONT_SOURCE /usr/share/fonts/truetype/play CACHE PATH "Folder holding Play-Regular.ttf and Play-Bold.ttf")
set(GF_FONT_FILES Play-Regular.ttf Play-Bold.ttf)
