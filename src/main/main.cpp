#include "base/Log.h"

int main() {
  orv::logInfo("orvane starting");
  return 0;
}
