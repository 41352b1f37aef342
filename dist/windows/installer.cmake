# Run by CPack's External generator once it has staged the program: writes
# the uninstaller's list of the staged files, then builds the installer
# (installer.nsi) with makensis.
set(staging ${CPACK_TEMPORARY_DIRECTORY})
set(installer ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.exe)
set(files_nsh ${CPACK_TOPLEVEL_DIRECTORY}/files.nsh)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging} ${staging}/*)
list(SORT files)
set(folders)
set(removals "!macro REMOVE_FILES\n")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" name ${file})
    string(APPEND removals "    !insertmacro REMOVE_FILE \"${name}\"\n")
    get_filename_component(folder ${name} DIRECTORY)
    if(folder)
        list(APPEND folders ${folder})
    endif()
endforeach()
# Subfolders before the folders they are in.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(APPEND removals "    RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
string(APPEND removals "!macroend\n")
file(WRITE ${files_nsh} ${removals})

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
