# Installing into a scratch folder and building the Debian package take seconds each.
set(TEST_LABELS slow)
