# vesk_add_css_library(TARGET): an object library with the style-sheet model,
# reader and writer, whose scanner and parser are generated at build time by
# flex and bison. Shared by the main build and the fuzzing build.
set(VESK_CSS_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(vesk_add_css_library target)
  find_package(FLEX 2.6 REQUIRED)
  find_package(BISON 3.0 REQUIRED)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  file(MAKE_DIRECTORY ${out})
  BISON_TARGET(${target}_parser ${VESK_CSS_SOURCE_DIR}/CssParser.y ${out}/CssParser.cpp
    DEFINES_FILE ${out}/CssParser.h COMPILE_FLAGS "-Wall")
  FLEX_TARGET(${target}_scanner ${VESK_CSS_SOURCE_DIR}/CssScanner.l ${out}/CssScanner.cpp)
  ADD_FLEX_BISON_DEPENDENCY(${target}_scanner ${target}_parser)

  add_library(${target} OBJECT
    ${VESK_CSS_SOURCE_DIR}/CSSModel.cpp
    ${VESK_CSS_SOURCE_DIR}/CssReader.cpp
    ${VESK_CSS_SOURCE_DIR}/CssWriter.cpp
    ${BISON_${target}_parser_OUTPUTS}
    ${FLEX_${target}_scanner_OUTPUTS})
  # Generated code is not ours to keep warning-free.
  set_source_files_properties(${BISON_${target}_parser_OUTPUTS} ${FLEX_${target}_scanner_OUTPUTS}
    PROPERTIES COMPILE_OPTIONS "-Wno-unused-function;-Wno-sign-compare;-Wno-unused-parameter")
  target_include_directories(${target} PRIVATE ${out})
  target_include_directories(${target} PUBLIC ${VESK_CSS_SOURCE_DIR}/..)
  target_link_libraries(${target} PUBLIC Qt6::Core)
endfunction()
