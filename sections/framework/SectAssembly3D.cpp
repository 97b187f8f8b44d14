// The section's sheet-metal parts in the unit's solid model: each part the
// section marks for assembly is placed once per reference that the master
// table [assembly info] gives for the section's kind.

#include "sections/framework/BaseSect.h"

#include "core/SqlDialect.h"
#include "sections/framework/Integrator3D.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlQuery>
#include <QVariant>

void CBaseSect::GetAssemblyInfo(double, const QString &, int module, double, C3DIntegrator *generator)
{
    if (!generator || !generator->m_bLamiere)
        return;
    qv::UnitAccess *unit = Unit();
    const double t = unit ? double(unit->GetPanelThickness2x(0) / 2) : 0.0;
    QSqlDatabase db = qv::sectMachinesDb();
    qint16 n = 0;
    for (qsizetype i = 0; i < m_aLamiere.size() && generator->m_bRunning; ++i) {
        const CQuotaLamiera &part = m_aLamiere.at(i);
        // Not a part of the section's kind 6, nor a sheet of no area (its
        // quantity), nor one the installation leaves unmarked.
        if (part.tipo == 6 || (part.superficie == 0.0 && part.tipo == 2) || !part.flags54[1])
            continue;
        // A part without its count of placements is not placed, nor a sheet
        // whose flat size its formulas leave empty.
        if (part.valori.size() <= 14 || !(part.valori.at(0) > 0) || !(part.valori.at(1) > 0))
            continue;
        m_nLamieraCorrente = qint16(i);
        const int count = int(part.valori.at(14));
        for (int r = 1; r <= count && generator->m_bRunning; ++r) {
            if (!db.isOpen())
                break;
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT POSX, POSY, POSZ, ORIZ, ROTX, ROTY, ROTZ, PX, PY, PZ, TIPO "
                                                   "FROM [assembly info] WHERE idsezione = ? AND partname = ? "
                                                   "AND reference = ?")));
            q.addBindValue(int(m_nTipo));
            q.addBindValue(part.nome.trimmed());
            q.addBindValue(r);
            if (!q.exec() || !q.next())
                continue;
            if (q.value(10).toInt() != 2)
                continue;
            const double x = EvalFormula(q.value(0).toString()) + t;
            const double y = EvalFormula(q.value(1).toString());
            const double z = EvalFormula(q.value(2).toString());
            const int rotx = q.value(4).toInt();
            generator->BuildPanelsForModule(module, part, x, y, z, double(rotx), q.value(5).toDouble(),
                                            q.value(6).toDouble(), n, q.value(3).toInt(), rotx, 0);
            ++n;
        }
    }
}
