// A unit opened from the archive builds the pages of its junctions,
// inspections and separators only when they are first shown: the opened
// unit's bar, F3 price and printout are those of the same unit once every
// page is built, a page built late shows the stored choices (and the rows
// they enable), and "Stampa tutte le macchine" builds none of those pages.

#include "OfferRoundTripFixture.h"

#include "core/DBCmdBase.h"
#include "core/KeptStatements.h"
#include "documents/ui/DlgStampaTutti.h"
#include "sections/framework/ui/BaseGrid.h"

namespace {

using qv::test::OfferRoundTripTest;

class LazySectionPagesAppTest : public OfferRoundTripTest {
protected:
    QComboBox *comboOf(int index, int accessory)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        if (!page)
            return nullptr;
        const int row = page->Grid()->Logic().FindRow(accessory);
        return row >= 1 ? qobject_cast<QComboBox *>(page->Grid()->ValueWidget(row)) : nullptr;
    }
    bool rowEnabled(int index, int accessory)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        return page && page->Grid()->Logic().IsAccessorioEnabled(accessory);
    }
    QStringList bar() const
    {
        return {frame->infoBar()->text(1160), frame->infoBar()->text(1162)};
    }
};

// Offer 2026-3's unit row 4: inspection (401), separator (402), junction
// (403), inspection (404), heating coil (405). The first inspection is stored
// with the porthole door (accessory 46, value 104, text 7462 "Porta con
// oblò", price code PORTAOBLO of its master row) and the 230 V lamp
// (accessory 163, value 422, text 7464 "Lampada 230 V", price code LAMPADA);
// the rest of its accessories and the other sections keep their defaults.
TEST_F(LazySectionPagesAppTest, PagesWaitUntilShownAndTheOpenedUnitIsTheSameAsWithEveryPageBuilt)
{
    startProgram();
    run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (4, 401, 46, 104)"));
    run(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (4, 401, 163, 422)"));
    const int builtBefore = frame->m_sectionPagesBuilt;
    reopen(4);
    ASSERT_EQ(unit().IDOfferRighe, 4) << boxes().toStdString();
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    // Only the coil's page is built: it calculates the coil as the unit opens.
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame->m_sectionViews.value(i), nullptr) << i;
    ASSERT_NE(frame->m_sectionViews.value(4), nullptr);
    CBaseSect *inspection = unit().GetSezione(0);
    EXPECT_EQ(inspection->GetValAccessorio(46), 104);
    EXPECT_EQ(inspection->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    EXPECT_EQ(inspection->GetValAccessorio(163), 422);
    EXPECT_EQ(inspection->m_mapAccessori.value(163).priceCode, QStringLiteral("LAMPADA"));

    const QStringList lazyBar = bar();
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    const Currency lazyPrice = unit().m_price;
    const QString lazyPrint = print();
    // The inspection prints its porthole (print text 100100) and its lamp
    // (12101, for value 422), as the section holds them.
    EXPECT_TRUE(lazyPrint.contains(QStringLiteral("Oblò d'ispezione"))) << lazyPrint.toStdString();
    EXPECT_TRUE(lazyPrint.contains(QStringLiteral("Lampada interna 230 V")));
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 1);

    // Each page is built once, when first shown, and shows what is stored.
    for (int i = 0; i < 4; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 2 + i);
        ASSERT_NE(frame->m_sectionViews.value(i), nullptr) << i;
        EXPECT_EQ(frame->viewStack()->currentWidget(), frame->m_sectionViews.value(i)) << i;
    }
    showSection(inspection);
    EXPECT_EQ(frame->m_sectionPagesBuilt - builtBefore, 5);
    QComboBox *door = comboOf(0, 46);
    QComboBox *lamp = comboOf(0, 163);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(door->currentText(), QStringLiteral("Porta con oblò"));
    EXPECT_EQ(lamp->currentText(), QStringLiteral("Lampada 230 V"));
    EXPECT_EQ(inspection->GetValAccessorio(46), 104);
    EXPECT_EQ(inspection->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    // The second inspection keeps its defaults: the standard door (102,
    // "Porta standard") and no lamp (420, "Senza lampada").
    EXPECT_EQ(comboOf(3, 46)->currentText(), QStringLiteral("Porta standard"));
    EXPECT_EQ(comboOf(3, 163)->currentText(), QStringLiteral("Senza lampada"));
    // The pressure-tight door (164) is a row the master data offers disabled.
    EXPECT_FALSE(rowEnabled(0, 164));
    EXPECT_FALSE(frame->document()->IsModified());

    // With every page built the unit is the same.
    EXPECT_EQ(bar(), lazyBar);
    price();
    EXPECT_EQ(unit().m_price, lazyPrice) << sheetText.toStdString();
    expectSamePages(print(), lazyPrint);
}

// The accessories of a kind are read from the common database once and kept
// while its file stays the same: opening the unit again prepares no kept
// statement anew (each was kept on its connection by the first open) and
// reads the same choices; a change of the file is read by the next open.
// Sample rows: the inspection's door (accessory 46) offers the standard door,
// value 102, its default, without a price code (CODPREZZO ''); the test gives
// value 102 the price code PORTAOBLO of the porthole door.
TEST_F(LazySectionPagesAppTest, AKindsAccessoriesAreKeptUntilTheirDatabaseChanges)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    const int prepared = qv::KeptStatementsPrepared();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    EXPECT_EQ(qv::KeptStatementsPrepared(), prepared);
    EXPECT_EQ(unit().GetSezione(3)->GetValAccessorio(46), 102);
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QString());

    QSqlQuery change(QSqlDatabase::database(g_dsCommonInfo.connectionName(), false));
    ASSERT_TRUE(change.exec(qv::sqlFor(change, QStringLiteral("UPDATE ACCESSORI SET CODPREZZO = 'PORTAOBLO' "
                                                              "WHERE IDValAccessorio = 102"))));
    reopen(4);
    EXPECT_EQ(unit().GetSezione(3)->GetValAccessorio(46), 102);
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
    showSection(unit().GetSezione(3));
    EXPECT_EQ(unit().GetSezione(3)->m_mapAccessori.value(46).priceCode, QStringLiteral("PORTAOBLO"));
}

// A section deleted before its page was built goes with its stand-in; the
// pages built afterwards are those of the sections at their new places.
TEST_F(LazySectionPagesAppTest, ASectionDeletedBeforeItsPageWasBuiltLeavesTheOthersInOrder)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4}));
    ASSERT_EQ(frame->m_pageStandIns.size(), 4);
    frame->OnDeleteSection(3);
    ASSERT_EQ(types(), (QList<int>{26, 42, 25, 4}));
    EXPECT_EQ(frame->m_pageStandIns.size(), 3);
    ASSERT_EQ(frame->m_sectionViews.size(), 4);
    for (int i = 0; i < 4; ++i) {
        showSection(unit().GetSezione(i));
        EXPECT_EQ(CMainFrame::SectionOf(frame->m_sectionViews.value(i)), unit().GetSezione(i)) << i;
    }
    EXPECT_TRUE(frame->m_pageStandIns.isEmpty());
}

// "Stampa tutte le macchine" of offer 2026-31 (unit A: inspection,
// separator; unit B: inspection, separator, inspection) loads each unit
// without building a page of its sections: five sections, no page.
TEST_F(LazySectionPagesAppTest, PrintAllBuildsNoPageOfJunctionsInspectionsAndSeparators)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    frame->OnOpenOfferById(31);
    ASSERT_EQ(unit().m_righeOfferta.size(), 2);
    const int builtBefore = frame->m_sectionPagesBuilt;
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1169)->setChecked(true);
        d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
        d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
        d.accept();
        return d.result();
    };
    command(32831);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    EXPECT_EQ(text.count(QStringLiteral("Separatore")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Ispezione")), 3);
    EXPECT_EQ(frame->m_sectionPagesBuilt, builtBefore);
}

} // namespace
