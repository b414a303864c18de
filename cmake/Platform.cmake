# The platform layer: portable sources in platform/ and platform/ui/, the operating system's
# side in platform/linux/ or platform/win32/. The dialog backend is a separate library
# (Win32 on Windows, linked into the program; Qt 6 on Linux, a module the program loads from its
# own folder in the settings mode only, so that the computing modes start without the toolkit).
if(WIN32)
  qz58_layer(qz58_platform DIRS platform platform/win32 SEES platform)
  # Libraries and static-link flags of the Windows program.
  include(${CMAKE_SOURCE_DIR}/cmake/Windows.cmake OPTIONAL)
else()
  qz58_layer(qz58_platform DIRS platform platform/linux SEES platform)
  find_package(Iconv REQUIRED)
  find_package(X11)
  # The X library is loaded when the Esc key is first asked for, not linked.
  target_link_libraries(qz58_platform PUBLIC Iconv::Iconv ${CMAKE_DL_LIBS})
  if(X11_FOUND)
    target_include_directories(qz58_platform PRIVATE ${X11_INCLUDE_DIR})
    target_compile_definitions(qz58_platform PRIVATE QZ58_HAVE_X11=1)
  endif()
endif()
qz58_layer(qz58_ui DIRS platform/ui DEPS qz58_platform SEES platform)
if(NOT WIN32)
  # Also linked into the dialog module, a shared object.
  set_target_properties(qz58_platform qz58_ui PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

set(QZ58_UI_BACKEND "")
if(WIN32)
  if(EXISTS ${CMAKE_SOURCE_DIR}/platform/ui/win32)
    qz58_layer(qz58_ui_win32 DIRS platform/ui/win32 DEPS qz58_ui SEES platform)
    set(QZ58_UI_BACKEND qz58_ui_win32)
  endif()
elseif(QZ58_WITH_QT AND EXISTS ${CMAKE_SOURCE_DIR}/platform/ui/qt)
  find_package(Qt6 COMPONENTS Widgets)
  if(Qt6_FOUND)
    qz58_layer(qz58_ui_qt DIRS platform/ui/qt DEPS qz58_ui Qt6::Widgets SEES platform)
    set_target_properties(qz58_ui_qt PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(X11_FOUND)
      target_link_libraries(qz58_ui_qt PUBLIC X11::X11)
    endif()

    # The module beside the program: the Qt backend with its own copies of the layers below
    # it, everything hidden but the entry, so nothing in it stands in for the program's own.
    add_library(qz58_dialog_qt MODULE ${CMAKE_SOURCE_DIR}/platform/ui/qtmodule/QtDialogModule.cpp)
    target_link_libraries(qz58_dialog_qt PRIVATE qz58_ui_qt)
    target_include_directories(qz58_dialog_qt PRIVATE ${CMAKE_BINARY_DIR}/layer-includes/qz58_ui_qt)
    set_target_properties(qz58_dialog_qt PROPERTIES
      PREFIX "" OUTPUT_NAME qz58-dialog-qt SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(qz58_dialog_qt PRIVATE -Wl,--exclude-libs,ALL)
    # (The sanitizers' runtime is resolved from the program.)
    if(NOT QZ58_SANITIZE AND NOT QZ58_BUILD_FUZZ)
      target_link_options(qz58_dialog_qt PRIVATE -Wl,--no-undefined)
    endif()

    # The program's side: finds and loads the module.
    qz58_layer(qz58_ui_loader DIRS platform/ui/module DEPS qz58_ui ${CMAKE_DL_LIBS} SEES platform)
    set(QZ58_UI_BACKEND qz58_ui_loader)
  endif()
endif()
