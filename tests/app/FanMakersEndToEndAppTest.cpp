// The fan makers end to end on copies of the sample installation, as a user
// meets them on the fan page: the built-in FERRARI series of a Pradel unit on
// its reference curve scaled by the affinity laws; an EBMPAPST fan wall whose
// chosen row fills the section, is priced, printed and drawn; a ZIEHL ABEGG
// fan wall that asks each fan for its share of the air; the GEBHARDT
// service's answer read up to its thirty records; the COMEFRI fan price test
// that saves the codes a copy's price list lacks; every listed fan priced
// (on a Pradel, the makers its catalogue lists no fan of offering only fans
// of the catalogue fan's section length); a catalogue unit as long as its
// sections with every maker's fan, a plug fan's section included; and the
// pictures of the fan's outlet pieces and plug fans drawn.

#include "FanPageFixture.h"

#include "FanEngine.h"
#include "FanLibraries.h"

#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "app/UnitView.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/recovery/RecoveryPieces.h"
#include "support/Ezdxf.h"

#include <optional>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <map>

namespace {

using qv::test::relative;

// Pixels that are not white inside the rectangle.
int inkIn(const QImage &image, const QRect &rect)
{
    int n = 0;
    const QRect r = rect.normalized().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

class FanMakersEndToEndAppTest : public qv::test::FanPageTest {
protected:
    // The program on a copy holding the coil library and the named files of
    // the sample installation; `sql` edits its machines database.
    void startWith(const QStringList &files, const QStringList &sql = {})
    {
        FanPageTest::startWith(QStringList{QStringLiteral("libCalcdllPROK.so")} + files, sql);
    }
    void chooseWall(int fans)
    {
        QComboBox *wall = page->WallCombo();
        const int i = wall->findData(fans);
        ASSERT_GE(i, 0) << fans;
        wall->setCurrentIndex(i);
        emit wall->activated(i);
        ASSERT_EQ(fan->NVENTPARETE, fans);
    }
    // The unit view as the main window shows it.
    QImage viewImage()
    {
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        frame->resize(2600, 900);
        frame->show();
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage();
    }
    QStringList drawnPieces() const
    {
        QStringList names;
        for (const auto &p : fan->m_pezziDisegnati)
            names << p.name;
        return names;
    }

};

// FERRARI, the built-in series of a Pradel unit: every listed fan meets the
// duty at its speed on the series' reference curve (the sample's polynomial
// of the reference fan) scaled by the affinity laws to its diameter and speed
// at the section's air density: p = rho/1.204 (n/n0)^2 (D/D0)^2 p0(Q (n0/n)
// (D0/D)^3); its efficiency is the reference fan's at the same scaled flow
// and its shaft power closes the energy balance.
TEST_F(FanMakersEndToEndAppTest, FerrariFansOfAPradelUnitLieOnTheReferenceCurveScaledByTheAffinityLaws)
{
    startWith({});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(fan->marca, int(CVentMandata::Ferrari));
    page->ComputeButton()->click();
    // The catalogue's fan of the size (PRA-021: FR 281 N1A) only.
    const int rows = page->Results()->rowCount();
    ASSERT_EQ(rows, 1) << page->MessageText().toStdString();

    // The reference fan of the sample's series.
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT A0, A1, A2, A3, A4, A5, A6, A7, A8, A9, E0, E1, E2, E3, E4, E5, E6, "
                                                    "E7, E8, E9, REFSPEED FROM [SERIE VENTILATORI] WHERE SERIE = 'FERRARI'"))));
    ASSERT_TRUE(q.next());
    double a[10], e[10];
    for (int i = 0; i < 10; ++i) {
        a[i] = q.value(i).toDouble();
        e[i] = q.value(10 + i).toDouble();
    }
    const double n0 = q.value(20).toDouble();
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT DIAMETRO FROM [MODELLI VENTILATORI] WHERE SERIE = 'FERRARI' AND ORDINE = 0"))));
    ASSERT_TRUE(q.next());
    const double d0 = q.value(0).toDouble();
    ASSERT_GT(n0, 0);
    ASSERT_GT(d0, 0);
    const auto poly = [](const double *c, double x) {
        double v = 0;
        for (int i = 9; i >= 0; --i)
            v = v * x + c[i];
        return v;
    };
    const double rho = 101325.0 * std::pow(1.0 - 2.25577e-5 * fan->ALTITUDINE, 5.25588) / ((fan->TEMPERATURA + 273.15) * 287.0);
    const double flow = fan->PORTATA;
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        SCOPED_TRACE(c.descrizione.toStdString());
        const double n = c.speed + 0.5;   // the listed speed is truncated
        const double ratioD = c.DIAM / d0, ratioN = n / n0;
        const double x = flow / (ratioD * ratioD * ratioD * ratioN);
        const double p = rho / 1.204 * ratioN * ratioN * ratioD * ratioD * poly(a, x);
        EXPECT_LT(relative(p, fan->PRESSS), 0.005);
        EXPECT_LT(relative(c.pStatica, fan->PRESSS), 0.005);
        EXPECT_LT(relative(c.rendTotale, poly(e, x)), 0.005);
        EXPECT_LT(relative(c.potenzaAsse * 1000.0 * c.rendTotale / 100.0, flow / 3600.0 * c.pTotale), 0.005);
        EXPECT_LE(c.speed, c.maxSpeed);
    }
}

// EBMPAPST as a fan wall of two on a Pradel unit: each fan is searched for
// half the air on its curve scaled by the affinity laws; the chosen row fills
// the section with the wall's fans, F3 prices the unit, the printout names
// the model, and the unit view draws the plug fan wall's picture.
TEST_F(FanMakersEndToEndAppTest, AnEbmPapstFanWallRowFillsTheSectionIsPricedPrintedAndDrawn)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::useSampleFolders();
    startWith({QStringLiteral("FANS"), QStringLiteral("libebmpapst.so")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::EbmPapst));
    ASSERT_NO_FATAL_FAILURE(chooseWall(2));
    m_boxes.clear();
    page->ComputeButton()->click();
    ASSERT_EQ(fan->NVENTWALL, 2);
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString();
    std::vector<fanengine::Model> models;
    ASSERT_NO_FATAL_FAILURE(qv::test::loadFanCatalogue(QStringLiteral("FANS/ebmpapst.xml"), models));
    // The density the page sends: one decimal.
    const double rho = std::round(10.0 * airDensity()) / 10.0;
    const double perFan = fan->PORTATA / 2.0;
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        const fanengine::Model *m = qv::test::modelCoded(models, c.codice.trimmed().toStdString());
        ASSERT_NE(m, nullptr) << c.codice.toStdString();
        ASSERT_NO_FATAL_FAILURE(qv::test::expectCandidateOnCurve(*m, c, perFan, rho, fan->PRESSS));
        EXPECT_EQ(c.numVent, 2.0);
        EXPECT_EQ(page->CellText(r, CVentilView::ColDescr).left(4), QStringLiteral("2 x ")) << r;
    }

    // The user chooses the last row.
    chooseRow(rows);
    EXPECT_EQ(fan->SELPOS, rows);
    EXPECT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    EXPECT_EQ(fan->NVENTWALL, 2);
    const QString model = fan->DATIVENT.descrizione.trimmed();
    EXPECT_TRUE(model.startsWith(QLatin1String("K3G"))) << model.toStdString();
    EXPECT_GT(fan->GetFanPrice(), 0.0);

    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(text.contains(model)) << model.toStdString() << " not in\n" << text.toStdString();

    // The unit view: the plug fan wall's own picture, drawn.
    const QImage image = viewImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(fan->m_szEmf, QStringLiteral("VentECmulti.emf"));
    EXPECT_GT(inkIn(image, fan->m_rcPicture), 0);
}

// ZIEHL ABEGG on a Korvin unit as a fan wall of four: the library is asked
// for each fan's share of the branch's air ("qv" the flow over four,
// whatever the fan percentage), and every fan it answers meets that share on
// its catalogue curve scaled by the affinity laws.
TEST_F(FanMakersEndToEndAppTest, AZiehlAbeggFanWallAsksEachFanForItsShareOfTheAir)
{
    startWith({QStringLiteral("FANS"), QStringLiteral("libziehlabegg.so")}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
    // "Start...", Korvin, 16,000 m3/h, the largest size (20,000 m3/h through
    // its 1350 mm coil face asks more pressure than any ZIEHL fan of four gives).
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1038)->click(); });
    bool listed = false;
    qv::test::whenModal<CSelAHUDlgSheet>([&listed](CSelAHUDlgSheet *w) {
        auto *buttons = w->findChild<QDialogButtonBox *>();
        w->resize(1500, 1000);
        QApplication::processEvents();
        CSelAHUDlgPage1 *p = w->page1();
        qv::test::typeInto(p->controlAs<QLineEdit>(1009), QStringLiteral("16000"));
        p->controlAs<QAbstractButton>(1080)->click();
        QTableWidget *grid = p->sizeGrid();
        const int last = grid->rowCount() - 1;
        listed = last >= 0;
        if (listed) {
            grid->scrollToItem(grid->item(last, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(last, 1)).center());
        }
        for (int press = 0; press < 4 && w->isVisible(); ++press)
            buttons->button(QDialogButtonBox::Ok)->click();
        if (w->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    command(33870);
    ASSERT_TRUE(listed);
    ASSERT_EQ(unit().SERIEMAC, 10);
    // The sections with their own calculation first: the plate and the coils.
    ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
    EXPECT_EQ(fan->PORTATA, 16000.0);

    ASSERT_NO_FATAL_FAILURE(chooseWall(4));
    m_boxes.clear();
    page->ComputeButton()->click();
    ASSERT_EQ(fan->NVENTWALL, 4);
    const QString request = page->ZiehlSearchRequest(QString(), fan->SERIE);
    const QRegularExpressionMatch qv = QRegularExpression(QStringLiteral("\"qv\" : \"([^\"]*)\"")).match(request);
    ASSERT_TRUE(qv.hasMatch()) << request.toStdString();
    EXPECT_EQ(qv.captured(1), QString::number(std::round(fan->PORTATA / 4.0)));
    EXPECT_EQ(qv.captured(1), QStringLiteral("4000"));
    // The account's texts go into the request as they are, a "%4" in them too.
    {
        const QString key = QStringLiteral("FANSELECTPASSWORD");
        const std::optional<QString> saved =
            OptionTexts.contains(key) ? std::optional<QString>(OptionTexts.value(key)) : std::nullopt;
        OptionTexts.insert(key, QStringLiteral("pa%4ss"));
        const QString withPercent = page->ZiehlSearchRequest(QString(), fan->SERIE);
        if (saved)
            OptionTexts.insert(key, *saved);
        else
            OptionTexts.remove(key);
        EXPECT_TRUE(withPercent.contains(QStringLiteral("\"password\" : \"pa%4ss\""))) << withPercent.toStdString();
        EXPECT_TRUE(withPercent.contains(QStringLiteral("\"qv\" : \"4000\""))) << withPercent.toStdString();
    }
    // Every fan answered meets the fan's share on its scaled curve.
    const std::map<std::string, qv::test::ZiehlCurve> curves = qv::test::ziehlCatalogue();
    const double rho = airDensity();
    const double share = fan->PORTATA / 4.0;
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
    for (int i = 0; i < page->CandidateCount(); ++i) {
        const RISVENT &c = page->Candidate(i);
        const std::string type = c.descrizione.trimmed().toStdString();
        ASSERT_EQ(curves.count(type), 1u) << type;
        const qv::test::ZiehlCurve &m = curves.at(type);
        const double ratio = (c.speed + 0.5) / m.rated;
        const double p0 = m.at(share / ratio);
        EXPECT_LT(relative(rho / 1.2 * ratio * ratio * p0, fan->PRESSS), 0.005) << type;
        EXPECT_LT(relative(c.potenzaAsse * 1000.0 * c.rendTotale / 100.0, share / 3600.0 * c.pTotale), 0.005) << type;
        EXPECT_EQ(c.numVent, 4.0);
        // The maker's frequencies, nozzle factor and air temperature limits
        // are kept with the candidate: the operating frequency turns the
        // fan's own motor (p poles, rated speed n_r on 50 Hz, so a rated slip
        // of 6000 / p - n_r rpm) at the working speed n against the duty's
        // torque: f = (n + slip x (P / n) / (P_r / n_r)) x p / 120; the
        // maximum frequency is the same at the rated speed or where the
        // motor reaches its power along the duty's system curve (P as n^3),
        // whichever comes first; the nominal frequency the mains' 50 Hz; the
        // inlet nozzle's factor gives the fan's share of the air from its
        // nozzle pressure (q = k sqrt(dp)); the stand-in's motors take air
        // from -25 to 60 °C.
        const auto hz = [&m](double n, double kw) {
            return (n + (6000.0 / m.poles - m.rated) * (kw / n) / (m.motorKw / m.rated)) * m.poles / 120.0;
        };
        const double n = c.speed + 0.5;
        const double top = std::min(m.rated, n * std::cbrt(m.motorKw / c.potenzaAsse));
        EXPECT_NEAR(c.frequenza1, hz(n, c.potenzaAsse), 0.05) << type;
        EXPECT_NEAR(c.frequenza2, hz(top, c.potenzaAsse * std::pow(top / n, 3)), 0.05) << type;
        EXPECT_LT(c.frequenza1, 50.0 * ratio) << type; // the slip below the synchronous speed
        EXPECT_EQ(c.frequenzaNominale, 50.0) << type;
        ASSERT_GT(c.pressioneUgello, 0.0) << type;
        EXPECT_LT(relative(c.kFactor * std::sqrt(c.pressioneUgello), share), 0.005) << type;
        EXPECT_EQ(c.limite1, 60.0) << type;
        EXPECT_EQ(c.limite2, -25.0) << type;
    }
}

// GEBHARDT on the copy whose flag lists it, with the service the page
// starts: one answer of the service with 40 valid records, one per line and
// no blank lines between them, appends only its first 30; a plug fan's
// record takes the wheel of its size code, and a size code the table does
// not hold drops the record.
TEST_F(FanMakersEndToEndAppTest, OneGebhardtAnswerGivesAtMostThirtyFansAndAPlugFansSizeCodeItsWheel)
{
    startWith({QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV")}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    ASSERT_FALSE(HasFailure());
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Gebhardt));
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
    QSet<QString> listed;
    for (int i = 0; i < page->CandidateCount(); ++i)
        listed << page->Candidate(i).codice.trimmed();

    // The service asked as the page asks it for the section's housed fans.
    QLibrary bridge(root + QStringLiteral("/libproselecta2_ws.so"));
    ASSERT_TRUE(bridge.load()) << bridge.errorString().toStdString();
    auto blackbox = reinterpret_cast<QvGebhardtBlackboxFn>(bridge.resolve(QVFAN_GEBHARDT_BLACKBOX));
    auto last = reinterpret_cast<QvGebhardtLastResultFn>(bridge.resolve(QVFAN_GEBHARDT_LAST_RESULT));
    ASSERT_NE(blackbox, nullptr);
    ASSERT_NE(last, nullptr);
    QList<QByteArray> t{"RIEMEN", "ADH 00", "E0", "ID_KEIN", "ID_KEIN", "20", "C",
                        QByteArray::number(fan->PORTATA * fan->PERC / 100.0, 'f', 0), "m3/h", "",
                        QByteArray::number(fan->PRESSS, 'f', 0), "PA", "B",
                        QByteArray::number(airDensity(), 'f', 2), "kg/m^3", "0", "1000",
                        "0,9", "1,4", QByteArray::number(fan->incrpotenza, 'f', 0), "0", "0", "0", "10000.00", "MM",
                        "10000.00", "MM", "3-400-50", "NEIN", "NEIN", "4.11", "DE"};
    ASSERT_EQ(t.size(), 32);
    // The records of the service's answers whose fans the page listed, one per line.
    const auto answered = [&](QList<QByteArray> t, const QList<QByteArray> &variants, const QSet<QString> &models) {
        QStringList records;
        for (const QByteArray &variant : variants) {
            t[2] = variant;
            char result[500] = {};
            const int n = blackbox(result, 500, t[0].constData(), t[1].constData(), t[2].constData(), t[3].constData(),
                                   t[4].constData(), t[5].constData(), t[6].constData(), t[7].constData(), t[8].constData(),
                                   t[9].constData(), t[10].constData(), t[11].constData(), t[12].constData(), t[13].constData(),
                                   t[14].constData(), t[15].constData(), t[16].constData(), t[17].constData(), t[18].constData(),
                                   t[19].constData(), t[20].constData(), t[21].constData(), t[22].constData(), t[23].constData(),
                                   t[24].constData(), t[25].constData(), t[26].constData(), t[27].constData(), t[28].constData(),
                                   t[29].constData(), t[30].constData(), t[31].constData());
            if (n <= 500)
                continue;
            QByteArray buffer(n + 1, '\0');
            last(buffer.data(), int(buffer.size()));
            QString text = QString::fromLatin1(buffer.constData());
            text.replace(QLatin1Char('\t'), QStringLiteral(" = "));
            for (const QString &record : text.split(QStringLiteral(";;"))) {
                const QString line = record.trimmed();
                if (models.contains(line.section(QLatin1Char(';'), 3, 3).section(QLatin1Char('='), 1).trimmed()))
                    records << line;
            }
        }
        return records;
    };
    const QStringList records = answered(t, {"E2", "E0", "R", "L", "K", "K1"}, listed);
    ASSERT_FALSE(records.isEmpty());
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << records.at(i % records.size());
    const int before = page->CandidateCount();
    page->ReadGebhardtResults(forty.join(QLatin1Char('\n')));
    ASSERT_EQ(page->CandidateCount() - before, 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(page->Candidate(before + i).codice.trimmed(),
                  forty.at(i).section(QLatin1Char(';'), 3, 3).section(QLatin1Char('='), 1).trimmed()) << i;
    // Thirty or fewer are all taken.
    const int again = page->CandidateCount();
    page->ReadGebhardtResults(forty.mid(0, 29).join(QLatin1Char('\n')));
    EXPECT_EQ(page->CandidateCount() - again, 29);

    // A plug fan's size code gives its wheel: 4550 is 510 mm; a code the
    // size table does not hold (4500) drops its record without a word.
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
    QSet<QString> plugs;
    for (int i = 0; i < page->CandidateCount(); ++i)
        plugs << page->Candidate(i).codice.trimmed();
    t[0] = "DIR_FU_FREI";
    t[1] = "RLM E0-IE2";
    t[12] = "C";
    t[15] = "2020";
    t[16] = "9999";
    const QStringList plugRecords = answered(t, {""}, plugs);
    ASSERT_FALSE(plugRecords.isEmpty());
    for (const auto &[code, diameter] : {std::pair{"4550", 510}, std::pair{"4500", 0}}) {
        QStringList fields = plugRecords.first().split(QLatin1Char(';'));
        fields[1] = fields[1].section(QLatin1Char('='), 0, 0) + QStringLiteral("= ") + QLatin1String(code);
        const int count = page->CandidateCount();
        m_boxes.clear();
        page->ReadGebhardtResults(fields.join(QLatin1Char(';')));
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        if (diameter == 0) {
            EXPECT_EQ(page->CandidateCount(), count) << code;
        } else {
            ASSERT_EQ(page->CandidateCount(), count + 1) << code;
            EXPECT_EQ(page->Candidate(count).DIAM, diameter);
        }
    }
}

// The fan price test of COMEFRI (Options/KEYTESTPRICEFAN 1): on the sample
// it finds every article code; on a copy whose price list lacks one code it
// counts that one missing and saves it in the text file the user names.
TEST_F(FanMakersEndToEndAppTest, TheComefriFanPriceTestSavesTheCodeACopysPriceListLacks)
{
    QString lacking;
    int codes = 0;
    for (int copy = 0; copy < 2; ++copy) {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTESTPRICEFAN"), 1);
        start([&](qv::test::Installation &inst) {
            qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"),
                                                    QStringLiteral("database"), QStringLiteral("libaeobb32.so")});
            if (copy == 1) {
                ASSERT_FALSE(lacking.isEmpty());
                inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = '%1'").arg(lacking)});
            }
        });
        pradelUnitWithCalculatedCoil();
        ASSERT_FALSE(HasFailure());
        // Choosing the maker computes: both tests declined.
        m_boxes.script(IDNO);
        m_boxes.script(IDNO);
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Comefri));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        bool asked = false;
        qv::test::whenModal<QFileDialog>([&](QFileDialog *d) {
            asked = true;
            d->selectFile(dir.filePath(QStringLiteral("missing fans")));
            QMetaObject::invokeMethod(d, "accept");
        });
        m_boxes.clear();
        m_boxes.script(IDYES);
        page->ComputeButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 2) << boxes().toStdString();
        const QStringList lines = m_boxes.texts().at(1).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << m_boxes.texts().at(1).toStdString();
        if (copy == 0) {
            codes = lines.at(1).section(QLatin1Char(' '), -1).toInt();
            EXPECT_GT(codes, 5);
            EXPECT_EQ(lines.at(2), QStringLiteral("Numero prezzi non trovati: 0"));
            EXPECT_FALSE(asked);
            // The code the copy will lack: the last candidate's article code.
            lacking = fan->GetCodiceArticolo().trimmed();
        } else {
            EXPECT_EQ(lines.at(1), QStringLiteral("Numero risultati: %1").arg(codes));
            EXPECT_EQ(lines.at(2), QStringLiteral("Numero prezzi non trovati: 1"));
            EXPECT_TRUE(asked);
            QFile saved(dir.filePath(QStringLiteral("missing fans.txt")));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
            EXPECT_EQ(QString::fromUtf8(saved.readAll()), lacking + QLatin1Char('\n'));
        }
        TearDown();
        SetUp();
    }
}

// The pictures of the fan's outlet pieces and plug fans: each is in the
// installation's pictures and the program's loader draws it.
TEST_F(FanMakersEndToEndAppTest, TheFansPiecePicturesAreInTheInstallationAndDrawn)
{
    qv::test::useSampleFolders();
    startWith({});
    const char *names[] = {"serrVentInt", "serrVentIntnoBas", "serrVentIntPF", "serrVentIntPFnoBas", "serrVentIntBasso",
                           "serrVentV", "serrVent", "giuntovertInt", "Giuntoh", "grigliap", "grigliapv", "VentEC",
                           "VentECmulti", "VentEC_Aff", "VentECmulti_Aff"};
    for (const char *name : names) {
        CEMF piece;
        ASSERT_TRUE(qv::LoadRecoveryPiece(piece, QString::fromLatin1(name) + QStringLiteral(".emf"))) << name;
        ASSERT_GT(piece.GetWidth(), 0) << name;
        ASSERT_GT(piece.GetHeight(), 0) << name;
        QImage image(piece.GetWidth(), piece.GetHeight(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        piece.Draw(painter, QRectF(0, 0, piece.GetWidth(), piece.GetHeight()));
        painter.end();
        EXPECT_GT(inkIn(image, image.rect()), 0) << name;
    }
}

// The unit view of a Pradel unit draws the fan's picture and the outlet
// damper chosen on its page: the damper's picture follows the fan's outlet
// and impeller (a plug fan's own, also under a fan wall), each drawn where it
// is laid, and the damper adds its pressure drop to the fan's (the drop of
// key 6, twice for a twin fan; none with a free top outlet of kind 2055).
TEST_F(FanMakersEndToEndAppTest, TheUnitViewDrawsTheOutletDamperOfTheFansOutletAndImpeller)
{
    qv::test::useSampleFolders();
    startWith({QStringLiteral("FANS"), QStringLiteral("libebmpapst.so")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    ASSERT_FALSE(HasFailure());
    const auto expectDrawn = [&](const QString &picture, const QStringList &pieces) {
        const QImage image = viewImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(fan->m_szEmf, picture);
        EXPECT_GT(inkIn(image, fan->m_rcPicture), 0) << picture.toStdString();
        EXPECT_EQ(drawnPieces(), pieces) << picture.toStdString();
        for (const auto &p : fan->m_pezziDisegnati)
            EXPECT_GT(inkIn(image, p.rect), 0) << p.name.toStdString();
    };
    expectDrawn(QStringLiteral("Vent1A.emf"), {});
    EXPECT_EQ(fan->GetPerditaCarico(0), 0.0);
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(247, 888));
    expectDrawn(QStringLiteral("Vent1A.emf"), {QStringLiteral("serrVentInt.emf")});
    const double key6 = fan->CalcPressureDrop(6, 0.0);
    EXPECT_GT(key6, 0.0);
    EXPECT_DOUBLE_EQ(fan->GetPerditaCarico(0), key6);
    // A twin fan has a damper on each outlet; a top outlet of kind 2055 none.
    QComboBox *type = page->FanTypeCombo();
    ASSERT_GE(type->findData(1), 0);
    type->setCurrentIndex(type->findData(1));
    emit type->activated(type->findData(1));
    ASSERT_EQ(fan->DOPPIO, 1);
    EXPECT_DOUBLE_EQ(fan->GetPerditaCarico(0), 2 * key6);
    type->setCurrentIndex(type->findData(0));
    emit type->activated(type->findData(0));
    ASSERT_EQ(fan->DOPPIO, 0);
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(247, 887));
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(291, 2055));
    EXPECT_EQ(fan->GetPerditaCarico(0), 0.0);
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(291, 2053));
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(247, 888));
    EXPECT_DOUBLE_EQ(fan->GetPerditaCarico(0), key6);
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(52, 149));
    expectDrawn(QStringLiteral("Vent2.emf"), {QStringLiteral("serrVentV.emf")});
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(52, 176));
    expectDrawn(QStringLiteral("Vent1B.emf"), {QStringLiteral("serrVentIntBasso.emf")});
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(52, 148));
    ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507));
    ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::EbmPapst));
    ASSERT_EQ(fan->GetValAccessorio(247), 888);
    expectDrawn(QStringLiteral("VentEC.emf"), {QStringLiteral("serrVentIntPF.emf")});
    ASSERT_NO_FATAL_FAILURE(chooseWall(2));
    expectDrawn(QStringLiteral("VentECmulti.emf"), {QStringLiteral("serrVentIntPF.emf")});
}

// Every fan the makers list on a Pradel unit, at low to high useful
// pressures typed on the page, is priced from the sample's price list: its
// article code (with its motor's where the fan takes one) is found.
TEST_F(FanMakersEndToEndAppTest, EveryFanTheMakersListIsPricedFromTheSamplesPriceList)
{
    // The single EBMPAPST fans the library lists (without the sizes' EC fan
    // curves, which give a candidate of no model of their own).
    startWith({QStringLiteral("FANS"), QStringLiteral("database"), QStringLiteral("libnicotra.so"), QStringLiteral("libaeobb32.so"),
               QStringLiteral("libebmpapst.so"), QStringLiteral("libpunker.so")},
              {QStringLiteral("DROP TABLE COEFFVOLT")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    ASSERT_FALSE(HasFailure());
    struct Case {
        int maker, construction;
    };
    const Case cases[] = {{CVentMandata::Ferrari, 146}, {CVentMandata::Nicotra, 146}, {CVentMandata::Comefri, 146},
                          {CVentMandata::Comefri, 507}, {CVentMandata::EbmPapst, 507}, {CVentMandata::Punker, 507}};
    for (const Case &c : cases) {
        if (c.maker == CVentMandata::Ferrari || c.maker == CVentMandata::Nicotra || c.maker == CVentMandata::Comefri) {
            ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, c.construction));
        }
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(c.maker));
        if (fan->GetValAccessorio(51) != c.construction) {
            ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, c.construction));
        }
        // The makers the Pradel's catalogue lists no fan of keep a housed fan
        // to its catalogue fan's section length (FR 281 N1A, wheel 280:
        // LEN_VENTILATORE 750 mm; wheels 280 and 310 give 750, 250 700, 315
        // 800): every housed fan they list, chosen, makes the fan section 750
        // mm long; a plug fan's section is the casing's, the size's fan
        // length (LUNGHEZZE column 21 of size key 2, 780, to the 50 mm step):
        // 800 mm, whichever plug fan.
        const bool kept = c.maker == CVentMandata::Nicotra || c.maker == CVentMandata::Comefri
                          || c.maker == CVentMandata::Punker;
        const int section = c.construction == 507 ? 800 : 750;
        QSet<QString> priced;
        for (const char *useful : {"50", "150", "400", "800"}) {
            qv::test::typeInto(page->UsefulPressureEdit(), QString::fromLatin1(useful));
            m_boxes.clear();
            page->ComputeButton()->click();
            const int rows = page->Results()->rowCount();
            for (int r = 1; r <= rows; ++r) {
                EXPECT_GT(page->CellNumber(r, CVentilView::ColPrice), 0.0)
                    << c.maker << ' ' << c.construction << ' ' << useful << ' ' << page->CellText(r, CVentilView::ColDescr).toStdString();
                priced << page->CellText(r, CVentilView::ColDescr);
            }
            if (!kept)
                continue;
            if (rows == 0 && c.construction != 507)
                EXPECT_TRUE(page->MessageText().contains(QStringLiteral("(750 mm)")))
                    << c.maker << ' ' << useful << ' ' << page->MessageText().toStdString();
            for (int r = 0; r < rows; ++r) {
                page->Results()->cellClicked(r, CVentilView::ColDescr);
                EXPECT_EQ(fan->GetLunghezza(), section)
                    << c.maker << ' ' << useful << ' ' << fan->DATIVENT.descrizione.toStdString() << " wheel " << fan->DATIVENT.DIAM;
            }
        }
        // The built-in series lists the Pradel's catalogue fan only (FR 281
        // N1A at each pressure); the EBMPAPST library several.
        if (c.maker == CVentMandata::Ferrari)
            EXPECT_EQ(priced, QSet<QString>{QStringLiteral("FR 281 N1A")});
        else if (!kept)
            EXPECT_GE(priced.size(), 2) << c.maker << ' ' << c.construction;
        else if (c.construction == 507)
            EXPECT_FALSE(priced.isEmpty()) << c.maker; // plug fans, their section the casing's
        else if (c.maker == CVentMandata::Comefri)
            EXPECT_FALSE(priced.isEmpty()); // a fan of the catalogue fan's length is offered
    }
}

// A user who opens a catalogue unit of the sample, turns a fan page to
// another maker than the catalogue fan's and presses "Calcolo": a housed fan
// of a maker the catalogue lists no fan of is listed only when as long as the
// catalogue fan (or none, with the message); a plug fan's section is as long
// as the casing makes a fan section of the size, and the unit's length
// follows it. Whichever fan is chosen, the information bar, the price's
// length, the sections' length and the printout are one length, after F3,
// after "Salva" and the offer opened again, and the layout drawing's overall
// dimension (read back with ezdxf from the file the CAD bar saves) is it too.
// By hand: the catalogue fans FR 281 N1A (2026-46, PRA-021, size key 2) and
// FR 311 N1A (2026-45 BRD-030-P and 2026-47 KOR-030, size key 3), wheels 280
// and 310: LEN_VENTILATORE 750 mm. A plug fan's section: the size's fan
// length (LUNGHEZZE column 21) to the 50 mm step, key 2 780 -> 800, key 3
// 860 -> 900.
//   2026-46: 350 + 750 + 500 + 500 = 2100; a plug fan: 350 + 800 + 500 +
//   500 = 2150.
//   2026-45 (the wheel 550 and the longer row, lower filter, supply fan,
//   plenum, coil; upper filter and extract fan): 550 + 350 + 750 + 500 + 500
//   = 2650; the supply fan a plug fan: 550 + 350 + 900 + 500 + 500 = 2800;
//   the extract fan one: max(2650, 550 + 350 + 900 = 1800) = 2650.
//   2026-47 (the plate 1250 and the longer row, lower coil 500 and supply
//   fan, upper filters 350 + 350 and extract fan): 1250 + max(500 + 750,
//   350 + 350 + 750) = 2700; the supply fan a plug fan: 1250 + max(500 +
//   900, 1450) = 2700; the extract fan one: 1250 + max(1250, 350 + 350 +
//   900) = 2850.
// PUNKER's, EBMPAPST's and ZIEHL ABEGG's fans here are plug fans. EBMPAPST's
// single fans come from the EC fan curves of the unit's size; ZIEHL ABEGG, which the page offers on the Korvin only
// (and an installation only with its maker flag), from its library, by the
// catalogue's article of the size (RE31P-4DK).
struct MakerCase {
    const char *name;
    int offer;
    int fan;            // the unit's fan, 0 the first
    int maker, construction;
    int section;        // the fan section's length by hand (0: none listed)
    int length;         // the unit's by hand
};

void PrintTo(const MakerCase &c, std::ostream *os) { *os << c.name; }

class ACatalogueUnitTurnedToAnotherMaker : public FanMakersEndToEndAppTest,
                                           public ::testing::WithParamInterface<MakerCase> {
protected:
    // The length the unit's sections make: the lower level's, or the upper
    // level's with the section joining the two when that is longer.
    int levelsLength()
    {
        int lower = 0, upper = 0;
        for (CBaseSect *s : unit().Sezioni()) {
            if (!s || s->m_nTipo == 27)
                continue;
            (s->m_bSopra ? upper : lower) += s->GetLunghezza();
        }
        if (unit().PosRipresa >= 0 && upper > 0)
            if (CBaseSect *joining = unit().GetSezione(unit().PosRipresa))
                upper += joining->GetLunghezza();
        return std::max(lower, upper);
    }
    int barLength()
    {
        const QRegularExpressionMatch bar = QRegularExpression(QStringLiteral(": (\\d+)x")).match(frame->infoBar()->text(1160));
        return bar.hasMatch() ? bar.captured(1).toInt() : -1;
    }
    // F3; the bar, the price's length, the sections and the printout.
    void expectOneLength(int length, const char *what)
    {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(priceUnit());
        EXPECT_EQ(barLength(), length) << frame->infoBar()->text(1160).toStdString();
        EXPECT_EQ(unit().m_lunghezzaMacchina, length);
        EXPECT_EQ(levelsLength(), length);
        QString printed;
        {
            qv::test::ReplacePrintedFiles printAgain;
            ASSERT_NO_FATAL_FAILURE(printToPdf(printed));
        }
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Lunghezza \\[mm\\] +(\\d+)")).match(printed);
        ASSERT_TRUE(m.hasMatch()) << printed.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), length);
    }
};

TEST_P(ACatalogueUnitTurnedToAnotherMaker, KeepsItsCatalogueLength)
{
    const MakerCase &c = GetParam();
    qv::test::useSampleFolders();
    QStringList sql;
    if (c.maker == CVentMandata::ZiehlAbegg)
        sql << QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1");
    startWith({QStringLiteral("FANS"), QStringLiteral("database"), QStringLiteral("libnicotra.so"), QStringLiteral("libaeobb32.so"),
               QStringLiteral("libpunker.so"), QStringLiteral("libziehlabegg.so")},
              sql);
    frame->resize(1400, 900);
    frame->show();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(c.offer)), 1) << boxes().toStdString();
    QCoreApplication::processEvents();
    ASSERT_TRUE(unit().m_bSerieTemplate);
    ASSERT_NO_FATAL_FAILURE(openFanPage(c.fan));
    ASSERT_EQ(fan->GetLunghezza(), 750);
    // A housed fan's construction is chosen before the maker (the built-in
    // series lists no plug fan), a plug fan's after it.
    if (c.construction == 146 && fan->GetValAccessorio(51) != 146) {
        ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 146));
    }
    ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(c.maker));
    if (fan->GetValAccessorio(51) != c.construction) {
        ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, c.construction));
    }
    m_boxes.clear();
    page->ComputeButton()->click();
    const int rows = page->Results()->rowCount();
    // None listed: the message, and F3 prices no unit without its fan.
    if (c.section == 0) {
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(page->MessageText().contains(QStringLiteral("(750 mm)"))) << page->MessageText().toStdString();
        QString shown;
        frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
            shown = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        m_boxes.clear();
        command(32778);
        EXPECT_FALSE(unit().HasPrice());
        // The sheet says why: the fan at its position is not calculated.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Prezzo non calcolato: la sezione Ventilatore in posizione "))
                    && shown.endsWith(QStringLiteral(" non è calcolata")))
            << shown.toStdString() << " " << boxes().toStdString();
        return;
    }
    ASSERT_GT(rows, 0) << page->MessageText().toStdString() << boxes().toStdString();
    for (int r = rows; r >= 1; --r) {
        chooseRow(r);
        EXPECT_EQ(fan->GetLunghezza(), c.section) << fan->DATIVENT.descrizione.toStdString() << " wheel " << fan->DATIVENT.DIAM;
    }
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "computed"));
    // "Modalità CAD", "Salva disegno DXF", and CAD mode left again.
    QTemporaryDir out(QDir(root).filePath(QStringLiteral("lengths-XXXXXX")));
    ASSERT_TRUE(out.isValid());
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode);
    QCoreApplication::processEvents();
    const QString file = out.filePath(QStringLiteral("unit.dxf"));
    frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) { return file; };
    command(32862);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    const QJsonObject o =
        QJsonDocument::fromJson(qv::test::ezdxfRun(QStringLiteral("support/layout_measures.py"), {file}).toUtf8()).object();
    const double lfac = o[QStringLiteral("dimlfac")].toDouble();
    double overall = 0;
    for (const QJsonValue &v : o[QStringLiteral("dims")].toArray()) {
        const QJsonObject d = v.toObject();
        if (std::fabs(std::sin(d[QStringLiteral("angle")].toDouble() * M_PI / 180.0)) < 1e-9)
            overall = std::max(overall, d[QStringLiteral("measurement")].toDouble() * lfac);
    }
    EXPECT_NEAR(overall, c.length, 1.0);
    // "Salva" and the offer opened again: the chosen fan and the one length.
    save();
    ASSERT_EQ(unit().IDOffer, c.offer) << boxes().toStdString();
    m_boxes.clear();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(c.offer)), 1) << boxes().toStdString();
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(openFanPage(c.fan));
    EXPECT_EQ(fan->marca, c.maker);
    EXPECT_EQ(fan->GetLunghezza(), c.section);
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "reopened"));
}

INSTANTIATE_TEST_SUITE_P(
    Makers, ACatalogueUnitTurnedToAnotherMaker,
    ::testing::Values(MakerCase{"PradelNicotra", 26, 0, CVentMandata::Nicotra, 146, 0, 2100},
                      MakerCase{"PradelComefri", 26, 0, CVentMandata::Comefri, 146, 750, 2100},
                      MakerCase{"PradelPunker", 26, 0, CVentMandata::Punker, 507, 800, 2150},
                      MakerCase{"PradelEbmPapst", 26, 0, CVentMandata::EbmPapst, 507, 800, 2150},
                      MakerCase{"DuoEbmPapst", 25, 0, CVentMandata::EbmPapst, 507, 900, 2800},
                      MakerCase{"DuoExtractEbmPapst", 25, 1, CVentMandata::EbmPapst, 507, 900, 2650},
                      MakerCase{"KorvinNicotra", 27, 0, CVentMandata::Nicotra, 146, 0, 2700},
                      MakerCase{"KorvinComefri", 27, 0, CVentMandata::Comefri, 146, 0, 2700},
                      MakerCase{"KorvinPunker", 27, 0, CVentMandata::Punker, 507, 900, 2700},
                      MakerCase{"KorvinExtractPunker", 27, 1, CVentMandata::Punker, 507, 900, 2850},
                      MakerCase{"KorvinEbmPapst", 27, 0, CVentMandata::EbmPapst, 507, 900, 2700},
                      MakerCase{"KorvinExtractEbmPapst", 27, 1, CVentMandata::EbmPapst, 507, 900, 2850},
                      MakerCase{"KorvinZiehlAbegg", 27, 0, CVentMandata::ZiehlAbegg, 507, 900, 2700},
                      MakerCase{"KorvinExtractZiehlAbegg", 27, 1, CVentMandata::ZiehlAbegg, 507, 900, 2850}),
    [](const ::testing::TestParamInfo<MakerCase> &i) { return std::string(i.param.name); });

} // namespace
