# cmake -DDIR=build-web -DWORKER=web/sw.js -DFILES=index.html,index.js -DOPTIONAL_FILES=dev.html -P WebOffline.cmake
# Writes DIR/sw.js, the service worker that keeps the page's files for
# offline play: the given files of DIR (the optional ones where the build
# wrote them), each with its SHA-256, and a version made of these digests
# and the worker's own, so that any change to a packaged file or to the
# worker is a new version.
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" OPTIONAL_FILES "${OPTIONAL_FILES}")
set(placeholder "const BUILD = { version: \"unbuilt\", files: {} };")
file(READ ${WORKER} text)
string(FIND "${text}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${WORKER} has no \"${placeholder}\" to fill in")
endif()
foreach(name IN LISTS OPTIONAL_FILES)
  if(EXISTS ${DIR}/${name})
    list(APPEND FILES ${name})
  endif()
endforeach()
file(SHA256 ${WORKER} version_text)
set(entries "")
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${DIR}/${name})
    message(FATAL_ERROR "${DIR}/${name}, a file of the page, is missing")
  endif()
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND version_text " ${name} ${digest}")
  list(APPEND entries "\"${name}\": \"${digest}\"")
endforeach()
string(SHA256 version "${version_text}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN entries ", " files)
set(build "const BUILD = { \"version\": \"${version}\", \"files\": { ${files} } };")
string(REPLACE "${placeholder}" "${build}" text "${text}")
file(WRITE ${DIR}/sw.js.part "${text}")
# Renamed into place whole, so a server never hands out half a worker.
file(RENAME ${DIR}/sw.js.part ${DIR}/sw.js)
