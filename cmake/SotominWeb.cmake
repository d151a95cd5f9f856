# What every part of the Emscripten build shares. Exceptions are caught as on the other platforms,
# so that start-up shows one that escapes it; the widget layer's blocking calls (the event loop,
# a modal form, a message box) suspend the program with Asyncify while the page goes on.
if(NOT EMSCRIPTEN)
  return()
endif()

add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/emscripten_compat.h")
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)

# The link options of a program on the web backend; tools/web/ builds its speed floor with them.
set(SOTOMIN_WEB_LINK_OPTIONS
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=web_wait_event
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
)

# GoogleTest without threads: the page has one.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
