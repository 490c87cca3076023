# Writes index.html with its stylesheets inside it, where the page as
# written links them: the first paint then waits for no file but place.js.
# Each of STYLES is a stylesheet whose <link> becomes a <style>.
#   cmake -DINPUT=written.html -DOUTPUT=site/index.html
#         -DSTYLES=start-fonts.css,planner.css -P inline_styles.cmake
file(READ ${INPUT} page)
string(REPLACE "," ";" styles "${STYLES}")
foreach(style ${styles})
  get_filename_component(name ${style} NAME)
  set(link "<link rel=\"stylesheet\" href=\"${name}\">")
  string(FIND "${page}" "${link}" at)
  if(at LESS 0)
    message(FATAL_ERROR "inline_styles: the page has no ${link}")
  endif()
  file(READ ${style} css)
  string(REPLACE "${link}" "<style>\n${css}</style>" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
