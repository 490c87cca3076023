# Writes the page's @font-face rules with the fonts inside as data: URLs:
# a page opened from disk may not fetch a font file beside it. Tahoma Bold's
# outlines have a regular weight's stems (its bold look is in bitmaps a
# browser does not draw), so it is declared regular and the browser
# emboldens it, as the desktop's bitmaps are drawn.
#   cmake -DOUTPUT=fonts.css -DTAHOMA=tahoma-bold.ttf -DCJK=kat-cjk-bold.otf -P fonts_css.cmake
find_program(BASE64 base64 REQUIRED)
function(data_url file type out)
  execute_process(COMMAND ${BASE64} -w0 ${file} OUTPUT_VARIABLE encoded COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "data:${type};base64,${encoded}" PARENT_SCOPE)
endfunction()
data_url(${TAHOMA} font/ttf tahoma)
data_url(${CJK} font/otf cjk)
file(WRITE ${OUTPUT}
"@font-face { font-family: 'KAT Tahoma'; font-weight: bold; src: url(${tahoma}) format('truetype'); }
@font-face { font-family: 'KAT CJK'; font-weight: bold; src: url(${cjk}) format('opentype'); }
")
