// The transport modules of the sample offer 2026-3 in the running program:
// the gymnasium unit (Brenvik M, size 5: inspection, droplet separator,
// junction, inspection, heating coil) opened from the offer archive, its coil
// calculated on its page, then priced with F3 (the price stops at the casing
// price, which is not part of the program yet), against hand-worked modules.

#include "GymnasiumFixture.h"

#include "app/InfoBar.h"
#include "core/Language.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class ModuleDivisionAppTest : public qv::test::GymnasiumTest {
protected:
    // The coil calculated on its page.
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(coil->IsCalcolata());
        QCoreApplication::processEvents();
    }
    // F3 as the user presses it; the price sheet confirmed.
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
    static QList<int> positions(const infoPannelliSezione &m)
    {
        QList<int> p;
        for (CBaseSect *s : m.sezioni)
            p.append(s ? s->m_nPosizione : -1);
        return p;
    }
};

TEST_F(ModuleDivisionAppTest, GymnasiumUnitIsDividedIntoTwoTransportModules)
{
    openGymnasium();
    COffer &u = unit();
    // Opened, its stored coil is rated again from the row: the unit is
    // divided as it was saved, and stays so once the coil is calculated on
    // its page.
    EXPECT_TRUE(u.HasValidModules());
    EXPECT_EQ(u.m_moduli.size(), 2);
    calculateCoil();
    // The unit's figures after the coil's page reported its change: the
    // weight divides the unit. Section weights (size 5): inspection 18 kg,
    // separator 15, junction 1, inspection 18, coil 61.1; with the casing the
    // two transport modules weigh 123.636 and 178.956 kg (worked out by hand
    // in the panel tests). The coil weighs other than when the unit was
    // priced on opening: the bar shows no weight until F3 weighs it again,
    // then their sum, as the printout prints it.
    ASSERT_TRUE(u.HasValidModules());
    EXPECT_EQ(u.m_moduli.size(), 2);
    EXPECT_DOUBLE_EQ(u.m_pesoSezioni, 113.1);
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("-"));

    price();
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("302.6 kg"));
    // Priced with its casing, the unit keeps its division.
    EXPECT_TRUE(u.HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(u.HasValidModules());
    ASSERT_EQ(u.m_moduli.size(), 2);
    const infoPannelliSezione &m1 = u.m_moduli.at(0);
    const infoPannelliSezione &m2 = u.m_moduli.at(1);
    // Inspection + separator, then inspection + coil; the junction (3) in neither.
    EXPECT_EQ(positions(m1), (QList<int>{1, 2}));
    EXPECT_EQ(positions(m2), (QList<int>{4, 5}));
    EXPECT_EQ(m1.primaSezione, 1);
    EXPECT_EQ(m1.ultimaSezione, 2);
    EXPECT_EQ(m2.primaSezione, 4);
    EXPECT_EQ(m2.ultimaSezione, 5);
    // Lengths: inspection 500 (the door module), separator 400, coil 550.
    EXPECT_EQ(m1.lunghezza, 500 + 400);
    EXPECT_EQ(m2.lunghezza, 500 + 550);
    // The module weights: the sections (the junction's 1 kg in the module it
    // closes) and the casing the panel computation of the price weighed
    // (worked out by hand from the sample rows in the panel tests), their
    // sum the unit's weight on the bar.
    EXPECT_NEAR(m1.peso, 123.636, 5e-4);
    EXPECT_NEAR(m2.peso, 178.956, 5e-4);
    EXPECT_NEAR(m1.peso + m2.peso, 302.59, 0.005);
    // Along the unit: the second module after the first and the joint (2 x 20).
    EXPECT_EQ(m1.posX, 0);
    EXPECT_EQ(m2.posX, 900 + 2 * 20);
    EXPECT_EQ(m1.posY, 0);
    EXPECT_EQ(m2.posY, 0);
    // Height: the sections' 750 mm with two 50 mm panels; width: the net
    // width 2 x 50 + 1050 - 2 x 20.
    EXPECT_EQ(m1.altezza, 850);
    EXPECT_EQ(m1.larghezza, 1110);
    EXPECT_EQ(m1.pezzo, 0);
    // The structure codes of the profile series (aluminium 40 mm).
    EXPECT_EQ(m1.codiceProfilo, QStringLiteral("PRF40"));
    EXPECT_EQ(m1.codiceGuarnizione, QStringLiteral("GUA40"));

    // The omega profiles from the sample rows. The unit's inspection side is
    // 0, so its side walls' profiles go to the left wall (index 3). The first
    // inspection ends its door module at 500 mm: a full-height profile of the
    // net height 2 x 50 + 750 - 2 x 20 = 810 mm (profile series extra
    // height 0), from its row (inspection and connection side) and from the
    // end of its door, merged into one. The separator closes the module: its
    // end rows give nothing. On the top and bottom (the unit is 1050 mm
    // wide, more than 900) the lines of the joint, the net width long.
    const auto omegas = [](const infoPareteSezione &wall) {
        QStringList list;
        for (const infoOmega &o : wall)
            list << QStringLiteral("%1/%2/%3/%4").arg(o.posXOmega).arg(o.posYOmega).arg(o.lunghezza).arg(o.orizzontale);
        return list;
    };
    EXPECT_EQ(omegas(m1.pareti.at(3)), (QStringList{"500/0/810/0"}));
    EXPECT_EQ(omegas(m1.pareti.at(4)), (QStringList{"500/0/1110/0"}));
    EXPECT_EQ(omegas(m1.pareti.at(5)), (QStringList{"500/0/1110/0"}));
    for (int wall : {0, 1, 2})
        EXPECT_TRUE(m1.pareti.at(wall).isEmpty()) << wall;
    // The second module alike: its inspection at 500 within the module.
    EXPECT_EQ(omegas(m2.pareti.at(3)), (QStringList{"500/0/810/0"}));
    // The door of each inspection section is its 500 mm module, as high as
    // the wall (810 mm, below the tallest door of 1800 mm): not removable.
    EXPECT_EQ(u.GetSezione(0)->m_dLargPorta, 500);
    EXPECT_EQ(u.GetSezione(0)->m_dAltPorta, 810);
    EXPECT_EQ(u.GetSezione(0)->m_nFinePorta, 500);
    EXPECT_FALSE(u.GetSezione(0)->m_bPortaAsportabile);
    // The sides of the unit are as they were.
    EXPECT_EQ(u.latoispezione, 0);
    EXPECT_EQ(u.latoattacchi, 0);

    // A second price computation gives equal modules.
    const QStringList before = omegas(m1.pareti.at(3)) + omegas(m2.pareti.at(3));
    price();
    ASSERT_EQ(u.m_moduli.size(), 2);
    EXPECT_EQ(omegas(u.m_moduli.at(0).pareti.at(3)) + omegas(u.m_moduli.at(1).pareti.at(3)), before);
}

// Sections printed module by module (option ORDINASEZSTAMPA 2): the PDF of
// the calculated unit shows the two module headers, each followed by the
// pages of its sections.
TEST_F(ModuleDivisionAppTest, PdfPrintsTheSectionsModuleByModule)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'ORDINASEZSTAMPA'")});
    });
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    ASSERT_EQ(GetOptionValue(QStringLiteral("ORDINASEZSTAMPA")), 2.0);
    calculateCoil();
    ASSERT_EQ(unit().m_moduli.size(), 2);

    frame->openOutputFile = [](const QString &) {};
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    const QString file = unit().m_fileOutput;
    ASSERT_TRUE(QFile::exists(file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(file);
    // The sections' pages in module order: the supply branch header, module
    // 1 with the inspection (printed number 1) and the separator (2), module
    // 2 with the second inspection (3) and the heating coil (4).
    const QRegularExpression header(QStringLiteral("\\n(%1)\\s+(\\d)\\n").arg(PrintLanguage().GetText(91128)));
    QList<qsizetype> headers;
    QStringList numbers;
    for (auto it = header.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        headers.append(m.capturedStart());
        numbers.append(m.captured(2));
    }
    ASSERT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << text.toStdString();
    EXPECT_LT(text.indexOf(PrintLanguage().GetText(91141)), headers.at(0));
    const auto pageOf = [&text](const QString &number, const QString &name) {
        const QRegularExpression line(QStringLiteral("\\n\\s+%1\\s+%2\\n").arg(number, QRegularExpression::escape(name)));
        return text.indexOf(line);
    };
    const QString inspection = PrintLanguage().GetText(10430);
    const qsizetype p1 = pageOf(QStringLiteral("1"), inspection);
    const qsizetype p2 = pageOf(QStringLiteral("2"), PrintLanguage().GetText(10438));
    const qsizetype p3 = pageOf(QStringLiteral("3"), inspection);
    const qsizetype p4 = text.indexOf(QRegularExpression(QStringLiteral("\\n\\s+4\\s+\\S")));
    EXPECT_GT(p1, headers.at(0)) << text.toStdString();
    EXPECT_GT(p2, p1);
    EXPECT_LT(p2, headers.at(1));
    EXPECT_GT(p3, headers.at(1));
    EXPECT_GT(p4, p3);
}

// Opened from the archive with its sections calculated, the unit is priced
// as it was saved: with no F3 the printout's weight codes and the bar give
// its weight. The sections (size 5): inspection 18 kg, separator 15,
// junction 1, inspection 18, and the coil as its stored row rates it,
// 46.6 kg; the casing of the two modules is what the hand-worked modules
// hold beyond their sections: (123.636 - 34) + (178.956 - 18 - 61.1) =
// 189.492 kg. The unit: 52 + 46.6 + 189.492 = 288.092 kg, printed "%.0f"
// (code 16) and "%.1f" (code 5370), the bar's "%.1f kg".
TEST_F(ModuleDivisionAppTest, AUnitOpenedFromTheArchivePrintsItsWeightWithoutF3)
{
    openGymnasium();
    COffer &u = unit();
    ASSERT_TRUE(u.HasValidModules());
    ASSERT_EQ(u.m_moduli.size(), 2);
    const double sections[] = {18, 15, 1, 18, 46.6};
    ASSERT_EQ(u.GetNumSezioni(), 5);
    for (int i = 0; i < 5; ++i)
        ASSERT_NEAR(u.GetSezione(i)->GetPeso(), sections[i], 1e-9) << i + 1;
    const auto code = [&u](int n) {
        QString text = QStringLiteral("old");
        u.GetPrintValue(0, QStringLiteral("/v%1").arg(n), text);
        return text;
    };
    EXPECT_EQ(code(16), QStringLiteral("288"));
    EXPECT_EQ(code(5370), QStringLiteral("288.1"));
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("288.1 kg"));
}

} // namespace
