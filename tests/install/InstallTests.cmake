# The program as installed: the build goes into a temporary prefix once, and the tests then check
# the installed tree and programs, the desktop entry, the AppStream data and the manual pages.
set(NETREL_TEST_PREFIX ${CMAKE_BINARY_DIR}/install-test)
set(NETREL_TEST_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

add_test(NAME netrel_install
         COMMAND bash ${NETREL_TEST_SCRIPTS}/install_into.sh ${CMAKE_BINARY_DIR} ${NETREL_TEST_PREFIX})
set_tests_properties(netrel_install PROPERTIES FIXTURES_SETUP netrel_installed)

set(installed_python_module "")
if(NETREL_PYTHON)
    set(installed_python_module ${NETREL_PYTHON_LOCAL_DIR}/$<TARGET_FILE_NAME:netrel_python>)
endif()
add_test(NAME netrel_installed_tree
         COMMAND bash ${NETREL_TEST_SCRIPTS}/installed_tree.sh ${NETREL_TEST_PREFIX}
                 ${NETREL_APP_ID} ${PROJECT_VERSION} ${CMAKE_INSTALL_LIBDIR}
                 ${PROJECT_SOURCE_DIR}/tests/cli/formats/towns_igraph.graphml
                 "${installed_python_module}")
add_test(NAME netrel_desktop_entry_valid
         COMMAND desktop-file-validate
                 ${NETREL_TEST_PREFIX}/share/applications/${NETREL_APP_ID}.desktop)
# The screenshot's address is checked for its form only: the tests use no network.
add_test(NAME netrel_appstream_valid
         COMMAND appstreamcli validate --no-net
                 ${NETREL_TEST_PREFIX}/share/metainfo/${NETREL_APP_ID}.metainfo.xml)
set(NETREL_INSTALLED_TESTS netrel_installed_tree netrel_desktop_entry_valid netrel_appstream_valid)

# The manual page of a program renders without warnings and tells what its --help tells; the
# program's sources show which options it knows.
function(netrel_add_manual_tests program source_dir)
    set(page ${NETREL_TEST_PREFIX}/share/man/man1/${program}.1.gz)
    # man prints groff's warnings on standard error and still succeeds: any output fails.
    add_test(NAME ${program}_manual_renders_cleanly
             COMMAND sh -c "out=$(MANWIDTH=80 man --warnings -l '${page}' 2>&1 >/dev/null) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }")
    add_test(NAME ${program}_help_matches_manual
             COMMAND bash ${NETREL_TEST_SCRIPTS}/help_matches_manual.sh
                     ${NETREL_TEST_PREFIX}/bin/${program} ${page} ${source_dir})
    set_tests_properties(${program}_manual_renders_cleanly ${program}_help_matches_manual
                         PROPERTIES FIXTURES_REQUIRED netrel_installed)
endfunction()
netrel_add_manual_tests(netrel ${PROJECT_SOURCE_DIR}/app)
netrel_add_manual_tests(netrel-cli ${PROJECT_SOURCE_DIR}/cli)

set_tests_properties(${NETREL_INSTALLED_TESTS} PROPERTIES FIXTURES_REQUIRED netrel_installed)
