/*
 * Registers the runtime-class chain CAcUiDialog → CAdUiDialog → CAdUiBaseDialog → CDialog.
 * Template lookup searches only the resource handle given at construction when there is one, and
 * otherwise uses CDialog's lookup.
 */
#include "acuidialog.h"

#include "afxresource.h"

IMPLEMENT_DYNAMIC(CAdUiBaseDialog, CDialog)
IMPLEMENT_DYNAMIC(CAdUiDialog, CAdUiBaseDialog)
IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)

CAdUiBaseDialog::CAdUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resource)
    : CDialog(templateId, parent), resource_(resource) {}

const HostDialogTemplate* CAdUiBaseDialog::findTemplate(UINT templateId) const {
  if (resource_) return hostFindDialogTemplateIn(resource_, templateId);
  return CDialog::findTemplate(templateId);
}
