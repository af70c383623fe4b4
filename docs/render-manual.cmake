# cmake -DMARKDOWN_PY=... -DIN=page.md -DOUT=page.html -DVERSION=x.y.z -P render-manual.cmake
# One page of the manual as a whole HTML document: markdown_py writes only the body. Links to
# other pages of the manual (page.md, page.md#part) are turned into links to their .html.
execute_process(COMMAND ${MARKDOWN_PY} -o html -x extra -x toc ${IN}
                OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "markdown_py failed on ${IN}")
endif()
string(REGEX REPLACE "href=\"([^\":/]+)\\.md(#[^\"]*)?\"" "href=\"\\1.html\\2\"" body "${body}")
set(title "Ventaro ${VERSION}")
if(body MATCHES "<h1[^>]*>([^<]*)</h1>")
  set(title "${CMAKE_MATCH_1} — Ventaro ${VERSION}")
endif()
file(WRITE ${OUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>body{max-width:50em;margin:2em auto;padding:0 1em;font-family:sans-serif;line-height:1.5}
img{max-width:100%}code,pre{background:#f3f3f3}table{border-collapse:collapse}
td,th{border:1px solid #ccc;padding:.2em .5em}</style>
</head>
<body>
${body}
</body>
</html>
")
