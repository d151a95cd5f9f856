# Cross build of the Windows program with mingw-w64 on Debian; the tests run under Wine.
# Usage: cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SOTOMIN_MINGW_TRIPLET x86_64-w64-mingw32)
# The -posix compilers: their C++ library has std::thread and std::mutex (GoogleTest uses them).
set(CMAKE_C_COMPILER ${SOTOMIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SOTOMIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SOTOMIN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SOTOMIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: the executables import system DLLs only, so they run without the compiler's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest (and GoogleTest's test discovery) run the test executables through Wine. The caller sets
# up Wine's environment: scripts/with-wine.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh)
