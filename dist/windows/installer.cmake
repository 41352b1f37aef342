# Run by CPack's External generator once it has staged the program: writes
# the list of the staged files, which the installer installs, for its
# script, then builds the installer (installer.nsi) with makensis.
set(staging ${CPACK_TEMPORARY_DIRECTORY})
set(installer ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.exe)
set(files_nsh ${CPACK_TOPLEVEL_DIRECTORY}/files.nsh)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging} ${staging}/*)
list(SORT files)
set(shipped "!macro SHIPPED_FILES MACRO\n")
foreach(file IN LISTS files)
    # As Windows writes the path, as an NSIS string: $ doubled.
    string(REPLACE "/" "\\" name ${file})
    string(REPLACE "$" "$$" name ${name})
    string(APPEND shipped "    !insertmacro \${MACRO} \"${name}\"\n")
endforeach()
string(APPEND shipped "!macroend\n")
file(WRITE ${files_nsh} ${shipped})

set(licence_define)
if(CPACK_DUCT_LICENCE_FILE)
    set(licence_define -DLICENCE=${CPACK_DUCT_LICENCE_FILE})
endif()
execute_process(
    COMMAND ${CPACK_DUCT_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DSTAGING=${staging} -DFILES=${files_nsh}
            -DOUTFILE=${installer} -DINSTALLER_NAME=${CPACK_PACKAGE_FILE_NAME} ${licence_define}
            ${CPACK_DUCT_INSTALLER_SCRIPT}
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${installer})
