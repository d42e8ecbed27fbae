# `make package`: the installed game (desktop/install) as a Debian package, installed under /usr, with the
# binary in /usr/games as Debian has games.
# Its library dependencies come from dpkg-shlibdeps, so they name the packages of the very libraries the
# binary was linked with; what the game opens by path (fonts) or starts (xdg-open, systemd-run) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME milnea-gacha)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quarnelo)
set(CPACK_PACKAGE_CONTACT "Quarnelo <apps@quarnelo.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "capsule-toy collecting game (ミルネアガチャ)")
# CPack puts the summary first and indents each line; an empty line becomes the " ." between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Put two coins in the machine, turn the lever, open the capsule and meet one
of 255 pixel-art characters. Collect them in the book on swinging key
holders and unlock its pages; duplicates unlock the pages of a story comic.

Played with the mouse as the finger or with the keyboard alone. The game's
texts are in Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quarnelo.example/apps/milnea-gacha)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus, fonts-dejavu-core")
# Web links open through xdg-open; notifications due after quitting go to the user's systemd. libcurl (the
# icon ads' downloads) and libsystemd (notifications) are loaded when first needed, so the package tools
# do not see them among the binary's libraries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, systemd, libcurl4, libsystemd0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian's games keep their binary in /usr/games (cmake --install keeps bin/).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games.cmake)
include(CPack)
