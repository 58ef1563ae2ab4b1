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

# hv_test(<name> LIBS <libs...>): one GoogleTest program of every .cpp in the current
# folder; each test case runs as its own process with its own HOME and XDG folders.
function(hv_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE hvtestsupport ${ARG_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        DISCOVERY_TIMEOUT 60)
endfunction()
