# The notices shipped beside DuctCalc.exe (THIRD-PARTY-NOTICES.txt.in): what
# each shipped library is, its licence and where its source is, from the
# records of the Debian packages the files come from.
find_program(DPKG_QUERY dpkg-query REQUIRED)

# The Debian package PACKAGE: VAR_VERSION, VAR_SOURCE and VAR_SOURCE_VERSION
# (its source package), VAR_BUILT_USING (the source packages whose code it
# was built with, as "NAME (= VERSION)", separated by ", "), and
# VAR_COPYRIGHT (the text of its copyright record).
function(debian_package package var)
    execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${Version};\${source:Package};\${source:Version};\${Built-Using}" ${package}
        OUTPUT_VARIABLE record COMMAND_ERROR_IS_FATAL ANY)
    list(GET record 0 version)
    list(GET record 1 source)
    list(GET record 2 source_version)
    list(GET record 3 built_using)
    file(READ /usr/share/doc/${package}/copyright copyright)
    set(${var}_VERSION ${version} PARENT_SCOPE)
    set(${var}_SOURCE ${source} PARENT_SCOPE)
    set(${var}_SOURCE_VERSION ${source_version} PARENT_SCOPE)
    set(${var}_BUILT_USING "${built_using}" PARENT_SCOPE)
    set(${var}_COPYRIGHT "${copyright}" PARENT_SCOPE)
endfunction()

# Where Debian's archive keeps the source package SOURCE, into VAR.
function(debian_pool_url source var)
    if(source MATCHES "^lib")
        string(SUBSTRING ${source} 0 4 folder)
    else()
        string(SUBSTRING ${source} 0 1 folder)
    endif()
    set(${var} https://deb.debian.org/debian/pool/main/${folder}/${source}/ PARENT_SCOPE)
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
# TRANSLATIONS the files on this machine that are shipped; QT_OPTIONS and
# QT_SOURCE_PATCH the files Qt for Windows is built by.
function(write_notices out qt_files runtime_files translations qt_options qt_source_patch)
    # The Qt for Windows is built from the same source package as this
    # machine's Qt (tools/windows-qt).
    debian_package(libqt6core6 qt)
    set(DUCT_NOTICE_QT_SOURCE_VERSION ${qt_SOURCE_VERSION})
    string(REGEX REPLACE "-[^-]*$" "" DUCT_NOTICE_QT_UPSTREAM ${DUCT_NOTICE_QT_SOURCE_VERSION})
    file_lines(DUCT_NOTICE_QT_FILES ${qt_files})
    set(DUCT_NOTICE_QT_COPYRIGHT "${qt_COPYRIGHT}")
    # How it was built, from the files tools/windows-qt builds it by: its
    # configure options (without their comments), the libraries of which
    # they have Qt use its own copies, and its change to the source.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qt_options} ${qt_source_patch})
    file(STRINGS ${qt_options} options REGEX "^[^#]")
    set(DUCT_NOTICE_QT_OPTIONS)
    set(bundled)
    foreach(option IN LISTS options)
        string(APPEND DUCT_NOTICE_QT_OPTIONS "    ${option}\n")
        if(option MATCHES "^-DFEATURE_system_(.+)=OFF$")
            list(APPEND bundled ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(JOIN bundled ", " DUCT_NOTICE_QT_BUNDLED)
    file(READ ${qt_source_patch} DUCT_NOTICE_QT_SOURCE_PATCH)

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
        debian_pool_url(${runtime_SOURCE} url)
        string(APPEND DUCT_NOTICE_RUNTIME_FILES
            "${lines}:\n        ${package} ${runtime_VERSION},\n"
            "        from the source package ${runtime_SOURCE} ${runtime_SOURCE_VERSION},\n"
            "        ${url}\n")
        # gcc-mingw-w64 holds only how to build GCC for MinGW-w64: the
        # source packages it was built with hold GCC's own source.
        string(REPLACE ", " ";" built_using "${runtime_BUILT_USING}")
        foreach(used IN LISTS built_using)
            if(NOT used MATCHES "^([^ ]+) \\(= ([^)]+)\\)$")
                message(FATAL_ERROR "${package}: Built-Using '${used}' is not 'NAME (= VERSION)'")
            endif()
            debian_pool_url(${CMAKE_MATCH_1} url)
            string(APPEND DUCT_NOTICE_RUNTIME_FILES
                "        built with the source of the source package ${CMAKE_MATCH_1} ${CMAKE_MATCH_2},\n"
                "        ${url}\n")
        endforeach()
        string(APPEND DUCT_NOTICE_RUNTIME_COPYRIGHTS
            "${rule}\nDebian's copyright record of ${package}\n${rule}\n\n${runtime_COPYRIGHT}\n")
    endforeach()

    file(READ /usr/share/common-licenses/LGPL-3 DUCT_NOTICE_LGPL3)
    file(READ /usr/share/common-licenses/GPL-3 DUCT_NOTICE_GPL3)
    # Windows' line ends, in the records too, and UTF-8 with a byte-order
    # mark: every Notepad reads that as UTF-8, older ones guess otherwise.
    set(template ${CMAKE_CURRENT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt.in)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    file(READ ${template} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 bom)
    file(WRITE ${out} "${bom}${text}")
endfunction()
