# The browser build's programs, both from the same sources as the desktop's twinhand:
#   twinhand.js/.wasm/.data  the game for a page (WebGL2, content preloaded, progress in IndexedDB)
#   twinhand_node.js/.wasm   the command-line game for node, on the host's files (--headless)
#   twinhand_names.wasm      the page's code with function names, to see what it holds (--sizes)
set(TWINHAND_WEB_CONTENT "${CMAKE_SOURCE_DIR}/content" CACHE PATH "the content folder packed into the page's data file")
set(web_dir "${CMAKE_SOURCE_DIR}/web")
set(web_common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432)

# The page: no full command line; the progress page calls into progress_check.cpp.
set(page_sources src/app/web/page_main.cpp src/app/web/progress_check.cpp)
set(page_link ${web_common_link}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=twinhand_sdl_audio_deps
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
  --pre-js "${web_dir}/page_pre.js" --js-library "${web_dir}/page_library.js")
add_executable(twinhand ${page_sources})
target_link_libraries(twinhand PRIVATE twinhand_app)
target_link_options(twinhand PRIVATE ${page_link}
  --preload-file "${TWINHAND_WEB_CONTENT}@/content" --exclude-file "*.corrupt-*")
set_property(TARGET twinhand APPEND PROPERTY LINK_DEPENDS "${web_dir}/page_pre.js" "${web_dir}/page_library.js")

# The same page's code with its function names, for web/tools/wasm_sizes.py (scripts/web --sizes:
# what the wasm holds, per library). Built only when asked for.
add_executable(twinhand_names EXCLUDE_FROM_ALL ${page_sources})
target_link_libraries(twinhand_names PRIVATE twinhand_app)
target_link_options(twinhand_names PRIVATE ${page_link} --profiling-funcs)

add_executable(twinhand_node src/app/main.cpp)
target_link_libraries(twinhand_node PRIVATE twinhand_app)
target_link_options(twinhand_node PRIVATE ${web_common_link}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 --pre-js "${web_dir}/node_pre.js")
set_property(TARGET twinhand_node APPEND PROPERTY LINK_DEPENDS "${web_dir}/node_pre.js")
