// The casing of the sample offer 2026-3 in the running program: the
// gymnasium unit (Brenvik M, size 5, 1050 x 750: inspection, droplet
// separator, junction, inspection, heating coil) opened from the offer
// archive, its coil calculated on its page and the unit priced with F3. Its
// two transport modules are laid out in panels between their omega
// profiles, the inspection doors on the inspection side; the module weights
// and the printed unit weight are worked out here by hand from the sample
// rows.

#include "GymnasiumFixture.h"

#include "core/Language.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The sample's figures for this unit (macchine.sql, prezzi.sql):
// - galvanised sheet 7.85 kg/dm3, 0.8 mm both sides (the sheet rows a new
//   unit of the panel gets): 6.28 kg/m2;
// - polyurethane core 40 kg/m3, 50 mm panel less both sheets: 48.4 mm;
// - sheet allowance without sheet-part rows: 2 x 50 mm outside, 2 x 50 - 1.6
//   inside; insulation area net of 2 x 1.6 mm each way;
// - PANNELLI: every panel 1.5 mm smaller each way than its clear size, a door
//   panel 2 mm narrower and 3 mm lower besides;
// - COMPONENTI STRUTTURA: frame profile PRF40 0.9 kg/m, omega OMG40 0.8 kg/m,
//   corner ANG40 0.15 kg (8 a module), joint piece GIU40 0.6 kg (2 an
//   omega), gasket GUA40 0 kg/m;
// - RIDUZIONEPROFILOANGOLO 2: every frame profile 4 mm shorter; profile
//   offset 20 mm; the second-profile series shortens an omega by 2 x 20 mm;
// - base frame 1 (LAMIERATI 10500): two long members of the module length +
//   2 x 20, two cross members of the module width + 2 x 20 - 200, four
//   corners of 150 mm, all of 2 mm channel at 2.0 kg/m.
constexpr double kSheet = 7.85 * 0.8;
constexpr double kCore = 40 * 0.0484;

double panelWeight(double x, double y)
{
    return kSheet * (x + 100) * (y + 100) / 1e6 + kSheet * (x + 98.4) * (y + 98.4) / 1e6
           + kCore * (x - 3.2) * (y - 3.2) / 1e6;
}

struct HandModule {
    double length;                   // mm
    double sections;                 // kg, the sections' own weights
    QList<double> omegas;            // clear lengths, mm
};

// The module weight: sections + frame profiles + omegas + panels + base frame.
double moduleWeight(const HandModule &m, const QList<QPair<double, double>> &panels)
{
    const double W = 1110, H = 850, p = 20, r = 4;
    const double frame = (4 * (m.length - r) + 4 * (H - 2 * p - r) + 4 * (W - r)) / 1000 * 0.9 + 8 * 0.15;
    double omegas = 0;
    for (double L : m.omegas)
        omegas += (L - 2 * 20) / 1000 * 0.8 + 2 * 0.6;
    double panel = 0;
    for (const auto &[x, y] : panels)
        panel += panelWeight(x, y);
    const double base = (2 * (m.length + 40) + 2 * (W + 40 - 200) + 4 * 150) / 1000 * 2.0;
    return m.sections + frame + omegas + panel + base;
}

// The hand-worked modules: module 1 (inspection 500 + separator 400, the
// junction's 1 kg), module 2 (inspection 500 + coil 550). Each has the
// inspection's joint on its left wall (810 mm) and the lines of the joint on
// top and bottom (1110 mm); the right wall one panel, the left wall the door
// and the rest, top and bottom two panels each.
double handWeight(int module)
{
    const double rest = module == 0 ? 400 : 550;
    const double L = 500 + rest;
    const QList<QPair<double, double>> panels = {
        {L - 1.5, 808.5},                                       // right wall
        {500 - 3.5, 810 - 4.5}, {rest - 1.5, 808.5},             // left wall: door, rest
        {498.5, 1108.5}, {rest - 1.5, 1108.5},                   // top
        {498.5, 1108.5}, {rest - 1.5, 1108.5},                   // bottom
    };
    const HandModule m{L, module == 0 ? 18 + 15 + 1 : 18 + 61.1, {810, 1110, 1110}};
    return moduleWeight(m, panels);
}

class PanelsAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(coil->IsCalcolata());
        QCoreApplication::processEvents();
    }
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
    // "x,y clear-w x clear-h [door]" of each panel of a wall.
    static QStringList panels(const infoPareteSezione &w)
    {
        QStringList list;
        for (const svilPann &p : w.pannelli)
            list << QStringLiteral("%1,%2 %3x%4%5")
                        .arg(pann::posx(p))
                        .arg(pann::posy(p))
                        .arg(pann::lucex(p))
                        .arg(pann::lucey(p))
                        .arg(pann::bDoor(p) ? QStringLiteral(" door") : QString());
        return list;
    }
};

TEST_F(PanelsAppTest, GymnasiumModulesAreLaidOutInPanels)
{
    openGymnasium();
    calculateCoil();
    price();
    // The unit is priced with its casing.
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    COffer &u = unit();
    ASSERT_EQ(u.m_moduli.size(), 2);
    ASSERT_EQ(u.latoispezione, 0);

    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        const infoPannelliSezione &M = u.m_moduli.at(m);
        const int L = m == 0 ? 900 : 1050;
        const QString rest = QString::number(L - 500);
        // Right wall (B): no profile, one panel; left wall (D, the inspection
        // side 0): the inspection's door up to its joint at 500, the rest
        // after it; top and bottom (E, F) split at the joint line; the end
        // walls (A, C) are open between the modules and the ducts.
        EXPECT_EQ(panels(M.pareti.at(1)), QStringList{QStringLiteral("0,0 %1x810").arg(L)});
        EXPECT_EQ(panels(M.pareti.at(3)), (QStringList{"0,0 500x810 door", "500,0 " + rest + "x810"}));
        EXPECT_EQ(panels(M.pareti.at(4)), (QStringList{"0,0 500x1110", "500,0 " + rest + "x1110"}));
        EXPECT_EQ(panels(M.pareti.at(5)), (QStringList{"0,0 500x1110", "500,0 " + rest + "x1110"}));
        EXPECT_TRUE(M.pareti.at(0).pannelli.isEmpty());
        EXPECT_TRUE(M.pareti.at(2).pannelli.isEmpty());
        // Every omega profile of a wall is the edge between two of its panels,
        // and the panels cover the wall.
        for (int w = 1; w < 6; ++w) {
            double area = 0;
            QSet<double> edges;
            for (const svilPann &p : M.pareti.at(w).pannelli) {
                area += pann::lucex(p) * pann::lucey(p);
                edges << pann::posx(p) << pann::posx(p) + pann::lucex(p);
            }
            for (const infoOmega &o : M.pareti.at(w))
                EXPECT_TRUE(edges.contains(o.posXOmega)) << w << " " << o.posXOmega;
            if (w != 2)
                EXPECT_DOUBLE_EQ(area, L * (w == 1 || w == 3 ? 810.0 : 1110.0)) << w;
        }
        // The door panel's net size: 1.5 mm each way and the door's 2 and 3 mm.
        const svilPann &door = M.pareti.at(3).pannelli.at(0);
        EXPECT_DOUBLE_EQ(pann::x(door), 496.5);
        EXPECT_DOUBLE_EQ(pann::y(door), 805.5);
        const svilPann &plain = M.pareti.at(1).pannelli.at(0);
        EXPECT_DOUBLE_EQ(pann::x(plain), L - 1.5);
        EXPECT_DOUBLE_EQ(pann::y(plain), 808.5);

        // The module weight from the sample rows, and its parts.
        EXPECT_NEAR(M.peso, handWeight(m), 1e-6);
        EXPECT_NEAR(modulo::pesoBasamento(M), (2 * (L + 40) + 2 * 950 + 600) / 1000.0 * 2.0, 1e-9);
    }
    // 123.636 and 178.956 kg.
    EXPECT_NEAR(u.m_moduli.at(0).peso, 123.636, 5e-4);
    EXPECT_NEAR(u.m_moduli.at(1).peso, 178.956, 5e-4);
    // The unit weight with its casing is the modules' sum.
    EXPECT_NEAR(u.CalcPesoTotale(true, false), handWeight(0) + handWeight(1), 1e-3);

    // The panel list: one entry per clear size and door mark, counted by
    // hand over the fourteen panels, with the faces ("module" + wall letter)
    // it is on.
    QStringList entries;
    int total = 0;
    for (const PannelliDim &e : u.m_elencoPannelliArray) {
        QStringList faces;
        for (const PannelloLabel &f : voce::facce(e))
            faces << QStringLiteral("%1:%2").arg(f.testo).arg(f.codice);
        entries << QStringLiteral("%1x%2%3 %4 %5")
                       .arg(e.luceX)
                       .arg(e.luceY)
                       .arg(e.bDoor ? QStringLiteral(" door") : QString())
                       .arg(voce::quantita(e))
                       .arg(faces.join(QLatin1Char(' ')));
        total += voce::quantita(e);
    }
    EXPECT_EQ(total, 14);
    EXPECT_EQ(entries, (QStringList{
                           "400x810 1 1D:1",
                           "400x1110 2 1E:1 1F:1",
                           "500x810 door 2 1D:1 2D:1",
                           "500x1110 4 1E:1 1F:1 2E:1 2F:1",
                           "550x810 1 2D:1",
                           "550x1110 2 2E:1 2F:1",
                           "900x810 1 1B:1",
                           "1050x810 1 2B:1",
                       }));
    for (const PannelliDim &e : u.m_elencoPannelliArray)
        EXPECT_EQ(e.codice, QStringLiteral("1-1-11-1"));
    // Per size, by wall: eleven kinds over the same fourteen panels.
    int perSize = 0;
    for (const PannelliDim &e : u.m_elencoPannelliPerDimensione)
        perSize += voce::quantita(e);
    EXPECT_EQ(u.m_elencoPannelliPerDimensione.size(), 11);
    EXPECT_EQ(perSize, 14);

    // Priced again: the same casing.
    const double before = u.m_moduli.at(0).peso + u.m_moduli.at(1).peso;
    price();
    ASSERT_EQ(u.m_moduli.size(), 2);
    EXPECT_NEAR(u.m_moduli.at(0).peso + u.m_moduli.at(1).peso, before, 1e-9);
}

// The printout with sections by module (ORDINASEZSTAMPA 2): the unit sheet
// prints the unit weight with its casing and each module header its length
// and weight.
TEST_F(PanelsAppTest, PdfPrintsTheUnitAndModuleWeightsWithTheCasing)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'ORDINASEZSTAMPA'")});
    });
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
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

    // The unit sheet: 123.636 + 178.956 = 302.59 kg, printed whole.
    const double unitWeight = handWeight(0) + handWeight(1);
    ASSERT_NEAR(unitWeight, 302.592, 5e-4);
    const QRegularExpression weight(QStringLiteral("%1\\s+(\\d+)\\s").arg(QRegularExpression::escape(PrintLanguage().GetText(91112))));
    const QRegularExpressionMatch w = weight.match(text);
    ASSERT_TRUE(w.hasMatch()) << text.toStdString();
    EXPECT_EQ(w.captured(1), QString::number(std::lround(unitWeight)));

    // Each module header: its outer length (the profiles' 2 x 20 mm
    // included) and its weight.
    const QRegularExpression header(QStringLiteral("%1\\s+(\\d)\\s.*?%2\\s+(\\d+) mm\\s+%3\\s+([\\d.]+) kg")
                                        .arg(PrintLanguage().GetText(91128), PrintLanguage().GetText(91143),
                                             PrintLanguage().GetText(91144)),
                                    QRegularExpression::DotMatchesEverythingOption);
    QStringList headers;
    for (auto it = header.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        headers << QStringLiteral("%1 %2 %3").arg(m.captured(1), m.captured(2), m.captured(3));
    }
    EXPECT_EQ(headers, (QStringList{QStringLiteral("1 940 %1").arg(handWeight(0), 0, 'f', 1),
                                    QStringLiteral("2 1090 %1").arg(handWeight(1), 0, 'f', 1)}))
        << text.toStdString();
}

} // namespace
