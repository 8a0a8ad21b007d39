// The files and folders named on the command line, checked before the game starts so that a
// run that could not write its output fails at once instead of after the whole run.
#pragma once
#include <string>

#include "platform/options.h"

// Creates the shots folder when missing. False with a message naming the option and the
// problem when --resources or --data-dir is not a folder or --wav, --record or --shots cannot be
// written.
bool CheckLaunchPaths(const LaunchOptions& options, std::string* error);
