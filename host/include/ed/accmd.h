#pragma once
// The host's command stack: the commands that modules register, by group.
#include <memory>
#include <string>
#include <vector>

#include "acadstrc.h"
#include "rxdict.h"
#include "windef.h"

// Command flags (host values).
constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x00;
constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x01;
constexpr Adesk::Int32 ACRX_CMD_USEPICKSET = 0x02;
constexpr Adesk::Int32 ACRX_CMD_REDRAW = 0x04;
constexpr Adesk::Int32 ACRX_CMD_NOPERSPECTIVE = 0x08;
constexpr Adesk::Int32 ACRX_CMD_NOMULTIPLE = 0x10;
constexpr Adesk::Int32 ACRX_CMD_NOTILEMODE = 0x20;
constexpr Adesk::Int32 ACRX_CMD_NOPAPERSPACE = 0x40;

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;

class AcEdCommand {
 public:
  AcEdCommand(std::wstring group, std::wstring global, std::wstring local, Adesk::Int32 flags, AcRxFunctionPtr handler,
              int fcode)
      : group_(std::move(group)),
        global_(std::move(global)),
        local_(std::move(local)),
        flags_(flags),
        handler_(handler),
        fcode_(fcode) {}
  const ACHAR* groupName() const { return group_.c_str(); }
  const ACHAR* globalName() const { return global_.c_str(); }
  const ACHAR* localName() const { return local_.c_str(); }
  Adesk::Int32 commandFlags() const { return flags_; }
  AcRxFunctionPtr functionAddr() const { return handler_; }
  int functionCode() const { return fcode_; }

 private:
  std::wstring group_, global_, local_;
  Adesk::Int32 flags_;
  AcRxFunctionPtr handler_;
  int fcode_;
};

class AcEdCommandStack : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);

 public:
  // A global name that exists already (in any group, ignoring case) gives eDuplicateKey.
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
                               AcRxFunctionPtr handler, AcEdUIContext* context = nullptr, int fcode = -1,
                               HINSTANCE resourceHandle = nullptr, AcEdCommand** command = nullptr);
  Acad::ErrorStatus removeCmd(const ACHAR* group, const ACHAR* globalName);
  // Removes every command of the group; eKeyNotFound when the group has none.
  Acad::ErrorStatus removeGroup(const ACHAR* group);
  // By global or local name, ignoring case; nullptr when unknown.
  AcEdCommand* lookupCmd(const ACHAR* name) const;
  AcEdCommand* lookupGlobalCmd(const ACHAR* name) const;

  // Every command, in registration order (the host's own view).
  std::vector<const AcEdCommand*> commands() const;
  std::vector<const AcEdCommand*> commandsOfGroup(const ACHAR* group) const;
  std::vector<std::wstring> groups() const;

 private:
  std::vector<std::unique_ptr<AcEdCommand>> commands_;
};

// The command stack registered under "ACAD_REGISTERED_COMMANDS".
AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds acedRegCmdsPtr()
