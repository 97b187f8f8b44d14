#pragma once
// The fan page of a real unit in the running program, worked as a user works
// it: the unit made through "Start..." and the size wizard (or "Apri
// template"), the sections before the fan calculated on their pages so that
// the fan's duty point is known, then on the fan's page the maker chosen in
// "Costruttore", a value of the accessory grid, "Calcolo", a row of the
// results clicked, "Grafico del ventilatore", F3, "Salva" and "Stampa..." to
// PDF. Also what the tests read back: the graph window's curves, the makers'
// catalogues and the air density the pages send.

#include "ProgramFixture.h"

#include "FanEngine.h"

#include "app/DlgStart.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/FanGraphControl.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace qv::test {

// How far a value lies from the one it should be, as a fraction of that one.
inline double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-9); }

// Links files or folders of the sample's installation folder into the
// installation's own, as the installed program has them beside it.
inline void linkSampleFiles(const QString &root, const QStringList &files)
{
    for (const QString &f : files)
        ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + f, root + QLatin1Char('/') + f)) << f.toStdString();
}

// The unit's fans in their order.
inline QList<CVentMandata *> fansOf(COffer &unit)
{
    QList<CVentMandata *> r;
    for (CBaseSect *s : unit.Sezioni())
        if (auto *f = dynamic_cast<CVentMandata *>(s))
            r.append(f);
    return r;
}

// ---------------------------------------------------------------------------
// The fan page's controls, as a user works them.
// ---------------------------------------------------------------------------

// The list of an accessory's values in the page's grid; null when the grid
// has no row of the accessory.
inline QComboBox *fanAccessoryList(CVentilView *page, int accessory)
{
    CSectionGrid *grid = page->Grid();
    const int row = grid->Logic().FindRow(accessory);
    return row >= 1 ? qobject_cast<QComboBox *>(grid->ValueWidget(row)) : nullptr;
}

// A value of one of the section's accessories picked in the page's grid.
inline void chooseFanAccessory(CVentilView *page, int accessory, int value)
{
    QComboBox *combo = fanAccessoryList(page, accessory);
    ASSERT_NE(combo, nullptr) << "no list of accessory " << accessory;
    const int i = combo->findData(value);
    ASSERT_GE(i, 0) << accessory << " " << value;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// A maker picked in "Costruttore".
inline void chooseFanMaker(CVentilView *page, int maker)
{
    QComboBox *makers = page->MakerCombo();
    const int i = makers->findData(maker);
    ASSERT_GE(i, 0) << maker;
    makers->setCurrentIndex(i);
    emit makers->activated(i);
}

// The makers "Costruttore" lists, in its order.
inline QStringList fanMakerNames(CVentilView *page)
{
    QStringList names;
    for (int i = 0; i < page->MakerCombo()->count(); ++i)
        names << page->MakerCombo()->itemText(i);
    return names;
}

// A row of the results (the first is 1) clicked.
inline void chooseFanRow(CVentilView *page, int row) { page->Results()->cellClicked(row - 1, CVentilView::ColDescr); }

// ---------------------------------------------------------------------------
// The graph window of the chosen fan.
// ---------------------------------------------------------------------------

// What "Grafico del ventilatore" shows: whether the window opened, its
// curves and the pressure they are drawn in.
struct FanGraph {
    bool opened = false;
    QList<linea> curves;
    int pressureKind = 0;
};

// The page's graph button clicked; the window read and closed.
inline FanGraph fanGraphOf(CVentilView *page)
{
    FanGraph g;
    whenModal<CDlgVentGraph>([&g](CDlgVentGraph *d) {
        g.opened = true;
        g.curves = d->ChartWindow()->Chart().Curves();
        g.pressureKind = d->ChartWindow()->Chart().m_nTipoPressione;
        d->accept();
    });
    page->GraphButton()->click();
    return g;
}

// The red one-point curve: the duty point; null when the graph has none.
inline const linea *dutyPointOf(const QList<linea> &curves)
{
    const linea *duty = nullptr;
    for (const linea &c : curves)
        if (c.color == QColor(255, 0, 0) && c.points.size() == 1)
            duty = &c;
    return duty;
}

// The lines of a colour and kind (the line's width), of two points or more.
inline QList<linea> curvesOf(const QList<linea> &curves, const QColor &colour, int kind)
{
    QList<linea> out;
    for (const linea &c : curves)
        if (c.color == colour && c.width == kind && c.points.size() > 1)
            out << c;
    return out;
}

// The pressure of a drawn curve at an airflow, between its two points
// there; NaN when the airflow lies outside the points.
inline double pressureAt(const linea &c, double x)
{
    for (int j = 1; j < c.points.size(); ++j) {
        const CDPoint a = c.points[j - 1], b = c.points[j];
        if (a.x <= x && x <= b.x && b.x > a.x)
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return std::nan("");
}

// ---------------------------------------------------------------------------
// The makers' catalogues, read by the tests themselves.
// ---------------------------------------------------------------------------

// A catalogue file of the sample's installation folder ("FANS/nicotra.xml").
inline void loadFanCatalogue(const QString &file, std::vector<fanengine::Model> &models)
{
    ASSERT_TRUE(fanengine::LoadCatalogue((sampleDataRoot() + QLatin1Char('/') + file).toStdString(), models)) << file.toStdString();
}

// The model of a name, or of a code; null when the catalogue has none.
inline const fanengine::Model *modelNamed(const std::vector<fanengine::Model> &models, const std::string &name)
{
    const auto m = std::find_if(models.begin(), models.end(), [&](const fanengine::Model &x) { return x.name == name; });
    return m == models.end() ? nullptr : &*m;
}
inline const fanengine::Model *modelCoded(const std::vector<fanengine::Model> &models, const std::string &code)
{
    const auto m = std::find_if(models.begin(), models.end(), [&](const fanengine::Model &x) { return x.code == code; });
    return m == models.end() ? nullptr : &*m;
}

// A ZIEHL ABEGG catalogue fan: the static pressure polynomial over the flow
// at the rated speed, its dynamic pressure term and its flow range.
struct ZiehlCurve {
    double c[7] = {};
    double rated = 0, dyn = 0, minFlow = 0, maxFlow = 0;
    double poles = 4, motorKw = 0;
    double at(double q) const
    {
        double p = 0, x = 1;
        for (double k : c) {
            p += k * x;
            x *= q;
        }
        return p;
    }
};

// The sample's ZIEHL ABEGG catalogue by the fans' names.
inline std::map<std::string, ZiehlCurve> ziehlCatalogue()
{
    std::map<std::string, ZiehlCurve> curves;
    std::ifstream in((sampleDataRoot() + QStringLiteral("/FANS/ziehlabegg.xml")).toStdString());
    for (std::string line; std::getline(in, line);)
        if (line.find("<fan ") != std::string::npos) {
            ZiehlCurve c;
            for (int k = 0; k < 7; ++k)
                c.c[k] = std::atof(fanengine::Attribute(line, ("c" + std::to_string(k)).c_str()).c_str());
            c.rated = std::atof(fanengine::Attribute(line, "ratedspeed").c_str());
            c.dyn = std::atof(fanengine::Attribute(line, "dyn").c_str());
            c.minFlow = std::atof(fanengine::Attribute(line, "minflow").c_str());
            c.maxFlow = std::atof(fanengine::Attribute(line, "maxflow").c_str());
            c.poles = std::atof(fanengine::Attribute(line, "poles").c_str());
            c.motorKw = std::atof(fanengine::Attribute(line, "motorkw").c_str());
            curves[fanengine::Attribute(line, "name")] = c;
        }
    return curves;
}

// A listed fan against its catalogue model: at its speed (the listed whole
// rpm plus half, as the pages round down) and the flow, the model meets the
// static pressure, the listed total pressure, and the listed shaft power and
// efficiency close the energy balance.
inline void expectCandidateOnCurve(const fanengine::Model &m, const RISVENT &c, double flow, double rho, double pressure)
{
    const fanengine::Point p = fanengine::AtSpeed(m, flow, c.speed + 0.5, rho);
    ASSERT_TRUE(p.ok) << m.name;
    EXPECT_LT(relative(p.pStatic, pressure), 0.005) << m.name;
    EXPECT_LT(relative(c.pTotale, p.pTotal), 0.005) << m.name;
    EXPECT_LT(relative(c.potenzaAsse * 1000.0 * c.rendTotale / 100.0, flow / 3600.0 * c.pTotale), 0.005) << m.name;
}

// ---------------------------------------------------------------------------
// The running program with a unit and its fan page.
// ---------------------------------------------------------------------------

class FanPageTest : public RunningProgramTest {
protected:
    // The program with the given files of the sample's installation folder
    // beside it and the given statements run on its machines data.
    void startWith(const QStringList &files, const QStringList &machines = {})
    {
        start([&](Installation &inst) {
            root = inst.root();
            linkSampleFiles(inst.root(), files);
            if (!machines.isEmpty())
                inst.exec(QStringLiteral("macchine"), machines);
        });
    }
    // A file of the sample's installation folder put beside the running program.
    void linkIntoInstallation(const QString &file)
    {
        ASSERT_FALSE(root.isEmpty());
        linkSampleFiles(root, {file});
    }

    // "Start...", Pradel, the flow at 2.8 m/s, 150 Pa of useful pressure
    // typed for the supply, the first size listed.
    static void typeSupplyPressure(CSelAHUDlgPage1 *p)
    {
        if (auto *pressure = p->controlAs<QLineEdit>(1252); pressure && !pressure->isHidden())
            typeInto(pressure, QStringLiteral("150"));
    }
    void newPradelUnit(const QString &flow = QStringLiteral("2000"))
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(flow).velocity(QStringLiteral("2.8")).beforeSearch(typeSupplyPressure));
    }
    // "Start...", Pradel, the flow at 2.8 m/s, the size of that name.
    void newPradelUnitOfSize(const QString &flow, const QString &size)
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(flow).velocity(QStringLiteral("2.8")).size(size).beforeSearch(typeSupplyPressure).beforeOk(
                                   [size](CSelAHUDlgSheet *w) {
                                       CSelAHUDlgPage1 *p = w->page1();
                                       const QString chosen = p->sizeRowName(p->sizeGrid()->currentRow());
                                       EXPECT_EQ(chosen, size) << chosen.toStdString() << " chosen, not " << size.toStdString();
                                   }));
    }
    // "Start...", Korvin, the flow typed, the first size listed.
    void newKorvinUnit(const QString &flow = QStringLiteral("3000"))
    {
        newUnitFromStart(1038, WizardAnswer().flow(flow));
    }
    // The new Pradel unit (filter, fan, plenum, coil) at 2,000 m3/h: its fan
    // and the fan's page.
    void pradelUnit()
    {
        newPradelUnit();
        ASSERT_NO_FATAL_FAILURE(takePradelFan());
    }
    // "Start...", Brenvik M (a series of sections, not a catalogue), the flow
    // at 2.8 m/s, the first size listed, and a fan section from the sections'
    // palette: its fan and its page, 150 Pa of useful pressure. A maker's own
    // selection is read here, where no catalogue fan keeps the fan's length.
    void brenvikFanUnit(const QString &flow = QStringLiteral("2000"))
    {
        newUnitFromStart(1043, WizardAnswer().series(1).flow(flow).velocity(QStringLiteral("2.8")));
        ASSERT_FALSE(unit().m_bSerieTemplate);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(21) | (0xFFFFu << 16), 65000);
        ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    }
    // The fan and the fan's page of the Pradel unit just made.
    void takePradelFan()
    {
        ASSERT_EQ(unit().GetNumSezioni(), 4);
        fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
        ASSERT_NE(fan, nullptr);
        page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
    }
    // The Pradel unit's coil calculated on its page, so that the fan's duty
    // point is known.
    void calculatePradelCoil()
    {
        auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
        ASSERT_NE(coil, nullptr);
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
        QCoreApplication::processEvents();
        for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
            if (p->m_pSezione == coil)
                p->CalcButton()->click();
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    }
    void pradelUnitWithCalculatedCoil()
    {
        ASSERT_NO_FATAL_FAILURE(pradelUnit());
        ASSERT_NO_FATAL_FAILURE(calculatePradelCoil());
    }
    // A section with a calculation of its own calculated on its page, which
    // is shown: the plate, the rotary wheel (by RECUPERATOR) or a coil.
    void calculateOnItsPage(CBaseSect *s, int index)
    {
        if (s->m_nTipo == 22 || s->m_nTipo == 23) {
            auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(s->m_pPagina));
            ASSERT_NE(tabs, nullptr);
            if (s->m_nTipo == 22) {
                auto *plate = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
                ASSERT_NE(plate, nullptr);
                QTest::mouseClick(plate->CalcButton(), Qt::LeftButton);
            } else {
                auto *wheel = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
                ASSERT_NE(wheel, nullptr);
                QComboBox *c = wheel->MakerCombo();
                const int item = c->findData(int(CRecupRotativoSect::RECUPERATOR));
                ASSERT_GE(item, 0);
                c->setCurrentIndex(item);
                emit c->activated(item);
                QTest::mouseClick(wheel->CalcButton(), Qt::LeftButton);
            }
        } else if (s->m_nTipo == 18 || s->m_nTipo == 19) {
            // The pack's and nozzles' "C° / %": the inlet from the unit.
            auto *humidifier = pageOf<CUmidificatoriView>(s);
            ASSERT_NE(humidifier, nullptr);
            QTest::mouseClick(humidifier->ConditionsButton(), Qt::LeftButton);
        } else {
            auto *coilPage = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(coilPage, nullptr);
            coilPage->CalcButton()->click();
        }
        ASSERT_TRUE(s->IsCalcolata()) << index << " " << boxes().toStdString();
    }
    // The sections with a calculation of their own (the plate, the coils)
    // calculated on their pages, the main window shown.
    void calculateOwnSections()
    {
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 22 && s->m_nTipo != 3 && s->m_nTipo != 4 && s->m_nTipo != 18 && s->m_nTipo != 19)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        }
    }

    // "Apri template": the Brenvik M supply and extract template at
    // 5,000 m3/h, size key 7, on a copy whose recovery is a rotary wheel (so
    // that the RECUPERATOR program calculates it), with the NICOTRA library.
    void openWheelTemplate()
    {
        start([](Installation &inst) {
            linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"),
                                          QStringLiteral("librecuperator.so"), QStringLiteral("libnicotra.so"),
                                          QStringLiteral("FANS")});
            inst.exec(QStringLiteral("template"),
                      {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 23 WHERE IDSezOfferta = 2003"),
                       QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 2003")});
        });
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        answerTemplateDialog(QStringLiteral("Brenvik M mandata e ripresa"), QStringLiteral("5000"), QStringLiteral("7"), &seen);
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().SERIEMAC, 1);
        QCoreApplication::processEvents();
    }
    // The wheel (by RECUPERATOR) and the coils calculated on their pages,
    // then each of the two fans on its page: NICOTRA, "Calcolo", the first
    // row.
    void calculateWheelCoilsAndNicotraFans()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            if (s->m_nTipo == 23 || s->m_nTipo == 3 || s->m_nTipo == 4) {
                ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
            }
        }
        ASSERT_EQ(fans().size(), 2);
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Nicotra));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }

    QList<CVentMandata *> fans() { return fansOf(unit()); }
    // A fan's page shown as the unit's section list shows it; the fan and
    // its page are the test's from then on.
    void openFanPage(CVentMandata *f)
    {
        ASSERT_NE(f, nullptr);
        fan = f;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(f->m_nPosizione - 1), 0);
        QCoreApplication::processEvents();
        page = pageOf<CVentilView>(f);
        ASSERT_NE(page, nullptr);
    }
    // The page of the unit's fan of that place among its fans (0 the first).
    void openFanPage(int n)
    {
        fan = nullptr;
        page = nullptr;
        const QList<CVentMandata *> all = fans();
        ASSERT_LT(n, all.size());
        ASSERT_NO_FATAL_FAILURE(openFanPage(all.at(n)));
    }

    // The fan page's controls.
    void chooseMaker(int maker) { ASSERT_NO_FATAL_FAILURE(chooseFanMaker(page, maker)); }
    // A maker picked in "Costruttore", which the section then holds.
    void chooseKeptMaker(int maker)
    {
        ASSERT_NO_FATAL_FAILURE(chooseMaker(maker));
        ASSERT_EQ(fan->marca, maker);
    }
    QStringList makerNames() const { return fanMakerNames(page); }
    void chooseAccessory(int accessory, int value) { ASSERT_NO_FATAL_FAILURE(chooseFanAccessory(page, accessory, value)); }
    // A value picked in an accessory list the page offers, which the
    // section then holds.
    void chooseKeptAccessory(int accessory, int value)
    {
        QComboBox *combo = fanAccessoryList(page, accessory);
        ASSERT_NE(combo, nullptr) << "no list of accessory " << accessory;
        ASSERT_TRUE(combo->isEnabled()) << accessory;
        ASSERT_NO_FATAL_FAILURE(chooseAccessory(accessory, value));
        ASSERT_EQ(fan->GetValAccessorio(accessory), value);
    }
    // The plug fan (construction 507) picked in the grid.
    void choosePlugFan() { ASSERT_NO_FATAL_FAILURE(chooseKeptAccessory(51, 507)); }
    // "Calcolo", the boxes of before forgotten; some fan listed.
    void compute()
    {
        m_boxes.clear();
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
    }
    void chooseRow(int row) { chooseFanRow(page, row); }
    FanGraph graph() { return fanGraphOf(page); }
    // The air density of the fan's air at the unit's altitude.
    double airDensity()
    {
        return 101325.0 * std::pow(1.0 - 2.25577e-5 * unit().ALTITUDINE, 5.25588)
               / ((fan->TEMPERATURA + 273.15) * 287.0);
    }

    // F3: the unit priced as the price sheet's OK confirms it.
    void priceUnit()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    }
    // "Stampa..." with "Esporta in PDF": the printed text.
    void printToPdf(QString &text)
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
            sheet.accept();
            return sheet.result();
        };
        command(32823);
        ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
        text = pdfText(written);
    }
    // F3, "Salva" and "Stampa..." to PDF, as a user closes an offer: the
    // printed text.
    void priceSaveAndPrint(QString &text)
    {
        ASSERT_NO_FATAL_FAILURE(priceUnit());
        save();
        ASSERT_NE(unit().IDOffer, -1) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(printToPdf(text));
    }

    QString root;
    CVentMandata *fan = nullptr;
    CVentilView *page = nullptr;
};

} // namespace qv::test
