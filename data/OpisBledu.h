#pragma once

#include <string>

// What a system error code means, in words of the process's language (LC_MESSAGES): "No space left on
// device" for ENOSPC. For every file message except the load command's own texts.
std::string OpisBledu(int kod);
