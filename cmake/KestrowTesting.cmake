# The sanitizers' settings (the leak suppressions, UBSan's options), compiled into every
# program of a sanitized build so that they hold wherever a program runs; linked in by
# kestrow_link_sanitizer_options at the end of the top-level list.
if(KESTROW_SANITIZE)
    add_library(kestrow_sanitizer_options OBJECT ${PROJECT_SOURCE_DIR}/test_support/sanitizer_options.cpp)
    set_target_properties(kestrow_sanitizer_options PROPERTIES AUTOMOC OFF)
endif()

function(kestrow_link_sanitizer_options)
    if(NOT KESTROW_SANITIZE)
        return()
    endif()
    _kestrow_all_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE kestrow_sanitizer_options)
        endif()
    endforeach()
endfunction()

# The libFuzzer targets (KESTROW_FUZZ, clang only) are built beside the tests, on the same
# sanitized libraries: each links with the fuzzer's main, and the libraries it reaches carry
# the fuzzer's coverage as well (-fsanitize=fuzzer-no-link). The tests link those libraries
# too; without the fuzzer the sanitizer runtime's empty coverage hooks answer.
function(kestrow_fuzz_instrumentation)
    if(NOT KESTROW_FUZZ)
        return()
    endif()
    _kestrow_all_targets(${PROJECT_SOURCE_DIR} targets)
    set(instrumented)
    foreach(target IN LISTS targets)
        get_target_property(options ${target} LINK_OPTIONS)
        if(options AND "-fsanitize=fuzzer" IN_LIST options)
            _kestrow_link_closure(${target} closure)
            list(APPEND instrumented ${target} ${closure})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES instrumented)
    foreach(target IN LISTS instrumented)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY")
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    endforeach()
endfunction()

# The tests' support library (test_support/): temporary folders and running a
# built program, for every test; and one Qt application for the whole run, for
# the tests that ask for it with QT_APPLICATION GUI or WIDGETS.
if(KESTROW_TESTS)
    add_library(kestrow_test_support STATIC ${PROJECT_SOURCE_DIR}/test_support/test_support.cpp)
    target_include_directories(kestrow_test_support PUBLIC ${PROJECT_SOURCE_DIR}/test_support)
    target_link_libraries(kestrow_test_support PUBLIC GTest::gtest)
    set_target_properties(kestrow_test_support PROPERTIES AUTOMOC OFF)
    if(KESTROW_GUI)
        # Object libraries, so the environment that registers itself is linked
        # in although no test names it.
        add_library(kestrow_test_qt_gui OBJECT ${PROJECT_SOURCE_DIR}/test_support/qt_application.cpp)
        target_link_libraries(kestrow_test_qt_gui PUBLIC Qt6::Gui GTest::gtest)
        add_library(kestrow_test_qt_widgets OBJECT ${PROJECT_SOURCE_DIR}/test_support/qt_application.cpp)
        target_link_libraries(kestrow_test_qt_widgets PUBLIC Qt6::Widgets GTest::gtest)
        target_compile_definitions(kestrow_test_qt_widgets PRIVATE KESTROW_TEST_WIDGETS)
        set_target_properties(kestrow_test_qt_gui kestrow_test_qt_widgets PROPERTIES AUTOMOC OFF)
        # The scripted stand-in for the program's modal seam, for the tests that show dialogs.
        add_library(kestrow_test_modal STATIC ${PROJECT_SOURCE_DIR}/test_support/scripted_modal_seam.cpp)
        target_link_libraries(kestrow_test_modal PUBLIC kestrow_test_support kestrow_platform Qt6::PrintSupport)
        set_target_properties(kestrow_test_modal PROPERTIES AUTOMOC OFF)
    endif()
endif()

# A test's sources are a leaf of the build, while the libraries lie on the way to the window's
# tests, the longest chain: Ninja compiles at most two test sources at a time, so that a
# library ready to build always finds a free job.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS kestrow_test_sources=2)

# kestrow_add_gtest(<target> SOURCES ... LIBS ... [QT_APPLICATION GUI|WIDGETS] [COST n]
#                   [SPLIT_SUITES suite...])
# One GoogleTest executable, registered with CTest as one test: every case of it runs in one
# process, which under the sanitizers and Qt costs a fraction of a process per case. A failing
# run prints GoogleTest's own report naming each failed case; one case alone is
# `tests/<target> --gtest_filter=<Suite.Case>`. COST puts the longer programs first, so that
# CTest's two at a time end together; SPLIT_SUITES runs the named suites of a long program as
# a CTest test of their own (`<target>.<suite>`), beside the rest of it.
# Qt tests run on the offscreen platform and keep their settings in a folder of their own
# (qt_application.cpp); the sanitizers' settings are compiled in (sanitizer_options.cpp).
function(kestrow_add_gtest target)
    if(NOT KESTROW_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "QT_APPLICATION;COST" "SOURCES;LIBS;SPLIT_SUITES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} kestrow_test_support GTest::gtest GTest::gtest_main GTest::gmock)
    if(ARG_QT_APPLICATION STREQUAL "GUI")
        target_link_libraries(${target} PRIVATE kestrow_test_qt_gui)
    elseif(ARG_QT_APPLICATION STREQUAL "WIDGETS")
        target_link_libraries(${target} PRIVATE kestrow_test_qt_widgets)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                               JOB_POOL_COMPILE kestrow_test_sources)
    target_compile_definitions(${target} PRIVATE
        KESTROW_BIN_DIR="${KESTROW_BIN_DIR}"
        KESTROW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set(rest)
    set(tests ${target})
    foreach(suite IN LISTS ARG_SPLIT_SUITES)
        add_test(NAME ${target}.${suite} COMMAND ${target} --gtest_filter=${suite}.*
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        list(APPEND tests ${target}.${suite})
        string(APPEND rest ":${suite}.*")
    endforeach()
    if(rest)
        string(SUBSTRING "${rest}" 1 -1 rest)
        add_test(NAME ${target} COMMAND ${target} --gtest_filter=-${rest}
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    else()
        add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    endif()
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(ARG_COST)
        set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
    endif()
endfunction()

# kestrow_add_benchmark(<target> SOURCES ... LIBS ...): not part of the tests.
function(kestrow_add_benchmark target)
    if(NOT KESTROW_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
