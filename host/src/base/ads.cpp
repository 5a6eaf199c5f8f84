/*
 * Result buffers are singly linked through rbnext, and acutResbufKind decides from a type code
 * which union member holds the value and whether that member owns memory from malloc. Allocation,
 * release, deep copy and the variadic builder all classify through acutResbufKind, so a node's
 * restype must keep the kind its value was stored under. String and binary payloads are allocated
 * with malloc and released with free, and chains are freed or copied whole.
 */
#include "adsdef.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

// RT codes in the switch are tried first, and any other code is read as a DXF group code. The
// range tests then run in order and the first match wins, so 1004 and 1005 are kept out of String
// to reach Binary, and 285 lands in the 270-289 Short range. A code that no range matches, such as
// 1060, is stored as Long.
ResbufKind acutResbufKind(int restype) {
  switch (restype) {
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTNIL:
    case RTT: return ResbufKind::None;
    case RTREAL:
    case RTANG:
    case RTORINT: return ResbufKind::Real;
    case RTPOINT:
    case RT3DPOINT: return ResbufKind::Point;
    case RTSHORT: return ResbufKind::Short;
    case RTSTR: return ResbufKind::String;
    case RTENAME:
    case RTPICKS: return ResbufKind::Name;
    case RTLONG: return ResbufKind::Long;
    default: break;
  }
  // DXF group codes.
  int c = restype;
  if ((c >= 0 && c <= 9) || c == 100 || c == 101 || c == 102 || c == 105 || (c >= 300 && c <= 309) ||
      (c >= 410 && c <= 419) || (c >= 430 && c <= 439) || (c >= 470 && c <= 479) || c == 999 ||
      (c >= 1000 && c <= 1009 && c != 1004 && c != 1005))
    return ResbufKind::String;
  if (c >= 320 && c <= 369) return ResbufKind::Name;  // object ids, kept as names
  if (c >= 390 && c <= 399) return ResbufKind::Name;
  if (c >= 480 && c <= 481) return ResbufKind::Name;
  if (c == 1005 || (c >= 310 && c <= 319) || c == 1004) return ResbufKind::Binary;
  if ((c >= 10 && c <= 39) || (c >= 1010 && c <= 1013) || (c >= 110 && c <= 112) || (c >= 1011 && c <= 1013))
    return ResbufKind::Point;
  if ((c >= 40 && c <= 59) || (c >= 140 && c <= 149) || (c >= 460 && c <= 469) || (c >= 1040 && c <= 1042))
    return ResbufKind::Real;
  if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
      (c >= 400 && c <= 409) || c == 1070)
    return ResbufKind::Short;
  if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) return ResbufKind::Long;
  if (c >= 160 && c <= 169) return ResbufKind::Int64;
  if (c >= 280 && c <= 299) return ResbufKind::Short;
  if (c >= 290 && c <= 299) return ResbufKind::Short;
  return ResbufKind::Long;
}

resbuf* acutNewRb(int restype) {
  // calloc zeroes the node, so rbnext starts null and the value is empty; if allocation fails the
  // null is returned as is.
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb) rb->restype = static_cast<short>(restype);
  return rb;
}

static void releaseValue(resbuf* rb) {
  switch (acutResbufKind(rb->restype)) {
    case ResbufKind::String:
      std::free(rb->resval.rstring);
      rb->resval.rstring = nullptr;
      break;
    case ResbufKind::Binary:
      std::free(rb->resval.rbinary.buf);
      rb->resval.rbinary.buf = nullptr;
      break;
    default: break;
  }
}

int acutRelRb(resbuf* chain) {
  while (chain) {
    // The next link is read before the node is freed; a null chain just returns RTNORM.
    resbuf* next = chain->rbnext;
    releaseValue(chain);
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

int acutNewString(const ACHAR* source, ACHAR*& copy) {
  // copy is cleared first so it is null on every failure; n counts the terminator, so L"ab" copies
  // 3 characters.
  copy = nullptr;
  if (!source) return RTERROR;
  size_t n = std::wcslen(source) + 1;
  copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
  if (!copy) return RTERROR;
  std::wmemcpy(copy, source, n);
  return RTNORM;
}

int acutDelString(ACHAR*& text) {
  std::free(text);
  text = nullptr;
  return RTNORM;
}

resbuf* acutCopyRbChain(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // tail always points at the link the next copy goes into, which keeps the copy in source order;
  // an allocation failure stops the loop and returns the nodes made so far.
  for (; chain; chain = chain->rbnext) {
    resbuf* rb = acutNewRb(chain->restype);
    if (!rb) break;
    // The whole union is copied, then owned pointers are replaced with fresh copies so the two
    // chains share no payload; a failed copy leaves that pointer null.
    rb->resval = chain->resval;
    switch (acutResbufKind(chain->restype)) {
      case ResbufKind::String:
        rb->resval.rstring = nullptr;
        if (chain->resval.rstring) acutNewString(chain->resval.rstring, rb->resval.rstring);
        break;
      case ResbufKind::Binary:
        rb->resval.rbinary.buf = nullptr;
        // A buffer with clen of zero or less is not copied, so the copy's buf stays null while
        // clen is kept.
        if (chain->resval.rbinary.buf && chain->resval.rbinary.clen > 0) {
          rb->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(chain->resval.rbinary.clen)));
          if (rb->resval.rbinary.buf)
            std::memcpy(rb->resval.rbinary.buf, chain->resval.rbinary.buf,
                        static_cast<size_t>(chain->resval.rbinary.clen));
        }
        break;
      default: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

resbuf* acutBuildList(int restype, ...) {
  va_list args;
  va_start(args, restype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // Arguments come as a code followed by its value and end at a code of 0 or RTNONE; the kind of
  // each code decides which type is read next, and None kinds read no value.
  for (int code = restype; code != 0 && code != RTNONE; code = va_arg(args, int)) {
    resbuf* rb = acutNewRb(code);
    switch (acutResbufKind(code)) {
      case ResbufKind::String: {
        const ACHAR* s = va_arg(args, const ACHAR*);
        if (s) acutNewString(s, rb->resval.rstring);
        break;
      }
      case ResbufKind::Point: {
        const double* p = va_arg(args, const double*);
        // A null point pointer yields the origin.
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case ResbufKind::Real: rb->resval.rreal = va_arg(args, double); break;
      // Shorts travel as int through the ellipsis, so they are read as int and narrowed.
      case ResbufKind::Short: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
      case ResbufKind::Long: rb->resval.rlong = va_arg(args, Adesk::Int32); break;
      case ResbufKind::Int64: rb->resval.mnInt64 = va_arg(args, Adesk::Int64); break;
      case ResbufKind::Name: {
        const Adesk::LongPtr* n = va_arg(args, const Adesk::LongPtr*);
        if (n) ads_name_set(n, rb->resval.rlname);
        break;
      }
      default: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(args);
  return head;
}
