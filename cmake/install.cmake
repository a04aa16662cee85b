# Installation as a desktop program (binaries, desktop entry, icons, AppStream
# metainfo, man pages) and the Debian package built from it by CPack.
include(GNUInstallDirs)

set(CWR_APP_ID org.cwrbridge.CwrBridge)
set(CWR_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

if(CWR_BUILD_CLI)
  install(TARGETS cwr-bridge-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CWR_DATA_DIR}/man/cwr-bridge-cli.1 ${CMAKE_BINARY_DIR}/man/cwr-bridge-cli.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/cwr-bridge-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cwr-bridge/examples
          FILES_MATCHING PATTERN "*.json")
endif()

# The report font the build found (CMakeLists.txt, CWR_PDF_FONT_FILE) and its
# licence, where the programs look first: share/cwr-bridge/fonts beside bin/.
# The whole collection is installed as it is: the CFF outlines, shared by all
# its faces, are 15.5 of its 19.5 MB, so one face cut out would save little.
# A package depending on the system's font package installs a link to that
# file instead of a second copy.
option(CWR_PDF_FONT_LINK "Install a link to the report font instead of a copy (not on Windows)" OFF)
set(CWR_PDF_FONT_LICENSE /usr/share/doc/fonts-noto-cjk/copyright
    CACHE FILEPATH "Licence of the report font, installed beside it")
if(CWR_PDF_FONT_NAME)
  set(font_destination ${CMAKE_INSTALL_DATADIR}/cwr-bridge/fonts)
  if(CWR_PDF_FONT_LINK AND NOT WIN32)
    install(FILES ${CMAKE_BINARY_DIR}/${CWR_FONT_DIR}/${CWR_PDF_FONT_NAME} DESTINATION ${font_destination})
  else()
    file(REAL_PATH "${CWR_PDF_FONT_FILE}" font_file)
    install(FILES ${font_file} DESTINATION ${font_destination} RENAME ${CWR_PDF_FONT_NAME})
  endif()
  if(EXISTS "${CWR_PDF_FONT_LICENSE}")
    install(FILES ${CWR_PDF_FONT_LICENSE} DESTINATION ${font_destination}
            RENAME ${CWR_PDF_FONT_NAME}.copyright.txt)
  else()
    message(WARNING "No licence text of the report font at CWR_PDF_FONT_LICENSE=${CWR_PDF_FONT_LICENSE}")
  endif()
endif()

if(CWR_BUILD_GUI)
  install(TARGETS cwr-bridge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${CWR_DATA_DIR}/man/cwr-bridge.1 ${CMAKE_BINARY_DIR}/man/cwr-bridge.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/cwr-bridge.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CWR_DATA_DIR}/${CWR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${CWR_DATA_DIR}/${CWR_APP_ID}.metainfo.xml
                 ${CMAKE_BINARY_DIR}/${CWR_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${CWR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The PNG icons are rendered from the SVG at build time.
  set(CWR_ICON_SVG ${CWR_DATA_DIR}/icons/${CWR_APP_ID}.svg)
  add_executable(cwr-render-icon src/tools/render_icon.cpp)
  target_link_libraries(cwr-render-icon PRIVATE Qt6::Svg Qt6::Gui)
  install(FILES ${CWR_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  set(icon_pngs)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${CWR_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND cwr-render-icon ${CWR_ICON_SVG} ${png} ${size}
      DEPENDS cwr-render-icon ${CWR_ICON_SVG} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(cwr-icons ALL DEPENDS ${icon_pngs})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cwr-bridge)
set(CPACK_PACKAGE_VENDOR "cwr-bridge developers")
set(CPACK_PACKAGE_CONTACT "cwr-bridge developers <cwr-bridge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rail forces of continuous welded rail on multi-span bridges")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "rail forces of continuous welded rail on multi-span bridges
 A desktop calculator (Qt 6, Chinese user interface) and a command line program
 for railway-bridge engineers: expansion and flexural forces in continuous
 welded rail over multi-span simply supported beam bridges, and the forces
 passed to piers and abutments, with fixed-width reports, charts and PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so shlibdeps cannot see them: Qt's
# platform plugins, the CJK font of the reports and charts, Qt's Chinese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
