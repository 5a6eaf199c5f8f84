/*
 * Builds the message of a DxfError from the file, position and reason, and keeps those three parts
 * alongside it.
 */
#include "dxf_error.h"

namespace dxf {

static std::string describe(const std::string& file, long line, const std::string& reason, bool binary) {
  std::string where = file.empty() ? std::string("<memory>") : file;
  // A position of zero or less is left out; binary files count bytes, so "a.dxf", 40, binary gives
  // "a.dxf, byte 40: reason".
  if (line > 0) where += binary ? ", byte " + std::to_string(line) : ", line " + std::to_string(line);
  return where + ": " + reason;
}

DxfError::DxfError(std::string file, long line, std::string reason, bool binary)
    : std::runtime_error(describe(file, line, reason, binary)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace dxf
