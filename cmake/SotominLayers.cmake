# The layers' dependencies point one way (README, Layout): app -> view -> board, app -> ui, and
# view and ui -> canvas and input. A layer is a top folder of the tree; what each may use besides
# itself is listed below. sotomin_check_layers() stops the configuration
# - when a library defined in a layer's folder links, directly or through other libraries of
#   ours, one of a folder its layer may not use (a ui backend that links the rules, say); a link
#   in a generator expression counts, whatever its condition;
# - when a C++ file of a layer's folder includes a file of a folder its layer may not use (a ui
#   backend that includes the board's geometry). Every library sees the whole tree's headers, so
#   the compiler would not stop it. The build reads the includes again whenever such a file
#   changes, running this file as a script (cmake -P), which checks the includes alone.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

set(SOTOMIN_LAYERS board canvas input view ui app)
set(SOTOMIN_LAYER_board "")
set(SOTOMIN_LAYER_canvas "")
set(SOTOMIN_LAYER_input "")
set(SOTOMIN_LAYER_view board canvas input)
set(SOTOMIN_LAYER_ui canvas input)
set(SOTOMIN_LAYER_app board canvas input view ui)

set(SOTOMIN_LAYERS_MODULE ${CMAKE_CURRENT_LIST_FILE})
get_filename_component(SOTOMIN_TREE ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# The files whose includes are read.
set(SOTOMIN_INCLUDING_FILES h hpp cpp cc c rc)

# The top folder of the tree that a path lies in, or "" for a path outside every folder of it.
function(sotomin_top_folder path out)
  file(RELATIVE_PATH relative ${SOTOMIN_TREE} ${path})
  set(top "")
  if(relative MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "..")
    set(top ${CMAKE_MATCH_1})
  endif()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

# Whether a layer may use what lies in the top folder `reached` ("" for what is no folder's).
function(sotomin_may_use layer reached out)
  set(allowed FALSE)
  if(reached STREQUAL "" OR reached STREQUAL layer OR reached IN_LIST SOTOMIN_LAYER_${layer})
    set(allowed TRUE)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# The C++ files of the layers' folders.
function(sotomin_layer_files out)
  set(patterns "")
  foreach(layer ${SOTOMIN_LAYERS})
    foreach(extension ${SOTOMIN_INCLUDING_FILES})
      list(APPEND patterns ${SOTOMIN_TREE}/${layer}/*.${extension})
    endforeach()
  endforeach()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE files ${patterns})
  else()
    # A file added to the folder is read at the next build.
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# What a file of the layer includes against the arrows, as "<file> (<layer>) includes <name>
# (<folder>)". A name is looked up as the compiler looks it up: beside the file, then from the top
# of the tree, where every library's include folder is; one found in neither (a system header, a
# generated one) is no layer's.
function(sotomin_includes_against_arrows file layer out)
  set(errors "")
  get_filename_component(folder ${file} DIRECTORY)
  file(RELATIVE_PATH shown ${SOTOMIN_TREE} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(included "")
    foreach(base ${folder} ${SOTOMIN_TREE})
      if(NOT included AND EXISTS ${base}/${name} AND NOT IS_DIRECTORY ${base}/${name})
        get_filename_component(included ${base}/${name} ABSOLUTE)
      endif()
    endforeach()
    if(included)
      sotomin_top_folder(${included} reached)
      sotomin_may_use(${layer} "${reached}" allowed)
      if(NOT allowed)
        list(APPEND errors "${shown} (${layer}) includes ${name} (${reached})")
      endif()
    endif()
  endforeach()
  set(${out} ${errors} PARENT_SCOPE)
endfunction()

function(sotomin_check_includes files)
  set(errors "")
  foreach(file ${files})
    sotomin_top_folder(${file} layer)
    sotomin_includes_against_arrows(${file} ${layer} found)
    list(APPEND errors ${found})
  endforeach()
  if(errors)
    list(JOIN errors "\n  " message)
    message(FATAL_ERROR "Includes against the layers' arrows (README, Layout):\n  ${message}")
  endif()
endfunction()

# The libraries of ours that a link item names: the item itself, or each one named anywhere in a
# generator expression ($<LINK_ONLY:board>, $<$<CONFIG:Debug>:board>), as an alias or not.
function(sotomin_named_targets item out)
  set(names ${item})
  if(item MATCHES "\\$<")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
  endif()
  set(targets "")
  foreach(name ${names})
    if(TARGET ${name})
      get_target_property(aliased ${name} ALIASED_TARGET)
      if(aliased)
        set(name ${aliased})
      endif()
      get_target_property(imported ${name} IMPORTED)
      if(NOT imported)
        list(APPEND targets ${name})
      endif()
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The libraries of ours that `target` links, directly or not.
function(sotomin_linked_targets target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${current} ${property})
      if(NOT items)
        continue()
      endif()
      foreach(item ${items})
        sotomin_named_targets("${item}" named)
        foreach(link ${named})
          if(NOT link IN_LIST seen)
            list(APPEND seen ${link})
            list(APPEND pending ${link})
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The targets defined in a folder of the build and in the folders below it.
function(sotomin_targets_under folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    sotomin_targets_under(${below} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(sotomin_check_links)
  set(errors "")
  foreach(layer ${SOTOMIN_LAYERS})
    sotomin_targets_under(${SOTOMIN_TREE}/${layer} targets)
    foreach(target ${targets})
      sotomin_linked_targets(${target} linked)
      foreach(link ${linked})
        get_target_property(folder ${link} SOURCE_DIR)
        sotomin_top_folder(${folder}/CMakeLists.txt reached)
        sotomin_may_use(${layer} "${reached}" allowed)
        if(NOT allowed)
          list(APPEND errors "${target} (${layer}) links ${link} (${reached})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(errors)
    list(JOIN errors "\n  " message)
    message(FATAL_ERROR "Links against the layers' arrows (README, Layout):\n  ${message}")
  endif()
endfunction()

# Both checks now, and the includes' again in every build in which a layer's file changed: no
# library of a layer is built before they pass.
function(sotomin_check_layers)
  sotomin_check_links()
  sotomin_layer_files(files)
  sotomin_check_includes("${files}")
  set(stamp ${CMAKE_BINARY_DIR}/layer_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -P ${SOTOMIN_LAYERS_MODULE}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${SOTOMIN_LAYERS_MODULE} ${files}
    COMMENT "Reading the layers' includes"
    VERBATIM)
  add_custom_target(layer_includes ALL DEPENDS ${stamp})
  foreach(layer ${SOTOMIN_LAYERS})
    sotomin_targets_under(${SOTOMIN_TREE}/${layer} targets)
    foreach(target ${targets})
      add_dependencies(${target} layer_includes)
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  sotomin_layer_files(files)
  sotomin_check_includes("${files}")
endif()
