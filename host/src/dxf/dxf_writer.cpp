#include "dxf_writer.h"

#include <algorithm>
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
  char digits[16];
  const auto width = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
  const size_t pad = width < 3 ? 3 - width : 0;
  char* p = room(pad + width + value.size() + 2);
  for (size_t i = 0; i < pad; ++i) *p++ = ' ';
  p = std::copy_n(digits, width, p);
  *p++ = '\n';
  p = std::copy_n(value.data(), value.size(), p);
  *p++ = '\n';
  size_ = static_cast<size_t>(p - out_.data());
  if (drain_ && size_ >= kBlock) flush();
}

char* AsciiTagWriter::room(size_t n) {
  if (out_.size() - size_ < n) out_.resize(std::max(out_.size() * 2, size_ + n + 256));
  return out_.data() + size_;
}

std::string AsciiTagWriter::take() {
  out_.resize(size_);
  size_ = 0;
  return std::move(out_);
}

void AsciiTagWriter::flush() {
  if (!drain_ || size_ == 0) return;
  drain_->write(result());
  size_ = 0;
}

}  // namespace dxf
