# quillbay_add_qml_module(<target> URI <uri> [QML_FILES ...] [SOURCES ...] [LINK ...])
# One static QML module of the application: its backing library <target> and the static plugin
# <target>plugin that registers it (hosts link both through quillbay_screens). C++ types may sit
# in the folder or in its quick/ subfolder; the type registration includes their headers by name.
# Every module depends on QtQuick and on the modules it links (so qmllint knows Item and the types
# their C++ hands over), and is listed in the global property QUILLBAY_QML_MODULES for the qmllint
# test.
function(quillbay_add_qml_module target)
  cmake_parse_arguments(arg "" "URI" "QML_FILES;SOURCES;LINK" ${ARGN})
  set(files)
  if(arg_QML_FILES)
    list(APPEND files QML_FILES ${arg_QML_FILES})
  endif()
  if(arg_SOURCES)
    list(APPEND files SOURCES ${arg_SOURCES})
  endif()
  set(deps QtQuick)
  foreach(l IN LISTS arg_LINK)
    get_property(uri GLOBAL PROPERTY QUILLBAY_QML_URI_${l})
    if(uri)
      list(APPEND deps ${uri})
    endif()
  endforeach()
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target} URI ${arg_URI} VERSION 1.0 DEPENDENCIES ${deps} ${files})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/quick)
  target_link_libraries(${target} PUBLIC ${arg_LINK})
  set_property(GLOBAL APPEND PROPERTY QUILLBAY_QML_MODULES ${target})
  set_property(GLOBAL PROPERTY QUILLBAY_QML_URI_${target} ${arg_URI})
endfunction()
