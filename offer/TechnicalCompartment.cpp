// The technical compartment of a unit: its row, its length along the wet
// sections, its transport module and the side it stands on; the roof wall of
// a sheet-metal roof; the largest heat-recovery width.

#include "offer/TechnicalCompartment.h"

#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/DamperMaterials.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the whole program run: LoadVaniTecnici and SetVaniTecnici replace it, and VaniTecnici
// hands out a reference to this very list, so a later load changes what a holder of that reference
// sees.
QList<qv::InfoVanoTecnico> g_vani;

// Section type that CalcLunghezzaVano looks past when it searches for a section's neighbours.
constexpr int kJunction = 25;

} // namespace

namespace qv {

const QList<InfoVanoTecnico> &VaniTecnici() { return g_vani; }

bool LoadVaniTecnici(const QSqlDatabase &machines)
{
    g_vani.clear();
    if (!machines.isOpen())
        return false;
    QSqlQuery q(machines);
    q.setForwardOnly(true);
    // The columns are read by position below, so their order here must match the indexes given to
    // q.value().
    if (!q.exec(sqlFor(q, QStringLiteral("SELECT IDVANO, IDDESCR, TIPO, ABBONDANZA, IDTESTO, LARGHEZZA "
                                         "FROM [VANI TECNICI] ORDER BY IDVANO"))))
        return false;
    QList<InfoVanoTecnico> rows;
    while (q.next()) {
        InfoVanoTecnico r;
        r.codice = q.value(0).toInt();
        r.idDescr = q.value(1).toInt();
        r.tipo = q.value(2).toInt();
        r.abbondanza = q.value(3).toInt();
        r.idTesto = q.value(4).toInt();
        r.larghezza = q.value(5).toString();
        rows.append(r);
    }
    g_vani = rows;
    return true;
}

void SetVaniTecnici(const QList<InfoVanoTecnico> &rows) { g_vani = rows; }

} // namespace qv

// Looks up one value of a compartment row by number; -1 means that no row gave one.
double COffer::GetVanoValue(int code, int n)
{
    // Codes from 1000 up share the rows of the plain codes: 1003 reads row 3 and 1000 reads row 0.
    if (code >= 1000)
        code -= 1000;
    for (const qv::InfoVanoTecnico &r : qv::VaniTecnici()) {
        if (r.codice != code)
            continue;
        switch (n) {
        case 0: return r.idDescr;
        case 1: return EvaluateFormula(r.larghezza, nullptr);
        case 2: return r.abbondanza;
        case 3: return r.tipo;
        case 4: return r.idTesto;
        default: break;   // an unknown value number goes on to the next rows
        }
    }
    return -1;
}

QVariant COffer::GetCipValue(int key, int n) const
{
    // The damper-material table read at start-up.
    return qv::MaterialeSerrandaValue(key, n);
}

double COffer::GetCipValueD(int key, int n) const { return GetCipValue(key, n).toDouble(); }

QString COffer::GetCipValueStr(int key, int n) const { return GetCipValue(key, n).toString(); }

// The kind of the row picks the source of the length: the whole unit, LVANO, or the sum of the wet
// sections plus the allowance. The first two lose a profile offset at each end, so 3000 with an
// offset of 50 gives 2900.
int COffer::CalcLunghezzaVano()
{
    if (VanoTecnico == 0)
        return 0;
    const double off = GetProfileOffset();
    const int kind = int(GetVanoValue(VanoTecnico, 3));
    if (kind == 1)
        return int(m_lunghezzaMacchina - 2 * off);
    if (kind == 9)
        return int(std::trunc(LVANO - 2 * off));
    const double allowance = GetVanoValue(VanoTecnico, 2);
    // The wet sections after the joining point that the compartment serves.
    const int n = int(m_sezioni.size());
    const auto at = [this, n](int i) { return i >= 0 && i < n ? m_sezioni.at(i) : nullptr; };
    double S = 0;
    CBaseSect *last = nullptr;
    for (int i = std::max(PosRipresa, 0); i < n; ++i) {
        CBaseSect *s = at(i);
        if (!IsWetSection(s) || s->m_bSopra)
            continue;
        // A junction between two wet sections must not hide them from each other, so the search
        // steps over one on either side.
        CBaseSect *next = at(i + 1);
        if (next && next->m_nTipo == kJunction)
            next = at(i + 2);
        CBaseSect *prev = at(i - 1);
        if (prev && prev->m_nTipo == kJunction)
            prev = at(i - 2);
        const int t = s->m_nTipo;
        // Types 2, 4, 5 and 29 count only beside another wet section; 1, 3, 17 and 18 count on
        // their own as well.
        const bool counts = IsWetSection(next) || IsWetSection(prev)
            ? (t >= 1 && t <= 5) || t == 17 || t == 18 || t == 29
            : t == 1 || t == 3 || t == 17 || t == 18;
        if (counts) {
            S += s->GetLunghezza();
            last = s;
        }
    }
    // With S = 1200.5 and an allowance of 100 this gives 1300; if the last counted section ends a
    // row, half the allowance goes and 1250 remains. A length at the floor of 200 is not
    // shortened.
    int L = int(std::trunc(std::max(200.0, S + allowance)));
    if (last && IsWetSection(last) && last->IsRowEnd() && L > 200)
        L = int(std::trunc(L - allowance / 2));
    return L;
}

// Overwrites sizes already set on m, so it has to run after SetModuleSizes.
void COffer::TakeStoredModuleSizes(infoPannelliSezione &m) const
{
    if (!m_bModuliSalvati || m_moduliSalvati.isEmpty())
        return;
    const infoPannelliSezione &stored = m_moduliSalvati.last();
    m.larghezza = stored.larghezza;
    m.lunghezza = stored.lunghezza;
    m.altezza = stored.altezza;
    m.posX = stored.posX;
    m.posY = stored.posY;
    m.valore23 = stored.valore23;
    m.spessoreForzato = stored.spessoreForzato;
    m.offsetProfilo = stored.offsetProfilo;
    m.materialeA = stored.materialeA;
    m.valore32 = stored.valore32;
}

void COffer::AddModuloVanoTecnico(double length, double width, double, double, int index)
{
    infoPannelliSezione m;
    const double o = m.offsetProfilo > -1.0 ? m.offsetProfilo : GetProfileOffset();
    SetModuleSizes(m, length, GetNetAltezzaAt(555) + 2 * o, width, 0, 0, 0, 0, 0);
    TakeStoredModuleSizes(m);
    m.ripresa = 0;
    // A last index below the first leaves the section range empty.
    m.primaSezione = 0;
    m.ultimaSezione = -1;
    m.pareteAttiva[5] = 0;
    const int side = GetLatoVanoTecnico(index);
    const double off = GetProfileOffset();
    if (side == 0) {
        m.posZ = GetNetBaseAt(99) + 2 * off;
        m.pareteAttiva[1] = 0;
    } else {
        // Uses the width after any stored size was taken: 800 with an offset of 50 places the
        // module at -850.
        m.posZ = -m.larghezza - off;
        m.pareteAttiva[side == 1 ? 3 : 1] = 0;
    }
    m.pareteAttiva[0] = m.pareteAttiva[2] = 1;
    m.nome = QStringLiteral("Vano Tecnico");
    // The list holds a copy from here on, so the roof wall and the texts go to m_moduli.last() and
    // not to m. Appending also keeps the compartments at the end, where IsLatoAttacchi looks for
    // them.
    m_moduli.append(m);
    ++m_numModuli;
    AddRoofWall(m_moduli.last());
    CopyUnitTexts(m_moduli.last());
}

bool COffer::IsLatoAttacchi(int side) const
{
    if (VanoTecnico == 0 || m_moduli.isEmpty())
        return false;
    const int n = m_numVaniTecnici;
    const int count = int(m_moduli.size());
    bool seen = false;
    for (int i = 0; i < n && count >= n + i; ++i) {
        // The compartments are the last n modules: with 5 modules and 2 compartments, indexes 3
        // and 4.
        const int at = count - n + i;
        if (at < 0 || at >= count)
            continue;
        seen = true;
        if (GetLatoVanoTecnico(i) == side)
            return true;
    }
    // The unit's own latoattacchi decides only when no compartment module was examined.
    return seen ? false : side == latoattacchi;
}

int COffer::CalcMaxLunghezzaRecuperatore()
{
    double m = m_lunghezzeRecuperatore[0];
    for (double v : m_lunghezzeRecuperatore)
        if (v >= m)
            m = v;
    // The member keeps the exact width, while the result adds both offsets and drops the fraction:
    // 1199.6 with an offset of 50 returns 1299.
    m_maxLunghezzaRecuperatore = m;
    return int(std::trunc(2 * GetProfileOffset() + m));
}

// Returns true when a single compartment is assumed and no module was added here, false once two
// modules have been appended.
bool COffer::PreparaVaniTecnici()
{
    m_valoriVano1 = {0.0};
    m_valoriVano2 = {0.0};
    m_numVaniTecnici = 1;
    if (VanoTecnico <= 1000)
        return true;
    m_valoriVano1.append(0.0);
    m_valoriVano2.append(0.0);
    AddModuloVanoTecnico(CalcLunghezzaVano(), GetBaseVano(), 0, 0, 0);
    const qint16 kept = VanoTecnico;
    // CalcLunghezzaVano reads the code from the member, so the second compartment is sized by
    // switching it to 1000 for a while; the real code must be put back before returning.
    VanoTecnico = 1000;
    const int length = CalcLunghezzaVano();
    const int width = GetBaseVano();
    AddModuloVanoTecnico(length, width, 0, 0, 1);
    VanoTecnico = kept;
    m_numVaniTecnici = 2;
    return false;
}

void COffer::AddRoofWall(infoPannelliSezione &M)
{
    // Set ahead of the early returns, so it also holds for modules that get no roof wall.
    M.spessoreForzato = -99.0;
    if (Costruzione == 0 || Costruzione == 20 || m_profilo5 == 1 || !IsCoperturaConLamieraB() || !M.pareteAttiva[4])
        return;
    // A roof wall already at the end stops a repeated call from adding a second one.
    if (!M.pareti.isEmpty() && M.pareti.last().flag12)
        return;
    infoPareteSezione roof;
    // Wall numbers count from 1: after six walls the roof is number 7.
    roof.numeroParete = qint32(M.pareti.size() + 1);
    roof.d2 = M.lunghezza;
    roof.d3 = M.larghezza;
    roof.flag12 = true;
    M.pareti.append(roof);
}
