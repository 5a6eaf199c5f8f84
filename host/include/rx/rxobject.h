#pragma once
// The root of the host's run-time classes and the class descriptions that let code test
// an object's exact class (isA) or its kind (isKindOf) without C++ RTTI.
#include <string>
#include <type_traits>

#include "adesk.h"

class AcRxObject;

class AcRxClass {
 public:
  using Factory = AcRxObject* (*)();

  // Registers the description under its name; the host keeps every description for the
  // whole session, so an id or name seen once can always be resolved.
  AcRxClass(const ACHAR* name, AcRxClass* parent, Factory factory = nullptr);
  AcRxClass(const AcRxClass&) = delete;
  AcRxClass& operator=(const AcRxClass&) = delete;

  const ACHAR* name() const { return name_.c_str(); }
  AcRxClass* myParent() const { return parent_; }
  // True for the class itself and for every class it derives from.
  bool isDerivedFrom(const AcRxClass* other) const;
  // A new default object of the class, or nullptr for abstract classes.
  AcRxObject* create() const { return factory_ ? factory_() : nullptr; }

  // The description registered under an exact class name, or nullptr.
  static AcRxClass* find(const ACHAR* name);

 private:
  std::wstring name_;
  AcRxClass* parent_;
  Factory factory_;
};

namespace acrx_detail {
// The factory of ACRX_DEFINE_MEMBERS: creatable classes get one, abstract ones none.
template <class T>
constexpr AcRxClass::Factory factoryFor() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return []() -> AcRxObject* { return new T(); };
  else
    return nullptr;
}
// One description per class, created on first use (also during static initialisation)
// and never destroyed, so it outlives every object of the class.
AcRxClass* makeClass(const ACHAR* name, AcRxClass* parent, AcRxClass::Factory factory);
}  // namespace acrx_detail

// Inside the class body of every run-time class.
#define ACRX_DECLARE_MEMBERS(CLS)                                                                        \
 public:                                                                                                 \
  static AcRxClass* desc();                                                                              \
  static CLS* cast(const AcRxObject* obj) {                                                              \
    return obj && obj->isKindOf(CLS::desc()) ? const_cast<CLS*>(static_cast<const CLS*>(obj)) : nullptr; \
  }                                                                                                      \
  AcRxClass* isA() const override

// In one source file per class, after the class is complete.
#define ACRX_DEFINE_MEMBERS(CLS, PARENT)                                                                            \
  AcRxClass* CLS::desc() {                                                                                          \
    static AcRxClass* const cls = acrx_detail::makeClass(L## #CLS, PARENT::desc(), acrx_detail::factoryFor<CLS>()); \
    return cls;                                                                                                     \
  }                                                                                                                 \
  AcRxClass* CLS::isA() const { return CLS::desc(); }

class AcRxObject {
 public:
  AcRxObject() = default;
  virtual ~AcRxObject() = default;

  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* obj) { return const_cast<AcRxObject*>(obj); }
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const { return cls && isA()->isDerivedFrom(cls); }

  // A new copy owned by the caller, or nullptr when the class cannot be copied.
  virtual AcRxObject* clone() const { return nullptr; }

 protected:
  AcRxObject(const AcRxObject&) = default;
  AcRxObject& operator=(const AcRxObject&) = default;
};
