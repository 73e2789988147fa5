# The browser build: WebAssembly with Emscripten, configured by `make web` through emcmake.
# The SDL libraries come from scripts/web-setup (TH_WEB_PREFIX); nothing is fetched here.
set(TH_WEB_PREFIX "" CACHE PATH "Where scripts/web-setup installed the browser build's libraries")
if(NOT EXISTS "${TH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no SDL2 for the browser in TH_WEB_PREFIX=\"${TH_WEB_PREFIX}\": run scripts/web-setup")
endif()
set(TH_CONTENT_DIR /content)  # where the page's files are mounted

# The compiler is clang: its warnings for the experimental coroutine header are about the
# toolchain, not the code. Exceptions are caught as on the desktop.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
# Every byte of the wasm is waited for on a phone's network before the first picture of the game.
add_compile_options(-Oz)
add_link_options(-Oz)

# The JSON library is header-only; its headers are taken from the system without the rest of
# /usr/include, which belongs to the desktop.
find_path(TH_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${TH_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)

add_library(thplatform INTERFACE)
target_include_directories(thplatform SYSTEM INTERFACE
  ${TH_WEB_PREFIX}/include/SDL2 ${TH_WEB_PREFIX}/include ${CMAKE_BINARY_DIR}/web-include)
# By path: a -l name would make emcc reach for its own ports.
target_link_libraries(thplatform INTERFACE
  ${TH_WEB_PREFIX}/lib/libSDL2_ttf.a ${TH_WEB_PREFIX}/lib/libfreetype.a
  ${TH_WEB_PREFIX}/lib/libSDL2_mixer.a ${TH_WEB_PREFIX}/lib/libSDL2_image.a
  ${TH_WEB_PREFIX}/lib/libSDL2.a)
list(APPEND ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/engine/net/web_transfer_browser.cpp)

# The page: tidyhouse.html, .js and .wasm; web/pack.mjs then packs the content the game reads
# into packages the page fetches (content.json, content-*.data) and writes the service worker,
# the web app manifest and the icons.
function(th_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # SDL's sound wants these JavaScript helpers; a list in a file keeps their '$' from the shell.
  set(helpers ${CMAKE_BINARY_DIR}/web-library-functions.json)
  file(WRITE ${helpers} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -fexceptions
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${helpers}
    -sMINIFY_HTML=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=[ccall]"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
  add_dependencies(${target} content)
  # Every build: the content may have changed without the game being linked again.
  add_custom_target(${target}_pack ALL
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/pack.mjs ${CMAKE_BINARY_DIR}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Packing the content for the page"
    VERBATIM)
  add_dependencies(${target}_pack ${target} content)
endfunction()
