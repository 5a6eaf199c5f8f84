#pragma once
// A DXF file that cannot be read: the message names the file and the line.
#include <stdexcept>
#include <string>

namespace dxf {

class DxfError : public std::runtime_error {
 public:
  // `line` is a line number for ASCII files and a byte offset for binary ones (`binary`).
  DxfError(std::string file, long line, std::string reason, bool binary = false);
  const std::string& file() const { return file_; }
  long line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  long line_;
  std::string reason_;
};

}  // namespace dxf
