// The fan section's production records on "Brenvik M mandata" opened through
// "Apri template", calculated on its pages and priced with F3: the fan's
// place along its section, its outlet dimension line worked by hand from
// the template's sizes, the records drawn into a drawing that ezdxf audits;
// the developer's motor and fan test sheets (Options/TESTMOTORI and
// TESTVENTILATORI) with the motor-weight correction from a reference copy.

#include "TemplateUnitFixture.h"

#include "cad/CadModel.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using namespace qv::cad;

class FanProductionCadAppTest : public qv::test::TemplateUnitTest {
protected:
    void TearDown() override
    {
        for (const char *k : {"TESTMOTORI", "TESTVENTILATORI"})
            qv::WriteProfileInt(QStringLiteral("Options"), QString::fromLatin1(k), 0);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("MotoriRiferimento"), QString());
        CProduzioneDwgBase::resetEngine();
        qv::test::TemplateUnitTest::TearDown();
    }
    void pricedMandata(const std::function<void(qv::test::Installation &)> &change = {})
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"),
                                             19, [&change](qv::test::Installation &inst) {
                                                 for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                     ASSERT_TRUE(QFile::link(
                                                         qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                         inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                                 if (change)
                                                     change(inst);
                                             }));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        for (CBaseSect *s : unit().Sezioni())
            if (auto *f = dynamic_cast<CVentMandata *>(s))
                fan = f;
        ASSERT_NE(fan, nullptr);
    }
    infoPannelliSezione *fanModule()
    {
        for (infoPannelliSezione &m : unit().m_moduli)
            if (m.sezioni.contains(fan) && m.pezzo == 0)
                return &m;
        return nullptr;
    }
    // The model names of the active motors, as the sheet orders them.
    QStringList activeMotorModels()
    {
        QStringList out;
        QSqlQuery q(qv::sectMachinesDb());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT MODELLO FROM MOTORI WHERE ATTIVO <> 0 GROUP BY MODELLO ORDER BY MODELLO")));
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                out << q.value(0).toString();
        return out;
    }
    CVentMandata *fan = nullptr;
};

TEST_F(FanProductionCadAppTest, TheOutletDimensionLineStandsAtTheFansEndOnItsLayerAndTheDrawingAudits)
{
    ASSERT_NO_FATAL_FAILURE(pricedMandata());
    const Currency before = unit().m_price;
    unit().BuildModuleCadObjects();
    infoPannelliSezione *M = fanModule();
    ASSERT_NE(M, nullptr);
    const int outlet = fan->GetValAccessorio(52);
    ASSERT_EQ(outlet, 148) << "the template's fan blows along the unit";
    ASSERT_NE(fan->TIPOPALE, 3);

    // The casing laid out the fan's base-frame profiles: the fan is placed
    // and dimensioned from its inlet as a plug fan is.
    ASSERT_NE(fan->m_nProfiloCalcolato, 0);
    const double t = unit().GetProfileOffset(), pair = unit().GetPanelThickness2x(-1);
    ASSERT_GT(fan->m_nPosizione - 1, 1);
    // Neither a row start nor on the return branch, picture not turned: the
    // air comes from upstream.
    ASSERT_FALSE(fan->IsRowStart());
    ASSERT_FALSE(fan->m_bRipresa);
    ASSERT_FALSE(fan->m_bRovesciata);
    EXPECT_TRUE(fan->IsInletUpstream());
    // Past position 1: the free inlet length, from the section's CAD offset.
    EXPECT_DOUBLE_EQ(fan->POSXVENT, fan->GetPlugFanInletLength() + fan->m_dCadOffsetX);
    // The outlet's dimension line of the side view: kind 5 at the module's
    // origin (the fan does not start its row), from the fan's base level up
    // the outlet's height.
    const double x = 0.0;
    const double base = pair / 2 + fan->HPROFILO + fan->HPROFILO2 + fan->OFFSETBOCCAPLUG
                        + (fan->TIPOCOSTRUTTIVO == 5 ? fan->HPROFILO1 : 0.0);
    const double top = base + fan->ABOCCA;
    (void)t;
    QList<infoOggettiCad> dims;
    for (const infoOggettiCad &o : std::as_const(M->oggettiCad))
        if (o.tipo == 5 && o.posSezione == fan->m_nPosizione)
            dims << o;
    ASSERT_EQ(dims.size(), 1);
    EXPECT_EQ(dims[0].vista, 1);
    EXPECT_DOUBLE_EQ(dims[0].x1, x);
    EXPECT_DOUBLE_EQ(dims[0].y2, top);
    EXPECT_DOUBLE_EQ(dims[0].y2 - dims[0].y1, fan->ABOCCA);
    // Not a plug fan, not at a row start: no QUOTEPROD. One that ends its
    // row with its branch flag equal to its inversion flag: "QUOTE"; else
    // "QUOTEESECUTIVO".
    ASSERT_NE(fan->TIPOPALE, 3);
    const QString layer = fan->IsRowEnd() && (fan->m_bRipresa != 0) == (fan->INV != 0) ? QStringLiteral("QUOTE")
                                                                                      : QStringLiteral("QUOTEESECUTIVO");
    EXPECT_EQ(dims[0].layer, layer);
    // Another module of the section gets nothing of the fan.
    for (const infoPannelliSezione &m : std::as_const(unit().m_moduli))
        if (m.sezioni.contains(fan) && m.pezzo > 0) {
            for (const infoOggettiCad &o : m.oggettiCad)
                EXPECT_NE(o.tipo, 5);
        }
    // The production pass moves no price.
    ASSERT_NO_FATAL_FAILURE(price());
    EXPECT_EQ(unit().m_price, before) << boxes().toStdString();

    // Drawn into a drawing and saved, the records pass ezdxf's audit.
    unit().BuildModuleCadObjects();
    M = fanModule();
    ASSERT_NE(M, nullptr);
    CProduzioneDwgBase::resetEngine();
    CProduzioneDwgBase::engine().application = std::make_shared<Application>();
    DrawingPtr d = CProduzioneDwgBase::engine().application->drawings().Add();
    for (const char *l : {"quote", "QUOTE", "QUOTEESECUTIVO", "QUOTEPANNELLI", "QUOTEPROD", "TABELLA", "PROFILI",
                          "PROFILIOMEGA", "OMEGA", "ANGOLO", "ANGOLI", "SEZIONI", "PANNELLIP", "SERRANDE", "int",
                          "Struttura", "PIEDINI", "BACINELLE"})
        d->layers().Add(QString::fromLatin1(l));
    auto view = std::make_unique<CProduzioneDwgBase>(&unit());
    ASSERT_TRUE(view->StartCadEngineOn(d)) << boxes().toStdString();
    d->graphics().Clear();
    for (int i = 0; i < M->oggettiCad.size(); ++i)
        view->DrawCadObject(M->oggettiCad[i], M->posX, nullptr, i, M->posY);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const QString file = QDir(m_inst->root()).filePath(QStringLiteral("mandata.dxf"));
    d->SaveAs(file);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    // The outlet's dimension is in the file, on its layer, measuring the
    // outlet's height.
    const QString listed = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "for e in msp.query('DIMENSION'):\n"
        "    print(e.dxf.layer.split('_')[0], round(e.get_measurement(), 3))\n"), {file});
    EXPECT_TRUE(listed.contains(QStringLiteral("%1 %2\n").arg(layer, QString::number(fan->ABOCCA, 'f', 1)))) << listed.toStdString();
}

TEST_F(FanProductionCadAppTest, TheMotorSheetLaysFourBlocksPerModelAndCorrectsMissingWeightsFromTheReference)
{
    // Two motors without weight: one whose power and poles the reference
    // copy knows with a weight, one it does not.
    int matched = -1, unmatched = -1;
    double matchedKw = 0;
    QString matchedPoles;
    ASSERT_NO_FATAL_FAILURE(pricedMandata([&](qv::test::Installation &inst) {
        matched = inst.scalar(QStringLiteral("macchine"),
                              QStringLiteral("SELECT MIN(IDMOTORE) FROM MOTORI WHERE ATTIVO <> 0 AND POLI = '4'"))
                      .toInt();
        matchedKw = inst.scalar(QStringLiteral("macchine"),
                                QStringLiteral("SELECT KW FROM MOTORI WHERE IDMOTORE = %1").arg(matched))
                        .toDouble();
        matchedPoles = QStringLiteral("4");
        unmatched = inst.scalar(QStringLiteral("macchine"),
                                QStringLiteral("SELECT MAX(IDMOTORE) FROM MOTORI WHERE ATTIVO <> 0 AND POLI = '2'"))
                        .toInt();
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE MOTORI SET PESO = 0 WHERE IDMOTORE IN (%1, %2)").arg(matched).arg(unmatched)});
        // The reference copy: the first motor's power and poles with 77.5 kg.
        const QString ref = inst.root() + QStringLiteral("/riferimento.db");
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(ref);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE MOTORI (IDMOTORE INTEGER, KW REAL, POLI TEXT, PESO REAL)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MOTORI VALUES (1, %1, '4', 77.5)").arg(matchedKw)));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MOTORI VALUES (2, 999, '2', 12)")));
        }
        QSqlDatabase::removeDatabase(name);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("MotoriRiferimento"), ref);
    }));
    ASSERT_GT(matched, 0);
    ASSERT_GT(unmatched, 0);
    const QStringList models = activeMotorModels();
    ASSERT_GE(models.size(), 12);

    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TESTMOTORI"), 1);
    m_boxes.clear();
    for (int a : {IDOK, IDYES, IDOK})
        m_boxes.script(a);
    unit().BuildModuleCadObjects();
    infoPannelliSezione *M = fanModule();
    ASSERT_NE(M, nullptr);
    QList<infoDwg> blocks;
    for (const infoDwg &e : std::as_const(M->disegni))
        if (e.nome.endsWith(QLatin1String(" LDX")) || e.nome.endsWith(QLatin1String(" LSX"))
            || e.nome.endsWith(QLatin1String(" PDX")) || e.nome.endsWith(QLatin1String(" PSX")))
            blocks << e;
    // Four blocks a model, laid once: the plan pass lays no sheet.
    ASSERT_EQ(blocks.size(), 4 * models.size());
    const struct {
        int model;
        double x, y;
    } places[] = {{0, 3000, 0}, {1, 3750, 0}, {4, 6000, 0}, {5, 3000, 950}, {9, 6000, 950}, {10, 3000, 1900}, {11, 3750, 1900}};
    for (const auto &pl : places) {
        const infoDwg &e = blocks[4 * pl.model];
        EXPECT_EQ(e.nome, models[pl.model] + QStringLiteral(" LDX"));
        EXPECT_EQ(e.x, pl.x) << pl.model;
        EXPECT_EQ(e.y, pl.y) << pl.model;
        EXPECT_EQ(e.posSezione, fan->m_nPosizione);
    }
    const qint16 views[4] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(blocks[i].v12, views[i]);

    // The warning lists both motors, the question names the reference, the
    // motor the reference knows takes its weight, the other stays listed.
    const QString all = boxes();
    EXPECT_TRUE(all.contains(QStringLiteral("Attenzione! Verificare il peso dei seguenti motori:"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("IDMOTORE %1").arg(matched))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Eseguire la correzione automatica?"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("riferimento.db"))) << all.toStdString();
    const int last = all.lastIndexOf(QStringLiteral("Alcuni motori non sono stati corretti."));
    ASSERT_GE(last, 0) << all.toStdString();
    EXPECT_TRUE(all.mid(last).contains(QStringLiteral("IDMOTORE %1").arg(unmatched))) << all.toStdString();
    EXPECT_FALSE(all.mid(last).contains(QStringLiteral("IDMOTORE %1").arg(matched))) << all.toStdString();
    EXPECT_DOUBLE_EQ(m_inst->scalar(QStringLiteral("macchine"),
                                    QStringLiteral("SELECT PESO FROM MOTORI WHERE IDMOTORE = %1").arg(matched))
                         .toDouble(),
                     77.5);
    EXPECT_DOUBLE_EQ(m_inst->scalar(QStringLiteral("macchine"),
                                    QStringLiteral("SELECT PESO FROM MOTORI WHERE IDMOTORE = %1").arg(unmatched))
                         .toDouble(),
                     0.0);
}

TEST_F(FanProductionCadAppTest, WithoutAReferenceTheCorrectionSaysSoAndChangesNothingAndNoMeansNoChange)
{
    int motor = -1;
    ASSERT_NO_FATAL_FAILURE(pricedMandata([&](qv::test::Installation &inst) {
        motor = inst.scalar(QStringLiteral("macchine"), QStringLiteral("SELECT MIN(IDMOTORE) FROM MOTORI WHERE ATTIVO <> 0"))
                    .toInt();
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE MOTORI SET PESO = 0 WHERE IDMOTORE = %1").arg(motor)});
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("MotoriRiferimento"),
                               inst.root() + QStringLiteral("/missing.db"));
    }));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TESTMOTORI"), 1);
    const struct {
        int answer;
        bool notFound;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const auto &c : cases) {
        m_boxes.clear();
        for (int a : {int(IDOK), c.answer, int(IDOK)})
            m_boxes.script(a);
        unit().BuildModuleCadObjects();
        EXPECT_EQ(boxes().contains(QStringLiteral("Impossibile eseguire la correzione automatica! Database non trovato!")),
                  c.notFound)
            << boxes().toStdString();
        EXPECT_FALSE(boxes().contains(QStringLiteral("Alcuni motori"))) << boxes().toStdString();
        EXPECT_EQ(m_inst->scalar(QStringLiteral("macchine"),
                                 QStringLiteral("SELECT PESO FROM MOTORI WHERE IDMOTORE = %1").arg(motor))
                      .toDouble(),
                  0.0);
    }
}

TEST_F(FanProductionCadAppTest, TheFanSheetLaysTwoBlocksPerFanCode)
{
    ASSERT_NO_FATAL_FAILURE(pricedMandata());
    QStringList codes;
    {
        QSqlQuery q(qv::sectMachinesDb());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT CODICE FROM \"DIMENSIONI VENTILATORI\" GROUP BY CODICE")));
        while (q.next())
            codes << q.value(0).toString();
    }
    ASSERT_GE(codes.size(), 10);
    ASSERT_FALSE(fan->marca == CVentMandata::Gebhardt && fan->TIPOPALE == 3);
    ASSERT_NE(fan->marca, 4);
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("TESTVENTILATORI"), 1);
    unit().BuildModuleCadObjects();
    infoPannelliSezione *M = fanModule();
    ASSERT_NE(M, nullptr);
    QList<infoDwg> blocks;
    for (const infoDwg &e : std::as_const(M->disegni))
        if (e.nome.endsWith(QLatin1String(" M1L")) || e.nome.endsWith(QLatin1String(" M1P")))
            blocks << e;
    ASSERT_EQ(blocks.size(), 2 * codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        EXPECT_TRUE(codes.contains(blocks[2 * i].nome.chopped(4)));
        EXPECT_EQ(blocks[2 * i].v12, 1);
        EXPECT_EQ(blocks[2 * i + 1].v12, 4);
        EXPECT_EQ(blocks[2 * i].x, blocks[2 * i + 1].x);
    }
    // 3000, 4500 ... 15000, then the line's start at 0 one line up.
    EXPECT_EQ(blocks[0].x, 3000.0);
    EXPECT_EQ(blocks[2 * 8].x, 15000.0);
    EXPECT_EQ(blocks[2 * 8].y, 0.0);
    EXPECT_EQ(blocks[2 * 9].x, 0.0);
    EXPECT_EQ(blocks[2 * 9].y, 1000.0);
}

} // namespace

namespace {

// The supply and extract template: its two fans, each on its own branch;
// the extract fan of a stacked unit gets no outlet dimension line, every
// other fan one, on the layer of its place in its row.
TEST_F(FanProductionCadAppTest, EachFanOfTheSupplyAndExtractUnitDimensionsItsOutletByItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M mandata e ripresa"), 20,
                                         [](qv::test::Installation &inst) {
                                             for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                 ASSERT_TRUE(QFile::link(
                                                     qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                     inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                         }));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const Currency before = unit().m_price;
    unit().BuildModuleCadObjects();
    QList<CVentMandata *> fans;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *f = dynamic_cast<CVentMandata *>(s))
            fans << f;
    ASSERT_EQ(fans.size(), 2);
    int withLine = 0;
    for (CVentMandata *f : std::as_const(fans)) {
        ASSERT_EQ(f->GetValAccessorio(52), 148) << f->m_nPosizione;
        ASSERT_NE(f->TIPOPALE, 3);
        QList<infoOggettiCad> side;
        for (const infoPannelliSezione &m : std::as_const(unit().m_moduli))
            for (const infoOggettiCad &o : m.oggettiCad)
                if (o.tipo == 5 && o.vista == 1 && o.posSezione == f->m_nPosizione)
                    side << o;
        const bool skipped = f->ISRIPRESA && unit().Verticale;
        ASSERT_EQ(side.size(), skipped ? 0 : 1) << f->m_nPosizione;
        if (skipped)
            continue;
        ++withLine;
        // Not a plug fan: QUOTEPROD only at a row start with INV; otherwise
        // the rules of its row end and start.
        QString layer = QStringLiteral("QUOTEESECUTIVO");
        if (f->IsRowStart() && f->INV)
            layer = QStringLiteral("QUOTEPROD");
        else if (f->IsRowEnd())
            layer = (f->m_bRipresa != 0) != (f->INV != 0) ? QStringLiteral("QUOTEESECUTIVO") : QStringLiteral("QUOTE");
        EXPECT_EQ(side[0].layer, layer) << f->m_nPosizione;
        EXPECT_DOUBLE_EQ(side[0].y2 - side[0].y1, f->ABOCCA);
    }
    EXPECT_GE(withLine, 1);
    ASSERT_NO_FATAL_FAILURE(price());
    EXPECT_EQ(unit().m_price, before) << boxes().toStdString();
}

// The fan's records as a user gets them: the supply template priced, "Unità
// > Modalità CAD" entered and the drawing saved with the CAD bar. In the
// file, read back with ezdxf, the fan's outlet dimension (its section named
// in the entity's data) measures the outlet's height ABOCCA, on its layer,
// at the fan's module's start along the unit (the fan does not start its
// row), the only dimension of the fan's outlet.
TEST_F(FanProductionCadAppTest, TheFansOutletDimensionReachesTheSavedProductionDrawing)
{
    qv::test::useSampleFolders();
    ASSERT_NO_FATAL_FAILURE(pricedMandata());
    ASSERT_EQ(fan->GetValAccessorio(52), 148);
    ASSERT_FALSE(fan->IsRowStart());
    m_boxes.clear();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    infoPannelliSezione *M = fanModule();
    ASSERT_NE(M, nullptr);
    const QString layer = fan->IsRowEnd() && (fan->m_bRipresa != 0) == (fan->INV != 0) ? QStringLiteral("QUOTE")
                                                                                      : QStringLiteral("QUOTEESECUTIVO");
    QTemporaryDir out(QDir(m_inst->root()).filePath(QStringLiteral("fan-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    const QString file = out.filePath(QStringLiteral("mandata.dxf"));
    frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
    command(32862);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString listed = qv::test::ezdxfRun(
        QStringLiteral("import sys, ezdxf\n"
                       "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                       "def section(e):\n"
                       "    if not e.has_xdata('QUARVELO'):\n"
                       "        return None\n"
                       "    x = list(e.get_xdata('QUARVELO'))\n"
                       "    for i in range(len(x) - 1):\n"
                       "        if x[i][0] == 1000 and x[i][1] == 'IDSECTION':\n"
                       "            return int(x[i + 1][1])\n"
                       "    return None\n"
                       "for d in msp.query('DIMENSION'):\n"
                       "    if section(d) == int(sys.argv[2]):\n"
                       "        print(d.dxf.layer.split('_')[0], round(d.get_measurement(), 3),\n"
                       "              round(d.dxf.defpoint2[0], 3), round(d.dxf.defpoint3[0], 3))\n"),
        {file, QString::number(fan->m_nPosizione)});
    // Every dimension of the fan measures its outlet, on its layer, within
    // the fan's section along the unit.
    const QStringList lines = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty()) << listed.toStdString();
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        EXPECT_EQ(f[0], layer) << line.toStdString();
        EXPECT_DOUBLE_EQ(f[1].toDouble(), fan->ABOCCA) << line.toStdString();
        for (const QString &x : {f[2], f[3]}) {
            EXPECT_GE(x.toDouble(), M->posX) << line.toStdString();
            EXPECT_LE(x.toDouble(), M->posX + fan->GetLunghezza()) << line.toStdString();
        }
    }
    frame->drawingView()->chooseSavePath = {};
}

} // namespace
