#pragma once
// An object that holds a chain of result buffers (application data).
#include <cstdint>
#include <memory>

#include "adsdef.h"
#include "dbobject.h"

class AcDbXrecord : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbXrecord);

 public:
  AcDbXrecord() = default;
  ~AcDbXrecord() override;
  // A deep copy of the chain, in no database.
  AcRxObject* clone() const override;

  // A copy the caller frees with acutRelRb; nullptr for an empty record.
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* db = nullptr) const;
  // Needs write access; replaces the whole content. Restypes are kept as given.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* db = nullptr);
  bool isEmpty() const { return size_ == 0; }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcDbXrecord(const AcDbXrecord& other);

  // The items packed one after another in one allocation (restype, then the value as its
  // kind stores it): a drawing holds many small records, which a chain of separately
  // allocated buffers would make several times larger. Chains are built for callers that ask.
  // Held by its bytes and their count alone, which no record needs to grow.
  std::unique_ptr<unsigned char[]> data_;
  std::uint32_t size_ = 0;
};
