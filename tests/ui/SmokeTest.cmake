add_test(NAME netrel_xvfb_smoke COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_smoke.sh $<TARGET_FILE:netrel> $<TARGET_FILE:netrel-cli>)
set_tests_properties(netrel_xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
