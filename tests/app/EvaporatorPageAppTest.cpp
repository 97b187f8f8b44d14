// The direct-expansion coil in the running program: a Brenvik M unit opened
// from its stored template, the coil's page filled and calculated by the coil
// library's refrigerant entry, the heat balance of both sides, the save and
// the reopening of the offer with every column of the coil's row, and the
// printed coil page.

#include "EvaporatorFixture.h"

#include "CoilBalance.h"
#include "RefrigerantCoil.h"

#include "documents/ui/InfoOfferSheet.h"
#include "documents/PrnGridView.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QSqlRecord>

namespace {

using qv::test::EvaporatorPageTest;

QSqlRecord evaporatorRow(const QSqlDatabase &db, int sectionKey)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM SEZIONE_BATTERIEEVAP WHERE IDSEZOFFERTA = %1").arg(sectionKey)) || !q.next())
        return {};
    return q.record();
}

// The inlet air at 28 °C / 50 % has its dew point at 16.6 °C: a coil at 5 °C
// evaporating that brings the air to 14 °C condenses water. Both sides carry
// the capacity: the air's mass flow times its enthalpy drop, the
// refrigerant's mass flow times its enthalpy rise from the throttled liquid
// (45 °C condensing less 3 K subcooling) to vapour 5 K superheated.
TEST_F(EvaporatorPageTest, TemplateCoilIsCalculatedBalancedSavedAndReopened)
{
    startProgram();
    openTemplate();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds.append(s->GetTipo());
    EXPECT_EQ(kinds, (QList<int>{10, 11, 1, 21, 24}));
    EXPECT_EQ(unit().m_idTemplate, 22);
    EXPECT_EQ(unit().GetPortataAt(coil->m_nPosizione), 6000);
    openCoilPage();
    // The template's refrigerant and temperatures are on the page.
    EXPECT_EQ(page->Combo(1044)->currentData().toInt(), 16);
    EXPECT_EQ(page->Combo(1238)->count(), 1);   // DBM only, the list hidden
    EXPECT_FALSE(page->Combo(1238)->isVisible());

    designConditions();
    calculate();
    ASSERT_TRUE(coilSaidNothing()) << boxes().toStdString();
    ASSERT_GT(coil->Ranghi, 0);
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 14.00);
    EXPECT_GT(coil->Tgout, 5.0);
    EXPECT_GT(coil->CondensaED, 0.0);
    EXPECT_LT(coil->RappST, 1.0);
    EXPECT_DOUBLE_EQ(coil->Potenza, std::trunc(coil->Potenza));
    EXPECT_GT(coil->PresCond, coil->PresEvap);
    EXPECT_GT(coil->DpLiq, 0.0);
    EXPECT_GT(coil->DPLIQC, 0.0);
    EXPECT_FALSE(coil->DescrizioneBatteria.isEmpty());
    EXPECT_EQ(coil->NomeFluido, QStringLiteral("R410A"));

    const double kw = coil->Potenza / 860.0;
    const qv::test::CoilBalance air =
        qv::test::coilBalance(6000.0, 28.0, 50.0, coil->Tgout, coil->Umgout, 0.0, 0.0, 0.0);
    EXPECT_NEAR(-air.airW / 1000.0, kw, kw * 0.01);
    const qvcoil::Refrigerant &r410a = *qvcoil::FindRefrigerant(16);
    const double rise = qvcoil::RefrigerantEnthalpyRise(r410a, coil->Tlin, coil->TempCondensazione - coil->Sottoraff,
                                                        coil->Surrisc);
    EXPECT_NEAR(coil->PORTATALIQKG / 3600.0 * rise / 1000.0, kw, kw * 0.01);

    // The page shows the section's result.
    EXPECT_EQ(shown(1067), QString::number(qint64(coil->Potenza)));
    EXPECT_EQ(shown(1068), QString::asprintf("%.2f", RoundToDecimals(kw, 2)));
    EXPECT_EQ(shown(1052), QString::asprintf("%.1f", RoundToDecimals(coil->Tgout, 2)));
    EXPECT_EQ(shown(1108), QString::asprintf("%.2f", coil->PORTATALIQKG));
    EXPECT_EQ(shown(1109), QString::asprintf("%.1f", coil->DpLiq));
    EXPECT_EQ(shown(1162), QString::asprintf("%.1f", coil->DPLIQC));
    EXPECT_EQ(shown(1046), coil->DescrizioneBatteria);

    // "Salva": the coil's row as written. Every section is calculated (the
    // fan chose its own on the coil's hint), so the unit is priced first.
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    const QSqlRecord written = evaporatorRow(offers(), coil->m_nIdSezOfferta);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.value(QStringLiteral("Ranghi")).toInt(), coil->Ranghi);
    EXPECT_EQ(written.value(QStringLiteral("TipoLiq")).toInt(), 16);
    EXPECT_DOUBLE_EQ(written.value(QStringLiteral("Tlout")).toDouble(), 45.0);

    // Reopened from the archive, the coil holds what was written: saved
    // again, it writes the same row.
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    ASSERT_EQ(unit().PROGR, progr) << boxes().toStdString();
    findCoil();
    EXPECT_GT(coil->Ranghi, 0);
    // Rated again for its price, it keeps the values its row holds (to the
    // precision the row keeps them: the rated figure is the one printed
    // before the save).
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_DOUBLE_EQ(RoundToDecimals(coil->DpAir, 2), written.value(QStringLiteral("DpAir")).toDouble());
    EXPECT_EQ(coil->NomeFluido, QStringLiteral("R410A"));
    save();
    const QSqlRecord again = evaporatorRow(offers(), coil->m_nIdSezOfferta);
    ASSERT_FALSE(again.isEmpty());
    // The keys are those of the rows the save writes.
    EXPECT_EQ(again.value(QStringLiteral("IDOffer")).toInt(), unit().IDOfferRighe);
    for (int i = 0; i < written.count(); ++i) {
        const QString name = written.fieldName(i);
        if (name.compare(QLatin1String("IDSezOfferta"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("IDOffer"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        EXPECT_EQ(again.value(i).toString(), written.value(i).toString()) << name.toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIEEVAP WHERE IDOffer = %1").arg(unit().IDOfferRighe))
                  .toInt(),
              1);
}

// "Stampa..." to PDF: the coil's page carries its evaporating and condensing
// temperatures as "5/45" (report value 2710) and its refrigerant.
TEST_F(EvaporatorPageTest, ThePrintedCoilPageCarriesItsRefrigerantCircuit)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    openTemplate();
    openCoilPage();
    designConditions();
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    frame->openOutputFile = [](const QString &) {};
    PrintLanguage().Open(QStringLiteral("Italiano"));
    CPrnGridView::s_commonConnection = m_app->commonConnection();
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QLineEdit>(1, 1014)->setText(QStringLiteral("Brenvik M"));
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    const QString file = unit().m_fileOutput;
    ASSERT_TRUE(QFile::exists(file)) << boxes().toStdString();
    const QString text = qv::test::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("5/45"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("R410A")));
    EXPECT_TRUE(text.contains(PrintLanguage().GetText(10200)));
}

} // namespace
