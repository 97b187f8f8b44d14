// The walk of the unit that builds its solid model: the module records of
// the generator from the unit's transport modules, then the module
// assemblies, the omega profiles, the panels and the sections' parts.

#include "offer/Offer.h"

#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>

namespace {

constexpr int kJunction = 25;

// Omega items of these kinds are taken even when marked.
bool keptWhenMarked(int kind)
{
    return kind == 12 || (kind >= 15 && kind <= 19);
}

} // namespace

void COffer::CheckModuleLevels(MyModule &record, int module) const
{
    record.superiore = module >= 0 && module < m_moduli.size() && m_moduli.at(module).superiore != 0;
}

void C3DIntegrator::PlaceModules(COffer *unit)
{
    // The module that joins the two levels (the recovery section's module
    // standing over both): the section where the return starts, in a module
    // taller than the lower level.
    const int count = int(m_moduli.size());
    const double lower = unit->GetOuterAltezzaAt(99);
    int joining = -1;
    if (unit->PosRipresa >= 0) {
        CBaseSect *start = unit->GetSezione(unit->PosRipresa);
        for (int i = 0; i < count && joining < 0; ++i)
            if (!m_moduli.at(i).superiore && m_moduli.at(i).altezza > lower + 1.0
                && unit->m_moduli.at(i).sezioni.contains(start))
                joining = i;
    }
    // The upper level stands on the lower one: as high up as the lower
    // level's modules (the joining one, taller, aside) are high.
    double level = -1.0;
    for (int i = 0; i < count; ++i)
        if (i != joining && !m_moduli.at(i).superiore)
            level = level < 0 ? m_moduli.at(i).altezza : std::min(level, m_moduli.at(i).altezza);
    if (level < 0)
        level = lower;
    for (MyModule &R : m_moduli)
        R.y = R.superiore ? level : 0.0;
    // Whether a module stands before the joining one: its sections come
    // before the return's start; in a vertical unit both levels stand on the
    // same side of it.
    // A module's profile offset: the half of what its frame adds to its length.
    const auto offset = [&](int i) { return (m_moduli.at(i).lunghezza - unit->m_moduli.at(i).lunghezza) / 2; };
    const auto before = [&](int i) {
        if (joining < 0 || unit->Verticale)
            return false;
        for (CBaseSect *s : unit->m_moduli.at(i).sezioni)
            if (s)
                return unit->Sezioni().indexOf(s) < unit->PosRipresa;
        return false;
    };
    // Side by side along each level, two modules sharing the junction
    // between them (the later one's frame starts at the earlier one's end).
    for (int level = 0; level < 2; ++level) {
        const auto onLevel = [&](int i) { return i == joining || m_moduli.at(i).superiore == (level == 1); };
        double end = joining >= 0 ? m_moduli.at(joining).lunghezza : 0.0;
        bool first = joining < 0;
        for (int i = 0; i < count; ++i) {
            if (i == joining || !onLevel(i) || before(i))
                continue;
            MyModule &R = m_moduli[i];
            const double shared = first ? 0.0 : offset(i);
            R.x = end - shared;
            R.giunzione = shared;
            end = R.x + R.lunghezza;
            first = false;
        }
        if (joining < 0)
            continue;
        // Before the joining module, from it backwards; it shares the
        // junction with the nearest.
        int next = joining;
        for (int i = count - 1; i >= 0; --i) {
            if (i == joining || !onLevel(i) || !before(i))
                continue;
            MyModule &R = m_moduli[i];
            const double shared = offset(next);
            m_moduli[next].giunzione = shared;
            R.x = m_moduli.at(next).x + shared - R.lunghezza;
            next = i;
        }
    }
    // The unit starts at 0 along its length.
    double least = 0.0;
    for (const MyModule &R : std::as_const(m_moduli))
        least = std::min(least, R.x + R.giunzione);
    for (MyModule &R : m_moduli)
        R.x -= least;
}

qint16 C3DIntegrator::BuildUnit(COffer *unit)
{
    m_moduli.clear();
    m_failure = 0;
    m_bRunning = true;
    if (!unit)
        return 0;
    CModuleInfo work = CModuleInfo::Defaults();
    const int count = int(unit->m_moduli.size());
    const int first = m_nModulo == -1 ? 0 : m_nModulo;
    const int end = m_nModulo == -1 ? count : m_nModulo + 1;

    SetBatchMode(true, false);
    const auto fail = [this](qint16 code, const char *format) {
        Fail(code);
        SetBatchMode(false, false);
        Message(QString::asprintf(format, int(code)));
        return qint16(0);
    };
    if (m_nModulo < -1 || m_nModulo >= count)
        return fail(40, "Err %d");

    // The module records, of every module of the unit.
    for (int i = 0; i < count; ++i) {
        const infoPannelliSezione &M = unit->m_moduli.at(i);
        double t = M.offsetProfilo;
        if (t == -1)
            t = unit->GetProfileOffset();
        unit->BuildProfili3D(work, i);
        // Up the unit the level: the upper level stands on the lower one;
        // the place along the unit follows once every record is made.
        MyModule rec(0.0, 0.0, M.posZ, M.lunghezza + 2 * t, M.altezza, M.larghezza + 2 * t, work.misura1, work.misura2,
                     work.misura3, work);
        m_moduli.append(rec);
        MyModule &R = m_moduli.last();
        unit->CheckModuleLevels(R, i);
        R.profilo = t;
        // The offsets the parts' places count from: the profile offset where
        // the frame's master row gives none.
        for (double &m : R.misure)
            if (m <= 0)
                m = t;
        for (int w = 0; w < M.pareti.size(); ++w) {
            const infoPareteSezione &wall = M.pareti.at(w);
            for (const infoOmega &o : wall) {
                if (o.escludi && !keptWhenMarked(o.tipoProfilo))
                    continue;
                infoOmega taken = o;
                omega3d::faccia(taken) = qint16(w);
                omega3d::profondita(taken) = R.info.profonditaOmega;
                R.omega.append(taken);
            }
            const bool inner = w >= 6;
            if (!inner && !(w < 6 && M.pareteAttiva[w]))
                continue;
            for (const svilPann &p : wall.pannelli) {
                if (pann::bEmpty(p))
                    continue;
                svilPann taken = p;
                if (inner) {
                    pann::posz(taken) = wall.d8;
                    pann::posx(taken) += wall.d9;
                }
                pann3d::faccia(taken) = qint16(w);
                pann::spessore(taken) = double(unit->GetPanelThickness2x(int(pann::spessore(p))) / 2);
                R.pannelli.append(taken);
            }
        }
    }

    PlaceModules(unit);
    // The unit stands on its base frame: the lower level's modules on it.
    const double base = std::max(unit->GetAltezzaBasamento(), 0);
    for (MyModule &R : m_moduli) {
        R.offsetBase = R.superiore || base <= 0 ? -1.0 : base;
        R.y += base;
    }

    // The unit assembly and the module frames.
    if (const qint16 r = OpenUnitAssembly(QStringLiteral("Centrale"), QStringLiteral("Centrale1")); r != 0)
        return fail(r, "Err %d");
    for (int i = first; i < end; ++i) {
        MyModule &R = m_moduli[i];
        if (const qint16 r = BuildModuleAssembly(R.x, R.y, R.z, R.lunghezza, R.altezza, R.larghezza, qint16(i + 1), 1,
                                                 R.info);
            r != 0)
            return fail(r, "Err %d");
    }
    for (int i = first; i < end; ++i) {
        MyModule &R = m_moduli[i];
        if (R.superiore)
            continue;
        if (const qint16 r = BuildBaseFrame(i, R); r != 0)
            return fail(r, "Unit base Err %d");
    }
    if (m_bOmega) {
        for (int i = first; i < end; ++i) {
            MyModule &R = m_moduli[i];
            if (const qint16 r = BuildOmegaProfiles(i + 1, R, R.info, R.superiore); r != 0)
                return fail(r, "Err %d");
        }
    }
    if (m_bPannelli) {
        for (int i = first; i < end; ++i) {
            MyModule &R = m_moduli[i];
            if (const qint16 r = BuildModulePanels(i + 1, R, R.info, R.superiore); r != 0)
                return fail(r, "Err %d");
        }
    }
    // The sections' parts, each section at its offset in its module.
    if (m_bComponenti || m_bLamiere) {
        for (int m = first; m < end && m_failure == 0; ++m) {
            const MyModule &R = m_moduli.at(m);
            double offset = 0.0;
            for (CBaseSect *s : unit->m_moduli.at(m).sezioni) {
                if (!s)
                    continue;
                // The section's sheet parts as they stand now, as the
                // production bills take them.
                if (m_bLamiere)
                    s->CalcCarpenteria();
                s->GetAssemblyInfo(R.misure[0] + R.lunghezza, QString(), m, offset, this);
                if (m_failure != 0)
                    break;
                offset += s->GetLunghezza();
                if (s->GetTipo() == kJunction)
                    offset = 0.0;
            }
        }
        if (m_failure != 0) {
            // The builder showed its message; the build ends here and keeps
            // the files of an earlier build.
            SetBatchMode(false, false);
            return 0;
        }
    }
    SetBatchMode(false, false);
    return 0;
}
