# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers (posix threads, for
# std::jthread) against the libraries scripts/windows-deps built from Debian's sources.
#
# The libraries' prefix comes from QUORVANE_WINDOWS_DEPS (a cache variable or the environment);
# without either it is asked of scripts/windows-deps, which names it from its recipe. This file is
# part of every library's recipe: the libraries are built with it too, each against a list of
# prefixes (its own and those of the libraries it needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANE_MINGW_TRIPLE}-windres)

if(NOT QUORVANE_WINDOWS_DEPS)
  if(DEFINED ENV{QUORVANE_WINDOWS_DEPS})
    set(QUORVANE_WINDOWS_DEPS "$ENV{QUORVANE_WINDOWS_DEPS}")
  else()
    execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-deps" --prefix
                    OUTPUT_VARIABLE QUORVANE_WINDOWS_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
# try_compile projects read this file again and need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVANE_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_MINGW_TRIPLE} ${QUORVANE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the prefixes' .pc files: the host's would hand Linux libraries to the Windows link.
set(QUORVANE_WINDOWS_PKG_CONFIG_DIRS ${QUORVANE_WINDOWS_DEPS})
list(TRANSFORM QUORVANE_WINDOWS_PKG_CONFIG_DIRS APPEND /lib/pkgconfig)
list(JOIN QUORVANE_WINDOWS_PKG_CONFIG_DIRS : QUORVANE_WINDOWS_PKG_CONFIG_DIRS)
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVANE_WINDOWS_PKG_CONFIG_DIRS}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
