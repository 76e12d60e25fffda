# Installing the desktop game the way Linux desktops find it: the binary, a menu entry, icons in
# the hicolor theme, AppStream metadata and a manual page, all under GNUInstallDirs.
include(GNUInstallDirs)
# Debian keeps games' executables in games/ (/usr/games, on every user's PATH), beside bin/.
set(WORDLOOP_INSTALL_GAMESDIR games CACHE PATH "Where the game's executable goes, under the prefix")
set(WORDLOOP_APP_ID net.wordloop.Wordloop)
set(desktop_src ${CMAKE_CURRENT_LIST_DIR})
set(desktop_out ${CMAKE_CURRENT_BINARY_DIR}/desktop)

install(TARGETS wordloop RUNTIME DESTINATION ${WORDLOOP_INSTALL_GAMESDIR})
install(FILES ${desktop_src}/${WORDLOOP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop_src}/${WORDLOOP_APP_ID}.metainfo.xml.in
               ${desktop_out}/${WORDLOOP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_out}/${WORDLOOP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and the package's changelog, compressed as Debian ships them (-n: no time stamp,
# so the same sources give the same bytes).
configure_file(${desktop_src}/wordloop.6 ${desktop_out}/wordloop.6 @ONLY)
set(gzipped ${desktop_out}/wordloop.6.gz ${desktop_out}/changelog.gz)
add_custom_command(
    OUTPUT ${gzipped}
    COMMAND gzip -9nc ${desktop_out}/wordloop.6 > ${desktop_out}/wordloop.6.gz
    COMMAND gzip -9nc ${desktop_src}/changelog > ${desktop_out}/changelog.gz
    DEPENDS ${desktop_out}/wordloop.6 ${desktop_src}/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(wordloop_desktop_docs ALL DEPENDS ${gzipped})
install(FILES ${desktop_out}/wordloop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${desktop_src}/copyright ${desktop_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons, rendered at build time in every hicolor size by the game's own renderer.
if(TARGET wordloop_icons)
    set(icon_stamp ${desktop_out}/icons.stamp)
    add_custom_command(
        OUTPUT ${icon_stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${desktop_out}/hicolor
        COMMAND wordloop_icons --desktop ${desktop_out}/hicolor
        COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
        DEPENDS wordloop_icons
        COMMENT "Rendering the desktop icons")
    add_custom_target(wordloop_desktop_icons ALL DEPENDS ${icon_stamp})
    install(DIRECTORY ${desktop_out}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# A Debian package of the above (scripts/package builds a release one; the tests make one from
# their own build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordloop)
set(CPACK_PACKAGE_VENDOR "The Wordloop developers")
set(CPACK_PACKAGE_CONTACT "The Wordloop developers <dev@wordloop.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle of shifting rows and columns of letter tiles")
# CPack puts the summary first: this is the long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A casual word puzzle on a grid of six by eight letter tiles. Drag a tile to\n"
    "shift its whole row or column by one cell, cyclically, until every target\n"
    "word reads left to right or top to bottom at the same time. Levels never run\n"
    "out; progress and volumes are kept between sessions.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://wordloop.net/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is found through fontconfig at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand | fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
