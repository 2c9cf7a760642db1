// The program's main: hands over to WinMain as Windows would.
#include "app/winmain.h"
#include "platform/win32_window.h"

#include <string>

int main(const int argc, char** const argv) {
  // WinMain is given the command line without the program's name; it does not read it.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
