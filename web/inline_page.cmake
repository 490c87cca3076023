# Writes index.html with its stylesheets and its first script inside it,
# where the page as written links them: the first paint then waits for no
# file. Each of STYLES is a stylesheet whose <link> becomes a <style>; each
# of SCRIPTS a script whose <script src> becomes the script itself, allowed
# by its SHA-256 in the page's security policy (no other inline script
# runs). HEAD, where given, is a file of tags that go into the head after
# its title.
#   cmake -DPYTHON=python3 -DINPUT=written.html -DOUTPUT=site/index.html
#         -DSTYLES=start-fonts.css,planner.css -DSCRIPTS=place.js [-DHEAD=card.html]
#         -P inline_page.cmake
file(READ ${INPUT} page)

function(put_in page_var link text)
  string(FIND "${${page_var}}" "${link}" at)
  if(at LESS 0)
    message(FATAL_ERROR "inline_page: the page has no ${link}")
  endif()
  string(REPLACE "${link}" "${text}" replaced "${${page_var}}")
  set(${page_var} "${replaced}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" styles "${STYLES}")
foreach(style ${styles})
  get_filename_component(name ${style} NAME)
  file(READ ${style} css)
  put_in(page "<link rel=\"stylesheet\" href=\"${name}\">" "<style>\n${css}</style>")
endforeach()

string(REPLACE "," ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  get_filename_component(name ${script} NAME)
  file(READ ${script} js)
  string(TOLOWER "${js}" lower)
  string(FIND "${lower}" "</script" closes)
  if(NOT closes LESS 0)
    message(FATAL_ERROR "inline_page: ${name} holds </script and cannot go inside the page")
  endif()
  # The policy names the script by the base64 of its SHA-256.
  execute_process(
    COMMAND ${PYTHON} -c
      "import base64, hashlib, sys; print(base64.b64encode(hashlib.sha256(open(sys.argv[1], 'rb').read()).digest()).decode(), end='')"
      ${script}
    OUTPUT_VARIABLE digest COMMAND_ERROR_IS_FATAL ANY)
  put_in(page "<script src=\"${name}\"></script>" "<script>${js}</script>")
  string(REGEX MATCH "script-src [^;\"]*" allowed "${page}")
  if(NOT allowed)
    message(FATAL_ERROR "inline_page: the page's security policy has no script-src")
  endif()
  string(REPLACE "${allowed}" "${allowed} 'sha256-${digest}'" page "${page}")
endforeach()
if(HEAD)
  file(READ ${HEAD} tags)
  put_in(page "</title>\n" "</title>\n${tags}")
endif()
file(WRITE ${OUTPUT} "${page}")
