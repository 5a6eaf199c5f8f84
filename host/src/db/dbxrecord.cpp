/*
 * Stores an xrecord's resbuf chain as one packed byte block instead of a linked chain. pack
 * measures the chain, then writes each value as its restype, a fixed part and, for strings and
 * binary chunks, their contents. forEachValue walks that layout back one value at a time; unpack
 * builds a new chain from it and dxfOutFields writes values straight from it. The copy constructor
 * copies the block byte for byte.
 */
#include "dbxrecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <utility>

#include "dbfiler.h"
#include "gepnt3d.h"

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject)

namespace {

// The bytes of a value of each kind; strings and binary chunks add their contents.
size_t fixedSize(ResbufKind kind) {
  switch (kind) {
    // A string's fixed part is its 32-bit character count; a binary chunk's is its stated short
    // clen plus the 32-bit count of bytes actually stored.
    case ResbufKind::String: return sizeof(std::uint32_t);
    case ResbufKind::Binary: return sizeof(short) + sizeof(std::uint32_t);
    case ResbufKind::Point: return sizeof(ads_real) * 3;
    case ResbufKind::Real: return sizeof(ads_real);
    case ResbufKind::Short: return sizeof(short);
    case ResbufKind::Long: return sizeof(Adesk::Int32);
    case ResbufKind::Int64: return sizeof(Adesk::Int64);
    case ResbufKind::Name: return sizeof(Adesk::LongPtr) * 2;
    default: return sizeof(ads_u_val);  // kept whole, as a copy of the buffer keeps it
  }
}

// Marks a null string pointer, kept apart from an empty string, whose count is 0.
constexpr std::uint32_t kNullString = 0xFFFFFFFFu;

std::uint32_t stringLength(const resbuf* rb) {
  return rb->resval.rstring ? static_cast<std::uint32_t>(std::wcslen(rb->resval.rstring)) : kNullString;
}

std::uint32_t binaryLength(const resbuf* rb) {
  const auto& b = rb->resval.rbinary;
  // A chunk with no buffer, or with a clen of zero or less, stores no bytes, though its clen is
  // still packed.
  return b.buf && b.clen > 0 ? static_cast<std::uint32_t>(b.clen) : 0;
}

void put(unsigned char*& at, const void* from, size_t n) {
  if (n) std::memcpy(at, from, n);
  at += n;
}

void get(const unsigned char*& at, void* to, size_t n) {
  if (n) std::memcpy(to, at, n);
  at += n;
}

// The bytes of the chain packed, and their count.
struct PackedData {
  std::unique_ptr<unsigned char[]> bytes;
  std::uint32_t size = 0;
};

// The first pass sums the exact size so the block is allocated once; the second writes in the same
// order. With a 2-byte short and ACHAR, a short followed by the string "abc" packs as 2+2 and
// 2+4+6 bytes, 16 in all.
PackedData pack(const resbuf* chain) {
  size_t size = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const ResbufKind kind = acutResbufKind(rb->restype);
    size += sizeof(short) + fixedSize(kind);
    if (kind == ResbufKind::String && stringLength(rb) != kNullString) size += stringLength(rb) * sizeof(ACHAR);
    if (kind == ResbufKind::Binary) size += binaryLength(rb);
  }
  // make_unique_for_overwrite leaves the bytes uninitialised; the second pass writes exactly the
  // count summed above, so none is left unset.
  PackedData data{size > 0 ? std::make_unique_for_overwrite<unsigned char[]>(size) : nullptr,
                  static_cast<std::uint32_t>(size)};
  unsigned char* at = data.bytes.get();
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const ResbufKind kind = acutResbufKind(rb->restype);
    put(at, &rb->restype, sizeof(short));
    const ads_u_val& v = rb->resval;
    if (kind == ResbufKind::String) {
      const std::uint32_t n = stringLength(rb);
      put(at, &n, sizeof n);
      if (n != kNullString) put(at, v.rstring, n * sizeof(ACHAR));
    } else if (kind == ResbufKind::Binary) {
      const std::uint32_t n = binaryLength(rb);
      put(at, &v.rbinary.clen, sizeof(short));
      put(at, &n, sizeof n);
      put(at, v.rbinary.buf, n);
    } else {
      // Other kinds copy only the leading fixedSize bytes of the union.
      put(at, &v, fixedSize(kind));
    }
  }
  return data;
}

// One packed value, as the walk over the data finds it: the bytes of a string (without its
// end) or binary chunk stay in the data.
struct Packed {
  short restype = 0;
  ResbufKind kind = ResbufKind::None;
  ads_u_val fixed{};  // the value of other kinds
  const unsigned char* bytes = nullptr;
  std::uint32_t length = 0;  // characters of a string, bytes of a binary chunk
  bool nullString = false;
  short clen = 0;  // a binary chunk's stated length
};

// Calls `fn` with each value of the data in order.
template <class Fn>
void forEachValue(const unsigned char* data, std::uint32_t size, Fn&& fn) {
  const unsigned char* at = data;
  const unsigned char* end = at + size;
  // Lengths and fixed parts are read with memcpy through get, so their positions in the block need
  // no alignment.
  while (at < end) {
    Packed v;
    get(at, &v.restype, sizeof v.restype);
    v.kind = acutResbufKind(v.restype);
    if (v.kind == ResbufKind::String) {
      get(at, &v.length, sizeof v.length);
      // A null string comes back with length 0 and nullString set, so unpack can leave rstring
      // alone.
      v.nullString = v.length == kNullString;
      if (v.nullString) v.length = 0;
      // bytes points into the block, so a Packed is usable only while the block lives.
      v.bytes = at;
      at += v.length * sizeof(ACHAR);
    } else if (v.kind == ResbufKind::Binary) {
      get(at, &v.clen, sizeof(short));
      get(at, &v.length, sizeof v.length);
      v.bytes = at;
      at += v.length;
    } else {
      get(at, &v.fixed, fixedSize(v.kind));
    }
    fn(v);
  }
}

// A chain of separately allocated buffers, which the caller releases with acutRelRb.
resbuf* unpack(const unsigned char* data, std::uint32_t size) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool failed = false;
  forEachValue(data, size, [&](const Packed& p) {
    // After the first acutNewRb failure every later value is skipped, and the chain built so far
    // is still returned.
    resbuf* rb = failed ? nullptr : acutNewRb(p.restype);
    if (!rb) {
      failed = true;
      return;
    }
    *tail = rb;
    tail = &rb->rbnext;
    ads_u_val& v = rb->resval;
    if (p.kind == ResbufKind::String) {
      // For a null string, rstring is left as acutNewRb left it.
      if (p.nullString) return;
      // Room for one extra character, because the packed data leaves out the terminator.
      v.rstring = static_cast<ACHAR*>(std::malloc((p.length + 1) * sizeof(ACHAR)));
      if (v.rstring) {
        std::memcpy(v.rstring, p.bytes, p.length * sizeof(ACHAR));
        v.rstring[p.length] = 0;
      }
    } else if (p.kind == ResbufKind::Binary) {
      v.rbinary.clen = p.clen;
      if (p.length > 0) {
        v.rbinary.buf = static_cast<char*>(std::malloc(p.length));
        if (v.rbinary.buf) std::memcpy(v.rbinary.buf, p.bytes, p.length);
      }
    } else {
      std::memcpy(&v, &p.fixed, fixedSize(p.kind));
    }
  });
  return head;
}

}  // namespace

// An empty xrecord leaves data_ empty; any other block is duplicated byte for byte.
AcDbXrecord::AcDbXrecord(const AcDbXrecord& other) : AcDbObject(other), size_(other.size_) {
  if (size_ == 0) return;
  data_ = std::make_unique_for_overwrite<unsigned char[]>(size_);
  std::memcpy(data_.get(), other.data_.get(), size_);
}

AcDbXrecord::~AcDbXrecord() = default;

AcRxObject* AcDbXrecord::clone() const { return new AcDbXrecord(*this); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*db*/) const {
  if (!chain) return Acad::eNullObjectPointer;
  *chain = nullptr;
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  *chain = unpack(data_.get(), size_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*db*/) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  PackedData packed = pack(&chain);
  // The old block is released when data_ is replaced.
  data_ = std::move(packed.bytes);
  size_ = packed.size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbXrecord");
  filer->writeInt16(static_cast<AcDb::DxfCode>(280), 1);
  // The values are written from the data, without a chain of buffers; a string is ended in
  // a buffer of its own (the data's characters need not be aligned).
  std::wstring text;
  forEachValue(data_.get(), size_, [&](const Packed& p) {
    auto code = static_cast<AcDb::DxfCode>(p.restype);
    switch (p.kind) {
      case ResbufKind::String:
        // resize supplies the terminator that the packed characters lack, and reuses one buffer
        // for every string.
        text.resize(p.length);
        if (p.length) std::memcpy(text.data(), p.bytes, p.length * sizeof(ACHAR));
        filer->writeString(code, text.c_str());
        break;
      case ResbufKind::Real: filer->writeDouble(code, p.fixed.rreal); break;
      case ResbufKind::Short: filer->writeInt16(code, p.fixed.rint); break;
      case ResbufKind::Long: filer->writeInt32(code, p.fixed.rlong); break;
      case ResbufKind::Binary: {
        decltype(ads_u_val::rbinary) chunk{};
        chunk.clen = p.clen;
        // The filer gets a pointer into the block itself; const_cast only matches the chunk's
        // field type.
        chunk.buf = p.length ? const_cast<char*>(reinterpret_cast<const char*>(p.bytes)) : nullptr;
        filer->writeBChunk(code, chunk);
        break;
      }
      case ResbufKind::Int64: filer->writeInt64(code, p.fixed.mnInt64); break;
      case ResbufKind::Point:
        filer->writePoint3d(code, AcGePoint3d(p.fixed.rpoint[0], p.fixed.rpoint[1], p.fixed.rpoint[2]));
        break;
      case ResbufKind::Name: {
        AcDbObjectId id;
        // The id is rebuilt from the first element of the stored ads_name.
        id.setFromOldId(p.fixed.rlname[0]);
        filer->writeObjectId(code, id);
        break;
      }
      // Kinds with no case here write nothing.
      default: break;
    }
  });
  return filer->filerStatus();
}
