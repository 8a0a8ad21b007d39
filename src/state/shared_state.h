// One reset for everything this folder holds.
#pragma once

// Puts every global of the shared state back as the program starts with it.
void ResetSharedState();
