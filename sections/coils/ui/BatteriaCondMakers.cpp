// The condensing coil page and the makers of the coil makers' library
// (HIDRIA, TPS-IMP, FACO, HCCOILS): their set-ups (geometries, pitches,
// frames, steam and refrigerants, calculation mode, header sizes), their
// tube-and-fin lists and their calculations.

#include "sections/coils/ui/BatteriaCondView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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
        c->addItem(uiText(i.text), itemData(i));
}

void fillPitches(QComboBox *c, const QStringList &pitches, const QString &remembered, int fallback)
{
    c->clear();
    c->addItems(pitches);
    const int kept = remembered.isEmpty() ? -1 : c->findText(remembered);
    c->setCurrentIndex(kept >= 0 ? kept : std::min(fallback, int(c->count()) - 1));
}

QStringList texts(std::initializer_list<const char *> values)
{
    QStringList l;
    for (const char *v : values)
        l << QString::fromLatin1(v);
    return l;
}

void fillGeometry(QComboBox *g, std::initializer_list<std::pair<const char *, int>> items)
{
    g->clear();
    for (const auto &[name, id] : items)
        g->addItem(QString::fromLatin1(name), id);
    g->setCurrentIndex(1);
}

} // namespace

void CBatteriaCondView::fillMakerCommon(std::initializer_list<int> humidity,
                                        std::initializer_list<std::pair<const char *, int>> fluids,
                                        const QList<int> &frames, int frame)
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
    Combo(1022)->clear();
    for (int id : frames)
        addItem(1022, id, id);
    Combo(1022)->setCurrentIndex(frame);
    if (fluids.size() > 0) {
        // Steam first, then the maker's refrigerants.
        Combo(1044)->clear();
        addItem(1044, 47290, 9);
        for (const auto &[name, id] : fluids)
            Combo(1044)->addItem(QString::fromLatin1(name), id);
        Combo(1044)->setCurrentIndex(0);
    }
    if (CBatteriaCondSect *s = coil(); s && Combo(1014)->findData(int(s->TipoBatt)) >= 0)
        selectData(1014, s->TipoBatt);
}

void CBatteriaCondView::settleChoices()
{
    CBatteriaCondSect *s = coil();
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
    if (s->TELAIO < 0 || s->TELAIO >= count(1022))
        s->TELAIO = std::max(0, Combo(1022)->currentIndex());
    if (s->TipoUmgin < 1 || s->TipoUmgin > count(1031))
        s->TipoUmgin = 1;
    bool pitch = false;
    for (int i = 0; i < count(1015) && !pitch; ++i)
        pitch = std::fabs(Combo(1015)->itemText(i).section(QLatin1Char(' '), 0, 0).toDouble() - s->PassoAlette) < 1e-6;
    if (!pitch)
        s->PassoAlette = Combo(1015)->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
}

void CBatteriaCondView::FillHidriaLists()
{
    fillGeometry(Combo(1014), {{"12I", 2}, {"16I", 1}});
    fillMakerCommon({47130},
                    {{"R134a", 4}, {"R22", 5}, {"R290", 25}, {"R404a", 13}, {"R407c", 12}, {"R410A", 16}, {"R507A", 15},
                     {"R717", 6}},
                    {48080, 48090, 48100, 48110}, 0);
    FillHidriaTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    settleChoices();
}

void CBatteriaCondView::FillHidriaTubesFins()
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
                texts({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "3.0 mm", "3.2 mm", "4.0 mm",
                       "4.5 mm", "4.8 mm", "5.0 mm"}),
                pitch, 2);
}

void CBatteriaCondView::FillTpsLists()
{
    fillGeometry(Combo(1014), {{"6030V", 1}, {"3329S", 2}});
    QList<int> frames;
    for (int id = 48300; id <= 48312; ++id)
        frames << id;
    for (int id = 48324; id <= 48335; ++id)
        frames << id;
    fillMakerCommon({47130},
                    {{"R404a", 13}, {"R407c", 12}, {"R134a", 4}, {"R410A", 16}, {"R507A", 15}, {"R22", 5}, {"R12", 7}},
                    frames, 9);
    FillTpsTubesFins();
    selectPitch(2.0);
    Combo(1027)->setCurrentIndex(1);
    enable(1027, true);
    for (int id : {1224, 1040, 1165, 1021})
        show(id, false);
    settleChoices();
}

void CBatteriaCondView::FillTpsTubesFins()
{
    const QString pitch = Combo(1015)->currentText();
    const bool g2 = Combo(1014)->currentData().toInt() == 2;
    // Steam takes the 0.70 mm tube only.
    if (steam())
        fillItems(Combo(1016), {g2 ? Item{48320, 1, 0.70} : Item{48317, 1, 0.70}});
    else if (g2)
        fillItems(Combo(1016), {{48319, 1, 0.40}, {48320, 1, 0.70}});
    else
        fillItems(Combo(1016), {{48316, 1, 0.40}, {48317, 1, 0.70}});
    fillItems(Combo(1027), {{48321, 1, 0.12}, {48322, 2, 0.11}, {48340, 3, 0.11}, {48339, 2, 0.20}, {48323, 3, 0.20}});
    fillPitches(Combo(1015),
                texts({"1.6 mm", "1.8 mm", "2.0 mm", "2.1 mm", "2.4 mm", "2.5 mm", "2.8 mm", "3.0 mm", "3.2 mm",
                       "3.5 mm", "4.0 mm", "4.5 mm", "5.0 mm", "5.5 mm", "6.0 mm"}),
                pitch, 2);
}

void CBatteriaCondView::FillFacoLists()
{
    CBatteriaCondSect *s = coil();
    fillGeometry(Combo(1014), {{"P3012", 2}, {"P4016", 3}});
    fillMakerCommon({47130, 47160},
                    {{"NH3", 26}, {"R12", 7}, {"R124", 28}, {"R134a", 4}, {"R22", 5}, {"R227", 27}, {"R402A", 29},
                     {"R404A", 13}, {"R407C", 12}, {"R410A", 16}, {"R502", 8}, {"R507", 30}, {"R718", 31}},
                    {48400, 48410, 48420, 48430, 48440}, 0);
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
    FillFacoTubesFins();
    selectPitch(2.0);
    enable(1027, true);
    show(1048, false);
    show(1232, false);
    settleChoices();
}

void CBatteriaCondView::FillFacoTubesFins()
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
    fillPitches(Combo(1015),
                texts({"1.6 mm", "2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm", "5.0 mm", "6.0 mm", "7.0 mm", "8.0 mm"}), pitch,
                1);
}

void CBatteriaCondView::FillHcCoilsLists()
{
    CBatteriaCondSect *s = coil();
    fillGeometry(Combo(1014), {{"1/2inch", 2}, {"5/8inch", 3}});
    // The fluid list stays as the page built it.
    fillMakerCommon({47130, 47160}, {}, {49130, 49140, 49150}, 0);
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    show(1199, false);
    show(1034, false);
    if (s && !(loading() && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    FillHcCoilsTubesFins();
    Combo(1015)->setCurrentIndex(0);
    enable(1027, true);
    if (s && s->DIMCOLL < 1)
        s->DIMCOLL = 1;
    settleChoices();
}

void CBatteriaCondView::FillHcCoilsTubesFins()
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

// ---- the calculations ----------------------------------------------------------------------------

namespace {

qv::RefrigerantPageContext context(CBatteriaCondView &v, CBatteriaCondSect *s)
{
    qv::RefrigerantPageContext p;
    p.condenser = s;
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
    p.requested = s->ValoreSelezione;
    p.message = [](const QString &text) { AfxMessageBox(text, MB_OK); };
    p.makerMessage = [&v](int code) { v.ShowMakerMessage(code); };
    p.note = [&v](const QString &text) {
        QLabel *l = v.Label(1152);
        l->setText(text.isEmpty() ? QString() : l->text().trimmed().isEmpty() ? text : l->text() + QStringLiteral("\n\n") + text);
    };
    p.selectFrame = [&v](int row) { v.Combo(1022)->setCurrentIndex(row); };
    p.unitLabel = [&v](const QString &text) { v.Label(1617)->setText(text); };
    return p;
}

} // namespace

bool CBatteriaCondView::CalcHidria(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHidria(p, in, out);
}

bool CBatteriaCondView::CalcTpsImp(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    p.alignThickness = [this] { alignThickness(); };
    return qv::CalcRefrigerantTpsImp(p, in, out);
}

bool CBatteriaCondView::CalcFaco(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantFaco(p, in, out);
}

bool CBatteriaCondView::CalcHcCoils(double *in, COILMULTIRESULT &out)
{
    qv::RefrigerantPageContext p = context(*this, coil());
    return qv::CalcRefrigerantHcCoils(p, in, out);
}
