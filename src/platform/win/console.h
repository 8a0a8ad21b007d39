// velmora.exe is a window program: started from the Start menu it opens no console. Started from
// a console, its --help and its messages go to that console.
#pragma once
#include <string>
#include <vector>

// Connects stdout and stderr to the parent's console when they lead nowhere (kept when redirected).
void AttachParentConsole();

// The program's arguments as UTF-8, from the UTF-16 command line (the C runtime's argv holds the
// ANSI code page's letters). Points argc and argv at them for as long as this lives.
class Utf8Arguments {
 public:
  Utf8Arguments(int* argc, char*** argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};
