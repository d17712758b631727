# Installation as a desktop program of a Linux system, and the Debian package made of it:
# the two programs in bin/, the samples where the installed program finds them, the menu
# entry, the icon, the AppStream metainfo, the file type of ASCII grids, the manual pages and
# the bash completion of quarrix-batch.
include(GNUInstallDirs)

set(QUARRIX_APP_ID "org.quarrix.Quarrix")
set(QUARRIX_DATA "${CMAKE_CURRENT_SOURCE_DIR}/data")
set(QUARRIX_STAGE "${CMAKE_CURRENT_BINARY_DIR}/data")

# An installed program finds its samples beside it, by the path from bin/ to them.
file(RELATIVE_PATH QUARRIX_INSTALLED_SAMPLES "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/quarrix/samples")
target_compile_definitions(quarrix_app PRIVATE
  QUARRIX_INSTALLED_SAMPLES_DIR="${QUARRIX_INSTALLED_SAMPLES}")

install(TARGETS quarrix-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quarrix/samples)

if(NOT UNIX)
  return()
endif()

# The manual pages with the build's version, compressed as Debian has them (gzip -n: no name or
# time inside).
foreach(page quarrix.1 quarrix-batch.1)
  configure_file("${QUARRIX_DATA}/${page}.in" "${QUARRIX_STAGE}/${page}" @ONLY)
  add_custom_command(OUTPUT "${QUARRIX_STAGE}/${page}.gz"
    COMMAND gzip -9 -n -f -k "${QUARRIX_STAGE}/${page}"
    DEPENDS "${QUARRIX_STAGE}/${page}" VERBATIM)
  list(APPEND QUARRIX_MAN_OUTPUTS "${QUARRIX_STAGE}/${page}.gz")
endforeach()
add_custom_target(quarrix_man_pages ALL DEPENDS ${QUARRIX_MAN_OUTPUTS})
install(FILES "${QUARRIX_STAGE}/quarrix-batch.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${QUARRIX_DATA}/quarrix-batch.bash-completion"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quarrix-batch)

if(QUARRIX_BUILD_GUI)
  install(TARGETS quarrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${QUARRIX_STAGE}/quarrix.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES "${QUARRIX_DATA}/${QUARRIX_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file("${QUARRIX_DATA}/${QUARRIX_APP_ID}.metainfo.xml.in"
                 "${QUARRIX_STAGE}/${QUARRIX_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${QUARRIX_STAGE}/${QUARRIX_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${QUARRIX_DATA}/quarrix-mime.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quarrix.xml)

  # The icon at the sizes of the hicolor theme, drawn by the program's own code.
  set(QUARRIX_ICON_SIZES 16 22 24 32 48 64 128 256)
  add_executable(quarrix_render_icon data/RenderIcon.cpp)
  target_link_libraries(quarrix_render_icon PRIVATE quarrix_qt)
  foreach(size ${QUARRIX_ICON_SIZES})
    list(APPEND QUARRIX_ICONS "${QUARRIX_STAGE}/icons/${size}x${size}/apps/quarrix.png")
  endforeach()
  add_custom_command(OUTPUT ${QUARRIX_ICONS}
    COMMAND quarrix_render_icon "${QUARRIX_STAGE}/icons" ${QUARRIX_ICON_SIZES}
    DEPENDS quarrix_render_icon VERBATIM)
  add_custom_target(quarrix_icons ALL DEPENDS ${QUARRIX_ICONS})
  install(DIRECTORY "${QUARRIX_STAGE}/icons/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# The Debian package: scripts/package.sh, or cpack -G DEB in the build folder, writes
# quarrix_VERSION_amd64.deb.
set(QUARRIX_PACKAGE_MAINTAINER "Quarrix developers <quarrix@localhost>" CACHE STRING
    "Name and address of the Debian package's maintainer")
configure_file("${QUARRIX_DATA}/changelog.Debian.in" "${QUARRIX_STAGE}/changelog" @ONLY)
add_custom_command(OUTPUT "${QUARRIX_STAGE}/changelog.gz"
  COMMAND gzip -9 -n -f -k "${QUARRIX_STAGE}/changelog"
  DEPENDS "${QUARRIX_STAGE}/changelog" VERBATIM)
add_custom_target(quarrix_changelog ALL DEPENDS "${QUARRIX_STAGE}/changelog.gz")
install(FILES "${QUARRIX_STAGE}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarrix)
install(FILES "${QUARRIX_DATA}/lintian-overrides"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quarrix)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarrix)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${QUARRIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and cutter of gray-tone images and elevation models")
set(CPACK_PACKAGE_DESCRIPTION
  "Quarrix opens a raster, a gray-tone image of one byte per pixel or a digital\n"
  "elevation model shown as a shaded relief, lets you zoom and read pixel values,\n"
  "cuts out a zone and saves it as raw grids with their descriptive file, 8-bit\n"
  "BMP or ASCII grid. quarrix-batch runs the same commands from a shell.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window system through a plugin that no library depends on.
if(QUARRIX_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "parallel")
# GDAL's library is loaded only when a GeoTIFF or another of its rasters is read or written,
# so no library of the package depends on it: libgdal.so.32 comes with libgdal32.
if(gdal_library MATCHES "^libgdal\\.so\\.([0-9]+)$")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgdal${CMAKE_MATCH_1}")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The tests of the installed program, in a prefix of the build folder installed once for them.
set(QUARRIX_TEST_PREFIX "${CMAKE_CURRENT_BINARY_DIR}/install-test")
add_test(NAME Install.IntoATemporaryPrefix
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/Install.sh
          ${CMAKE_CURRENT_BINARY_DIR} ${QUARRIX_TEST_PREFIX})
add_test(NAME Install.EveryFileInPlaceAndRight
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/InstalledFiles.sh
          ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR} ${QUARRIX_TEST_PREFIX}
          ${PROJECT_VERSION} ${QUARRIX_BUILD_GUI})
add_test(NAME Install.AtScaleExamplesListEveryFailure
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/AtScaleExample.sh
          ${CMAKE_CURRENT_SOURCE_DIR} ${QUARRIX_TEST_PREFIX})
set_tests_properties(Install.IntoATemporaryPrefix PROPERTIES FIXTURES_SETUP InstalledPrefix)
set_tests_properties(Install.EveryFileInPlaceAndRight Install.AtScaleExamplesListEveryFailure
  PROPERTIES FIXTURES_REQUIRED InstalledPrefix FAIL_REGULAR_EXPRESSION "FAULT:"
             ENVIRONMENT "HOME=${QUARRIX_TEST_HOME};XDG_CONFIG_HOME=${QUARRIX_TEST_HOME}/.config")
