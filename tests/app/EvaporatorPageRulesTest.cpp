// The rules of the direct-expansion coil page on the running program: the
// input validation, the DBM input block the page fills (pitch, size and
// stacked coils, tubes, fins, separators, air flow), the droplet-separator
// velocity check, the choice of the cheapest automatic geometry, the maker
// list by the enable flags, the construction rules, the unit's coil
// geometries and the messages of a calculation that cannot run.

#include "EvaporatorFixture.h"

#include "platform/Settings.h"

#include <array>

namespace {

using qv::test::EvaporatorPageTest;

class EvaporatorRulesTest : public EvaporatorPageTest {
protected:
    void openPage(const std::function<void(qv::test::Installation &)> &change = {})
    {
        startProgram(change);
        openTemplate();
        openCoilPage();
        designConditions();
    }
    std::array<double, 100> block()
    {
        std::array<double, 100> in{};
        page->DoDataExchange(true);
        page->FillDbmInput(in.data());
        return in;
    }
    static void setOption(const char *key, double value) { OptionValues.insert(QString::fromLatin1(key), value); }
};

TEST_F(EvaporatorRulesTest, ValidationRefusesWhatTheCoilCannotMeet)
{
    openPage();
    struct Case {
        const char *inlet, *evaporating, *condensing, *outlet;
        int refused;   // text id, 0: accepted
    };
    const Case cases[] = {
        {"60.0", "5", "45", "14", 30130},   // 60 °C in refused
        {"59.9", "5", "45", "14", 0},
        {"28", "5", "5", "14", 47490},      // evaporating at the condensing temperature
        {"28", "5", "45", "28", 47470},     // outlet asked at the inlet
        {"28", "14", "45", "14", 47470},    // outlet asked at the evaporating temperature
        {"28", "30", "45", "14", 47470},    // evaporating above the inlet
    };
    for (const Case &c : cases) {
        type(1009, QString::fromLatin1(c.inlet));
        type(1012, QString::fromLatin1(c.evaporating));
        type(1013, QString::fromLatin1(c.condensing));
        type(1010, QString::fromLatin1(c.outlet));
        m_boxes.clear();
        const bool accepted = page->ValidateInput();
        EXPECT_EQ(accepted, c.refused == 0) << c.inlet << " " << boxes().toStdString();
        if (c.refused) {
            EXPECT_TRUE(said(c.refused)) << c.refused << " " << boxes().toStdString();
        }
        EXPECT_EQ(coil->IsModified(), c.refused == 30130) << c.inlet;
    }
    // A number out of its field's range is refused where it is typed.
    type(1009, QStringLiteral("abc"));
    m_boxes.clear();
    EXPECT_FALSE(page->ValidateInput());
    EXPECT_TRUE(said(47495));
}

TEST_F(EvaporatorRulesTest, TheDbmBlockFromThePage)
{
    openPage();
    auto in = block();
    EXPECT_EQ(in[0], 1.0);      // geometry
    EXPECT_EQ(in[1], 28.0);
    EXPECT_EQ(in[2], 50.0);     // relative humidity at 2
    EXPECT_EQ(in[3], 0.0);
    EXPECT_EQ(in[22], 14.0);    // the outlet asked
    EXPECT_EQ(in[45], 16.0);
    EXPECT_EQ(in[54], 45.0);
    EXPECT_EQ(in[56], 5.0);
    EXPECT_EQ(in[57], coil->Sottoraff);
    EXPECT_EQ(in[58], coil->Surrisc);
    EXPECT_EQ(in[59], 2.0);
    EXPECT_EQ(in[50], 11.0);    // frame 0
    EXPECT_EQ(in[18], coil->BASE);
    EXPECT_EQ(in[19], coil->ALT);
    // The actual air flow with the pressure (USAPORTATAEFFETTIVA 1).
    EXPECT_EQ(in[5], 0.0);
    EXPECT_EQ(in[7], 6000.0);
    EXPECT_NEAR(in[33], unit().ATMPRESSSTD * 1e-5, 1e-12);
    setOption("USAPORTATAEFFETTIVA", 0);
    in = block();
    EXPECT_NEAR(in[5], 6000.0 * unit().ATMPRESSSTD / 84134.05 / 1.20433, 1e-9);
    EXPECT_EQ(in[7], 0.0);
    EXPECT_EQ(in[33], 0.0);

    // Fins no closer than 3 mm below 0 °C.
    type(1012, QStringLiteral("-2"));
    in = block();
    EXPECT_EQ(coil->PassoAlette, 3.0);
    EXPECT_EQ(in[16], 3.0);
    EXPECT_EQ(page->Combo(1015)->currentText(), QStringLiteral("3.0 mm"));
    type(1012, QStringLiteral("0"));
    page->Combo(1015)->setCurrentIndex(1);
    in = block();
    EXPECT_EQ(in[16], 2.5);

    // The fin's code and thickness.
    choose(1027, (2 << 16) | 110);
    in = block();
    EXPECT_EQ(in[60], 2.0);
    EXPECT_DOUBLE_EQ(in[61], 0.11);
    // The tube of position 3 takes its frame (and the thick fins).
    chooseAt(1016, 3);
    in = block();
    EXPECT_EQ(coil->TELAIO, 1);
    EXPECT_EQ(in[50], 16.0);
    EXPECT_EQ(in[64], 2.0);
    EXPECT_EQ(in[8], 6.0);
    EXPECT_EQ(page->Combo(1021)->currentIndex(), 1);

    // The DBM separators: 41 is code 53 and 180 mm with the DBM coils.
    choose(1161, 41);
    in = block();
    EXPECT_EQ(in[81], 53.0);
    EXPECT_EQ(coil->IngombroSeparatore, 180.0);
    choose(1161, 0);
    in = block();
    EXPECT_EQ(in[81], 0.0);
    EXPECT_EQ(coil->Separatore, 0);
}

// Coils taller than MAXHALETTATO are split in two of half the height and half
// the flow; a negative value caps one coil; P40 heights in whole 40 mm.
TEST_F(EvaporatorRulesTest, CoilHeightAndStackedCoils)
{
    openPage();
    struct Case {
        double option;   // -1: the installation has no MAXHALETTATO
        int alt, geometry;
        double height;
        int coils;
    };
    const Case cases[] = {
        {1200, 1500, 1, 750, 2}, {1200, 1500, 94, 720, 2}, {-1000, 1500, 1, 1000, 1}, {-1000, 1500, 94, 1000, 1},
        {0, 1500, 1, 1500, 1},   {0, 1500, 94, 1480, 1},   {1200, 1201, 1, 600, 2},   {-1, 1500, 1, 1500, 1},
        {-1, 1500, 94, 1480, 1},
    };
    for (const Case &c : cases) {
        if (c.option == -1)
            OptionValues.remove(QStringLiteral("MAXHALETTATO"));
        else
            setOption("MAXHALETTATO", c.option);
        choose(1014, c.geometry);
        type(1266, QString::number(c.alt));
        const auto in = block();
        EXPECT_EQ(in[19], c.height) << c.option << " " << c.alt << " " << c.geometry;
        EXPECT_EQ(coil->NBatt, c.coils) << c.option << " " << c.alt;
        EXPECT_EQ(in[7], c.coils == 2 ? 3000.0 : 6000.0);
        EXPECT_EQ(in[91], double(c.coils));
    }
}

// Two stacked coils: the face velocity is the flow through the face of both.
TEST_F(EvaporatorRulesTest, TwoStackedCoilsShareTheFlowAndTheFace)
{
    openPage([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 400 WHERE NOMEVALORE = 'MAXHALETTATO'")});
    });
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_EQ(coil->NBatt, 2);
    const double face = coil->BaseBatteria * coil->AltBatteria / 1e6;
    // Each coil as tall as its whole tubes (60 mm apart) allow in half the height.
    EXPECT_LE(coil->AltBatteria, coil->ALT / 2);
    EXPECT_GT(coil->AltBatteria, coil->ALT / 2 - 60);
    EXPECT_NEAR(coil->Velgas, 6000.0 / 3600.0 / (2 * face), 1e-9);
    EXPECT_EQ(shown(1110), QString::asprintf("%.2f", coil->Velgas));
    EXPECT_EQ(shown(1147), QStringLiteral("2"));
    EXPECT_LE(coil->Tgout, 14.0);
}

// The droplet-separator check after a calculation: a condensing coil
// (RappST 0.97) with 10,000 m³/h on a finned face of 1000 x 1000 mm
// (2.78 m/s) and no separator.
TEST_F(EvaporatorRulesTest, SeparatorVelocityCheck)
{
    openPage();
    setOption("WARNING_VELSEPARATORE", -1);   // absent: 2.5 m/s
    struct Case {
        double limit;
        int separator, next;
        int caption;
        bool keepsRows;
    };
    const Case cases[] = {
        {3.5, 0, 0, 102750, true},   // above the warning, within the separator limit
        {2.5, 0, 0, 102755, false},  // above the separator limit
        {2500, 0, 0, 102755, false}, // 2500 read as 2.5 m/s
        {3500, 0, 0, 0, true},       // 3.5 m/s given as 3500: the caption cleared
        {-2.5, 0, 0, 102755, true},  // a negative limit warns only
        {2.5, 1, 0, 0, true},        // a separator chosen
        {2.5, 0, 42, 0, true},       // a separator section next
    };
    for (const Case &c : cases) {
        setOption("MAXVELSEPARATORE", c.limit);
        coil->Separatore = c.separator;
        coil->RappST = 0.97;
        coil->PORT = 10000;
        coil->BaseBatteria = coil->AltBatteria = 1000;
        coil->NBatt = 1;
        coil->Ranghi = 4;
        if (c.next) {
            ASSERT_NE(unit().CreateSezione(c.next, coil->m_nPosizione), nullptr);
            unit().RenumSection(false);
        }
        page->CheckSeparatorVelocity();
        EXPECT_EQ(coil->m_nIdCaption, c.caption) << c.limit << " " << c.separator << " " << c.next;
        EXPECT_EQ(coil->Ranghi, c.keepsRows ? 4 : 0) << c.limit;
    }
}

// With the automatic geometry the pass rates 2, 1 and 94 and keeps the
// cheapest; on equal prices the last run (94).
TEST_F(EvaporatorRulesTest, AutomaticGeometryKeepsTheCheapest)
{
    openPage();
    choose(1047, 1);
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    ASSERT_EQ(page->m_prezziCandidati.size(), 3);
    const QList<double> &p = page->m_prezziCandidati;
    const int cheapest = p[2] <= std::min(p[0], p[1]) ? 94 : p[1] < p[0] ? 1 : 2;
    EXPECT_EQ(coil->TipoBatt, cheapest);
    EXPECT_DOUBLE_EQ(coil->PrezzoBatteria, std::min({p[0], p[1], p[2]}));

    // Prices the coil library would not give, to see the order of the choice.
    struct Case {
        double p2, p1, p94;
        int winner;
    };
    for (const Case &c : {Case{500, 500, 500, 94}, Case{400, 450, 420, 2}, Case{450, 400, 420, 1}, Case{400, 400, 450, 2}}) {
        CBatteriaEvapView::s_dbmCalculation = [c](const double *in, COILMULTIRESULT &r, QString *) {
            const int g = int(in[0]);
            r.Set(25, 4.0);
            r.Set(1, 30000.0 + g);
            r.Set(2, 13.0);
            r.Set(13, 690.0);
            r.Set(55, 950.0);
            r.Set(27, g == 2 ? c.p2 : g == 1 ? c.p1 : c.p94);
            r.Set(29, QStringLiteral("G%1").arg(g));
            return true;
        };
        calculate();
        EXPECT_EQ(coil->TipoBatt, c.winner) << c.p2 << " " << c.p1 << " " << c.p94;
        EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("G%1").arg(c.winner));
        EXPECT_DOUBLE_EQ(coil->Potenza, 30000.0 + c.winner);
    }
    // A coil that cannot be found says so; the coil stays uncalculated.
    CBatteriaEvapView::s_dbmCalculation = [](const double *, COILMULTIRESULT &r, QString *) {
        r.Set(27, 9999999.0);
        return true;
    };
    calculate();
    EXPECT_TRUE(said(47410)) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, 0);
    // A finned face of nothing gives a face velocity of 0.
    CBatteriaEvapView::s_dbmCalculation = [](const double *, COILMULTIRESULT &r, QString *) {
        r.Set(25, 3.0);
        r.Set(27, 500.0);
        return true;
    };
    choose(1047, 0);
    calculate();
    EXPECT_DOUBLE_EQ(coil->Velgas, 0.0);
}

TEST_F(EvaporatorRulesTest, TheLibraryThatCannotBeLoadedIsNamed)
{
    startProgram([](qv::test::Installation &inst) { QFile::remove(inst.root() + QStringLiteral("/libCalcdllPROK.so")); });
    openTemplate();
    openCoilPage();
    designConditions();
    calculate();
    EXPECT_TRUE(said(47498)) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, 0);
}

// The makers listed by the flags of COSTRUTTORI and the user's level.
TEST_F(EvaporatorRulesTest, MakerListByFlagsAndLevel)
{
    struct Case {
        const char *flags;   // SET clause of COSTRUTTORI
        int level;
        QStringList makers;
    };
    const Case cases[] = {
        {"FLAG01 = 1", 0, {QStringLiteral("DBM")}},
        {"FLAG01 = 0", 0, {QStringLiteral("DBM")}},   // no flag: still the built-in coils
        {"FLAG01 = 1, FLAG16 = 1, FLAG02 = 1", 0, {QStringLiteral("DBM")}},   // restricted user
        {"FLAG01 = 1, FLAG16 = 1, FLAG02 = 1, FLAG18 = 1", 11,
         {QStringLiteral("DBM"), QStringLiteral("HIDRIA"), QStringLiteral("TPS-IMP"), QStringLiteral("3S")}},
        {"FLAG01 = 1, FLAG02 = 1, FLAG21 = 150", 11, {QStringLiteral("DBM"), QStringLiteral("3S")}},
        {"FLAG01 = 1, FLAG02 = 1, FLAG21 = 1", 11, {QStringLiteral("DBM"), QStringLiteral("KFL")}},   // never both
        {"FLAG01 = 1, FLAG22 = 2, FLAG20 = 1", 11, {QStringLiteral("DBM"), QStringLiteral("FACO"), QStringLiteral("HCCOILS")}},
    };
    for (const Case &c : cases) {
        // Each case from the library makers' flags cleared, and those of the
        // makers with libraries or programs of their own.
        startProgram([&c](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE COSTRUTTORI SET FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, "
                                      "FLAG02 = 0, FLAG09 = 0, FLAG11 = 0, FLAG21 = 0"),
                       QStringLiteral("UPDATE COSTRUTTORI SET ") + QLatin1String(c.flags)});
        });
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), c.level);
        openTemplate();
        openCoilPage();
        page->FillMakerList();
        QStringList listed;
        for (int i = 0; i < page->Combo(1238)->count(); ++i)
            listed << page->Combo(1238)->itemText(i);
        EXPECT_EQ(listed, c.makers) << c.flags;
        EXPECT_EQ(page->Combo(1238)->isVisibleTo(page), c.makers.size() > 1) << c.flags;
        TearDown();
    }
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

// A maker whose calculation this installation lacks (3S, its library
// removed with its release row) says so.
TEST_F(EvaporatorRulesTest, AMakerWithoutItsCalculationSaysSo)
{
    startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG02 = 1"),
                                               QStringLiteral("DELETE FROM [VERSIONE DLL] WHERE NOMEFILE = 'libPB3STC.so'")});
        QFile::remove(inst.root() + QStringLiteral("/libPB3STC.so"));
    });
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    openTemplate();
    openCoilPage();
    designConditions();
    m_boxes.clear();
    choose(1238, 2);
    EXPECT_TRUE(said(47499)) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, -1);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

// The DBM construction rules and the lists of each geometry.
TEST_F(EvaporatorRulesTest, GeometryListsAndConstructionRules)
{
    openPage();
    struct Lists {
        int geometry, tubes, fins, pitches;
    };
    for (const Lists &l : {Lists{1, 8, 5, 8}, Lists{2, 6, 7, 5}, Lists{94, 8, 8, 7}}) {
        choose(1014, l.geometry);
        EXPECT_EQ(page->Combo(1016)->count(), l.tubes) << l.geometry;
        EXPECT_EQ(page->Combo(1027)->count(), l.fins) << l.geometry;
        EXPECT_EQ(page->Combo(1015)->count(), l.pitches) << l.geometry;
    }
    // Geometry 2 lacks the 0.25 mm fin.
    choose(1014, 2);
    EXPECT_LT(page->Combo(1027)->findData((2 << 16) | 250), 0);
    // A pitch the new geometry lists stays; one it lacks gives 2.5 mm.
    chooseAt(1015, 3);   // 4.0 mm
    choose(1014, 94);
    EXPECT_EQ(page->Combo(1015)->currentText(), QStringLiteral("4.0 mm"));
    chooseAt(1015, 6);   // 7.0 mm
    choose(1014, 2);
    EXPECT_EQ(page->Combo(1015)->currentText(), QStringLiteral("2.5 mm"));

    // Geometry 1, fin position 2 and pitch position 4 (5.0 mm) ask for fin
    // position 6, which the list lacks: no fin stays selected.
    choose(1014, 1);
    chooseAt(1027, 2);
    chooseAt(1015, 4);
    EXPECT_EQ(page->Combo(1027)->currentIndex(), -1);
    // P40 with a pitch past 3.0 mm takes the thick fin of the same code.
    choose(1014, 94);
    chooseAt(1027, 1);
    chooseAt(1015, 3);
    EXPECT_EQ(page->Combo(1027)->currentIndex(), 5);
    // R410A on the first tube takes the second.
    choose(1014, 1);
    chooseAt(1016, 0);
    choose(1044, 16);
    EXPECT_EQ(page->Combo(1016)->currentIndex(), 1);
}

// The unit's own coil geometries for direct-expansion coils: the fewest rows
// that reach the outlet asked, with the row's code and price; a number of
// rows no geometry has ends with the caption that says so.
TEST_F(EvaporatorRulesTest, TheUnitsCoilGeometriesAreTriedInRows)
{
    openPage([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO [SEZIONE BATTERIA] (IDMACCHINA, SECTTYPE, GEOMETRIA, MATTUBI, MATALETTA, "
                                  "PASSOALETTE, RANGHI, CIRCUITI, MATCOLLETTORI, ALTEZZA, BASE, SIGLA, PREZZO, PESO) VALUES "
                                  "(105, 1, 2, 1, 0, 2.5, 2, 0, 0, 690, 950, 'DX P3012 2R', 0, 20), "
                                  "(105, 1, 2, 1, 0, 2.5, 6, 0, 0, 690, 950, 'DX P3012 6R', 1480, 40), "
                                  "(105, 1, 2, 1, 0, 2.5, 8, 0, 0, 690, 950, 'DX P3012 8R', 0, 50)")});
    });
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, 6);
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("DX P3012 6R"));
    EXPECT_DOUBLE_EQ(coil->PrezzoBatteria, 1480.0);
    EXPECT_EQ(coil->TipoBatt, 2);
    // What the user asked is given back.
    EXPECT_EQ(coil->TipoPotenza, 3);
    EXPECT_DOUBLE_EQ(coil->ValoreSelezioneED, 14.0);

    choose(1029, 3);
    type(1010, QStringLiteral("9"));
    calculate();
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_EQ(coil->m_nIdCaption, 30315);
}

} // namespace

namespace {

// The messages of a calculation without a coil, by kind; kind 8 says nothing.
TEST_F(EvaporatorRulesTest, MakerMessagesByKind)
{
    openPage();
    struct Case {
        int kind, text;
    };
    for (const Case &c : {Case{1, 47410}, Case{2, 47430}, Case{3, 47440}, Case{4, 47450}, Case{5, 47420},
                          Case{6, 47460}, Case{7, 47440}, Case{15, 47590}, Case{19, 47580}, Case{42, 47410}}) {
        m_boxes.clear();
        page->ShowMakerMessage(0, c.kind);
        ASSERT_EQ(m_boxes.texts().size(), 1) << c.kind;
        EXPECT_TRUE(said(c.text)) << c.kind;
    }
    m_boxes.clear();
    page->ShowMakerMessage(0, 7);
    EXPECT_TRUE(m_boxes.texts().value(0).endsWith(QStringLiteral("MIN=0.2 m/s MAX=3.0 m/s")));
    m_boxes.clear();
    page->ShowMakerMessage(0, 8);
    EXPECT_TRUE(m_boxes.texts().isEmpty());
}

// A change on the page undoes the calculation: rows back to 0, the unit's
// price reset; a DBM separator chosen or left undoes it too.
TEST_F(EvaporatorRulesTest, ChangesUndoTheCalculation)
{
    openPage();
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    unit().m_price = Currency(1234, 0);
    type(1012, QStringLiteral("6"));
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_EQ(unit().m_price.raw(), 0);

    calculate();
    ASSERT_GT(coil->Ranghi, 0);
    choose(1161, 1);   // a separator of the list keeps the result
    EXPECT_GT(coil->Ranghi, 0);
    EXPECT_EQ(coil->Separatore, 1);
    EXPECT_EQ(coil->PictureName(), QStringLiteral("battEvapSep.emf"));
    choose(1161, 40);  // one of the coil's own
    EXPECT_EQ(coil->Ranghi, 0);
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(coil->IngombroSeparatore, 180.0);
    choose(1161, 0);   // and leaving it
    EXPECT_EQ(coil->Ranghi, 0);
}

// The check tab of the evaporator follows its maker: there for DBM, gone for
// a maker that does not check a coil.
TEST_F(EvaporatorRulesTest, TheCheckTabFollowsTheMaker)
{
    startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG16 = 1")});
    });
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    openTemplate();
    openCoilPage();
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    // The coil page, the check tab and the advanced tab of an internal user.
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), InterfaceLanguage().GetText(10200));
    EXPECT_EQ(tabs->tabText(2), InterfaceLanguage().GetText(60200));
    m_boxes.clear();
    choose(1238, 5);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), InterfaceLanguage().GetText(60200));
    choose(1238, 1);
    EXPECT_EQ(tabs->count(), 3);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

} // namespace
