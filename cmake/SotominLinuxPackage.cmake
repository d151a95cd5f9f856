# Installs the native Linux program as desktop environments and software centres look for it,
# and packages it as a .deb (cpack -G DEB) laid out as Debian's policy asks: the program in
# games/, its manual in section 6, a machine-readable copyright file and a changelog, the two
# compressed with gzip -9n so that no time stamp enters them. dpkg-shlibdeps reads the
# dependencies from the executable.
include(GNUInstallDirs)

set(resources ${PROJECT_SOURCE_DIR}/app/resources)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/package)
# The id that names the desktop entry and the AppStream metainfo, as software centres ask.
set(SOTOMIN_APP_ID io.github.sotomin.sotomin)
set(SOTOMIN_GAMES_DIR games)
set(SOTOMIN_MAINTAINER "The Сотомин developers <sotomin@users.noreply.github.com>" CACHE STRING
  "The maintainer that the package, its changelog and its copyright file name")

# The release date as a changelog writes it (RFC 2822), worked out from the ISO date.
function(sotomin_changelog_date iso out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "SOTOMIN_RELEASE_DATE is not a date YYYY-MM-DD: ${iso}")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # Sakamoto's day of the week, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekdayName)
  list(GET months ${index} monthName)
  set(${out} "${weekdayName}, ${CMAKE_MATCH_3} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# The licence's permission and disclaimer, as the copyright file's paragraph of it holds them:
# every line indented, a blank line written as a full stop.
function(sotomin_licence_paragraph out)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(FIND "${licence}" "Permission" start)
  string(SUBSTRING "${licence}" ${start} -1 licence)
  string(STRIP "${licence}" licence)
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " licence " ${licence}")
  set(${out} "${licence}" PARENT_SCOPE)
endfunction()

# The newest changelog entry, the notes of this release: its text with the changelog's indent
# taken off, into <notes>, and its items, each on one line, into <items>.
function(sotomin_release_notes notes items)
  file(STRINGS ${resources}/changelog.in lines ENCODING UTF-8)
  list(POP_FRONT lines)
  set(text "")
  set(entries "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ -- ")
      break()
    elseif(line MATCHES "^  \\* (.*)$")
      list(APPEND entries "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$")
      list(POP_BACK entries last)
      list(APPEND entries "${last} ${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "^  (.*)$")
      string(APPEND text "${CMAKE_MATCH_1}")
    endif()
    string(APPEND text "\n")
  endforeach()
  string(STRIP "${text}" text)
  set(${notes} "${text}\n" PARENT_SCOPE)
  set(${items} "${entries}" PARENT_SCOPE)
endfunction()

# The release's items as the metainfo lists them.
function(sotomin_metainfo_items items out)
  set(xml "        <ul>")
  foreach(item IN LISTS items)
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(APPEND xml "\n          <li>${item}</li>")
  endforeach()
  set(${out} "${xml}\n        </ul>" PARENT_SCOPE)
endfunction()

sotomin_changelog_date(${SOTOMIN_RELEASE_DATE} SOTOMIN_CHANGELOG_DATE)
sotomin_release_notes(notes items)
sotomin_metainfo_items("${items}" SOTOMIN_RELEASE_ITEMS)
# The release notes that scripts/release.sh leaves beside the artefacts.
file(CONFIGURE OUTPUT ${generated}/release-notes.txt
  CONTENT "Сотомин ${PROJECT_VERSION} (${SOTOMIN_RELEASE_DATE})\n\n${notes}")
sotomin_licence_paragraph(SOTOMIN_LICENSE_TEXT)
configure_file(${resources}/copyright.in ${generated}/copyright @ONLY)
configure_file(${resources}/changelog.in ${generated}/changelog @ONLY)
configure_file(${resources}/sotomin.6.in ${generated}/sotomin.6 @ONLY)
configure_file(${resources}/${SOTOMIN_APP_ID}.metainfo.xml.in
  ${generated}/${SOTOMIN_APP_ID}.metainfo.xml @ONLY)

find_program(SOTOMIN_GZIP gzip REQUIRED)
set(compressed)
foreach(name changelog sotomin.6)
  add_custom_command(OUTPUT ${generated}/${name}.gz
    COMMAND ${SOTOMIN_GZIP} -9n -c ${generated}/${name} > ${generated}/${name}.gz
    DEPENDS ${generated}/${name} VERBATIM)
  list(APPEND compressed ${generated}/${name}.gz)
endforeach()
add_custom_target(sotomin_package_files ALL DEPENDS ${compressed})

install(TARGETS sotomin RUNTIME DESTINATION ${SOTOMIN_GAMES_DIR})
install(FILES ${generated}/sotomin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${generated}/${SOTOMIN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${resources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME sotomin)

# The desktop entry starts the program by its full path, which is known only as it is installed
# (cpack installs under /usr, cmake --install under the prefix given).
install(CODE "
  set(SOTOMIN_INSTALLED_GAMES_DIR \"\${CMAKE_INSTALL_PREFIX}/${SOTOMIN_GAMES_DIR}\")
  configure_file(\"${resources}/${SOTOMIN_APP_ID}.desktop.in\"
    \"${generated}/installed/${SOTOMIN_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    FILES \"${generated}/installed/${SOTOMIN_APP_ID}.desktop\")
")

# The icon at every size the hicolor theme has a folder for, and as a scalable picture: the
# 32 x 32 one is the program's own picture, the others are drawn from the same description.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${resources}/icons/sotomin-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sotomin.png)
endforeach()
install(FILES ${resources}/icons/sotomin.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sotomin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Within the 80 columns of a control file's description.
set(CPACK_PACKAGE_DESCRIPTION "Сотомин is a mine-clearing game on a large hexagon of small
hexagonal cells, with a Russian user interface: open the safe cells, flag
the mines, and open every unflagged covered neighbour of an opened cell at
once by releasing one mouse button while the other is held.")
set(CPACK_PACKAGE_CONTACT "${SOTOMIN_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SotominPackageFolders.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no shared-library dependency names: Qt's X11 platform plugin, loaded at run time, and a
# sans face with the Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
