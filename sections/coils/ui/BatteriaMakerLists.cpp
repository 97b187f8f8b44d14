// The water-coil page's maker list (the enable flags of COSTRUTTORI and the
// unit's series), the lists of the makers of the coil makers' library
// (HIDRIA, TPS-IMP, FACO, HCCOILS: geometries, tubes, fins, fin pitches,
// frames, what the liquid side gives, glycols, calculation mode, header
// sizes) with their default selections, and the change of maker.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/RefrigerantMakerLists.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

enum Maker { Dbm = 1, TreS = 2, Intersam = 3, RoenEst = 4, Hidria = 5, Tps = 6, Faco = 7, Kfl = 8, HcCoils = 9 };

void fillItems(QComboBox *c, std::initializer_list<qv::MakerListItem> items) { qv::FillMakerItems(c, items); }

void fillTexts(QComboBox *c, std::initializer_list<const char *> texts)
{
    c->clear();
    for (const char *t : texts)
        c->addItem(QString::fromUtf8(t));
}

double number(const QString &text) { return text.section(QLatin1Char(' '), 0, 0).toDouble(); }

} // namespace

// The water page reads the machines database only when it is open.
int CBatteriaBaseView::makerFlag(int k) const { return CCoilPageControls::makerFlag(k, false); }

std::vector<std::pair<const char *, int>> CBatteriaBaseView::MakerList(const COffer *u)
{
    std::vector<std::pair<const char *, int>> makers;
    // The KFL value K: 1 offers KFL on the units of series 10; a value above
    // 1 is a size threshold, KFL from the unit's size key K up and 3S below.
    const int S = u ? u->SERIEMAC : 0;
    const int size = u ? u->IDMacchina : 0;
    const int K = CCoilPageControls::makerFlag(21, false);
    const auto add = [&makers](const char *name, int id) { makers.emplace_back(name, id); };
    // INTERSAM's enable flag is column 9 of the table.
    if (CCoilPageControls::makerFlag(9, false) == 1)
        add("INTERSAM", Intersam);
    if (CCoilPageControls::makerFlag(11, false) == 1)
        add("ROEN EST", RoenEst);
    if (CCoilPageControls::makerFlag(1, false) == 1)
        add("DBM", Dbm);
    if (CCoilPageControls::makerFlag(2, false) == 1 && (K == 0 || (K > 1 && size < K)))
        add("3S", TreS);
    if (CCoilPageControls::makerFlag(16, false) == 1)
        add("HIDRIA", Hidria);
    if (CCoilPageControls::makerFlag(18, false) == 1)
        add("TPS-IMP", Tps);
    if (CCoilPageControls::makerFlag(20, false) == 1)
        add("FACO", Faco);
    if ((K == 1 && S == 10) || (K > 1 && size >= K))
        add("KFL", Kfl);
    if (CCoilPageControls::makerFlag(22, false) > 1)
        add("HCCOILS", HcCoils);
    return makers;
}

int CBatteriaBaseView::ListedMaker(int maker, const COffer *u)
{
    const auto makers = MakerList(u);
    if (makers.size() <= 1)
        return makers.empty() ? -1 : makers.front().second;
    if (maker > 0)
        return maker;
    // A coil without a maker takes DBM when listed, else the first maker.
    for (const auto &m : makers)
        if (m.second == Dbm)
            return Dbm;
    return makers.front().second;
}

void CBatteriaBaseView::FillMakerList()
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    QComboBox *makers = Combo(1238);
    makers->clear();
    for (const auto &m : MakerList(u))
        makers->addItem(QString::fromLatin1(m.first), m.second);
    makers->show();
    if (makers->count() <= 1) {
        makers->hide();
        makers->setCurrentIndex(0);
        if (s)
            s->COSTRUTTORE = makers->count() ? makers->currentData().toInt() : -1;
    } else if (s && s->COSTRUTTORE <= 0) {
        // A coil without a maker takes DBM when listed, else the first maker.
        const int dbm = makers->findData(Dbm);
        makers->setCurrentIndex(dbm >= 0 ? dbm : 0);
        s->COSTRUTTORE = makers->currentData().toInt();
    }
}

void CBatteriaBaseView::selectOr(int comboId, int data, int fallback)
{
    QComboBox *c = Combo(comboId);
    const int i = c->findData(data);
    c->setCurrentIndex(i >= 0 ? i : std::min(fallback, c->count() - 1));
}

void CBatteriaBaseView::selectPitchNumber(double pitch)
{
    QComboBox *c = Combo(1015);
    for (int i = 0; i < c->count(); ++i)
        if (std::fabs(number(c->itemText(i)) - pitch) < 1e-6) {
            c->setCurrentIndex(i);
            return;
        }
    c->setCurrentIndex(-1);
}

// ---- sub-fillers: tubes, fins and fin pitches of the maker and geometry ------------------

void CBatteriaBaseView::FillListsHidria()
{
    qv::FillHidriaTubesAndFins(*this);
    Combo(1027)->setEnabled(true);
    Combo(1015)->clear();
    Combo(1015)->addItems(qv::HidriaPitches());
}

void CBatteriaBaseView::FillListsTpsImp()
{
    if (Combo(1014)->currentData().toInt() == 2)
        fillItems(Combo(1016), {{48318, 1, 0.35}, {48319, 1, 0.40}, {48320, 1, 0.70}});
    else
        fillItems(Combo(1016), {{48316, 1, 0.40}, {48317, 1, 0.70}});
    qv::FillTpsFins(*this);
    Combo(1027)->setEnabled(true);
    Combo(1015)->clear();
    Combo(1015)->addItems(qv::TpsPitches());
}

void CBatteriaBaseView::FillListsFaco()
{
    qv::FillFacoTubesAndFins(*this);
    Combo(1027)->setEnabled(true);
    Combo(1015)->clear();
    Combo(1015)->addItems(qv::FacoPitches());
}

void CBatteriaBaseView::FillListsHcCoils()
{
    const int g = Combo(1014)->currentData().toInt();
    qv::FillHcCoilsTubesAndFins(*this);
    Combo(1027)->setEnabled(true);
    QComboBox *pitch = Combo(1015);
    pitch->clear();
    for (int n = g == 3 ? 4 : 6; n <= 12; ++n)
        pitch->addItem(QStringLiteral("%1 by inch").arg(n));
    UpdateConnectionCombo();
}

// ---- set-ups ------------------------------------------------------------------------------------

void CBatteriaBaseView::fillCommonMakerLists(std::initializer_list<int> humidity,
                                             std::initializer_list<std::pair<int, int>> glycol)
{
    auto fill = [this](int id, std::initializer_list<std::pair<int, int>> items) {
        Combo(id)->clear();
        for (const auto &i : items)
            addItem(id, i.first, i.second);
    };
    fill(1020, {{47710, 0}});
    Combo(1020)->setCurrentIndex(0);
    fill(1029, {{47230, 0}, {47240, 1}, {47250, 2}, {47260, 3}});
    selectData(1029, 2);
    Combo(1031)->clear();
    for (int id : humidity)
        addItem(1031, id, 0);
    Combo(1031)->setCurrentIndex(0);
    fill(1044, {{47270, 0}, {47280, 1}});
    Combo(1044)->setCurrentIndex(0);
    Combo(1048)->clear();
    for (const auto &g : glycol)
        addItem(1048, g.first, g.second);
    Combo(1048)->setCurrentIndex(0);
}

void CBatteriaBaseView::fillCalculationMode()
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    Combo(1199)->clear();
    for (int id : {48650, 48660, 48670})
        addItem(1199, id, id);
    Label(1595)->setText(uiText(168140));
    Combo(1199)->show();
    Label(1595)->show();
    if (!(u && u->CaricamentoSezioni && s->MODOCALCOLO >= 0 && s->MODOCALCOLO <= 2))
        s->MODOCALCOLO = qint16(GetOptionValue(QStringLiteral("MODALITAFACO")));
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
}

namespace {

// The section's own choices kept where the maker's lists hold them; a value
// the maker does not offer takes the list's default.
void keepOrDefault(QComboBox *geometry, qint16 &tipoBatt)
{
    if (geometry->findData(int(tipoBatt)) < 0)
        tipoBatt = qint16(geometry->currentData().toInt());
}

} // namespace

// Lists a set-up leaves to the section: the tube, fin, frame, liquid-flow,
// humidity and glycol choices of another maker are taken back to the
// defaults the set-up selected.
static void settleChoices(CBatteriaBaseView &v, CBatteriaSect &s)
{
    v.settleListChoices(s, 10191);
    if (s.TipoPortLiq < 0 || s.TipoPortLiq >= v.Combo(1018)->count())
        s.TipoPortLiq = 0;
    if (v.Combo(1048)->findData(int(s.TipoGlic)) < 0)
        s.TipoGlic = qint16(v.Combo(1048)->currentData().toInt());
}

void CBatteriaBaseView::SetupMakerHidria()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("12I"), 2);
    geometry->addItem(QStringLiteral("16I"), 1);
    selectData(1014, 1);
    keepOrDefault(geometry, s->TipoBatt);
    selectData(1014, s->TipoBatt);
    FillListsHidria();
    Combo(1015)->setCurrentIndex(2);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    Combo(1018)->setCurrentIndex(0);
    Combo(10191)->clear();
    for (int id : {48080, 48090, 48100, 48110})
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(0);
    fillCommonMakerLists({47130}, {{47300, 0}, {47320, 2}});
    settleChoices(*this, *s);
}

void CBatteriaBaseView::SetupMakerTpsImp()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("6030V"), 1);
    geometry->addItem(QStringLiteral("3329S"), 2);
    selectData(1014, 2);
    keepOrDefault(geometry, s->TipoBatt);
    selectData(1014, s->TipoBatt);
    FillListsTpsImp();
    Combo(1015)->setCurrentIndex(2);
    Combo(1027)->setCurrentIndex(1);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    addItem(1018, 18095, 2);
    Combo(1018)->setCurrentIndex(0);
    Combo(10191)->clear();
    for (int id = 48300; id <= 48312; ++id)
        addItem(10191, id, id);
    for (int id = 48324; id <= 48335; ++id)
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(9);
    fillCommonMakerLists({47130}, {{47300, 0}, {47320, 2}});
    settleChoices(*this, *s);
}

void CBatteriaBaseView::SetupMakerFaco()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("P3012"), 2);
    geometry->addItem(QStringLiteral("P4016"), 3);
    selectData(1014, 3);
    keepOrDefault(geometry, s->TipoBatt);
    selectData(1014, s->TipoBatt);
    FillListsFaco();
    selectPitchNumber(2.0);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    Combo(1018)->setCurrentIndex(0);
    Combo(10191)->clear();
    for (int id : {48400, 48410, 48420, 48430, 48440})
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(0);
    fillCommonMakerLists({47130, 47160}, {{47311, 1}, {47331, 3}});
    fillCalculationMode();
    settleChoices(*this, *s);
}

void CBatteriaBaseView::SetupMakerHcCoils()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("1/2inch"), 2);
    geometry->addItem(QStringLiteral("5/8inch"), 3);
    selectData(1014, 3);
    keepOrDefault(geometry, s->TipoBatt);
    selectData(1014, s->TipoBatt);
    FillListsHcCoils();
    selectPitchNumber(6.0);
    Combo(1027)->setCurrentIndex(0);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    Combo(1018)->setCurrentIndex(0);
    Combo(10191)->clear();
    for (int id : {49130, 49140, 49150})
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(0);
    fillTexts(Combo(1021), {"1/2 in", "3/4 in", "1 in", "1 in 1/4", "1 in 1/2", "2 in", "2 in 1/2", "3 in", "4 in"});
    Label(1037)->setText(uiText(49160));
    fillCommonMakerLists({47130, 47160}, {{47311, 1}, {47331, 3}});
    fillCalculationMode();
    settleChoices(*this, *s);
    if (s->DIMCOLL < 1)
        s->DIMCOLL = 1;
    UpdateConnectionCombo();
}

void CBatteriaBaseView::UpdateConnectionCombo()
{
    CBatteriaSect *s = coil();
    const bool on = s && s->COSTRUTTORE == HcCoils && Combo(1029)->currentData().toInt() == 3;
    if (on)
        Combo(1021)->setCurrentIndex(s->DIMCOLL - 1);
    Combo(1021)->setVisible(on);
    Label(1037)->setVisible(on);
}

void CBatteriaBaseView::OnMakerChanged()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    Combo(1048)->setEnabled(true);
    Combo(10191)->setEnabled(true);
    Combo(1016)->setEnabled(true);
    Combo(1027)->setEnabled(false);
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    Combo(1014)->show();
    Label(1023)->show();
    InitControls();
    const int maker = s->COSTRUTTORE;
    const bool showOverall = GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1;
    if (maker == RoenEst) {
        s->DIMFT = 0;
        if (QWidget *w = Control(1081))
            w->setEnabled(true);
        if (QWidget *w = Control(1266))
            w->setEnabled(true);
        Control(1466)->setEnabled(false);
        ShowDimensionEdits();
    } else if (showOverall) {
        Control(1466)->setEnabled(true);
    }
    if (maker == Dbm) {
        s->DIMFT = u ? u->FUORITUTTO : 0;
        Control(1081)->setEnabled(s->DIMFT == 0);
        Control(1266)->setEnabled(s->DIMFT == 0);
        ShowDimensionEdits();
        Combo(10191)->show();
        Label(1488)->show();
        Combo(1027)->setEnabled(true);
        Control(1466)->setEnabled((u && u->FUORITUTTO == 0) || showOverall);
    }
    Control(1666)->setVisible(GetOptionValue(QStringLiteral("AUTOCOIL")) == 1 && maker == Dbm);
    s->Ranghi = -1;
    const bool mode = maker == Dbm || maker == Faco;
    Combo(1199)->setVisible(mode);
    Label(1595)->setVisible(mode);
    DoDataExchange(false);
    UpdateConnectionCombo();
    OnCalculate();
    UpdateConnectionCombo();
}
