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

void AsciiTagWriter::tag(int code, std::string_view value) {
  // The code right-aligned in three columns, as the format's writers do.
  char buf[16];
  const size_t n = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, code).ptr - buf);
  if (n < 3) out_.append(3 - n, ' ');
  out_.append(buf, n);
  out_ += '\n';
  // A line end inside a value would break the pairing of lines (host texts arrive encoded
  // already; this guards values from anywhere else).
  if (value.find_first_of("\r\n") == std::string_view::npos)
    out_ += value;
  else
    out_ += encodeCarets(value);
  out_ += '\n';
}

}  // namespace dxf
