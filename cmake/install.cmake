# What `cmake --install` puts under its prefix, and the Debian package that scripts/package makes of it with CPack.
#
#   games/quenzo, games/quenzo-server  where Debian puts games: /usr/games is on a player's PATH
#   share/quenzo/                    the content, which both programs find from the games/ beside it
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man6/
#   share/doc/quenzo/                the copyright, the changelog and Debian's changelog
#   share/lintian/overrides/quenzo   what lintian says of the package that is meant so
#   lib/systemd/system/quenzo-server.service, and its configuration in etc/quenzo-server/ (/etc for the prefix /usr)

include(GNUInstallDirs)

# Installing and packaging build only what is installed (scripts/package names it), not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The address where the project publishes its README and docs/; software centres show the screenshots from there.
set(QUENZO_WEBSITE "https://quenzo.example" CACHE STRING "The project's web address, for the AppStream metadata")

set(app_id org.quenzo.Quenzo)
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(staged ${CMAKE_BINARY_DIR}/dist)

set(programs games)
install(TARGETS quenzo quenzo-server RUNTIME DESTINATION ${programs})
# The notes on content's formats are for whoever writes it, and stay out of the package.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quenzo PATTERN README.md EXCLUDE)
install(FILES ${dist}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${dist}/${app_id}.metainfo.xml.in ${staged}/${app_id}.metainfo.xml @ONLY)
install(FILES ${staged}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is one of the game's sprites, drawn at each size of the desktop's icon theme.
set(icons)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon ${staged}/icons/${size}x${size}/apps/${app_id}.png)
  add_custom_command(
    OUTPUT ${icon} COMMENT "Drawing the ${size}-pixel icon" VERBATIM
    COMMAND $<TARGET_FILE:quenzo-sheet> --kind sprite app_icon --size ${size} --bare --out ${icon}
    DEPENDS quenzo-sheet ${CMAKE_SOURCE_DIR}/content/ui/sprites/app.sprites.yaml)
  list(APPEND icons ${icon})
endforeach()
add_custom_target(quenzo_icons ALL DEPENDS ${icons})
install(DIRECTORY ${staged}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(manuals)
foreach(manual quenzo.6 quenzo-server.6)
  configure_file(${dist}/${manual} ${staged}/${manual} @ONLY)
  add_custom_command(
    OUTPUT ${staged}/${manual}.gz COMMENT "Compressing ${manual}" VERBATIM
    COMMAND gzip -9 --no-name --force --keep ${staged}/${manual}
    DEPENDS ${staged}/${manual})
  list(APPEND manuals ${staged}/${manual}.gz)
endforeach()
add_custom_target(quenzo_manuals ALL DEPENDS ${manuals})
install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licence of everything the package holds, and what changed: the player's changelog and Debian's, compressed as
# Debian's tools compress them.
set(documents)
foreach(changelog "CHANGELOG.md;changelog" "dist/debian/changelog;changelog.Debian")
  list(GET changelog 0 source)
  list(GET changelog 1 name)
  configure_file(${CMAKE_SOURCE_DIR}/${source} ${staged}/doc/${name} COPYONLY)
  add_custom_command(
    OUTPUT ${staged}/doc/${name}.gz COMMENT "Compressing ${name}" VERBATIM
    COMMAND gzip -9 --no-name --force --keep ${staged}/doc/${name}
    DEPENDS ${staged}/doc/${name})
  list(APPEND documents ${staged}/doc/${name}.gz)
endforeach()
add_custom_target(quenzo_documents ALL DEPENDS ${documents})
install(FILES ${dist}/debian/copyright ${documents} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenzo)
# What lintian says of the package that is meant so, each with its reason.
install(FILES ${dist}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quenzo)

# The service names the installed program and configuration by their full paths, which are known only when
# installing: CPack installs under the prefix /usr, into a staging folder given as DESTDIR.
install(CODE "
  set(bindir \"\${CMAKE_INSTALL_PREFIX}/${programs}\")
  set(sysconfdir \"\${CMAKE_INSTALL_PREFIX}/etc\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(sysconfdir /etc)
  endif()
  configure_file(${dist}/quenzo-server.service.in ${staged}/service/quenzo-server.service @ONLY)
  file(INSTALL ${staged}/service/quenzo-server.service DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")
  file(INSTALL ${dist}/config.yaml DESTINATION \"\${sysconfdir}/quenzo-server\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenzo)
set(CPACK_PACKAGE_VENDOR "The Quenzo developers")
set(CPACK_PACKAGE_CONTACT "The Quenzo developers <developers@quenzo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bright, blocky first-person shooter")
# dpkg keeps the description's lines as they are written here, and they must fit in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A short training teaches the controls; then there is a campaign of levels
against waves of creatures and their bosses, an arena, and online matches
against other players. The package also holds quenzo-server, which runs the
online matches, accounts, friends and clans for a group of players, with a
systemd service that stays off until it is enabled.")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision, after the game's version: Debian's changelog names it.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUENZO_WEBSITE})
# dpkg-shlibdeps names the package of every library that the programs link. What they load by name at run time is
# added here: the OpenGL libraries that SDL opens (GLX's libGL on X11; EGL and GLES on Wayland, where epoxy opens EGL
# too), Mesa's drivers, the web transfer library and PostgreSQL's client (opened when first needed), the font that
# content/ui/fonts names, adduser for the service's user and debconf for the question that a purge asks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libgl1, libegl1, libgles2, libgl1-mesa-dri, libcurl4 (>= 7.85), libpq5, fonts-play, adduser, debconf (>= 0.5) | debconf-2.0")
file(WRITE ${staged}/debian/conffiles "/etc/quenzo-server/config.yaml\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${dist}/debian/postinst ${dist}/debian/prerm ${dist}/debian/postrm
                                       ${dist}/debian/config ${dist}/debian/templates ${staged}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
