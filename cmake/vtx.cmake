# Helpers shared by every CMakeLists of the project.

# vtx_host_layer(NAME DEPS a b ...)
# One layer of the host: sources in host/src/NAME, the platform's headers in
# host/include/NAME and the host's own interfaces (which the module must not see) in
# host/internal/NAME. A layer sees only its own headers and those of the layers it names,
# so an upward include fails to build.
function(vtx_host_layer name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/host)
  set(dirs)
  foreach(kind include internal)
    if(IS_DIRECTORY ${root}/${kind}/${name})
      list(APPEND dirs ${root}/${kind}/${name})
    endif()
  endforeach()
  if(IS_DIRECTORY ${root}/include/${name})
    set_property(GLOBAL APPEND PROPERTY VTX_PLATFORM_INCLUDE_DIRS ${root}/include/${name})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/src/${name}/*.cpp)
  if(srcs)
    add_library(host_${name} OBJECT ${srcs})
    target_include_directories(host_${name} PUBLIC ${dirs} PRIVATE ${root}/src/${name})
    foreach(dep ${A_DEPS})
      target_link_libraries(host_${name} PUBLIC host_${dep})
    endforeach()
  else()
    add_library(host_${name} INTERFACE)
    target_include_directories(host_${name} INTERFACE ${dirs})
    foreach(dep ${A_DEPS})
      target_link_libraries(host_${name} INTERFACE host_${dep})
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY VTX_HOST_LAYERS ${name})
endfunction()

# vtx_gtest(NAME SOURCES_GLOB_DIR LIBS a b ...)
# A GoogleTest binary from every .cpp of a test folder, registered with CTest.
function(vtx_gtest name dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Tests share helpers by their path from the root ("tests/support/ODFields.h").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${dir} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VTX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vtx_module_part(NAME DEPS a b ... [EXCLUDE files...] [RC_TABLE function] [RC_NAMESPACE ns])
# One subsystem of the module: a static library vtx_NAME from NAME/*.cpp (recursively), but
# for the files excluded, and from each resource script NAME/*.rc the C++ that the host's
# resource compiler makes of it (RC_TABLE names the function that returns the table,
# RC_NAMESPACE the ids' namespace), also kept apart as the object library vtx_NAME_rc.
# Module code includes its own headers by their folder ("model/ODValue.h") and
# sees only the platform's headers (host_platform), so including one of the host's own
# fails to build. Each file is compiled with the runtime's names (crtcompat.h) as the
# platform's compiler gives them.
# What each part of the module may include ("model/Description.h"): its own folder and those
# of the parts below it. The resources' compiled table takes the dialogs' ids from gui/; the
# entry point sees every part.
set(VTX_SEES_resources resources)
set(VTX_SEES_resources_rc resources gui)
set(VTX_SEES_model resources model)
set(VTX_SEES_engine resources model engine)
set(VTX_SEES_commands resources model engine commands)
set(VTX_SEES_gui resources model engine commands gui)
set(VTX_SEES_entry resources model engine commands gui)

# A folder of links to the module folders a part sees: its include path holds that folder,
# not the repository's root, so no spelling of a path reaches the host's own headers or a
# part above (tests/boundary checks the spellings a path cannot stop).
function(vtx_module_include_dir out view)
  set(dir ${CMAKE_BINARY_DIR}/module_include/${view})
  file(MAKE_DIRECTORY ${dir})
  foreach(part ${VTX_SEES_${view}})
    if(NOT IS_SYMLINK ${dir}/${part})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${part} ${dir}/${part} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# How every file of the module is compiled; `view` names what it may include (VTX_SEES_*).
function(vtx_module_flags target view)
  vtx_module_include_dir(dir ${view})
  target_include_directories(${target} PUBLIC ${dir})
  # No GNU unique symbols, so that unloading the module really unmaps it (and runs its
  # static destructors then, while the host is still alive).
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_compile_options(${target} PRIVATE -include crtcompat.h)
  target_link_libraries(${target} PUBLIC host_platform vtx_common)
endfunction()

function(vtx_module_part name)
  cmake_parse_arguments(A "" "RC_TABLE;RC_NAMESPACE" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(A_EXCLUDE)
    list(REMOVE_ITEM srcs ${A_EXCLUDE})
  endif()
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.rc)
  foreach(script ${scripts})
    get_filename_component(base ${script} NAME_WE)
    set(out ${CMAKE_BINARY_DIR}/rc/${name}_${base}.cpp)
    set(rc ${PROJECT_SOURCE_DIR}/host/tools/rc.py)
    set(ns)
    if(A_RC_NAMESPACE)
      set(ns --namespace ${A_RC_NAMESPACE})
    endif()
    add_custom_command(OUTPUT ${out}
                       COMMAND ${Python3_EXECUTABLE} ${rc} ${script} ${out} --table ${A_RC_TABLE} ${ns}
                       DEPENDS ${script} ${rc} COMMENT "Compiling resources ${name}/${base}.rc")
    list(APPEND rcsrcs ${out})
  endforeach()
  if(rcsrcs)
    add_library(vtx_${name}_rc OBJECT ${rcsrcs})
    vtx_module_flags(vtx_${name}_rc ${name}_rc)
    list(APPEND srcs $<TARGET_OBJECTS:vtx_${name}_rc>)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_library(vtx_${name} STATIC ${srcs})
  vtx_module_flags(vtx_${name} ${name})
  foreach(dep ${A_DEPS})
    if(TARGET vtx_${dep})
      target_link_libraries(vtx_${name} PUBLIC vtx_${dep})
    endif()
  endforeach()
endfunction()
