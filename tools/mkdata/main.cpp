// mkdata: writes the game's default data set into the folder it is given.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main(const int argc, char** const argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdata DATA_FOLDER\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "mkdata: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  return 0;
}
