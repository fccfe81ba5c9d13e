#pragma once
// A whole file's bytes, read with the C library alone: the browser build carries no iostreams, whose
// locale machinery would be a tenth of its download.

#include <optional>
#include <string>

namespace klonkaro {

// None when the file cannot be opened or read; a folder cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace klonkaro
