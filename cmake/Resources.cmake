# Stages the resource tree beside the programs in the build tree:
# bin/assets -> the repository's assets/, and bin/fonts/ with the theme's font.
# Installs the same tree to <prefix>/share/glitchfield.
include(GNUInstallDirs)
set(GF_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/glitchfield)
set(GF_STAGED_ROOT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

file(MAKE_DIRECTORY ${GF_STAGED_ROOT}/fonts)
if(NOT EXISTS ${GF_STAGED_ROOT}/assets)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${GF_STAGED_ROOT}/assets SYMBOLIC COPY_ON_ERROR)
endif()

set(GF_STAGED_FONTS)
foreach(font ${GF_FONT_FILES})
  if(NOT EXISTS ${GF_FONT_SOURCE}/${font})
    message(FATAL_ERROR "The font ${font} is missing from ${GF_FONT_SOURCE} (Debian package fonts-play)")
  endif()
  add_custom_command(OUTPUT ${GF_STAGED_ROOT}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GF_FONT_SOURCE}/${font} ${GF_STAGED_ROOT}/fonts/${font}
    DEPENDS ${GF_FONT_SOURCE}/${font})
  list(APPEND GF_STAGED_FONTS ${GF_STAGED_ROOT}/fonts/${font})
endforeach()
add_custom_target(gf_resources ALL DEPENDS ${GF_STAGED_FONTS})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/glitchfield)
foreach(font ${GF_FONT_FILES})
  install(FILES ${GF_FONT_SOURCE}/${font} DESTINATION ${CMAKE_INSTALL_DATADIR}/glitchfield/fonts)
endforeach()
