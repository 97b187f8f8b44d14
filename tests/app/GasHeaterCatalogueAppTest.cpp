// The gas heater in a catalogue unit (Pradel): its page's model list offers
// the burners the unit's catalogue row lists, and only those; a unit made
// to order lists every burner model.

#include "OfferRoundTripFixture.h"

#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"

#include <QComboBox>
#include <QLabel>

namespace {

class GasHeaterCatalogueAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program on a copy of the sample with the burner model list
    // (TIPOCALCOLOGASHEATER 2) and `burners` (catalogue codes of maker 90)
    // added to every Pradel catalogue row.
    void startWith(const QStringList &burners)
    {
        qv::test::useSampleFolders();
        start([burners](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            QStringList sql{QStringLiteral(
                "UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'TIPOCALCOLOGASHEATER'")};
            for (const QString &code : burners)
                sql << QStringLiteral("INSERT INTO [SEZIONI CATALOGO] (IDMAcchinaCat, Serie, CodVent, CostruttoreVent, "
                                      "SerieVent, NUMVENT) SELECT IDMAcchinaCat, Serie, '%1', 90, 0, 1 "
                                      "FROM [SEZIONI CATALOGO] WHERE Serie = 9 AND CostruttoreVent = 6")
                           .arg(code);
            inst.exec(QStringLiteral("macchine"), sql);
        });
        frame->show();
    }
    // A gas heater added to the unit through the frame, and its page.
    CGasHeater *addHeater(CGasHeaterView **page)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, 41u | (0xFFFFu << 16), 65000);
        QCoreApplication::processEvents();
        auto *gas = section<CGasHeater>();
        if (!gas)
            return nullptr;
        showSection(gas);
        *page = pageOf<CGasHeaterView>(gas);
        return *page ? gas : nullptr;
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
};

TEST_F(GasHeaterCatalogueAppTest, ACatalogueUnitOffersTheBurnersOfItsCatalogueRow)
{
    startWith({QStringLiteral("GG 50"), QStringLiteral("GG 30")});
    newPradelUnit();
    ASSERT_TRUE(unit().m_bCatalogo) << boxes().toStdString();
    CGasHeaterView *page = nullptr;
    CGasHeater *gas = addHeater(&page);
    ASSERT_NE(gas, nullptr) << boxes().toStdString();
    EXPECT_EQ(gas->m_codiciCatalogo, (QStringList{QStringLiteral("GG 50"), QStringLiteral("GG 30")}));
    EXPECT_EQ(items(page->ModelCombo()), gas->m_codiciCatalogo);

    // The second catalogue burner chosen on the page is calculated.
    page->ModelCombo()->setCurrentIndex(1);
    emit page->ModelCombo()->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(gas->MODSEL, QStringLiteral("GG 30"));
    EXPECT_DOUBLE_EQ(gas->POTENZABRUCIATORE, 30.0) << gas->m_nIdCaption << " " << boxes().toStdString();
    EXPECT_TRUE(gas->MODELLO.startsWith(QStringLiteral("GG 30-"))) << gas->MODELLO.toStdString()  << " " << gas->m_nIdCaption;
    EXPECT_EQ(page->ModelLabel()->text(), gas->MODELLO);
}

TEST_F(GasHeaterCatalogueAppTest, ACatalogueRowWithoutBurnersOffersNone)
{
    startWith({});
    newPradelUnit();
    ASSERT_TRUE(unit().m_bCatalogo) << boxes().toStdString();
    CGasHeaterView *page = nullptr;
    CGasHeater *gas = addHeater(&page);
    ASSERT_NE(gas, nullptr) << boxes().toStdString();
    EXPECT_TRUE(gas->m_codiciCatalogo.isEmpty());
    EXPECT_EQ(page->ModelCombo()->count(), 0);
    EXPECT_DOUBLE_EQ(gas->POTENZABRUCIATORE, 0.0);
}

} // namespace
