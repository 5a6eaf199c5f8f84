#include "dbxrecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject)

namespace {

// The bytes of a value of each kind; strings and binary chunks add their contents.
size_t fixedSize(ResbufKind kind) {
  switch (kind) {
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

constexpr std::uint32_t kNullString = 0xFFFFFFFFu;

std::uint32_t stringLength(const resbuf* rb) {
  return rb->resval.rstring ? static_cast<std::uint32_t>(std::wcslen(rb->resval.rstring)) : kNullString;
}

std::uint32_t binaryLength(const resbuf* rb) {
  const auto& b = rb->resval.rbinary;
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

std::vector<unsigned char> pack(const resbuf* chain) {
  size_t size = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const ResbufKind kind = acutResbufKind(rb->restype);
    size += sizeof(short) + fixedSize(kind);
    if (kind == ResbufKind::String && stringLength(rb) != kNullString) size += stringLength(rb) * sizeof(ACHAR);
    if (kind == ResbufKind::Binary) size += binaryLength(rb);
  }
  std::vector<unsigned char> data(size);
  unsigned char* at = data.data();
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
      put(at, &v, fixedSize(kind));
    }
  }
  return data;
}

// A chain of separately allocated buffers, which the caller releases with acutRelRb.
resbuf* unpack(const std::vector<unsigned char>& data) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  const unsigned char* at = data.data();
  const unsigned char* end = at + data.size();
  while (at < end) {
    short restype = 0;
    get(at, &restype, sizeof restype);
    resbuf* rb = acutNewRb(restype);
    if (!rb) break;
    *tail = rb;
    tail = &rb->rbnext;
    const ResbufKind kind = acutResbufKind(restype);
    ads_u_val& v = rb->resval;
    if (kind == ResbufKind::String) {
      std::uint32_t n = 0;
      get(at, &n, sizeof n);
      if (n == kNullString) continue;
      v.rstring = static_cast<ACHAR*>(std::malloc((n + 1) * sizeof(ACHAR)));
      if (v.rstring) {
        std::memcpy(v.rstring, at, n * sizeof(ACHAR));
        v.rstring[n] = 0;
      }
      at += n * sizeof(ACHAR);
    } else if (kind == ResbufKind::Binary) {
      std::uint32_t n = 0;
      get(at, &v.rbinary.clen, sizeof(short));
      get(at, &n, sizeof n);
      if (n > 0) {
        v.rbinary.buf = static_cast<char*>(std::malloc(n));
        if (v.rbinary.buf) std::memcpy(v.rbinary.buf, at, n);
      }
      at += n;
    } else {
      get(at, &v, fixedSize(kind));
    }
  }
  return head;
}

}  // namespace

AcDbXrecord::AcDbXrecord(const AcDbXrecord& other) : AcDbObject(other), data_(other.data_) {}

AcDbXrecord::~AcDbXrecord() = default;

AcRxObject* AcDbXrecord::clone() const { return new AcDbXrecord(*this); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*db*/) const {
  if (!chain) return Acad::eNullObjectPointer;
  *chain = nullptr;
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  *chain = unpack(data_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*db*/) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  data_ = pack(&chain);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbXrecord");
  filer->writeInt16(static_cast<AcDb::DxfCode>(280), 1);
  resbuf* chain = unpack(data_);
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    auto code = static_cast<AcDb::DxfCode>(rb->restype);
    switch (acutResbufKind(rb->restype)) {
      case ResbufKind::String: filer->writeString(code, rb->resval.rstring ? rb->resval.rstring : L""); break;
      case ResbufKind::Real: filer->writeDouble(code, rb->resval.rreal); break;
      case ResbufKind::Short: filer->writeInt16(code, rb->resval.rint); break;
      case ResbufKind::Long: filer->writeInt32(code, rb->resval.rlong); break;
      case ResbufKind::Binary: filer->writeBChunk(code, rb->resval.rbinary); break;
      default: break;  // points and the rest go through the file layer's own writer
    }
  }
  if (chain) acutRelRb(chain);
  return filer->filerStatus();
}
