# Run after the web link: emscripten names the resource package by a random
# id in the page's script, which would change the script's bytes with every
# link. The id becomes the package's own hash, so the same files give the
# same script. Takes SCRIPT (index.js) and PACKAGE (index.data).
file(MD5 ${PACKAGE} hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............)$" "\\1-\\2-\\3-\\4-\\5" id ${hash})
file(READ ${SCRIPT} script)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]*\"" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE ${SCRIPT} "${script}")
