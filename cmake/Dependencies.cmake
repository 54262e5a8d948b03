# Every dependency comes from a Debian package (see scripts/setup.sh).
find_package(nlohmann_json 3.10 REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(gf_stb INTERFACE)
target_include_directories(gf_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(GF_BUILD_GAME)
  find_package(SDL2 REQUIRED)
endif()
if(GF_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GF_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The resource tree the programs read: assets/ plus the bundled font.
set(GF_FONT_SOURCE /usr/share/fonts/truetype/play CACHE PATH "Folder holding Play-Regular.ttf and Play-Bold.ttf")
