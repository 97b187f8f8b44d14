// The option lists of the condensing coil page: the maker list by the
// enable flags of COSTRUTTORI, the whole-page lists (the geometry list
// first, steam first in the fluid list) and the geometry-dependent DBM
// lists (tubes with the steel tube of the steam coils, fins, pitches).

#include "sections/coils/ui/BatteriaCondView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaCondSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// A set s_text is asked instead of the interface language, and the check is made on each call, so
// a later change of it takes effect at the next text.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A tube or fin of the DBM lists: text id, kind code, thickness in mm.
struct Item {
    int text;
    // Goes into the upper 16 bits of the item data.
    int code;
    double thickness;
};
// Code and thickness share one int: code 1 with 0.11 mm gives 65536 + 110 = 65646, which
// FillDbmInput's split of DatoAletta turns back into 1 and 0.11. Rounding keeps a product that
// falls just under a whole number from losing a thousandth. A thickness of 65.536 mm or more would
// run into the code bits.
int itemData(const Item &i) { return (i.code << 16) | int(std::lround(i.thickness * 1000.0)); }

// These values are the item data of combo 1238, which OnCalculate reads back into COSTRUTTORE and
// switches on. They are not the indexes given to makerFlag: Hidria is 5 here but flag 16. A new
// value without a case in OnCalculate would take the DBM path.
enum Maker { Dbm = 1, TreS = 2, Hidria = 5, Tps = 6, Faco = 7, HcCoils = 9 };

} // namespace

void CBatteriaCondView::FillMakerList()
{
    CBatteriaCondSect *s = coil();
    QComboBox *makers = Combo(1238);
    const bool was = m_updating;
    m_updating = true;
    makers->clear();
    // At level 10 or below an enabled DBM shuts out the other makers, and a section stored with
    // one of them is switched to DBM.
    const bool restricted = internalUseLevel() <= 10 && makerFlag(1) == 1;
    if (restricted && s)
        s->COSTRUTTORE = Dbm;
    const auto add = [makers](const char *name, int id) { makers->addItem(QString::fromLatin1(name), id); };
    if (makerFlag(1) == 1)
        add("DBM", Dbm);
    if (makerFlag(2) == 1 && !restricted)
        add("3S", TreS);
    if (makerFlag(16) == 1 && !restricted)
        add("HIDRIA", Hidria);
    if (makerFlag(18) == 1 && !restricted)
        add("TPS-IMP", Tps);
    if (makerFlag(20) == 1 && !restricted)
        add("FACO", Faco);
    // Unlike the other flags, this one must exceed 1; a value of 1 does not list the maker.
    if (makerFlag(22) > 1 && !restricted)
        add("HCCOILS", HcCoils);
    // Without any maker enabled the page still has the DBM coils.
    if (makers->count() == 0) {
        add("DBM", Dbm);
        if (s)
            s->COSTRUTTORE = Dbm;
    }
    if (s)
        selectData(1238, s->COSTRUTTORE);
    // Shown first because an earlier fill may have hidden it; a single maker leaves nothing to
    // choose.
    makers->show();
    if (makers->count() == 1)
        makers->hide();
    m_updating = was;
}

void CBatteriaCondView::FillLists()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    // The old value is put back at the end rather than false, so the nested FillMakerList and
    // FillGeometryLists leave the flag set while this method is still filling.
    const bool was = m_updating;
    m_updating = true;
    auto fill = [this](int id, std::initializer_list<std::pair<int, int>> items) {
        Combo(id)->clear();
        for (const auto &i : items)
            addItem(id, i.first, i.second);
    };
    const int maker = s->COSTRUTTORE;
    // The geometries first, for every maker.
    QComboBox *geometry = Combo(1014);
    geometry->clear();
    geometry->addItem(QStringLiteral("P60"), 1);
    if (maker != Dbm)
        geometry->addItem(QStringLiteral("P30"), 13);
    geometry->addItem(QStringLiteral("P3012"), 2);
    // The same caption carries code 3 for 3S and 94 for the others, so FillGeometryLists, which
    // tests for 94, adds the 6 and 7 mm pitches only to the latter.
    geometry->addItem(QStringLiteral("P40"), maker == TreS ? 3 : 94);
    const int g = s->TipoBatt;
    // A stored geometry that the maker's list lacks falls back to P60 before it is selected: 13
    // under DBM, or 94 under 3S, becomes 1.
    if ((maker == Dbm && g != 1 && g != 2 && g != 94) || (maker == TreS && g != 1 && g != 13 && g != 2 && g != 3))
        s->TipoBatt = 1;
    selectData(1014, s->TipoBatt);
    // 1. Makers.
    FillMakerList();
    // 2. Calculation mode.
    show(1199, maker == Dbm);
    show(1034, maker == Dbm);
    // 3-5. Selection type, frame, what is specified.
    fill(1047, {{47710, 0}, {47720, 1}});
    // Entry 0 is the manual selection; dbmPath compares several geometries only when the data is
    // 1.
    Combo(1047)->setCurrentIndex(0);
    fill(1022, {{47221, 0}, {47222, 1}, {47223, 2}, {47224, 3}});
    Combo(1022)->setCurrentIndex(0);
    fill(1029, {{47230, 0}, {47240, 1}, {47250, 2}, {47260, 3}});
    // Starts on code 2, the outlet temperature, which FillDbmInput puts at input 22.
    Combo(1029)->setCurrentIndex(2);
    // 6. The geometry's tubes, fins and pitches.
    FillGeometryLists();
    // 7. Humidity kinds.
    fill(1031, {{47130, 0}, {47150, 1}, {47160, 2}});
    // FillDbmInput takes the position in this list, not the data: 0 to 2 choose inputs 2 to 4, and
    // TipoUmgin becomes the position plus one. Reordering the entries would feed the humidity to
    // another input.
    Combo(1031)->setCurrentIndex(0);
    // 8. Thermostat.
    if (s->IsTermostatoBatteria()) {
        Check(1604)->setText(uiText(47806));
        show(1604, true);
    } else {
        show(1604, false);
    }
    // 9. Size controls.
    const bool sizes = opt("MODDIMMAC") == 1;
    for (int id : {1081, 1266, 1468, 1263, 1264, 1265, 1267, 1268, 1508})
        show(id, sizes);
    // These two are only hidden here; with the option on, their visibility is left as it was.
    if (!sizes) {
        show(1082, false);
        show(1269, false);
    }
    // 10. Captions.
    const std::pair<int, int> captions[] = {
        {1023, 47000}, {1024, 47010}, {1025, 47020}, {1026, 47030}, {1035, 47070},  {1036, 47120},
        {1037, 47100}, {1028, 47630}, {1030, 47080}, {1038, 47610}, {1039, 47600},  {1179, 14590},
        {1200, 47730}, {1202, 47740}, {1204, 47760}, {1077, 97168}, {1205, 47770}, {1208, 47790},  {1232, 131440},
        {1033, 47021}, {1263, 103440}, {1264, 103445}, {1265, 14590}, {1040, 49160}, {1714, 49170},
        {1034, 168140}, {19011, 47732}, {19012, 47731}, {19016, 106020}};
    for (const auto &c : captions)
        setText(c.first, uiText(c.second));
    // Keeps only the text before the first tab, dropping whatever follows it.
    CalcButton()->setText(uiText(47090).section(QLatin1Char('\t'), 0, 0));
    Check(1465)->setText(uiText(105810));
    Check(1466)->setText(uiText(47805));
    setText(1617, QStringLiteral("°C"));
    // 11. Calculation mode.
    fill(1199, {{168150, 0}, {168160, 1}, {168170, 2}});
    const double mode = opt("MODALITADBM");
    // The option replaces the section's mode except during loading, when the stored one stands.
    if (s->MODOCALCOLO != mode && !loading())
        s->MODOCALCOLO = qint16(mode);
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    // 12. The overall-size box.
    const double overall = opt("FUORITUTTOBATTERIA");
    if (overall == 1.0 || overall == 2.0) {
        show(1466, true);
        enable(1466, !(u && u->FUORITUTTO));
    } else {
        show(1466, false);
    }
    // Has to follow the block above, as it lifts the lock set there for a unit with FUORITUTTO. It
    // enables the box without showing it.
    if (opt("SHOWOVERALLCOILFLAG") == 1)
        enable(1466, true);
    // 14. Fluids: steam first.
    Combo(1044)->clear();
    addItem(1044, 47290, 9);
    for (const auto &f : {std::pair{"R22", 5}, std::pair{"R134a", 4}, std::pair{"R407c", 12}, std::pair{"R404a", 13},
                          std::pair{"R410A", 16}, std::pair{"R507A", 15}})
        Combo(1044)->addItem(QString::fromLatin1(f.first), f.second);
    Combo(1044)->setCurrentIndex(0);
    // 15. Gas circuits; a stored choice is kept while the unit loads.
    show(1232, true);
    show(1048, true);
    if (!loading())
        s->NCGAS = 0;
    Combo(1048)->clear();
    addItem(1048, 131450, 0);
    // There is no 5, so position and value part here: 6 stands at position 5. Read the item data,
    // not the index.
    for (int n : {1, 2, 3, 4, 6})
        Combo(1048)->addItem(QString::number(n), n);
    Combo(1048)->setCurrentIndex(0);
    // 16. Geometry controls.
    ShowGeometryControls();
    // 17. Temperatures and pressure of the condensing circuit.
    const bool temperatures = opt("EDIT_TEMP_ED") == 1 || (internalUseLevel() > 10 && maker == Dbm);
    // The next loop shows 1017, 1018, 1038 and 1039 whatever the condition, so in effect this one
    // decides for 1013, 1037 and 1527.
    for (int id : {1039, 1018, 1037, 1013, 1527, 1038, 1017})
        show(id, temperatures);
    // 19. Superheat and subcooling.
    for (int id : {1038, 1039, 1017, 1018})
        show(id, true);
    // 20. The maker's set-up.
    switch (maker) {
    case Hidria: FillHidriaLists(); break;
    case Tps: FillTpsLists(); break;
    case Faco: FillFacoLists(); break;
    case HcCoils: FillHcCoilsLists(); break;
    case TreS: Fill3SLists(); break;
    default: break;
    }
    // Restored before the fluid handler is called, so that the handler runs under the caller's
    // flag and not under the one set for filling.
    m_updating = was;
    // The fluid's own settings.
    OnSelChangeFluid();
}

// Works from the geometry selected in combo 1014, not from TipoBatt, so that combo must be filled
// and set beforehand.
void CBatteriaCondView::FillGeometryLists()
{
    const bool was = m_updating;
    m_updating = true;
    QComboBox *tubes = Combo(1016), *fins = Combo(1027), *pitch = Combo(1015);
    // Read before the clearing below, which would lose the user's pitch.
    const QString pitchText = pitch->currentText();
    tubes->clear();
    fins->clear();
    pitch->clear();
    const int g = Combo(1014)->currentData().toInt();
    auto add = [](QComboBox *c, const Item &i) { c->addItem(uiText(i.text), itemData(i)); };
    QList<Item> tubeList;
    if (g == 2)
        tubeList = {{47660, 1, 0.35}, {47661, 1, 0.40}, {47662, 1, 0.60}, {47666, 5, 0.35}, {47667, 5, 0.40}, {47668, 5, 0.60}};
    else if (g == 13)
        tubeList = {{47220, 1, 0.40}, {47225, 1, 0.75}, {47226, 1, 1.00}};
    else
        // The steel tube of the steam coils after the copper ones.
        tubeList = {{47220, 1, 0.40}, {47225, 1, 0.75}, {47226, 1, 1.00}, {47210, 2, 1.50}, {47227, 3, 1.00},
                    {47228, 4, 1.00}, {47231, 5, 0.40}, {47232, 5, 0.75}, {47233, 5, 1.00}};
    // The order of the tubes matters, since FillDbmInput goes by list position. In the nine-tube
    // list 47232 stands at position 7, which gives wall 0.75 and construction 1; an entry inserted
    // before it would shift it to the values of position 8.
    for (const Item &i : tubeList)
        add(tubes, i);
    QList<Item> finList = {{47170, 1, 0.11}, {47180, 2, 0.11}, {47190, 3, 0.10}, {47200, 4, 0.10}};
    if (g == 1)
        finList << Item{167360, 1, 0.20};
    else if (g == 2)
        finList << Item{167360, 1, 0.20} << Item{167380, 3, 0.20} << Item{167390, 4, 0.20};
    else
        finList << Item{167360, 1, 0.20} << Item{167370, 2, 0.25} << Item{167380, 3, 0.20} << Item{167390, 4, 0.20};
    for (const Item &i : finList)
        add(fins, i);
    QStringList pitches = {QStringLiteral("2.0 mm"), QStringLiteral("2.5 mm"), QStringLiteral("3.0 mm"),
                           QStringLiteral("4.0 mm"), QStringLiteral("5.0 mm")};
    if (g == 94)
        pitches << QStringLiteral("6.0 mm") << QStringLiteral("7.0 mm");
    else if (g == 1)
        pitches << QStringLiteral("6.0 mm") << QStringLiteral("8.0 mm") << QStringLiteral("10.0 mm");
    pitch->addItems(pitches);
    tubes->setCurrentIndex(0);
    fins->setCurrentIndex(0);
    // The pitch is matched by text because the lists differ in length. 8.0 mm chosen on P60 is not
    // found on P3012, so position 1, 2.5 mm, is taken.
    const int kept = pitchText.isEmpty() ? -1 : pitch->findText(pitchText);
    pitch->setCurrentIndex(kept >= 0 ? kept : 1);
    // The maker's own tubes, fins and pitches.
    const CBatteriaCondSect *s = coil();
    const int maker = s ? s->COSTRUTTORE : Dbm;
    switch (maker) {
    case Hidria: FillHidriaTubesFins(); break;
    case Tps: FillTpsTubesFins(); break;
    case Faco: FillFacoTubesFins(); break;
    case HcCoils: FillHcCoilsTubesFins(); break;
    case TreS: Fill3STubesFins(); break;
    default: break;
    }
    // The maker's routine may have refilled the lists, so the first tube and fin are selected and
    // the pitch is looked up again. 3S is left out and keeps the selection its own routine made.
    if (maker == Hidria || maker == Tps || maker == Faco || maker == HcCoils) {
        tubes->setCurrentIndex(0);
        fins->setCurrentIndex(0);
        // Without a match there is no fallback to 2.5 mm here: the pitch selected at this point
        // stays.
        const int same = pitchText.isEmpty() ? -1 : pitch->findText(pitchText);
        if (same >= 0)
            pitch->setCurrentIndex(same);
    }
    m_updating = was;
}
