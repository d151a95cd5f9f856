# What every part of the Emscripten build shares. The widget layer's blocking calls (the event
# loop, a modal form, a message box) suspend the program with Asyncify while the page goes on.
if(NOT EMSCRIPTEN)
  return()
endif()

# Exceptions are caught where start-up catches them, to show one that escapes it, where the
# widget layer runs an event handler (ui_run_handler), to show one that escapes the handler, and
# where a new game sizes the window (TfmMain::TryFitWindow), whose picture the heap may refuse,
# and nowhere else: catching costs a call through JavaScript at every call that might throw, a
# fifth of the page's start-up were it allowed everywhere.
set(SOTOMIN_WEB_CATCHING
  -sEXCEPTION_CATCHING_ALLOWED=_ZN7sotomin10RunProgramERNS_2ui11ApplicationERKNS_14SystemServicesE,ui_run_handler,_ZN7sotomin7TfmMain12TryFitWindowERKNS_11BoardWindowE)
add_compile_options(${SOTOMIN_WEB_CATCHING}
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/emscripten_compat.h")
add_link_options(${SOTOMIN_WEB_CATCHING})

# The link options of a program on the web backend; bench/web links the page's speed floor (the
# module that draws one hexagon) with them. Asyncify instruments every function that may reach the
# wait through an indirect call; the C++ runtime's own never do (operator new calls no handler of
# the program's, dynamic_cast and the exception's type matching only the type information's), and
# instrumented they made a fourteenth of the module and slowed every allocation. The script
# starts with the compile hint that the page calls nearly all of it as it loads: Chromium (136
# and later) then compiles it whole as it streams it in, off the page's thread, rather than each
# function on the page's thread at its first call; other engines read a comment.
set(SOTOMIN_WEB_COMPILE_HINT ${CMAKE_CURRENT_LIST_DIR}/web_compile_hint.js)
set(SOTOMIN_WEB_LINK_OPTIONS
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=web_wait_event
  "-sASYNCIFY_REMOVE=[operator new*,__dynamic_cast,__cxa_can_catch,__cxxabiv1::*]"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "SHELL:--extern-pre-js ${SOTOMIN_WEB_COMPILE_HINT}"
)

# sotomin_web_link(<target> PRIVATE|INTERFACE): links the target with SOTOMIN_WEB_LINK_OPTIONS, and
# again whenever the script they put at the module's head changes.
function(sotomin_web_link target scope)
  target_link_options(${target} ${scope} ${SOTOMIN_WEB_LINK_OPTIONS})
  set(depends LINK_DEPENDS)
  if(scope STREQUAL "INTERFACE")
    set(depends INTERFACE_LINK_DEPENDS)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY ${depends} ${SOTOMIN_WEB_COMPILE_HINT})
endfunction()

# sotomin_web_script_ran(<target>): ends the program's script with the mark that the page
# (app/web/index.html) looks for to know that the script ran whole.
function(sotomin_web_script_ran target)
  set(ran ${PROJECT_SOURCE_DIR}/app/web/script_ran.js)
  target_link_options(${target} PRIVATE "SHELL:--post-js ${ran}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ran})
endfunction()

# GoogleTest without threads: the page has one.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)

# sotomin_web_files(<target> <folder> <files...>): copies the files into the folder whenever they
# change, before the target is linked there.
function(sotomin_web_files target folder)
  set(copies)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${folder}/${name}
      DEPENDS ${file} VERBATIM)
    list(APPEND copies ${folder}/${name})
  endforeach()
  add_custom_target(${target}_files DEPENDS ${copies})
  add_dependencies(${target} ${target}_files)
endfunction()

# sotomin_web_site(<target> <folder> <files...>): the web page's folder, beside the program's
# module that <target> links there: the files given, the web app manifest, the notices of the
# licences (LICENSE and app/web/third-party.txt), and the service worker that keeps them all
# under a cache named by the project's version and their digest (SotominWebWorker.cmake, run
# after every link: a change of any file relinks the module).
function(sotomin_web_site target folder)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/site-files)
  configure_file(${web}/manifest.webmanifest.in ${generated}/manifest.webmanifest @ONLY)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(READ ${web}/third-party.txt thirdParty)
  # Led by the byte order mark, which tells a browser the text is UTF-8 where the host names no
  # charset, as many do for a .txt.
  string(ASCII 239 187 191 utf8Mark)
  file(CONFIGURE OUTPUT ${generated}/notices.txt CONTENT "${utf8Mark}${licence}\n${thirdParty}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
    ${web}/third-party.txt)
  set(files ${ARGN} ${generated}/manifest.webmanifest ${generated}/notices.txt)
  sotomin_web_files(${target} ${folder} ${files})
  # The folder's own address (the manifest's start), the module and every file but the worker,
  # which the browser keeps itself.
  get_target_property(module ${target} OUTPUT_NAME)
  set(kept ./ ${module}.js ${module}.wasm)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    list(APPEND kept ${name})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${folder}/${name})
  endforeach()
  # What writes the worker, for a site folder given as SITE; the web tests run it on a copy.
  set(worker ${PROJECT_SOURCE_DIR}/cmake/SotominWebWorker.cmake)
  file(CONFIGURE OUTPUT ${generated}/sw.cmake CONTENT "set(TEMPLATE \"${web}/sw.js.in\")
set(VERSION ${PROJECT_VERSION})
set(FILES ${kept})
include(\"${worker}\")
")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=${folder} -P ${generated}/sw.cmake VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/sw.js.in ${worker}
    ${generated}/sw.cmake)
endfunction()
