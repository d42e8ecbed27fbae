# Run by CPack on the staged package, before it is packed: Debian keeps the binaries of games in /usr/games.
# The path from there to the assets (../share/milnea-gacha) is the same as from bin/.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/gacha")
  message(FATAL_ERROR "package: no bin/gacha in ${staged}")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/gacha" "${staged}/games/gacha")
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
