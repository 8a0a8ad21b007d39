# The records code's date and sound requests are taken over by the tests (see store_test_support.cpp).
target_link_options(${TEST_TARGET} PRIVATE -Wl,--wrap=_Z9LocalDatev -Wl,--wrap=_Z10PlayEffectii)
