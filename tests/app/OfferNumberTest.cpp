// The first save of a new offer from the main window asks for its number in
// the offer-number dialog: Cancel stores nothing, OK stores the number typed.

#include "FrameFixture.h"
#include "Installation.h"
#include "core/SqlDialect.h"
#include "offer/ui/DlgNumeroOfferta.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace frametest;

namespace {

// A statement that fails or returns no row gives -999, which no COUNT can equal; a NULL value
// would read as 0.
int countOf(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -999;
}

} // namespace

TEST_F(FrameTest, FirstSaveOfANewOfferAsksForItsNumber)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    qv::OfferNumberDialog() = nullptr;   // the main window's own dialog
    frame->OnNewOffer();
    build({3});
    const int year = QDate::currentDate().year();
    // Read before any save, because a stored offer would move the maximum. With 12 as the year's
    // highest PROGR this gives 13; COALESCE makes it 1 for a year without offers.
    const int proposed =
        countOf(connection, QStringLiteral("SELECT COALESCE(MAX(PROGR), 0) + 1 FROM OFFERTE WHERE ANNO = %1").arg(year));
    const int offers = countOf(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE"));

    QString shown;
    // Set up before OnSaveOffer, since the modal dialog opens and must be answered inside that
    // call.
    qv::test::whenModal<CDlgNumeroOfferta>([&shown](CDlgNumeroOfferta *d) {
        shown = d->numberEdit()->text();
        d->cancelButton()->click();
    });
    frame->OnSaveOffer();
    EXPECT_EQ(shown, QString::number(proposed));
    // After Cancel the unit must still count as new and unsaved, so that the next save asks again.
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_TRUE(unit().m_bNuovaOfferta);
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")), offers);
    EXPECT_TRUE(doc.IsModified());

    qv::test::whenModal<CDlgNumeroOfferta>([](CDlgNumeroOfferta *d) {
        d->numberEdit()->setText(QStringLiteral("57"));
        d->okButton()->click();
    });
    frame->OnSaveOffer();
    // An assertion that ends the test, because the queries below are built with this id.
    ASSERT_NE(unit().IDOffer, -1);
    EXPECT_EQ(unit().PROGR, 57);
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(unit().IDOffer)), 57);
    EXPECT_FALSE(doc.IsModified());

    // Saved again: no dialog, the same offer and its one unit row.
    frame->OnSaveOffer();
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(unit().IDOffer)), 1);
    // Three saves add one row: none on Cancel, one on OK, none on the repeat.
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT COUNT(*) FROM OFFERTE")), offers + 1);
}

TEST_F(FrameTest, ReopenedUnitKeepsItsSectionsOwnLengths)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3, 9});
    ASSERT_EQ(unit().GetNumSezioni(), 2);
    // Only the second section gets a length; the first keeps -1, so a value lost, shared or
    // swapped on reopening shows up below.
    unit().GetSezione(1)->m_nLunghezzaForzata = 720;
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1);

    // Starting another offer first makes the lengths checked below come from the stored rows, not
    // from the unit still in memory.
    frame->OnNewOffer();
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_EQ(unit().GetNumSezioni(), 2);
    EXPECT_EQ(unit().GetSezione(0)->m_nLunghezzaForzata, -1);
    EXPECT_EQ(unit().GetSezione(1)->m_nLunghezzaForzata, 720);
}
