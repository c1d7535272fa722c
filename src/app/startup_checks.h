#pragma once
// What a run is checked for before anything starts or is written: the shipped data folder and
// the files the command line names. Each problem is one message naming the path and what is
// wrong; the program refuses to start (exit code 2) when there is any.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/options.h"

namespace wt {

class ShippedData;

// The shipped data must hold every language's text file, the twelve word files and the
// building requirements, each readable and not empty. `shown` names the data folder in the
// messages.
std::vector<std::string> data_file_problems(const ShippedData& shipped, const std::string& shown);

// --input must be a readable file; --dump, --record and --screenshot must be writable files
// (an existing file, or a new one in an existing, writable folder).
std::vector<std::string> path_problems(const Options& options);

}  // namespace wt
