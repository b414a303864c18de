# The Windows program: one statically linked qz58.exe that needs no DLL beyond Windows' own.
# Included by cmake/Platform.cmake once qz58_platform exists; the program target itself is
# created later, so its resources are attached at the end of the top-level directory.

# The C and C++ runtimes and winpthread are linked into every executable.
add_link_options(-static -static-libgcc -static-libstdc++)
# Debug information stays in the object files; the program handed out carries none.
add_link_options($<$<NOT:$<CONFIG:Debug>>:-s>)

# Wide (W) Windows API everywhere; the platform sources call the W functions by name, the
# definitions only keep a stray generic name from falling back to the ANSI variant.
# Windows 7 is the oldest system the program asks for (GetLocaleInfoEx needs Vista).
target_compile_definitions(qz58_platform PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_libraries(qz58_platform PUBLIC user32 gdi32 comdlg32 comctl32 imm32 shell32)

# The manifest (common controls 6, no DPI scaling: the dialog is laid out in pixels) is a
# resource of the program itself; a resource in a static library would not be linked in.
enable_language(RC)
function(qz58_windows_program_resources)
  if(TARGET qz58)
    target_sources(qz58 PRIVATE ${CMAKE_SOURCE_DIR}/platform/win32/qz58.rc)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qz58_windows_program_resources)

# Tests of the Windows side: GoogleTest built from Debian's source package (googletest) with
# the same cross compiler, run under Wine by scripts/test-windows.sh.
option(QZ58_WINDOWS_TESTS "Build the Windows-side tests (run under Wine)" OFF)
if(QZ58_WINDOWS_TESTS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests-windows)
endif()
