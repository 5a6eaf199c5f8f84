# Helpers shared by every CMakeLists of the project.

# vtx_host_layer(NAME DEPS a b ...)
# One layer of the host: sources in host/src/NAME, public headers in host/include/NAME.
# A layer sees only its own headers and those of the layers it names, so an upward
# include fails to build.
function(vtx_host_layer name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/host)
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/src/${name}/*.cpp)
  if(srcs)
    add_library(host_${name} OBJECT ${srcs})
    target_include_directories(host_${name} PUBLIC ${root}/include/${name}
                                            PRIVATE ${root}/src/${name})
    foreach(dep ${A_DEPS})
      target_link_libraries(host_${name} PUBLIC host_${dep})
    endforeach()
  else()
    add_library(host_${name} INTERFACE)
    target_include_directories(host_${name} INTERFACE ${root}/include/${name})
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
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${dir} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VTX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vtx_module_part(NAME DEPS a b ...)
# One subsystem of the module: a static library vtx_NAME from NAME/*.cpp (recursively).
# Module code includes its own headers from the repository root ("model/ODValue.h") and
# sees only the host's platform headers.
function(vtx_module_part name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(vtx_${name} STATIC ${srcs})
  target_include_directories(vtx_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # No GNU unique symbols, so that unloading the module really unmaps it (and runs its
  # static destructors then, while the host is still alive).
  target_compile_options(vtx_${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_link_libraries(vtx_${name} PUBLIC host vtx_common)
  foreach(dep ${A_DEPS})
    if(TARGET vtx_${dep})
      target_link_libraries(vtx_${name} PUBLIC vtx_${dep})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VTX_MODULE_PARTS vtx_${name})
endfunction()
