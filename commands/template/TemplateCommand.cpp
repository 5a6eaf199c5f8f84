// VEMTRAX_TEMPLATE: a description template written from the drawing's own entities.
#include <deque>
#include <memory>

#include "acdocman.h"
#include "acedads.h"
#include "acuifiledialog.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/Prompts.h"
#include "commands/frame/Selection.h"
#include "commands/template/TemplateText.h"
#include "dbapserv.h"
#include "dbentity.h"
#include "dbopen.h"
#include "engine/identity/EntityDefinition.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/SysVarValue.h"
#include "model/TextUtil.h"
#include "windows.h"

namespace {

// The save dialog asks before replacing an existing file, refuses a folder that does not exist and
// asks before creating a new file.
constexpr DWORD kSaveFlags =
    0x2 /*OFN_OVERWRITEPROMPT*/ | 0x800 /*OFN_PATHMUSTEXIST*/ | 0x2000 /*OFN_CREATEPROMPT*/;

// Asks for the name pattern; false when the command ends (no answer, or a refused pattern).
bool askNamePattern() {
  CString prompt;
  prompt.Format(L"Format<%s>: ", PromptDefaults::templateFormat.c_str());
  std::wstring answer;
  if (!askName(prompt.GetString(), answer)) return false;
  // An empty answer keeps the current default pattern and lets the command go on.
  if (answer.empty()) return true;
  // A refused pattern ends the command and leaves the previous default in place.
  if (!isValidNamePattern(answer)) {
    acutPrintf(L"Error: invalid format (%%T/%%t, %%i are required).\n");
    return false;
  }
  // The accepted pattern becomes the default shown next time, and it is what this run passes on as
  // the name pattern.
  PromptDefaults::templateFormat = answer;
  return true;
}

// Entities that cannot be opened are skipped, and the collector drops untyped definitions,
// anonymous or unnamed blocks and duplicates, so there can be fewer definitions than ids.
std::deque<ObjectDefinition> definitionsOf(const EntityIdList& ids) {
  DefinitionCollector collected;
  EntityDefinitionReader reader;
  for (const AcDbObjectId& id : ids) {
    ObjectDefinition definition;
    {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      if (!entity) continue;
      reader.read(definition, entity.object());
    }
    collected.add(std::move(definition));
  }
  return collected.take();
}

// The drawing's user tables in dictionary order; the "ODEMUDATA" entry is not created.
std::vector<TemplateTable> userTables() {
  std::vector<TemplateTable> tables;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (!database) return tables;
  const AcDbObjectId odDictionaryId = findODDictionary(database);
  // With no working database or no Object Data dictionary the template gets no table outlines.
  if (odDictionaryId.isNull()) return tables;
  std::vector<std::wstring> names;
  listTableNames(database, names, kListTables);
  for (const std::wstring& name : names) {
    std::unique_ptr<ODStoredTable> stored;
    // Names that are not user tables, or whose stored table cannot be read, are passed over.
    if (!isUserTableName(name) || readStoredTable(&odDictionaryId, stored, name) != AcMap::kOk)
      continue;
    tables.push_back({name, stored->columns});
  }
  return tables;
}

std::vector<SysVarValue> unitVariables() {
  std::vector<SysVarValue> variables;
  for (const wchar_t* name : {L"INSUNITS", L"LUPREC"}) {
    SysVarValue variable(name);
    variable.read();
    variables.push_back(variable);
  }
  return variables;
}

void warnSkipped(const std::wstring& object, const std::wstring& text) {
  acutPrintf(L"warning: '%s' cannot be written to a description, object '%s' skipped\n",
             text.c_str(), object.c_str());
}

// The command writes a description rather than reading one, so it runs with none loaded.
FrameOptions withoutDescription() {
  FrameOptions options;
  options.needsDescription = false;
  return options;
}

}  // namespace

void cmdTemplate() {
  runCommand(withoutDescription(), g_currentDescription, [] {
    EntityIdList ids;
    if (!gatherSelection(SelectionSource::ImpliedInteractiveOrModelSpace, ids)) return;
    filterByLayerState(ids);
    if (ids.empty()) return;
    // The pattern is asked before the file dialog, so a refused pattern ends the command before
    // any file is chosen.
    if (!askNamePattern()) return;
    CAcUiFileDialog dialog(FALSE, L"txt", nullptr, kSaveFlags, L"Text files (*.txt)|*.txt||",
                           nullptr);
    if (dialog.DoModal() != IDOK) return;
    const std::wstring path = dialog.GetPathName().GetString();

    TemplateInput input;
    const AcApDocument* document = acDocManager->curDocument();
    // With no current document the dependency lines name an empty path.
    input.drawingPath = document ? document->fileName() : L"";
    input.variables = unitVariables();
    input.namePattern = PromptDefaults::templateFormat;
    input.definitions = definitionsOf(ids);
    input.tables = userTables();
    const TemplateText result = buildTemplateText(std::move(input), warnSkipped);

    // writeTemplateFile has already removed an incomplete file when it returns false.
    if (!writeTemplateFile(path, result.text)) {
      CString message;
      message.Format(L"Error: unable to open '%s'.\n", path.c_str());
      MessageBox(nullptr, message.GetString(), L"Error", MB_ICONERROR);
      return;
    }
    // written counts definitions after duplicates and skipped ones are left out, so ten entities
    // of three kinds print "Completed: 3/10".
    acutPrintf(L"Completed: %i/%i\n", result.written, static_cast<int>(ids.size()));
  });
}
