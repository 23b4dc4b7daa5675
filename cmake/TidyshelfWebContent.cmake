# The browser game's targets: the baked font atlas (by a baker built with this machine's
# compiler), the content the game reads at run time, and the link settings.

set(TIDYSHELF_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/generated/font)
set(TIDYSHELF_HOST_FONTATLAS ${CMAKE_BINARY_DIR}/host/tidyshelf-fontatlas)
set(_fontatlas_sources
  ${TIDYSHELF_ROOT}/tools/fontatlas/main.cpp ${TIDYSHELF_ROOT}/tools/fontatlas/baker.cpp
  ${TIDYSHELF_ROOT}/src/engine/render/font_metrics.cpp ${TIDYSHELF_ROOT}/src/engine/render/image_io.cpp)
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
add_custom_command(
  OUTPUT ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json
  COMMAND ${TIDYSHELF_HOST_FONTATLAS} --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          --out ${TIDYSHELF_WEB_FONT_DIR} --scan ${TIDYSHELF_ROOT}/src/game --scan ${TIDYSHELF_ROOT}/content
  DEPENDS ${TIDYSHELF_HOST_FONTATLAS} ${_font_scanned}
  COMMENT "Baking the font atlas for the web"
  VERBATIM)
add_custom_target(tidyshelf_web_font DEPENDS ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json)

# What the game reads at run time, as folders of the preloaded /content.
set(TIDYSHELF_WEB_CONTENT data sounds pictures)

# tidyshelf_web_game(TARGET OUTPUT_NAME): app/web_main.cpp linked with the game, the
# renderer and the web platform into OUTPUT_NAME.js/.wasm/.data.
function(tidyshelf_web_game target output)
  add_executable(${target} ${TIDYSHELF_ROOT}/app/web_main.cpp ${TIDYSHELF_ROOT}/app/ad_overlay.cpp
    ${TIDYSHELF_ROOT}/src/platform/desktop/openal_output.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} SUFFIX ".js")
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tidyshelf_game>"
    tidyshelf_platform_web tidyshelf_render)
  add_dependencies(${target} tidyshelf_web_font)
  set(preload "")
  foreach(folder ${TIDYSHELF_WEB_CONTENT})
    list(APPEND preload "SHELL:--preload-file ${TIDYSHELF_CONTENT_DIR}/${folder}@/content/${folder}")
  endforeach()
  list(APPEND preload "SHELL:--preload-file ${TIDYSHELF_WEB_FONT_DIR}@/font")
  target_link_options(${target} PRIVATE ${preload}
    -lopenal -lGL -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sENVIRONMENT=web
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc"
    $<$<CONFIG:Release>:-Oz>)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.png ${TIDYSHELF_WEB_FONT_DIR}/font_atlas.json)
endfunction()
