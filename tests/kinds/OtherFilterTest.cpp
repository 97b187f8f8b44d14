// The cell-and-bag, absolute, activated-carbon and roll filter sections in a
// real unit of the sample installation: their accessories as the page sets
// them, cell selection, pressure drops, the DOP frame of the absolute filter,
// the cartridges of the carbon filter, the roll filter's height test, and
// their rows saved and read back.

#include "FilterFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"

#include <cmath>

namespace {

using filtertest::FilterStoreTest;
using filtertest::FilterTest;

TEST_F(FilterTest, TheFactoryMakesEveryFilterKind)
{
    passage(1250, 1250, 10000);
    const struct {
        int code;
        int catalogue, efficiency;
        int caption;
    } cases[] = {
        {9, 7, 14, 10280}, {12, 4, 3, 10332}, {13, 5, 13, 10320}, {14, 6, 16, 10330},
    };
    for (const auto &c : cases) {
        CBaseSect *s = unit->CreateSezione(c.code);
        ASSERT_NE(s, nullptr) << c.code;
        auto *f = dynamic_cast<CFiltri *>(s);
        ASSERT_NE(f, nullptr) << c.code;
        EXPECT_EQ(f->GetTipo(), c.code);
        EXPECT_EQ(f->m_nTipoCatalogo, c.catalogue) << c.code;
        EXPECT_EQ(f->m_strCaption, InterfaceLanguage().GetText(c.caption)) << c.code;
    }
    EXPECT_NE(dynamic_cast<CFiltriCarboneAttivo *>(unit->GetSezione(0)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriACellaTasca *>(unit->GetSezione(1)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriAssoluti *>(unit->GetSezione(2)), nullptr);
    EXPECT_NE(dynamic_cast<CFiltriRotativi *>(unit->GetSezione(3)), nullptr);
}

TEST_F(FilterTest, CellAndBagFilterClassesPrefilterAndPreparedFrame)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACellaTasca>(12);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetValAccessorio(CFiltriACellaTasca::AccClasse), 27);  // F7 by default
    choose(f, CFiltriACellaTasca::AccClasse, 27);
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].nNumero, 4);
    EXPECT_EQ(f->m_celle[0].strDimensioni, QStringLiteral("592 x 592 x 292"));
    // The catalogue's clean drop (95 Pa at 3400 m3/h a cell) at 2500 m3/h a
    // cell, final 300 Pa, the design value their mean.
    const double drop = f->GetPerditaCarico(0);
    EXPECT_NEAR(f->m_dpIniziale, 95.0 * std::pow(2500.0 / 3400.0, 1.15), 1e-6);
    EXPECT_EQ(f->m_dpFinale, 300.0);
    EXPECT_NEAR(drop, (f->m_dpIniziale + 300.0) / 2, 1e-9);

    const struct {
        int value;
        const char *text;
        int code;
        const char *label;
    } classes[] = {{651, "M5", 5, " M5 - 55%"}, {26, "M6", 6, " M6 - 65%"}, {27, "F7", 7, " F7 - 85%"},
                   {28, "F8", 8, " F8 - 95%"},  {29, "F9", 9, " F9 - 98%"}, {579, "H10", 10, " H10 - 99%"}};
    for (const auto &c : classes) {
        choose(f, CFiltriACellaTasca::AccClasse, c.value);
        int code = 0;
        EXPECT_EQ(f->GetClasseFiltro(code), QLatin1String(c.text));
        EXPECT_EQ(code, c.code);
        QStringList lines;
        f->GetDescrizione(lines);
        EXPECT_EQ(lines, QStringList{InterfaceLanguage().GetText(102040) + QLatin1String(c.label)});
    }
    // H10 has no filter price code; markers are read without regard to case.
    QString code;
    EXPECT_TRUE(f->GetCodicePrezzo(code, QStringLiteral("@pricefilter@")).isEmpty());
    choose(f, CFiltriACellaTasca::AccClasse, 29);
    EXPECT_EQ(f->GetCodicePrezzo(code, QStringLiteral("@PRICEFILTER@")), QStringLiteral("F9FILTERS3"));

    // A G4 prefilter, then none.
    choose(f, CFiltriACellaTasca::AccPrefiltro, 19);
    EXPECT_TRUE(f->m_bPrefiltro);
    EXPECT_EQ(f->m_strPrefiltro, QStringLiteral("G4"));
    QStringList lines;
    f->GetDescrizione(lines);
    EXPECT_TRUE(lines.value(0).endsWith(InterfaceLanguage().GetText(102050) + QStringLiteral(" G4 - 86%")));
    choose(f, CFiltriACellaTasca::AccPrefiltro, 20);
    EXPECT_FALSE(f->m_bPrefiltro);
    EXPECT_TRUE(f->m_strPrefiltro.isEmpty());

    // A frame prepared for filters: no cell is priced, no drop.
    choose(f, CFiltriACellaTasca::AccFiltro, 17);
    EXPECT_TRUE(f->m_bTelaiLamiera);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->m_aCodiciPrezzo[i], QStringLiteral("-1"));
    lines.clear();
    f->GetDescrizione(lines);
    EXPECT_EQ(lines, QStringList{InterfaceLanguage().GetText(102060)});
    EXPECT_EQ(f->GetPerditaCarico(0), 0.0);
    EXPECT_TRUE(f->HasFiltroExtra());
    // Fitted again: the class, frame and prefilter come back from their values.
    choose(f, CFiltriACellaTasca::AccMatTelaio, 25);
    choose(f, CFiltriACellaTasca::AccFiltro, 18);
    EXPECT_FALSE(f->m_bTelaiLamiera);
    EXPECT_EQ(f->m_nEfficienza, 9);
    EXPECT_EQ(f->m_nMatTelaio, 1);
}

TEST_F(FilterTest, AbsoluteFilterDopFrameWeighsItsSheetInSquareMetres)
{
    // Two faces of 1.5 mm sheet (1 kg each a square metre counted) over the
    // passage: the area is taken in m2, not integer-divided.
    const struct {
        int width, height;
        double sheet;
    } cases[] = {{1500, 1000, 3.0}, {1200, 900, 2.16}, {900, 900, 1.62}};
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        passage(c.height, c.width, 3000);
        auto *f = addFilter<CFiltriAssoluti>(13);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetValAccessorio(CFiltriAssoluti::AccClasse), 33);   // H13 by default
        choose(f, CFiltriAssoluti::AccTelaio, CFiltriAssoluti::TelaioDop);
        choose(f, CFiltriAssoluti::AccMatTelaio, 39);
        ASSERT_TRUE(f->CheckDimensioni(true));
        f->CalcPrezzo();
        EXPECT_NEAR(f->m_dPesoLamieraDop, c.sheet, 1e-9) << c.width << "x" << c.height;
        // Price line 8: stainless sheet of 1.5 mm for that weight.
        ASSERT_GT(f->m_aPrezzi.size(), 8);
        const Currency expected = unit->CalcCostoLamiera(3, c.sheet, 0, 1.5);
        EXPECT_GT(expected, Currency());
        EXPECT_EQ(f->m_aPrezzi[8].prezzo, expected);
        EXPECT_EQ(f->GetPerditaCarico(0), 0.0);
        QStringList lines;
        f->GetDescrizione(lines);
        EXPECT_EQ(lines, QStringList{InterfaceLanguage().GetText(102090)});
        QString text;
        f->FillOfferText(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Telaio speciale DOP in INOX"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Kg di lamiera %1").arg(c.sheet, 0, 'f', 2))) << text.toStdString();
    }
}

TEST_F(FilterTest, AbsoluteFilterCellsDropAndFrameWeight)
{
    passage(1000, 1200, 6000);
    auto *f = addFilter<CFiltriAssoluti>(13);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CheckDimensioni(true));
    EXPECT_EQ(f->m_celle[0].strDimensioni.right(3), QStringLiteral("292"));
    f->GetPerditaCarico(0);
    EXPECT_GT(f->m_dpIniziale, 0.0);
    EXPECT_EQ(f->m_dpFinale, 450.0);
    EXPECT_NEAR(f->m_dpProgetto, (f->m_dpIniziale + 450.0) / 2, 1e-9);
    QStringList lines;
    f->GetDescrizione(lines);
    EXPECT_EQ(lines, QStringList{InterfaceLanguage().GetText(102100) + QStringLiteral(" H13=99.99%")});
    const struct {
        int value;
        const char *text;
        int code;
    } classes[] = {{32, "H10", 10}, {1015, "H11", 11}, {576, "H12", 12}, {33, "H13", 13}, {534, "H14", 14}};
    for (const auto &c : classes) {
        choose(f, CFiltriAssoluti::AccClasse, c.value);
        int code = 0;
        EXPECT_EQ(f->GetClasseFiltro(code), QLatin1String(c.text));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(f->m_nEfficienza, c.code);
    }
    // The aluminium DOP frame on 1200 x 1000 adds 1.2 m2 x 2.85 kg = 3.42 kg
    // beside the aluminium cell frames, also without the special frame.
    choose(f, CFiltriAssoluti::AccMatTelaio, 35);
    ASSERT_TRUE(f->CheckDimensioni(true));
    const double standard = f->GetPeso();
    choose(f, CFiltriAssoluti::AccMatTelaio, 38);
    EXPECT_NEAR(f->GetPeso() - standard, 3.42, 1e-9);
}

TEST_F(FilterTest, CarbonFilterRigidCellsAndCartridges)
{
    passage(1560, 1250, 12000);
    auto *f = addFilter<CFiltriCarboneAttivo>(9);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetValAccessorio(CFiltriCarboneAttivo::AccElemento), 44);
    choose(f, CFiltriCarboneAttivo::AccElemento, 44);
    EXPECT_TRUE(f->m_strMarca.isEmpty());
    EXPECT_EQ(f->m_nLatoPorta, 2);
    EXPECT_EQ(f->PictureName(), QStringLiteral("rigida.emf"));
    choose(f, CFiltriCarboneAttivo::AccPrefiltro, 511);
    EXPECT_TRUE(f->m_bPrefiltro);
    EXPECT_EQ(f->PictureName(), QStringLiteral("rigidaPre.emf"));
    int code = -1;
    EXPECT_EQ(f->GetClasseFiltro(code), QStringLiteral("-"));
    EXPECT_EQ(code, 0);

    // Cartridges: the maker CAMFIL, no prefilter; the door side follows the
    // frames' accessory 202 (548, frames in the section: side 3).
    choose(f, CFiltriCarboneAttivo::AccElemento, 440);
    EXPECT_EQ(f->m_strMarca, QStringLiteral("CAMFIL"));
    EXPECT_FALSE(f->m_bPrefiltro);
    EXPECT_EQ(f->m_nLatoPorta, 3);
    EXPECT_EQ(f->m_nEfficienza, 15);
    ASSERT_TRUE(f->CheckDimensioni(true));
    // Four carrier plates of 610 x 610: 4 x 4 x 4 cartridges, 4 x 16 in the set count.
    ASSERT_EQ(f->m_celle[0].nNumero, 4);
    ASSERT_EQ(f->m_celle[0].nBase, 610);
    ASSERT_EQ(f->m_celle[0].nAltezza, 610);
    ASSERT_EQ(f->m_celle[1].nNumero, 0);
    EXPECT_EQ(f->NumeroCartucce(), 64);
    EXPECT_EQ(f->NumeroCartucceSet(), 4 * 16);
    // The carbon's final drop is its initial one: the design value too; the
    // prefilter chosen before stays in accessory 192 and adds its design drop.
    const double drop = f->GetPerditaCarico(0);
    EXPECT_GT(f->m_dpIniziale, 0.0);
    EXPECT_EQ(f->m_dpFinale, f->m_dpIniziale);
    EXPECT_NEAR(f->m_dpProgetto, f->m_dpIniziale, 1e-9);
    EXPECT_NEAR(drop, f->m_dpProgetto + f->m_dpPreProgetto, 1e-9);
    QStringList lines;
    f->GetDescrizione(lines);
    EXPECT_EQ(lines, QStringList{InterfaceLanguage().GetText(102120)});
    choose(f, CFiltriCarboneAttivo::AccFiltro, 42);
    EXPECT_EQ(f->GetPerditaCarico(0), 0.0);
    EXPECT_EQ(f->m_nChiaveDP, 0);
}

TEST_F(FilterTest, RollFilterNeedsMoreThan630Millimetres)
{
    const struct {
        int height;
        bool calculated;
    } cases[] = {{640, true}, {631, true}, {630, false}, {600, false}};
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        passage(c.height, 1250, 4000);
        auto *f = addFilter<CFiltriRotativi>(14);
        ASSERT_NE(f, nullptr);
        f->CheckDimensioni(true);
        ASSERT_EQ(f->GetExtraDimX(), 0);   // the sample unit adds no allowance to the passage
        EXPECT_EQ(f->IsCalcolata(), c.calculated) << c.height;
        EXPECT_EQ(f->m_nIdCaption, c.calculated ? 0 : CFiltriRotativi::TextTooLow) << c.height;
    }
    EXPECT_FALSE(InterfaceLanguage().GetText(CFiltriRotativi::TextTooLow).isEmpty());
    // The G3 roll's drop row 226 at the face velocity, the mean with 300 Pa.
    unit->RemoveAllSezioni();
    m_grids.clear();
    passage(1250, 1250, 9000);
    auto *f = addFilter<CFiltriRotativi>(14);
    ASSERT_TRUE(f->CheckDimensioni(true));
    const double drop = f->GetPerditaCarico(0);
    EXPECT_EQ(f->m_nChiaveDP, 226);
    EXPECT_GT(f->m_dpIniziale, 0.0);
    EXPECT_NEAR(drop, (f->m_dpIniziale + 300.0) / 2, 1e-9);
    QString text;
    f->FillOfferText(text);
    EXPECT_EQ(text, QStringLiteral("Filtro Rotativo G3"));
}

TEST_F(FilterStoreTest, TheOtherFiltersKeepTheirChoicesThroughSaveAndReload)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = unit->NumeroMacchina = 7;
    passage(1250, 1250, 10000);
    auto *cb = addFilter<CFiltriACellaTasca>(12);
    auto *carbon = addFilter<CFiltriCarboneAttivo>(9);
    auto *hepa = addFilter<CFiltriAssoluti>(13);
    auto *roll = addFilter<CFiltriRotativi>(14);
    ASSERT_TRUE(cb && carbon && hepa && roll);
    choose(cb, CFiltriACellaTasca::AccClasse, 28);
    choose(carbon, CFiltriCarboneAttivo::AccElemento, 440);
    choose(hepa, CFiltriAssoluti::AccTelaio, CFiltriAssoluti::TelaioDop);
    choose(hepa, CFiltriAssoluti::AccMatTelaio, 38);
    for (CFiltri *f : std::initializer_list<CFiltri *>{cb, carbon, hepa, roll})
        ASSERT_TRUE(f->CheckDimensioni(true)) << f->GetTipo();
    ASSERT_TRUE(save());
    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    ASSERT_EQ(unit->GetNumSezioni(), 4);
    auto *cb2 = dynamic_cast<CFiltriACellaTasca *>(unit->GetSezione(0));
    auto *carbon2 = dynamic_cast<CFiltriCarboneAttivo *>(unit->GetSezione(1));
    auto *hepa2 = dynamic_cast<CFiltriAssoluti *>(unit->GetSezione(2));
    auto *roll2 = dynamic_cast<CFiltriRotativi *>(unit->GetSezione(3));
    ASSERT_TRUE(cb2 && carbon2 && hepa2 && roll2);
    EXPECT_EQ(cb2->GetValAccessorio(CFiltriACellaTasca::AccClasse), 28);
    EXPECT_EQ(cb2->m_nEfficienza, 4);
    EXPECT_EQ(carbon2->GetValAccessorio(CFiltriCarboneAttivo::AccElemento), 440);
    EXPECT_EQ(carbon2->m_strMarca, QStringLiteral("CAMFIL"));
    EXPECT_EQ(hepa2->GetValAccessorio(CFiltriAssoluti::AccTelaio), CFiltriAssoluti::TelaioDop);
    EXPECT_EQ(hepa2->GetValAccessorio(CFiltriAssoluti::AccMatTelaio), 38);
    EXPECT_TRUE(hepa2->m_bTelaioDop);
    EXPECT_EQ(roll2->m_nChiaveDP, 226);
}

} // namespace

namespace {

TEST_F(FilterTest, AbsoluteAndRollFiltersPrintTheirCells)
{
    passage(1250, 1250, 8000);
    auto *hepa = addFilter<CFiltriAssoluti>(13);
    auto *roll = addFilter<CFiltriRotativi>(14);
    ASSERT_TRUE(hepa && roll);
    ASSERT_TRUE(hepa->CheckDimensioni(true));
    ASSERT_TRUE(roll->CheckDimensioni(true));
    QString text;
    hepa->GetReportVar(4, text);
    EXPECT_TRUE(text.contains(QStringLiteral("H13=99.99%"))) << text.toStdString();
    EXPECT_TRUE(text.contains(hepa->m_celle[0].strDimensioni)) << text.toStdString();
    hepa->GetReportVar(1100, text);
    EXPECT_EQ(text, QStringLiteral("H13=99.99%"));
    roll->GetReportVar(1, text);
    EXPECT_TRUE(text.contains(QStringLiteral("G3"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(roll->m_celle[0].strDimensioni + QStringLiteral("  mm"))) << text.toStdString();
    roll->GetReportVar(30, text);
    EXPECT_EQ(text, QStringLiteral(" "));
}


QString printed(CBaseSect *s, int id)
{
    QString text;
    s->GetReportVar(id, text);
    return text;
}

QString P(int id) { return PrintLanguage().GetText(id); }

// The report lines that name cells, frames and prefilters come from each
// kind's own table: the cell-and-bag filter with its prefilter and frames.
TEST_F(FilterTest, CellAndBagFilterPrintsCellsFramesAndPrefilter)
{
    passage(1250, 1250, 10000);
    auto *f = addFilter<CFiltriACellaTasca>(12);
    ASSERT_NE(f, nullptr);
    choose(f, CFiltriACellaTasca::AccClasse, 27);
    choose(f, CFiltriACellaTasca::AccMatTelaio, 23);
    choose(f, CFiltriACellaTasca::AccPrefiltro, 578);
    ASSERT_TRUE(f->CheckDimensioni(true));
    const infoCelleFiltro &main = f->m_celle[0];
    ASSERT_GT(main.nNumero, 0);
    const QString count = QString::number(main.nNumero);

    const QString cells = printed(f, 4);
    EXPECT_TRUE(cells.contains(QStringLiteral("F7 - 85%"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(count + QLatin1Char(' ') + main.strDimensioni)) << cells.toStdString();
    const QString frames = printed(f, 10);
    EXPECT_TRUE(frames.contains(P(98160)) && frames.contains(count)) << frames.toStdString();
    EXPECT_EQ(printed(f, 24), count);
    EXPECT_EQ(printed(f, 1100), QStringLiteral("F7 - 85%"));
    QString prefilter = P(90869);
    ReplacePlaceholder(QStringLiteral("(V1)"), prefilter, P(10290));
    ReplacePlaceholder(QStringLiteral("(V2)"), prefilter, P(130932));
    EXPECT_EQ(printed(f, 887), prefilter);
    const QString summary = printed(f, 102000);
    for (const int id : {105070, 98160, 130932})
        EXPECT_TRUE(summary.contains(P(id))) << id << ' ' << summary.toStdString();
    ASSERT_GT(f->m_celle[2].nNumero, 0);
    const QString pre = printed(f, 1);
    EXPECT_TRUE(pre.contains(P(130932)) && pre.endsWith(f->m_celle[2].strDimensioni + QStringLiteral("  mm")))
        << pre.toStdString();

    // Frames held by the base frame are not printed; a prepared frame names
    // no cells.
    choose(f, CFiltriACellaTasca::AccTelaioBase, 506);
    EXPECT_EQ(printed(f, 10), QStringLiteral(" "));
    EXPECT_TRUE(printed(f, 888).contains(P(130870)));
    choose(f, CFiltriACellaTasca::AccFiltro, CFiltriACellaTasca::NoFiltro);
    EXPECT_EQ(printed(f, 4), P(100890));
    EXPECT_EQ(printed(f, 5), QString());
}

TEST_F(FilterTest, AbsoluteAndCarbonFiltersPrintTheirFramesAndElements)
{
    passage(1250, 1250, 8000);
    auto *hepa = addFilter<CFiltriAssoluti>(13);
    ASSERT_NE(hepa, nullptr);
    choose(hepa, CFiltriAssoluti::AccClasse, 33);
    choose(hepa, CFiltriAssoluti::AccMatTelaio, 37);
    ASSERT_TRUE(hepa->CheckDimensioni(true));
    ASSERT_GT(hepa->m_celle[0].nNumero, 0);
    // The DOP frames' heading, its material and label.
    const QString frames = printed(hepa, 10);
    EXPECT_TRUE(frames.contains(P(98160))) << frames.toStdString();
    EXPECT_TRUE(frames.contains(QStringLiteral("N°%1 ").arg(hepa->m_celle[0].nNumero))) << frames.toStdString();
    EXPECT_EQ(printed(hepa, 1014), P(168060));
    EXPECT_EQ(printed(hepa, 1004), QStringLiteral("H13=99.99%"));
    QString heading = P(100900);
    heading.chop(7);
    ReplacePlaceholder(QStringLiteral("(V1)"), heading, P(98160));
    const QString summary = printed(hepa, 102000);
    EXPECT_TRUE(summary.contains(P(105130)) && summary.contains(heading)) << summary.toStdString();
    // H11 has no class line of its own in 1004.
    choose(hepa, CFiltriAssoluti::AccClasse, 1015);
    EXPECT_EQ(printed(hepa, 1004), QStringLiteral(" "));
    EXPECT_EQ(printed(hepa, 1100), QStringLiteral("H11=95%"));

    unit->RemoveAllSezioni();
    passage(1560, 1250, 12000);
    auto *carbon = addFilter<CFiltriCarboneAttivo>(9);
    ASSERT_NE(carbon, nullptr);
    choose(carbon, CFiltriCarboneAttivo::AccElemento, 440);
    ASSERT_TRUE(carbon->CheckDimensioni(true));
    ASSERT_EQ(carbon->m_celle[0].nBase, 610);
    // Four carrier plates of sixteen cartridges.
    QString plates = P(131330);
    ReplacePlaceholder(QStringLiteral("(V1)"), plates, QStringLiteral(" %1  mm").arg(carbon->m_celle[0].strDimensioni));
    EXPECT_EQ(printed(carbon, 4), QStringLiteral("N°4 ") + plates);
    EXPECT_EQ(printed(carbon, 1), QStringLiteral("64 ") + P(131290));
    EXPECT_EQ(printed(carbon, 27), QStringLiteral("n° 64"));
    EXPECT_EQ(printed(carbon, 1100), QStringLiteral("G16"));
    EXPECT_EQ(printed(carbon, 1014), QStringLiteral("-"));
    QString kind = P(105140);
    ReplacePlaceholder(QStringLiteral("(V1)"), kind, P(105170));
    EXPECT_EQ(printed(carbon, 102000), kind);

    choose(carbon, CFiltriCarboneAttivo::AccElemento, CFiltriCarboneAttivo::CelleRigide);
    ASSERT_TRUE(carbon->CheckDimensioni(true));
    ASSERT_GT(carbon->m_celle[0].nNumero, 0);
    EXPECT_EQ(printed(carbon, 1100), QStringLiteral("F7"));
    EXPECT_TRUE(printed(carbon, 102000).startsWith(P(100065) + QStringLiteral(". ")));
    const QString rigid = printed(carbon, 4);
    EXPECT_TRUE(rigid.startsWith(QStringLiteral("N°%1 ").arg(carbon->m_celle[0].nNumero) + P(100065))
                && rigid.endsWith(QStringLiteral("  mm")))
        << rigid.toStdString();

    // The offer-printing configuration remaps or suppresses a kind's numbers
    // under the kind's own prefix.
    ASSERT_TRUE(ReadConfigFile("[PRINTOFFER]\nFILTROCARBONE_4=1100\nFILTROCARBONE_24=-1\n"));
    EXPECT_EQ(printed(carbon, 4), QStringLiteral("F7"));
    EXPECT_EQ(printed(carbon, 24), QStringLiteral(" "));
    PrintOfferFlags.remove(QStringLiteral("FILTROCARBONE_4"));
    PrintOfferFlags.remove(QStringLiteral("FILTROCARBONE_24"));
}

} // namespace

