#include "dxf_writer.h"

#include <cstdio>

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

void TagSink::handle(int code, unsigned long long h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", h);
  tag(code, buf);
}

void AsciiTagWriter::tag(int code, std::string_view value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d\n", code);
  out_ += buf;
  // A line end inside a value would break the pairing of lines (host texts arrive encoded
  // already; this guards values from anywhere else).
  if (value.find_first_of("\r\n") == std::string_view::npos) out_ += value;
  else out_ += encodeCarets(value);
  out_ += '\n';
}

}  // namespace dxf
