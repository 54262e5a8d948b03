# Packages the game for browsers: build-web/index.html with its .js, .wasm
# and the preloaded resource tree (.data). The per-user folder is kept in the
# browser's IndexedDB, loaded before the game starts.
option(GF_WEB_DEV_PAGE "Also write dev.html: the game's page taking every switch from its query string" OFF)

function(gf_package_for_web target)
  # The page's own icon and its manifest for a phone's home screen.
  set(page_extras ${CMAKE_SOURCE_DIR}/assets/icon/icon.png ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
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
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS
      "${shell};${preload_js};${clipboard_js};${wake_js};${keyboard_js};${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.txt;${offline_inputs}"
    # Debian's emscripten runs its optimiser under node and needs Debian's
    # acorn, which a node from elsewhere does not look for.
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=33554432"
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s ENVIRONMENT=web"
    # The page is small, and Debian has no htmlmin.
    "SHELL:-s MINIFY_HTML=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_glitchfield_puzzle_text','_glitchfield_page_hidden']"
    # SDL's audio backend calls these from its inline scripts; a list file
    # keeps their "$" away from make and the shell.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.txt"
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${preload_js}"
    "SHELL:--pre-js ${clipboard_js}"
    "SHELL:--pre-js ${wake_js}"
    "SHELL:--pre-js ${keyboard_js}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/data@/assets/data"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/audio@/assets/audio"
    "SHELL:--preload-file ${GF_FONT_SOURCE}/Play-Regular.ttf@/fonts/Play-Regular.ttf"
    "SHELL:--preload-file ${GF_FONT_SOURCE}/Play-Bold.ttf@/fonts/Play-Bold.ttf")
  file(COPY ${page_extras} DESTINATION ${CMAKE_BINARY_DIR})
  # Offline play: sw.js is written after each link (and after the developer
  # page) with the digests of the files the page is made of: what the link
  # writes and what is copied beside it.
  set(page_files index.html index.js index.wasm index.data)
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
