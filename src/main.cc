// varnhold: converts USERLOG.BBS in the current directory into USERLOG.DBF.
// It reads no arguments, no environment and no configuration.

#include "platform/process.h"
#include "run/conversion_driver.h"

int main() {
  varnhold::StartPlatform();
  varnhold::RunConversion();
}
