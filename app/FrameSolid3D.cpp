// The unit's solid model from the main window.

#include "app/MainFrame.h"

#include "solid3d/ui/Dlg3DIntegration.h"

void CMainFrame::OnCreateModel3D()
{
    if (!IsCommandEnabled(3496001))
        return;
    qv::Show3DIntegration(offer(), this);
}
