#pragma once

#include <string>
#include <utility>
#include <vector>

// Writes files into a folder (made when missing) as one: each text goes to a temporary file beside its
// name, flushed to the disk, and only when every one is written do they take the names; if one cannot,
// those already in place are put back, so the folder holds either all the old files or all the new
// ones. A FIFO, a device or a folder in a file's place is refused. The error (BladImportu) names the
// file.
void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pliki);
