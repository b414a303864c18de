# Whether the packages of the optional parts are installed. Each check only looks; the parts'
# own CMakeLists ask for their packages as REQUIRED, so that ON on a machine without them
# fails at configure time with CMake's own message.

function(qz58_test_packages_found result)
  find_package(GTest QUIET)
  find_package(PkgConfig QUIET)
  set(mpfr_found FALSE)
  if(PkgConfig_FOUND)
    pkg_check_modules(QZ58_PROBE_MPFR QUIET mpfr)
    set(mpfr_found ${QZ58_PROBE_MPFR_FOUND})
  endif()
  set(xml_found TRUE)
  if(NOT WIN32)
    find_package(LibXml2 QUIET)
    set(xml_found ${LibXml2_FOUND})
  endif()
  if(GTest_FOUND AND mpfr_found AND xml_found)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(qz58_bench_packages_found result)
  find_package(benchmark QUIET)
  set(${result} ${benchmark_FOUND} PARENT_SCOPE)
endfunction()

# Turns the option `var` from AUTO into ON or OFF for this directory and those below it (a
# normal variable that hides the cached AUTO), asking `probe` whether the packages are there.
macro(qz58_resolve_auto var what probe)
  if("${${var}}" STREQUAL "AUTO")
    cmake_language(CALL ${probe} qz58_auto_found)
    if(qz58_auto_found)
      set(${var} ON)
    else()
      set(${var} OFF)
      message(STATUS "qz58: ${what} are left out: their packages were not found (${var}=ON requires them)")
    endif()
  endif()
endmacro()
