# The tests see which sound effects the events ask for and which channels they stop.
target_link_options(${TEST_TARGET} PRIVATE -Wl,--wrap=_Z10PlayEffectii -Wl,--wrap=_Z11StopChannelP11SoundEnginei)
