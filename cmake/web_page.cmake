# Writes the browser site's index.html: the page as it stands in
# src/platform/web/, with its Content-Security-Policy completed by the
# hashes of its own inline script and style element, taken from the very
# text served. The policy lets only scripts and styles of that hash run
# inline: an edit of the inline script that did not renew its hash would
# leave the page without it, and nothing would say why. Made here, from
# the file as written, the two can never differ.
#
# The page holds the placeholders @INLINE_SCRIPTS@ (in script-src) and
# @INLINE_STYLES@ (in style-src); an inline event handler (onclick="...")
# is refused, as the policy would refuse to run it.
#
#   cmake -DPAGE=src/platform/web/index.html -DOUT=site/index.html -P cmake/web_page.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var PAGE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_page.cmake needs -D${var}=...")
  endif()
endforeach()

# A SHA-256 as CSP names it: 'sha256-' and the digest in base64.
set(base64_digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
function(csp_hash text out)
  string(SHA256 hex "${text}")
  # 32 bytes: ten groups of three bytes (four digits each), then two bytes
  # (three digits and one '=').
  set(b64 "")
  foreach(at RANGE 0 63 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" n)
    if(n EQUAL 4)
      string(APPEND group "00")
    endif()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      if(n EQUAL 4 AND shift EQUAL 0)
        break()
      endif()
      math(EXPR digit "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${base64_digits}" ${digit} 1 c)
      string(APPEND b64 "${c}")
    endforeach()
  endforeach()
  set(${out} "'sha256-${b64}='" PARENT_SCOPE)
endfunction()

# The hashes of every inline element `tag` (script or style) of `page`: the
# text between its opening tag and its end tag. A script with a src
# attribute is the site's own file, allowed by 'self'.
function(inline_hashes page tag out)
  set(hashes "")
  set(rest "${page}")
  while(TRUE)
    string(FIND "${rest}" "<${tag}" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" ">" open_end)
    string(SUBSTRING "${rest}" 0 ${open_end} open)
    math(EXPR open_end "${open_end} + 1")
    string(SUBSTRING "${rest}" ${open_end} -1 rest)
    string(FIND "${rest}" "</${tag}>" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "web_page.cmake: ${PAGE}: a <${tag}> without its </${tag}>")
    endif()
    string(SUBSTRING "${rest}" 0 ${close} text)
    string(SUBSTRING "${rest}" ${close} -1 rest)
    if(NOT open MATCHES "[ \t\n]src=")
      csp_hash("${text}" hash)
      list(APPEND hashes "${hash}")
    endif()
  endwhile()
  list(JOIN hashes " " hashes)
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}" page)
foreach(placeholder @INLINE_SCRIPTS@ @INLINE_STYLES@)
  string(FIND "${page}" "${placeholder}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "web_page.cmake: ${PAGE}: its Content-Security-Policy lacks ${placeholder}")
  endif()
endforeach()
if(page MATCHES "<[a-zA-Z][^>]*[ \t\n]on[a-z]+=")
  message(FATAL_ERROR "web_page.cmake: ${PAGE} has an inline event handler (${CMAKE_MATCH_0}...), "
                      "which its Content-Security-Policy refuses to run: add the listener in page.js")
endif()
inline_hashes("${page}" script scripts)
inline_hashes("${page}" style styles)
if(styles STREQUAL "")
  set(styles "'none'")
endif()
string(REPLACE "@INLINE_SCRIPTS@" "${scripts}" page "${page}")
string(REPLACE "@INLINE_STYLES@" "${styles}" page "${page}")
file(WRITE "${OUT}.part" "${page}")
file(RENAME "${OUT}.part" "${OUT}")
