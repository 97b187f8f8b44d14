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

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

struct Item {
    int text;
    int code;
    double thickness;
};
int itemData(const Item &i) { return (i.code << 16) | int(std::lround(i.thickness * 1000.0)); }

void fillItems(QComboBox *c, std::initializer_list<Item> items)
{
    c->clear();
    for (const Item &i : items)
        c->addItem(i.text ? uiText(i.text) : QString(), itemData(i));
}

// The pitch list kept on the pitch it showed, else on its default.
void fillPitches(QComboBox *c, const QStringList &pitches, const QString &remembered, int fallback)
{
    c->clear();
    c->addItems(pitches);
    const int kept = remembered.isEmpty() ? -1 : c->findText(remembered);
    c->setCurrentIndex(kept >= 0 ? kept : std::min(fallback, int(c->count()) - 1));
}

QStringList mm(std::initializer_list<const char *> values)
{
    QStringList l;
    for (const char *v : values)
        l << QString::fromLatin1(v);
    return l;
}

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
    Combo(1047)->clear();
    addItem(1047, 47710, 0);
    Combo(1047)->setCurrentIndex(0);
    Combo(1029)->clear();
    for (int i = 0; i < 4; ++i)
        addItem(1029, 47230 + 10 * i, i);
    Combo(1029)->setCurrentIndex(2);
    Combo(1031)->clear();
    for (int id : humidity)
        addItem(1031, id, 0);
    Combo(1031)->setCurrentIndex(0);
}

// The section's choices that the maker's lists lack take the lists'
// defaults (the page's data exchange then selects the section's values).
void CBatteriaEvapView::settleChoices()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    const auto count = [this](int id) { return Combo(id)->count(); };
    if (Combo(1014)->findData(int(s->TipoBatt)) < 0)
        s->TipoBatt = qint16(Combo(1014)->currentData().toInt());
    if (Combo(1044)->findData(int(s->TipoLiq)) < 0)
        s->TipoLiq = qint16(Combo(1044)->currentData().toInt());
    if (s->TipoTubo < 1 || s->TipoTubo > count(1016))
        s->TipoTubo = qint16(std::max(0, Combo(1016)->currentIndex()) + 1);
    if (s->TipoAletta < 0 || s->TipoAletta >= count(1027))
        s->TipoAletta = qint16(std::max(0, Combo(1027)->currentIndex()));
    if (s->TELAIO < 0 || s->TELAIO >= count(1021))
        s->TELAIO = std::max(0, Combo(1021)->currentIndex());
    if (s->TipoUmgin < 1 || s->TipoUmgin > count(1031))
        s->TipoUmgin = 1;
    if (Combo(1048)->isVisibleTo(this) && Combo(1048)->findData(int(s->NCGAS)) < 0)
        s->NCGAS = qint16(Combo(1048)->currentData().toInt());
    bool pitch = false;
    for (int i = 0; i < count(1015) && !pitch; ++i)
        pitch = std::fabs(Combo(1015)->itemText(i).section(QLatin1Char(' '), 0, 0).toDouble() - s->PassoAlette) < 1e-6;
    if (!pitch)
        s->PassoAlette = Combo(1015)->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
}

void CBatteriaEvapView::FillHidriaLists()
{
    CBatteriaEvapSect *s = coil();
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("12I"), 2);
    g->addItem(QStringLiteral("16I"), 1);
    g->setCurrentIndex(1);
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
    const QString pitch = Combo(1015)->currentText();
    const int g = Combo(1014)->currentData().toInt();
    if (g == 2)
        fillItems(Combo(1016), {{48120, 0, 0.35}, {48121, 0, 0.40}, {48122, 0, 0.70}});
    else
        fillItems(Combo(1016), {{48140, 0, 0.40}, {48141, 0, 0.60}, {48142, 0, 0.75}, {48143, 0, 1.00}});
    const Item first = g == 2 ? Item{48160, 0, 0.10} : Item{48190, 0, 0.105};
    fillItems(Combo(1027), {first, {48170, 1, 0.11}, {48180, 2, 0.11}, {48200, 0, 0.18}, {48210, 1, 0.18}});
    fillPitches(Combo(1015),
                mm({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "3.0 mm", "3.2 mm", "4.0 mm", "4.5 mm",
                    "4.8 mm", "5.0 mm"}),
                pitch, 2);
}

void CBatteriaEvapView::FillTpsLists()
{
    CBatteriaEvapSect *s = coil();
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("6030V"), 1);
    g->addItem(QStringLiteral("3329S"), 2);
    g->setCurrentIndex(1);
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
        fillItems(Combo(1016), {{48319, 1, 0.40}, {48320, 1, 0.70}, {0, 2, 0.0}});
    else
        fillItems(Combo(1016), {{48316, 1, 0.40}, {48317, 1, 0.70}});
    fillItems(Combo(1027), {{48321, 1, 0.12}, {48322, 2, 0.11}, {48340, 3, 0.11}, {48339, 2, 0.20}, {48323, 3, 0.20}});
    fillPitches(Combo(1015),
                mm({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "2.8 mm", "3.0 mm", "3.2 mm", "3.5 mm",
                    "4.0 mm", "4.5 mm", "5.0 mm", "5.5 mm", "6.0 mm"}),
                pitch, 2);
}

void CBatteriaEvapView::FillFacoLists()
{
    CBatteriaEvapSect *s = coil();
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("P3012"), 2);
    g->addItem(QStringLiteral("P4016"), 3);
    g->setCurrentIndex(1);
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
    const QString pitch = Combo(1015)->currentText();
    if (Combo(1014)->currentData().toInt() == 2) {
        fillItems(Combo(1016), {{48450, 0, 0.35}, {48460, 2, 0.35}});
        fillItems(Combo(1027), {{48530, 0, 0.10}, {48540, 0, 0.13}, {48550, 0, 0.20}, {48560, 0, 0.25}, {48580, 1, 0.13},
                                {48610, 2, 0.11}, {48620, 2, 0.20}, {48630, 3, 0.11}, {48640, 3, 0.20}});
    } else {
        fillItems(Combo(1016), {{48470, 0, 0.40}, {48480, 0, 0.70}, {48490, 0, 1.00}, {48500, 2, 0.40}, {48510, 2, 0.70},
                                {48520, 2, 1.00}, {48525, 1, 1.50}});
        fillItems(Combo(1027), {{48540, 0, 0.13}, {48550, 0, 0.20}, {48560, 0, 0.25}, {48570, 0, 0.40}, {48580, 1, 0.13},
                                {48590, 1, 0.25}, {48600, 1, 0.40}, {48610, 2, 0.11}, {48620, 2, 0.20}, {48630, 3, 0.11},
                                {48640, 3, 0.20}});
    }
    fillPitches(Combo(1015), mm({"1.6 mm", "2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm", "5.0 mm", "6.0 mm", "7.0 mm", "8.0 mm"}),
                pitch, 1);
}

void CBatteriaEvapView::FillHcCoilsLists()
{
    CBatteriaEvapSect *s = coil();
    QComboBox *g = Combo(1014);
    g->clear();
    g->addItem(QStringLiteral("1/2inch"), 2);
    g->addItem(QStringLiteral("5/8inch"), 3);
    g->setCurrentIndex(1);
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
    const int g = Combo(1014)->currentData().toInt();
    if (g == 2)
        fillItems(Combo(1016), {{49090, 0, 0.35}});
    else
        fillItems(Combo(1016), {{49091, 0, 0.41}});
    fillItems(Combo(1027), {{48400, 1, 0}, {48410, 2, 0}, {48445, 3, 0}, {105420, 4, 0}});
    QStringList pitches;
    for (int n = g == 2 ? 6 : 4; n <= 12; ++n)
        pitches << QStringLiteral("%1 by inch").arg(n);
    fillPitches(Combo(1015), pitches, Combo(1015)->currentText(), 0);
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
            s->Ranghi = -1;
            const QString why = Label(1046)->text();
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
    if (ok)
        ShowResults();
    else
        s->Ranghi = -1;
    DoDataExchange(false);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    return ok ? 1 : 0;
}

namespace {

qv::RefrigerantPageContext context(CBatteriaEvapView &v, CBatteriaEvapSect *s)
{
    qv::RefrigerantPageContext p;
    p.evaporator = s;
    const auto data = [&v](int id) {
        const QVariant d = v.Combo(id)->currentData();
        return d.isValid() ? d.toInt() : -1;
    };
    p.fluid = data(1044);
    p.finData = data(1027);
    p.tubeData = data(1016);
    p.kind = data(1029);
    p.humidityPosition = v.Combo(1031)->currentIndex();
    p.connectionPosition = v.Combo(1224)->currentIndex();
    p.requested = s->ValoreSelezioneED;
    p.message = [](const QString &text) { AfxMessageBox(text, MB_OK); };
    p.makerMessage = [&v](int code) { v.ShowMakerMessage(code, code); };
    p.note = [&v](const QString &text) {
        QLabel *l = v.Label(1152);
        l->setText(text.isEmpty() ? QString() : l->text().trimmed().isEmpty() ? text : l->text() + QStringLiteral("\n\n") + text);
    };
    p.selectFrame = [&v](int row) { v.Combo(1021)->setCurrentIndex(row); };
    p.unitLabel = [&v](const QString &text) { v.Label(1617)->setText(text); };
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
    p.alignThickness = [this] { alignThickness(); };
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
