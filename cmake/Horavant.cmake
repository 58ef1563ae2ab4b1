# hv_library(<target> [PUBLIC_INCLUDE <dir>]): a static library of every .cpp below the
# current folder, with "include/" (or the folder itself) as its public include path.
function(hv_library target)
    cmake_parse_arguments(ARG "" "" "" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} STATIC ${srcs})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    else()
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
endfunction()

# hv_desktop_library(<target> [EXCLUDE <path>...]): a static library of the desktop program of
# every .cpp and .h below the current folder, except the EXCLUDEd files and subfolders (paths
# relative to the current folder). Its headers are included by their path below desktop/
# ("core/HoravantDoc.h", "ui/frame/MainFrame.h"), as are those of every desktop library.
function(hv_desktop_library target)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}(/|$)")
    endforeach()
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/desktop)
endfunction()

# hv_sanitizer_env(<var>): the sanitizers' settings for a test of a -DHV_SANITIZE=ON build
# (known leaks of system libraries suppressed), else empty.
function(hv_sanitizer_env var)
    set(env)
    if(HV_SANITIZE)
        set(env
            "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    set(${var} ${env} PARENT_SCOPE)
endfunction()

# hv_test(<name> LIBS <libs...>): one GoogleTest program of every .cpp in the current
# folder; each test case runs as its own process with its own HOME and XDG folders.
function(hv_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE hvtestsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    # gtest_discover_tests hands a list value on as separate words (only the first would be
    # ENVIRONMENT): the discovered tests get their environment from a file read after its own.
    hv_sanitizer_env(sanitizers)
    set(env "QT_QPA_PLATFORM=offscreen" "HV_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${sanitizers})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${script} "foreach(test IN LISTS ${name}_TESTS)\n"
        "    set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${env}\")\n"
        "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
