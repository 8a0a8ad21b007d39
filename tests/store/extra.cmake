# The tests see which sound effects the records code asks for (see store_test_support.cpp).
target_link_options(${TEST_TARGET} PRIVATE -Wl,--wrap=_Z10PlayEffectii)
