// The main window's sheet-metal commands: the unit's XML description, the
// sheet-metal pane of production mode and the part exports.

#include "app/MainFrame.h"

#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "production/UnitXml.h"

#include <QAction>
#include <QApplication>

void CMainFrame::buildSheetMetalCommands()
{
    addCommand(nullptr, 3495001, Text(3495001, QStringLiteral("Genera XML")));
    connect(m_actions.value(3495001), &QAction::triggered, this, [this] { OnGenerateXml(); });
}

bool CMainFrame::OnGenerateXml(const QString &folder)
{
    COffer *o = offer();
    if (!o)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qv::production::UnitXmlResult r = qv::production::WriteUnitXml(*o, folder);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        qv::MessageBox(r.error, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_lastXmlFile = r.path;
    return true;
}
