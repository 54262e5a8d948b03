# Installs the game where a Linux desktop looks for it: the program in bin,
# a desktop entry and the icon in share. The resource tree goes to
# share/glitchfield (Resources.cmake), where the program finds it relative
# to itself, so an installed game runs from any folder and any prefix.
include(GNUInstallDirs)
install(TARGETS glitchfield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/glitchfield.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME glitchfield.png)
