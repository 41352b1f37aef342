# The notices shipped beside DuctCalc.exe (THIRD-PARTY-NOTICES.txt.in): what
# each shipped library is, its licence and where its source is, from the
# records of the Debian packages the files come from.
find_program(DPKG_QUERY dpkg-query REQUIRED)

# The Debian package PACKAGE: VAR_VERSION, VAR_SOURCE and VAR_SOURCE_VERSION
# (its source package), and VAR_COPYRIGHT (the text of its copyright record).
function(debian_package package var)
    execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${Version};\${source:Package};\${source:Version}" ${package}
        OUTPUT_VARIABLE record COMMAND_ERROR_IS_FATAL ANY)
    list(GET record 0 version)
    list(GET record 1 source)
    list(GET record 2 source_version)
    file(READ /usr/share/doc/${package}/copyright copyright)
    set(${var}_VERSION ${version} PARENT_SCOPE)
    set(${var}_SOURCE ${source} PARENT_SCOPE)
    set(${var}_SOURCE_VERSION ${source_version} PARENT_SCOPE)
    set(${var}_COPYRIGHT "${copyright}" PARENT_SCOPE)
endfunction()

# The Debian package that installed FILE, into VAR.
function(debian_package_of file var)
    get_filename_component(real ${file} REALPATH)
    execute_process(COMMAND ${DPKG_QUERY} -S ${real}
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^([^:]+).*" "\\1" owner "${owner}")
    set(${var} ${owner} PARENT_SCOPE)
endfunction()

# Lines of the notices naming files, indented under their component.
function(file_lines var)
    set(indent "    ")
    set(text "")
    set(line "")
    foreach(name IN LISTS ARGN)
        if(line STREQUAL "")
            set(line "${indent}${name}")
        else()
            string(LENGTH "${line}, ${name}" width)
            if(width GREATER 76)
                string(APPEND text "${line},\n")
                set(line "${indent}${name}")
            else()
                string(APPEND line ", ${name}")
            endif()
        endif()
    endforeach()
    set(${var} "${text}${line}" PARENT_SCOPE)
endfunction()

# Writes OUT. QT_FILES are names in the package; RUNTIME_FILES and
# TRANSLATIONS the files on this machine that are shipped.
function(write_notices out qt_files runtime_files translations)
    # The Qt for Windows is built from the same source package as this
    # machine's Qt (tools/windows-qt).
    debian_package(libqt6core6 qt)
    set(DUCT_NOTICE_QT_SOURCE_VERSION ${qt_SOURCE_VERSION})
    string(REGEX REPLACE "-[^-]*$" "" DUCT_NOTICE_QT_UPSTREAM ${DUCT_NOTICE_QT_SOURCE_VERSION})
    file_lines(DUCT_NOTICE_QT_FILES ${qt_files})
    set(DUCT_NOTICE_QT_COPYRIGHT "${qt_COPYRIGHT}")

    list(GET translations 0 first)
    debian_package_of(${first} translations_package)
    debian_package(${translations_package} translations)
    set(DUCT_NOTICE_TRANSLATIONS_PACKAGE ${translations_package})
    set(DUCT_NOTICE_TRANSLATIONS_VERSION ${translations_VERSION})
    set(DUCT_NOTICE_TRANSLATIONS_SOURCE ${translations_SOURCE})
    set(DUCT_NOTICE_TRANSLATIONS_SOURCE_VERSION ${translations_SOURCE_VERSION})
    set(DUCT_NOTICE_TRANSLATIONS_COPYRIGHT "${translations_COPYRIGHT}")
    set(names)
    foreach(translation IN LISTS translations)
        get_filename_component(name ${translation} NAME)
        list(APPEND names "translations\\${name}")
    endforeach()
    file_lines(DUCT_NOTICE_TRANSLATION_FILES ${names})

    # The runtime's files by the package they come from, each package's
    # record once.
    set(packages)
    foreach(file IN LISTS runtime_files)
        debian_package_of(${file} package)
        get_filename_component(name ${file} NAME)
        list(APPEND packages ${package})
        list(APPEND files_of_${package} ${name})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(DUCT_NOTICE_RUNTIME_FILES)
    set(DUCT_NOTICE_RUNTIME_COPYRIGHTS)
    set(rule "===========================================================================")
    foreach(package IN LISTS packages)
        debian_package(${package} runtime)
        file_lines(lines ${files_of_${package}})
        string(APPEND DUCT_NOTICE_RUNTIME_FILES
            "${lines}:\n        ${package} ${runtime_VERSION} (source package ${runtime_SOURCE} ${runtime_SOURCE_VERSION})\n")
        string(APPEND DUCT_NOTICE_RUNTIME_COPYRIGHTS
            "${rule}\nDebian's copyright record of ${package}\n${rule}\n\n${runtime_COPYRIGHT}\n")
    endforeach()

    file(READ /usr/share/common-licenses/LGPL-3 DUCT_NOTICE_LGPL3)
    file(READ /usr/share/common-licenses/GPL-3 DUCT_NOTICE_GPL3)
    # Windows' line ends, for every editor there, in the records too.
    set(template ${CMAKE_CURRENT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt.in)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    file(READ ${template} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${out} "${text}")
endfunction()
