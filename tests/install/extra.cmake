# Installing into a scratch folder and building the Debian package take seconds each.
set(TEST_LABELS slow)
# Every one of them installs from the same build tree (its install manifest is one file).
set(TEST_RESOURCE_LOCK build_tree_install)
