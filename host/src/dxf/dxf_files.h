#pragma once
// Files of the drawing layer, reached through the host's file access (sandbox paths,
// "\" or "/" separators, case-insensitive fallback).
#include <string>

namespace dxf {

bool readFileBytes(const wchar_t* path, std::string& bytes);
bool writeFileBytes(const wchar_t* path, const std::string& bytes);

}  // namespace dxf
