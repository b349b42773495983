add_test(NAME netrel_xvfb_smoke COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_smoke.sh $<TARGET_FILE:netrel> $<TARGET_FILE:netrel-cli>)
set_tests_properties(netrel_xvfb_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
foreach(screen 1366x768 1280x1024)
    string(REPLACE "x" ";" size ${screen})
    add_test(NAME netrel_xvfb_side_by_side_${screen}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/xvfb_side_by_side.sh $<TARGET_FILE:netrel> ${size})
    set_tests_properties(netrel_xvfb_side_by_side_${screen} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
