# Writes the page as it shows at its start: the page's own script and core
# build the window in a headless browser (prerender.html, the page marked
# data-prerender, in the folder beside them), and the document they leave
# is the page, so no caption, name or colour is written anywhere but in the
# core. The styles play no part in it. place.js (PLACE) is beside it only
# while it runs: the page holds it inside.
#   cmake -DCHROMIUM=chromium -DSHELL=prerender.html -DPLACE=place.js -DSITE=site
#         -DOUTPUT=written.html -DWORK=dir -P prerender.cmake
file(REMOVE_RECURSE ${WORK}/profile)
file(COPY_FILE ${SHELL} ${SITE}/prerender.html)
file(COPY_FILE ${PLACE} ${SITE}/place.js)
execute_process(
  COMMAND ${CHROMIUM} --headless=new --no-sandbox --disable-gpu --no-first-run
    --user-data-dir=${WORK}/profile --virtual-time-budget=30000
    --dump-dom file://${SITE}/prerender.html
  OUTPUT_VARIABLE page ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(NOT page MATCHES " data-prerendered=\"\"")
  message(FATAL_ERROR "prerender: the page's script did not finish building the window")
endif()
string(REGEX REPLACE " data-prerender(ed)?=\"\"" "" page "${page}")
# The scripts place.js ran to build the window go (the page's data-later
# names them): it runs them again once the first frame is painted. One left
# would be read before the body, holding the first frame back.
string(REGEX MATCH " data-later=\"[^\"]*\"" later "${page}")
string(REGEX MATCHALL "[-a-z]+\\.js" later_scripts "${later}")
if(NOT later_scripts)
  message(FATAL_ERROR "prerender: the page names no scripts to run later (data-later)")
endif()
foreach(script ${later_scripts})
  string(REPLACE "<script src=\"${script}\"></script>" "" page "${page}")
endforeach()
string(REPLACE "<script src=\"place.js\"></script>" "" others "${page}")
if(others MATCHES "<script src=")
  message(FATAL_ERROR "prerender: the page holds a script it would read before its body")
endif()
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${SITE}/prerender.html ${SITE}/place.js)
