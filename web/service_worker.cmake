# Writes the service worker (sw.js) with the list of the folder's files and
# the SHA-256 of each, and a version made from that list: any change to a
# file the page uses makes a new worker, and the worker checks every file
# it keeps against the list.
#   cmake -DSITE=site -DFILES=index.html,planner.js,... -DINPUT=sw.js
#         -DOUTPUT=site/sw.js -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(entries)
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "service_worker: the folder holds no ${file}")
  endif()
  file(SHA256 ${SITE}/${file} digest)
  list(APPEND entries "\"${file}\": \"${digest}\"")
endforeach()
list(JOIN entries ",\n    " listed)
set(FILES "{\n    ${listed},\n}")
string(REPLACE ",\n}" "\n}" FILES "${FILES}")
string(SHA256 whole "${FILES}")
string(SUBSTRING ${whole} 0 16 VERSION)
configure_file(${INPUT} ${OUTPUT} @ONLY)
