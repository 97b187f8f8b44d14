// The air that the three dampers of "Brenvik M miscela tre serrande" carry
// (template row 32 opened through "Apri template" at 6,000 m3/h, size 6):
// the recirculated air passes the damper between the levels, the outdoor
// air makes up the supply and the exhaust lets out the rest of the return,
// each at its own face velocity and drop. A flow typed on one damper's
// page sets the unit's mixing, is saved and comes back in a new program.
//
// Hand figures. The sample's fixed damper sizes of size 6: exhaust (the
// box's own) and outdoor air 1000 x 450 mm = 0.45 m2, recirculation
// 1000 x 700 mm = 0.70 m2. The damper drops (keys 8 and 250) follow
// 15 Pa at 2.5 m/s times (v / 2.5)^2 between the table's velocities
// (5.4 Pa at 1.5, 9.6 at 2.0, 15.0 at 2.5, 21.6 at 3.0 m/s, linear between
// them) and 5.4 Pa below 1.5 m/s.
// - As the template gives it: half the supply recirculated, 3000 m3/h
//   through each damper; exhaust and outdoor air 3000 / 3600 / 0.45 =
//   1.85 m/s, 5.4 + 0.352 / 0.5 x 4.2 = 8.4 Pa; recirculation
//   3000 / 3600 / 0.70 = 1.19 m/s, 5.4 Pa. The box's drop on each side:
//   8.4 + 5.4 = 13.8 Pa.
// - 1500 m3/h recirculated (typed as 4500 exhaust, 1500 recirculated or
//   4500 outdoor air): exhaust and outdoor air 4500 / 3600 / 0.45 =
//   2.78 m/s, 15.0 + 0.278 / 0.5 x 6.6 = 18.7 Pa; recirculation
//   1500 / 3600 / 0.70 = 0.60 m/s, 5.4 Pa; each side 24.1 Pa.

#include "TemplateUnitFixture.h"

#include "app/InfoBar.h"
#include "core/Language.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "platform/Settings.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/ui/BaseGridRT.h"
#include "sections/mixing/ui/CameraMiscelaView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

using namespace qv::test;

// What each tab of the box's view shows: its title, the damper's flow
// (1010) and its face velocity (1018).
struct Shown {
    QString title, flow, velocity;
    bool operator==(const Shown &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    return os << s.title.toStdString() << " " << s.flow.toStdString() << " m3/h " << s.velocity.toStdString() << " m/s";
}

class ThreeDamperFlowsAppTest : public TemplateUnitTest {
protected:
    void SetUp() override
    {
        TemplateUnitTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        useSampleFolders();
    }
    void open(const std::function<void(Installation &)> &change = {})
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("6"),
                                             QStringLiteral("Brenvik M miscela tre serrande"), 32, change));
        PrintLanguage().Open(QStringLiteral("Italiano"));
    }
    CCamereMiscela *box()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && b->m_nTipo == 8 && b->Partner2())
                return b;
        return nullptr;
    }
    CCameraMiscelaView *boxView()
    {
        CCamereMiscela *b = box();
        return b ? qobject_cast<CCameraMiscelaView *>(showSection(b)) : nullptr;
    }
    QList<Shown> shownTabs()
    {
        QList<Shown> r;
        CCameraMiscelaView *view = boxView();
        if (!view)
            return r;
        for (int i = 0; i < view->count(); ++i) {
            view->setCurrentIndex(i);
            QCoreApplication::processEvents();
            CBaseGridRT *page = view->Page(i);
            if (!page)
                continue;
            r.append({view->tabText(i), qobject_cast<QLineEdit *>(page->Control(1010))->text(),
                      qobject_cast<QLineEdit *>(page->Control(1018))
                          ? qobject_cast<QLineEdit *>(page->Control(1018))->text()
                          : qobject_cast<QLabel *>(page->Control(1018))->text()});
        }
        return r;
    }
    void price()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
    }
    // "Stampa..." to PDF with the price printed: the PDF's text.
    QString print()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        return written.isEmpty() ? QString() : pdfText(written);
    }
    // The printed lines of the box's dampers and drops, blanks folded.
    static std::string damperLines(const QString &text)
    {
        QStringList r;
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = line.simplified();
            if (line.startsWith(QStringLiteral("Serranda")) || line.contains(QStringLiteral("Perdita di carico serranda")))
                r << line;
        }
        return r.join(QLatin1Char('\n')).toStdString();
    }
    QStringList bar() const
    {
        QStringList texts;
        for (int id : {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149})
            texts << frame->infoBar()->text(id);
        return texts;
    }
    // The program ended as a user ends it (the offer saved, the print
    // dialog's entries not kept) and started again on the same
    // installation; "Apri..." with the offer chosen.
    void reopenInNewProgram(int idOffer)
    {
        m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        m_app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(m_app->InitInstance()) << boxes().toStdString();
        frame = m_app->mainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1400, 900);
        frame->show();
        PrintLanguage().Open(QStringLiteral("Italiano"));
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
        ASSERT_EQ(unit().IDOffer, idOffer) << boxes().toStdString();
    }
    QString sheetText;
};

// The lines a printout gives the box for its flows (exhaust, recirculated,
// outdoor air) and drops (the damper of either level, the recirculation
// damper): the dampers, then the box's drop on the return and the supply
// side (a level's damper and the recirculation damper).
std::string printedFor(int exhaust, int recirculated, int outdoor, double dpLevel, double dpRecirc)
{
    const QString side = QStringLiteral("Perdita di carico serranda %1 Pa").arg(QString::asprintf("%.1f", dpLevel + dpRecirc));
    // Each damper line names the unit's damper material: the sample's
    // material 1, "Acciaio zincato" (report text 16810).
    return QStringList{QStringLiteral("Serranda Acciaio zincato n°1xL1000xH450 - portata %1 m3/h").arg(exhaust),
                       QStringLiteral("Serranda di ricircolo Acciaio zincato n°1xL1000xH700 - portata %1 m3/h - perdita di carico %2 Pa")
                           .arg(recirculated)
                           .arg(QString::asprintf("%.1f", dpRecirc)),
                       QStringLiteral("Serranda aria esterna Acciaio zincato n°1xL1000xH450 - portata %1 m3/h").arg(outdoor),
                       QStringLiteral("Flusso di ripresa ") + side, QStringLiteral("Flusso di mandata ") + side}
        .join(QLatin1Char('\n'))
        .toStdString();
}

struct Stored {
    const char *name;
    double outdoor, recirculated; // the template row's design flows at 8000 m3/h
};

class TemplateMixing : public ThreeDamperFlowsAppTest, public ::testing::WithParamInterface<Stored> {};

// Opened from the template (as sampled, and as an older row with the supply
// flow in both design flows, whose share is kept), calculated and priced:
// each damper carries its share, shown on its tab and printed with its drop.
TEST_P(TemplateMixing, EachDamperCarriesItsShareOfTheSupply)
{
    const Stored &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open([&c](Installation &inst) {
        inst.exec(QStringLiteral("template"),
                  {QStringLiteral("UPDATE OFFERTE_RIGHE SET PORTESTESTERNA = %1, PORTINVESTERNA = %1, PORTESTRICIR = %2, "
                                  "PORTINVRICIR = %2 WHERE IDOfferRighe = 32")
                       .arg(c.outdoor)
                       .arg(c.recirculated)});
    }));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    EXPECT_EQ(unit().PORTESTESTERNA, 3000.0);
    EXPECT_EQ(unit().PORTESTRICIR, 3000.0);
    const QList<Shown> tabs = shownTabs();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs.at(0).flow, QStringLiteral("3000"));
    EXPECT_EQ(tabs.at(0).velocity, QStringLiteral("1.85"));
    EXPECT_EQ(tabs.at(1).flow, QStringLiteral("3000"));
    EXPECT_EQ(tabs.at(1).velocity, QStringLiteral("1.19"));
    EXPECT_EQ(tabs.at(2).flow, QStringLiteral("3000"));
    EXPECT_EQ(tabs.at(2).velocity, QStringLiteral("1.85"));
    EXPECT_EQ(damperLines(print()), printedFor(3000, 3000, 3000, 8.4, 5.4));
}

INSTANTIATE_TEST_SUITE_P(Rows, TemplateMixing,
                         ::testing::Values(Stored{"AsSampled", 4000, 4000}, Stored{"SupplyFlowInBoth", 8000, 8000}),
                         [](const ::testing::TestParamInfo<Stored> &i) { return std::string(i.param.name); });

struct Typed {
    const char *name;
    int tab;          // the damper's tab: 0 exhaust, 1 recirculation, 2 outdoor air
    const char *flow; // typed, m3/h
};

class TypedMixing : public ThreeDamperFlowsAppTest, public ::testing::WithParamInterface<Typed> {};

// 1500 m3/h recirculated, typed on one damper's tab as the flow that damper
// carries; calculated, priced, saved; in a new program "Apri...": the same
// tabs, bar, price and printout, with the hand figures.
TEST_P(TypedMixing, AFlowTypedOnADampersPageIsSavedAndComesBack)
{
    const Typed &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    CCameraMiscelaView *view = boxView();
    ASSERT_NE(view, nullptr);
    view->setCurrentIndex(c.tab);
    QCoreApplication::processEvents();
    CBaseGridRT *page = view->Page(c.tab);
    ASSERT_NE(page, nullptr);
    typeInto(qobject_cast<QLineEdit *>(page->Control(1010)), QString::fromLatin1(c.flow));
    QCoreApplication::processEvents();
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1080)), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    const QList<Shown> tabs = shownTabs();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs.at(0).flow, QStringLiteral("4500"));
    EXPECT_EQ(tabs.at(0).velocity, QStringLiteral("2.78"));
    EXPECT_EQ(tabs.at(1).flow, QStringLiteral("1500"));
    EXPECT_EQ(tabs.at(1).velocity, QStringLiteral("0.60"));
    EXPECT_EQ(tabs.at(2).flow, QStringLiteral("4500"));
    EXPECT_EQ(tabs.at(2).velocity, QStringLiteral("2.78"));
    const Currency priced = unit().m_price;
    const QString sheet = sheetText;
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QStringList savedBar = bar();
    const QString printed = print();
    EXPECT_EQ(damperLines(printed), printedFor(4500, 1500, 4500, 18.7, 5.4));

    ASSERT_NO_FATAL_FAILURE(reopenInNewProgram(offer));
    EXPECT_EQ(bar(), savedBar);
    EXPECT_EQ(shownTabs(), tabs);
    const QString again = print();
    EXPECT_EQ(damperLines(again), damperLines(printed));
    EXPECT_EQ(again, printed);
    price();
    EXPECT_EQ(unit().m_price, priced);
    EXPECT_EQ(sheetText, sheet);
}

INSTANTIATE_TEST_SUITE_P(Tabs, TypedMixing,
                         ::testing::Values(Typed{"Exhaust", 0, "4500"}, Typed{"Recirculation", 1, "1500"},
                                           Typed{"OutdoorAir", 2, "4500"}),
                         [](const ::testing::TestParamInfo<Typed> &i) { return std::string(i.param.name); });

// A flow the branches cannot carry, typed on a damper's tab, is refused with
// the range the damper may take: the template's supply and return of
// 6,000 m3/h each leave every damper 0 to 6,000 m3/h. The tab shows again the
// flow the damper carries, the unit's mixing is as before. Above the range it
// is said as it is typed; below it, when the field is left with Enter.
TEST_F(ThreeDamperFlowsAppTest, AFlowTheBranchesCannotCarryIsRefusedSayingTheRange)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(unit().GetPortataAt(99), 6000.0);
    const QString range = QStringLiteral("Portata di miscela: inserire un numero da 0 a 6000 m3/h");
    const QList<Shown> before = shownTabs();
    ASSERT_EQ(before.size(), 3);
    const double recirculated = unit().PORTESTRICIR, outdoor = unit().PORTESTESTERNA;
    const struct {
        int tab;
        const char *flow;
        bool enter; // said only when the field is left
    } cases[] = {{0, "7000", false}, {1, "6001", false}, {2, "60000", false}, {1, "-500", true}, {2, "-1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flow);
        CCameraMiscelaView *view = boxView();
        ASSERT_NE(view, nullptr);
        view->setCurrentIndex(c.tab);
        QCoreApplication::processEvents();
        auto *flow = qobject_cast<QLineEdit *>(view->Page(c.tab)->Control(1010));
        ASSERT_NE(flow, nullptr);
        flow->setFocus();
        m_boxes.clear();
        typeInto(flow, QString::fromLatin1(c.flow));
        EXPECT_EQ(boxes().toStdString(), c.enter ? std::string() : range.toStdString());
        if (c.enter) {
            QTest::keyClick(flow, Qt::Key_Return);
            EXPECT_EQ(boxes().toStdString(), range.toStdString());
        }
        EXPECT_EQ(flow->text().toStdString(), before.at(c.tab).flow.toStdString());
        EXPECT_EQ(unit().PORTESTRICIR, recirculated);
        EXPECT_EQ(unit().PORTESTESTERNA, outdoor);
        EXPECT_EQ(shownTabs(), before);
    }
    // The range's ends are taken: all the supply recirculated, then none.
    for (const auto &[tab, typed, shown] : {std::tuple{1, "6000", "0"}, std::tuple{1, "0", "6000"}}) {
        CCameraMiscelaView *view = boxView();
        view->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        m_boxes.clear();
        typeInto(qobject_cast<QLineEdit *>(view->Page(tab)->Control(1010)), QString::fromLatin1(typed));
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        EXPECT_EQ(shownTabs().value(2).flow, QString::fromLatin1(shown)) << typed;
    }
}

} // namespace
