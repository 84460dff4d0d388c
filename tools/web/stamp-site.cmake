# Stamps the site's service worker with a hash of the site's files, so each build's worker keeps
# a cache of its own and the next build's worker replaces it:
#   cmake -DSITE=build-web/site -DPAGE=web -P tools/web/stamp-site.cmake
# The page's files are hashed as they stand in web/ (sw.js before its stamp), the program's in
# the site.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE page RELATIVE ${PAGE} ${PAGE}/*)
set(files vorrel.js vorrel.wasm vorrel.data ${page})
list(SORT files)
set(digests "")
foreach(file ${files})
  if(file IN_LIST page)
    file(SHA256 ${PAGE}/${file} digest)
  else()
    file(SHA256 ${SITE}/${file} digest)
  endif()
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING ${stamp} 0 16 stamp)
file(READ ${SITE}/sw.js worker)
string(REPLACE "@VORREL_BUILD@" ${stamp} worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
