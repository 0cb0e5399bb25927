# Tests as a build's test file lists them, for every_test_names_its_build:
# two labelled as they must be, and one of each kind it refuses.
add_test(native_alone true)
set_tests_properties(native_alone PROPERTIES LABELS "native")
add_test(cross_package true)
set_tests_properties(cross_package PROPERTIES LABELS "aarch64;package")
add_test(unlabelled true)
add_test(no_build_named true)
set_tests_properties(no_build_named PROPERTIES LABELS "nativ;slow")
add_test(native_and_windows true)
set_tests_properties(native_and_windows PROPERTIES LABELS "native;windows")
