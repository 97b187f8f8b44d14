// The water coil in the unit's layout: its length and size memory, whether it
// counts as calculated, weight, pressure drop, the small casing overrides, the
// drawing position, tray and module rules and the coil's CAD objects.

#include "sections/coils/BatteriaSect.h"

#include "core/DBCmdBase.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>

#include <cmath>
#include <cstdlib>

namespace {

// Holds the part of the water coil that deals with its place in the unit: sizing, calculated
// state, weight, pressure drop and drawing. CalcLunghezza fits the coil's face to the branch and
// sets the row count to zero when the old selection no longer holds, and IsCalcolata then answers
// false until rows are chosen again. Weight, pressure drop and parts loading all ask IsCalcolata
// first. For the drawing, CalcFlangeConn fills the offsets, tray and blanking fields and then runs
// buildView once for the height and once for the width, which adds its objects to the module's
// list through addCad.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The face of the first coil geometry a catalogue size has for a coil kind
// (its fewest rows), mm; false when the size has none. A catalogue line's
// branch width and height are no coil face.
bool catalogueFace(int type, const COffer &u, double &base, double &alt)
{
    // Only unit series 8, 9 and 10 with a valid machine id are looked up; for the others the
    // caller keeps its own face.
    if ((u.SERIEMAC != 8 && u.SERIEMAC != 9 && u.SERIEMAC != 10) || u.IdMacchinaBatterie < 0)
        return false;
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT BASE, ALTEZZA FROM [SEZIONE BATTERIA] WHERE SECTTYPE=? AND "
                                                "IDMACCHINA=? ORDER BY RANGHI"))))
        return false;
    q.addBindValue(type);
    q.addBindValue(u.IdMacchinaBatterie);
    // Only the first record, the one with the fewest rows, is looked at. If its width or height is
    // not positive the answer is false, even when a later record would have a usable face.
    if (!q.exec() || !q.next() || q.value(0).toDouble() <= 0 || q.value(1).toDouble() <= 0)
        return false;
    // The outputs are written only on success, so a caller can preset them with fallback values,
    // as CalcLunghezza does with the branch figures.
    base = q.value(0).toDouble();
    alt = q.value(1).toDouble();
    return true;
}
// A missing neighbour counts as type 0, which none of the type tests here match, so callers can
// pass the result of a neighbour search unchecked.
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : 0; }
bool isWet(const CBaseSect *s)
{
    const int t = typeOf(s);
    // Types 1 to 4, 17 to 19 and 29 count as wet. The module-end and blanking-plate rules depend
    // on this set.
    return (t >= 1 && t <= 4) || (t >= 17 && t <= 19) || t == 29;
}
bool isHumidifier(const CBaseSect *s) { return typeOf(s) >= 17 && typeOf(s) <= 19; }

// While set, IsCalcolata answers for the length alone (see GetLunghezza).
thread_local const CBaseSect *s_lengthOf = nullptr;

} // namespace

// ---- length and selection --------------------------------------------------------

// The face is the coil passage of the branch, width and height alike: the
// kept casing height is the casing's inner height, which leaves no room for
// the coil's frame.
double CBatteriaSect::CoilPassageHeight()
{
    COffer *u = unitOf();
    if (!u)
        return ALT;
    const int pos = m_nPosizione;
    // The result is the smaller of the height at the position and the branch's passage height:
    // 1000 with a passage of 950 gives 950. A passage of zero or less is ignored.
    double height = u->GetAlt1At(pos);
    // Positions -1 and -2 belong to the return branch outright. Others are asked through branch
    // value 5, except 99, which always takes the supply figure Alt1.
    const bool returnBranch = pos == -1 || pos == -2 || (pos != 99 && u->GetBranchValue(5, pos) != 0);
    const double passage = returnBranch ? u->Alt1Rip : u->Alt1;
    if (passage > 0 && passage < height)
        height = passage;
    return height;
}

void CBatteriaSect::CalcLunghezza(int sizeKey)
{
    COffer *u = unitOf();
    const int pos = m_nPosizione;
    // Kept so that a change of DIMFT can be noticed below, where it discards the selected rows.
    const int oldDimft = DIMFT;
    const double fuoriTutto = opt("FUORITUTTOBATTERIA");
    const int unitFt = u ? u->FUORITUTTO : 0;
    // DIMFT is settled in steps. Type 5 has none. Unless the option is 1, or 2 for an evaporator,
    // the unit's value is simply copied. Otherwise COSTRUTTORE decides: a value other than 4 takes
    // over a nonzero unit figure and keeps its own when the unit has none, while 4 keeps its own
    // figure and only clears it when the unit's is zero.
    if (m_nTipo == 5)
        DIMFT = 0;
    else if (!(fuoriTutto == 1.0 || (IsEvaporator() && fuoriTutto == 2.0)))
        DIMFT = unitFt;
    else if (COSTRUTTORE != 4) {
        if (unitFt)
            DIMFT = unitFt;
    } else if (unitFt == 0) {
        DIMFT = 0;
    }
    const bool dimftChanged = DIMFT != oldDimft;

    // The branch figures come first because catalogueFace leaves them untouched when it finds
    // nothing.
    double branchBase = Unit() ? Unit()->GetBase1At(pos, false) : 0.0;
    double branchAlt = u ? CoilPassageHeight() : 0.0;
    // A catalogue size rates its coils on its own geometries: their face,
    // not the size's branch figures, until Calculate chooses one.
    if (u && (m_nTipo == 3 || m_nTipo == 4))
        catalogueFace(m_nTipo, *u, branchBase, branchAlt);
    // Both return paths must call this, because the next call compares the section's current size
    // with these two values to see whether it has changed.
    const auto remember = [&]() {
        BaseSezioneMem = u ? u->GetBaseSect(pos) : 0.0;
        AltSezioneMem = u ? u->GetAltezzaSect(pos) : 0.0;
    };
    // The airflow follows the branch, except for a section of internal use, which keeps its own
    // until the selection is dropped.
    if (!IsUsoInterno() && u)
        PORT = u->GetPortataAt(pos);

    const bool sizeChanged = sizeKey != m_nChiaveMisura;
    const bool dimensionMode = false;   // the unit's dimension-setting mode is not part of this installation
    // A new size key always drops the selection. A changed face drops it only when DIMFT is zero,
    // because with DIMFT set the coil may differ from the branch.
    bool drop = sizeChanged;
    // The branch figures are cut to whole millimetres before the comparison, as they are when
    // stored. Without the cast a branch of 1200.7 would never equal the stored 1200, and the rows
    // would be lost on each call.
    if (BASE != qint16(branchBase) || ALT != qint16(branchAlt))
        drop = drop || !(DIMFT && !dimensionMode);
    if (drop) {
        PORTATALIQVER = 0.0;
        Ranghi = 0;
        if (u)
            PORT = u->GetPortataAt(pos);
    }

    // Same size as last time: the face is only adjusted, and rows that still fit are kept.
    if (!sizeChanged) {
        // The face is left alone only if the section was sized before, has air and already matches
        // the branch.
        const bool keep = m_bCalcolata && PORT > 0 && BASE == qint16(branchBase) && ALT == qint16(branchAlt);
        // With DIMFT set the face can shrink to fit but not grow: a 1200 wide coil becomes 1000 in
        // a 1000 branch and stays 1200 in a 1500 one.
        if (!keep && DIMFT && !dimensionMode) {
            BASE = qint16(std::min<double>(BASE, branchBase));
            ALT = qint16(std::min<double>(ALT, branchAlt));
        }
        // Without DIMFT the face simply follows the branch in both directions.
        if (!keep && !DIMFT) {
            BASE = qint16(branchBase);
            ALT = qint16(branchAlt);
        }
        // The selection was made for another altitude, so it has to be made again.
        if (u && u->ALTITUDINE != u->m_altitudinePrec)
            Ranghi = 0;
        // With the option at 1, a change of the section's own size overrides the shrink-only rule
        // above: the face is taken from the branch again and the rows are dropped.
        if (DIMFT && fuoriTutto == 1.0 && u
            && (u->GetBaseSect(pos) != BaseSezioneMem || u->GetAltezzaSect(pos) != AltSezioneMem)) {
            Ranghi = 0;
            BASE = qint16(branchBase);
            ALT = qint16(branchAlt);
        }
        if (dimftChanged)
            Ranghi = 0;
        // The base sizes the section only the first time here. For a section already sized, its
        // length is left as it is.
        if (!m_bCalcolata)
            CBaseSect::CalcLunghezza(sizeKey);
        m_bCalcolata = 1;
        remember();
        return;
    }

    // From here on the size is new: rows, airflow and face all start again from the branch.
    Ranghi = 0;
    if (u)
        PORT = u->GetPortataAt(pos);
    BASE = qint16(branchBase);
    ALT = qint16(branchAlt);
    if (int(ALT) * int(BASE) <= 0 && DIMFT == 0)
        m_bCalcolata = 0;
    CBaseSect::CalcLunghezza(sizeKey);
    m_bCalcolata = 1;
    // Storing the key makes the next call with the same size take the adjusting path above.
    m_nChiaveMisura = sizeKey;
    remember();
}

bool CBatteriaSect::IsCalcolata()
{
    // During this section's own length query only the sized flag counts, so a section without
    // chosen rows still has a length. The test is by address, so other sections asked meanwhile
    // answer in full.
    if (s_lengthOf == this)
        return m_bCalcolata != 0;
    // An installation without a row limit puts no limit on the rows. The
    // coil's price is no part of its calculated state: the price lines say
    // when it is missing.
    const double maxRows = opt("NMAXRANGHI");
    // A limit of 10 accepts 10 rows and refuses 11. A limit of 0 accepts none, and a negative one
    // accepts any positive number.
    const bool rowsOk = Ranghi > 0 && (maxRows < 0 || Ranghi <= int(maxRows));
    return m_bCalcolata != 0 && rowsOk && m_bEsitoCalcolo;
}

int CBatteriaSect::GetLunghezza()
{
    // The section's length comes from its length row once the unit sized it,
    // whether or not a coil has been chosen for it yet.
    const CBaseSect *previous = s_lengthOf;
    // The previous value is put back afterwards rather than cleared, so a length query nested
    // inside another section's query does not end the outer one.
    s_lengthOf = this;
    const int len = CBaseSect::GetLunghezza();
    s_lengthOf = previous;
    return len;
}

double CBatteriaSect::GetPeso()
{
    // A coil that is not calculated weighs nothing, and not even the base's weight is returned.
    if (!IsCalcolata() || Ranghi == 0)
        return 0.0;
    // The coils' weight is rounded as a total, not one by one: 2 coils of 43.26 give 86.5, not
    // 86.6.
    double w = CBaseSect::GetPeso() + RoundToDecimals(NBatt * PesoBatteria, 1);
    // Asking for the weight also copies the unit's tray material into the coil, so this is not a
    // pure query.
    if (COffer *u = unitOf())
        MATBAC = u->matBacinella;
    // The separator is added only while the option is 0. Its weight comes out of the price routine
    // through the pointer; the price itself is not used.
    if (Separatore != 0 && opt("PREZZOSEPGOCCEBATT") == 0.0) {
        double sepWeight = 0.0;
        GetPrezzoSeparatore(&sepWeight, Separatore, int(BaseBatteria), int(AltBatteria), false);
        w += sepWeight;
    }
    return w;
}

double CBatteriaSect::GetPerditaCarico(int)
{
    // -1 marks "no value" for a coil that is not calculated, and callers have to tell it apart
    // from a real drop.
    if (!IsCalcolata())
        return -1.0;
    COffer *u = unitOf();
    const int series = u ? u->SERIEMAC : 0;
    if (series == 10) {
        // The unit's two extra-drop switches are not part of this installation: item 106 alone.
        return DpAir + (u ? u->CalcTempo(106, 0) : 0.0);
    }
    if (series == 9)
        return CalcPressureDrop(3, 0.0);
    // This block only refreshes DpSeparatore; the value returned below does not have it added. A
    // positive code is evaluated with the face velocity Velgas, -1 leaves the stored figure alone,
    // and other codes choose a table row from the separator kind, with 0 as the drop when the kind
    // has no row.
    if (TipoCalcolo == 2) {
        if (CodiceDpSeparatore > 0)
            DpSeparatore = CalcPressureDrop(CodiceDpSeparatore, Velgas);
        else if (CodiceDpSeparatore != -1) {
            const int row = Separatore == 5                                       ? 98
                            : (Separatore == 2 || Separatore == 4 || Separatore == 6) ? 97
                            : Separatore == 1                                     ? 99
                                                                                  : 0;
            DpSeparatore = row ? CalcPressureDrop(row, 0.0) : 0.0;
        }
    }
    // For TipoCalcolo 1 a coil that is only provided for causes no drop.
    if (TipoCalcolo == 1 && PREDISP)
        return 0.0;
    // With the unit's verification in use, the drop of the verified state replaces that of the
    // selection.
    return (u && u->UsaVerificaBatterie == 1) ? DpAirVer : DpAir;
}

double CBatteriaSect::FanCountedDrop()
{
    // This call has to come before the subtraction, because it is what refreshes DpSeparatore.
    const double drop = GetPerditaCarico(0);
    return drop - (Separatore != 0 ? DpSeparatore : 0.0);
}

double CBatteriaSect::GetOption(const QString &key)
{
    const double v = CBaseSect::GetOption(key);
    COffer *u = unitOf();
    // Reading this one option can also change the coil. In series 1, separator 10 is removed when
    // the face velocity exceeds 3 m/s and no humidifier follows. For example, 10800 m³/h through
    // 1000 x 900 mm is 3 / 0.9 = 3.33 m/s, so Separatore becomes 0. The limit is the fixed 3.0;
    // the option's value is returned unchanged and takes no part in the test.
    if (u && u->SERIEMAC == 1 && key == QLatin1String("MAXVELSEPARATORE") && TipoCalcolo == 2 && Separatore == 10) {
        const double area = BaseBatteria / 1000.0 * AltBatteria / 1000.0;
        // A coil without a face area has no face velocity to judge.
        if (area > 0.0 && PORT / 3600.0 / area > 3.0 && !isHumidifier(u->FindSezioneAfter(m_nPosizione, 1)))
            Separatore = 0;
    }
    return v;
}

// ---- small overrides ----------------------------------------------------------------

double CBatteriaSect::GetBase1() { return BaseBatteria; }
double CBatteriaSect::GetAlt1() { return AltBatteria; }
// Without a unit 4.0 stands in for the fixed allowance, the same fallback buildView and
// GetDistanzaAttacchi use, so the heights stay consistent.
double CBatteriaSect::GetOffsetY() { return (unitOf() ? unitOf()->GetFixedAllowance() : 4.0) + OffsetYBatteria; }

void CBatteriaSect::AddCadEntity(infoPannelliSezione &, double, double, double, double, double, double, double,
                                 double, int)
{
}

double CBatteriaSect::GetAltBacinella()
{
    const double v = opt("ALTBACINELLABATTERIA");
    // -1 means the coil has no tray height of its own and the general one applies.
    return v == -1.0 ? opt("ALTBACINELLA") : v;
}

int CBatteriaSect::GetNElemCV()
{
    if (Separatore == 0)
        return 0;
    // Only a cooling coil with a separator has these elements. Their number is the whole number of
    // 33 mm steps in the width, less one: 1000 / 33 gives 30, so 29.
    if (m_nTipo == 3 || m_nTipo == 1 || (m_nTipo == 29 && Raffreddamento == 1))
        return int(GetBase1() / 33) - 1;
    return 0;
}

double CBatteriaSect::GetAltElemCV() { return GetAlt1() - 2; }

int CBatteriaSect::GetNumComponents()
{
    // The default covers a coil without separator and kinds such as 10, which count as one
    // component.
    switch (Separatore) {
    case 1: return 2;
    case 2: case 3: case 4: case 6: case 20: case 21: case 22: case 23: case 41: case 42: return 3;
    case 5: return 4;
    case 30: case 31: case 32: case 33: return 5;
    default: return 1;
    }
}

QString CBatteriaSect::GetMateriale(QString &text)
{
    // The material is given both through the reference and as the result. Kinds not listed, 0, 1
    // and 5 among them, clear the text, so nothing old is left in it.
    switch (Separatore) {
    case 2: case 41: text = QStringLiteral("INOX304"); break;
    case 3: text = QStringLiteral("Zincato"); break;
    case 4: text = QStringLiteral("Alluminio"); break;
    case 6: case 42: text = QStringLiteral("INOX316"); break;
    case 10: case 11: case 12: case 13: case 20: case 21: case 22: case 23:
    case 30: case 31: case 32: case 33: case 40: text = QStringLiteral("PVC"); break;
    default: text.clear(); break;
    }
    return text;
}

QString CBatteriaSect::GetSiglaSezione(QString &text, double, double, double, double &, double &)
{
    COffer *u = unitOf();
    // Types 1 and 3 share SBF, except that type 3 in series 40 reads SBC-SBF. Type 5 has BEL, and
    // the remaining types SBC.
    if (m_nTipo == 3)
        text = (u && u->SERIEMAC == 40) ? QStringLiteral("SBC-SBF") : QStringLiteral("SBF");
    else if (m_nTipo == 1)
        text = QStringLiteral("SBF");
    else if (m_nTipo == 5)
        text = QStringLiteral("BEL");
    else
        text = QStringLiteral("SBC");
    return text;
}

double CBatteriaSect::CalcTempi(int flags)
{
    m_dTempoTotale = CBaseSect::CalcTempi(flags);
    return m_dTempoTotale;
}

void CBatteriaSect::SetNoiseBands(int key, bool add)
{
    CBaseSect::SetNoiseBands(key, add);
    // The separator has its own bands under key 100. The same add flag is passed on, so adding and
    // then removing a section stays balanced.
    if (Separatore > 0)
        CBaseSect::SetNoiseBands(100, add);
}

bool CBatteriaSect::IsReversible() { return false; }
int CBatteriaSect::GetIdSezione(int typeCode) { return typeCode; }
void CBatteriaSect::GetReportValue(int, QString &text) { Q_UNUSED(text); }
void CBatteriaSect::OnLengthChanged() {}

int CBatteriaSect::GetExtraDimY()
{
    // A filter allowance, when there is one, replaces the whole calculation below.
    double allowance = 0.0;
    if (GetFilterAllowance(false, allowance))
        return int(allowance);
    // The result goes to the next ten above, even from an exact ten: QuotaD 42 gives 147 and then
    // 150, while 45 gives 150 and then 160.
    const int v = int(QuotaD) + 65 + 30 + 10;
    // The unit's dimension-setting mode and stacked-return rule are not part
    // of this installation: the rounded allowance.
    return (v / 10 + 1) * 10;
}

int CBatteriaSect::GetExtraDimX()
{
    double allowance = 0.0;
    if (GetFilterAllowance(true, allowance))
        return int(allowance);
    COffer *u = unitOf();
    if (!u)
        return 0;
    // The distance counts on both sides, so the result is 2d + 140 for TipoCalcolo 1 and 2d + 185
    // otherwise. With d = 6 that is 152 or 197.
    const double d = std::abs(double(u->GetProfileOffset()) - (u->m_spessorePannello + 4.0));
    return int((d + 65) + 5 + (TipoCalcolo == 1 ? d + 65 : d + 110) + 5);
}

void CBatteriaSect::AddPsychroPoints()
{
    COffer *u = unitOf();
    bool sameSeasonAfter = false;
    if (u)
        for (int n = 1;; ++n) {
            // The search runs to the end of the branch, until no section is found. A later coil of
            // the same TipoCalcolo means this outlet is not the last one, so the letter S is left
            // to that coil.
            CBaseSect *s = u->FindSezioneAfter(m_nPosizione, n);
            if (!s)
                break;
            if (auto *c = dynamic_cast<CBatteriaSect *>(s); c && c->TipoCalcolo == TipoCalcolo)
                sameSeasonAfter = true;
        }
    // The points of this print only: a second print draws them once.
    m_puntiPsicro.clear();
    m_puntiPsicro.append({Tgin, UMGIN1, TRATINVERNO != 0, QString()});
    // An outlet whose humidity the coil's maker does not give (negative) has
    // no place on the chart.
    if (Umgout >= 0)
        m_puntiPsicro.append({Tgout, Umgout, TRATINVERNO != 0, sameSeasonAfter ? QString() : QStringLiteral("S")});
    // The verification points get the opposite season flag, since they describe the same coil in
    // the season it was not selected for.
    if (STAMPAVERIFICA && VERIFICA) {
        m_puntiPsicro.append({TGINVER, UMGINVER, TRATINVERNO == 0, QString()});
        m_puntiPsicro.append({TGOUTVER, UMGOUTVER, TRATINVERNO == 0, QString()});
    }
    if (u)
        for (const PsychroPoint &p : std::as_const(m_puntiPsicro))
            qv::PsychroChartPoints(*u).append({p.temp, p.umidita, p.inverno, false, p.lettera});
}

void CBatteriaSect::ResetPsychroState(int value)
{
    GetUpstreamSection();
    COffer *u = unitOf();
    // True for a post-heating coil whose unit has CALCOLOPOST at 0.
    const bool postKept = PostRiscaldamento && u && u->CALCOLOPOST == 0;
    bool reset;
    // For TipoCalcolo 1 the value chooses which coils are reset: nonzero clears just those for
    // which postKept is true, zero clears all but those. For other coils any nonzero value resets.
    if (TipoCalcolo == 1)
        reset = value ? (PostRiscaldamento && u && u->CALCOLOPOST == 0) : !postKept;
    else
        reset = value != 0;
    if (reset) {
        // Zero rows is what makes IsCalcolata false, so this discards the selection.
        ValoreSelezione = 0.0;
        Ranghi = 0;
    }
}

// ---- helpers --------------------------------------------------------------------------

int CBatteriaSect::SelectThickness(int maker, QList<int> &tubes, int &tubeSel, QList<int> &fins, int &finSel,
                                   double tubeThickness, double finThickness)
{
    // Only makers 1 and 6 offer a choice of thickness. For the others the call succeeds and
    // changes nothing.
    if (maker != 1 && maker != 6)
        return 1;
    // 0 tells the caller there is nothing to choose from. Only negative indexes are caught here,
    // so tubeSel and finSel must lie within their lists.
    if (tubes.isEmpty() || fins.isEmpty() || tubeSel < 0 || finSel < 0)
        return 0;
    // A list entry packs two figures: the low 16 bits are the thickness in thousandths of a
    // millimetre, the high 16 bits the geometry id. The entry 7 * 65536 + 120 is geometry 7 with
    // 0.12 mm.
    const auto thicknessOf = [](int item) { return (item & 0xFFFF) / 1000.0; };
    const auto geometryOf = [](int item) { return (item >> 16) & 0xFFFF; };
    const auto apply = [&](QList<int> &list, int &sel, double wanted, bool fin) {
        // Nothing to do when no thickness is wanted or the selected entry already has it, compared
        // at two decimals.
        if (wanted <= 0 || std::abs(RoundToDecimals(thicknessOf(list.at(sel)), 2) - wanted) <= 0.005)
            return;
        // First the geometries that offer about the wanted thickness are gathered; then one entry
        // of one geometry is chosen.
        QList<int> ids;
        for (int item : list) {
            const double diff = std::abs(thicknessOf(item) - wanted);
            if (fin ? diff <= 0.005 : diff < 0.005)
                ids.append(geometryOf(item));
        }
        if (ids.isEmpty())
            return;
        // The current geometry is kept if it is among them, so that changing the thickness does
        // not change the coil's geometry without need. Otherwise the first one in list order is
        // taken.
        const int id = ids.contains(geometryOf(list.at(sel))) ? geometryOf(list.at(sel)) : ids.first();
        double w = RoundToDecimals(wanted, 3);
        // Fins are never looked for below 0.12 mm: a wanted 0.118 becomes 0.12, so the entry with
        // 120 thousandths is searched.
        if (fin)
            w = std::max(w, 0.12);
        const int um = int(std::lround(w * 1000));
        for (int i = 0; i < list.size(); ++i)
            if (geometryOf(list.at(i)) == id && (list.at(i) & 0xFFFF) == um) {
                sel = i;
                break;
            }
    };
    apply(tubes, tubeSel, tubeThickness, false);
    apply(fins, finSel, finThickness, true);
    // The fin index is stored counting from 0 and the tube index counting from 1. Code that reads
    // them back has to keep that difference.
    TipoAletta = qint16(finSel);
    TipoTubo = qint16(tubeSel + 1);
    return 1;
}

double CBatteriaSect::GetPosSeparatore(double offset)
{
    const double v = opt("POSSEPARATOREBATT");
    // 1 is a code and not a distance: the separator stands directly behind the coil, and only this
    // case uses the offset.
    if (v == 1.0)
        return Spessore + offset;
    // Any other value from 0 up is the position itself.
    if (v >= 0)
        return v;
    COffer *u = unitOf();
    // A negative option measures back from the section's end. Profile offset 30, length 600,
    // option -20 and a separator of 100 give 30 + 600 - 20 - 100 = 510.
    double pos = (u ? u->GetProfileOffset() : 0) + GetLunghezza() + v - GetSpessoreSep();
    const qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!IsModuleLast() && GetOmega(2) && ex)
        pos -= ex->GetProfileExtraHeight();
    return pos;
}

double CBatteriaSect::GetDistanzaAttacchi()
{
    const double x = opt("DISTATTACCHIDAPANNELLO");
    // Without an option the distance is a fixed 150, whatever the coil's own dimensions.
    if (x <= 0)
        return 150.0;
    COffer *u = unitOf();
    return DistanzaAttacchi - QuotaDMax + (u ? u->GetPanelThickness2x(-1) / 2.0 : 0.0) + x
           + (u ? u->GetFixedAllowance() : 4.0);
}

void CBatteriaSect::AddQuotaEsecutivo(CArrayCad &list, int flag, double x)
{
    // Callers pass the flag for both views; only 1 adds the dimension, so it appears once.
    if (flag != 1)
        return;
    COffer *u = unitOf();
    infoOggettiCad q;
    q.testo13 = QStringLiteral("QUOTEESECUTIVO");
    q.tipo = 7;
    q.valoreA = 3;
    q.posSezione = qint16(m_nPosizione);
    q.x1 = x;
    q.x2 = Spessore + x;
    // The dimension line lies level at a third of the section's height and spans the coil's
    // thickness.
    q.y1 = q.y2 = (u ? u->GetAltezzaSect(m_nPosizione) : 0) / 3.0;
    q.identificativo = m_nGruppoCad;
    list.append(q);
}

// ---- drawing position, tray, module and assembly ----------------------------------------

double CBatteriaSect::GetPosXBatteriaDwg()
{
    const double a = opt("POSXBATTERIADWG");
    const double p = m_dPosX;
    const int L = GetLunghezza();
    const int S = Spessore;
    COffer *u = unitOf();
    const qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const double extra = ex ? ex->GetProfileExtraHeight() : 0.0;
    // A positive option is the distance from the section's origin. The negative codes and 0 are
    // handled below.
    if (a > 0)
        return GetOmega(1) ? a + p + extra : p + a;
    if (a == -1.0)
        return (L - S) / 2 + p;
    if (a == -2.0) {
        // Code -2 sets neighbouring coils close together as a bank, with c as the distance of the
        // first coil from its section's start.
        const double c = opt("POSXBANCOBATTERIE");
        CBaseSect *prev = u ? u->FindSezioneBefore(m_nPosizione, 1) : nullptr;
        CBaseSect *next = u ? u->FindSezioneAfter(m_nPosizione, 1) : nullptr;
        if (COffer::IsCoilSection(prev, false)) {
            if (c == -1.0)
                return p;
            auto *pc = dynamic_cast<CBatteriaSect *>(prev);
            // This coil moves back until it touches the previous coil or its separator. With p =
            // 600, a previous section of 400, c = 50 and a previous coil of 150, that coil ends at
            // 200 + 50 + 150 = 400, and the result is 600 - 200 = 400. A separator of 80 there
            // makes it 480.
            return p - ((prev->GetLunghezza() - c - (pc ? pc->Spessore : 0)) - prev->GetSpessoreSep());
        }
        if (COffer::IsCoilSection(next, false))
            return c == -1.0 ? L + p - S : c + p;
        return (L - S) / 2 + p;
    }
    if (a < 0) {
        // Other negative options are distances too, but with 20 more at the start of a module.
        double v = std::abs(a) + p;
        if (GetOmega(1))
            v += extra + 20;
        else if (IsModuleFirst())
            v += 20;
        return v;
    }
    return 0.0;
}

// Series-9 sections with the database id 203 draw no coil picture. Every
// other coil is drawn, so that its page can be opened from the drawing (a
// Brenvik Duo's coil too: the unit's own series picture, where the
// installation has one, stands in place of all the sections anyway).
static bool drawsNoPicture(const CBatteriaSect *c)
{
    // The series of the picture's unit goes before that of the offer, and 0 is used when there is
    // neither.
    const int series = c->m_pPictureUnit ? c->m_pPictureUnit->serie : (c->m_pOffer ? c->m_pOffer->SERIEMAC : 0);
    return series == 9 && c->m_nAccType == 203;
}

void CBatteriaSect::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    if (drawsNoPicture(this))
        return;
    CBaseSect::DrawPicture(painter, rect, flags);
}

int CBatteriaSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    if (drawsNoPicture(this))
        return 0;
    return CBaseSect::DrawPicture(dc, left, top, right, bottom, draw);
}

void CBatteriaSect::SetFlowSide(bool sopra)
{
    CBaseSect::SetFlowSide(sopra);
    // The airflow is read after the base has handled the change of side, and the rows are dropped
    // because they were chosen for the old flow.
    if (COffer *u = unitOf())
        PORT = u->GetPortataAt(m_nPosizione);
    Ranghi = 0;
}

bool CBatteriaSect::IsModuleEnd(double accumulatedLength, int count)
{
    COffer *u = unitOf();
    CBaseSect *next = u ? u->FindSezioneAfter(m_nPosizione, 1) : nullptr;
    CBaseSect *prev = u ? u->FindSezioneBefore(m_nPosizione, 1) : nullptr;
    // A neighbour can only have been found through a unit, so u is valid inside this block.
    if (next) {
        const double limit = u->m_maxLenModulo;
        // Past 7 and over the length limit, the module may end where a wet run meets a dry
        // section. Type 25 as the next section prevents the cut here and in the rule below.
        if (count > 7 && accumulatedLength > limit && typeOf(next) != 25 && isWet(prev) && !isWet(next))
            return true;
        // Past 8 the rules loosen: over the limit a cut before another cooling coil is accepted,
        // and with no section before this one, or a dry one that is not type 25, the length no
        // longer matters.
        if (count > 8 && typeOf(next) != 25) {
            if (accumulatedLength > limit && (typeOf(next) == 3 || typeOf(next) == 1))
                return true;
            if (!prev)
                return true;
            if (!isWet(prev) && typeOf(prev) != 25)
                return true;
        }
    }
    return CBaseSect::IsModuleEnd(accumulatedLength, count);
}

// With a single tray for the unit this section contributes no tray length of its own.
double CBatteriaSect::GetLenBacinella() { return opt("VASCAUNICA") == 0.0 ? GetLunghezza() : 0.0; }
double CBatteriaSect::GetSpessoreSep() { return Separatore > 0 ? IngombroSeparatore : 0.0; }

void CBatteriaSect::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata())
        return;
    // The coil belongs to the first piece, number 0. Further pieces are marked as not in use and
    // get no parts.
    if (module.pezzo > 0) {
        module.inUso = 0;
        return;
    }
    CoilHookE(module);
    CBaseSect::LoadParti(module);
}

double CBatteriaSect::GetOffsetX()
{
    COffer *u = unitOf();
    const double branch = u ? u->GetBaseSect(m_nPosizione) : 0.0;
    // With the option at 1 the coil stands at the connection distance from the connection side
    // instead of being centred. For a branch of 1200, a coil of 1000 and a distance of 60 that
    // gives 60 on one side and 200 - 60 = 140 on the other; centred it would be 100.
    if (opt("POSSEPARATOREBATT") == 1.0) {
        if (u && u->latoattacchi == 1)
            return DistanzaAttacchi;
        return branch - (GetBase1() + DistanzaAttacchi);
    }
    return (branch - GetBase1()) * 0.5;
}

CBaseSect *CBatteriaSect::GetCondensateSection(int value)
{
    // Only a cooling coil with a separator answers as the condensate section; the null result
    // tells the caller to look elsewhere.
    if (value == 0 && (m_nTipo == 3 || m_nTipo == 1) && Separatore != 0)
        return this;
    return nullptr;
}

double CBatteriaSect::GetPosYBacinella() { return GetScaricoBacinellaY(); }
double CBatteriaSect::GetDiamScarico() { return GetDiametroScarico(); }

// ---- CAD objects of the coil ---------------------------------------------------------------

void CBatteriaSect::addCad(CArrayCad &list, int view, int element, double x1, double y1, double x2, double y2,
                           const QString &block)
{
    infoOggettiCad o;
    o.vista = qint16(view);
    o.tipo = element;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    // The group number ties all objects of this coil together. CalcFlangeConn must have set it
    // before the first object is added.
    o.identificativo = m_nGruppoCad;
    o.posSezione = qint16(m_nPosizione);
    o.testo13 = block;
    // The body of a coil that is only provided for carries its tolerance. Named blocks and other
    // elements do not get it.
    if (element == 2 && PREDISP && block.isEmpty()) {
        o.valoreA = 2.0;
        o.valoreB = TOLLERANZA;
    }
    list.append(o);
}

void CBatteriaSect::buildView(infoPannelliSezione &module, bool heightView, double extent)
{
    COffer *u = unitOf();
    CArrayCad &cad = module.oggettiCad;
    // The two views are numbered 1 for the height and 4 for the width.
    const int view = heightView ? 1 : 4;
    // A coil without calculated dimensions is drawn with its face. These lines write the members,
    // so later callers see the filled-in values too.
    if (AltBatteria <= 0)
        AltBatteria = ALT;
    if (BaseBatteria <= 0)
        BaseBatteria = BASE;
    if (extent <= 0)
        extent = heightView ? ALT : BASE;
    // Several coils are stacked one above the other, so only the height grows: 2 coils of 600 give
    // 1200, while the width view stays the same.
    if (heightView && NBatt > 1)
        extent *= NBatt;
    // Half of the doubled panel thickness, cut to whole millimetres.
    const double panel = u ? int(u->GetPanelThickness2x(-1) / 2) : 0;
    const double y0 = panel + (u ? u->GetFixedAllowance() : 4.0);
    // OffsetXBatteria already holds the section's x origin in its module
    // (GetPosXBatteriaDwg adds m_dPosX), which is the context's x origin
    // too: counted once, the coil stands inside its own section.
    const double x0 = m_dCadOffsetX + module.lunghezza + OffsetXBatteria - m_dPosX;
    const double y1 = y0 + (heightView ? OffsetYBatteria : DistanzaAttacchi);
    const double y2 = y1 + extent;
    m_dX0Dwg = x0;
    // Index 1 holds the height view and 0 the width view; both views must have run before both
    // entries are valid.
    m_adY1Dwg[heightView ? 1 : 0] = y1;
    m_adY2Dwg[heightView ? 1 : 0] = y2;

    // Body: a body or block object (element 2) carries its width in x2.
    addCad(cad, view, 2, x0, y1, Spessore, y2);

    // Connection pipes.
    const double dOut = GetConnectionSize(false);
    const double dIn = GetConnectionSize(true);
    if (PREDISP == 0 && m_nTipo != 5 && dOut > 0) {
        // The pipes sit on the outer planes of the finned pack, which is centred in the frame. A
        // thickness of 150 with a pack of 90 gives d = 30, so the outlet axis is at x0 + 30 and
        // the inlet axis at x0 + 120.
        const double d = (Spessore - ProfonditaPacco) / 2.0;
        const double axisOut = x0 + d;
        const double axisIn = x0 + Spessore - d;
        if (!heightView) {
            const bool right = u && u->latoattacchi == 1;
            const double D = GetDistanzaAttacchi();
            const auto pipe = [&](double axis, double r) {
                // With connections on side 1 the pipe runs outwards below y1; otherwise it is
                // mirrored above y2. In both cases from is the smaller coordinate.
                const double from = right ? y1 - QuotaDMax - D : y2 + QuotaDMax - r;
                const double to = right ? y1 - QuotaDMax + r : y2 + QuotaDMax + D;
                addCad(cad, view, 1, axis - r, from, axis - r, to);
                addCad(cad, view, 1, axis + r, from, axis + r, to);
                // The last 40 mm at the outer end are drawn as a body. Element 2 takes a width in
                // x2, hence 2r and not a second coordinate.
                const double endFrom = right ? from : to - 40.0;
                addCad(cad, view, 2, axis - r, endFrom, 2.0 * r, endFrom + 40.0);
                const double leave = right ? y1 - QuotaDMax + r : y2 + QuotaDMax - r;
                // Element 3 is given here as a point, with its start equal to its end.
                addCad(cad, view, 3, axis, leave, axis, leave);
            };
            pipe(axisOut, dOut / 2.0);
            if (dIn > 0)
                pipe(axisIn, dIn / 2.0);
        } else {
            const double F = AltBatteria;
            // A given offset is used as it stands; 0 means the pack is centred in the coil's
            // height, so 600 with a pack of 500 leaves 50.
            const double h = OffsetAttacco1 != 0.0 ? OffsetAttacco1 : (F - QuotaAltezzaPacco) / 2.0;
            // At least one pass, so a coil count of 0 still shows its connections.
            for (int i = 0; i < std::max(1, NBatt); ++i) {
                const double yOut = i * F + panel + OffsetYBatteria + h + QuotaAltezzaPacco;
                addCad(cad, view, 3, axisOut - dOut / 2.0, yOut, axisOut, yOut);
                if (dIn > 0) {
                    const double yIn = y1 + h + i * F;
                    addCad(cad, view, 3, axisIn - dIn / 2.0, yIn, axisIn, yIn);
                }
            }
        }
    }

    // Side plates: four L shapes with a 12 mm flange.
    const bool right = u && u->latoattacchi == 1;
    int kinds[4] = {3, 3, 3, 3};
    // In the width view the plates differ from corner to corner and follow the connection side;
    // the height view uses kind 3 throughout.
    if (!heightView) {
        const int k1[4] = {4, 2, 4, 2}, k2[4] = {2, 4, 2, 1};
        for (int i = 0; i < 4; ++i)
            kinds[i] = right ? k1[i] : k2[i];
    }
    // The four arrays run in step, one entry per corner: upper and lower at the inlet face, then
    // upper and lower at the outlet face. dirY points away from the coil and dirX turns the flange
    // inwards.
    const double xs[4] = {x0, x0, x0 + Spessore, x0 + Spessore};
    const double ys[4] = {y2, y1, y2, y1};
    const double dirY[4] = {1, -1, 1, -1};
    const double dirX[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        const double w = GetSpallaBatteria(kinds[i]);
        SpallaTamponamento = int(w);
        const double yEnd = ys[i] + dirY[i] * w;
        addCad(cad, view, 1, xs[i], ys[i], xs[i], yEnd);
        addCad(cad, view, 1, xs[i], yEnd, xs[i] + dirX[i] * 12.0, yEnd);
    }

    // Blanking plates between the casing and the coil.
    if (TipoTamponamento >= 1 && TipoTamponamento <= 6 && u) {
        CBaseSect *prev = u->FindSezioneBefore(m_nPosizione, 1);
        CBaseSect *next = u->FindSezioneAfter(m_nPosizione, 1);
        // For kinds 1 and 5 a coil behind another coil gets no plates, unless it stands at
        // position 1.
        const bool skip = (TipoTamponamento == 1 || TipoTamponamento == 5) && COffer::IsCoilSection(prev, false)
                          && m_nPosizione != 1;
        if (!skip) {
            double xb = x0 - GiocoBatteria;
            bool after = false;
            if (TipoTamponamento == 6 || (TipoTamponamento == 2 && isWet(prev) && isWet(next))) {
                xb = x0 - GiocoBatteria + Spessore;
                after = true;
            }
            // This comes after the general choice and overrides it: where a wet run ends,
            // TipoTamponamentoPost alone decides the face, with 2 meaning downstream.
            if (u->GetNumSezioni() > 1 && isWet(prev) && !isWet(next) && m_nTipo != 5 && typeOf(prev) != 5) {
                after = TipoTamponamentoPost == 2;
                xb = after ? x0 + Spessore + GiocoBatteria : x0 - GiocoBatteria;
            }
            const double branch = heightView ? u->GetAltezzaSect(m_nPosizione) : u->GetBaseSect(m_nPosizione);
            const double inner = branch - u->GetFixedAllowance() + panel;
            const auto plate = [&](double x, bool downstream) {
                // The flange turns away from the coil: forwards on the downstream face, backwards
                // on the upstream one.
                const double turn = downstream ? 12.0 : -12.0;
                // Kind 5 leaves out the lower plate and keeps only the upper one.
                if (TipoTamponamento != 5) {
                    addCad(cad, view, 1, x, y1, x, y0);
                    addCad(cad, view, 1, x, y0, x + turn, y0);
                }
                addCad(cad, view, 1, x, y2, x, inner);
                addCad(cad, view, 1, x, inner, x + turn, inner);
            };
            plate(xb, after);
            // Kind 4 closes both faces, so a second plate goes to the side the first one did not
            // take.
            if (TipoTamponamento == 4)
                plate(after ? x0 - GiocoBatteria : x0 + Spessore + GiocoBatteria, !after);
        }
    }

    // Folds and tray are added in the height view alone, otherwise they would enter the list
    // twice.
    if (heightView) {
        // The droplet separator's folds and the coil's own drip tray.
        if (TipoCalcolo == 2 && Separatore != 0)
            CalcPieghe(module, GetPosSeparatore(x0), GetSpessoreSep(), 0);
        if (BacinellaPropria)
            DrawBacinelle(module, 0.0, this);
    }
    AddQuotaEsecutivo(cad, heightView ? 1 : 0, x0);
}

void CBatteriaSect::CalcFlangeConn(infoPannelliSezione &module)
{
    // Taken before buildView fills empty dimensions in. A zero here makes it fall back to ALT or
    // BASE.
    const double alt = AltBatteria;
    const double base = BaseBatteria;
    m_dCadOffsetX = 0.0;
    GiocoBatteria = 2.5;
    COffer *u = unitOf();
    // The offsets and fields set from here to the group number are read by buildView and must be
    // ready before its first call.
    OffsetXBatteria = (u ? u->GetProfileOffset() : 0) + GetPosXBatteriaDwg();
    OffsetYBatteria = GetParametro(QStringLiteral("POSYB"));
    DistanzaAttacchi = GetParametro(QStringLiteral("POSYE"));
    SpallaTamponamento = int(GetSpallaBatteria(3));
    TipoTamponamento = int(opt("TIPOTAMPBATTERIA"));
    TipoTamponamentoPost = int(opt("TIPOTAMPBATTERIAPOST"));
    BacinellaPropria = TipoCalcolo == 2;
    // With the option at 1, a type 4 coil and the cooling coil behind it share one tray, which
    // belongs to the type 4 coil. A cooling coil therefore has its own only when no type 4 stands
    // before it, and a coil that is neither has none.
    if (opt("TIPOBACBATTERIA") == 1.0) {
        BacinellaPropria = false;
        CBaseSect *prev = u ? u->FindSezioneBefore(m_nPosizione, 1) : nullptr;
        CBaseSect *next = u ? u->FindSezioneAfter(m_nPosizione, 1) : nullptr;
        const auto coolingKind = [](CBaseSect *s) {
            auto *c = dynamic_cast<CBatteriaSect *>(s);
            return typeOf(s) == 3 || typeOf(s) == 1 || (typeOf(s) == 29 && c && c->Raffreddamento == 1);
        };
        if (m_nTipo == 4)
            BacinellaPropria = coolingKind(next);
        else if (coolingKind(this))
            BacinellaPropria = typeOf(prev) != 4;
    }
    // For type 5 a positive option replaces the stored thickness, and it does so before the views
    // are drawn with it.
    if (m_nTipo == 5 && opt("SPESSOREBATTELETTRICA") > 0)
        Spessore = qint16(opt("SPESSOREBATTELETTRICA"));
    // One more than the objects already listed, which gives a number above those of coils added
    // earlier to the same list. Both views share it.
    m_nGruppoCad = module.oggettiCad.size() + 1;
    buildView(module, true, alt);
    buildView(module, false, base);
}
