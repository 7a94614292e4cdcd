# Installation: the programs in bin/, their data (the catalogue and the report
# pictures) in share/kestrow/, where both programs look when nothing lies
# beside them, plus the desktop entry, the .kst MIME type and the icons.
# `cpack -G DEB` packages the same tree.
include(GNUInstallDirs)

set(KESTROW_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/kestrow)

install(TARGETS kestrow-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KESTROW_BIN_DIR}/data.dat DESTINATION ${KESTROW_DATA_INSTALL_DIR})

if(KESTROW_GUI)
    # kestrow-cli hands chart, report and the PDF sheet to kestrow-cli-drawing,
    # which it finds beside itself.
    install(TARGETS kestrow kestrow-cli-drawing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${KESTROW_BIN_DIR}/loading.bmp ${KESTROW_BIN_DIR}/design_ph.bmp
            DESTINATION ${KESTROW_DATA_INSTALL_DIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/kestrow.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/kestrow-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestrow.xml)
    install(FILES ${PROJECT_SOURCE_DIR}/art/svg/kestrow_icon.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME kestrow.svg)
    foreach(_size ${KESTROW_ICON_SIZES})
        install(FILES ${CMAKE_BINARY_DIR}/icons/${_size}/kestrow.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    endforeach()
endif()

# The Debian package: its dependencies are worked out by dpkg-shlibdeps from
# the libraries the programs actually link; the Qt platform and picture
# plugins are loaded at run time, so they are named by hand.
set(CPACK_PACKAGE_NAME kestrow)
set(CPACK_PACKAGE_VENDOR "Kestrow")
set(CPACK_PACKAGE_CONTACT "Kestrow developers <kestrow@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Design of cantilever soldier-beam-and-lagging shoring walls")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KESTROW_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins")
endif()
include(CPack)

# A staged install run from another folder: the installed tools find their
# data in share/kestrow, and the desktop files are valid.
if(KESTROW_TESTS)
    add_test(NAME install.StagedInstallRunsFromAnotherFolder
             COMMAND ${CMAKE_COMMAND}
                 -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DSTAGE=${CMAKE_BINARY_DIR}/tests/install-stage
                 -DGUI=${KESTROW_GUI}
                 -P ${PROJECT_SOURCE_DIR}/cmake/test_install.cmake)
    set_tests_properties(install.StagedInstallRunsFromAnotherFolder PROPERTIES
        ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
