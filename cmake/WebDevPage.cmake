# cmake -DPAGE=index.html -DDEV_PAGE=dev.html -P WebDevPage.cmake
# Writes the developer page: the game's page with its switch filter off.
set(filter_on "const TAKES_EVERY_SWITCH = false;")
set(filter_off "const TAKES_EVERY_SWITCH = true;")
file(READ ${PAGE} text)
string(FIND "${text}" "${filter_on}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no \"${filter_on}\" to turn off")
endif()
string(REPLACE "${filter_on}" "${filter_off}" text "${text}")
file(WRITE ${DEV_PAGE} "${text}")
