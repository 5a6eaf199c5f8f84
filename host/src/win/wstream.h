#pragma once
// What the host knows of a stream it opened: its mode, for the wide functions.
#include <cstdio>

namespace host::win {

struct StreamMode {
  bool text = true;      // CRLF -> LF on wide reading
  bool crlf = false;     // LF -> CRLF on wide writing (text-mode streams of _wfopen)
  bool utf8Bom = false;  // ccs=UTF-8: a byte-order mark at the start is skipped
  // A mark may stand before the next character: set when the stream is opened or moved,
  // cleared once the next wide read has looked, so that lines are read without asking the
  // file for its position each time.
  bool markPending = false;
};

// The mode of a stream opened by _wfopen; other streams read as UTF-8 text without a mark.
StreamMode streamMode(FILE* f);
// Sets whether a mark may stand before the next character (streams of _wfopen with ccs only).
void setMarkPending(FILE* f, bool pending);

}  // namespace host::win
