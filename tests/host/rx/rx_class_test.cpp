/*
 * Checks the runtime class system. The declare and define macros give each test class one
 * description, with a name and a parent, and objects answer isA, isKindOf and cast by walking that
 * parent chain. It also covers create for concrete and abstract classes, lookup, insert and
 * removal by name in the system registry, and the dynamic linker's per-application lock and
 * MDI-aware records, which are keyed by address.
 */
#include <gtest/gtest.h>

#include "rxdict.h"
#include "rxdlinkr.h"
#include "rxobject.h"

// Test classes live outside an anonymous namespace: their descriptions are registered by name.
class RxBase : public AcRxObject {
  ACRX_DECLARE_MEMBERS(RxBase);
};
class RxLeft : public RxBase {
  ACRX_DECLARE_MEMBERS(RxLeft);
};
class RxRight : public RxBase {
  ACRX_DECLARE_MEMBERS(RxRight);
};
class RxAbstract : public AcRxObject {
  ACRX_DECLARE_MEMBERS(RxAbstract);

 public:
  virtual void pure() = 0;
};

// The second argument names the parent. That chain is what isKindOf and isDerivedFrom walk in the
// tests below.
ACRX_DEFINE_MEMBERS(RxBase, AcRxObject)
ACRX_DEFINE_MEMBERS(RxLeft, RxBase)
ACRX_DEFINE_MEMBERS(RxRight, RxBase)
ACRX_DEFINE_MEMBERS(RxAbstract, AcRxObject)

TEST(RxClass, OneDescriptionPerClassNamedAfterIt) {
  // desc() returns the same description object on every call.
  EXPECT_EQ(RxLeft::desc(), RxLeft::desc());
  EXPECT_STREQ(RxLeft::desc()->name(), L"RxLeft");
  EXPECT_STREQ(AcRxObject::desc()->name(), L"AcRxObject");
  EXPECT_EQ(RxLeft::desc()->myParent(), RxBase::desc());
  EXPECT_EQ(RxBase::desc()->myParent(), AcRxObject::desc());
  // AcRxObject is the root, so its parent is null and every walk up the chain stops there.
  EXPECT_EQ(AcRxObject::desc()->myParent(), nullptr);
  EXPECT_EQ(AcRxClass::find(L"RxRight"), RxRight::desc());
  EXPECT_EQ(AcRxClass::find(L"NoSuchClass"), nullptr);
}

TEST(RxClass, ExactClassAndKindFollowTheParents) {
  RxLeft left;
  const AcRxObject& obj = left;
  EXPECT_EQ(obj.isA(), RxLeft::desc());
  struct Case {
    AcRxClass* cls;
    bool kind;
  };
  // RxRight is a sibling and RxAbstract sits on another branch, so neither is a kind of RxLeft.
  const Case cases[] = {{RxLeft::desc(), true},
                        {RxBase::desc(), true},
                        {AcRxObject::desc(), true},
                        {RxRight::desc(), false},
                        {RxAbstract::desc(), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(obj.isKindOf(c.cls), c.kind) << c.cls->name();
    EXPECT_EQ(RxLeft::desc()->isDerivedFrom(c.cls), c.kind) << c.cls->name();
  }
  // A null class is never matched.
  EXPECT_FALSE(obj.isKindOf(nullptr));
}

TEST(RxClass, CastGivesNullForOtherKinds) {
  RxLeft left;
  EXPECT_EQ(RxBase::cast(&left), &left);
  EXPECT_EQ(RxLeft::cast(&left), &left);
  EXPECT_EQ(RxRight::cast(&left), nullptr);
  EXPECT_EQ(RxLeft::cast(nullptr), nullptr);
}

TEST(RxClass, CreatableClassesHaveAFactory) {
  // create returns an object on the heap that the caller owns, which is why it is deleted below.
  AcRxObject* made = RxRight::desc()->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), RxRight::desc());
  delete made;
  // RxAbstract has a pure virtual member, so its description has no factory and create returns
  // null.
  EXPECT_EQ(RxAbstract::desc()->create(), nullptr);
}

TEST(RxRegistry, KnowsTheLinkerAndNothingUnknown) {
  AcRxDictionary* registry = acrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry, acrxSysRegistry());
  EXPECT_NE(acrxDynamicLinker, nullptr);
  EXPECT_EQ(registry->at(L"NoSuchService"), nullptr);
  EXPECT_EQ(registry->at(nullptr), nullptr);

  RxLeft service;
  // atPut returns the entry the key held before, which is null for a new key.
  EXPECT_EQ(registry->atPut(L"TestService", &service), nullptr);
  EXPECT_EQ(registry->at(L"TestService"), &service);
  // service lives on the stack, so it is taken out of the registry before the test ends. The check
  // after it shows the name is gone.
  EXPECT_EQ(registry->remove(L"TestService"), &service);
  EXPECT_EQ(registry->at(L"TestService"), nullptr);
}

TEST(RxDynamicLinker, RecordsUnlockAndMdiAwarenessPerApplication) {
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // Applications are keyed by pointer; the two locals give two distinct keys.
  int app = 0, other = 0;
  // An application the linker has not seen counts as locked and not MDI aware.
  EXPECT_TRUE(linker->isApplicationLocked(&app));
  EXPECT_FALSE(linker->isAppMDIAware(&app));
  EXPECT_TRUE(linker->unlockApplication(&app));
  EXPECT_TRUE(linker->registerAppMDIAware(&app));
  EXPECT_FALSE(linker->isApplicationLocked(&app));
  EXPECT_TRUE(linker->isAppMDIAware(&app));
  EXPECT_TRUE(linker->isApplicationLocked(&other));
  EXPECT_FALSE(linker->unlockApplication(nullptr));
  // Forgetting an application drops its record, so it reads as locked again.
  linker->forgetApplication(&app);
  EXPECT_TRUE(linker->isApplicationLocked(&app));
}
