#pragma once
// Result codes, entity names, points and result-buffer chains of the host's C interface.
#include "adesk.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef Adesk::LongPtr ads_name[2];
typedef ads_real* ads_pointp;
typedef Adesk::LongPtr* ads_namep;

enum { X = 0, Y = 1, Z = 2 };

// Result codes (host values).
constexpr int RTNONE = 5000;
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RTORINT = 5008;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;
constexpr int RTLE = 5017;
constexpr int RTNIL = 5019;
constexpr int RTT = 5021;
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005;

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  Adesk::LongPtr rlname[2];
  Adesk::Int32 rlong;
  Adesk::Int64 mnInt64;
  struct ads_binary {
    short clen;
    char* buf;
  } rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val resval;
};

// What a restype stores, by the host's code ranges (DXF group codes for XRecords,
// RT codes for the editor).
enum class ResbufKind { None, String, Point, Real, Short, Long, Int64, Name, Binary, Handle };
ResbufKind acutResbufKind(int restype);

// One allocator for every string and chain the host hands out: the malloc family,
// so acutDelString, acutRelRb and free() all release them.
struct resbuf* acutNewRb(int restype);
int acutRelRb(struct resbuf* chain);
struct resbuf* acutBuildList(int restype, ...);
int acutNewString(const ACHAR* source, ACHAR*& copy);
int acutDelString(ACHAR*& text);
// A deep copy of a chain (strings and binary chunks included).
struct resbuf* acutCopyRbChain(const struct resbuf* chain);

inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
inline void ads_name_set(const ads_name from, ads_name to) {
  to[0] = from[0];
  to[1] = from[1];
}
inline void ads_name_clear(ads_name name) { name[0] = name[1] = 0; }
inline bool ads_name_nil(const ads_name name) { return name[0] == 0 && name[1] == 0; }
inline void ads_point_set(const ads_point from, ads_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}
#define acdbNameSet ads_name_set
#define acdbNameClear ads_name_clear
#define acdbNameNil ads_name_nil
#define acdbNameEqual ads_name_equal
#define acdbPointSet ads_point_set
