# Installs the build into a staging folder and runs the installed kestrow-cli
# from an unrelated folder, where no data.dat lies: it must find its catalogue
# in the installed data folder. Checks the desktop entry and the MIME type too.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(elsewhere ${STAGE}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
foreach(expected bin/kestrow-cli share/kestrow/data.dat share/kestrow/kestrow-manual.html)
    if(NOT EXISTS ${STAGE}/${expected})
        message(FATAL_ERROR "not installed: ${expected}")
    endif()
endforeach()
execute_process(COMMAND ${STAGE}/bin/kestrow-cli calc --shape W14X22 --json
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "\"W14X22\"")
    message(FATAL_ERROR "the installed kestrow-cli failed (${result}): ${errors}")
endif()

# The installed manual holds every input with its unit, range and default.
if(EXISTS ${BUILD_DIR}/tests/test_manual)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env
                        KESTROW_MANUAL=${STAGE}/share/kestrow/kestrow-manual.html
                        ${BUILD_DIR}/tests/test_manual
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the installed manual misses inputs: ${output}${errors}")
    endif()
endif()

if(GUI)
    foreach(expected bin/kestrow share/kestrow/loading.bmp share/kestrow/design_ph.bmp
                     share/applications/kestrow.desktop share/mime/packages/kestrow.xml
                     share/icons/hicolor/scalable/apps/kestrow.svg
                     share/icons/hicolor/48x48/apps/kestrow.png)
        if(NOT EXISTS ${STAGE}/${expected})
            message(FATAL_ERROR "not installed: ${expected}")
        endif()
    endforeach()
    execute_process(COMMAND desktop-file-validate ${STAGE}/share/applications/kestrow.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR output MATCHES "error" OR errors MATCHES "error")
        message(FATAL_ERROR "desktop-file-validate: ${output}${errors}")
    endif()
    execute_process(COMMAND xmllint --noout ${STAGE}/share/mime/packages/kestrow.xml
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the MIME type file is not well-formed: ${errors}")
    endif()
    file(READ ${STAGE}/share/mime/packages/kestrow.xml mime)
    if(NOT mime MATCHES "<glob pattern=\"\\*\\.kst\"/>")
        message(FATAL_ERROR "the MIME type does not claim *.kst")
    endif()
    # The report, drawn by the installed tool, finds its pictures in share/kestrow.
    execute_process(COMMAND ${STAGE}/bin/kestrow-cli report -o ${elsewhere}/report.pdf --pages 2-2
                    WORKING_DIRECTORY ${elsewhere}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT EXISTS ${elsewhere}/report.pdf)
        message(FATAL_ERROR "the installed kestrow-cli cannot draw the report (${result}): ${errors}")
    endif()
endif()
file(REMOVE_RECURSE ${STAGE})
