# Dependencies of a cross build (Windows with MinGW-w64): GoogleTest built from
# Debian's source package, and the header-only libraries of the build machine
# seen through a folder of their own, so the build machine's C library headers
# never enter the target's include path.
set(CWR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CWR_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)

set(CWR_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${CWR_HOST_HEADERS})
function(cwr_host_header_library target host_dir)
  get_filename_component(include_name ${host_dir} NAME)
  if(NOT EXISTS ${CWR_HOST_HEADERS}/${include_name})
    file(CREATE_LINK ${host_dir} ${CWR_HOST_HEADERS}/${include_name} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${CWR_HOST_HEADERS})
endfunction()
cwr_host_header_library(CLI11::CLI11 /usr/include/CLI)
cwr_host_header_library(Eigen3::Eigen /usr/include/eigen3/Eigen)
cwr_host_header_library(nlohmann_json::nlohmann_json /usr/include/nlohmann)
