// Sections priced by the price list's rows of their kind and size in the
// running program: the gymnasium unit of the sample offer 2026-3 (Brenvik M,
// size 5) prices its droplet separator, its junction and its heating coil
// (calculated on its page by the DBM calculation, which gives no price of
// its own) from BATTERIASEP5, JUNCTIONAHU5 and BATTERIACALDA5. A row taken
// out of the list fails the price with one message that names the section
// and the code, shown by F3 and never while the offer opens.

#include "GymnasiumFixture.h"
#include "PriceDetailPdf.h"

#include "core/Language.h"
#include "offer/ui/DlgPrezzi.h"
#include "app/MainFrame.h"

namespace {

class SectionPriceAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        QCoreApplication::processEvents();
    }
    // F3: the price sheet computes and shows the price (or why there is
    // none); the user leaves it with OK or Annulla.
    void price(bool ok = true)
    {
        sheetText.clear();
        frame->runPriceSheet = [this, ok](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            if (ok)
                sheet.OnOK();
            else
                sheet.OnCancel();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
    double listPrice(const char *code) const
    {
        const QVariant v = m_inst->scalar(QStringLiteral("prezzi"),
                                          QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = '%1'").arg(QLatin1String(code)));
        EXPECT_TRUE(v.isValid()) << code;
        return v.toDouble();
    }
    CBaseSect *ofKind(int type) { return sectionOf<CBaseSect>(type); }
    // The amount of the section's price line that carries the code.
    static double lineOf(CBaseSect *s, const QString &code)
    {
        for (const CQuotaLamiera &part : std::as_const(s->m_aLamiere))
            if (part.codPrezzo == code && part.flags54[0])
                return part.costo.toDouble();
        return -1;
    }
    double sectionPrice(CBaseSect *s)
    {
        Currency own;
        EXPECT_TRUE(s->GetPrice(own, 0)) << s->m_strPrezzoMancante.toStdString();
        return own.toDouble();
    }

    QString sheetText;
};

TEST_F(SectionPriceAppTest, SeparatorJunctionAndDbmCoilArePricedFromTheirListRows)
{
    openGymnasium();
    calculateCoil();
    price();
    COffer &u = unit();
    ASSERT_TRUE(u.HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();

    // The separator section is its list row and nothing else.
    CBaseSect *separator = ofKind(42);
    ASSERT_NE(separator, nullptr);
    EXPECT_DOUBLE_EQ(sectionPrice(separator), listPrice("BATTERIASEP5"));
    EXPECT_DOUBLE_EQ(lineOf(separator, QStringLiteral("=@PRICESEP@")), listPrice("BATTERIASEP5"));
    // The junction: its list row besides its sheet-metal parts.
    CBaseSect *junction = ofKind(25);
    ASSERT_NE(junction, nullptr);
    EXPECT_DOUBLE_EQ(lineOf(junction, QStringLiteral("=@PRICEGSMM@")), listPrice("JUNCTIONAHU5"));
    EXPECT_NEAR(sectionPrice(junction), listPrice("JUNCTIONAHU5") + junction->m_prezzoLamiere.toDouble(), 1e-9);
    // The coil's own line is the list's heating coil of size 5, once per
    // coil, with the coil's description; the section adds its sheet metal.
    ASSERT_EQ(coil->m_nTipo, 4);
    ASSERT_LE(coil->COSTRUTTORE, 1);
    ASSERT_GE(coil->m_aPrezzi.size(), 3);
    EXPECT_DOUBLE_EQ(coil->m_aPrezzi.at(1).prezzo.toDouble(), listPrice("BATTERIACALDA5"));
    EXPECT_DOUBLE_EQ(coil->m_aPrezzi.at(1).qta, coil->NBatt);
    EXPECT_FALSE(coil->m_aPrezzi.at(1).testoRiga.isEmpty());
    EXPECT_GE(sectionPrice(coil), listPrice("BATTERIACALDA5") * coil->NBatt);
}

// Each of the three rows taken out of the list in turn: the offer opens
// without a box, F3 leaves the unit without a price and says once which
// section misses which code; leaving the sheet (OK or Annulla) says it no
// more.
TEST_F(SectionPriceAppTest, AMissingListRowFailsThePriceNamingSectionAndCode)
{
    struct Case {
        const char *code;
        int kind;
    };
    for (const Case c : {Case{"BATTERIASEP5", 42}, Case{"JUNCTIONAHU5", 25}, Case{"BATTERIACALDA5", 4}})
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.code) + (ok ? " OK" : " Annulla"));
            openGymnasium(QString(), [&c](qv::test::Installation &inst) {
                inst.exec(QStringLiteral("prezzi"),
                          {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = '%1'").arg(QLatin1String(c.code))});
            });
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
            calculateCoil();
            price(ok);
            EXPECT_FALSE(unit().HasPrice());
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
            const QString name = CBaseSect::GetTypeName(ofKind(c.kind), 0);
            EXPECT_TRUE(sheetText.contains(name)) << sheetText.toStdString();
            EXPECT_TRUE(sheetText.contains(QLatin1String(c.code))) << sheetText.toStdString();
            EXPECT_EQ(sheetText.count(QLatin1String(c.code)), 1) << sheetText.toStdString();
            if (ok) {
                // The price detail shows the section's reason where its price
                // goes, never a failure amount.
                const QString detail = qv::test::priceDetailText(frame, [this](int id) { command(id); });
                EXPECT_TRUE(detail.contains(QStringLiteral("Codice prezzo mancante: ") + QLatin1String(c.code)))
                    << detail.toStdString();
                EXPECT_FALSE(detail.contains(QStringLiteral("-1.00"))) << detail.toStdString();
                m_boxes.clear();   // the detail of an unpriced unit says why in a box
            }
            TearDown();
        }
}

// A Brenvik M unit fresh from the wizard has no sections yet: F3 says that
// it has nothing to price instead of showing an empty amount.
TEST_F(SectionPriceAppTest, AnEmptyUnitSaysItHasNoSections)
{
    start();
    newUnitFromStart(1043, qv::test::WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
    ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
    ASSERT_EQ(unit().GetNumSezioni(), 0);
    price();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(sheetText, UserText(60410, QString())) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

} // namespace
