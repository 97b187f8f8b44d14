// The recovery modules in the unit's solid model: the plate packs or the
// wheels of the section, its dampers handed to the generator with their
// place in the module, and the fitted filter.

#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"

#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/Integrator3D.h"
#include "sections/framework/Serranda.h"

#include <algorithm>

namespace {

// The module record's values the placement reads: the x at which the
// section starts inside the module, the part of the section the module
// holds, the casing division's mark and the module's inner width.
double xOffset(const infoPannelliSezione &M) { return M.lunghezza; }
int partIndex(const infoPannelliSezione &M) { return M.pezzo; }
bool moduleFlag(const infoPannelliSezione &M) { return M.flag59 != 0; }
double sideWidth(const infoPannelliSezione &M) { return M.larghezza; }
// The height a reported damper stands at in the model (-1 until set).
double &assemblyY(infoSerranda &r) { return r.valore21; }

// The generator as the dampers' parts collector: a damper record becomes
// the damper part's record (its size, casing depth, frame sizes and its
// positions on the wall, given by the module's drawing).
class GeneratorDampers : public qv::DamperPartsCollector {
public:
    explicit GeneratorDampers(C3DIntegrator *g) : m_g(g) {}
    void BuildDamperForModule(int key, const infoSerranda &r, int code, double x, double position) override
    {
        // The running flag is read again for each damper, so clearing it between two dampers keeps
        // the next one out of the model even though the caller tested it earlier.
        if (!m_g || !m_g->m_bRunning)
            return;
        info3DSerranda s;
        // The casing depth and the four frame sizes come from valore3 and valori6, which
        // ReportDamperPlacement fills just before it calls the collector. A damper record passed
        // here by another route must have them set first.
        s.LSERR = r.dimB;
        s.HSERR = r.dimH;
        s.CASSA = r.valore3;
        s.SPALLALEFT = r.valori6[0];
        s.SPALLARIGHT = r.valori6[1];
        s.SPALLABOTTOM = r.valori6[2];
        s.SPALLATOP = r.valori6[3];
        s.posA = r.posX;
        s.posB = r.posY;
        // The module's drawing gives the damper's place; the recovery
        // dampers stand inside the casing.
        s.posizioneData = true;
        s.incassata = true;
        m_g->BuildDamperForModule(key, s, qint16(code), x, position);
    }

private:
    // Not owned. Both GetAssemblyInfo methods make the collector on the stack and use it only
    // within the same call.
    C3DIntegrator *m_g;
};

// Gives null without an offer or for an index outside the list, and the callers then add nothing
// of their own. The pointer leads into the offer's own list, so it holds only while that list is
// not changed.
const infoPannelliSezione *moduleRecord(const COffer *o, int k)
{
    return o && k >= 0 && k < o->m_moduli.size() ? &o->m_moduli.at(k) : nullptr;
}

} // namespace

// ============================================================================
// the plate exchanger
// ============================================================================

void CRecupStaticoSect::GetAssemblyInfo(double a, const QString &text, int module, double b,
                                        C3DIntegrator *generator)
{
    // The base call stands before the tests, so it runs even when there is no generator or the
    // components are switched off.
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    const infoPannelliSezione *pm = moduleRecord(o, module);
    if (!pm)
        return;
    // The cast serves GetPosXRecuperatore, which is handed a non-const pointer; this method itself
    // writes nothing to the record.
    infoPannelliSezione &m = const_cast<infoPannelliSezione &>(*pm);
    const double po = o->GetProfileOffset();
    const int mono = GetMonoblocco();
    const bool F = o->FIANCO != 0;
    // 3. The packs.
    if (!moduleFlag(m)) {
        const double L0 = result.length, S0 = GetLato(0), dg = GetDiagonale(0), hov = GetAltezzaTotale(0);
        double px = GetPosXRecuperatore(&m);
        // The strict comparison keeps the difference above zero, so the test for zero below still
        // means that no position was given. With an offset of 400, 1500 becomes 1100, while 300
        // stays 300.
        if (px > xOffset(m))
            px -= xOffset(m);
        if (px == 0)
            px = recPosX;
        px += m_dCadOffsetX;
        double f = 0;
        if (filterInside) {
            const CFiltriACellaRec *f1 = filter1();
            const double depth = f1 ? f1->m_dAltFiltri * 1000 : 0.0;
            // Room for the slanted filter in front of the pack, 0.707 being the sine of 45
            // degrees. With a side of 600, a filter depth of 500 and no extra, f is 424.2 + 85 =
            // 509.2, which rounds to 510 below and moves a pack that would stand nearer.
            f = (std::max(S0, depth) + obliqueFilterExtra) * 0.707 + 65 + 20;
        }
        double X = std::max(px, RoundToDecimals(f / 100, 1) * 100);
        // Both branches replace X, so in a vertical unit the room for the filter worked out above
        // has no effect.
        if (o->Verticale) {
            // The pack's x without the module's offset.
            const double q = GetPosXRecuperatore(&m);
            if (q != 0) {
                X = q + m_dCadOffsetX;
            } else {
                X = std::max(recPosX, dg * 0.5 + 125) + po + m_dCadOffsetX;
                if (o->m_altMonoblocco > recHeight && GetMaxOnePieceLength() > GetLunghezza())
                    X += po;
                X += m_dCadOffsetX;
            }
        }
        const double x = X - 20;
        double v = GetPosYTampSup();
        if (v == 0) {
            if (GetValAccessorio(86) == 231)
                v = recHeight - o->GetNetAltezzaAt(99) - hov / 2 - 3 * po;
            else
                v = recOffsetY - hov / 2;
            if (mono != 0)
                v -= po;
        }
        const double W = F ? 2 * o->GetOuterBaseAt(99) : recHeight;
        // v counts downwards from the top, so a greater v lowers the pack. With W 2000, po 50, v
        // 300, hov 900 and no CAD offset, y is 1200.
        double y = W - po - (v - m_dCadOffsetY) - hov / 2;
        // Centres the row of packs across the module: three packs of 600 in a width of 2000 start
        // at 100.
        double z = (sideWidth(m) - result.quantity * L0) / 2;
        if (F) {
            y = double(o->GetPanelThickness2x(-1) / 2);
            const double B = mono != 0 ? sideWidth(m) : o->GetTotalOuterBase() - 2 * po;
            // 1.4142 times the side is the diagonal of the square pack, and that diagonal is
            // centred here. A side of 1000 in a width of 2000 gives 292.9.
            z = (B - S0 * 1.4142) / 2;
        }
        info3DPiastre r;
        r.X = x;
        r.Y = y;
        r.Z = z;
        r.LENREC = L0;
        r.LATOREC = S0;
        r.posizione = F;
        // Only part 0 places the packs, so a section divided over several modules does not get
        // them twice.
        if (partIndex(m) == 0) {
            for (int i = 0; i < result.quantity && generator->m_bRunning; ++i) {
                generator->BuildPlateRecuperatorForModule(module, r);
                r.Z += L0;
            }
        }
    }
    // 4. The dampers.
    GeneratorDampers collector(generator);
    const auto report = [&](CBaseSect *d, bool endOnly) {
        if (d && generator->m_bRunning)
            ReportDamperPlacement(d->m_serranda.dwgX1, QString(), module, &collector, d, endOnly);
    };
    const int part = partIndex(m);
    if (o->Verticale) {
        // When the section is taller than one module, the first damper goes with part 1 and the
        // third with part 0; otherwise both are reported for the part at hand.
        const bool big = GetAltezza() > o->m_altMonoblocco;
        if (!big || part == 1)
            report(damper1(), false);
        if (!big || part == 0)
            report(damper3(), false);
        // The value 316 leaves the middle damper out, as it does in AddDampersCad. The true passed
        // below sends the damper to the roof branch of ReportDamperPlacement, because the unit is
        // vertical.
        if (CBaseSect *d2 = damper2(); d2 && d2->GetValAccessorio(121) != 316) {
            assemblyY(d2->m_serranda) =
                double(o->GetPanelThickness2x(-1) / 2) + d2->m_serranda.dwgY1 + o->m_cassaSerranda;
            report(d2, true);
        }
    } else if (part == 0 || (mono == 0 && part == 1)) {
        report(damper1(), false);
        report(damper3(), false);
    }
    // 5. The fitted filter.
    if (GetValAccessorio(204) == 552 && part == 0 && generator->m_bRunning)
        if (CFiltriACellaRec *f1 = filter1())
            f1->GetAssemblyInfo(a, text, module, b, generator);
}

// ============================================================================
// the wheel
// ============================================================================

void CRecupRotativoSect::GetAssemblyInfo(double a, const QString &text, int module, double b,
                                         C3DIntegrator *generator)
{
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    const infoPannelliSezione *pm = moduleRecord(o, module);
    if (!pm)
        return;
    const infoPannelliSezione &m = *pm;
    const bool V = o->Verticale, top = o->m_bLivelloSuperiore;
    const int part = partIndex(m);
    // This return also skips the dampers and the filter, not just the wheels.
    if ((!V && part == 0 && !top) || (V && part == 1))
        return;
    const double po = o->GetProfileOffset();
    const double H0 = result.height;
    // 3. The wheels.
    if (!moduleFlag(m)) {
        // A zero drawDepth or drawSide is filled from the result for this drawing only. The flag
        // has them cleared again once the record is built, so the next call takes the result as it
        // then stands.
        bool reset = false;
        if (drawDepth == 0) {
            drawDepth = result.length;
            reset = true;
        }
        if (drawSide == 0) {
            drawSide = H0;
            reset = true;
        }
        double x = m_dPosX + GetPosXRuota() - po;
        double y;
        if (!V && !top) {
            y = 100;
            x = GetPosXRuota();
        } else if (o->GetAltezzaAt(-1) != o->GetAltezzaAt(99) && o->FIANCO == 0) {
            // Puts the middle of the wheel at the net height plus po. With a net height of 1000,
            // po 50, a side of 1200 and no CAD offset, y is 450 and the middle lies at 1050.
            y = o->GetNetAltezzaAt(99) - drawSide / 2 + po + m_dCadOffsetY;
        } else {
            y = (GetAltezza() - drawSide) / 2 + m_dCadOffsetY - po;
        }
        info3DRotativo r;
        r.X = x;
        r.Y = y;
        r.Z = (sideWidth(m) - result.quantity * H0) / 2;
        r.DIAMETRO = H0 - 100;
        r.TELAIO = H0;
        r.SPESSORE = drawDepth;
        r.posizione = false;
        if (reset)
            drawDepth = drawSide = 0;
        for (int i = 0; i < result.quantity && generator->m_bRunning; ++i) {
            generator->BuildWheelRecuperatorForModule(module, r);
            r.Z += H0;
        }
    }
    // 4. The dampers; the middle one never.
    GeneratorDampers collector(generator);
    const auto report = [&](CBaseSect *d) {
        // ReportDamperPlacement refuses 485 as well, but only after writing casing depth and frame
        // sizes; testing here leaves the damper's record untouched.
        if (d && d->GetValAccessorio(182) != 485 && generator->m_bRunning)
            ReportDamperPlacement(d->m_serranda.dwgX1, QString(), module, &collector, d, false);
    };
    const int mono = GetMonoblocco();
    if (V) {
        // The sum is the upper edge of a wheel centred in the section, with the half gap cut to a
        // whole number: height 2401 and wheel 1200 give 600 + 1200 = 1800.
        const bool big = int(GetAltezza() - H0) / 2 + H0 >= o->m_altMonoblocco;
        if (mono != 0 || part == 1 || !big)
            report(damper1());
        if (mono != 0 || part == 0)
            report(damper3());
    } else if ((mono != 0 && part == 0) || (mono == 0 && part == 1)) {
        report(damper1());
        report(damper3());
    }
    // 5. The fitted filter, for every part.
    if (GetValAccessorio(197) == 525 && generator->m_bRunning)
        if (CFiltriACellaRec *f1 = filter1())
            f1->GetAssemblyInfo(a, text, module, b, generator);
}
