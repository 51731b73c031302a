#pragma once

#include <string>
#include <utility>
#include <vector>

// Writes files into a folder (made when missing) so that each is there whole or not at all: each text
// goes to a temporary file in the same folder, flushed to the disk, and only when every one is written
// are they renamed over the names, one after another. On a failure the temporary files are removed
// and the error (BladImportu) names the file.
void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pliki);
