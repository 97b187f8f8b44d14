// The direct-expansion coil page and the makers of the coil makers' library
// (HIDRIA, TPS-IMP, FACO, HCCOILS): their set-ups (geometries, pitches,
// frames, refrigerants, gas circuits, calculation mode, header sizes), their
// tube-and-fin lists, and the routine pass of Calculate.

#include "sections/coils/ui/BatteriaEvapView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"
#include "sections/coils/ui/RefrigerantMakerLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

void fillFluids(QComboBox *c, std::initializer_list<std::pair<const char *, int>> fluids)
{
    c->clear();
    for (const auto &[name, id] : fluids)
        c->addItem(QString::fromLatin1(name), id);
}

} // namespace

// ---- the set-ups --------------------------------------------------------------------------------

void CBatteriaEvapView::fillMakerCommon(std::initializer_list<int> humidity)
{
    qv::FillMakerCommonLists(*this, humidity);
}

// The section's choices that the maker's lists lack take the lists'
// defaults (the page's data exchange then selects the section's values).
void CBatteriaEvapView::settleChoices()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    if (Combo(1014)->findData(int(s->TipoBatt)) < 0)
        s->TipoBatt = qint16(Combo(1014)->currentData().toInt());
    if (Combo(1044)->findData(int(s->TipoLiq)) < 0)
        s->TipoLiq = qint16(Combo(1044)->currentData().toInt());
    if (Combo(1048)->isVisibleTo(this) && Combo(1048)->findData(int(s->NCGAS)) < 0)
        s->NCGAS = qint16(Combo(1048)->currentData().toInt());
    settleListChoices(*s, 1021);
}

void CBatteriaEvapView::FillHidriaLists()
{
    CBatteriaEvapSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"12I", 2}, {"16I", 1}});
    fillMakerCommon({47130});
    Combo(1021)->clear();
    for (int id : {48080, 48090, 48100, 48110})
        addItem(1021, id, id);
    Combo(1021)->setCurrentIndex(0);
    fillFluids(Combo(1044), {{"R134a", 4}, {"R22", 5}, {"R290", 25}, {"R404a", 13}, {"R407c", 12}, {"R410A", 16},
                             {"R507A", 15}, {"R717", 6}});
    Combo(1044)->setCurrentIndex(1);
    Combo(1048)->clear();
    for (int n : {1, 2, 3, 4, 6})
        Combo(1048)->addItem(QString::number(n), n);
    Combo(1048)->setCurrentIndex(0);
    if (s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
    FillHidriaTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    settleChoices();
}

void CBatteriaEvapView::FillHidriaTubesFins()
{
    qv::FillHidriaTubesFins(*this);
}

void CBatteriaEvapView::FillTpsLists()
{
    CBatteriaEvapSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"6030V", 1}, {"3329S", 2}});
    fillMakerCommon({47130});
    Combo(1021)->clear();
    for (int id = 48300; id <= 48312; ++id)
        addItem(1021, id, id);
    for (int id = 48324; id <= 48335; ++id)
        addItem(1021, id, id);
    Combo(1021)->setCurrentIndex(9);
    fillFluids(Combo(1044),
               {{"R404a", 13}, {"R407c", 12}, {"R134a", 4}, {"R410A", 16}, {"R507A", 15}, {"R22", 5}, {"R12", 7}});
    Combo(1044)->setCurrentIndex(0);
    Combo(1048)->clear();
    addItem(1048, 131450, 0);
    for (int n = 1; n <= 10; ++n)
        Combo(1048)->addItem(QString::number(n), n);
    Combo(1048)->setCurrentIndex(0);
    if (s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
    FillTpsTubesFins();
    selectPitch(2.0);
    Combo(1027)->setCurrentIndex(1);
    enable(1027, true);
    // The library keeps its own superheat and subcooling.
    for (int id : {1038, 1039, 1017, 1018})
        show(id, false);
    if (s && s->COLLMATERIALE == -1)
        s->COLLMATERIALE = 1;
    settleChoices();
}

void CBatteriaEvapView::FillTpsTubesFins()
{
    const QString pitch = Combo(1015)->currentText();
    if (Combo(1014)->currentData().toInt() == 2)
        qv::FillMakerItems(Combo(1016), {{48319, 1, 0.40}, {48320, 1, 0.70}, {0, 2, 0.0}});
    else
        qv::FillMakerItems(Combo(1016), {{48316, 1, 0.40}, {48317, 1, 0.70}});
    qv::FillTpsFinsPitches(*this, pitch);
}

void CBatteriaEvapView::FillFacoLists()
{
    CBatteriaEvapSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"P3012", 2}, {"P4016", 3}});
    fillMakerCommon({47130, 47160});
    Combo(1021)->clear();
    for (int id : {48400, 48410, 48420, 48430, 48440})
        addItem(1021, id, id);
    Combo(1021)->setCurrentIndex(0);
    fillFluids(Combo(1044), {{"NH3", 26}, {"R12", 7}, {"R124", 28}, {"R134a", 4}, {"R22", 5}, {"R227", 27},
                             {"R402A", 29}, {"R404A", 13}, {"R407C", 12}, {"R410A", 16}, {"R502", 8}, {"R507", 30},
                             {"R718", 31}});
    Combo(1044)->setCurrentIndex(8);
    Combo(1048)->clear();
    for (int n : {1, 2, 3, 4, 6})
        Combo(1048)->addItem(QString::number(n), n);
    Combo(1048)->setCurrentIndex(0);
    // The calculation mode: a stored one while the unit loads, else the option's.
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    show(1199, true);
    show(1034, true);
    setText(1034, uiText(168140));
    if (s && !(loading() && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    if (s)
        Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    if (s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
    FillFacoTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    for (int id : {1038, 1039, 1017, 1018})
        show(id, false);
    settleChoices();
}

void CBatteriaEvapView::FillFacoTubesFins()
{
    qv::FillFacoTubesFins(*this);
}

void CBatteriaEvapView::FillHcCoilsLists()
{
    CBatteriaEvapSect *s = coil();
    qv::FillGeometryList(Combo(1014), {{"1/2inch", 2}, {"5/8inch", 3}});
    fillMakerCommon({47130, 47160});
    Combo(1021)->clear();
    for (int id : {49130, 49140, 49150})
        addItem(1021, id, id);
    Combo(1021)->setCurrentIndex(0);
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    show(1199, false);
    show(1034, false);
    if (s && !(loading() && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    Combo(1224)->clear();
    for (const char *size : {"1/2 in", "5/8 in", "3/4 in", "7/8 in", "1 in 1/8", "1 in 3/8", "1 in 5/8", "2 in 1/8",
                             "2 in 5/8", "3 in 1/8"})
        Combo(1224)->addItem(QString::fromLatin1(size));
    if (s && s->DIMCOLL < 1)
        s->DIMCOLL = 1;
    if (s)
        Combo(1224)->setCurrentIndex(s->DIMCOLL - 1);
    if (s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
    FillHcCoilsTubesFins();
    Combo(1015)->setCurrentIndex(0);
    enable(1027, true);
    // The circuits of a coil whose rows are fixed; no condensing temperature
    // and no gas circuits.
    show(1165, true);
    show(1020, true);
    enable(1020, false);
    for (int id : {1037, 1013, 1527, 1048, 1232})
        show(id, false);
    Combo(1048)->setCurrentIndex(-1);
    settleChoices();
}

void CBatteriaEvapView::FillHcCoilsTubesFins()
{
    qv::FillHcCoilsTubesFins(*this);
}

// ---- the routine pass ---------------------------------------------------------------------------

int CBatteriaEvapView::routinePass(bool walk)
{
    CBatteriaEvapSect *s = coil();
    if (!ValidateInput()) {
        recalcUnit();
        return walk ? 0 : -1;
    }
    std::array<double, 100> in{};
    COILMULTIRESULT out;
    bool ok = false;
    if (s->COSTRUTTORE == 2) {
        // 3S: its own records; a result is shown, checked against the
        // section kind's range and the unit recomputed.
        ok = Calc3S();
        if (ok) {
            m_calcolo = 1;
            ShowResults();
            DoDataExchange(false);
            double tmin = -1e9, tmax = 1e9;
            if (typeLimits(tmin, tmax) && (s->Tgout > tmax || s->Tgout < tmin))
                s->SetModified(true);
            recalcUnit();
            if (COffer *u = unit())
                u->UpdateViewsForSezione(s->m_nPosizione);
            m_calcolo = 0;
        } else {
            // No result stays behind the refusal; the page keeps saying why.
            const QString why = Label(1046)->text();
            clearResults();
            s->Ranghi = -1;
            DoDataExchange(false);
            Label(1046)->setText(why);
        }
        recalcUnit();
        if (m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        return ok ? 1 : 0;
    }
    switch (s->COSTRUTTORE) {
    case 5: ok = CalcHidria(in.data(), out); break;
    case 6: ok = CalcTpsImp(in.data(), out); break;
    case 7: ok = CalcFaco(in.data(), out); break;
    case 8: ok = CalcKfl(in.data(), out); break;
    default: ok = CalcHcCoils(in.data(), out); break;
    }
    if (ok) {
        ShowResults();
    } else {
        // The maker refused: no result of an earlier calculation stays.
        clearResults();
        s->Ranghi = -1;
    }
    DoDataExchange(false);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    return ok ? 1 : 0;
}

namespace {

qv::RefrigerantPageContext context(CBatteriaEvapView &v, CBatteriaEvapSect *s)
{
    qv::RefrigerantPageContext p = qv::RefrigerantPageOf(v, 1021);
    p.evaporator = s;
    p.requested = s->ValoreSelezioneED;
    p.makerMessage = [&v](int code) { v.ShowMakerMessage(code, code); };
    return p;
}

} // namespace

bool CBatteriaEvapView::CalcHidria(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHidria(p, in, out);
}

bool CBatteriaEvapView::CalcTpsImp(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    p.alignThickness = [this] { alignThickness(coil()); };
    return qv::CalcRefrigerantTpsImp(p, in, out);
}

bool CBatteriaEvapView::CalcFaco(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantFaco(p, in, out);
}

bool CBatteriaEvapView::CalcKfl(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantKfl(p, in, out);
}

bool CBatteriaEvapView::CalcHcCoils(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHcCoils(p, in, out);
}
