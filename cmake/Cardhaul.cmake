# Shared build rules: warnings, sanitizers, one static library per source folder, one test binary per library.

function(cardhaul_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CARDHAUL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(CARDHAUL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(CARDHAUL_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# cardhaul_library(<target> DIR <folder> [DEPS ...] [PUBLIC_DEPS ...])
# Every .cpp below the folder belongs to the library; headers sit beside the sources.
function(cardhaul_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
    cardhaul_set_warnings(${target})
endfunction()

# cardhaul_tests(<label> [TARGET <name>] [SOURCES <file>...] [LABELS <label>...] LIBS <library>...)
# Builds one test binary, <label>_tests unless TARGET names it, from SOURCES or else every tests/<this folder>/*.cpp,
# and registers every test case with CTest under <label> and the LABELS, so `ctest -L <label>` runs one library's
# tests.
function(cardhaul_tests label)
    cmake_parse_arguments(ARG "" "TARGET" "SOURCES;LABELS;LIBS" ${ARGN})
    set(target ${label}_tests)
    if(ARG_TARGET)
        set(target ${ARG_TARGET})
    endif()
    set(sources ${ARG_SOURCES})
    if(NOT sources)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} cardhaul_test_support GTest::gtest GTest::gmock GTest::gtest_main)
    cardhaul_set_warnings(${target})
    gtest_discover_tests(${target}
        TEST_LIST ${target}_cases
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES)
    # The labels are set by a script of our own that CTest runs after discovery: gtest_discover_tests writes its
    # PROPERTIES unquoted, so a list of labels there would keep only the first.
    set(labels ${label} ${ARG_LABELS})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
    file(WRITE ${script} "if(${target}_cases)\n"
        "    set_tests_properties(\${${target}_cases} PROPERTIES LABELS \"${labels}\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
