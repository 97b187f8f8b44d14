// A coil a new unit was saved with, never calculated, comes back as the coil
// that was saved: its row keeps its choice (its rows) and no result figures,
// so that the unit opened again shows a real rating of those rows, or the
// coil not calculated, never stored placeholders or a coil of other rows.

#include "OfferRoundTripFixture.h"

#include "offer/ui/DlgSelectTemplate.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/BatteriaRecuperoView.h"
#include "sections/coils/ui/CoilPageControls.h"

#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class ReopenedUncalculatedCoilTest : public qv::test::OfferRoundTripTest {
protected:
    // "Apri template": Brenvik M at the flow and size key, the named template.
    void openBrenvikTemplate(const char *name, const char *flow, const char *sizeKey, int row)
    {
        bool seen = false;
        qv::test::answerTemplateDialog(QString::fromUtf8(name), QString::fromLatin1(flow), QString::fromLatin1(sizeKey),
                                       &seen);
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().m_idTemplate, row) << boxes().toStdString();
        QCoreApplication::processEvents();
    }
    // "Salva" of the new unit; its offer's id.
    int saveNew()
    {
        save();
        const int offer = unit().IDOffer;
        EXPECT_GT(offer, 0) << boxes().toStdString();
        return offer;
    }
};

// The refrigerant coils of two templates, as "Apri template" makes them:
// the direct-expansion coil (kind 1) and the steam template's condensing
// coil (kind 2).
struct RefrigerantCase {
    const char *name;
    const char *templateName;
    int row;
    int kind;
    const char *table;
};

void PrintTo(const RefrigerantCase &c, std::ostream *os) { *os << c.name; }

class ReopenedRefrigerantCoilTest : public ReopenedUncalculatedCoilTest,
                                    public ::testing::WithParamInterface<RefrigerantCase> {};

// Saved as the template made it, not calculated: the template's coil has no
// rows chosen, so the save writes no coil row (no placeholder result stored);
// opened again, the coil is not calculated, its page shows no outlet and the
// printout says the section is not calculated, never a zero figure.
TEST_P(ReopenedRefrigerantCoilTest, AnUncalculatedCoilStoresNoResultAndComesBackUncalculated)
{
    const RefrigerantCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWithLibraries());
    ASSERT_NO_FATAL_FAILURE(openBrenvikTemplate(c.templateName, "6000", "5", c.row));
    auto *coil = sectionOf<CBatteriaSect>(c.kind);
    ASSERT_NE(coil, nullptr);
    ASSERT_FALSE(coil->IsCalcolata());
    EXPECT_EQ(coil->Ranghi, 0);

    const int offer = saveNew();
    ASSERT_GT(offer, 0);
    QSqlQuery q(offers());
    ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDSezOfferta = ?").arg(QLatin1String(c.table)))));
    q.addBindValue(coil->m_nIdSezOfferta);
    ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toInt(), 0) << c.table;
    q.finish();

    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    coil = sectionOf<CBatteriaSect>(c.kind);
    ASSERT_NE(coil, nullptr);
    EXPECT_FALSE(coil->IsCalcolata());
    showSection(coil);
    CCoilPageControls *page = c.kind == 1 ? static_cast<CCoilPageControls *>(pageOf<CBatteriaEvapView>(coil))
                                          : static_cast<CCoilPageControls *>(pageOf<CBatteriaCondView>(coil));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Label(1052)->text().isEmpty()) << page->Label(1052)->text().toStdString();
    const QString printed = print();
    EXPECT_TRUE(printed.contains(PrintLanguage().GetText(17155))) << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Coils, ReopenedRefrigerantCoilTest,
                         ::testing::Values(RefrigerantCase{"DirectExpansion", "Brenvik M espansione diretta", 22, 1,
                                                           "SEZIONE_BATTERIEEVAP"},
                                           RefrigerantCase{"Condensing", "Brenvik M vapore", 23, 2, "SEZIONE_BATTERIECOND"}),
                         [](const ::testing::TestParamInfo<RefrigerantCase> &info) { return std::string(info.param.name); });

// The run-around template at 12,000 m3/h, size 7, as "Apri template" makes
// it: both coils of the pair not calculated, with the template's rows. Saved
// and opened again, the pair is rated with those rows (the supply coil's page
// rates the stored coils; asking the least efficiency again chose 10), so
// both coils, their models and the bar are the saved unit's, and F3 keeps
// those rows.
TEST_F(ReopenedUncalculatedCoilTest, TheRunAroundPairComesBackWithTheRowsItWasSavedWith)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibraries());
    ASSERT_NO_FATAL_FAILURE(openBrenvikTemplate("Brenvik M recupero a batterie", "12000", "7", 28));
    const auto pair = [this] {
        QList<CBatteriaRecuperoSect *> coils;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<CBatteriaRecuperoSect *>(s))
                coils << c;
        return coils;
    };
    ASSERT_EQ(pair().size(), 2);
    QList<qint16> rows;
    for (CBatteriaRecuperoSect *c : pair()) {
        EXPECT_FALSE(c->IsCalcolata());
        rows << c->Ranghi;
        EXPECT_GT(c->Ranghi, 0);
    }
    const int offer = saveNew();
    ASSERT_GT(offer, 0);
    const QStringList savedBar = bar();

    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    ASSERT_EQ(pair().size(), 2);
    for (int i = 0; i < 2; ++i) {
        CBatteriaRecuperoSect *c = pair().at(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(c->Ranghi, rows.at(i));
        if (c->IsCalcolata()) {
            // The model the pair was rated with names the coil's rows.
            EXPECT_TRUE(c->DescrizioneBatteria.contains(QStringLiteral(" %1R-").arg(rows.at(i)))) << c->DescrizioneBatteria.toStdString();
            EXPECT_EQ(c->RanghiRec, rows.at(1 - i));
        }
    }
    EXPECT_EQ(bar(), savedBar);
    // F3 keeps the pair's rows.
    m_boxes.clear();
    price();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pair().at(i)->Ranghi, rows.at(i));
}

} // namespace

