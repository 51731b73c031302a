#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What writes a file's text, piece by piece, into what it is given.
using TPisanie = std::function<void(std::string_view)>;
using TTrescPliku = std::function<void(const TPisanie& pisz)>;

// Writes files into a folder (made when missing) as one: each text goes to a temporary file beside its
// name, flushed to the disk, and only when every one is written do they take the names; if one cannot,
// those already in place are put back, so the folder holds either all the old files or all the new
// ones. A FIFO, a device or a folder in a file's place is refused. The error (BladImportu) names the
// file.
void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, TTrescPliku>>& pliki);
