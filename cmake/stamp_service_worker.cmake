# Writes the page's service worker (OUT) from its source (IN) with the hash of the page's files
# (FILES, a list), so every build that changes a file names a new cache.
set(all "")
foreach(f ${FILES})
  file(SHA256 ${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING ${hash} 0 16 KLONKARO_WEB_FILES_HASH)
configure_file(${IN} ${OUT} @ONLY)
