#include "dxf_writer.h"

#include <charconv>

#include "dxf_text.h"

namespace dxf {

void TagSink::text(int code, std::wstring_view value) { tag(code, encodeCarets(toUtf8(value))); }

void TagSink::real(int code, double value) { tag(code, formatDouble(value)); }

void TagSink::integer(int code, long long value) { tag(code, std::to_string(value)); }

void TagSink::point(int code, const double xyz[3], bool with_z) {
  real(code, xyz[0]);
  real(code + 10, xyz[1]);
  if (with_z) real(code + 20, xyz[2]);
}

void TagSink::handle(int code, unsigned long long h) { tag(code, formatHandle(h)); }

namespace {

// Whether a value holds a line end, which would break the pairing of lines.
bool holdsLineEnd(std::string_view value) {
  for (const char c : value)
    if (c == '\n' || c == '\r') return true;
  return false;
}

}  // namespace

void AsciiTagWriter::tag(int code, std::string_view value) {
  // Host texts arrive encoded already; this guards values from anywhere else.
  std::string encoded;
  if (holdsLineEnd(value)) value = encoded = encodeCarets(value);
  // The code right-aligned in three columns, as the format's writers do.
  char line[16] = {' ', ' ', ' '};
  char* end = std::to_chars(line + 3, line + sizeof line - 1, code).ptr;
  const size_t digits = static_cast<size_t>(end - (line + 3));
  *end++ = '\n';
  const char* from = digits < 3 ? line + digits : line + 3;
  out_.append(from, static_cast<size_t>(end - from));
  out_.append(value);
  out_ += '\n';
  if (drain_ && out_.size() >= kBlock) flush();
}

void AsciiTagWriter::flush() {
  if (!drain_ || out_.empty()) return;
  drain_->write(out_);
  out_.clear();
}

void AsciiTagWriter::overwrite(size_t offset, std::string_view text) {
  if (drain_) {
    flush();
    drain_->overwrite(offset, text);
  } else {
    out_.replace(offset, text.size(), text);
  }
}

}  // namespace dxf
