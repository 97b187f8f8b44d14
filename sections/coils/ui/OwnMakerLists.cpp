// The lists of the coil makers with libraries or programs of their own (3S,
// KFL, ROEN EST, INTERSAM): geometries, tubes, fins, fin pitches, frames,
// what the liquid side gives, glycols, with their default selections.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "sections/coils/BatteriaSect.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// A tube or fin: text id, maker's code, thickness in mm.
struct Item {
    int text;
    int code;
    double thickness;
};

void fillItems(QComboBox *c, std::initializer_list<Item> items)
{
    c->clear();
    for (const Item &i : items)
        c->addItem(uiText(i.text), i.code * 65536 + int(std::lround(i.thickness * 1000.0)));
}

// Items with no number of their own.
void fillTextIds(QComboBox *c, std::initializer_list<int> ids)
{
    c->clear();
    for (int id : ids)
        c->addItem(uiText(id), 0);
}

void fillTexts(QComboBox *c, std::initializer_list<const char *> texts)
{
    c->clear();
    for (const char *t : texts)
        c->addItem(QString::fromUtf8(t));
}

} // namespace

void CBatteriaBaseView::FillLists3S()
{
    const int g = Combo(1014)->currentData().toInt();
    if (g == 2) {
        fillTextIds(Combo(1016), {47228});
        fillTextIds(Combo(1027), {47172, 47190, 47200, 47180});
    } else {
        fillTextIds(Combo(1016), {47220});
        fillTextIds(Combo(1027), {47170, 47190, 47200, 47180});
    }
    fillTexts(Combo(1015), {"2.0 mm", "2.5 mm", "3.0 mm", "4.0 mm"});
    Combo(10191)->hide();
}

void CBatteriaBaseView::FillListsKfl()
{
    fillItems(Combo(1016), {{48730, 0, 0.28}, {48740, 0, 0.30}, {48750, 0, 0.35}, {48760, 0, 0.41}, {48770, 0, 0.50},
                            {48780, 0, 0.70}, {48790, 0, 1.00}, {48800, 1, 0.33}, {48810, 1, 0.35}, {48820, 2, 0.50},
                            {48830, 2, 0.70}, {48840, 3, 0.70}, {48850, 3, 1.00}, {48860, 4, 0.70}, {48870, 4, 1.00}});
    fillItems(Combo(1027), {{48880, 0, 0.10}, {48890, 0, 0.12}, {48900, 0, 0.15}, {48910, 0, 0.18}, {48920, 0, 0.20},
                            {48930, 0, 0.25}, {48940, 1, 0.10}, {48950, 1, 0.12}, {48960, 1, 0.15}, {48970, 1, 0.20},
                            {48980, 2, 0.10}, {48990, 2, 0.12}, {49000, 2, 0.15}, {49010, 2, 0.20}, {49020, 3, 0.10},
                            {49030, 3, 0.15}, {49040, 3, 0.20}, {49050, 4, 0.12}, {49060, 4, 0.15}, {49070, 5, 0.12},
                            {49080, 5, 0.15}});
    Combo(1027)->setEnabled(true);
    fillTexts(Combo(1015), {"1.6 mm",  "1.8 mm",  "2.0 mm",  "2.1 mm",  "2.3 mm",  "2.5 mm",  "2.8 mm",  "3.0 mm",
                            "3.2 mm",  "3.5 mm",  "4.0 mm",  "4.2 mm",  "4.5 mm",  "4.8 mm",  "5.0 mm",  "5.5 mm",
                            "6.0 mm",  "6.5 mm",  "7.0 mm",  "7.5 mm",  "8.0 mm",  "8.5 mm",  "9.0 mm",  "9.5 mm",
                            "10.0 mm", "10.5 mm", "11.0 mm", "12.0 mm", "16.0 mm", "22.0 mm"});
}

namespace {

// The section's geometry kept where the maker lists it, else the list's
// current one.
void keepGeometry(QComboBox *geometry, qint16 &tipoBatt)
{
    const int i = geometry->findData(int(tipoBatt));
    if (i >= 0)
        geometry->setCurrentIndex(i);
    else
        tipoBatt = qint16(geometry->currentData().toInt());
}

// The choices of another maker the new lists do not hold take the defaults
// the set-up selected.
void settle(CBatteriaBaseView &v, CBatteriaSect &s)
{
    v.settleListChoices(s, 10191);
    if (s.TipoPortLiq < 0 || s.TipoPortLiq >= v.Combo(1018)->count())
        s.TipoPortLiq = 0;
    if (v.Combo(1048)->findData(int(s.TipoGlic)) < 0)
        s.TipoGlic = qint16(v.Combo(1048)->currentData().toInt());
    if (v.Combo(1029)->findData(int(s.TipoPotenza)) < 0)
        s.TipoPotenza = qint16(v.Combo(1029)->currentData().toInt());
}

} // namespace

void CBatteriaBaseView::SetupMaker3S()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("P60"), 1);
    geometry->addItem(QStringLiteral("P40"), 3);
    selectData(1014, 3);
    keepGeometry(geometry, s->TipoBatt);
    Combo(10191)->hide();
    Label(1488)->hide();
    FillLists3S();
    Combo(1015)->setCurrentIndex(2);
    Combo(10191)->clear();
    for (int id = 48300; id <= 48312; ++id)
        addItem(10191, id, id);
    for (int id = 48324; id <= 48335; ++id)
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(9);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    Combo(1018)->setCurrentIndex(0);
    fillCommonMakerLists({47130}, {{47300, 0}, {47310, 1}, {47320, 2}, {47330, 3}});
    settle(*this, *s);
}

void CBatteriaBaseView::SetupMakerKfl()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("25-08S"), 2);
    geometry->addItem(QStringLiteral("25-10S"), 1);
    selectData(1014, 1);
    keepGeometry(geometry, s->TipoBatt);
    FillListsKfl();
    selectPitchNumber(2.0);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    addItem(1018, 18090, 1);
    Combo(1018)->setCurrentIndex(0);
    Combo(10191)->clear();
    for (int id : {48400, 48410, 48420, 48430, 48440})
        addItem(10191, id, id);
    Combo(10191)->setCurrentIndex(0);
    Combo(10191)->hide();
    fillCommonMakerLists({47130}, {{47311, 1}, {47331, 3}});
    Combo(1199)->clear();
    Combo(1199)->hide();
    Label(1595)->clear();
    settle(*this, *s);
}

void CBatteriaBaseView::SetupMakerRoenEst()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("S22-10"), 2);
    geometry->addItem(QStringLiteral("S30.12"), 3);
    if (s->TipoBatt != 2 && s->TipoBatt != 3)
        s->TipoBatt = 2;
    selectData(1014, s->TipoBatt);
    fillTextIds(Combo(1016), {47664, 47660, 47663});
    Combo(1016)->setEnabled(false);
    fillTextIds(Combo(1027), {47174, 47173, 47176});
    Combo(1027)->setEnabled(false);
    Combo(1048)->clear();
    addItem(1048, 47310, 1);
    addItem(1048, 47330, 3);
    if (s->TipoGlic != 1 && s->TipoGlic != 3)
        s->TipoGlic = 1;
    selectData(1048, s->TipoGlic);
    Combo(10191)->hide();
    Label(1488)->hide();
    settle(*this, *s);
}

void CBatteriaBaseView::SetupMakerIntersam()
{
    CBatteriaSect *s = coil();
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("1/2"), 13);
    geometry->addItem(QStringLiteral("5/8"), 1);
    keepGeometry(geometry, s->TipoBatt);
    fillTexts(Combo(1015), {"2.1 mm", "2.5 mm", "3.2 mm"});
    Combo(1015)->setCurrentIndex(1);
    Combo(1018)->clear();
    addItem(1018, 18050, 0);
    Combo(1018)->setCurrentIndex(0);
    Combo(1020)->clear();
    addItem(1020, 47710, 0);
    Combo(1020)->setCurrentIndex(0);
    Combo(1029)->clear();
    addItem(1029, 47240, 1);
    addItem(1029, 47250, 2);
    // INTERSAM selects by a capacity in kW or by an outlet temperature: a
    // request of another kind is carried over in one of these, never read
    // as it stands (a capacity in kcal/h is no temperature, nor a row count).
    if (s->TipoPotenza == 0) {
        s->TipoPotenza = 1;
        s->ValoreSelezione = RoundToDecimals(s->ValoreSelezione / 860.0, 2);
    } else if (s->TipoPotenza != 1 && s->TipoPotenza != 2) {
        s->TipoPotenza = 2;
        s->ValoreSelezione = s->Ranghi > 0 && s->m_bEsitoCalcolo ? RoundToDecimals(s->Tgout, 1)
                             : s->TipoCalcolo == 1                ? 22.0
                                                                  : 14.0;
    }
    selectData(1029, s->TipoPotenza);
    Combo(1031)->clear();
    addItem(1031, 47130, 0);
    Combo(1031)->setCurrentIndex(0);
    Combo(1044)->clear();
    addItem(1044, 47270, 0);
    Combo(1044)->setCurrentIndex(0);
    for (int id : {1048, 10191, 1016, 1027})
        Combo(id)->setEnabled(false);
    Edit(1019)->setEnabled(true);
    settle(*this, *s);
}
