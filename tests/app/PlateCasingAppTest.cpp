// The plate exchanger's module in the casing of a real unit: the Brenvik M
// supply and extract template (size 7, 12,000 m3/h) opened through "Apri
// template", the plate calculated on its page, the coil and the fans on
// theirs, then F3 as the user prices the unit. The unit's transport modules
// then hold the plate's openings (a damper that fills a panel leaves it open,
// one that fills none is cut out of its panel), the doors as door panels, and the casing's panel area is the closed panels' area
// worked out by hand from the module walls. The plate's casing words answer
// the pack's place in that module.

#include "TemplateUnitFixture.h"

#include "app/FramePriceDetail.h"
#include "app/TabView.h"
#include "core/Language.h"
#include "app/UnitView.h"
#include "offer/CasingRecords.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QFile>
#include <QTreeWidget>
#include <cmath>

namespace {

class PlateCasingAppTest : public qv::test::TemplateUnitTest {
protected:
    static bool sameSize(const svilPann &p, double a, double b)
    {
        const double x = pann::lucex(p), y = pann::lucey(p);
        return (x == a && y == b) || (x == b && y == a);
    }
    // The damper's opening on its wall: an open panel of its size, or its cut-out.
    static bool opened(const infoPannelliSezione &M, int wall, double w, double h)
    {
        if (wall < 0 || wall >= M.pareti.size())
            return false;
        for (const svilPann &p : M.pareti.at(wall).pannelli) {
            if (pann::bEmpty(p) && sameSize(p, w, h))
                return true;
            for (const lavPann &cut : p.lavorazioni)
                if (cut.id == 2 && ((cut.v6 == int(w) && cut.v7 == int(h)) || (cut.v6 == int(h) && cut.v7 == int(w))))
                    return true;
        }
        return false;
    }

};

// The plate's module after F3: its dampers opened on their walls, the size
// texts height by width; the doors on their walls; the panel area of the
// casing is the sum of the closed panels.
TEST_F(PlateCasingAppTest, ThePricedUnitsModulesHoldTheOpeningsAndDoorsAndTheirArea)
{
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 qv::test::oneLevelPlateTemplate);
    calculateEverything();
    price();
    CRecupStaticoSect *p = plate();
    ASSERT_TRUE(unit().m_bModuliValidi);
    const QList<const infoPannelliSezione *> mine = modulesOf(p);
    ASSERT_FALSE(mine.isEmpty());
    // The plate's module parts: the first is in use and knows the pack's height.
    EXPECT_DOUBLE_EQ(p->recHeight, p->GetAltezza());
    EXPECT_DOUBLE_EQ(p->recOffsetY, p->GetAltezza() - unit().GetNetAltezzaAt(p->m_nPosizione));

    // The two end dampers open their walls.
    const bool stacked = p->GetValAccessorio(86) == 231;
    int checked = 0;
    for (CBaseSect *d : {p->damper1(), p->damper3()}) {
        if (!p->DamperPresent(d == p->damper1() ? 1 : 3))
            continue;
        ++checked;
        const double w = std::trunc(d->m_serranda.dimB), h = std::trunc(d->m_serranda.dimH);
        ASSERT_GT(w * h, 0);
        int wall = -1;
        switch (d->GetValAccessorio(226)) {
        case 639: wall = d == p->damper1() ? 0 : 2; break;
        case 641: wall = unit().latoispezione == 1 ? 1 : 3; break;
        case 640: wall = 4; break;
        default: break;
        }
        if (stacked && wall != 4)
            wall = 0;
        bool found = false;
        for (const infoPannelliSezione *M : mine)
            found = found || opened(*M, wall, w, h) || (wall == 4 && opened(*M, 4, w, unit().GetNetBaseAt(99)));
        EXPECT_TRUE(found) << "damper " << w << " x " << h << " on wall " << wall;
        EXPECT_EQ(d->m_serranda.misura.section(QLatin1Char('x'), 1), QString::number(int(w)));
    }
    EXPECT_EQ(checked, 2);

    // Doors stand as door panels on a side wall of their section's module.
    int doors = 0;
    for (const infoPannelliSezione &M : unit().m_moduli)
        for (int wall : {1, 3})
            if (wall < M.pareti.size())
                for (const svilPann &q : M.pareti.at(wall).pannelli)
                    doors += pann::bDoor(q) != 0 && !pann::bEmpty(q) ? 1 : 0;
    EXPECT_GT(doors, 0);
    if (p->filterBuiltIn) {
        EXPECT_EQ(p->m_bConPorta, 1);
        EXPECT_GT(p->m_dLargPorta * p->m_dAltPorta, 0);
    }

    // The panel area: the closed panels of the active walls, less nothing
    // for the open ones, worked out from the walls.
    double closed = 0, open = 0;
    for (const infoPannelliSezione &M : unit().m_moduli)
        for (int wall = 0; wall < M.pareti.size(); ++wall) {
            if (wall < 6 && !M.pareteAttiva[wall])
                continue;
            for (const svilPann &q : M.pareti.at(wall).pannelli) {
                const double a = pann::x(q) * pann::y(q) / 1e6;
                (pann::bEmpty(q) ? open : closed) += a;
            }
        }
    EXPECT_GT(open, 0.0);
    EXPECT_NEAR(unit().m_areaPannelli, closed, 1e-6);
}

// The casing words of the plate in its priced unit: the pack's centre and
// the blankings beside and above it add up to the module's length and height.
TEST_F(PlateCasingAppTest, ThePacksPlaceAndBlankingsAddUpToTheModule)
{
    openTemplate();
    calculateEverything();
    price();
    CRecupStaticoSect *p = plate();
    const auto word = [p](const char *n) { return p->GetParametro(QString::fromLatin1(n)); };
    const COffer &u = unit();
    const double po = u.GetProfileOffset();
    const int T2 = u.GetPanelThickness2x(-1);
    const double diag = word("DIAGREC");
    ASSERT_GT(diag, 0);
    ASSERT_FALSE(u.Verticale);
    ASSERT_FALSE(p->filterInside);
    // The pack stands its left blanking (TAMPLEFTRECHORZ) and half its diagonal from the module's start.
    EXPECT_DOUBLE_EQ(word("POSXREC"), GetOptionValue(QStringLiteral("TAMPLEFTRECHORZ")) + diag / 2);
    EXPECT_DOUBLE_EQ(word("TAMPSX") + diag + word("TAMPDX"), p->GetLunghezza() + 2 * po - T2);
    EXPECT_DOUBLE_EQ(word("TAMPSX"), word("POSXREC") + po - T2 / 2 - diag / 2 + p->m_dCadOffsetX);
    // Above and below the pack.
    EXPECT_DOUBLE_EQ(word("HOVERALLREC"), diag);
    EXPECT_DOUBLE_EQ(word("TAMPSUP") + diag + word("TAMPINF"), p->GetAltezza() - T2);
    EXPECT_DOUBLE_EQ(word("TAMPSUP"), p->GetPosYTampSup() + po - T2 / 2 - p->m_dCadOffsetY);
    EXPECT_DOUBLE_EQ(word("POSYTAMPSUP"), p->GetPosYTampSup() - p->m_dCadOffsetY);
    // The filter's oblique plug only with the filter inside.
    EXPECT_DOUBLE_EQ(word("POSXTAMPFILTROOBLIQUO"), 0.0);
    const double bank = p->filter1()->m_dAltFiltri * 1000;
    EXPECT_DOUBLE_EQ(word("TAMPFILTROREC"), (bank + 100 - word("LATOREC")) * 1.4142 * 0.5 + 15);
    // Drip-tray pieces: depth pieces times length pieces.
    const double L = p->damper1()->m_serranda.dwgX1 + p->damper1()->m_serranda.dimH + 190 - po;
    EXPECT_DOUBLE_EQ(word("NUMBAC"), double(u.m_profBacinella / u.m_maxProfBacinella + 1) * int(L / u.m_maxLenBacinella + 1));
    // The middle damper's blanking: on one level it stands where the pack's
    // left blanking ends; on two levels the right blanking decides.
    if (!u.Verticale && !u.m_bLivelloSuperiore) {
        EXPECT_DOUBLE_EQ(p->CalcTamponamento(), word("POSXREC") + 20 + 2 * po);
    } else {
        const double h2 = p->damper2()->m_serranda.dimH;
        const double th = T2 / 2;
        const double right = word("TAMPDX");
        double x = GetOptionValue(QStringLiteral("TAMPLEFTRECHORZ")) - h2 - p->m_nLenFlangia;
        if (right > 0)
            x = (right - h2) * 0.5 + h2 + p->m_nLenFlangia + (u.m_tipoCostruzione == 0 ? th : 0);
        EXPECT_DOUBLE_EQ(p->CalcTamponamento(),
                         u.m_tipoCostruzione != 0 ? p->GetLunghezza() - x : p->GetLunghezza() + th - x);
    }
}

// "Apri template" reaches a wheel module: the Brenvik M template with a rotary
// wheel opens as a stacked supply and extract unit of size 6 (the return
// branch on the supply branch) whose wheel, holding its three dampers, is the
// return start: the extract filter, fan and plenum before it form the return
// branch, the supply filter, coil, fan and plenum after it the supply branch.
// The unit view draws the wheel over both levels at one end of the unit, the
// return branch in the upper half from the far end (its first section there)
// to the wheel, and the supply branch in the lower half from the wheel to the
// far end, so both air streams pass the wheel at the unit's end.
TEST_F(PlateCasingAppTest, TheWheelTemplateOpensAsAStackedUnitWithItsWheelAtTheEnd)
{
    openTemplate(QStringLiteral("8000"), QStringLiteral("6"), QStringLiteral("Brenvik M recupero rotativo"), 29,
                 [](qv::test::Installation &) { qv::test::useSampleFolders(); });
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().IDMacchina, 6);
    EXPECT_TRUE(unit().Verticale);
    CRecuperatoreSect *wheel = nullptr;
    QList<int> types;
    for (CBaseSect *s : unit().Sezioni()) {
        types.append(s->m_nTipo);
        if (s->m_nTipo == 23)
            wheel = dynamic_cast<CRecuperatoreSect *>(s);
    }
    EXPECT_EQ(types, (QList<int>{10, 21, 24, 23, 10, 3, 21, 24}));
    ASSERT_NE(wheel, nullptr);
    for (CBaseSect *d : {wheel->damper1(), wheel->damper2(), wheel->damper3()})
        EXPECT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(wheel->PORTESTERNA, 8000.0);
    EXPECT_DOUBLE_EQ(wheel->PORTESPULSA, 8000.0);
    ASSERT_EQ(unit().PosRipresa, indexOf(wheel));
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_EQ(unit().GetBranchValue(5, s->m_nPosizione), s->m_nPosizione <= unit().PosRipresa ? 1.0 : 0.0)
            << "position " << s->m_nPosizione;

    // The unit as the main window draws it.
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    frame->resize(2600, 900);
    frame->show();
    QCoreApplication::processEvents();
    view->viewport()->grab();
    const QRect w = wheel->m_rcPicture.normalized();
    ASSERT_GT(w.width(), 0);
    // Each branch in row order away from the wheel, the return branch (from
    // its last section to its first) above the supply branch; the wheel's
    // picture spans both rows.
    const auto row = [&](int from, int step, QRect &span) {
        int left = w.right() + 1;
        for (int i = from; i >= 0 && i < unit().GetNumSezioni(); i += step) {
            const QRect r = unit().GetSezione(i)->m_rcPicture.normalized();
            if (r.width() <= 0)
                continue;   // a plenum of no length
            EXPECT_GE(r.left(), left) << "position " << i + 1;
            left = r.right() + 1;
            span = span.united(r);
        }
        return left;
    };
    QRect upper, lower;
    const int returnLeft = row(indexOf(wheel) - 1, -1, upper);
    const int supplyLeft = row(indexOf(wheel) + 1, 1, lower);
    ASSERT_TRUE(upper.isValid() && lower.isValid());
    EXPECT_LT(upper.bottom(), lower.top());
    EXPECT_LE(w.top(), upper.top());
    EXPECT_GE(w.bottom(), lower.bottom());
    // Both branches were drawn past the wheel.
    EXPECT_GT(returnLeft, w.right() + 1);
    EXPECT_GT(supplyLeft, w.right() + 1);
}

} // namespace

namespace {

// Row 20 as a user prices it: every base-frame part finds its sheet (the new
// unit's base frame), the unit has its price, and "Dettaglio prezzi" prints
// the casing's panel area next to its label.
TEST_F(PlateCasingAppTest, TheTemplateUnitIsPricedOnItsBaseFrameAndTheDetailPrintsThePanelArea)
{
    openTemplate();
    EXPECT_EQ(unit().Basamento, int(GetOptionValue(QStringLiteral("BASAMENTODEFAULT"))));
    ASSERT_TRUE(unit().GetBasamentoValue(unit().Basamento, 4).isValid());
    calculateEverything();
    m_boxes.clear();
    price();
    const QString missing = InterfaceLanguage().GetText(3430125).section(QLatin1Char('%'), 0, 0);
    ASSERT_FALSE(missing.isEmpty());
    for (const QString &box : m_boxes.texts())
        EXPECT_FALSE(box.startsWith(missing)) << box.toStdString();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(unit().m_price, Currency());
    ASSERT_GT(unit().m_areaPannelli, 0.0);

    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) {
        if (auto *pdf = d->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
            pdf->trigger();
        d->reject();
    });
    const Currency priced = unit().m_price;
    command(32825);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().m_price, priced);
    const QString printed = qv::test::pdfText(written, qv::test::PdfLayout::Raw);
    ASSERT_FALSE(printed.isEmpty()) << written.toStdString();
    const QString area = QStringLiteral("mq %1").arg(unit().m_areaPannelli, 0, 'f', 2);
    bool found = false;
    for (const QString &row : printed.split(QLatin1Char('\n')))
        found = found || (row.contains(InterfaceLanguage().GetText(27420)) && row.contains(area));
    EXPECT_TRUE(found) << area.toStdString() << " not in\n" << printed.toStdString();
}

} // namespace
