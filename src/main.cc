// varnhold: converts USERLOG.BBS in the current directory into USERLOG.DBF.
// It reads no configuration and, of the environment, only what the console
// takes (TERM, NO_COLOR); its only arguments ask for its usage or its version.

#include "platform/process.h"
#include "run/command_line.h"
#include "run/conversion_driver.h"

int main(int argc, char** argv) {
  varnhold::HandleArguments(argc, argv);
  varnhold::StartPlatform();
  varnhold::RunConversion();
}
