// varnhold: converts USERLOG.BBS in the current directory into USERLOG.DBF.
// It reads no environment and no configuration; its only arguments ask for
// its usage or its version.

#include "platform/process.h"
#include "run/command_line.h"
#include "run/conversion_driver.h"

int main(int argc, char** argv) {
  varnhold::HandleArguments(argc, argv);
  varnhold::StartPlatform();
  varnhold::RunConversion();
}
