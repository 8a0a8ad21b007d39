// velmora.exe is a window program: started from the Start menu it opens no console. Started from
// a console, its --help and its messages go to that console.
#pragma once

// Connects stdout and stderr to the parent's console when they lead nowhere (kept when redirected).
void AttachParentConsole();
