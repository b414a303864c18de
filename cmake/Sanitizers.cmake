# Sanitizer builds.
#
# QZ58_SANITIZE: every target of the tree is compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour aborts the program instead of printing a
# warning and going on, so a test that runs into it fails. A double converted to an integer
# that cannot hold it is checked too (GCC leaves that check out of "undefined").
#
# QZ58_BUILD_FUZZ (clang only): every target is compiled with libFuzzer's coverage hooks
# (fuzzer-no-link) and the same sanitizers, so that the fuzz targets see the coverage of the
# libraries they call; the fuzz targets themselves link libFuzzer's main through
# QZ58_FUZZER_LINK_FLAGS.

set(QZ58_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
                         -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)

if(QZ58_SANITIZE OR QZ58_BUILD_FUZZ)
  if(MSVC OR WIN32)
    message(FATAL_ERROR "The sanitizer and fuzz builds need a Linux build with GCC or Clang")
  endif()
  add_compile_options(${QZ58_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(QZ58_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # Linked only into the fuzz targets: libFuzzer's own main().
  set(QZ58_FUZZER_LINK_FLAGS -fsanitize=fuzzer)
endif()
