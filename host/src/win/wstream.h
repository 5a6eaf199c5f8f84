#pragma once
// What the host knows of a stream it opened: its mode, for the wide functions.
#include <cstdio>

namespace host::win {

struct StreamMode {
  bool text = true;      // CRLF -> LF on wide reading
  bool utf8Bom = false;  // ccs=UTF-8: a byte-order mark at the start is skipped
};

// The mode of a stream opened by _wfopen; other streams read as UTF-8 text without a mark.
StreamMode streamMode(FILE* f);

}  // namespace host::win
