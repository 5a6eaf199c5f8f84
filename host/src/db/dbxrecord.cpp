#include "dbxrecord.h"

#include "dbfiler.h"

ACRX_DEFINE_MEMBERS(AcDbXrecord, AcDbObject)

AcDbXrecord::AcDbXrecord(const AcDbXrecord& other) : AcDbObject(other), chain_(acutCopyRbChain(other.chain_)) {}

AcDbXrecord::~AcDbXrecord() {
  if (chain_) acutRelRb(chain_);
}

AcRxObject* AcDbXrecord::clone() const { return new AcDbXrecord(*this); }

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*db*/) const {
  if (!chain) return Acad::eNullObjectPointer;
  *chain = nullptr;
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  *chain = acutCopyRbChain(chain_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*db*/) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  resbuf* copy = acutCopyRbChain(&chain);
  if (chain_) acutRelRb(chain_);
  chain_ = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbXrecord");
  filer->writeInt16(static_cast<AcDb::DxfCode>(280), 1);
  for (const resbuf* rb = chain_; rb; rb = rb->rbnext) {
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
  return filer->filerStatus();
}
