# qv_module(<folder> [DEPS <folder-or-target>...])
#
# Builds every .cpp under <folder> into a static library named after the folder
# (platform/core -> platform_core) and, when tests/<folder> holds .cpp files, a
# GoogleTest program <lib>_tests registered with ctest and labelled by folder.
function(qv_module folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" lib "${folder}")

  set(deps "")
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "::")
      list(APPEND deps "${dep}")
    else()
      string(REPLACE "/" "_" dep_lib "${dep}")
      list(APPEND deps "${dep_lib}")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${lib} STATIC ${sources})
    target_include_directories(${lib} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${lib} PUBLIC ${deps})
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${lib} INTERFACE ${deps})
  endif()

  if(QV_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
    if(test_sources)
      add_executable(${lib}_tests ${test_sources})
      target_link_libraries(${lib}_tests PRIVATE ${lib} qv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${lib}_tests PRIVATE
        QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
      # One label, the folder (the discovery script of this CMake splits a list of labels apart).
      gtest_discover_tests(${lib}_tests
        DISCOVERY_MODE PRE_TEST
        TEST_PREFIX "${folder}/"
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
        PROPERTIES LABELS "${folder}")
    endif()
  endif()
endfunction()

# qv_tool(<name> [DEPS ...]): tools/<name>/*.cpp into an executable run by the build.
function(qv_tool name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/${name}/*.cpp")
  add_executable(${name} ${sources})
  set(deps "")
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "::")
      list(APPEND deps "${dep}")
    else()
      string(REPLACE "/" "_" dep_lib "${dep}")
      list(APPEND deps "${dep_lib}")
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${deps})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# qv_generate(<tool> OUTPUTS <paths under the staged assets folder> [ARGS ...] [DEPENDS ...]):
# runs a tool at build time; its outputs land in the staged assets folder beside the game.
# The tool is called as: <tool> <staged assets folder> ARGS...
function(qv_generate tool)
  cmake_parse_arguments(ARG "" "" "OUTPUTS;ARGS;DEPENDS" ${ARGN})
  set(outputs "")
  foreach(out IN LISTS ARG_OUTPUTS)
    list(APPEND outputs "${QV_STAGED_ASSETS}/${out}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${tool} "${QV_STAGED_ASSETS}" ${ARG_ARGS}
    DEPENDS ${tool} ${ARG_DEPENDS}
    COMMENT "Generating ${ARG_OUTPUTS}"
    VERBATIM)
  add_custom_target(generate_${tool} DEPENDS ${outputs})
  add_dependencies(stage_assets generate_${tool})
endfunction()
