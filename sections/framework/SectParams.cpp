// Named parameters of a section for the stored formulas, and the evaluation
// of a formula text with the section's parameters and price codes.

#include "sections/framework/BaseSect.h"
#include "core/Language.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "calc/FormulaParser.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "platform/MessageBox.h"

#include <cmath>

// Holds the section of the latest evaluation. EvalFormula sets it after its substitutions, because
// these can evaluate formulas of their own and would leave another section here.
CBaseSect *CBaseSect::s_pSezioneFormula = nullptr;

// One shared record, created at first use, that carries price details from one evaluation to the
// next. EvalFormula loads it into the parser and stores it back afterwards.
qv::FormulaPriceSide &qv::lastFormulaPrice()
{
    static FormulaPriceSide side;
    return side;
}

namespace {

struct SepLayout {
    // A second length can be filled in while its quantity is 0, so qta2 and not len2 tells whether
    // there is a second panel.
    double len1, qta1, len2, qta2;
};

// Droplet-separator panels across a branch width.
SepLayout separatorLayout(double w)
{
    // The limits rise, so each test needs only its upper bound. 1700 gives one of 915 and one of
    // 785; 2000 gives two of 915 and a remainder of 170 with quantity 0. From 3355 up it is two of
    // 1220 plus the rest, so 3500 leaves 1060, and that rest has no upper limit.
    if (w < 1525)
        return {w, 1, 0, 0};
    if (w < 1830)
        return {915, 1, w - 915, 1};
    if (w < 2135)
        return {915, 2, w - 1830, 0};
    if (w < 2440)
        return {1220, 1, w - 1220, 1};
    if (w < 2745)
        return {1220, 2, w - 2440, 0};
    if (w < 3050)
        return {915, 3, w - 2745, 0};
    if (w < 3355)
        return {915, 2, w - 1830, 1};
    return {1220, 2, w - 2440, 1};
}

// Index of a current-part value name in the part's value list, -1 for none.
int partValueIndex(const QString &key)
{
    // Built once, at the first call. The lookup is case-sensitive, so names must arrive in
    // capitals.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        h.insert(QStringLiteral("L"), 0);
        h.insert(QStringLiteral("H"), 1);
        for (int i = 0; i < 4; ++i) {
            h.insert(QStringLiteral("P%1").arg(i + 1), 2 + i);
            h.insert(QStringLiteral("H%1").arg(i + 1), 6 + i);
            h.insert(QStringLiteral("SC%1").arg(i + 1), 10 + i);
            // SC5 to SC8 take 15 to 18, not 14, which belongs to QTA. The numbers are the ones
            // passed to Valore, so they must stay in step with it.
            h.insert(QStringLiteral("SC%1").arg(i + 5), 15 + i);
        }
        h.insert(QStringLiteral("QTA"), 14);
        h.insert(QStringLiteral("H5"), 19);
        return h;
    }();
    return index.value(key, -1);
}

bool hasTray(qv::UnitExtras *ex, CBaseSect *s)
{
    return ex && s && ex->HasBacinella(s);
}

bool isOpenTraySection(CBaseSect *s)
{
    // An accessory value counts only together with its section type; the same value on another
    // type does not make an open tray section.
    return s && ((s->m_nTipo == 16 && s->GetValAccessorio(248) == 890) ||
                 (s->m_nTipo == 43 && s->GetValAccessorio(268) == 970));
}

} // namespace

// Tries the names one after another and returns at the first match, so a general test must come
// after the specific names it would swallow. Names not known here go to the unit's own variables.
// Most values answer 0 when the unit or its extras are absent. Several entries call this method or
// EvalFormula again, so it has to stand being re-entered.
double CBaseSect::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const int pos = m_nPosizione;
    // The current part index may be negative or stale; outside the list the section counts as
    // having no part, and the part values fall back to their defaults.
    const bool hasPart = m_nLamieraCorrente >= 0 && m_nLamieraCorrente < m_aLamiere.size();
    const CQuotaLamiera *part = hasPart ? &m_aLamiere.at(m_nLamieraCorrente) : nullptr;
    // Compares with the capitalised key, so the literals passed in must be in capitals too. N - 1
    // leaves out the terminating zero.
    const auto is = [&key]<std::size_t N>(const char (&n)[N]) { return key == QLatin1StringView(n, N - 1); };
    const auto partValue = [part](int n) { return part ? part->Valore(n) : 0.0; };
    // Evaluates the part's material formula, which may itself ask for parameters, so it is called
    // only where the material is needed.
    const auto partMaterial = [this, part]() { return part ? int(EvalFormula(part->formulaMateriale)) : 0; };

    // ---- section fields and operations ----
    if (is("LATOATTACCHI"))
        return m_nLatoAttacchi;
    if (is("ACCTYPE"))
        return m_nAccType;
    if (is("LEN1SEP") || is("LEN2SEP") || is("QTA1SEP") || is("QTA2SEP")) {
        const SepLayout l = separatorLayout(GetBranchBase1());
        return is("LEN1SEP") ? l.len1 : is("QTA1SEP") ? l.qta1 : is("LEN2SEP") ? l.len2 : l.qta2;
    }
    if (is("ISINMULTI"))
        return m_nInMulti != 0 ? 1 : 0;
    if (is("NELEMCV"))
        return GetNElemCV();
    if (is("ALTELEMCV"))
        return GetAltElemCV();
    if (is("PETTINISEP")) {
        const int w = int(GetBase1());
        // Rounds up to whole steps of 300: 900 gives 3 and 1000 gives 4. The width loses its
        // decimals first, so 900.5 still gives 3.
        return w / 300 + (w % 300 != 0 ? 1 : 0);
    }
    if (is("LENBAC"))
        return GetLenBacinella();
    if (is("ALTBAC"))
        return GetAltBacinella();
    if (is("AREASERR") || is("AREA_SERR_COMM"))
        return m_serranda.dimH * m_serranda.dimB / 1000.0 / 1000.0;
    // Takes any remaining name with this prefix, which is why ACCTYPE is tested earlier. ACC68
    // reads accessory 68; a tail that is not a number reads accessory 0.
    if (key.startsWith(QLatin1String("ACC"))) {
        bool ok = false;
        const int id = key.mid(3).toInt(&ok);
        return GetValAccessorio(ok ? id : 0);
    }

    // ---- unit values and casing geometry at the section's position ----
    if (is("IDOFFER"))
        return ex ? ex->GetIdOffer() : 0;
    if (is("IDRIGA"))
        return ex ? ex->GetIdOfferRighe() : 0;
    if (is("IDMAC"))
        return unit ? unit->GetIdMacchina() : 0;
    if (is("SECT") || is("SECTTYPE"))
        return m_nTipo;
    if (is("OMEGA"))
        return ex ? qint16(ex->GetProfileExtraHeight()) : 0;
    if (is("SPESSPANN"))
        return unit ? unit->GetPanelThickness2x(pos) : 0;
    if (is("ALETTAOMEGA"))
        return 0;
    if (is("ALETTAOMEGA1"))
        return 20;
    // In CAD mode the length comes from the drawing's own field, which can hold fractions;
    // otherwise it is the stored section length.
    if (is("LEN"))
        return unit && unit->IsCadMode() ? m_dLunghezzaCad : double(m_nLunghezza);
    if (is("BASE"))
        return unit ? qint16(unit->GetBaseAt(pos)) : 0;
    if (is("ALT"))
        return unit ? qint16(unit->GetAltezzaAt(pos)) : 0;
    if (is("ALTMONO")) {
        if (!unit)
            return 0;
        // On the upper level of construction type 1 the height is what the machine height leaves
        // over. With 2500, 1200 below, an offset of 30 and no extra, it is 2500 - 1200 - 30 - 30 =
        // 1240.
        if (unit->GetTipoCostruzione() == 1 && m_bSopra && ex)
            return ex->GetAltezzaMacchina() - unit->GetAltezzaAt(99) - unit->GetProfileOffset() -
                   ex->GetExtraInfoMac3() - unit->GetProfileOffset();
        return qint16(unit->GetAltezzaAt(pos));
    }
    if (is("BASEINTLAM"))
        return ex ? ex->GetOuterBaseAt(pos) - 2 * ex->GetPanelThicknessPlus4(1) : 0;
    if (is("ALTINTLAM"))
        return ex ? ex->GetOuterAltezzaAt(pos) - 2 * ex->GetPanelThicknessPlus4(0) : 0;
    if (is("BASE1"))
        return unit ? qint16(unit->GetBase1At(pos, m_bRipresa != 0)) : 0;
    if (is("ALT1"))
        return unit ? qint16(unit->GetAlt1At(pos)) : 0;
    if (is("HEIGHT"))
        return GetAltezza();
    if (is("BASEOMEGA"))
        return unit ? unit->GetNetBaseAt(pos) : 0;
    if (is("ALTOMEGA"))
        return unit ? unit->GetNetAltezzaAt(pos) : 0;
    if (is("ALTOMEGA-1"))
        return unit ? unit->GetNetAltezzaAt(-1) : 0;
    if (is("ALTOMEGA99"))
        return unit ? unit->GetNetAltezzaAt(99) : 0;
    if (is("ISOMEGA"))
        return GetOmega(2) != 0 ? 1 : 0;
    if (is("ISRIPRESA"))
        return m_bRipresa != 0 ? 1 : 0;

    // ---- sheet-metal part, door and damper values ----
    if (is("HLAM") || is("ALTLAM"))
        return part ? part->dim2 : 0.0;
    if (is("LLAM") || is("BASELAM"))
        return part ? part->dim1 : 0.0;
    if (is("TIPOESEC"))
        return ex ? qint16(ex->GetEsecuzione()) : 0;
    if (is("SEZVASCA"))
        return (m_nTipo == 1 || m_nTipo == 3 || m_nTipo == 22 || m_nTipo == 23 || m_nTipo == 29 ||
                (m_nTipo >= 17 && m_nTipo <= 19))
                   ? 1
                   : 0;
    if (is("NCERNIERE"))
        return m_nCerniere;
    if (is("NMANIGLIE"))
        return m_nManiglie;
    if (is("ALTMAXPORTA"))
        return GetOptionValue(QStringLiteral("ALTMAXPORTA"));
    if (is("NSERR"))
        return m_serranda.numSerrande;
    // Unlike NSERR this never answers less than 1, so a formula that multiplies by it does not
    // drop to zero.
    if (is("NSERR_COMM"))
        return std::max(m_serranda.numSerrande, 1);
    if (is("HSERR") || is("HSERR_COMM"))
        return m_serranda.dimH;
    if (is("BSERR") || is("LSERR_COMM"))
        return m_serranda.dimB;
    // A damper record without entries answers 0 for its first position and height.
    if (is("POSYSERR"))
        return m_serranda.posY.isEmpty() ? 0.0 : m_serranda.posY.first();
    if (is("DIMYSERR"))
        return m_serranda.dimY.isEmpty() ? 0.0 : m_serranda.dimY.first();
    if (is("CONLAMIERA"))
        return m_serranda.conLamiera;
    if (is("PIEGA"))
        return part && ex ? ex->GetLamieraValue3(part->valore12, partMaterial()) : 0.0;
    if (is("POSXBAC")) {
        const int p = unit ? unit->GetProfileOffset() : 0;
        const int t = unit ? unit->GetPanelThickness2x(pos) : 0;
        // The halving is done on integers. Position 1000, offset 30, a double thickness of 51 and
        // no tray offset give 1000 + 30 - 25 = 1005.
        return m_dPosX + p - (t / 2) + GetPosXBacinella();
    }
    if (is("ALTLAMINT"))
        return partValue(1);
    if (is("BASELAMINT"))
        return partValue(0);
    if (is("SPESSLAMCUR")) {
        if (!part)
            return 0.0;
        // A value of 0 or more is the thickness itself. A negative one is a code, which the unit
        // turns into a thickness for the part's material.
        if (part->valore12 >= 0)
            return part->valore12;
        return ex ? ex->GetSpessoreBacinella(partMaterial(), int(part->valore12)) : 0.0;
    }
    if (is("MATCARP"))
        return unit ? qint16(unit->GetViteria()) : 0;
    if (is("SPESSLAM"))
        return ex ? ex->GetSpessoreBacinella(-1, 1) : 0.0;
    if (is("SECPOS"))
        return pos;
    if (is("NCOMP"))
        return unit ? unit->GetNumSezioni() : 0;
    if (is("ISVERT"))
        return ex && ex->IsVerticale() ? 1 : 0;
    if (is("NPANNELLI"))
        return ex ? ex->GetNumPannelli(this) : 0;
    // Answers 1 for a section without a tray and 0 for one with a tray; without the unit's extras
    // it is 1.
    if (is("ISBACINELLA"))
        return hasTray(ex, this) ? 0 : 1;
    if (is("ISBASAMENTO")) {
        if (!ex || !ex->HasBasamento())
            return 0;
        // A vertical unit has its base under the sections after the return position, a unit with
        // two levels under the lower ones, and any other unit under all of them.
        if (ex->IsVerticale())
            return pos > ex->GetPosRipresa() ? 1 : 0;
        if (ex->HasUpperLevel())
            return m_bSopra ? 0 : 1;
        return 1;
    }

    // ---- droplet separator, neighbours and levels ----
    if (is("SPESSSEP"))
        return GetParametro(QStringLiteral("SPESSEP"));
    if (is("BASESEP"))
        return GetBase1();
    if (is("SPESSEP"))
        return GetSpessoreSep();
    if (is("SEPARA")) {
        const int v = GetValAccessorio(68);
        if (v == 186 || v == 604)
            return 160;
        if (v == 918 || v == 919 || v == 920)
            return 120;
        return 0;
    }
    if (is("ISULTIMA"))
        return IsModuleLast(false) ? 1 : 0;
    if (is("ISLAST"))
        return IsRowEnd() ? 1 : 0;
    if (is("ISPRIMA"))
        return IsModuleFirst(false) ? 1 : 0;
    if (is("ISFIRST"))
        return IsRowStart() ? 1 : 0;
    if (is("ISCENTRO"))
        return !IsRowEnd() && !IsRowStart() ? 1 : 0;
    if (is("NEXTSECTTYPE") || is("BEFORESECTTYPE") || is("NEXTISFAN")) {
        CBaseSect *n = nullptr;
        if (unit)
            n = is("BEFORESECTTYPE") ? unit->FindSezioneBefore(pos, 1) : unit->FindSezioneAfter(pos, 1);
        // -1 marks a missing neighbour. NEXTISFAN also gives -1 when the next section is not of
        // type 21, and otherwise that section's own TIPOPALE cut to a whole number.
        if (!n)
            return -1;
        if (is("NEXTISFAN"))
            return n->m_nTipo == 21 ? double(int(n->GetParametro(QStringLiteral("TIPOPALE")))) : -1.0;
        return n->m_nTipo;
    }
    if (is("ALTPACCO"))
        return GetBranchAlt1();
    if (is("LENPRZPACCO"))
        return GetBranchBase1();
    if (is("ALTSPALLASEP"))
        return GetAltSpallaSep();
    if (is("ALTSEP"))
        return GetAltSep();
    if (is("LENSEP"))
        return GetLenSep();
    if (is("ONTOP"))
        return m_bSopra ? 1 : 0;
    if (is("ONTOP1") || is("WITHOUTBASE")) {
        // In a vertical unit the sections up to and including the return position count as
        // standing without a base. The two names differ only for upper sections: WITHOUTBASE also
        // wants the unit to report an upper level.
        const bool vertLow = ex && ex->IsVerticale() && pos < ex->GetPosRipresa() + 1;
        if (is("ONTOP1"))
            return m_bSopra || vertLow ? 1 : 0;
        return (ex && ex->HasUpperLevel() && m_bSopra) || vertLow ? 1 : 0;
    }
    if (is("ISUNICAINTRATTAMENTO"))
        return ex && ex->HasNoWetNeighbour(this) ? 1 : 0;
    // Tests the name as written, not the capitalised key, because part names keep their case. The
    // prefix and the field must therefore be in capitals in the formula.
    if (name.startsWith(QLatin1String("LAM("))) {
        // LAM(part;field): the field of the first part of that name whose quantity is not 0.
        const int semi = name.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return 0;
        const QString partName = name.mid(4, semi - 4);
        // Drops the last character as the closing bracket without checking it: LAM(Side;L) gives
        // the part Side and the field L.
        const QString field = name.mid(semi + 1).chopped(1);
        const int index = partValueIndex(field);
        // A quantity formula that asks for its own part would recurse for
        // ever: nested part queries stop at a fixed depth and answer 0.
        static int depth = 0;
        // The depth is shared by all sections, so a chain of queries that passes through
        // neighbours is bounded as well.
        if (index < 0 || depth >= 8)
            return 0;
        // Lowers the depth again on every way out, including the return from inside the loop.
        struct DepthGuard {
            int &d;
            explicit DepthGuard(int &v) : d(v) { ++d; }
            ~DepthGuard() { --d; }
        } guard(depth);
        for (int i = 0; i < m_aLamiere.size(); ++i) {
            const CQuotaLamiera &p = m_aLamiere.at(i);
            int quantity = 1;
            // A part without a quantity formula counts as present once. The formula is evaluated
            // for each part up to the match, before its name is compared, so an earlier part's
            // formula runs even if its name differs.
            if (!p.testo28.isEmpty()) {
                const qint16 previous = m_nLamieraCorrente;
                // The quantity formula may ask for values of the current part, so the index points
                // at this part while it runs. It must be put back, or the caller's later part
                // values would come from the wrong part.
                m_nLamieraCorrente = qint16(i);
                // The quantity is cut to a whole number, so 0.4 counts as 0 and the part is
                // skipped.
                quantity = qint16(ex ? ex->EvaluateFormula(p.testo28, this) : EvalFormula(p.testo28));
                m_nLamieraCorrente = previous;
            }
            if (p.nome == partName && quantity != 0)
                return m_aLamiere.at(i).Valore(index);
        }
        return 0;
    }

    // ---- doors, drains, commercial dampers and the rest ----
    if (is("MONOBLOCCO"))
        return qint16(GetMonoblocco());
    if (is("ISISPEZIONE"))
        return IsIspezione(1) ? 1 : 0;
    if (is("LENPORTINASTD")) {
        int len = ex ? ex->GetLenPorta1() : 0;
        const double profile = ex ? ex->GetProfileExtraHeight() : 0.0;
        CBaseSect *n = unit ? unit->FindSezioneAfter(pos, 1) : nullptr;
        // The standard length grows by the profile extra height once for each side that qualifies:
        // 600 with 40 on both sides becomes 680.
        if (n && n->m_nTipo != 25 && n->GetOmega(1) != 2)
            len += int(profile);
        if (unit && pos > 1) {
            CBaseSect *p = unit->FindSezioneBefore(pos, 1);
            // A section of 80 or less is looked past and the one before it decides, except for
            // type 25 and for type 10 with a length. The second lookup may find nothing, so p is
            // tested again below.
            if (p && p->m_nLunghezza <= 80 && p->m_nTipo != 25 && !(p->m_nTipo == 10 && p->m_nLunghezza != 0))
                p = unit->FindSezioneBefore(pos, 2);
            if (p && p->GetOmega(2) == 0 && p->m_nTipo != 25)
                len += int(profile);
        }
        return len;
    }
    // Until a door height is set, the largest allowed door height stands in; ALPORTA gives the
    // bare field instead.
    if (is("ALTISPEZIONE"))
        return m_dAltPorta > 0 ? m_dAltPorta : GetAltMaxPorta();
    if (is("ALPORTA"))
        return m_dAltPorta;
    if (is("LENISPEZIONE"))
        return m_dLargPorta;
    if (is("PG")) {
        // Without a current part the answer is 0.37 and not 0, unlike the other part values.
        if (!part)
            return 0.37;
        const int material = ex ? int(ex->EvaluateFormula(part->formulaMateriale, nullptr)) : 0;
        return ex ? ex->GetLamieraValue3(part->valore12, material) : 0.0;
    }
    if (is("SEZIONEAPERTA")) {
        // These types and sections of 20 or less never count as open, wherever they stand in the
        // row.
        if (m_nTipo == 6 || m_nTipo == 7 || m_nTipo == 8 || m_nTipo == 22 || m_nTipo == 23 || m_nTipo == 25 ||
            m_nLunghezza <= 20)
            return 0;
        const bool end = IsRowEnd();
        const bool start = IsRowStart() || pos == 1;
        if (m_nTipo == 21 && (end || start)) {
            const bool x = GetParametro(QStringLiteral("INV")) != 0;
            const bool top = m_bSopra != 0;
            // True when exactly one of the upper level and INV holds, so each of them turns the
            // result round.
            const bool direct = (top && !x) || (!top && x);
            if (end)
                return direct ? 1 : 0;
            // At the start of the row the answer is the reverse of the one at the end, unless
            // LAYOUTBOCCA is 3. A lower section with INV 1 is open at the end, and at the start
            // only with layout 3. A section at both ends follows the rule for the end.
            const bool sameAsEnd = int(GetParametro(QStringLiteral("LAYOUTBOCCA"))) == 3;
            return (sameAsEnd ? direct : !direct) ? 1 : 0;
        }
        return end || IsRowStart() ? 1 : 0;
    }
    if (is("DIAMSCARICO"))
        return GetDiamScarico();
    if (is("POSXSCARICO"))
        return GetHalf(GetLenBacinella());
    if (is("VASCAVICINA")) {
        CBaseSect *n = unit ? unit->FindSezioneAfter(pos, 1) : nullptr;
        CBaseSect *p = unit ? unit->FindSezioneBefore(pos, 1) : nullptr;
        const bool nTray = hasTray(ex, n);
        const bool nSteam = n && nTray && n->m_nTipo != 22 && n->m_nTipo == 17;
        // The next section gives the first answer, but a tray before this section replaces it:
        // then only a type 17 section with a tray after it gives 1.
        if (m_nTipo == 1 || m_nTipo == 3) {
            int r = 0;
            if (n) {
                if (nTray)
                    r = n->m_nTipo != 22 ? 1 : 0;
                else
                    r = isOpenTraySection(n) ? 1 : 0;
            }
            if (p && hasTray(ex, p))
                r = nSteam ? 1 : 0;
            return r;
        }
        if (isOpenTraySection(this)) {
            int r = 0;
            if (n && nTray && n->m_nTipo != 22)
                r = 1;
            if (p && hasTray(ex, p)) {
                if (nSteam)
                    return 1;
                // The unit exists here because p was found through it. A coil before the section
                // gives 0 and another section with a tray gives 1.
                return unit->IsCoilSection(p, 0) ? 0 : 1;
            }
            return r;
        }
        return 0;
    }
    if (is("SPESSBASIN")) {
        const double b = GetParametro(QStringLiteral("BASE"));
        const double l = GetParametro(QStringLiteral("LENBAC"));
        // Base 1000 and tray length 500 give 998 * 500 = 499000 and so 1.5; a length of 480 gives
        // 479040 and so 0.6.
        return (b - 2) * l > 490000 ? 1.5 : 0.6;
    }
    if (is("QTAMQPEDONABILE"))
        return (unit ? unit->GetBaseAt(pos) : 0.0) / 1000.0 * 0.5;
    if (is("NPALE_SERR_COMM")) {
        const int pitch = ex ? ex->GetPassoAlette() : 0;
        // Counts whole pitches only, so a height of 1000 at pitch 150 gives 6. A pitch of 0
        // answers 0 and avoids the division.
        return pitch > 0 ? double(int(m_serranda.dimH / pitch)) : 0.0;
    }
    if (is("SERR_COMM_MANUALE") || is("SERR_INTERNA_COMM") || is("SERR_POS_ATTUATORE_COMM") ||
        is("LGIUNTO_COMM") || is("HGIUNTO_COMM"))
        return 0;
    // Reads its terms by name, so the length follows CAD mode just as LEN does.
    if (is("LENINT"))
        return GetParametro(QStringLiteral("LEN")) + 2 * GetParametro(QStringLiteral("PROF")) -
               2 * GetParametro(QStringLiteral("PANN"));
    // The same 2 and 1 that CalcGeometry writes as the door mark on a panel.
    if (is("ISPORTAASPORTABILE"))
        return m_bPortaAsportabile ? 2 : 1;
    const int index = partValueIndex(key);
    // The remaining one-word part values end here. QTA and H5 are left to the unit's variables,
    // and the others answer 0 when there is no current part.
    if (index >= 0 && index != 14 && index != 19)
        return partValue(index);
    // Passes the name in its original spelling, not the capitalised key.
    return ex ? ex->GetVariableValue(name) : 0.0;
}

// Turns the formula into plain text first, parameters between @ signs and then price codes between
// question marks, and hands the result to the parser. Since GetParametro may call back here,
// evaluations can nest.
double CBaseSect::EvalFormula(const QString &formula)
{
    QString text = formula;
    // Shows the text as substituted so far and returns -999, an ordinary number that callers must
    // know as the failure value. It is used for broken substitutions only, and it leaves the
    // shared price details as they were.
    const auto fail = [&text]() {
        AfxMessageBox(UserText(3430123, QStringLiteral("Error evaluating variable in formula %1")).arg(text), MB_OK);
        return -999.0;
    };
    // A substituted value never brings its delimiter back, but a price code
    // that does would loop for ever: the rounds are bounded.
    int rounds = 0;
    while (text.contains(QLatin1Char('@'))) {
        const int a = text.indexOf(QLatin1Char('@'));
        const int b = text.indexOf(QLatin1Char('@'), a + 1);
        // A missing closing sign ends the evaluation. The counter is not reset for the second
        // loop, so both share the 10000 rounds.
        if (b < 0 || ++rounds > 10000)
            return fail();
        const QString name = text.mid(a + 1, b - a - 1);
        const QString value = FormatTrimmedNumber(GetParametro(name), 4);
        // Replaces each occurrence of the name at once, so a repeated parameter is computed one
        // time. With a length of 600, @LEN@*2 becomes 600*2; values keep at most 4 decimals.
        text.replace(QLatin1Char('@') + name + QLatin1Char('@'), value);
    }
    // Runs after the parameters, so a price name may be built from them. An @ inside a returned
    // price code is no longer replaced.
    while (text.contains(QLatin1Char('?'))) {
        const int a = text.indexOf(QLatin1Char('?'));
        const int b = text.indexOf(QLatin1Char('?'), a + 1);
        if (b < 0 || ++rounds > 10000)
            return fail();
        const QString name = text.mid(a + 1, b - a - 1);
        QString code;
        GetCodicePrezzo(code, name);
        // A question mark inside the code would pair with the wrong one in the next round, so such
        // a code is refused.
        if (code.contains(QLatin1Char('?')))
            return fail();
        ReplacePlaceholder(QLatin1Char('?') + name + QLatin1Char('?'), text, code);
    }
    s_pSezioneFormula = this;
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);
    // The evaluator of the computation under way, else one of its own. Its
    // price details are the ones a price line resets before it evaluates.
    CFormulaParser local;
    // Null when no shared evaluator is available; the local one then serves this call alone.
    CFormulaParser *shared = CFormulaEvaluation::Idle();
    CFormulaParser &parser = shared ? *shared : local;
    qv::FormulaPriceSide &side = qv::lastFormulaPrice();
    // The details are loaded before the run and written back after it, so the local and the shared
    // parser leave the same trace for the caller.
    parser.m_strPriceText = side.text;
    parser.m_priceMult = side.multiplier;
    parser.m_priceFlag = side.flag;
    parser.m_priceId = side.priceId;
    quint16 errorPosition = 0;
    QString errorText;
    // The section and its unit are the evaluator's context (neighbours,
    // accessories, prices); a section without a unit runs without one.
    const auto run = [&](CFormulaSection *context) {
        parser.m_pSection = context;
        const double result = parser.Calculation(text, errorPosition, errorText);
        // Cleared straight after the run, since a shared parser outlives this call and would
        // otherwise keep pointing at a context that may be gone.
        parser.m_pSection = nullptr;
        return result;
    };
    qv::UnitAccess *unit = Unit();
    const double value = unit ? unit->WithFormulaSection(this, run) : run(nullptr);
    side.text = parser.m_strPriceText;
    side.multiplier = parser.m_priceMult;
    side.flag = parser.m_priceFlag;
    side.priceId = parser.m_priceId;
    return value;
}
