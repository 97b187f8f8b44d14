// The offer-number, revision-number and order-request dialogs, driven like a user.

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"
#include "offer/ui/DlgCommessa.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class OfferDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionStore();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dialogs"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE OFFERTE (IDOffer INTEGER PRIMARY KEY, ANNO SMALLINT, PROGR SMALLINT)"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO OFFERTE (ANNO, PROGR) VALUES (2026, 7), (2025, 8)"))));
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dialogs"));
        ResetOptionStore();
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QSqlDatabase m_db;
    qv::MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(OfferDialog, OfferNumberAlreadyUsedInTheYearIsRefused)
{
    OptionValues.insert(QStringLiteral("CHECKNUMEROUNIVOCOEURO"), 1);
    CDlgNumeroOfferta dialog(m_db, 2026);
    dialog.m_numero = 9;
    dialog.UpdateControls();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), qv::OfferText(12520));
    EXPECT_EQ(dialog.label1164()->text(), qv::OfferText(28010));
    EXPECT_TRUE(dialog.label1165()->text().isEmpty());
    EXPECT_FALSE(dialog.testEdit()->isVisible());
    EXPECT_EQ(dialog.numberEdit()->text(), QStringLiteral("9"));

    type(dialog.numberEdit(), QStringLiteral("7"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.texts(), QStringList{qv::OfferText(156985)});

    // The number of another year is free.
    type(dialog.numberEdit(), QStringLiteral("8"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_numero, 8);
}

TEST_F(OfferDialog, WithoutTheCheckAUsedNumberIsAccepted)
{
    CDlgNumeroOfferta dialog(m_db, 2026);
    dialog.show();
    type(dialog.numberEdit(), QStringLiteral("7"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_numero, 7);
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST_F(OfferDialog, AskGivesTheNumberOrNothing)
{
    const auto answer = [](bool ok, const QString &text) {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->numberEdit()->text(), QStringLiteral("8"));
            if (!text.isEmpty()) {
                dialog->numberEdit()->selectAll();
                QTest::keyClicks(dialog->numberEdit(), text);
            }
            QTest::mouseClick(ok ? dialog->okButton() : dialog->cancelButton(), Qt::LeftButton);
        });
    };
    const int proposed = qv::NextOfferNumber(m_db, 2026);
    answer(true, QStringLiteral("12"));
    EXPECT_EQ(CDlgNumeroOfferta::Ask(m_db, 2026, proposed), std::optional<int>(12));
    answer(false, {});
    EXPECT_EQ(CDlgNumeroOfferta::Ask(m_db, 2026, proposed), std::nullopt);
}

TEST_F(OfferDialog, RevisionTextAndHiddenCancel)
{
    CDlgNumeroRevisione dialog;
    dialog.m_revisione = QStringLiteral("A");
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_EQ(dialog.label1562()->text(), qv::OfferText(12503));
    EXPECT_EQ(dialog.windowTitle(), qv::OfferText(12503));
    EXPECT_EQ(dialog.revisionEdit()->text(), QStringLiteral("A"));
    EXPECT_TRUE(dialog.cancelButton()->isVisible());
    type(dialog.revisionEdit(), QStringLiteral("B, rev. 2"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_revisione, QStringLiteral("B, rev. 2"));

    CDlgNumeroRevisione forced;
    forced.m_bHideCancel = true;
    forced.OnInitDialog();
    forced.show();
    EXPECT_FALSE(forced.cancelButton()->isVisible());
}

TEST(OfferDialogCommessa, UnitLetters)
{
    const std::pair<int, const char *> cases[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"},
                                                  {52, "AZ"}, {53, "AAA"}, {79, "AAAA"}, {0, ""}};
    for (const auto &[position, letters] : cases)
        EXPECT_EQ(CDlgCommessa::UnitLetters(position), QLatin1String(letters)) << position;
    EXPECT_EQ(CDlgCommessa::UnitNumber(12, 2026, 3), QStringLiteral("0012-26/C"));
}

TEST(OfferDialogCommessa, TwentyEightUnitsAreNumberedAToZThenAAAndAB)
{
    QList<qv::UnitListEntry> units;
    for (int p = 1; p <= 28; ++p)
        units.append(qv::UnitListEntry{100 + p, QStringLiteral("Unit %1").arg(p), p, QStringLiteral("BRM-4"), true});
    CDlgCommessa dialog(units, 5, 2026);
    dialog.show();
    ASSERT_EQ(dialog.grid()->GetRowCount(), 28);
    EXPECT_EQ(dialog.grid()->GetValueRowCol(1, 2), QStringLiteral("0005-26/A"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(26, 2), QStringLiteral("0005-26/Z"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(27, 2), QStringLiteral("0005-26/AA"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(28, 2), QStringLiteral("0005-26/AB"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(3, 3), QStringLiteral("Unit 3"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(3, 4), QStringLiteral("BRM-4"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(3, 5), QStringLiteral("103"));
    EXPECT_EQ(dialog.grid()->GetValueRowCol(0, 3), QStringLiteral("Riferimento"));
    EXPECT_TRUE(dialog.grid()->isColumnHidden(4));
    EXPECT_FALSE(dialog.grid()->isColumnHidden(3));
    for (const qv::UnitListEntry &u : units)
        EXPECT_FALSE(u.selected);   // cleared on opening
}

TEST(OfferDialogCommessa, SelectAllThenUntickOne)
{
    QList<qv::UnitListEntry> units;
    for (int p = 1; p <= 3; ++p)
        units.append(qv::UnitListEntry{p, QString(), p, QString(), false});
    CDlgCommessa dialog(units, 5, 2026);
    dialog.show();
    QTest::mouseClick(dialog.selectAllButton(), Qt::LeftButton);
    for (const qv::UnitListEntry &u : units)
        EXPECT_TRUE(u.selected);
    EXPECT_EQ(dialog.grid()->item(1, 1)->background().color(), QColor(0, 0, 128));

    // Untick the second unit's box as the user would.
    dialog.grid()->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(units[0].selected);
    EXPECT_FALSE(units[1].selected);
    EXPECT_TRUE(units[2].selected);
    dialog.grid()->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(units[1].selected);

    QTest::mouseClick(dialog.deselectAllButton(), Qt::LeftButton);
    for (const qv::UnitListEntry &u : units)
        EXPECT_FALSE(u.selected);
    EXPECT_EQ(dialog.grid()->item(1, 0)->checkState(), Qt::Unchecked);

    EXPECT_EQ(dialog.yearEdit()->text().toInt(), QDate::currentDate().year());
    EXPECT_EQ(dialog.orderEdit()->text(), QStringLiteral("0"));
    dialog.yearEdit()->setText(QStringLiteral("2027"));
    dialog.orderEdit()->setText(QStringLiteral("314"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_anno, 2027);
    EXPECT_EQ(dialog.m_commessa, 314);
}
