# Cross-compiling for 32-bit Windows with mingw-w64 (Debian's g++-mingw-w64-i686-posix). Tests run
# under Wine where its 32-bit half is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KOBANTO_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
