# The installed layout of the programs and the Debian package made from it
# (cpack, or "cmake --build build --target package").
#
#   /usr/lib/vesk-library/   vesk-library, vesk, vesk-print, vesk-library.html, Langs/,
#                            VeskPdfDecoration.so (qpdf, loaded by a print)
#   /usr/bin/                links to the two programs
#   /usr/share/vesk-library/ sample/ (the sample library's book files), screenshots/
#
# The programs find their language modules, help pages and the sample from
# their own folder, as they do in the build tree (bin/, share/).

set(VESK_PROGRAM_FOLDER lib/vesk-library)

install(TARGETS vesk vesk-print vesk-library RUNTIME DESTINATION ${VESK_PROGRAM_FOLDER})
get_property(language_modules GLOBAL PROPERTY VESK_LANG_MODULES)
install(TARGETS ${language_modules} LIBRARY DESTINATION ${VESK_PROGRAM_FOLDER}/Langs)
install(TARGETS vesk_pdf_decoration LIBRARY DESTINATION ${VESK_PROGRAM_FOLDER})
install(FILES ${PROJECT_BINARY_DIR}/bin/vesk-library.html DESTINATION ${VESK_PROGRAM_FOLDER})
install(DIRECTORY ${PROJECT_BINARY_DIR}/bin/Langs/ DESTINATION ${VESK_PROGRAM_FOLDER}/Langs FILES_MATCHING PATTERN "*.html")
foreach(program vesk vesk-library)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../${VESK_PROGRAM_FOLDER}/${program} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\" SYMBOLIC)")
endforeach()

# The sample library's book files, written from the npm packages quran-json
# and quran-meta (fetched once into a cache outside the tree).
if(VESK_SAMPLE_DATA)
  find_program(VESK_NODE node REQUIRED)
  set(sample ${PROJECT_BINARY_DIR}/share/vesk-library/sample)
  set(builder ${PROJECT_SOURCE_DIR}/tools/sample-library)
  add_custom_command(
    OUTPUT ${sample}/books.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${sample}
    # The packages are fetched first, so that a failed fetch stops the build
    # with npm's message.
    COMMAND bash -c "set -e; packages=$(\"${builder}/fetch-packages.sh\"); \"${VESK_NODE}\" \"${builder}/build-books.mjs\" --packages \"$packages\" --out \"${sample}\""
    DEPENDS ${builder}/build-books.mjs ${builder}/fetch-packages.sh
    COMMENT "Writing the sample library's book files"
    VERBATIM)
  add_custom_target(vesk_sample ALL DEPENDS ${sample}/books.txt)
  install(DIRECTORY ${sample} DESTINATION share/vesk-library)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk-library)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vesk library developers")
set(CPACK_PACKAGE_CONTACT "Vesk library developers <developers@vesk-library.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digital library for reading and searching Quran and hadith books")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Vesk library reads and searches a collection of Arabic-script reference
books: Quran text and hadith collections with footnotes, printed page
numbers, sections and a table of contents. Books are browsed in a library
tree, read as one long page, and searched with a query language whose hits
are ranked and highlighted; plain spelling finds the Uthmani text.

The package holds the desktop program vesk-library, the command-line tool
vesk for importing books and searching from scripts, and a sample library:
the Quran in Arabic with English, Russian and Turkish translations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linked libraries do not name: the window system's plug-ins, the web
# engine's helper process and the Arabic fonts the style sheets ask for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6webenginecore6-bin, fonts-hosny-amiri, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
