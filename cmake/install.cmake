# What a player installs: the game, its content (fonts included), a menu entry and icons, the
# licences and the manuals. `cpack` in the build folder makes a .deb (its library dependencies
# found by dpkg-shlibdeps) and a .tar.gz of the same tree. The game finds its content at run time,
# beside itself or in ../share/twinhand/content (src/engine/storage/content_dir.h).
include(GNUInstallDirs)

# A build tree plays like an installed game: build/content leads to the source tree's content.
if(NOT CMAKE_CURRENT_BINARY_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/content" "${CMAKE_CURRENT_BINARY_DIR}/content" SYMBOLIC)
endif()

install(TARGETS twinhand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/twinhand/content
  PATTERN "*.corrupt-*" EXCLUDE)
install(FILES packaging/twinhand.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES packaging/icons/twinhand-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME twinhand.png)
endforeach()
install(FILES LICENSE README.md content/fonts/LICENSE-DejaVu DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md")
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME twinhand)
set(CPACK_PACKAGE_VENDOR "the Twinhand developers")
set(CPACK_PACKAGE_CONTACT "Twinhand developers <dev@twinhand.game>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D arcade shooter")
set(CPACK_PACKAGE_DESCRIPTION "Slide to steer the gun hand; the gun fires by itself. Enemies march at you in groups and crowds, gates multiply enemies or clones of you, the gun is tossed between hands and the track turns.")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A window needs an OpenGL driver (Mesa's covers software rendering); headless play does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
