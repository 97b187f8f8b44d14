// Applying a chosen fan: its dimensions by maker, from what the candidate
// carries, the fan's model code and the program's own tables; the motor of a
// GEBHARDT plug fan from the GEBHARDT fan table.

#include "sections/fans/ui/VentilView.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "sections/fans/VentMandata.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

bool CVentilView::ZiehlBaseFromTable() const
{
    const CVentMandata *v = m_pVent;
    return v && v->marca == CVentMandata::ZiehlAbegg && GetOptionValue(QStringLiteral("RH_BASAMENTO_INTABELLA")) == 1.0
           && v->SERIE == 6 && GetOptionValue(QStringLiteral("ZIEHLSERIE")) == 0.0;
}

void CVentilView::ApplyFanDimensions(int row)
{
    CVentMandata *v = m_pVent;
    RISVENT &c = v->DATIVENT;
    const int reduction = int(std::trunc(GetOptionValue(QStringLiteral("RIDUZIONEANTIVIBRANTE"))));
    // The maker's own dimension columns of the result row: this grid shows
    // none, so they start empty and the lookups below fill them.
    v->QUOTAF = v->Q1 = v->LHORZ = v->RAGGIOVENT = v->QUOTAVENT1 = v->QUOTAVENT2 = v->QUOTAVENT5 = 0;
    v->POSALBEROX = v->POSALBEROY = 0;
    v->LBOCCA = v->ABOCCA = v->ALTVENT = 0;
    v->PESOVENT = 0;
    v->LBASEMOT = v->marca == CVentMandata::Comefri ? 0 : int(c.dimensione1);
    v->DIAMALB1 = v->DIAMALB2 = v->DIAMALB3 = v->DIAMALB4 = 0;
    v->QUOTATAB1 = v->QUOTATAB2 = v->QUOTATAB3 = v->QUOTATAB4 = v->QUOTATAB5 = v->QUOTATAB6 = v->QUOTATAB7 = 0;
    v->QUOTAVENT8 = v->QUOTAVENT9 = 0;
    v->INDICETAB = -1;

    // ZIEHL ABEGG: the fan table, else the built-in table of its wheel.
    bool ziehlFilled = false;
    if (v->marca == CVentMandata::ZiehlAbegg) {
        if (!ZiehlBaseFromTable() && !(ziehlFilled = v->SetDimDaCodice())) {
            int w[7];
            if ((ziehlFilled = CVentMandata::PlugTableRow(c.DIAM, w))) {
                v->LBOCCA = (v->SERIE == 2 ? w[2] : w[1]) - reduction;
                v->ABOCCA = v->LBOCCA;
                c.dimensioneVentola = w[6];
                v->QUOTAVENT6 = w[3];
                v->ALTVENT = v->SERIE == 2 ? w[5] : w[4];
            }
        }
        v->RAGGIOVENT = c.DIAM / 2;
    }
    v->SELPOS = row;
    if (v->marca != CVentMandata::ZiehlAbegg) {
        v->QUOTAVENT7 = 0;
        v->Y3VENT = 0;
    }
    // A GEBHARDT housed fan weighs what the service gives for it.
    if (v->marca == CVentMandata::Gebhardt && v->TIPOPALE != 3)
        v->PESOVENT = c.dimensione4;
    if (v->TIPOPALE != 3)
        v->SetDimTabella(v->DIAMPORTA);
    // A GEBHARDT plug fan: the sizes its table row gave the candidate, then its code.
    if (v->marca == CVentMandata::Gebhardt && v->TIPOPALE == 3) {
        v->ALTVENT = int(c.dimensione2);
        v->LHORZ = int(c.dimensione3);
        v->LBOCCA = v->ABOCCA = int(c.dimensione5) - reduction;
        v->LBASEMOT = int(c.valoreMotore);
        if (c.dimensione4 > 0)
            v->PESOVENT = c.dimensione4;
        v->SetDimDaCodice();
    }
    if (v->marca == CVentMandata::Punker || v->marca == CVentMandata::Ferrari) {
        v->SetDimDaCodice();
        if (v->marca == CVentMandata::Punker)
            c.dimensione3 = v->LHORZ;
    }
    // ZIEHL ABEGG without a row: the sizes FANSELECT gave, as the result
    // row shows them; its weight where the fan table gave none (a table
    // weight also says whether it holds the motor).
    if (v->marca == CVentMandata::ZiehlAbegg) {
        if (!ziehlFilled) {
            v->ALTVENT = int(RowNumber(row, ColDim2));
            v->LBASEMOT = int(RowNumber(row, ColDim1));
            v->LHORZ = int(RowNumber(row, ColDim3));
        }
        if (v->PESOVENT == 0)
            v->PESOVENT = RowNumber(row, ColDim4);
    }
    // EBMPAPST: the sizes its fan table gave the candidate; an outlet the
    // record does not give is the plug-fan table's of its wheel.
    if (v->marca == CVentMandata::EbmPapst) {
        int w[7];
        if (c.dimensione5 > 0)
            v->LBOCCA = v->ABOCCA = int(c.dimensione5);
        else if (v->TIPOPALE == 3 && CVentMandata::PlugTableRow(c.DIAM, w))
            v->LBOCCA = v->ABOCCA = w[1];
        if (c.dimensione1 > 0)
            v->LBASEMOT = int(c.dimensione1);
        if (c.dimensione3 > 0)
            v->LHORZ = int(c.dimensione3);
        if (c.dimensione2 > 0)
            v->ALTVENT = int(c.dimensione2);
        if (c.dimensione4 > 0)
            v->PESOVENT = c.dimensione4;
    }
}

void CVentilView::SelectGebhardtMotor()
{
    // The poles follow the model's second "-"; the power is the fan table's
    // for the fan's table code; the motor is that make-1 motor.
    CVentMandata *v = m_pVent;
    const QString d = v->DATIVENT.descrizione;
    const qsizetype first = d.indexOf(QLatin1Char('-'));
    const qsizetype second = first >= 0 ? d.indexOf(QLatin1Char('-'), first + 1) : -1;
    const int poles = second >= 0 && second + 1 < d.size() ? d.at(second + 1).digitValue() : -1;
    const QString code = CVentMandata::GebhardtFanTableCode(v->DATIVENT.descrizione2, d, v->GetValAccessorio(194) == 517);
    m_motors.clear();
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    double power = -1;
    if (!code.isEmpty() && poles > 0
        && q.prepare(qv::sqlFor(q, QStringLiteral("SELECT POWER FROM [ventilatori GEBHARDT] WHERE CODE = ? AND ATTIVO <> 0")))) {
        q.addBindValue(code);
        if (q.exec() && q.next())
            power = q.value(0).toDouble();
    }
    if (!(power > 0) || !std::isfinite(power)) {
        v->TESTOVENT = UserText(3479003, QStringLiteral("Motor info not found"));
        v->DATIMOTORE.IDMOTORE = -1;
        return;
    }
    const double p = std::round(power * 100.0) / 100.0;
    QSqlQuery m(db);
    m.setForwardOnly(true);
    if (m.prepare(qv::sqlFor(m, QStringLiteral("SELECT * FROM MOTORI WHERE DITTA = ? AND POLI = ? AND KW >= ? AND KW <= ? "
                                               "AND ATTIVO <> 0 ORDER BY KW")))) {
        m.addBindValue(1);
        m.addBindValue(QString::number(poles));
        m.addBindValue(p - 0.005);
        m.addBindValue(p + 0.005);
        bool slide = false;
        if (m.exec() && m.next()) {
            const infoMotore motor = MotorOfRow(m.record(), 1, slide);
            if (slide)
                m_motors.append(motor);
        }
    }
    const int type = poles == 2 ? 0 : poles == 4 ? 1 : poles == 6 ? 2 : 3;
    const int item = m_motor->findData(type);
    if (item >= 0)
        m_motor->setCurrentIndex(item);
    m_motor->setEnabled(false);
    v->DATIMOTORE.MOTORE = type;
    OnMotorTypeChanged();
    // The plug fan's electrical input is the service's figure.
    const infoMotore &chosen = v->DATIMOTORE;
    if (chosen.rend1 > 0 && chosen.IDMOTORE >= 0) {
        double p1 = v->DATIVENT.potenzaElettrica;
        if (v->DOPPIO == 1 && v->PERC > 0)
            p1 = 100.0 / v->PERC * p1;
        v->m_dPotenza1 = v->m_dPotenza2 = v->m_dPotenzaUnita = p1;
    }
}
