// The overall figures of a unit: the length of each branch and of the unit,
// the unit height and weight, the dimension rules that settle the casing
// sizes from the sections' space needs, and the named unit variables that the
// stored formulas of the master data read.

#include "offer/Offer.h"
#include "offer/CasingCache.h"
#include "offer/MasterRows.h"
#include "offer/CatalogueWeight.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

// Works out a unit's length, height, weight and casing sizes and answers the variable names that
// formulas ask for. CalcDimensioni settles the sizes: it checks the sections, lets
// CalcDimensioniSezioni widen the casing to their space needs, then fixes the construction type
// and the temperature range kept in these two statics, which all units share and which hold the
// last range worked out. CalcLunghezzaMacchina combines what CalcBranchLength returns per branch;
// it reads the construction type left by CalcDimensioni and the height stored by
// CalcAltezzaMacchina, so a change of size has to pass through those first.
double COffer::s_tempMinUnita = -10000;
double COffer::s_tempMaxUnita = 10000;

namespace {

// Gives 0 for a null section, so callers can pass a GetSezione result or a previous pointer
// without testing it. The cast lets GetTipo be called through a const pointer.
int typeOf(const CBaseSect *s)
{
    return s ? const_cast<CBaseSect *>(s)->GetTipo() : 0;
}

// An option that is absent reads -1, so the code below tests with > 0, or looks into OptionValues
// where -1 would pass for a setting.
double option(const char *key)
{
    return GetOptionValue(QString::fromLatin1(key));
}

// TMIN, TMAX and DIMENSIONIFISSE of a section kind; false without its row.
bool kindLimits(int type, double &tmin, double &tmax, int &fixed)
{
    // Read once per machines database, kept until its file changes.
    QList<QSqlRecord> rows;
    if (!qv::masterRows(qv::sectMachinesDb(),
                        QStringLiteral("SELECT TMIN, TMAX, DIMENSIONIFISSE FROM SEZIONI WHERE IDSEZIONE = ?"), {type}, rows)
        || rows.isEmpty())
        return false;
    const QSqlRecord &row = rows.first();
    // The outputs are written once a row was found; without one the caller's presets stand.
    tmin = row.value(0).toDouble();
    tmax = row.value(1).toDouble();
    fixed = row.value(2).toInt();
    return true;
}

// Flow in m³/h and sizes in mm: 5184 m³/h through 1200 x 600 mm is 0.72 m² and 2.00 m/s. Without
// an area it answers 0 instead of dividing by it.
double faceVelocity(double flow, double width, double height)
{
    const double area = width * height / 1000000.0;
    return area > 0 ? RoundToDecimals(flow / area / 3600.0, 2) : 0.0;
}

} // namespace

// ============================================================================
// branch and unit length
// ============================================================================

int COffer::CalcBranchLength(int branch)
{
    const int n = int(m_sezioni.size());
    const int p = PosRipresa;
    // Branch 0 is the supply, 1 the return. In one line the return is the sections before the
    // joining section and the supply starts with it; with a separate return the whole list is
    // walked and the level of each section picks its branch.
    const bool separate = IsRipresaSeparate();
    int from = 0;
    int to = n;
    if (p == -1) {
        if (branch == 1)
            return 0;
    } else if (!separate) {
        if (branch == 1)
            to = std::min(p, n);
        else
            from = p;
    }
    // The running length and the limit flag are members bound by reference, so both are still
    // there after the call. The running length starts again after a type 25 section, while the
    // flag stays set once raised.
    int &running = branch == 0 ? m_runMandata : m_runRipresa;
    bool &limitHit = branch == 0 ? m_limiteMandata : m_limiteRipresa;
    running = 0;
    limitHit = false;
    const int limit = m_maxLenModulo;
    double total = 0.0;     // the branch on its own level
    double shared = 0.0;    // the upper level, the joining section and second mixing boxes
    bool junctionAtLimit = false;
    CBaseSect *previous = nullptr;
    for (int i = from; i < to; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (!s)
            continue;
        // A negative length means not known yet, and one such section makes the branch unknown.
        // The test stands before the level test, so with a separate return an unknown section of
        // the other level also gives -1.
        double length = s->GetLunghezza();
        if (length < 0)
            return -1;
        if (separate && int(s->m_bSopra != 0) != branch)
            continue;
        const int type = typeOf(s);
        const bool joining = i == p;
        const bool secondMix = type == 8 && s->m_nAccoppiamento == -2;
        // Upper sections go into shared alone, while the joining section and second mixing boxes
        // go into both sums. The branch is as long as the longer sum: lower 1500, joining 800 and
        // upper 700 give 2300 against 1500, so 2300.
        if (s->m_bSopra || joining || secondMix) {
            shared += length;
            if (!joining && !secondMix)
                length = 0;
        }
        // A type 6 section longer than a module counts with its partner length instead, here and
        // in the running length.
        if (type == 6 && length > limit)
            length = s->GetLenPartner();
        running += int(length);
        // A type 25 section closes a stretch: it is told the length reached, its own included, and
        // whether the joining section passed the limit directly after an earlier junction.
        // Counting then begins anew.
        if (type == 25) {
            if (auto *junction = dynamic_cast<qv::JunctionOpenings *>(s))
                junction->SetJunctionLength(qint16(running), junctionAtLimit ? 1 : 0);
            running = 0;
            junctionAtLimit = false;
        }
        if (branch == 0) {
            if (!limitHit && running >= limit) {
                limitHit = true;
                if (typeOf(previous) == 25 && joining)
                    junctionAtLimit = true;
            }
            // With this accessory the total takes the full length again, undoing the partner
            // length above, and the running length becomes the partner height as long as the limit
            // was not reached.
            if (type == 6 && s->GetValAccessorio(26) == 62) {
                length = s->GetLunghezza();
                if (!limitHit)
                    running = s->GetHeightPartner();
            }
        } else {
            if (running >= limit)
                limitHit = true;
            // The last return section also has to leave room for the joining section, which counts
            // here with its partner height although it belongs to the supply range.
            if (p != -1 && i == p - 1) {
                if (CBaseSect *x = GetSezione(p); x && running + x->GetHeightPartner() >= limit)
                    limitHit = true;
            }
        }
        total += length;
        previous = s;
    }
    return int(std::trunc(std::max(total, shared)));
}

int COffer::CalcLunghezzaMacchina()
{
    if (m_bCatalogo) {
        // The catalogue's length until the price adds its extra items.
        if (m_lunghezzaMacchina <= 0 && m_lunghezzaCatalogo > 0)
            m_lunghezzaMacchina = m_lunghezzaCatalogo;
        return m_lunghezzaMacchina;
    }
    m_lunghezzaMacchina = 0;
    if (m_bBusy || IDMacchina == -1)
        return 0;
    m_lenMandata = 0;
    m_lenRipresa = 0;
    double length = 0;
    if (PosRipresa == -1) {
        // An unknown branch (-1) adds nothing: the length is not known yet.
        const int supply = CalcBranchLength(0);
        m_lenMandata = supply;
        length = supply < 0 ? 0 : supply;
    } else {
        m_lenRipresa = CalcBranchLength(1);
        m_lenMandata = CalcBranchLength(0);
        const bool unknown = m_lenRipresa < 0 || m_lenMandata < 0;
        if (!Verticale) {
            // In one line the two branches add up; with a separate return they lie over each other
            // and the longer one counts.
            if (!unknown)
                length = IsRipresaSeparate() ? std::max(m_lenRipresa, m_lenMandata) : m_lenRipresa + m_lenMandata;
        } else {
            // The supply range already starts with the joining section, so its length is added to
            // the return alone before the two levels are compared: return 1200 with joining 800
            // against supply 1800 gives 2000.
            CBaseSect *joining = GetSezione(PosRipresa);
            const int d = joining ? std::max(joining->GetLunghezza(), 0) : 0;
            if (!unknown)
                length = std::max(m_lenRipresa + d, m_lenMandata);
        }
    }
    const double off = GetProfileOffset();
    // Added also when a branch is unknown, so such a unit reads as long as its profiles alone and
    // not as 0.
    length += 2 * off;
    if (m_profilo5 == 1)
        length += 2 * m_spessorePannello;

    // Level lengths: 0 lower after, 1 lower before, 2 upper after, 3 upper
    // before the joining section, 4 the joining section.
    std::fill(std::begin(m_levelLengths), std::end(m_levelLengths), 0.0);
    if (PosRipresa != -1) {
        for (int i = 0; i < m_sezioni.size(); ++i) {
            CBaseSect *s = m_sezioni.at(i);
            if (!s)
                continue;
            const int l = s->GetLunghezza();
            if (l < 0)
                continue;
            // The index adds 2 for the upper level and 1 for a place before the joining section:
            // an upper section before it goes to 3.
            if (i == PosRipresa)
                m_levelLengths[4] = l;
            else
                m_levelLengths[(s->m_bSopra ? 2 : 0) + (i > PosRipresa ? 0 : 1)] += l;
        }
        if (m_tipoCostruzione == 1) {
            const double *v = m_levelLengths;
            // For this construction the sum of the branches is dropped in favour of the levels:
            // the longer one before the joining section, the joining section itself, and the
            // longer one after it. Lower 900 and upper 700 before, 800, then lower 1000 and upper
            // 1200 give 2900.
            length = Verticale ? std::trunc(v[4] + v[0])
                               : std::trunc(std::max(v[0], v[2]) + v[4] + std::max(v[1], v[3]));
            length += 2 * off;
            // A second pair of profile offsets is added when an upper level exists and the unit
            // exceeds the length or height option, or stands side by side with an outer width
            // within the length option. The height is the one CalcAltezzaMacchina stored last.
            const double maxLen2 = option("MAXLENMODULO2");
            if (((length > maxLen2 || AltezzaMacchina > option("ALTMONOBLOCCO"))
                 || (FIANCO && GetOuterBaseAt(99) <= maxLen2))
                && m_bLivelloSuperiore)
                length += 2 * off;
        }
    }
    m_lunghezzaMacchina = int(length);
    return m_lunghezzaMacchina;
}

// ============================================================================
// unit height and weight
// ============================================================================

int COffer::CalcAltezzaMacchina()
{
    if (IDMacchina == -1)
        return 0;
    if (m_bCatalogo)
        return AltezzaMacchina;
    const int t = m_spessorePannello;
    int h = 0;
    if (PosRipresa != -1 && Verticale) {
        // Two casings one over the other, each with a panel above and below: 600 + 600 and 50 mm
        // panels give 1400.
        h = GetAltezzaAt(99) + GetAltezzaAt(-1) + 4 * t;
    } else if ((PosRipresa != -1 || Verticale || !m_bLivelloSuperiore || FIANCO) && !IsRipresaSeparate()) {
        // A unit of one branch on one level has no return branch: the return
        // height it stores (the dimension rules copy the casing height there)
        // is no height of the unit, which is as tall as its supply branch and
        // its sections, and so are its transport modules.
        const bool returnBranch = PosRipresa != -1 || m_bLivelloSuperiore;
        h = !returnBranch ? GetAltezzaAt(99) : GetAltezzaAt(GetAltezzaAt(99) > GetAltezzaAt(-1) ? 99 : -1);
        for (CBaseSect *s : std::as_const(m_sezioni))
            if (s)
                h = std::max(h, s->GetAltezza());
    } else if (m_tipoCostruzione == 1) {
        // This construction takes the net heights, m_profilo2 once and the profile offset twice,
        // in place of four panel thicknesses.
        h = m_profilo2 + GetNetAltezzaAt(99) + GetNetAltezzaAt(-1) + 2 * GetProfileOffset();
    } else {
        h = GetAltezzaAt(99) + GetAltezzaAt(-1) + 4 * t;
    }
    // Kept because CalcLunghezzaMacchina, CalcDimensioni and the AHUHEIGHT variable read the
    // member and do not call this method themselves.
    AltezzaMacchina = h;
    return h;
}

// Returns the weight in kg, -1 when a section does not know its own, and 0 for a busy unit or one
// without a machine. withStructure adds the casing; rebuild lets the casing be divided into
// modules first. The order matters: the sections' sum, the division, the panels, then the
// structure weights that the panels leave.
double COffer::CalcPesoTotale(bool withStructure, bool rebuild)
{
    m_pesoTotale = 0;
    if (IDMacchina < 0 || m_bBusy)
        return 0;
    m_pesoSezioni = 0;
    if (m_bCatalogo) {
        // A catalogue unit weighs what its catalogue row says, with the
        // options it carries, and is as long and tall as they make it: the
        // figures its price counts, before it is priced as after.
        const double weight = qv::UpdateCatalogueFigures(*this);
        m_pesoTotale = RoundToDecimals(weight >= 0 ? weight : std::max(0.0, m_pesoCatalogo), 3);
        return m_pesoTotale;
    }
    double sum = 0;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (!s)
            continue;
        const double w = s->GetPeso();
        // One unknown section makes the whole weight unknown; m_pesoSezioni stays 0 rather than
        // holding part of the sum.
        if (w < 0) {
            m_pesoTotale = -1;
            return -1;
        }
        sum += w;
    }
    m_pesoTotale = sum;
    m_pesoSezioni = sum;
    // A unit in production keeps its modules: the division is not run again for it, whatever the
    // caller asks.
    const bool divide = rebuild && !m_bProduzione && !m_bModoProduzione;
    if (!withStructure) {
        if (divide)
            CalcolaProfili();
        return m_pesoTotale;
    }
    if (divide && !m_bKeepCasing && qv::CasingLayoutWaits(*this)) {
        // An open's price lays the casing out on these modules (see
        // CasingCache.h): divided only, the structure is not weighed yet.
        CalcolaProfili();
        if (m_bModuliValidi)
            qv::CasingDividedOnly(*this);
        m_pesoTotale = RoundToDecimals(m_pesoTotale, 3);
        return m_pesoTotale;
    }
    {
        // The division and the casing as they stand: its panels, structure
        // bill and module weights, which leave the unit's structure weights
        // (the price computation weighs the structure again). Both are
        // skipped when they ran from this very state last time (see
        // CasingCache.h).
        qv::CasingStep step(*this, divide ? qv::CasingWork::DivideThenLayout : qv::CasingWork::Layout);
        if (step.Skip())
            qv::CasingLaidOut(*this);
        else {
            if (divide)
                CalcolaProfili();
            // The structure of a casing counts only after a division that
            // succeeded; its layout's step is the last of the work.
            if (m_bModuliValidi) {
                CalcPannelli(false);
                step.FinishedByInnerStep();
            } else {
                step.Finished();
            }
        }
    }
    // Without valid modules the structure weights could belong to an earlier division, so the
    // sections' weight is returned alone.
    if (!m_bModuliValidi) {
        m_pesoTotale = RoundToDecimals(m_pesoTotale, 3);
        return m_pesoTotale;
    }
    // The structure weights: profiles, omega joints, module and joint pieces,
    // panels always; the base frame with a base frame; the cover with a
    // roof; the gaskets never.
    const auto weight = [this](int i) { return i < m_componentWeights.size() ? m_componentWeights.at(i) : 0.0; };
    // Slots past the end of the list count as 0, so a casing that filled fewer slots does not read
    // outside it. Slot 8 is in none of the three sums.
    for (int i = 0; i <= 4; ++i)
        m_pesoTotale += weight(i);
    if (Basamento != -1)
        for (int i = 5; i <= 7; ++i)
            m_pesoTotale += weight(i);
    if (Costruzione != 0 && Costruzione != 20)
        m_pesoTotale += weight(9);
    m_pesoTotale = RoundToDecimals(m_pesoTotale, 3);
    return m_pesoTotale;
}

// ============================================================================
// dimension rules
// ============================================================================

bool COffer::CalcDimensioni()
{
    // 1. Fixed sizes.
    if (option("SHOWDIMFISSE") == 0) {
        // Taken as fixed until one section kind says otherwise; a kind without a row in the table
        // does not count against it. With the option at another value MISUREFISSATE keeps what it
        // had.
        MISUREFISSATE = 1;
        for (CBaseSect *s : std::as_const(m_sezioni)) {
            double tmin = 0, tmax = 0;
            int fixed = 0;
            if (s && kindLimits(typeOf(s), tmin, tmax, fixed) && fixed == 0) {
                MISUREFISSATE = 0;
                break;
            }
        }
    }
    const double fromCoil = option("DIMINTERNEDABATTERIA");
    // The sizes the sections saw before the rules: a calculated section whose
    // sizes the rules leave as they were keeps its results (a catalogue
    // unit's sections, a unit with fixed sizes, a second run of the rules);
    // one whose results are not at hand (a filter wall just read) computes them.
    const auto casingSizes = [this] {
        return QList<int>{Base, Altezza, Baserip, AltezzaRip, Alt1, Base1, Alt1Rip, Base1Rip};
    };
    // Taken before the start sizes are written, as it serves twice: to see whether the sections'
    // results still fit, and to bring back the old sizes further down. The indexes used there
    // follow the order of this list: Base, Altezza, Baserip, AltezzaRip.
    const QList<int> seen = casingSizes();
    // 2. The start sizes.
    if (!m_bEsecutivo && !m_bCaricamento) {
        // Sizes that are not fixed start from Base1 and Alt1 unless the option is 0 or 2; fixed
        // sizes are replaced for option 0 alone.
        if (MISUREFISSATE == 0) {
            Altezza = Alt1;
            Base = Base1;
            if (fromCoil == 0 || fromCoil == 2) {
                Base = BASE2;
                Altezza = ALTEZZA2;
            }
        } else if (fromCoil == 0) {
            Base = BASE2;
            Altezza = ALTEZZA2;
        }
        if (OTTIMIZZAHRIPRESA && (Verticale || m_bLivelloSuperiore)) {
            CalcAltezzeRipresa(nullptr);
            Baserip = Base;
            Base1Rip = Base1;
        }
        if (FUORITUTTO) {
            // The sizes become the largest coil height and the largest coil width, which may come
            // from different coils: 600 high x 900 wide and 800 x 700 give 800 x 900. Without a
            // coil the product is 0 and the return sizes stand in.
            int h = 0, w = 0;
            for (CBaseSect *s : std::as_const(m_sezioni)) {
                if (!s)
                    return false;
                if (!IsCoilSection(s, false))
                    continue;
                h = std::max(h, int(s->GetAlt1()));
                w = std::max(w, int(s->GetBase1()));
            }
            Alt1 = qint16(h);
            Base1 = qint16(w);
            if (Alt1 * Base1 == 0) {
                Alt1 = Alt1Rip;
                Base1 = Base1Rip;
            }
            Velgas = faceVelocity(Portata, Alt1, Base1);
            if (PosRipresa != -1)
                m_velRipresa = faceVelocity(Portatarip, Base1Rip, Alt1Rip);
        }
    }
    // 3. The sections' first dimension check.
    const QList<int> checked = casingSizes();
    if (!m_bNoCheck) {
        // A section that holds results is spared the check while the sizes are unchanged; once
        // they differ it is checked too.
        const bool sameSizes = casingSizes() == seen;
        // Every section is checked, also after one that cannot take the
        // sizes: each is laid out on the sizes the unit has now.
        bool fits = true;
        for (CBaseSect *s : std::as_const(m_sezioni)) {
            if (!s)
                return false;
            // A composite's members are checked as sections of their own:
            // one read back with its results to compute (a filter's wall)
            // is, the others keep theirs.
            auto *composite = s->IsMulti() ? dynamic_cast<qv::CompositeSection *>(s) : nullptr;
            const int members = composite ? composite->MemberCount() : 0;
            for (int i = 0; i < std::max(members, 1); ++i) {
                CBaseSect *checked = composite ? composite->Member(i) : s;
                if (!checked || (sameSizes && checked->HoldsResults()))
                    continue;
                if (!checked->CheckDimensioni(1))
                    fits = false;
            }
        }
        if (!fits)
            return false;
    }
    // 4. An extra junction in the junction list.
    bool extraJunction = false;
    // One junction with flag1 off is enough; further down it rules out construction type 1.
    for (const cip &j : std::as_const(m_giunzioni))
        extraJunction = extraJunction || !j.flag1;
    // 5. The sizes from the sections' space needs.
    if ((MISUREFISSATE == 0 && !m_bEsecutivo) || (OTTIMIZZAHRIPRESA && (Verticale || m_bLivelloSuperiore))) {
        // Writes the start sizes again before it adds the needs, which is why the old sizes have
        // to be restored below when a need is missing.
        CalcDimensioniSezioni();
        // The sections' space needs are known only once every section has
        // its result: until then (a reopened unit whose fans are still
        // being read, a section just added) a casing that was sized on them
        // keeps those sizes, not the start sizes without the needs.
        const bool needsKnown = std::all_of(m_sezioni.cbegin(), m_sezioni.cend(),
                                            [](CBaseSect *s) { return s && s->IsCalcolata(); });
        // CalcDimensioniSezioni stops at the first section without a result and leaves the start
        // sizes, so the sizes taken at the top are put back, provided an earlier run had sized the
        // casing on the sections.
        if (!needsKnown && !m_bCaricamento && m_bMisureDaSezioni) {
            Base = qint16(seen.at(0));
            Altezza = qint16(seen.at(1));
            Baserip = qint16(seen.at(2));
            AltezzaRip = qint16(seen.at(3));
        }
    }
    // A section laid out on the start sizes (a filter wall) is laid out
    // again, once, on the sizes the sections' needs gave (a return branch
    // narrowed to its own width): a first open of a row that stores other
    // sizes shows what a second open shows.
    if (!m_bNoCheck && casingSizes() != checked)
        for (CBaseSect *s : std::as_const(m_sezioni))
            if (s)
                s->RefitToSizes();
    // 6. Construction type.
    if (!m_bCatalogo)
        m_tipoCostruzione = int(option("TIPOCOSTRUZIONE"));
    const double h = AltezzaMacchina;
    const double ob = GetOuterBaseAt(99);
    // Side by side, twice the outer width counts against a limit of its own; otherwise the height
    // as last stored does.
    const bool tooTall = (FIANCO == 0 && h > option("ALTMONOBLOCCO")) || (FIANCO && 2 * ob > option("ALTMONOBLOCCO2"));
    if (tooTall && extraJunction) {
        if (m_tipoCostruzione == 1)
            m_tipoCostruzione = 0;
    } else if (tooTall) {
        // A unit that is too tall gives up the block construction when it is too wide as well. One
        // that is just too tall keeps it.
        if ((FIANCO == 0 && ob > option("MAXPROFMACCHINA")) || (FIANCO && 2 * ob > option("MAXLENMODULO2"))) {
            m_tipoCostruzione = 0;
            m_monoblocco = 0;
        }
    } else if (extraJunction && m_tipoCostruzione == 1) {
        m_tipoCostruzione = 0;
    }
    // With a mixing box as joining section, or one branch on one level, the type is 0 whatever the
    // option says.
    if ((PosRipresa != -1 && typeOf(GetSezione(PosRipresa)) == 8) || (PosRipresa == -1 && !m_bLivelloSuperiore)) {
        m_tipoCostruzione = 0;
        m_monoblocco = 0;
    }
    // 7. The temperature range and the second dimension check.
    double lowest = -10000;
    double highest = 10000;
    m_bAtex = false;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (!s)
            return false;
        // A value of -10000 or 10000 means no limit. The range is the overlap of the sections'
        // ranges: -20 to 60 and -10 to 80 give -10 to 60.
        double tmin = -10000, tmax = 10000;
        int fixed = 0;
        if (kindLimits(typeOf(s), tmin, tmax, fixed)) {
            if (tmin > -10000 && tmin > lowest)
                lowest = tmin;
            if (tmax < 10000 && tmax < highest)
                highest = tmax;
        }
        // A failure here leaves the two statics as an earlier run set them, since they are written
        // after the loop.
        if (!s->CheckDimensioni(0))
            return false;
    }
    // The unit's own limits replace the sections' ones; an absent option
    // (which reads -1) replaces nothing, else the range would be -1 to -1.
    const double tempMin = option("TEMPMINCTA");
    const double tempMax = option("TEMPMAXCTA");
    if (OptionValues.contains(QStringLiteral("TEMPMINCTA")) && tempMin > -10000)
        lowest = tempMin;
    if (OptionValues.contains(QStringLiteral("TEMPMAXCTA")) && tempMax < 10000)
        highest = tempMax;
    s_tempMinUnita = lowest;
    s_tempMaxUnita = highest;
    // 8. The monoblock division.
    if (m_tipoCostruzione != 0 && !m_bCatalogo)
        m_tipoCostruzione = int(option("TIPOCOSTRUZIONE"));
    m_monoblocco = 0;
    if (m_tipoCostruzione == 1) {
        // Division 1 goes with a joining section of type 23, 2 with type 22 and 3 with either.
        const int d = int(option("TIPODIVISIONEMONOBLOCCO"));
        const int x = typeOf(GetSezione(PosRipresa));
        if (((d == 1 || d == 3) && x == 23) || ((d == 2 || d == 3) && x == 22))
            m_monoblocco = 1;
    }
    return true;
}

// Sizes the casing from the start sizes plus the largest space need on each side, then rounds to
// the option steps. m_bMisureDaSezioni is set near the end, so an early return leaves it as it
// was; CalcDimensioni relies on it to know whether the present sizes came from the sections.
void COffer::CalcDimensioniSezioni()
{
    const int n = int(m_sezioni.size());
    if (n == 0)
        return;
    if (m_bEsecutivo || m_bCaricamento) {
        CalcAltezzaMacchina();
        return;
    }
    // 2. Start sizes.
    const double fromCoil = option("DIMINTERNEDABATTERIA");
    if (fromCoil == 0 || fromCoil == 2) {
        Base = BASE2;
        Altezza = ALTEZZA2;
    } else {
        Base = Base1;
        Altezza = Alt1;
    }
    if (n == 2 && typeOf(m_sezioni.at(0)) == 21 && OTTIMIZZAHRIPRESA == 0) {
        Base = qint16(Base1 / 2);
        Altezza = qint16(Alt1 / 2);
    }
    const bool stackedOrUpright = Verticale || m_bLivelloSuperiore;
    // 3. The return sizes.
    if (OTTIMIZZAHRIPRESA && stackedOrUpright && AltezzaRip == Altezza)
        return;
    Baserip = Base;
    AltezzaRip = Altezza;
    // A catalogue unit's casing is its catalogue row's, as its length, height
    // and weight are: its sections are chosen to fit it and never widen it.
    // It keeps the start sizes (the coils' frames would otherwise grow a
    // Korvin's 720 x 470 passage to 830 x 770 once every section is
    // calculated, and its filters be laid out on that).
    if (m_bCatalogo)
        return;

    // 4. The sections' space needs on each side.
    const int p = PosRipresa;
    const bool f = FIANCO != 0;
    const bool st = m_bLivelloSuperiore;
    const bool o = OTTIMIZZAHRIPRESA != 0;
    int hr = 0, wr = 0, hs = 0, ws = 0;
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        // One section without a result ends the sizing. m_latoMisura has to be put back, since the
        // loop may have left it on a side.
        if (!s || !s->IsCalcolata()) {
            m_latoMisura = -1;
            return;
        }
        const bool up = s->m_bSopra != 0;
        // In line, the sections before the joining section are the return and the rest the supply.
        // Side by side with an upper level, the level decides and the joining section counts for
        // both. With OTTIMIZZAHRIPRESA set, upper sections after the joining section count for the
        // return as well, so one section can widen both sides.
        const bool returnSide = (i < p && (!f || !st)) || (i != p && f && st && up) || (i == p && f)
            || (i > p && o && up) || (i == p && !f && o);
        if (returnSide) {
            // The side is set before the section is asked for its needs and goes back to -1 after
            // the loop. The X figure goes into the height and the Y figure into the width.
            m_latoMisura = 1;
            hr = std::max(hr, s->GetExtraDimX());
            wr = std::max(wr, s->GetExtraDimY());
        }
        const bool supplySide = (i >= p && (!f || !st)) || (f && st && (!up || i == p));
        if (supplySide) {
            m_latoMisura = 0;
            if (!s->m_bRipresa) {
                hs = std::max(hs, s->GetExtraDimX());
                ws = std::max(ws, s->GetExtraDimY());
            }
        }
    }
    m_latoMisura = -1;
    // 5. The two sides joined.
    if (f && p != -1 && st) {
        // Side by side with an upper level the two sides share a height and keep their own widths;
        // sides in one casing share both.
        hs = hr = std::max(hs, hr);
    } else if ((f && (p == -1 || !st)) || (!f && p != -1 && !Verticale && !st)) {
        hs = hr = std::max(hs, hr);
        ws = wr = std::max(ws, wr);
    }
    // 6.-7.
    double extraHr = hr;
    if (o && stackedOrUpright)
        extraHr += EXTRAYRIPRESA;
    // A need under -1000 stands for no figure and adds 0; a smaller negative need still shrinks
    // the size.
    const auto clamp = [](double v) { return v < -1000 ? 0.0 : v; };
    Base = qint16(std::trunc(Base + clamp(ws)));
    Altezza = qint16(std::trunc(Altezza + clamp(hs)));
    Baserip = qint16(std::trunc(Baserip + clamp(wr)));
    AltezzaRip = qint16(std::trunc(AltezzaRip + clamp(extraHr)));
    // 8.
    const double e = option("STEPHEIGHTEXTRA");
    // The return height ends a whole number of steps below the supply height, rounded towards it:
    // 1000 and 730 with a step of 100 give 800. The supply height must therefore have its need
    // added first.
    if (e > 0)
        AltezzaRip = qint16(Altezza - std::trunc((Altezza - AltezzaRip) / e) * e);
    // 9.
    if (!st || !f)
        Base = std::max(Base, Baserip);
    // 10. The outer sizes rounded up to the size step.
    double k = std::trunc(option("STEPAHU"));
    const double t = m_spessorePannello;
    double g = 2 * t;
    // A negative step changes what is rounded: the profile offset is taken off the panel thickness
    // that goes into the rounded size.
    if (k < 0) {
        k = -k;
        g = 2 * (t - GetProfileOffset());
    }
    if (k != 0) {
        // Rounds the outer size up and takes the panels off again: 610 with 50 mm panels and a
        // step of 60 is 710, goes to 720 and comes back as 620. A size already on a step stays.
        const auto step = [k, g](double size, double extra) {
            double x = size + g;
            if (std::trunc(x / k) * k != x)
                x = (std::trunc(x / k) + 1) * k;
            return std::trunc(x - g + extra);
        };
        Base = qint16(step(Base, 0));
        if (!f || !st)
            Baserip = Base;
        // The added 0.01 keeps the truncation from losing a millimetre when the difference comes
        // out just below a whole number.
        Altezza = qint16(step(Altezza, 0.01));
        AltezzaRip = qint16(step(AltezzaRip, 0.01));
        if (o)
            AltezzaRip = std::min(AltezzaRip, Altezza);
    }
    // 11. The return height in steps above the profiles.
    double h = option("STEPHEIGHT");
    if (stackedOrUpright || m_tipoCostruzione == 1)
        h = 0;
    if (h > 0) {
        const double v = std::trunc(2.0 * GetProfileOffset());
        double d = AltezzaRip - v;
        if (std::trunc(d / h) * h != d)
            d = std::trunc((std::trunc(d / h) + 1) * h);
        AltezzaRip = qint16(d + v);
    }
    // 12.
    if (p == -1 || !stackedOrUpright || f)
        AltezzaRip = Altezza;
    // 13. Face velocities.
    m_velRipresa = faceVelocity(Portatarip, Base1Rip, Alt1Rip);
    Velgas = faceVelocity(Portata, Base1, Alt1);
    m_bMisureDaSezioni = true;
    // 14.
    CalcAltezzaMacchina();
}

// Puts the unit back to neutral settings. Clearing m_bMisureDaSezioni keeps CalcDimensioni from
// holding on to sizes that an earlier set of sections gave; Base, Altezza and the return sizes are
// not touched here.
void COffer::ResetDatiUnita()
{
    m_bMisureDaSezioni = false;
    FIANCO = 0;
    FUORITUTTO = 0;
    OTTIMIZZAHRIPRESA = 0;
    EXTRAYRIPRESA = 0;
    ALTITUDINE = 0;
    ATMPRESSSTD = 101325;
    UMPORTATA = 8;
    m_tipoCostruzione = 0;
    m_profilo5 = 0;
    m_bLivelloSuperiore = false;
    m_bNoCheck = false;
    m_latoMisura = -1;
    m_monoblocco = 0;
    m_bAtex = false;
    // The tray itself starts at -1, while its two largest piece sizes start from usable values, as
    // LENBAC and PROFBAC divide by them.
    m_lenBacinella = -1;
    m_profBacinella = -1;
    m_tipoBacinella = -1;
    m_maxLenBacinella = 2300;
    m_maxProfBacinella = 1500;
}


// ============================================================================
// named unit variables of the formulas
// ============================================================================

namespace {

// The base-frame words by the base-frame height (100 or 160 mm).
double byFrameHeight(double height, double at100, double at160)
{
    // Other frame heights answer 0, so a formula gets no measure for them.
    return height == 100 ? at100 : height == 160 ? at160 : 0.0;
}

} // namespace

namespace {

// A word of the unit's formula variables with its FNV-1a hash, both known
// when the program is built.
struct VariableWord {
    const char *text;
    std::size_t size;
    quint64 hash;
};

constexpr quint64 kFnvOffset = 14695981039346656037ull;
constexpr quint64 kFnvPrime = 1099511628211ull;

// consteval makes each hash a constant, as a case label must be. Two words with the same hash
// would be a duplicate case and fail to compile.
consteval VariableWord operator""_vw(const char *text, std::size_t size)
{
    quint64 h = kFnvOffset;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ quint64(static_cast<unsigned char>(text[i]))) * kFnvPrime;
    return {text, size, h};
}

// Must stay the same computation as the literal operator's, start value and prime included, or
// names would miss their case. It mixes in whole UTF-16 units, which for the ASCII words equal the
// bytes.
quint64 variableWordHash(const QString &word)
{
    quint64 h = kFnvOffset;
    for (const QChar c : word)
        h = (h ^ quint64(c.unicode())) * kFnvPrime;
    return h;
}

} // namespace

// Answers a variable name from the unit's state and from the module, sheet, panel, base piece and
// roof sheet being worked on, which the current-item indexes point out. Upper and lower case do
// not matter. A name it does not know gives 0, which the caller cannot tell from a real 0.
double COffer::GetVariableValue(const QString &name)
{
    // Most names come in capitals already: no copy for them.
    const bool upper = std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLower(); });
    // capitals has to live as long as w, which refers to it when the name needed changing.
    QString capitals;
    const QString &w = upper ? name : (capitals = name.toUpper());
    // Each word's hash is worked out when the program is built: the name's
    // hash picks its word's case at once, and the word is compared as text
    // only there.
    const quint64 hw = variableWordHash(w);
    // The text is compared as well as the hash, because a foreign name can share a hash; it then
    // leaves the switch and goes on to the name groups below.
    const auto is = [&w, hw](const VariableWord &word) __attribute__((always_inline)) {
        return word.hash == hw && w == QLatin1String(word.text, qsizetype(word.size));
    };
    const double p = GetProfileOffset();
    const double t = m_spessorePannello;
    const auto basVal = [this](int n) {
        const QVariant v = GetBasamentoValue(Basamento, n);
        return v.isValid() ? v.toDouble() : 0.0;
    };
    // An index out of range gives a null pointer, and the words that depend on it answer a
    // fallback, so a formula can be worked out with no module at hand.
    const infoPannelliSezione *module =
        m_moduloCorrente >= 0 && m_moduloCorrente < m_moduli.size() ? &m_moduli.at(m_moduloCorrente) : nullptr;
    const CQuotaLamiera *part =
        m_lamieraCorrente >= 0 && m_lamieraCorrente < m_lamiere.size() ? &m_lamiere.at(m_lamieraCorrente) : nullptr;
    const PannelliDim *listPanel = m_pannelloListaCorrente >= 0 && m_pannelloListaCorrente < m_elencoPannelliArray.size()
                                       ? &m_elencoPannelliArray.at(m_pannelloListaCorrente)
                                       : nullptr;
    // -1 in the size index means that the panel of the list is taken; a valid index picks from the
    // panels by size.
    const PannelliDim *sizePanel = m_pannelloDimCorrente == -1 ? listPanel
                                   : m_pannelloDimCorrente >= 0
                                           && m_pannelloDimCorrente < m_elencoPannelliPerDimensione.size()
                                       ? &m_elencoPannelliPerDimensione.at(m_pannelloDimCorrente)
                                       : nullptr;
    const BasamentoInfo *basePiece = m_basamentoCorrente >= 0 && m_basamentoCorrente < m_basamento.size()
                                         ? &m_basamento.at(m_basamentoCorrente)
                                         : nullptr;
    const CoperturaInfo *roofSheet =
        m_coperturaCorrente >= 0 && m_coperturaCorrente < m_copertura.size() ? &m_copertura.at(m_coperturaCorrente)
                                                                            : nullptr;
    const auto partValue = [part](int n) { return part && n < part->valori.size() ? part->valori.at(n) : 0.0; };
    const auto firstOfType = [this](int type) -> CBaseSect * {
        for (CBaseSect *s : std::as_const(m_sezioni))
            if (typeOf(s) == type)
                return s;
        return nullptr;
    };
    // The post-heating coil: a heating water coil met after exactly one water coil.
    const auto postCoil = [this]() -> CBaseSect * {
        // Types 3 and 4 are counted in list order: a cooling coil and then a heating one gives the
        // heating coil, and two heating coils give the second. A heating coil in third place is
        // passed over, as the count is then 2.
        int waterCoils = 0;
        for (CBaseSect *s : std::as_const(m_sezioni)) {
            const int type = typeOf(s);
            if (type == 4 && waterCoils == 1)
                return s;
            if (type == 3 || type == 4)
                ++waterCoils;
        }
        return nullptr;
    };
    const auto connectionSide = [this](CBaseSect *s) { return s ? double(s->m_nLatoAttacchi) : double(latoattacchi); };
    const auto coilRows = [](CBaseSect *s) {
        const auto *coil = dynamic_cast<const qv::CoilHeight *>(s);
        return coil ? double(coil->GetRanghi()) : 0.0;
    };
    // Read only for the words that need it (a base-frame row per call otherwise).
    const auto frameHeight = [&basVal]() { return basVal(4); };
    const auto lenModulo = [module, p]() { return module ? module->lunghezza + 2 * p : 0.0; };
    const auto baseModulo = [this, module, p]() {
        if (!module)
            return GetOuterBaseAt(99);
        return module->larghezza + 2 * (module->offsetProfilo > 0 ? module->offsetProfilo : p);
    };
    const auto pg = [this, part]() {
        if (!part)
            return 0.37;
        // The material formula is evaluated on each reading and can itself ask for variables, so
        // it must not use a word that leads back to PG.
        const int material = int(EvaluateFormula(part->formulaMateriale, nullptr));
        return GetLamieraValue3(GetParametroSerie(SpessViteria, 0), material);
    };
    const auto altBas = [this]() { return double(GetAltezzaBasamento()); };
    const auto bacinellaInModulo = [this, module]() {
        if (!module)
            return 0.0;
        for (CBaseSect *s : module->sezioni)
            if (HasBacinella(s))
                return 1.0;
        return 0.0;
    };

    const bool ownSheets = listPanel && !m_bLamieraSerie;
    // At least 1, since both serve as divisors below.
    const int lenMax = std::max(m_maxLenBacinella, 1);
    const int profMax = std::max(m_maxProfBacinella, 1);
    const auto subase = [this, module, p]() {
        if (!module)
            return 1.0;
        // 0 when the width left between two frame widths exceeds the module's outer length, else
        // 1. Width 2000 with LARGBAS 100 leaves 1800, more than a length of 1200 + 2 x 40, so 0.
        return module->larghezza - 2 * GetVariableValue(QStringLiteral("LARGBAS")) > module->lunghezza + 2 * p ? 0.0
                                                                                                                 : 1.0;
    };
    switch (hw) {
    case "NTUBI"_vw.hash:
        if (is("NTUBI"_vw)) return TIPOBATTERIA;
        break;
    case "BATTPRINCFREDDA"_vw.hash:
        if (is("BATTPRINCFREDDA"_vw)) return TIPOBATTMACFREDDA;
        break;
    case "VERTICALE"_vw.hash:
        if (is("VERTICALE"_vw)) return TIPOMACTEMPLATE;
        break;
    case "MONOBLOCCO"_vw.hash:
        if (is("MONOBLOCCO"_vw)) return MODULARE;
        break;
    case "TIPOBASAMENTOPROFLAM"_vw.hash:
        if (is("TIPOBASAMENTOPROFLAM"_vw)) return qint16(basVal(2));
        break;
    case "LENMOD"_vw.hash:
        if (is("LENMOD"_vw)) return p == 40 ? 660 : 640;
        break;
    case "ISEUROVENT"_vw.hash:
        if (is("ISEUROVENT"_vw)) return EUROVENT != 0 ? 1 : 0;
        break;
    case "TT"_vw.hash:
        if (is("TT"_vw)) return m_profilo7;
        break;
    case "MGUARN"_vw.hash:
        if (is("MGUARN"_vw)) return m_componentiStruttura.size() > 8 ? m_componentiStruttura.at(8).quantita : 0.0;
        break;
    case "MONOGIUNZIONE"_vw.hash:
        // 1 for construction type 1 beyond the length or height option, or for a side by side unit
        // whose outer width is within the length option. Length and height are the stored ones, so
        // they have to be worked out before.
        if (is("MONOGIUNZIONE"_vw)) {
            const double maxLen2 = option("MAXLENMODULO2");
            return ((m_tipoCostruzione == 1
                     && (m_lunghezzaMacchina > maxLen2 || AltezzaMacchina > option("ALTMONOBLOCCO")))
                    || (FIANCO && maxLen2 >= GetOuterBaseAt(99)))
                ? 1 : 0;
        }
        break;
    // The gasket lengths of a module are kept by the panel computation.
    case "MLGUARNPAN"_vw.hash:
        if (is("MLGUARNPAN"_vw)) return module ? module->valori66[0] : 0.0;
        break;
    case "MLGUARNDOOR"_vw.hash:
        if (is("MLGUARNDOOR"_vw)) return module ? module->valori66[1] : 0.0;
        break;
    case "MLGUARNDOOR_ASPORT"_vw.hash:
        if (is("MLGUARNDOOR_ASPORT"_vw)) return module ? module->valori66[2] : 0.0;
        break;
    case "TOTORE"_vw.hash:
        if (is("TOTORE"_vw)) return m_oreManodopera;
        break;
    case "DRAWINGBAS"_vw.hash:
        if (is("DRAWINGBAS"_vw)) return m_bDisegnoBasamento ? 1 : 0;
        break;
    case "LLAM"_vw.hash:
        if (is("LLAM"_vw)) return part ? part->dim1 : 0.0;
        break;
    case "HLAM"_vw.hash:
        if (is("HLAM"_vw)) return part ? part->dim2 : 0.0;
        break;
    case "PG"_vw.hash:
        if (is("PG"_vw)) return pg();
        break;
    case "AHUHEIGHT"_vw.hash:
        if (is("AHUHEIGHT"_vw)) return AltezzaMacchina;
        break;
    case "ALTINT"_vw.hash:
        if (is("ALTINT"_vw)) return GetAltezzaAt(99);
        break;
    case "BASEINT"_vw.hash:
        if (is("BASEINT"_vw)) return GetBaseAt(99);
        break;
    case "NTOTPANNELLI"_vw.hash:
        if (is("NTOTPANNELLI"_vw)) {
            double n = 0;
            for (const PannelliDim &d : std::as_const(m_elencoPannelliArray))
                n += d.numero;
            return n;
        }
        break;
    case "NLAMTETTO"_vw.hash:
        if (is("NLAMTETTO"_vw)) {
            double n = 0;
            for (const infoPannelliSezione &m : std::as_const(m_moduli))
                n += m.coperture.size();
            return n;
        }
        break;
    case "IDAHU"_vw.hash:
        if (is("IDAHU"_vw)) return IDMacchina;
        break;
    case "PROF"_vw.hash:
        if (is("PROF"_vw)) return p;
        break;
    case "ISVERTICALE"_vw.hash:
        if (is("ISVERTICALE"_vw)) return Verticale ? 1 : 0;
        break;
    case "ISSEZIONEONTOP"_vw.hash:
        if (is("ISSEZIONEONTOP"_vw)) return m_bLivelloSuperiore ? 1 : 0;
        break;
    case "ISFIANCO"_vw.hash:
        if (is("ISFIANCO"_vw)) return FIANCO;
        break;
    case "MATBAC"_vw.hash:
        if (is("MATBAC"_vw)) return matBacinella;
        break;
    case "LENBAS"_vw.hash:
        if (is("LENBAS"_vw)) return basePiece ? basePiece->larghezzaTelaio : 0.0;
        break;
    case "LPANN"_vw.hash:
        if (is("LPANN"_vw)) return sizePanel ? std::max(sizePanel->x, sizePanel->y) : 0.0;
        break;
    case "ISOLPANN"_vw.hash:
        if (is("ISOLPANN"_vw)) return listPanel ? listPanel->isolamento : 0.0;
        break;
    case "HPANN"_vw.hash:
        if (is("HPANN"_vw)) return sizePanel ? std::min(sizePanel->x, sizePanel->y) : 0.0;
        break;
    case "EXTRAPORTAALTA"_vw.hash:
        if (is("EXTRAPORTAALTA"_vw)) return listPanel && listPanel->luceY > 950 ? 70 : 0;
        break;
    case "SPESPAN"_vw.hash:
        if (is("SPESPAN"_vw)) return GetSpessoreBacinella(-1, 4);
        break;
    case "SPESPANEST"_vw.hash:
        // 0 and -4 in the panel's field mean no thickness of its own, and the series value is
        // used; the inner sheet has -5 in place of -4. MATPANEST and MATPANINT make the same test,
        // so thickness and material come from the same source.
        if (is("SPESPANEST"_vw)) {
            const double v = listPanel ? listPanel->spessoreLamEsterno : 0;
            return ownSheets && v != 0 && v != -4 ? v : GetParametroSerie(SpessViteria, 0);
        }
        break;
    case "SPESPANINT"_vw.hash:
        if (is("SPESPANINT"_vw)) {
            const double v = listPanel ? listPanel->spessoreLamInterno : 0;
            return ownSheets && v != 0 && v != -5 ? v : GetParametroSerie(SpessViteriaInt, 0);
        }
        break;
    case "MATPANEST"_vw.hash:
        if (is("MATPANEST"_vw)) {
            const double v = listPanel ? listPanel->spessoreLamEsterno : 0;
            return ownSheets && v != 0 && v != -4 ? listPanel->matEsterno : MatEsterno;
        }
        break;
    case "MATPANINT"_vw.hash:
        if (is("MATPANINT"_vw)) {
            const double v = listPanel ? listPanel->spessoreLamInterno : 0;
            return ownSheets && v != 0 && v != -5 ? listPanel->matInterno : MatInterno;
        }
        break;
    case "MATPANEST_OFFER"_vw.hash:
        if (is("MATPANEST_OFFER"_vw)) return MatEsterno;
        break;
    case "MATPANINT_OFFER"_vw.hash:
        if (is("MATPANINT_OFFER"_vw)) return MatInterno;
        break;
    case "BDOOR"_vw.hash:
        if (is("BDOOR"_vw)) return listPanel ? listPanel->bDoor : 0;
        break;
    case "ALTBAC"_vw.hash:
        if (is("ALTBAC"_vw)) return option("ALTBACINELLA");
        break;
    // The drip-tray pieces: integer divisions by the largest piece.
    case "LENBAC"_vw.hash:
        // A tray 5000 long with pieces up to 2300 makes 5000 / 2300 + 1 = 3 pieces of 1666.
        if (is("LENBAC"_vw)) return m_lenBacinella / (m_lenBacinella / lenMax + 1);
        break;
    case "PROFBAC"_vw.hash:
        if (is("PROFBAC"_vw)) return m_profBacinella / (m_profBacinella / profMax + 1);
        break;
    case "NUMBAC"_vw.hash:
        if (is("NUMBAC"_vw)) return std::trunc((m_lenBacinella - 40) / lenMax + 1) * (m_profBacinella / profMax + 1);
        break;
    case "PANN"_vw.hash:
        if (is("PANN"_vw)) return t;
        break;
    case "IDPANN"_vw.hash:
        if (is("IDPANN"_vw)) return SpessorePannelli;
        break;
    case "BASEOMEGA"_vw.hash:
        if (is("BASEOMEGA"_vw)) return GetNetBaseAt(99);
        break;
    case "BASEINTLAM"_vw.hash:
        // Takes off the panel and 4 mm more on each side, the sum PANNLAM gives: with 50 mm panels
        // the outer width less 108.
        if (is("BASEINTLAM"_vw)) return GetOuterBaseAt(99) - 2 * (t + 4);
        break;
    case "ALTINTLAM"_vw.hash:
        if (is("ALTINTLAM"_vw)) return GetOuterAltezzaAt(99) - 2 * (t + 4);
        break;
    case "PANNLAM"_vw.hash:
        if (is("PANNLAM"_vw)) return t + 4;
        break;
    case "BASE"_vw.hash:
        if (is("BASE"_vw)) return GetBaseAt(99);
        break;
    case "ALT"_vw.hash:
        if (is("ALT"_vw)) return GetAltezzaAt(99);
        break;
    case "LATOATTACCHIVENT"_vw.hash:
        if (is("LATOATTACCHIVENT"_vw)) return connectionSide(firstOfType(21));
        break;
    case "LATOATTACCHIFREDDA"_vw.hash:
        if (is("LATOATTACCHIFREDDA"_vw)) return connectionSide(firstOfType(3));
        break;
    case "LATOATTACCHICALDA"_vw.hash:
        if (is("LATOATTACCHICALDA"_vw)) return connectionSide(firstOfType(4));
        break;
    case "LATOATTACCHICALDAPOST"_vw.hash:
        if (is("LATOATTACCHICALDAPOST"_vw)) return connectionSide(postCoil());
        break;
    case "LATOATTACCHI"_vw.hash:
        if (is("LATOATTACCHI"_vw)) return latoattacchi;
        break;
    case "ISPOST"_vw.hash:
        if (is("ISPOST"_vw)) return postCoil() ? 1 : 0;
        break;
    case "BASEMODULO"_vw.hash:
        if (is("BASEMODULO"_vw)) return baseModulo();
        break;
    case "BASEE"_vw.hash:
        if (is("BASEE"_vw)) return GetOuterBaseAt(99);
        break;
    case "BASEETOT"_vw.hash:
        if (is("BASEETOT"_vw)) return FIANCO ? GetTotalOuterBase() : GetOuterBaseAt(99);
        break;
    case "BASETOT"_vw.hash:
        if (is("BASETOT"_vw)) return FIANCO ? GetTotalOuterBase() - 2 * t : GetBaseAt(99);
        break;
    case "ALTE"_vw.hash:
        if (is("ALTE"_vw)) return GetOuterAltezzaAt(99);
        break;
    case "ALTBAS"_vw.hash:
        if (is("ALTBAS"_vw)) return altBas();
        break;
    case "ALTPIASTRA"_vw.hash:
        if (is("ALTPIASTRA"_vw)) return altBas() - (basVal(0) == 3 ? 8 : 6);
        break;
    case "ALTRINFBAS"_vw.hash:
        if (is("ALTRINFBAS"_vw)) return altBas();
        break;
    case "LARGBAS"_vw.hash:
        if (is("LARGBAS"_vw)) return basVal(5);
        break;
    case "DIAMFOROGRANDE"_vw.hash:
        if (is("DIAMFOROGRANDE"_vw)) return byFrameHeight(frameHeight(), 62, 70);
        break;
    case "YFOROGRANDE"_vw.hash:
        if (is("YFOROGRANDE"_vw)) return byFrameHeight(frameHeight(), 84, 114);
        break;
    case "YFOROGRANDEDWG"_vw.hash:
        if (is("YFOROGRANDEDWG"_vw)) return byFrameHeight(frameHeight(), 145, 165);
        break;
    case "YINIZIO"_vw.hash:
        if (is("YINIZIO"_vw)) return byFrameHeight(frameHeight(), 49, 56.5);
        break;
    case "PASSOY"_vw.hash:
        if (is("PASSOY"_vw)) return byFrameHeight(frameHeight(), 35, 60);
        break;
    case "YFINE"_vw.hash:
        if (is("YFINE"_vw)) return byFrameHeight(frameHeight(), 139, 191.5);
        break;
    case "PEZZOLATERALE"_vw.hash:
        if (is("PEZZOLATERALE"_vw)) {
            if (!basePiece)
                return 0;
            if (!basePiece->suBase)
                return 1;
            return basePiece->larghezzaTelaio > 1500 ? 2 : 0;
        }
        break;
    case "DISTFOROBASSC"_vw.hash:
        // 200 up to a length of 1200, 300 up to 2000, 400 beyond. Without a base piece the
        // module's outer side is used, halved above 3000: 3400 becomes 1700 and gives 300.
        if (is("DISTFOROBASSC"_vw)) {
            double d = 0;
            if (basePiece) {
                d = basePiece->larghezzaTelaio;
            } else if (module) {
                d = subase() == 1 ? 2 * p + module->larghezza : 2 * p + module->lunghezza;
                if (d > 3000)
                    d /= 2;
            }
            return d <= 1200 ? 200 : d > 2000 ? 400 : 300;
        }
        break;
    case "SUBASE"_vw.hash:
        if (is("SUBASE"_vw)) return subase();
        break;
    case "LENMODULO"_vw.hash:
        if (is("LENMODULO"_vw)) return lenModulo();
        break;
    case "SERIEMAC"_vw.hash:
        if (is("SERIEMAC"_vw)) return SERIEMAC;
        break;
    case "SERIEPROF"_vw.hash:
        if (is("SERIEPROF"_vw)) return Serie;
        break;
    case "SERIEPROFMODULO"_vw.hash:
        // A module can carry its own series; a value of -1 or less means that it uses the unit's.
        if (is("SERIEPROFMODULO"_vw)) return module && module->valore31 > -1 ? module->valore31 : Serie;
        break;
    case "TIPOST"_vw.hash:
        if (is("TIPOST"_vw)) return m_profilo5;
        break;
    case "SPESLAMBAS"_vw.hash:
        if (is("SPESLAMBAS"_vw)) return basVal(0);
        break;
    case "MAXLENLAMIERA"_vw.hash:
        if (is("MAXLENLAMIERA"_vw)) return option("MAXLENLAMIERA");
        break;
    case "MAXALTLAMIERA"_vw.hash:
        if (is("MAXALTLAMIERA"_vw)) return option("MAXALTLAMIERA");
        break;
    case "ALTMONOBLOCCO"_vw.hash:
        if (is("ALTMONOBLOCCO"_vw)) return m_altMonoblocco;
        break;
    case "MAXALT3SERRANDE"_vw.hash:
        if (is("MAXALT3SERRANDE"_vw)) return m_altMonoblocco3Serr;
        break;
    case "TETTO"_vw.hash:
        if (is("TETTO"_vw)) return Costruzione;
        break;
    case "LENPANNMAX"_vw.hash:
        if (is("LENPANNMAX"_vw)) return m_maxLenPannello;
        break;
    case "ALTPANNMAX"_vw.hash:
        if (is("ALTPANNMAX"_vw)) return m_maxHPannello;
        break;
    case "VISTACAD"_vw.hash:
        if (is("VISTACAD"_vw)) return m_vistaCad;
        break;
    case "RITIROTOTPANN"_vw.hash:
        if (is("RITIROTOTPANN"_vw)) return GetParametroSerie(SpessViteria, 0);
        break;
    case "MOLTSECTIONPRICE"_vw.hash:
        if (is("MOLTSECTIONPRICE"_vw)) return m_moltPannelliComb;
        break;
    case "ISSOVRAPPOSTA"_vw.hash:
        if (is("ISSOVRAPPOSTA"_vw)) return Verticale || m_bLivelloSuperiore ? 1 : 0;
        break;
    case "TIPOBAS"_vw.hash:
        if (is("TIPOBAS"_vw)) return Basamento;
        break;
    case "MQPANN"_vw.hash:
        if (is("MQPANN"_vw)) return m_areaPannelli;
        break;
    case "CASSA"_vw.hash:
        if (is("CASSA"_vw)) return m_codiceCassa;
        break;
    case "LENLAMROOF"_vw.hash: case "ALTLAMROOF"_vw.hash: case "TIPOPANNROOF"_vw.hash:
        // The three words share one block since they read the same object. With no panel being
        // worked on, the current roof sheet answers; else the panel of the current wall, if flag12
        // marks that wall. Length and width are the larger and the smaller of the panel's two
        // sizes, so its orientation does not matter.
        if (is("LENLAMROOF"_vw) || is("ALTLAMROOF"_vw) || is("TIPOPANNROOF"_vw)) {
            // The roof sheet being worked on: its length, width and position
            // code; else the panel of the roof wall being made into roof pieces.
            if (m_pannelloCorrente < 0 && !m_copertura.isEmpty() && roofSheet) {
                if (is("LENLAMROOF"_vw))
                    return roofSheet->valore;
                if (is("ALTLAMROOF"_vw))
                    return roofSheet->valoriA[0];
                return roofSheet->valore32b;
            }
            const infoPareteSezione *roof =
                module && m_pareteCorrente >= 0 && m_pareteCorrente < module->pareti.size()
                    ? &module->pareti.at(m_pareteCorrente)
                    : nullptr;
            if (roof && roof->flag12 && m_pannelloCorrente >= 0 && m_pannelloCorrente < roof->pannelli.size()) {
                const svilPann &panel = roof->pannelli.at(m_pannelloCorrente);
                if (is("LENLAMROOF"_vw))
                    return std::max(panel.d[6], panel.d[7]);
                if (is("ALTLAMROOF"_vw))
                    return std::min(panel.d[6], panel.d[7]);
                return panel.s[7];
            }
            return 0;
        }
        break;
    case "MATLAMTETTO"_vw.hash:
        if (is("MATLAMTETTO"_vw)) return Costruzione;
        break;
    case "SPESSLAMTETTO"_vw.hash:
        if (is("SPESSLAMTETTO"_vw)) {
            if (Costruzione == 0)
                return 0;
            const QVariant v = GetTettoValue(Costruzione, 4);
            return v.isValid() ? v.toDouble() : 0.0;
        }
        break;
    case "POSLAMTETTO"_vw.hash:
        if (is("POSLAMTETTO"_vw)) return m_pannelloCorrente < 0 && roofSheet ? roofSheet->valore32b : 0;
        break;
    case "SPESSMATBAC"_vw.hash:
        if (is("SPESSMATBAC"_vw)) return GetSpessoreBacinella(-2, -2);
        break;
    case "VASCAINOX"_vw.hash:
        if (is("VASCAINOX"_vw)) return matBacinella == 3 || matBacinella == 6 ? 1 : 0;
        break;
    case "SPESLAMPACCO"_vw.hash:
        if (is("SPESLAMPACCO"_vw)) return Viteria == 1 ? 2.0 : 1.5;
        break;
    case "QTABASLUNG"_vw.hash:
        if (is("QTABASLUNG"_vw)) return bacinellaInModulo() == 1 ? 1 : 2;
        break;
    case "BACINELLAINMODULO"_vw.hash:
        if (is("BACINELLAINMODULO"_vw)) return bacinellaInModulo();
        break;
    case "ISATEX"_vw.hash:
        if (is("ISATEX"_vw)) return m_bAtex ? 1 : 0;
        break;
    case "SPESSBAS"_vw.hash:
        // The frame height decides first: 250 gives 3 and other heights except 160 give 2. At 160
        // it is 3 once the clear length or width of the module passes 1200.
        if (is("SPESSBAS"_vw)) {
            const double a = altBas();
            if (a == 250)
                return 3;
            if (a != 160)
                return 2;
            const double g = pg();
            return lenModulo() - 2 * g > 1200 || baseModulo() - 2 * basVal(5) - 2 * g > 1200 ? 3 : 2;
        }
        break;
    case "BASEOMEGAVANO"_vw.hash:
        if (is("BASEOMEGAVANO"_vw)) return BVANO - 2 * p;
        break;
    case "VANOTECNICO"_vw.hash:
        if (is("VANOTECNICO"_vw)) return VanoTecnico;
        break;
    case "RBASDIVISO"_vw.hash:
        if (is("RBASDIVISO"_vw)) return lenModulo() - 10 > 4000 ? 0 : 5;
        break;
    case "EXTRAY"_vw.hash:
        if (is("EXTRAY"_vw)) return GetFixedAllowance();
        break;
    case "LENMAXBASAMENTO"_vw.hash:
        if (is("LENMAXBASAMENTO"_vw)) return LENMAXBAS > 0 ? LENMAXBAS : option("MAXLENLAMIERA");
        break;
    case "H"_vw.hash:
        if (is("H"_vw)) return partValue(1);
        break;
    case "L"_vw.hash:
        if (is("L"_vw)) return partValue(0);
        break;
    case "POSMOTORE"_vw.hash:
        if (is("POSMOTORE"_vw)) return 1;
        break;
    case "EUROVENT"_vw.hash:
        if (is("EUROVENT"_vw)) return EUROVENT != 0 ? 1 : 0;
        break;
    case "RANGHIPRINC"_vw.hash:
        if (is("RANGHIPRINC"_vw)) {
            // The first cooling coil is the main one; a heating coil takes its place in a unit
            // without cooling.
            CBaseSect *coil = firstOfType(3);
            return coilRows(coil ? coil : firstOfType(4));
        }
        break;
    case "RANGHISEC"_vw.hash:
        if (is("RANGHISEC"_vw)) return coilRows(postCoil());
        break;
    default:
        break;
    }
    // These names carry a row number, as in HRH12, which reads row 11. A tail that is not a number
    // or lies outside the two ranges gives 0.
    if (w.startsWith(QLatin1String("HRH"))) {
        bool ok = false;
        const int n = w.mid(3).toInt(&ok);
        if (ok && n >= 1 && n <= 250)
            return m_acchrh[n - 1][0];
        if (ok && n >= 1001 && n <= 1200)
            return m_acchrh[n - 951][0];
        return 0;
    }
    static const char *const sc[] = {"SC1", "SC2", "SC3", "SC4", "SC5", "SC6", "SC7", "SC8"};
    // SC1 to SC4 read values 10 to 13 and SC5 to SC8 read 15 to 18: slot 14 is skipped.
    for (int i = 0; i < 8; ++i)
        if (w == QLatin1String(sc[i]))
            return partValue(i < 4 ? 10 + i : 15 + i - 4);
    static const char *const hp[] = {"H1", "H2", "H3", "H4", "P1", "P2", "P3", "P4"};
    // H1 to H4 read values 6 to 9 and P1 to P4 values 2 to 5, so the slot follows from the name's
    // place in this list and the order must stay.
    for (int i = 0; i < 8; ++i)
        if (w == QLatin1String(hp[i]))
            return partValue(i < 4 ? 6 + i : 2 + i - 4);
    return 0;
}
