#include "OpisBledu.h"

#include <cstring>

std::string OpisBledu(int kod) {
  // The reentrant form: threads of a run may fail at once.
  char bufor[256];
  return ::strerror_r(kod, bufor, sizeof bufor);
}
