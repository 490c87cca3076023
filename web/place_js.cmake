# Writes place.js with the small placing module inside as base64: a page
# opened from disk may load a script but fetch nothing.
#   cmake -DINPUT=place.js -DWASM=fit.wasm -DOUTPUT=site/place.js -P place_js.cmake
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${WASM} OUTPUT_VARIABLE FIT_WASM COMMAND_ERROR_IS_FATAL ANY)
configure_file(${INPUT} ${OUTPUT} @ONLY)
