/*
 * Tables of message handlers built by macros. DECLARE_MESSAGE_MAP declares two functions;
 * BEGIN_MESSAGE_MAP and END_MESSAGE_MAP define them around a static array of entries, each made by
 * VTX_ENTRY from a captureless lambda, and link the table to the base class's table. The lambda
 * casts the window back to the class that declared the map and calls its member handler.
 */
#pragma once
// Message maps: each window class lists the messages it handles; a message that a class does not
// list goes to its base class's map, and finally to the window's default handling. Handlers are
// named by member pointers (&Class::handler). Entries for reflected messages are seen by the
// control that sent a notification, before its parent.
#include "afxgeometry.h"
#include "commctrl.h"

class CWnd;

// An entry is picked by message, notification code and the id range idFirst to idLast; ON_COMMAND
// uses the same id for both.
struct HostMessageEntry {
  UINT message;  // WM_..., or kHostReflect + WM_COMMAND / WM_NOTIFY
  UINT code;     // notification code of WM_COMMAND and WM_NOTIFY entries
  UINT idFirst;
  UINT idLast;
  // Handles the message; false when the entry declines it (the search goes on).
  bool (*handler)(CWnd* self, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

struct HostMessageMap {
  // A function rather than a pointer, so the base's static table is reached through its
  // GetThisMessageMap call.
  const HostMessageMap* (*base)();
  const HostMessageEntry* entries;  // ends with an entry whose handler is null
};

// Reflected entries are offset from the plain messages so they never match them: WM_COMMAND
// (0x0111) becomes 0xBD11 and WM_NOTIFY (0x004E) becomes 0xBC4E.
constexpr UINT kHostReflect = 0xBC00;

// The macro ends in a protected section, so members declared after it are protected unless an
// access specifier follows; GetMessageMap's override requires the base to declare it virtual.
#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const HostMessageMap* GetThisMessageMap();     \
  const HostMessageMap* GetMessageMap() const override; \
                                                        \
 protected:

// Opens both function bodies and the array; the entries placed between this and END_MESSAGE_MAP
// end in commas. ThisClass is what VTX_SELF casts to.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const HostMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const HostMessageMap* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                         \
    typedef baseClass TheBaseClass;                                                     \
    static_cast<void>(sizeof(ThisClass));                                               \
    static const HostMessageEntry entries[] = {
// Adds the terminating entry with a null handler, then a static map, so each call returns the same
// table.
#define END_MESSAGE_MAP()                                                     \
  { 0, 0, 0, 0, nullptr }                                                     \
  }                                                                           \
  ;                                                                           \
  static const HostMessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                                \
  }

// Only valid when self really is a ThisClass object.
#define VTX_SELF (static_cast<ThisClass*>(self))
// A captureless lambda converts to the handler pointer; it answers true unless the body itself
// returns false, as ON_NOTIFY_REFLECT_EX does.
#define VTX_ENTRY(message, code, first, last, body)                                                            \
  {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last),     \
   [](CWnd* self, WPARAM wParam, LPARAM lParam, LRESULT* result) -> bool {                                     \
     static_cast<void>(self), static_cast<void>(wParam), static_cast<void>(lParam), static_cast<void>(result); \
     body;                                                                                                     \
     return true;                                                                                              \
   }},

// OnCreate's answer becomes the message result; -1 fails the creation.
#define ON_WM_CREATE() \
  VTX_ENTRY(WM_CREATE, 0, 0, 0, *result = VTX_SELF->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() VTX_ENTRY(WM_DESTROY, 0, 0, 0, VTX_SELF->OnDestroy())
#define ON_WM_SIZE() \
  VTX_ENTRY(WM_SIZE, 0, 0, 0, VTX_SELF->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SIZING()                                                                                           \
  VTX_ENTRY(WM_SIZING, 0, 0, 0, VTX_SELF->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); \
            *result = TRUE)
// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a point left of or above the window stays
// negative.
#define VTX_MOUSE(message, name) \
  VTX_ENTRY(message, 0, 0, 0,    \
            VTX_SELF->name(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
#define ON_WM_LBUTTONDOWN() VTX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VTX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_MOUSEMOVE() VTX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_KEYDOWN() \
  VTX_ENTRY(WM_KEYDOWN, 0, 0, 0, VTX_SELF->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SETFOCUS() \
  VTX_ENTRY(WM_SETFOCUS, 0, 0, 0, VTX_SELF->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
  VTX_ENTRY(WM_KILLFOCUS, 0, 0, 0, VTX_SELF->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))

#define ON_MESSAGE(message, memberFxn) VTX_ENTRY(message, 0, 0, 0, *result = (VTX_SELF->*(memberFxn))(wParam, lParam))
#define ON_COMMAND(id, memberFxn) VTX_ENTRY(WM_COMMAND, 0, id, id, (VTX_SELF->*(memberFxn))())
// The handler gets the command id: with a range 100 to 109, command 104 calls it with 104.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
  VTX_ENTRY(WM_COMMAND, 0, idFirst, idLast, (VTX_SELF->*(memberFxn))(static_cast<UINT>(LOWORD(wParam))))
#define ON_CONTROL(code, id, memberFxn) VTX_ENTRY(WM_COMMAND, code, id, id, (VTX_SELF->*(memberFxn))())
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
  VTX_ENTRY(WM_NOTIFY, code, id, id, (VTX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), result))
// Reflected entries carry ids 0 to 0, because the control that sent the notification handles it
// itself.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  VTX_ENTRY(kHostReflect + WM_NOTIFY, code, 0, 0, (VTX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), result))
// The parent sees the notification too when the handler answers FALSE.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)     \
  VTX_ENTRY(kHostReflect + WM_NOTIFY, code, 0, 0, \
            if (!(VTX_SELF->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), result)) return false)
#define ON_CONTROL_REFLECT(code, memberFxn) VTX_ENTRY(kHostReflect + WM_COMMAND, code, 0, 0, (VTX_SELF->*(memberFxn))())
