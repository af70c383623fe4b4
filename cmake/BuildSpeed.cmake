# What keeps the build from doing the same work many times over, without changing what any
# target compiles:
# - moc runs only for the targets whose sources declare a Qt meta-object; the others (the whole
#   Qt-free core among them) get no moc step and no moc translation unit.
# - The Qt tests' heavy headers (Qt Core and the widgets the tests drive, and the standard
#   library) are compiled once, in a precompiled header that every Qt test reuses; each test
#   still includes what it uses, so it compiles the same without it. The GoogleTest tests have
#   none: their time goes to code generation, not parsing, and on a precompiled header GCC 12
#   warns falsely (-Warray-bounds inside std::string's operator+) in some of them.

set(ventaro_test_pch_std <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <sstream> <string> <string_view> <utility> <vector>)

# Qt test executables, whose compile flags match those of the donor, reuse its precompiled
# header; the donor, an object library of one empty file, is made on first use with the same
# usage requirements as the Qt tests get.
function(ventaro_qt_test_pch target)
  set(donor ventaro_qt_test_pch)
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/${donor}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The donor of the tests' precompiled header: nothing of its own.\n")
    endif()
    add_library(${donor} OBJECT ${source})
    # Not Qt Test: its definitions name each test's own folder, and a precompiled header is
    # used only where every definition it was made with is the same.
    target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    # Qt Core whole (Qt Test includes it whole) and the widgets the tests drive: the whole of
    # Qt Widgets takes longer to precompile and saves the tests no more.
    target_precompile_headers(
      ${donor} PRIVATE <QtCore> <QApplication> <QAction> <QCheckBox> <QLabel> <QLineEdit>
      <QMenu> <QPainter> <QProgressDialog> <QPushButton> <QRadioButton> <QScrollBar>
      <QTableWidget> <QToolButton> ${ventaro_test_pch_std})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# The targets defined in `dir` and the folders below it.
function(ventaro_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    ventaro_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# AUTOMOC on exactly the targets with a source, or a header beside one (as AUTOMOC itself
# looks), that declares Q_OBJECT, Q_GADGET or Q_NAMESPACE. Called once, after every target
# is defined.
function(ventaro_moc_where_needed)
  ventaro_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(candidates)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE file)
      list(APPEND candidates ${file})
      cmake_path(REPLACE_EXTENSION file LAST_ONLY .h OUTPUT_VARIABLE header)
      list(APPEND candidates ${header})
    endforeach()
    foreach(file ${candidates})
      if(EXISTS ${file})
        file(STRINGS ${file} declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(declared)
          set_target_properties(${target} PROPERTIES AUTOMOC ON)
          break()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
