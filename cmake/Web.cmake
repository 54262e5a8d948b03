# Packages the game for browsers: build-web/index.html with its .js, .wasm
# and the preloaded resource tree (.data). The per-user folder is kept in the
# browser's IndexedDB, loaded before the game starts.
function(gf_package_for_web target)
  set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
  set(preload_js ${CMAKE_SOURCE_DIR}/web/storage.js)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${shell};${preload_js}")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=33554432"
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']"
    -lidbfs.js
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${preload_js}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/data@/assets/data"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/audio@/assets/audio"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/icon/icon.png@/assets/icon/icon.png"
    "SHELL:--preload-file ${GF_FONT_SOURCE}/Play-Regular.ttf@/fonts/Play-Regular.ttf"
    "SHELL:--preload-file ${GF_FONT_SOURCE}/Play-Bold.ttf@/fonts/Play-Bold.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/icon/icon.png ${CMAKE_BINARY_DIR}/icon.png)
endfunction()
