# The browser game's targets: the baked font atlas (by a baker built with this machine's
# compiler), the content the game reads at run time, and the link settings.

set(TIDYSHELF_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/generated/font)
set(TIDYSHELF_HOST_FONTATLAS ${CMAKE_BINARY_DIR}/host/tidyshelf-fontatlas)
set(_fontatlas_sources
  ${TIDYSHELF_ROOT}/tools/fontatlas/main.cpp ${TIDYSHELF_ROOT}/tools/fontatlas/baker.cpp
  ${TIDYSHELF_ROOT}/src/engine/render/font_metrics.cpp ${TIDYSHELF_ROOT}/src/engine/render/image_io.cpp
  ${TIDYSHELF_ROOT}/src/engine/text/utf8.cpp)
add_custom_command(
  OUTPUT ${TIDYSHELF_HOST_FONTATLAS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND c++ -std=c++20 -O1 -I${TIDYSHELF_ROOT} -I${TIDYSHELF_ROOT}/src -isystem /usr/include/stb
          ${_fontatlas_sources} -o ${TIDYSHELF_HOST_FONTATLAS}
  DEPENDS ${_fontatlas_sources}
  COMMENT "Building the font atlas baker for this machine"
  VERBATIM)
file(GLOB_RECURSE _font_scanned CONFIGURE_DEPENDS
  ${TIDYSHELF_ROOT}/src/game/*.cpp ${TIDYSHELF_ROOT}/src/game/*.h
  ${TIDYSHELF_ROOT}/content/*.cpp ${TIDYSHELF_ROOT}/content/*.h ${TIDYSHELF_ROOT}/content/*.json)
# Baked smaller than the desktop's (distance-field glyphs scale up cleanly), distances
# kept to half-steps and dropped past the outline's reach, then re-encoded like the
# pictures: the atlas is the bundle's largest picture. The floor (56, 16 a baked pixel)
# sits a texel below the lowest value the bold outline's edge blends over for text drawn
# at 9 device pixels or more, so the drawn text does not change.
set(_font_raw ${CMAKE_BINARY_DIR}/generated/font-raw)
set(_shrink ${TIDYSHELF_ROOT}/tools/webpics/shrink_pictures.py)
set(_minify ${TIDYSHELF_ROOT}/tools/webdata/minify_json.py)
add_custom_command(
  OUTPUT ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json
  COMMAND ${TIDYSHELF_HOST_FONTATLAS} --sources ${TIDYSHELF_ROOT}/tools/fontatlas/fonts.json --size 26 --step 2 --floor 56
          --out ${_font_raw} --scan ${TIDYSHELF_ROOT}/src/game --scan ${TIDYSHELF_ROOT}/content
  COMMAND python3 ${_shrink} ${_font_raw} ${TIDYSHELF_WEB_FONT_DIR} --alpha-as-grey font_atlas.png
  COMMAND python3 ${_minify} ${_font_raw}/font_atlas.json ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json --float32
  DEPENDS ${TIDYSHELF_HOST_FONTATLAS} ${TIDYSHELF_ROOT}/tools/fontatlas/fonts.json ${_font_scanned} ${_shrink}
          ${_minify}
  COMMENT "Baking the font atlas for the web"
  VERBATIM)
add_custom_target(tidyshelf_web_font DEPENDS ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json)

# The pictures, re-encoded: book covers at half size (only those the build's book groups
# show), the art on small palettes (see the tool).
# The interface (panels stretch) and the app icons keep fixed palettes: their long
# gradients band before pngquant's quality measure notices.
# Content the first download leaves out goes here (served beside the page under content/,
# copied by scripts/web_dist.sh) and is fetched once the title face is up.
set(TIDYSHELF_WEB_LATE_DIR ${CMAKE_BINARY_DIR}/web-content/late)
set(TIDYSHELF_WEB_PICTURES ${CMAKE_BINARY_DIR}/web-content/pictures)
file(GLOB_RECURSE _pictures CONFIGURE_DEPENDS ${TIDYSHELF_CONTENT_DIR}/pictures/*)
# The hands a player buys in the shop follow the title face: no new player owns one, and
# the renderer draws a picture on its way as plain colour and the picture once it lands.
# Listed when the build is configured; the item table configures it again when it changes.
set(_items ${TIDYSHELF_PROFILE_DATA_DIR}/items.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_items} ${_shrink})
execute_process(COMMAND python3 ${_shrink} --bought Sprites/Hands/ ${_items}
  OUTPUT_VARIABLE TIDYSHELF_WEB_LATE_PICTURES RESULT_VARIABLE _bought_result)
if(NOT _bought_result EQUAL 0)
  message(FATAL_ERROR "the web build's late pictures could not be listed from ${_items}")
endif()
set(_picture_moves "")
foreach(file ${TIDYSHELF_WEB_LATE_PICTURES})
  get_filename_component(_late_folder ${TIDYSHELF_WEB_LATE_DIR}/${file} DIRECTORY)
  string(REGEX REPLACE "^pictures/" "" _in_pictures ${file})
  list(APPEND _picture_moves COMMAND ${CMAKE_COMMAND} -E make_directory ${_late_folder}
    COMMAND ${CMAKE_COMMAND} -E rename ${TIDYSHELF_WEB_PICTURES}/${_in_pictures} ${TIDYSHELF_WEB_LATE_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web-content/pictures.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TIDYSHELF_WEB_PICTURES} ${TIDYSHELF_WEB_LATE_DIR}/pictures
  COMMAND python3 ${_shrink} ${TIDYSHELF_CONTENT_DIR}/pictures ${TIDYSHELF_WEB_PICTURES} --halve Tex/
          --colours Tex/=64:92 --colours Sprites/=64:92 --colours UI/=64 --colours App/=256
          --covers Tex/=${TIDYSHELF_PROFILE_DATA_DIR}/bookgroups.json
  ${_picture_moves}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-content/pictures.stamp
  DEPENDS ${_pictures} ${_shrink} ${TIDYSHELF_PROFILE_DATA_DIR}/bookgroups.json ${_items}
  COMMENT "Shrinking the pictures for the web"
  VERBATIM)
add_custom_target(tidyshelf_web_pictures DEPENDS ${CMAKE_BINARY_DIR}/web-content/pictures.stamp)

# The sounds, rendered again by a generator built for this machine: the same effects,
# the music loops at a lower quality and rate (see the tool).
set(TIDYSHELF_WEB_SOUNDS ${CMAKE_BINARY_DIR}/web-content/sounds)
set(TIDYSHELF_HOST_SOUNDGEN ${CMAKE_BINARY_DIR}/host/tidyshelf-soundgen)
file(GLOB _soundgen_sources CONFIGURE_DEPENDS ${TIDYSHELF_ROOT}/tools/soundgen/*.cpp)
file(GLOB _soundgen_headers CONFIGURE_DEPENDS ${TIDYSHELF_ROOT}/tools/soundgen/*.h)
add_custom_command(
  OUTPUT ${TIDYSHELF_HOST_SOUNDGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND c++ -std=c++20 -O1 -I${TIDYSHELF_ROOT} -DTIDYSHELF_CONTENT_DIR="${TIDYSHELF_CONTENT_DIR}"
          ${_soundgen_sources} -lvorbisenc -lvorbis -logg -o ${TIDYSHELF_HOST_SOUNDGEN}
  DEPENDS ${_soundgen_sources} ${_soundgen_headers}
  COMMENT "Building the sound generator for this machine"
  VERBATIM)
# Content the first download leaves out, relative to the content folder: every sound and
# the bought hands. The title face plays none but the music; the count-down's "Start!"
# sounds 2.5 s after START is pressed (1 s when a stage resumes) and play begins a second
# later, so the books' sounds, the popups' press, the clock's last ticks and the clears
# come later still. Fetched once the title face is up, the short effects first.
set(TIDYSHELF_WEB_LATE_CONTENT sounds/Intro.ogg sounds/BookSelect.ogg sounds/BookDrop.ogg
  sounds/BookNext.ogg sounds/Button.ogg sounds/GroupComplete.ogg sounds/Powerup.ogg
  sounds/common_bt.ogg ${TIDYSHELF_WEB_LATE_PICTURES} sounds/Win.ogg sounds/Goodjob3sec.ogg
  sounds/bgm/bgm_title.ogg sounds/BGM_Ingame.ogg)
set(_late_moves "")
foreach(file ${TIDYSHELF_WEB_LATE_CONTENT})
  if(NOT file MATCHES "^sounds/")
    continue()
  endif()
  get_filename_component(_late_folder ${TIDYSHELF_WEB_LATE_DIR}/${file} DIRECTORY)
  string(REGEX REPLACE "^sounds/" "" _in_sounds ${file})
  list(APPEND _late_moves COMMAND ${CMAKE_COMMAND} -E make_directory ${_late_folder}
    COMMAND ${CMAKE_COMMAND} -E rename ${TIDYSHELF_WEB_SOUNDS}/${_in_sounds} ${TIDYSHELF_WEB_LATE_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web-content/sounds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TIDYSHELF_WEB_SOUNDS} ${TIDYSHELF_WEB_LATE_DIR}/sounds
  COMMAND ${TIDYSHELF_HOST_SOUNDGEN} ${TIDYSHELF_WEB_SOUNDS} --music-quality -0.1 --music-rate 16000
  ${_late_moves}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-content/sounds.stamp
  DEPENDS ${TIDYSHELF_HOST_SOUNDGEN}
  COMMENT "Rendering the sounds for the web"
  VERBATIM)
add_custom_target(tidyshelf_web_sounds DEPENDS ${CMAKE_BINARY_DIR}/web-content/sounds.stamp)

# The build profile's data, its JSON minified (the same values, without the layout).
set(TIDYSHELF_WEB_DATA ${CMAKE_BINARY_DIR}/web-content/data)
file(GLOB_RECURSE _data_files CONFIGURE_DEPENDS ${TIDYSHELF_PROFILE_DATA_DIR}/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web-content/data.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TIDYSHELF_WEB_DATA}
  COMMAND python3 ${_minify} ${TIDYSHELF_PROFILE_DATA_DIR} ${TIDYSHELF_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-content/data.stamp
  DEPENDS ${_data_files} ${_minify}
  COMMENT "Minifying the data for the web"
  VERBATIM)
add_custom_target(tidyshelf_web_data DEPENDS ${CMAKE_BINARY_DIR}/web-content/data.stamp)

# tidyshelf_web_game(TARGET OUTPUT_NAME): app/web_main.cpp linked with the game, the
# renderer and the web platform into OUTPUT_NAME.js/.wasm/.data.
function(tidyshelf_web_game target output)
  add_executable(${target} ${TIDYSHELF_ROOT}/app/web_main.cpp ${TIDYSHELF_ROOT}/app/ad_overlay.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX ".js")
  string(JOIN "," _late_list ${TIDYSHELF_WEB_LATE_CONTENT})
  target_compile_definitions(${target} PRIVATE TIDYSHELF_WEB_LATE_CONTENT="${_late_list}")
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tidyshelf_game>"
    tidyshelf_platform_web tidyshelf_platform_shared tidyshelf_render)
  add_dependencies(${target} tidyshelf_web_font tidyshelf_web_pictures tidyshelf_web_sounds tidyshelf_web_data)
  set(preload "SHELL:--preload-file ${TIDYSHELF_WEB_DATA}@/content/data"
    "SHELL:--preload-file ${TIDYSHELF_WEB_PICTURES}@/content/pictures"
    "SHELL:--preload-file ${TIDYSHELF_WEB_SOUNDS}@/content/sounds"
    "SHELL:--preload-file ${TIDYSHELF_WEB_FONT_DIR}@/font")
  target_link_options(${target} PRIVATE ${preload}
    -lGL -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc"
    $<$<CONFIG:Release>:-Oz>)
  # What a first visit downloads: the smaller allocator, and the glue without the parts of
  # the runtime the game never calls (IndexedDB fetch cache, GL error and extension
  # bookkeeping, longjmp), then through the optimizer (names the page shares in the externs).
  target_link_options(${target} PRIVATE -sMALLOC=emmalloc -sFETCH_SUPPORT_INDEXEDDB=0
    -sGL_TRACK_ERRORS=0 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
    -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0 -sGL_POOL_TEMP_BUFFERS=0 -sTEXTDECODER=2 -sSUPPORT_LONGJMP=0
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0 -sBINARYEN_EXTRA_PASSES=--converge
    # The OpenAL calls of the audio output, over Web Audio (instead of -lopenal).
    "SHELL:--js-library ${TIDYSHELF_ROOT}/web/emscripten/library_audio.js"
    "$<$<CONFIG:Release>:SHELL:--closure 1>"
    "$<$<CONFIG:Release>:--closure-args=--externs=${TIDYSHELF_ROOT}/web/emscripten/closure_externs.js>")
  set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${TIDYSHELF_ROOT}/web/emscripten/closure_compiler.sh")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TIDYSHELF_ROOT}/web/emscripten/closure_externs.js
    ${TIDYSHELF_ROOT}/web/emscripten/library_audio.js
    ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png
    ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json ${CMAKE_BINARY_DIR}/web-content/pictures.stamp
    ${CMAKE_BINARY_DIR}/web-content/sounds.stamp ${CMAKE_BINARY_DIR}/web-content/data.stamp)
endfunction()
