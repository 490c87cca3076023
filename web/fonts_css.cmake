# Writes the page's @font-face rules with the fonts inside as data: URLs:
# a page opened from disk may not fetch a font file beside it. Tahoma Bold's
# outlines have a regular weight's stems (its bold look is in bitmaps a
# browser does not draw), so it is declared regular and the browser
# emboldens it, as the desktop's bitmaps are drawn.
# Each face is compressed to WOFF2 first (woff2_compress writes beside its
# input, so it works on a copy in WORK).
#   cmake -DOUTPUT=fonts.css -DTAHOMA=tahoma-bold.ttf -DCJK=kat-cjk-bold.otf
#         -DWOFF2_COMPRESS=woff2_compress -DWORK=dir -P fonts_css.cmake
find_program(BASE64 base64 REQUIRED)
function(data_url file type out)
  execute_process(COMMAND ${BASE64} -w0 ${file} OUTPUT_VARIABLE encoded COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "data:${type};base64,${encoded}" PARENT_SCOPE)
endfunction()
function(woff2 file out)
  get_filename_component(name ${file} NAME_WE)
  get_filename_component(ext ${file} EXT)
  file(MAKE_DIRECTORY ${WORK})
  file(COPY_FILE ${file} ${WORK}/${name}${ext})
  execute_process(COMMAND ${WOFF2_COMPRESS} ${WORK}/${name}${ext} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${WORK}/${name}.woff2 PARENT_SCOPE)
endfunction()
# Tahoma Bold holds Greek, Cyrillic, Hebrew, Arabic and Thai besides Latin;
# the page writes Latin, digits and signs in it (every other script is in
# the CJK face, or typed into the planner's entries, which are digits):
# cut to Latin-1 and the punctuation, arrows and signs, it is a third.
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${PYTHON} -m fontTools.subset ${TAHOMA}
    --unicodes=U+0020-007E,U+00A0-00FF,U+2010-205E,U+2190-21FF,U+2212,U+00D7
    --layout-features=* --output-file=${WORK}/tahoma-latin.ttf
  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
woff2(${WORK}/tahoma-latin.ttf tahoma_file)
# The CJK face holds only the characters the page writes, but its layout
# tables also hold full-, half- and proportional-width forms, alternates
# and vertical forms, which a browser draws this page's text with none of:
# kept are the features it applies by default, and halt, which Chromium
# narrows adjacent punctuation with (text-spacing-trim). Its outlines are
# flattened out of their shared subroutines, which WOFF2 then compresses
# better. Drawn in Chromium, every character comes out pixel for pixel as
# from the whole face, in 69.7 kB of WOFF2 where the whole face takes 82.2.
execute_process(
  COMMAND ${PYTHON} -m fontTools.subset ${CJK} --unicodes=* --layout-features+=halt
    --desubroutinize --flavor=woff2 --output-file=${WORK}/cjk.woff2
  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(cjk_file ${WORK}/cjk.woff2)
data_url(${tahoma_file} font/woff2 tahoma)
data_url(${cjk_file} font/woff2 cjk)
file(WRITE ${OUTPUT}
"@font-face { font-family: 'KAT Tahoma'; font-weight: bold; src: url(${tahoma}) format('woff2'); }
@font-face { font-family: 'KAT CJK'; font-weight: bold; src: url(${cjk}) format('woff2'); }
")
