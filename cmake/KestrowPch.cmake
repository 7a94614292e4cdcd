# Precompiled headers for the test build. Every sanitized source spends seconds parsing the
# same Qt, GoogleTest and JSON headers before compiling a line of its own; three targets
# precompile them once and the others reuse the result (REUSE_FROM), which asks that they
# compile with the same options and macros: one for everything on Qt Widgets (all -fPIC),
# one for what draws with Qt Gui alone, one for the plain C++ tests. A header that does not
# fit a source is parsed as text instead, so the choice changes the build's time, never its
# result.
option(KESTROW_PCH "Precompile the headers most sources include" OFF)

set(_kestrow_pch_std <algorithm> <cmath> <filesystem> <fstream> <map> <memory> <optional>
    <sstream> <string> <vector>)

if(KESTROW_PCH AND KESTROW_TESTS)
    add_library(kestrow_pch_engine OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    target_link_libraries(kestrow_pch_engine PRIVATE GTest::gtest nlohmann_json::nlohmann_json)
    target_precompile_headers(kestrow_pch_engine PRIVATE
        <gtest/gtest.h> <nlohmann/json.hpp> ${_kestrow_pch_std})
    set_target_properties(kestrow_pch_engine PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    if(KESTROW_GUI)
        set(qt_headers
            <QAction> <QApplication> <QComboBox> <QDir> <QFile> <QFileInfo> <QGroupBox>
            <QImage> <QLabel> <QLineEdit> <QLocale> <QMenu> <QPainter> <QPushButton>
            <QSettings> <QString> <QTabWidget> <QTemporaryDir> <QVBoxLayout> <QWidget>)
        # The Qt libraries, programs and tests. GoogleTest stays out of it: its definitions
        # would not match the libraries' options, and the tests parse it in a moment.
        add_library(kestrow_pch_qt OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
        target_link_libraries(kestrow_pch_qt PRIVATE Qt6::Widgets nlohmann_json::nlohmann_json)
        target_precompile_headers(kestrow_pch_qt PRIVATE
            ${qt_headers} <nlohmann/json.hpp> ${_kestrow_pch_std})
        set_target_properties(kestrow_pch_qt PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
        # The parts that draw with Qt Gui alone (the artwork, the diagrams) and their tests.
        add_library(kestrow_pch_gui OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
        target_link_libraries(kestrow_pch_gui PRIVATE Qt6::Gui)
        target_precompile_headers(kestrow_pch_gui PRIVATE
            <QColor> <QFont> <QFontMetricsF> <QGuiApplication> <QImage> <QPainter> <QPainterPath>
            <QPen> <QString> <QTemporaryDir> ${_kestrow_pch_std})
        set_target_properties(kestrow_pch_gui PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    endif()
endif()

# Gives every target of the build its precompiled header: the Qt one to whatever links Qt
# Widgets, the Gui one to whatever links Qt Gui without Widgets, the plain one to the other
# tests.
function(kestrow_use_precompiled_headers)
    if(NOT TARGET kestrow_pch_engine)
        return()
    endif()
    _kestrow_all_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        if(target MATCHES "^kestrow_pch_")
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY")
            continue()
        endif()
        _kestrow_links(${target} "^Qt6::Widgets$" widgets)
        _kestrow_links(${target} "^GTest::" gtest)
        _kestrow_links(${target} "^Qt6::Gui$" gui)
        if(widgets AND TARGET kestrow_pch_qt)
            target_precompile_headers(${target} REUSE_FROM kestrow_pch_qt)
        elseif(gui AND TARGET kestrow_pch_gui)
            target_precompile_headers(${target} REUSE_FROM kestrow_pch_gui)
        elseif(gtest AND NOT widgets)
            _kestrow_links(${target} "^Qt6::" qt)
            if(NOT qt)
                target_precompile_headers(${target} REUSE_FROM kestrow_pch_engine)
            endif()
        endif()
    endforeach()
endfunction()
