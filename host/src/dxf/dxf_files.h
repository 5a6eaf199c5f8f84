#pragma once
// Files of the drawing layer, reached through the host's file access (sandbox paths,
// "\" or "/" separators, case-insensitive fallback).
#include <string>

namespace dxf {

bool readFileBytes(const wchar_t* path, std::string& bytes);

// Replaces the file with `bytes` or leaves it as it was: the bytes go to a temporary file
// in the same folder, which is flushed to the disk and then renamed over the target.
// On failure `cause` (when given) says why, e.g. "the folder does not exist".
bool writeFileBytes(const wchar_t* path, const std::string& bytes, std::string* cause = nullptr);

}  // namespace dxf
