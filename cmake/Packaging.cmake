# `cmake --install` lays the programs out by the Linux conventions: executables in bin/,
# the program data (language/, help/, logo.jpg, ...) in share/corvena, from which each
# user's station folder is seeded on its first start; a menu entry and an icon.
include(GNUInstallDirs)

install(TARGETS corvena corvena-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/corvena
    PATTERN README EXCLUDE
    REGEX "/print$" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/corvena.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/src/gui/resources/ui/app.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME corvena.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvena)
set(CPACK_PACKAGE_VENDOR "Corvena")
set(CPACK_PACKAGE_CONTACT "Corvena developers <dev@corvena.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Point of sale and management for restaurants and cafés")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The SQL drivers are plugins that nothing links, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6, libqt6widgets6, libqt6sql6, libqt6sql6-sqlite, \
libqt6sql6-psql, libqt6network6, libqt6svg6, \
qt6-qpa-plugins, libsodium23, libminizip1, libsqlite3-0, zlib1g, libcups2")
# pg_dump and pg_restore: backups of a station on PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, postgresql-client")
include(CPack)
