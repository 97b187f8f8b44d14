// The filters of the clean-room template "Brenvik M filtrazione" (row 24:
// cell-and-bag, activated-carbon, absolute and roll filter before a fan, size
// 5, 6,000 m3/h through a 1050 x 750 passage) and a cell-and-bag filter put
// into the gymnasium unit of 2026-3, in the running program:
// - an option chosen on a filter's page lays the walls out: each page shows
//   its cells, and the unit's price takes each filter's price rows (the
//   "Dettaglio prezzi" prints each filter's section price, worked out here
//   from the sample's rows);
// - a filter whose cell has no price row fails the price: the price sheet
//   names the section and the code, and no box comes up, neither on the sheet's
//   OK nor when the unit is opened again.

#include "GymnasiumFixture.h"
#include "PriceDetailPdf.h"
#include "TemplateUnitFixture.h"

#include "core/Language.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QLabel>
#include <QRegularExpression>
#include <cmath>

namespace {

using qv::test::Installation;

// The user picks a value of an accessory in the page's grid.
void chooseOnPage(CFiltriView *page, int accessory, int value)
{
    qv::SectionGridLogic &grid = page->Grid()->Logic();
    const int row = grid.FindRow(accessory);
    ASSERT_GE(row, 1) << accessory;
    grid.SetCellValue(row, value);
    grid.OnCommand(row, 1, 1);
}

// The section prices that "Dettaglio prezzi" prints, by the section's number
// and name ("1 Filtro a tasche" -> "€ 143.72"; a page number "2 / 6" may
// stand between a section's name and its price).
QMap<QString, QString> sectionPrices(const QString &detail)
{
    QMap<QString, QString> prices;
    static const QRegularExpression head(QStringLiteral("^([0-9]+ [^0-9/ ].*)$"));
    static const QRegularExpression price(QStringLiteral("^Prezzo sezione ?(.*)$"));
    QString section;
    for (const QString &line : detail.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (const QRegularExpressionMatch m = price.match(l); m.hasMatch() && !section.isEmpty()) {
            prices.insert(section, m.captured(1));
            section.clear();
        } else if (const QRegularExpressionMatch h = head.match(l); h.hasMatch()) {
            section = h.captured(1);
        }
    }
    return prices;
}

// F3 and OK on the price sheet; what the sheet showed as the price.
QString priceOnSheet(CMainFrame *frame, const std::function<void(int)> &command)
{
    QString shown;
    frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
        shown = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    return shown;
}

class FilterTemplateTest : public qv::test::TemplateUnitTest {
protected:
    void openFiltration(const std::function<void(Installation &)> &change = {})
    {
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M filtrazione"), 24, change);
    }
    CFiltriView *filterPage(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        return pageOf<CFiltriView>(unit().GetSezione(index));
    }
    std::function<void(int)> commander()
    {
        return [this](int id) { command(id); };
    }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }
};

// The sample's rows at 6,000 m3/h: every filter lays two 490 mm cells side by
// side (the roll two 508 mm strips), each rigid cell in a 610 x 508 x 25 frame
// of 8.50. Whole cells cost the class's price, 490 mm cells 0.88 of it.
TEST_F(FilterTemplateTest, EachFilterPageLaysItsWallOutAndThePriceTakesItsRows)
{
    openFiltration();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
    const struct {
        int index;
        int accessory, value;   // the option chosen on the page (0: none to choose)
        const char *cells;      // the page's summary starts with them
        const char *detail;     // "Dettaglio prezzi"'s section line
        const char *price;      // 2 cells and 2 frames (the carbon filter's 2 prefilter cells too)
    } cases[] = {
        // F9 bags: 2 x 96 x 0.88 + 2 x 8.50.
        {0, CFiltriACellaTasca::AccClasse, 29, "N.2 490 x 592 x 292 - ", "1 Filtro a tasche", "€ 185.96"},
        // Rigid carbon cells with a G4 prefilter: 2 x 95 x 0.88 + 2 x 8.50 + 2 x 11.44.
        {1, CFiltriCarboneAttivo::AccPrefiltro, 511, "N.2 490 x 592 x 292 + N.2 490 x 592 x 48 - ",
         "2 Filtro a carboni attivi", "€ 207.08"},
        // H10 cells: 2 x 150 x 0.88 + 2 x 8.50.
        {2, CFiltriAssoluti::AccClasse, 32, "N.2 490 x 592 x 292 - ", "3 Filtro assoluto", "€ 281.00"},
        // The roll offers no option: its wall comes with the unit's. 2 x 160 x 0.88.
        {3, 0, 0, "N.2 508 x 610 x 50 - ", "4 Filtro a rullo", "€ 281.60"},
    };
    for (const auto &c : cases) {
        CFiltriView *page = filterPage(c.index);
        ASSERT_NE(page, nullptr) << c.index;
        if (c.accessory)
            ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, c.accessory, c.value));
        EXPECT_TRUE(unit().GetSezione(c.index)->IsCalcolata()) << c.index;
    }
    for (const auto &c : cases)
        EXPECT_TRUE(filterPage(c.index)->SummaryLabel()->text().startsWith(QLatin1String(c.cells)))
            << c.index << " " << filterPage(c.index)->SummaryLabel()->text().toStdString();
    calculateEverything();
    m_boxes.clear();
    const QString shown = priceOnSheet(frame, commander());
    ASSERT_TRUE(unit().HasPrice()) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("€ "))) << shown.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();

    const QMap<QString, QString> printed = sectionPrices(qv::test::priceDetailText(frame, commander()));
    for (const auto &c : cases)
        EXPECT_EQ(printed.value(QLatin1String(c.detail)), QString::fromUtf8(c.price)) << c.detail;
}

// The absolute filter's special DOP frame of stainless sheet, chosen on its
// page: neither cells nor cell frames are priced (TELAISEMPREINCLUSI 0); the
// sheet is two faces of the filter's passage (1070 x 770 mm with its
// allowances: 1.65 m2) of 1.5 mm AISI 304 at 11.895 kg/m2 and 4.30 EUR/kg,
// 84.28. The detail prints the sheet with its amount beside it.
TEST_F(FilterTemplateTest, TheDopFramePricesItsSheetAndTheDetailShowsItsAmount)
{
    openFiltration();
    CFiltriView *page = filterPage(2);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, CFiltriAssoluti::AccTelaio, CFiltriAssoluti::TelaioDop));
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, CFiltriAssoluti::AccMatTelaio, 39));
    calculateEverything();
    m_boxes.clear();
    const QString shown = priceOnSheet(frame, commander());
    ASSERT_TRUE(unit().HasPrice()) << shown.toStdString();
    // Two faces of the passage at the filter (m2), at 11.895 kg/m2 and 4.30 EUR/kg.
    const int position = unit().GetSezione(2)->m_nPosizione;
    const double sheet = 2.0 * unit().GetBaseAt(position) * unit().GetAltezzaAt(position) / 1.0e6;
    const QString amount = QStringLiteral("€ %1").arg(std::round(sheet * 11.895 * 4.30 * 100) / 100, 0, 'f', 2);
    const QString detail = qv::test::priceDetailText(frame, commander());
    EXPECT_TRUE(detail.contains(QStringLiteral("Telaio speciale DOP in INOX - Kg di lamiera %1 %2").arg(sheet, 0, 'f', 2).arg(amount)))
        << detail.toStdString();
    EXPECT_EQ(sectionPrices(detail).value(QStringLiteral("3 Filtro assoluto")), amount);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
}

// A filter whose price row goes from the price list after the unit was
// priced and saved: the sheet names the section (with its position) and the
// code in place of the price, the unit has no price, and no box comes up,
// neither on the sheet's OK nor when the saved unit opens again.
class MissingFilterRowTest : public FilterTemplateTest,
                             public ::testing::WithParamInterface<std::pair<const char *, const char *>> {};

TEST_P(MissingFilterRowTest, ThePriceFailsNamingTheSectionAndTheCode)
{
    const QString code = QLatin1String(GetParam().first);
    openFiltration();
    calculateEverything();
    priceOnSheet(frame, commander());
    ASSERT_TRUE(unit().HasPrice()) << boxes();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes();

    m_inst->exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = '%1'").arg(code)});
    const QString expected = UserText(3430105, QString()).arg(QLatin1String(GetParam().second))
                             + QStringLiteral(": Codice prezzo mancante: ") + code;
    for (int pass = 0; pass < 2; ++pass) {
        m_boxes.clear();
        const QString shown = priceOnSheet(frame, commander());
        EXPECT_FALSE(unit().HasPrice());
        EXPECT_EQ(shown.split(QLatin1Char('\n')).value(0), expected) << shown.toStdString();
        EXPECT_EQ(shown.count(code), 1) << shown.toStdString();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
    }

    m_boxes.clear();
    frame->chooseOffer = [offer](int *row) {
        *row = -1;
        return offer;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, offer) << boxes();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
    const QString shown = priceOnSheet(frame, commander());
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(shown.split(QLatin1Char('\n')).value(0), expected) << shown.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
}

INSTANTIATE_TEST_SUITE_P(Filtration, MissingFilterRowTest,
                         ::testing::Values(std::pair{"FR292F7-490x592", "Filtro a tasche [1]"},
                                           std::pair{"TELFTR610x508x25", "Filtro a tasche [1]"},
                                           std::pair{"FC292-490x592", "Filtro a carboni attivi [2]"},
                                           std::pair{"FA292H13-490x592", "Filtro assoluto [3]"},
                                           std::pair{"FRG3-508x610", "Filtro a rullo [4]"}));

// The gymnasium unit (2026-3, size 5) with a cell-and-bag filter taken from
// the menu: on its page M5 bags and a G4 prefilter of 48 mm panels; the coil
// calculated on its page; F3 prices the unit, and the detail prints the
// filter's section price from the sample's rows: 2 x 55 x 0.88 + 2 x 8.50 +
// 2 x 11.44.
class CellAndBagInAUnitTest : public qv::test::GymnasiumTest {};

TEST_F(CellAndBagInAUnitTest, TheUnitIsPricedWithTheFiltersRows)
{
    openGymnasium();
    const int before = unit().GetNumSezioni();
    // The palette's cell-and-bag filter, put at the unit's end.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(12) | (0xFFFFu << 16), 65000);
    ASSERT_EQ(unit().GetNumSezioni(), before + 1);
    auto *filter = dynamic_cast<CFiltriACellaTasca *>(unit().GetSezione(before));
    ASSERT_NE(filter, nullptr);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(before), 0);
    QCoreApplication::processEvents();
    CFiltriView *filterPage = nullptr;
    for (CFiltriView *p : frame->findChildren<CFiltriView *>())
        if (p->m_pSezione == filter)
            filterPage = p;
    ASSERT_NE(filterPage, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(filterPage, CFiltriACellaTasca::AccClasse, 651));
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(filterPage, CFiltriACellaTasca::AccPrefiltro, 19));
    EXPECT_TRUE(filterPage->SummaryLabel()->text().startsWith(QStringLiteral("N.2 490 x 592 x 292 + N.2 490 x 592 x 48 - ")))
        << filterPage->SummaryLabel()->text().toStdString();

    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    m_boxes.clear();
    const auto run = [this](int id) { command(id); };
    const QString shown = priceOnSheet(frame, run);
    ASSERT_TRUE(unit().HasPrice()) << shown.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QMap<QString, QString> printed = sectionPrices(qv::test::priceDetailText(frame, run));
    EXPECT_EQ(printed.value(QStringLiteral("%1 Filtro a tasche").arg(before + 1)), QStringLiteral("€ 136.68"))
        << QStringList(printed.keys()).join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// Every filter cell the sample's filter table offers (active rows) has its
// row in the sample's price list: a filter page can choose no cell that
// leaves the unit without a price.
TEST(SampleFilterRows, EveryOfferedCellHasItsPriceRow)
{
    const qv::test::Installation inst;
    const QString name = QStringLiteral("filter-rows");
    QStringList missing;
    int offered = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(inst.database(QStringLiteral("macchine")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("ATTACH DATABASE '%1' AS prices").arg(inst.database(QStringLiteral("prezzi")))));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT f.CODICEPREZZO, (SELECT COUNT(*) FROM prices.PREZZI p WHERE "
                                          "p.CODINTERNO = f.CODICEPREZZO) FROM INFOFILTRI f WHERE f.ATTIVO = 1")));
        while (q.next()) {
            ++offered;
            if (q.value(1).toInt() == 0)
                missing << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_GT(offered, 100);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

} // namespace
