# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the page's script together from its files by job (web/js/*.js, in the order given) into
# one script that is put in front of the compiled code's (emcc --extern-pre-js) in the same
# <script>, so that the program's EM_JS code sees what the files declare at their top level, and
# the files see the module's HEAPU8, HEAPU32, HEAPF64, UTF8ToString and Module when they run. The
# files share that scope: what one declares the others see. What the tests and the figures call
# goes on `page` (RanvelPage to them); each file hooks its part of the page up in a step of
# onAttach, run when the program attaches the page. The script goes in as written: emscripten
# 3.1.6's minifier, which a --pre-js would pass through, breaks a destructuring loop variable
# (`for (const [a, b] of list)` came out as `for(;of list)`).
#
#   cmake -DOUTPUT=<script> -DFILES=<a.js;b.js;...> -P page-script.cmake
cmake_minimum_required(VERSION 3.20)
set(text "// SPDX-License-Identifier: GPL-3.0-or-later\n")
string(APPEND text "// The page's script, put together at build time from web/js (see web/README.md).\n\n")
string(APPEND text "// What the tests and the figures call (and the program's EM_JS code); each file adds its part.\n")
string(APPEND text "var RanvelPage = {};\nconst page = RanvelPage;\n")
string(APPEND text "// Each file's part of attach(), run in the files' order once the program attaches the page.\n")
string(APPEND text "const attachSteps = [];\nfunction onAttach(step) { attachSteps.push(step); }\n")
foreach(f IN LISTS FILES)
  file(READ ${f} body)
  get_filename_component(name ${f} NAME)
  string(APPEND text "\n// ==== ${name} ====\n${body}")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
