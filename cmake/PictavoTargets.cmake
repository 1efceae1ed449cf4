include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# One library target per source folder: pictavo_<folder>, built from every .cpp in it.
# PUBLIC lists what its headers need, PRIVATE what only its sources need. A pictavo_* dependency
# must stand below the folder in the library order.
function(pictavo_library folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  list(FIND PICTAVO_LAYERS ${folder} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "src/${folder} has no place in the library order (cmake/Layers.cmake)")
  endif()
  foreach(dep ${ARG_PUBLIC} ${ARG_PRIVATE})
    if(dep MATCHES "^pictavo_(.+)$")
      list(FIND PICTAVO_LAYERS ${CMAKE_MATCH_1} dep_rank)
      if(NOT dep_rank LESS rank)
        message(FATAL_ERROR "pictavo_${folder} cannot depend on ${dep}: it stands above in the library order")
      endif()
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(target pictavo_${folder})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# One test program per folder under tests/: test_<folder>, discovered by ctest. WIDGETS gives it a
# widget application; the others run on a plain GUI application and link no Widgets of their own.
# PROPERTIES adds ctest properties to each of its tests.
function(pictavo_test folder)
  cmake_parse_arguments(ARG "WIDGETS" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/TestMain.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    PICTAVO_DIST_DIR="${PICTAVO_DIST_DIR}"
    PICTAVO_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    PICTAVO_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest Qt6::Test Qt6::Gui)
  if(ARG_WIDGETS)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_compile_definitions(${target} PRIVATE PICTAVO_TEST_WIDGETS)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()
