# The native program is built as Debian builds its packages: with the flags that dpkg-buildflags
# gives, all of its hardening on (the stack protector, _FORTIFY_SOURCE, read-only relocations
# bound at start). A distribution's build sets CPPFLAGS, CXXFLAGS and LDFLAGS itself: a flag set
# in the environment is taken as it is, in place of dpkg-buildflags' (as debhelper does). CMake
# reads CXXFLAGS and LDFLAGS from the environment but not CPPFLAGS, which goes in with CXXFLAGS.
# Included before project(), in a build on Linux without a toolchain file; a build whose preset
# sets its own flags (the sanitizers') keeps them.
find_program(SOTOMIN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT SOTOMIN_DPKG_BUILDFLAGS)
  message(STATUS "No dpkg-buildflags (dpkg-dev): the build takes the environment's flags alone")
endif()

# The value of one of dpkg-buildflags' flags; empty without dpkg-buildflags. The folder it runs
# in is the one its -ffile-prefix-map maps away.
function(sotomin_dpkg_flag name out)
  set(value "")
  if(SOTOMIN_DPKG_BUILDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${SOTOMIN_DPKG_BUILDFLAGS} --get ${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Flags that no one has set (neither a preset nor the environment, now or at an earlier
# configure) are the defaults here, a tree configured before them included.
if(NOT CMAKE_CXX_FLAGS)
  if(DEFINED ENV{CPPFLAGS})
    set(preprocessor "$ENV{CPPFLAGS}")
  else()
    sotomin_dpkg_flag(CPPFLAGS preprocessor)
  endif()
  if(DEFINED ENV{CXXFLAGS})
    set(CMAKE_CXX_FLAGS_INIT "${preprocessor}")
  else()
    sotomin_dpkg_flag(CXXFLAGS compiler)
    # Stack-clash and control-flow protection, which the hardening of newer dpkg-buildflags
    # (dpkg 1.22: stackclash, branch) adds and Debian 12's predates.
    foreach(protection -fstack-clash-protection -fcf-protection)
      if(SOTOMIN_DPKG_BUILDFLAGS AND NOT compiler MATCHES "${protection}")
        string(APPEND compiler " ${protection}")
      endif()
    endforeach()
    string(STRIP "${compiler} ${preprocessor}" compiler)
    set(CMAKE_CXX_FLAGS "${compiler}" CACHE STRING
      "Flags used by the CXX compiler during all build types." FORCE)
  endif()
endif()

if(NOT CMAKE_EXE_LINKER_FLAGS AND NOT DEFINED ENV{LDFLAGS})
  sotomin_dpkg_flag(LDFLAGS linker)
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${linker}" CACHE STRING
      "Flags used by the linker during all build types." FORCE)
  endforeach()
endif()
