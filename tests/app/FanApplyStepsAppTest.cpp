// Applying a chosen fan in the running program, and the fan's production
// pass: on real fan pages of a copy of the sample installation the user
// computes ("Calcolo"), clicks the rows and prices the unit (F3).
// - An "AT" model carries its mark and its model text; its door code stays
//   its wheel.
// - A ZIEHL ABEGG fan whose article has no row in the fan table, and whose
//   wheel the built-in table does not hold, takes the sizes FANSELECT gave
//   for it, which its result row keeps in hidden columns.
// - A GEBHARDT fan on the return branch of a unit that sizes its return
//   height itself may be up to 2.5 times the branch's height.
// - The production pass draws the fan in its side and plan views, each with
//   the sizes of that view, and gives the fan its own sizes back.

#include "FanPageFixture.h"

#include "app/DlgStart.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>
#include <map>

namespace {

class FanApplyStepsAppTest : public qv::test::FanPageTest {
protected:
    // The program with the given files of the sample's installation folder
    // linked into its own, and the given changes made to its databases.
    void startWith(const QStringList &files, const QStringList &machines = {}, const QStringList &templates = {})
    {
        start([&](qv::test::Installation &inst) {
            root = inst.root();
            qv::test::linkSampleFiles(inst.root(), files);
            if (!machines.isEmpty())
                inst.exec(QStringLiteral("macchine"), machines);
            if (!templates.isEmpty())
                inst.exec(QStringLiteral("template"), templates);
        });
    }
    // The page of every coil, plate and wheel of the unit calculated; a
    // coil the template gives no rows has four rows typed in.
    void calculateTheOtherSections()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 22 && s->m_nTipo != 23 && s->m_nTipo != 3 && s->m_nTipo != 4)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            if (s->m_nTipo == 22 || s->m_nTipo == 23) {
                ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
                continue;
            }
            auto *p = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(p, nullptr) << i;
            p->CalcButton()->click();
            auto *rows = qobject_cast<QLineEdit *>(p->Control(1010));
            if (!s->IsCalcolata() && rows) {
                rows->selectAll();
                QTest::keyClick(rows, Qt::Key_Backspace);
                QTest::keyClicks(rows, QStringLiteral("4"));
                p->CalcButton()->click();
            }
            ASSERT_TRUE(s->IsCalcolata()) << i << " " << boxes().toStdString();
        }
    }
    // "Start...", Korvin, 3,000 m3/h, the first size; the plate and the
    // coils calculated on their pages.
    void korvinUnit()
    {
        newKorvinUnit(QStringLiteral("3000"));
        ASSERT_EQ(unit().SERIEMAC, 10);
        frame->resize(1400, 900);
        frame->show();
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(calculateTheOtherSections());
    }
    // "Apri template": Brenvik M at 5,000 m3/h, size 7, the supply and
    // extract unit (its return branch stands on the supply branch); the
    // wheel and the coils calculated on their pages.
    void stackedBrenvikUnit(const QString &returnFlow = QString())
    {
        frame->resize(1400, 900);
        frame->show();
        qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("5000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            if (!returnFlow.isEmpty()) {
                for (QTreeWidgetItem *item : d->tree()->findItems(QStringLiteral("Brenvik M mandata e ripresa"),
                                                                  Qt::MatchExactly | Qt::MatchRecursive))
                    d->tree()->setCurrentItem(item);
                auto *e = qobject_cast<QLineEdit *>(d->control(1026));
                e->clear();
                QTest::keyClicks(e, returnFlow);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("7"))
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item :
                 d->tree()->findItems(QStringLiteral("Brenvik M mandata e ripresa"), Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_EQ(unit().SERIEMAC, 1);
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(calculateTheOtherSections());
    }
    // The entry of an article in the last search of the installation's
    // ZIEHL ABEGG library, as its select command gives it.
    QString ziehlEntry(const QString &article)
    {
        QLibrary lib(root + QStringLiteral("/libziehlabegg.so"));
        using Command = const unsigned short *(*)(const unsigned short *);
        auto command = reinterpret_cast<Command>(lib.resolve("ZiehlFanSelect"));
        EXPECT_NE(command, nullptr) << lib.errorString().toStdString();
        if (!command)
            return {};
        const QString request = QStringLiteral("{\"cmd\" : \"select\",\t\t\t\t\t \"article_no\" : \"%1\"}").arg(article);
        const unsigned short *answer = command(reinterpret_cast<const unsigned short *>(request.utf16()));
        return answer ? QString::fromUtf16(reinterpret_cast<const char16_t *>(answer)) : QString();
    }
    static double jsonNumber(const QString &object, const QString &key)
    {
        const QRegularExpression re(QStringLiteral("\"%1\"\\s*:\\s*\"([^\"]*)\"").arg(QRegularExpression::escape(key)));
        const QRegularExpressionMatch m = re.match(object);
        EXPECT_TRUE(m.hasMatch()) << key.toStdString() << " in " << object.left(200).toStdString();
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    }
    // The size marks of a model name that move its door code by 1000.
    static bool sizeMark(const QString &d)
    {
        return (d.contains(QLatin1String("-9")) && !d.contains(QLatin1String("12-9"))) || d.contains(QLatin1String("-10"))
               || d.contains(QLatin1String("-12")) || d.contains(QLatin1String("-15")) || d.contains(QLatin1String("-18"))
               || d.contains(QLatin1String("-25")) || d.contains(QLatin1String("-28"));
    }
    // The modules of the unit as F3 divided it, handed to the production pass.
    void productionPass() { unit().BuildModuleCadObjects(); }
};

// NICOTRA: every model carries its text for the production data; an "AT"
// model its mark, and its door code stays its wheel even with a size mark
// in its name. A FERRARI fan chosen after it carries neither.
TEST_F(FanApplyStepsAppTest, AtModelsCarryTheirMarkAndTextAndKeepTheirWheelAsDoorCode)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libnicotra.so"), QStringLiteral("FANS")});
    ASSERT_NO_FATAL_FAILURE(brenvikFanUnit());
    ASSERT_NO_FATAL_FAILURE(openFanPage(fan));
    ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Nicotra));
    const int rows = page->Results()->rowCount();
    ASSERT_GT(rows, 1) << page->MessageText().toStdString();
    int atMarked = 0, other = 0;
    for (int r = 1; r <= rows; ++r) {
        chooseRow(r);
        ASSERT_EQ(fan->SELPOS, r);
        const QString d = fan->DATIVENT.descrizione;
        const std::string what = d.toStdString();
        EXPECT_EQ(fan->TESTOAT, d) << what;
        if (d.contains(QLatin1String("AT"))) {
            EXPECT_EQ(fan->CODICEAT, -99) << what;
            EXPECT_EQ(fan->DIAMPORTA, fan->DATIVENT.DIAM) << what;
            EXPECT_GT(fan->DIAMPORTA, 0) << what;
            if (sizeMark(d))
                ++atMarked;
        } else {
            EXPECT_EQ(fan->CODICEAT, 0) << what;
            const bool mark = !d.contains(QLatin1String("TIC")) && sizeMark(d);
            EXPECT_EQ(fan->DIAMPORTA, fan->DATIVENT.DIAM + (mark ? 1000 : 0)) << what;
            ++other;
        }
    }
    ASSERT_GT(atMarked, 0) << "no AT model with a size mark listed";
    // F3 prices the unit with the last AT model chosen.
    ASSERT_NO_FATAL_FAILURE(priceUnit());

    ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Ferrari));
    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
    chooseRow(1);
    EXPECT_EQ(fan->marca, int(CVentMandata::Ferrari));
    EXPECT_EQ(fan->CODICEAT, 0);
    EXPECT_TRUE(fan->TESTOAT.isEmpty()) << fan->TESTOAT.toStdString();
    ASSERT_NO_FATAL_FAILURE(priceUnit());
}

// Korvin, ZIEHL ABEGG, on a copy whose fan table holds no ZIEHL ABEGG row:
// each result row keeps the sizes and weight FANSELECT gave in its hidden
// columns 10 to 14; a fan whose wheel the built-in table holds takes that
// table, any other the row's height, base and length; every fan weighs what
// FANSELECT gave.
TEST_F(FanApplyStepsAppTest, ZiehlAbeggFansWithoutATableRowTakeFanselectsSizesFromTheirResultRow)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("FANS"), QStringLiteral("libziehlabegg.so")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1"),
               QStringLiteral("DELETE FROM [ventilatori GEBHARDT] WHERE CODE LIKE '%/A01'")});
    ASSERT_NO_FATAL_FAILURE(korvinUnit());
    // The wheels of the program's plug-fan table.
    const std::map<int, std::pair<int, int>> plugTable{{225, {288, 422}},  {250, {288, 422}},   {280, {300, 503}},
                                                       {315, {300, 503}},  {355, {385, 653}},   {400, {385, 653}},
                                                       {450, {465, 653}},  {500, {465, 813}},   {560, {660, 813}},
                                                       {630, {660, 813}},  {710, {750, 1023}},  {800, {750, 1023}},
                                                       {900, {950, 1264}}, {1000, {950, 1264}}, {1120, {1200, 1264}}};
    const int reduction = int(std::trunc(GetOptionValue(QStringLiteral("RIDUZIONEANTIVIBRANTE"))));
    int fromRow = 0;
    const QList<CVentMandata *> fans = this->fans();
    for (CVentMandata *f : fans) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
        ASSERT_NO_FATAL_FAILURE(compute());
        for (int c = CVentilView::ColDim1; c <= CVentilView::ColDim3; ++c)
            EXPECT_TRUE(page->Results()->isColumnHidden(c)) << c;
        for (int r = 1; r <= page->Results()->rowCount(); ++r) {
            chooseRow(r);
            const QString article = fan->DATIVENT.codice.trimmed();
            const std::string what = article.toStdString();
            const QString entry = ziehlEntry(article);
            ASSERT_FALSE(entry.contains(QLatin1String("ERROR_JSON"))) << what << " " << entry.toStdString();
            const double width = jsonNumber(entry, QStringLiteral("INSTALLATION_WIDTH_MM"));
            const double height = jsonNumber(entry, QStringLiteral("INSTALLATION_HEIGHT_MM"));
            const double length = jsonNumber(entry, QStringLiteral("INSTALLATION_LENGTH_MM"));
            const double weight = jsonNumber(entry, QStringLiteral("ZA_WEIGHT"));
            ASSERT_GT(width, 0) << what;
            ASSERT_GT(length, 0) << what;
            ASSERT_GT(weight, 0) << what;
            // The row's columns: dimension values 1, 2, 4, 5 and 3.
            EXPECT_DOUBLE_EQ(page->CellNumber(r, 10), width) << what;
            EXPECT_DOUBLE_EQ(page->CellNumber(r, 11), height) << what;
            EXPECT_DOUBLE_EQ(page->CellNumber(r, 12), weight) << what;
            EXPECT_DOUBLE_EQ(page->CellNumber(r, 13), 0.0) << what;
            EXPECT_DOUBLE_EQ(page->CellNumber(r, 14), length) << what;
            EXPECT_DOUBLE_EQ(fan->PESOVENT, weight) << what;
            EXPECT_EQ(fan->RAGGIOVENT, fan->DATIVENT.DIAM / 2) << what;
            // The fan keeps FANSELECT's frequencies, nozzle factor and
            // pressure, and air temperature limits.
            EXPECT_DOUBLE_EQ(fan->DATIVENT.frequenza1, jsonNumber(entry, QStringLiteral("ZA_FBP"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.frequenza2, jsonNumber(entry, QStringLiteral("MAX_FREQUENCY"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.frequenzaNominale, jsonNumber(entry, QStringLiteral("NOMINAL_FREQUENCY"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.kFactor, jsonNumber(entry, QStringLiteral("KFACTOR"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.pressioneUgello, jsonNumber(entry, QStringLiteral("CALC_NOZZLE_PRESSURE"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.limite1, jsonNumber(entry, QStringLiteral("MAX_TEMPERATURE_C"))) << what;
            EXPECT_DOUBLE_EQ(fan->DATIVENT.limite2, jsonNumber(entry, QStringLiteral("MIN_TEMPERATURE_C"))) << what;
            EXPECT_GT(fan->DATIVENT.frequenza1, 0.0) << what;
            EXPECT_GT(fan->DATIVENT.kFactor, 0.0) << what;
            const auto table = plugTable.find(fan->DATIVENT.DIAM);
            if (table != plugTable.end()) {
                EXPECT_EQ(int(fan->LBOCCA), table->second.first - reduction) << what;
                EXPECT_EQ(int(fan->ALTVENT), table->second.second) << what;
            } else {
                EXPECT_EQ(int(fan->ALTVENT), int(height)) << what;
                EXPECT_EQ(fan->LBASEMOT, int(width)) << what;
                EXPECT_EQ(fan->LHORZ, int(length)) << what;
                ++fromRow;
            }
        }
        chooseRow(1);
    }
    ASSERT_FALSE(fans.isEmpty());
    EXPECT_GT(fromRow, 0) << "no fan took its result row's sizes";
    ASSERT_NO_FATAL_FAILURE(priceUnit());

}

// NICOTRA G2L on the Brenvik M supply and extract unit (the AT table's
// sizes; the outlet along the unit): the production pass over F3's modules
// draws the side view with the outlet side's length and height, the plan
// view with the housing's length and the same height, sets the outlet
// values the drawing reads, and leaves the fan its side view, so F3 prices
// the unit as before.
TEST_F(FanApplyStepsAppTest, TheProductionPassDrawsTheFanInBothViewsAndGivesItItsSizesBack)
{
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"),
               QStringLiteral("libnicotra.so"), QStringLiteral("FANS")},
              {QStringLiteral("DELETE FROM [DIMENSIONI VENTILATORI] WHERE CODICE LIKE 'AT %G2L'")},
              {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 23 WHERE IDSezOfferta = 2003"),
               QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 2003")});
    ASSERT_NO_FATAL_FAILURE(stackedBrenvikUnit());
    // Both fans NICOTRA, the first row; the first fan a G2L fan.
    QList<std::pair<CVentMandata *, CVentilView *>> fans;
    for (CVentMandata *f : this->fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Nicotra));
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        fans.append({f, page});
    }
    ASSERT_EQ(fans.size(), 2);
    fan = fans.first().first;
    page = fans.first().second;
    int g2l = -1;
    for (int r = 1; r <= page->Results()->rowCount() && g2l < 0; ++r)
        if (page->CellText(r, CVentilView::ColDescr).contains(QLatin1String("G2L")))
            g2l = r;
    ASSERT_GE(g2l, 1) << "no G2L fan listed";
    chooseRow(g2l);
    ASSERT_EQ(fan->TIPOCOSTRUTTIVO, 10);
    ASSERT_GE(fan->INDICETAB, 0);
    ASSERT_EQ(fan->GetValAccessorio(52), 148);
    // F3 twice: the second pricing stands on the casing the first one built.
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    const int length = fan->LHORZ;
    const double height = fan->ALTVENT;
    const int sectionLength = fan->GetLunghezza();
    const double weight = unit().GetPesoTotale();
    ASSERT_EQ(length, fan->QUOTATAB3);
    ASSERT_EQ(int(height), fan->QUOTATAB4 - fan->QUOTATAB1);
    const int offset = fan->DISPBOCCAX;

    productionPass();
    const CVentMandata::ProductionOutlet &p = fan->m_produzione;
    ASSERT_EQ(p.views, 2);
    EXPECT_EQ(p.viewLength[0], fan->QUOTATAB3);
    EXPECT_DOUBLE_EQ(p.viewHeight[0], fan->QUOTATAB4 - fan->QUOTATAB1);
    EXPECT_DOUBLE_EQ(p.viewHeight[1], p.viewHeight[0]);
    EXPECT_GT(p.viewLength[1], fan->QUOTATAB5);
    EXPECT_NE(p.viewLength[1], p.viewLength[0]);
    // The outlet values the drawing reads.
    EXPECT_FALSE(p.gebhardtPlug);
    EXPECT_EQ(p.diameter, fan->DATIVENT.DIAM);
    EXPECT_DOUBLE_EQ(p.length, length);
    EXPECT_EQ(p.slideOverhang, int(GetOptionValue(QStringLiteral("SBORDOSLITTA"))));
    EXPECT_EQ(p.margin1, 50);
    EXPECT_EQ(p.margin2, 50);
    EXPECT_EQ(p.margin3, 100);
    EXPECT_DOUBLE_EQ(p.omegaX, GetOptionValue(QStringLiteral("DISPOMEGABOCCAVENTX")));
    EXPECT_DOUBLE_EQ(p.omegaY, GetOptionValue(QStringLiteral("DISPOMEGABOCCAVENTY")));
    EXPECT_FALSE(p.roofDamper);
    EXPECT_GE(p.moduleStart, 0.0);
    // An outlet along the unit keeps its offset.
    EXPECT_EQ(fan->DISPBOCCAX, offset);
    // The fan keeps its own sizes: F3 again gives the same length and weight.
    EXPECT_EQ(fan->LHORZ, length);
    EXPECT_DOUBLE_EQ(fan->ALTVENT, height);
    ASSERT_NO_FATAL_FAILURE(priceUnit());
    EXPECT_EQ(fan->LHORZ, length);
    EXPECT_EQ(fan->GetLunghezza(), sectionLength);
    EXPECT_DOUBLE_EQ(unit().GetPesoTotale(), weight);
}


// GEBHARDT (on a copy whose maker flags list it; its service started by the
// page) on the Brenvik M supply and extract unit stored with its return
// branch on the supply branch, its return part a fan and a coil before the
// wheel, and its extract fan on the upper level after it, on the return path
// too; the unit's return-height setting chosen in "Selezione grandezza".
// Every fan is computed on its page: each wheel the service gives stays
// within 1.25 times the width of the fan's branch and within 1.25 times its
// height, or 2.5 times for a return fan of the unit that sizes its return
// height itself.
class GebhardtReturnHeightTest : public FanApplyStepsAppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GebhardtReturnHeightTest, AReturnFanOfAUnitThatSizesItsReturnHeightMayBeTwiceAsHigh)
{
    const bool optimised = GetParam();
    startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV"),
               QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so"), QStringLiteral("FANS")},
              {QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")},
              {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 23 WHERE IDSezOfferta = 2003"),
               QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 2003"),
               QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 21 WHERE IDSezOfferta = 2001"),
               QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 3 WHERE IDSezOfferta = 2002"),
               QStringLiteral("UPDATE OFFERTE_RIGHE SET Verticale = 1 WHERE IDOfferRighe = 20")});
    ASSERT_NO_FATAL_FAILURE(stackedBrenvikUnit(QStringLiteral("4000")));
    // "Selezione grandezza": the return height sized by the unit, or not.
    bool seen = false;
    qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
        seen = true;
        auto *box = w->page1()->controlAs<QAbstractButton>(1105);
        if (box && box->isChecked() != optimised)
            box->click();
        qv::test::pressOk(w);
        if (w->isVisible())
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    command(32774);
    ASSERT_TRUE(seen);
    ASSERT_NO_FATAL_FAILURE(calculateTheOtherSections());
    ASSERT_EQ(unit().OTTIMIZZAHRIPRESA != 0, optimised);
    int returnFans = 0, supplyFans = 0;
    for (CVentMandata *f : fans()) {
        ASSERT_NO_FATAL_FAILURE(openFanPage(f));
        const int i = f->m_nPosizione - 1;
        ASSERT_NO_FATAL_FAILURE(chooseKeptMaker(CVentMandata::Gebhardt));
        ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString() << boxes().toStdString();
        const bool onReturn = fan->m_bRipresa != 0 || (fan->ISRIPRESA && unit().Verticale);
        const double height = unit().GetAltezzaAt(fan->m_nPosizione);
        const double width = unit().GetBaseAt(fan->m_nPosizione);
        const double factor = optimised && onReturn ? 2.5 : 1.25;
        int largest = 0;
        for (int k = 0; k < page->CandidateCount(); ++k) {
            const int d = page->Candidate(k).DIAM;
            largest = std::max(largest, d);
            EXPECT_LE(d, factor * height) << i << " " << d;
            EXPECT_LE(d, 1.25 * width) << i << " " << d;
        }
        EXPECT_GT(largest, 0) << i;
        ++(onReturn ? returnFans : supplyFans);
    }
    EXPECT_EQ(returnFans, 2);
    EXPECT_EQ(supplyFans, 1);
}

INSTANTIATE_TEST_SUITE_P(ReturnHeight, GebhardtReturnHeightTest, ::testing::Values(false, true));

} // namespace
