# Cross build for 32-bit Windows with MinGW-w64 (i686), like the game client it attaches to.
#   cmake -S src/win -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The posix thread model gives libstdc++ its full std::thread and std::mutex with GCC 12.
set(ZARVIK_MINGW_PREFIX i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${ZARVIK_MINGW_PREFIX}-gcc-posix ${ZARVIK_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ZARVIK_MINGW_PREFIX}-g++-posix ${ZARVIK_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZARVIK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZARVIK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run from a bare folder (and under Wine): link the C and C++ runtimes and
# winpthreads in, so that no MinGW DLL has to travel beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# zlib (libz-mingw-w64-dev) the same way: its static archive, never the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# nlohmann-json is header-only and the same for every target, but the host's package points its
# include directory at /usr/include, which would put the Linux C headers in front of MinGW's.
# Offer a copy of just its headers instead.
if(EXISTS /usr/include/nlohmann/json.hpp AND NOT DEFINED nlohmann_json_DIR)
  set(_zarvik_json_dir ${CMAKE_BINARY_DIR}/mingw-deps/nlohmann_json)
  if(NOT EXISTS ${_zarvik_json_dir}/include/nlohmann/json.hpp)
    file(COPY /usr/include/nlohmann DESTINATION ${_zarvik_json_dir}/include)
    file(WRITE ${_zarvik_json_dir}/nlohmann_jsonConfig.cmake
      "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
      "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
      "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
      "    INTERFACE_INCLUDE_DIRECTORIES \"${_zarvik_json_dir}/include\")\n"
      "endif()\n"
      "set(nlohmann_json_FOUND TRUE)\n")
    file(WRITE ${_zarvik_json_dir}/nlohmann_jsonConfigVersion.cmake
      "set(PACKAGE_VERSION 3.11)\n"
      "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  endif()
  set(nlohmann_json_DIR ${_zarvik_json_dir} CACHE PATH "nlohmann-json headers for the cross build")
endif()
