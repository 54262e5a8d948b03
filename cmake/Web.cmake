# Packages the game for browsers: build-web/index.html with its .js, .wasm,
# the preloaded resource tree (.data) and the sounds beside them
# (assets/audio/), fetched once the game runs, and the service worker that
# keeps them all for offline play. The per-user folder is kept in the
# browser's IndexedDB, loaded before the game starts (web/storage.js).
option(GF_WEB_DEV_PAGE "Also write dev.html: the game's page taking every switch from its query string" OFF)
find_program(GF_OGGENC oggenc REQUIRED)
find_program(GF_PYFTSUBSET pyftsubset REQUIRED)
# The Ogg Vorbis qualities (oggenc -q) of the page's music and effects; the
# desktop keeps the WAV files.
set(GF_WEB_MUSIC_QUALITY 2)
set(GF_WEB_SFX_QUALITY 4)
# The bold face draws the menu's logo alone, so the page carries its letters only.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/ui/menu_logo.h logo_line REGEX "TEXT = \"[^\"]+\"")
string(REGEX REPLACE ".*TEXT = \"([^\"]+)\".*" "\\1" GF_LOGO_TEXT "${logo_line}")
if(NOT GF_LOGO_TEXT MATCHES "^[A-Z]+$")
  message(FATAL_ERROR "MenuLogo::TEXT not found in src/ui/menu_logo.h (found '${GF_LOGO_TEXT}')")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/ui/menu_logo.h)

# The files of the page's resource tree where they differ from the desktop's:
# the sounds as Ogg Vorbis (a fixed serial number keeps their bytes the same
# from build to build), written beside the page in build-web/assets/audio/ and
# fetched once the game runs (web/sounds.js), and the fonts cut to the
# characters the game can draw, each checked to draw exactly as the full font,
# in build-web/src/programs/web-package/. Sets <out_var> to the "source@/path"
# entries of the package the game waits for, in a fixed order, and
# <sounds_var> to the sounds' paths.
function(gf_web_package_files out_var sounds_var)
  set(package ${CMAKE_CURRENT_BINARY_DIR}/web-package)
  set(sounds)
  set(sound_paths)
  file(GLOB sfx ${CMAKE_SOURCE_DIR}/assets/audio/sfx/*.wav)
  list(SORT sfx)
  foreach(wav ${CMAKE_SOURCE_DIR}/assets/audio/music/synthwave_loop.wav ${sfx})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${wav})
    string(REGEX REPLACE "\\.wav$" ".ogg" path ${path})
    set(quality ${GF_WEB_SFX_QUALITY})
    if(path MATCHES "/music/")
      set(quality ${GF_WEB_MUSIC_QUALITY})
    endif()
    get_filename_component(folder ${CMAKE_BINARY_DIR}/${path} DIRECTORY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${path}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${GF_OGGENC} --quiet --serial=1 --quality=${quality} --output=${CMAKE_BINARY_DIR}/${path} ${wav}
      DEPENDS ${wav}
      VERBATIM)
    list(APPEND sounds ${CMAKE_BINARY_DIR}/${path})
    list(APPEND sound_paths ${path})
  endforeach()
  set(check ${CMAKE_SOURCE_DIR}/scripts/check_font_subset.py)
  # stb_truetype reads no hinting and no layout tables; the kern table stays.
  set(subset_options --no-hinting --notdef-outline --name-IDs= --layout-features= --drop-tables+=FFTM,feat,morx,prop)
  set(fonts)
  foreach(font_and_chars "Play-Regular.ttf;--unicodes=*;--all" "Play-Bold.ttf;--text=${GF_LOGO_TEXT};--text=${GF_LOGO_TEXT}")
    list(GET font_and_chars 0 font)
    list(GET font_and_chars 1 chars)
    list(GET font_and_chars 2 check_chars)
    add_custom_command(OUTPUT ${package}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package}
      COMMAND ${GF_PYFTSUBSET} ${GF_FONT_SOURCE}/${font} ${chars} ${subset_options} --output-file=${package}/${font}
      COMMAND ${check} ${GF_FONT_SOURCE}/${font} ${package}/${font} ${check_chars}
      DEPENDS ${GF_FONT_SOURCE}/${font} ${check}
      VERBATIM)
    list(APPEND fonts ${package}/${font})
  endforeach()
  add_custom_target(glitchfield_web_package DEPENDS ${sounds} ${fonts})

  set(entries)
  file(GLOB puzzles ${CMAKE_SOURCE_DIR}/assets/data/puzzles/*.json)
  list(SORT puzzles)
  foreach(file ${puzzles})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${file})
    list(APPEND entries "${file}@/${path}")
  endforeach()
  foreach(font ${fonts})
    get_filename_component(name ${font} NAME)
    list(APPEND entries "${font}@/fonts/${name}")
  endforeach()
  set(${out_var} ${entries} PARENT_SCOPE)
  set(${sounds_var} ${sound_paths} PARENT_SCOPE)
endfunction()

function(gf_package_for_web target)
  # The page's icons and its manifest for a phone's home screen: a tab shows
  # the small icon, the large one is fetched only to install the page.
  set(page_extras ${CMAKE_SOURCE_DIR}/assets/icon/icon.png ${CMAKE_SOURCE_DIR}/assets/icon/icon_64.png
      ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
  # Any change to them, to the worker or to the set of pages makes a new offline version: a relink
  # writes the worker anew.
  set(page_set ${CMAKE_BINARY_DIR}/web-pages.txt)
  file(CONFIGURE OUTPUT ${page_set} CONTENT "developer page: ${GF_WEB_DEV_PAGE}\n")
  set(offline_inputs ${page_extras} ${page_set} ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake)
  set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
  set(preload_js ${CMAKE_SOURCE_DIR}/web/storage.js)
  set(clipboard_js ${CMAKE_SOURCE_DIR}/web/clipboard.js)
  set(wake_js ${CMAKE_SOURCE_DIR}/web/wake.js)
  set(keyboard_js ${CMAKE_SOURCE_DIR}/web/keyboard.js)
  set(sounds_js ${CMAKE_SOURCE_DIR}/web/sounds.js)
  gf_web_package_files(package_entries sound_paths)
  set(sound_list_js ${CMAKE_CURRENT_BINARY_DIR}/sound_files.js)
  list(JOIN sound_paths "\", \"" sound_list)
  file(CONFIGURE OUTPUT ${sound_list_js} CONTENT "Module.glitchfieldSoundFiles = [\"${sound_list}\"];\n")
  set(preloads)
  set(packaged)
  foreach(entry ${package_entries})
    list(APPEND preloads "SHELL:--preload-file ${entry}")
    string(REGEX REPLACE "@.*" "" file ${entry})
    list(APPEND packaged ${file})
  endforeach()
  set(page_scripts ${shell} ${preload_js} ${clipboard_js} ${wake_js} ${keyboard_js} ${sounds_js} ${sound_list_js}
      ${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.txt)
  add_dependencies(${target} glitchfield_web_package)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${page_scripts};${packaged};${offline_inputs}"
    # Debian's emscripten runs its optimiser under node and needs Debian's
    # acorn, which a node from elsewhere does not look for.
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE
    # Smaller code (with the preset's -Oz -flto, SDL's too): the game makes
    # few, long-lived allocations, which the small allocator serves as well.
    "SHELL:-s MALLOC=emmalloc"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=33554432"
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s ENVIRONMENT=web"
    # The page is small, and Debian has no htmlmin.
    "SHELL:-s MINIFY_HTML=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_glitchfield_puzzle_text','_glitchfield_page_hidden','_glitchfield_sounds_arrived']"
    # SDL's audio backend calls these from its inline scripts; a list file
    # keeps their "$" away from make and the shell.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.txt"
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${preload_js}"
    "SHELL:--pre-js ${clipboard_js}"
    "SHELL:--pre-js ${wake_js}"
    "SHELL:--pre-js ${keyboard_js}"
    "SHELL:--pre-js ${sound_list_js}"
    "SHELL:--pre-js ${sounds_js}"
    ${preloads})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSCRIPT=${CMAKE_BINARY_DIR}/index.js -DPACKAGE=${CMAKE_BINARY_DIR}/index.data
            -P ${CMAKE_SOURCE_DIR}/cmake/WebPackageId.cmake
    VERBATIM)
  file(COPY ${page_extras} DESTINATION ${CMAKE_BINARY_DIR})
  # Offline play: sw.js is written after each link (once the package's id is
  # in the script) and after the developer page, with the digests of the
  # files the page is made of: what the link writes, the sounds and what is
  # copied beside it.
  set(page_files index.html index.js index.wasm index.data ${sound_paths})
  foreach(extra IN LISTS page_extras)
    get_filename_component(name ${extra} NAME)
    list(APPEND page_files ${name})
  endforeach()
  list(JOIN page_files "," page_files)
  set(offline_step ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DWORKER=${CMAKE_SOURCE_DIR}/web/sw.js
      -DFILES=${page_files} -DOPTIONAL_FILES=dev.html -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake)
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${offline_step} VERBATIM)
  # The developer page shares the game's files; only its switch filter is off.
  set(dev_page ${CMAKE_BINARY_DIR}/dev.html)
  if(GF_WEB_DEV_PAGE)
    set(page_script ${CMAKE_SOURCE_DIR}/cmake/WebDevPage.cmake)
    add_custom_command(OUTPUT ${dev_page}
      COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR}/index.html -DDEV_PAGE=${dev_page} -P ${page_script}
      COMMAND ${offline_step}
      DEPENDS ${target} ${page_script}
      VERBATIM)
    add_custom_target(${target}_dev_page ALL DEPENDS ${dev_page})
  else()
    # A build without it ships no such page, also from a folder that once had one.
    file(REMOVE ${dev_page})
  endif()
endfunction()
