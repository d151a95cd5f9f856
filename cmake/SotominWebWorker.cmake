# Writes the site's service worker, whose cache is named by the version and a digest of the files
# it keeps, so that a rebuild of the page that keeps the version still reaches the players who
# kept the last one; then gives every file of the site the usual permissions, whatever the
# builder's umask. Run after the page's module is linked, on the folder SITE, from the script
# that sotomin_web_site writes with the TEMPLATE (sw.js.in), the VERSION and the FILES kept.
set(lines "")
foreach(name IN LISTS FILES)
  if(NOT name STREQUAL "./")
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND lines "${hash}  ${name}\n")
  endif()
endforeach()
string(SHA256 digest "${lines}")
string(SUBSTRING ${digest} 0 16 SOTOMIN_SITE_DIGEST)

set(PROJECT_VERSION ${VERSION})
list(TRANSFORM FILES PREPEND "'" OUTPUT_VARIABLE quoted)
list(TRANSFORM quoted APPEND "'")
list(JOIN quoted ", " SOTOMIN_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

file(GLOB site ${SITE}/*)
file(CHMOD ${site} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
