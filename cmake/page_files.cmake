# What the page learns of the game's files after each link (DIR: the build folder, FILES: the
# page's files there): the service worker (written from IN) names its cache after their hash, so
# every build that changes a file gets a new cache; files.json holds the sizes of game.wasm and
# game.data as built, which a compressing server's Content-Length does not tell.
set(all "")
foreach(f ${FILES})
  file(SHA256 ${DIR}/${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING ${hash} 0 16 KLONKARO_WEB_FILES_HASH)
configure_file(${IN} ${DIR}/sw.js @ONLY)
file(SIZE ${DIR}/game.wasm wasm)
file(SIZE ${DIR}/game.data data)
file(WRITE ${DIR}/files.json "{\"game.wasm\": ${wasm}, \"game.data\": ${data}}\n")
