# Writes the page, its script and its service worker into the served folder with the build's id
# in them: 16 hex digits of a SHA-256 over the game's files and the page's own sources, so any
# change to what a player downloads makes a new id. The page asks for this build's files by it
# and the service worker keeps each build whole under it.
#   cmake -DSITE=<served folder holding upend.js/.wasm/.data> -DPAGE=<src/web/page>
#         -DTEST_BUILD=true|false -P StampBuild.cmake
set(digests "test build ${TEST_BUILD}")
foreach(file upend.js upend.wasm upend.data)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests " ${digest}")
endforeach()
foreach(file index.html page.js sw.js)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests " ${digest}")
endforeach()
string(SHA256 id "${digests}")
string(SUBSTRING "${id}" 0 16 UPEND_BUILD)
set(UPEND_PAGE_TEST_BUILD ${TEST_BUILD})
foreach(file index.html page.js sw.js)
  configure_file(${PAGE}/${file} ${SITE}/${file} @ONLY)
endforeach()
