# Writes the output of the site-card tool (site_card.cpp) to a file.
#   cmake -DNODE=node -DTOOL=site-card.js -DOUTPUT=manifest.webmanifest
#         -DICONS=icon_192.png:192,... -P site_card.cmake
#   cmake -DNODE=node -DTOOL=site-card.js -DOUTPUT=card.html -DIMAGE=icon.png
#         [-DURL=https://…/] -P site_card.cmake
if(ICONS)
  string(REPLACE "," ";" args "manifest,${ICONS}")
else()
  set(args head ${IMAGE})
  if(URL)
    list(APPEND args "${URL}")
  endif()
endif()
execute_process(COMMAND ${NODE} ${TOOL} ${args} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
