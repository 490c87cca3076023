# Writes start-fonts.css: the two label faces cut down to the characters the
# window shows at its start (every text in the written page's <main>),
# 22 kB the first frame waits for, where the whole faces are 183 kB it
# would. planner.css draws the window in them until the page's script has
# loaded the whole faces (fonts.css).
#   cmake -DPYTHON=python3 -DINDEX=written.html -DOUTPUT=start-fonts.css
#         -DTAHOMA=tahoma-bold.ttf -DCJK=kat-cjk-bold.otf -DWORK=dir
#         -P start_fonts.cmake
find_program(BASE64 base64 REQUIRED)
file(READ ${INDEX} page)
string(REGEX MATCH "<main[^>]*>.*</main>" window "${page}")
string(REGEX MATCHALL ">[^<]+" texts "${window}")
string(REPLACE ">" "" texts "${texts}")
string(REPLACE ";" "" texts "${texts}")
# With every printable ASCII character too: the font rasteriser measures a
# face's heights on Latin letters the window may not show, and a face cut
# without them draws even the ones it keeps a little differently.
foreach(code RANGE 32 126)
  string(ASCII ${code} character)
  string(APPEND texts "${character}")
endforeach()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/text.txt "${texts}")
function(start_face font family out)
  get_filename_component(name ${font} NAME_WE)
  execute_process(
    COMMAND ${PYTHON} -m fontTools.subset ${font} --text-file=${WORK}/text.txt
      --layout-features=* --flavor=woff2 --output-file=${WORK}/${name}.woff2
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${BASE64} -w0 ${WORK}/${name}.woff2 OUTPUT_VARIABLE encoded
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "@font-face { font-family: '${family}'; font-weight: bold; src: url(data:font/woff2;base64,${encoded}) format('woff2'); }\n" PARENT_SCOPE)
endfunction()
start_face(${TAHOMA} "KAT Tahoma Start" tahoma)
start_face(${CJK} "KAT CJK Start" cjk)
file(WRITE ${OUTPUT} "${tahoma}${cjk}")
