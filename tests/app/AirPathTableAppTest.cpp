// The hand table of the air a unit's treating sections see: on a Brenvik
// Duo with unequal flows and both water coils ordered, a Korvin with its
// cooling coil, a Pradel with and without recirculated air (a two-damper
// mixing box from the palette), the run-around template and every Brenvik M
// template at its own flow, each made as a user makes it (through "Start..."
// and the wizard, or "Apri template") and calculated on its pages. For every
// coil, heater and heat recovery: its flow is its branch's, its duty closes
// by hand (dry air mass flow x enthalpy change within 1 %: the coils and the
// wheel on the air at its inlet's density, the plate and the electric and
// gas heaters on the standard air their ratings take), a heater gives
// heat and a cooler takes it, no outlet lies beyond what its inlets and its
// medium could give, and where the table names the section the air comes
// from, its inlet is that section's outlet. The rows are printed, as the
// hand table of the unit.

#include "CoilBalance.h"
#include "TemplateUnitFixture.h"

#include "app/DlgStart.h"
#include "calc/Gas.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/humidifiers/Umidificatore.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

// One treating section's air in one season, as its page holds it.
struct AirRow {
    int position = 0;
    int kind = 0;
    bool returnBranch = false;
    const char *season = "";
    double tIn = 0, rhIn = 0, tOut = 0, rhOut = 0;
    double flow = 0;       // m3/h the section rates
    double branchFlow = 0; // m3/h of its branch
    double duty = 0;       // kW the section gives (+ heats, - cools)
    double hand = 0;       // kW worked by hand: dry air x dh
    double mediumIn = -999; // the water's inlet, for the bounds of a water coil
    bool closes = true;     // a duty to close by hand (a humidifier has none)
};

// Dry air mass flow x enthalpy change, kW, of a volume flow at its inlet.
double handDuty(double m3h, double tIn, double rhIn, double tOut, double rhOut)
{
    return qv::test::coilBalance(m3h, tIn, rhIn, tOut, rhOut, 0, 0, 0).airW / 1000.0;
}
// The same for a flow rated at a given density (kg/m3 of moist air).
double handDutyAt(double density, double m3h, double tIn, double rhIn, double tOut, double rhOut)
{
    CGas air;
    const double wIn = air.GetHumidityRatio(tIn, rhIn, 1.01325, false) / 1000.0;
    const double wOut = air.GetHumidityRatio(tOut, rhOut, 1.01325, false) / 1000.0;
    const auto h = [](double t, double w) { return 1.006 * t + w * (2501.0 + 1.86 * t); };
    return m3h / 3600.0 * density / (1.0 + wIn) * (h(tOut, wOut) - h(tIn, wIn));
}

// Where the air a section gets comes from: the row (position, season) whose
// outlet is its inlet, by the positions of the unit.
struct Link {
    int from, to;
    const char *season;
};

struct AirCase {
    const char *name;
    std::function<void(qv::test::TemplateUnitTest &)> make;
    QList<Link> links;
};

class AirPathTableAppTest : public qv::test::TemplateUnitTest {
protected:
    void startWithLibraries()
    {
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    double branchFlow(const CBaseSect *s) { return unit().GetPortataAt(isReturn(s) ? -1 : 99); }
    // The return branch: the positions the unit counts on its return air.
    bool isReturn(const CBaseSect *s) { return unit().PosRipresa >= 0 && unit().GetBranchValue(5, s->m_nPosizione) != 0; }
    QList<AirRow> rows()
    {
        QList<AirRow> out;
        for (CBaseSect *s : unit().Sezioni()) {
            const int pos = s->m_nPosizione;
            if (auto *r = dynamic_cast<CRecuperatoreSect *>(s)) {
                if (!s->IsCalcolata())
                    continue;
                double rhOut = r->result.supplyOutRH, rhIn = 0, rhEx = 0;
                if (auto *w = dynamic_cast<CRecupRotativoSect *>(s)) {
                    rhIn = w->URESTERNA;
                    rhEx = w->URESPULSA;
                } else if (auto *p = dynamic_cast<CRecupStaticoSect *>(s)) {
                    rhIn = p->URELESTERNA;
                    rhEx = p->URELESPULSA;
                }
                AirRow a{pos, s->m_nTipo, false, "winter", r->TEMPESTERNA, rhIn, r->result.supplyOutTemp, rhOut,
                         r->PORTESTERNA, double(unit().GetPortataAt(99)), std::fabs(r->result.power), 0};
                // The plate's maker program rates the outdoor stream at the
                // standard density of the site (1013.25 hPa / 84134.05 to
                // one decimal, 1.2 kg/m3), the wheel at the inlet's.
                a.hand = s->m_nTipo == 22 ? handDutyAt(1.2, a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut)
                                          : handDuty(a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut);
                a.mediumIn = r->TEMPESPULSA;
                out << a;
                AirRow e{pos, s->m_nTipo, true, "winter", r->TEMPESPULSA, rhEx, r->result.exhaustOutTemp,
                         r->result.exhaustOutRH, r->PORTESPULSA, double(unit().GetPortataAt(-1)), -std::fabs(r->result.power), 0};
                e.hand = handDuty(e.flow, e.tIn, e.rhIn, e.tOut, e.rhOut);
                e.mediumIn = r->TEMPESTERNA;
                out << e;
                continue;
            }
            if (auto *m = dynamic_cast<CUmidificatore *>(s)) {
                if (!s->IsCalcolata())
                    continue;
                AirRow a{pos, s->m_nTipo, isReturn(s), "winter", m->TempIn, m->UmRel, m->TempOut, m->UmOut, branchFlow(s),
                         branchFlow(s), 0, 0};
                a.closes = false;
                a.hand = handDuty(a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut);
                out << a;
                continue;
            }
            if (auto *g = dynamic_cast<CGasHeater *>(s)) {
                if (!s->IsCalcolata())
                    continue;
                AirRow a{pos, s->m_nTipo, isReturn(s), "winter", g->TGIN, g->URIN, g->TGOUT, g->UROUT, g->PORTATA,
                         branchFlow(s), g->POTENZARICHIESTA, 0};
                // Rated on standard air: 1.204 kg/m3, 0.24 kcal/kg K.
                a.hand = handDutyAt(1.204, a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut);
                out << a;
                continue;
            }
            if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                if (!s->IsCalcolata())
                    continue;
                // The anti-freeze heater at the intake heats the outdoor air.
                const bool intake = s->m_nAccType == CBatteriaSect::kAntiFreezeAtIntake;
                AirRow a{pos, 5, !intake && isReturn(s), "winter", h->Tgin, h->Umgin, h->Tgout, h->Umgout, h->PORT,
                         intake ? double(unit().GetPortataAt(99)) : branchFlow(s), h->potenza, 0};
                // Rated on its air mass at 1.2 kg/m3.
                a.hand = handDutyAt(1.2, a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut);
                out << a;
                continue;
            }
            if (auto *c = dynamic_cast<CBatteriaSect *>(s)) {
                if (!s->IsCalcolata() || c->Potenza == 0.0)
                    continue;
                const bool heats = c->Tgout > c->Tgin;
                AirRow a{pos, s->m_nTipo, isReturn(s), heats ? "winter" : "summer", c->Tgin, c->Umgin, c->Tgout,
                         c->Umgout, c->PORT, branchFlow(s), (heats ? 1 : -1) * std::fabs(c->Potenza) / 860.0, 0};
                a.hand = handDuty(a.flow, a.tIn, a.rhIn, a.tOut, a.rhOut);
                if (auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(s))
                    a.mediumIn = pair->TipoRecupero == 0 ? pair->TginRec : pair->TginRec;
                else
                    a.mediumIn = c->Tlin;
                out << a;
            }
        }
        return out;
    }
    static std::string table(const char *name, const QList<AirRow> &rows)
    {
        std::ostringstream o;
        o << std::fixed << std::setprecision(2);
        o << "== " << name << "\n"
          << "pos kind branch season   inlet (C / %)    outlet (C / %)   flow  branch   duty kW  hand kW\n";
        for (const AirRow &r : rows)
            o << std::setw(3) << r.position << std::setw(5) << r.kind << (r.returnBranch ? "  return " : "  supply ")
              << std::setw(7) << r.season << std::setw(8) << r.tIn << " / " << std::setw(6) << r.rhIn << std::setw(8)
              << r.tOut << " / " << std::setw(6) << r.rhOut << std::setw(7) << std::setprecision(0) << r.flow
              << std::setw(8) << r.branchFlow << std::setprecision(2) << std::setw(10) << r.duty << std::setw(9)
              << r.hand << "\n";
        return o.str();
    }
    void check(const AirCase &c)
    {
        SCOPED_TRACE(c.name);
        const QList<AirRow> all = rows();
        std::cout << table(c.name, all) << std::flush;
        for (const AirRow &r : all) {
            SCOPED_TRACE(testing::Message() << "position " << r.position << " kind " << r.kind << " " << r.season
                                            << (r.returnBranch ? " return" : " supply"));
            EXPECT_DOUBLE_EQ(r.flow, r.branchFlow);
            EXPECT_LE(r.rhOut, 100.0);
            if (!r.closes) {
                // A humidifier: moister, never warmer than it came.
                EXPECT_GE(r.rhOut, r.rhIn);
                EXPECT_LE(r.tOut, r.tIn + 0.01);
                continue;
            }
            // The duty closes by hand: within 1 % (and the rounding of the
            // states to two decimals on a small duty).
            EXPECT_NEAR(r.hand, r.duty, std::max(std::fabs(r.duty) * 0.01, 0.05));
            if (r.duty > 0) {
                // Heated: never colder than it came, never warmer than the
                // heat that warms it.
                EXPECT_GE(r.tOut, r.tIn);
                if (r.mediumIn > -999)
                    EXPECT_LE(r.tOut, r.mediumIn + 0.01);
            } else {
                EXPECT_LE(r.tOut, r.tIn);
                if (r.mediumIn > -999)
                    EXPECT_GE(r.tOut, r.mediumIn - 0.01);
            }
        }
        // A unit of one branch: the air crosses its sections in their order;
        // in winter each heating or humidifying section takes what the one
        // before it on that way gives (the coolers are idle), in summer each
        // cooler what the one before it gives.
        if (unit().PosRipresa < 0) {
            for (const char *season : {"winter", "summer"}) {
                const AirRow *before = nullptr;
                for (const AirRow &r : all) {
                    if (QLatin1String(r.season) != QLatin1String(season))
                        continue;
                    if (before) {
                        SCOPED_TRACE(testing::Message() << season << " from " << before->position << " to " << r.position);
                        EXPECT_NEAR(r.tIn, before->tOut, 0.011);
                        EXPECT_NEAR(r.rhIn, before->rhOut, 0.011);
                    }
                    before = &r;
                }
            }
        }
        for (const Link &l : c.links) {
            SCOPED_TRACE(testing::Message() << "from " << l.from << " to " << l.to << " " << l.season);
            const AirRow *from = nullptr, *to = nullptr;
            for (const AirRow &r : all) {
                if (r.position == l.from && !r.returnBranch && QLatin1String(r.season) == QLatin1String(l.season))
                    from = &r;
                if (r.position == l.to && !r.returnBranch)
                    to = &r;
            }
            ASSERT_TRUE(from && to);
            EXPECT_NEAR(to->tIn, from->tOut, 0.011);
            EXPECT_NEAR(to->rhIn, from->rhOut, 0.011);
        }
    }
    void calculateAll() { ASSERT_NO_FATAL_FAILURE(calculateOnPages()); }
    void openTemplateAt(const char *name, const char *flow, const char *size)
    {
        m_boxes.clear();
        m_boxes.script(IDNO);
        bool shown = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(name), QString::fromLatin1(flow), QString::fromLatin1(size), &shown);
        command(32866);
        ASSERT_TRUE(shown);
        m_boxes.clear();
    }
};

TEST_F(AirPathTableAppTest, EachTreatingSectionTakesTheAirOfItsPlaceAndClosesByHand)
{
    startWithLibraries();
    // The Duo at 2000 supply and 1500 return, both water coils ordered: on
    // the supply air, the wheel, then the cooling coil, then the heating
    // coil; in winter the heating coil takes what the wheel gives.
    {
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
            qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("1500"));
        });
        m_boxes.script(IDNO);
        newUnitFromStart(1636, answer);
        ASSERT_EQ(unit().SERIEMAC, 8);
        qv::test::whenModal<CAccessoriDlg>([](CAccessoriDlg *d) {
            d->box(1099)->click(); // the standard anti-freeze heater, at the outdoor intake
            d->box(1100)->click();
            d->box(1139)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        // The heater on its page: 3 kW in one stage.
        CBatteriaElettricaSect *heater = nullptr;
        for (CBaseSect *x : unit().Sezioni())
            if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(x))
                heater = h;
        ASSERT_NE(heater, nullptr);
        ASSERT_EQ(heater->m_nAccType, CBatteriaSect::kAntiFreezeAtIntake);
        showSection(heater);
        auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(heaterPage, nullptr);
        qv::test::typeInto(heaterPage->PowerEdit(), QStringLiteral("3"));
        qv::test::typeInto(heaterPage->StagesEdit(), QStringLiteral("1"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateAll());
        const int wheel = unit().PosRipresa + 1;
        // The outdoor air through the heater, the wheel, the cooling coil
        // (idle in winter), the heating coil.
        check({"Brenvik Duo BRD-021-P 2000 / 1500, anti-freeze heater and both water coils", {},
               {{heater->m_nPosizione, wheel, "winter"}, {wheel, wheel - 2, "winter"}}});
        EXPECT_DOUBLE_EQ(heater->Tgin, unit().TempIngressoInv);
        frame->document()->SetModifiedFlag(false);
    }
    // The Korvin with its cooling coil (default road).
    {
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        answer.beforeOk([](CSelAHUDlgSheet *w) {
            qv::test::pressOk(w);
            qv::test::pressOk(w);
        });
        m_boxes.script(IDNO);
        newUnitFromStart(1038, answer);
        ASSERT_EQ(unit().SERIEMAC, 10);
        ASSERT_NO_FATAL_FAILURE(calculateAll());
        check({"Korvin KOR-021 2000", {}, {}});
        frame->document()->SetModifiedFlag(false);
    }
    // The Pradel, four pipes: the room air through the cooling coil, then
    // the heating coil.
    {
        m_boxes.script(IDNO);
        newUnitFromStart(1037, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeValues([](CSelAHUDlgPage1 *p) {
            qv::test::chooseData(p->controlAs<QComboBox>(1044), 40);
        }));
        ASSERT_EQ(unit().SERIEMAC, 9);
        ASSERT_NO_FATAL_FAILURE(calculateAll());
        check({"Pradel PRA-021 2000, four pipes", {}, {}});
        frame->document()->SetModifiedFlag(false);
    }
    // The Pradel with recirculation: the palette's two-damper mixing box,
    // dragged to the unit's start, 1,200 m3/h of room air typed on its page
    // as the recirculated air; the other 800 m3/h are outdoor air. The coils
    // rate the mixed air, mixed by dry-air mass (m = V / 3600 x dry-air
    // density, (p - pv) / (287.055 x T); x = 0.622 pv / (p - pv) with
    // Magnus' saturation pressure over water, 610.94 exp(17.625 t / (t +
    // 243.04)) Pa, at 101325 Pa; h = 1.006 t + x (2501 + 1.86 t)):
    //   summer, outdoor 32 / 50: x 0.01492, h 70.41 kJ/kg, 0.2510 kg/s;
    //           room 26 / 50:    x 0.01047, h 52.85 kJ/kg, 0.3868 kg/s;
    //           mixed: x 0.01222, h 59.76 -> 28.37 C / 50.6 %.
    //   winter, outdoor -5 / 80: x 0.00208, h 0.15 kJ/kg, 0.2915 kg/s;
    //           room 20 / 50:    x 0.00725, h 38.51 kJ/kg, 0.3967 kg/s;
    //           mixed: x 0.00506, h 22.26 -> 9.47 C / 69.1 %.
    // In summer the cooling coil takes the mixed air, in winter the heating
    // coil (the cooling coil before it is idle); the coils the wizard rated
    // on the room air follow the new air. Both seasons mix the same flows.
    {
        m_boxes.script(IDNO);
        newUnitFromStart(1037, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeValues([](CSelAHUDlgPage1 *p) {
            qv::test::chooseData(p->controlAs<QComboBox>(1044), 40);
        }));
        ASSERT_EQ(unit().SERIEMAC, 9);
        ASSERT_EQ(frame->OnSectionCommand(31019), 1); // the palette's two-damper mixing box
        CCamereMiscela *box = nullptr;
        for (CBaseSect *x : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(x); b && b->m_nTipo == 7 && !b->Owner())
                box = b;
        ASSERT_NE(box, nullptr);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_MOVESECTION, 0, int(unit().Sezioni().indexOf(box)));
        ASSERT_EQ(unit().Sezioni().indexOf(box), 0);
        auto *view = qobject_cast<CCameraMiscelaView *>(showSection(box));
        ASSERT_NE(view, nullptr);
        view->setCurrentIndex(0);
        ASSERT_EQ(view->Page(0)->m_pSezione, box);
        qv::test::typeInto(qobject_cast<QLineEdit *>(view->Page(0)->Control(1010)), QStringLiteral("1200"));
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(calculateAll());
        // The box's damper carries the recirculated air, its partner's the
        // outdoor air: together the supply.
        ASSERT_NE(box->Partner1(), nullptr);
        EXPECT_EQ(box->m_portata, 1200.0);
        EXPECT_EQ(box->Partner1()->m_portata, 800.0);
        // And each damper is sized on the air it carries.
        EXPECT_EQ(box->m_serranda.portata, 1200.0);
        EXPECT_EQ(box->Partner1()->m_serranda.portata, 800.0);
        // One pair of flows, the supply's, in both seasons.
        EXPECT_EQ(unit().PORTESTRICIR, 1200.0);
        EXPECT_EQ(unit().PORTESTESTERNA, 800.0);
        EXPECT_EQ(unit().PORTINVRICIR, 1200.0);
        EXPECT_EQ(unit().PORTINVESTERNA, 800.0);
        CBatteriaSect *cooling = nullptr, *heating = nullptr;
        for (CBaseSect *x : unit().Sezioni()) {
            if (x->m_nTipo == 3)
                cooling = dynamic_cast<CBatteriaSect *>(x);
            if (x->m_nTipo == 4)
                heating = dynamic_cast<CBatteriaSect *>(x);
        }
        ASSERT_TRUE(cooling && heating);
        ASSERT_TRUE(cooling->IsCalcolata() && heating->IsCalcolata());
        EXPECT_NEAR(cooling->Tgin, 28.37, 0.05);
        EXPECT_NEAR(cooling->Umgin, 50.6, 0.3);
        EXPECT_NEAR(heating->Tgin, 9.47, 0.05);
        EXPECT_NEAR(heating->Umgin, 69.1, 0.3);
        check({"Pradel PRA-021 2000, four pipes, 1200 m3/h recirculated", {}, {}});
        frame->document()->SetModifiedFlag(false);
    }
    // Every Brenvik M template at its own flow and size.
    struct Stored {
        const char *name, *flow, *size;
    };
    const Stored templates[] = {
        {"Brenvik M mandata", "6000", "5"},
        {"Brenvik M mandata e ripresa", "12000", "7"},
        {"Brenvik M umidificazione", "6000", "5"},
        {"Brenvik M espansione diretta", "6000", "5"},
        {"Brenvik M vapore", "6000", "5"},
        {"Brenvik M filtrazione", "6000", "5"},
        {"Brenvik M miscela", "6000", "5"},
        {"Brenvik M multizona", "6000", "5"},
        {"Brenvik M bruciatore a gas", "6000", "5"},
        {"Brenvik M recupero a batterie", "12000", "7"},
        {"Brenvik M recupero rotativo", "8000", "7"},
        {"Brenvik M umidificazione a vapore", "6000", "5"},
        {"Brenvik M miscela accessoriata", "6000", "5"},
        {"Brenvik M miscela tre serrande", "8000", "6"},
    };
    for (const Stored &t : templates) {
        ASSERT_NO_FATAL_FAILURE(openTemplateAt(t.name, t.flow, t.size));
        ASSERT_NO_FATAL_FAILURE(calculateAll());
        const std::string name = std::string(t.name) + " " + t.flow;
        check({name.c_str(), {}, {}});
        frame->document()->SetModifiedFlag(false);
    }
}

} // namespace
