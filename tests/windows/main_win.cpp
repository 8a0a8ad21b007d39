// The Windows tests' own main: besides the tests, a helper mode that dies inside a data write.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/data_files.h"
#include "platform/data_folder.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--kill-inside-write") == 0) {
    SetDataFolderForTests(std::string(argv[2]));
    const std::vector<uint8_t> next(616, 77);
    SetDataWriteFaultForTests(DataWriteFault::KILL, 308);
    WriteDataFile("vLra.dat", next.data(), 616);
    return 1;  // never reached: the write kills the process with exit code 9
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
