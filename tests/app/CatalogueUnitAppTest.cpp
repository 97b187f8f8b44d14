// Catalogue units and stored templates in the running program: the start
// dialog and the size wizard answered as a user answers them, the template
// selection dialog of "Apri template", the save and the reopening of the unit.

#include "ProgramFixture.h"

#include "app/InfoBar.h"
#include "app/UnitView.h"

#include "app/DlgStart.h"
#include "app/DlgSaveTemplate.h"
#include <QDateEdit>
#include "core/SqlDialect.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>

namespace {

class CatalogueUnitAppTest : public qv::test::RunningProgramTest {
protected:
    // The kinds of the unit's sections in order.
    QList<int> kinds()
    {
        QList<int> out;
        for (CBaseSect *s : unit().Sezioni())
            out.append(s->GetTipo());
        return out;
    }
    int storedRows(int idOfferRighe, const QString &where = QString())
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1 %2")
                         .arg(idOfferRighe)
                         .arg(where))
            .toInt();
    }
    // "Start...", Pradel, 2,000 m3/h, the first size listed, OK through the pages.
    void newPradelUnit()
    {
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        answerPradelWizard();
        command(33870);
    }
    void answerPradelWizard()
    {
        qv::test::answerSizeWizard(qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    }
    // "Salva template" answered as a user answers its sheet: the choice's
    // radio button (1156 new template offer, 1157 over the open template,
    // 1158 a further unit of its offer), OK. What the sheet showed: whether
    // each choice could be taken, and its reason line.
    struct SaveSheet {
        bool seen = false;
        QMap<int, bool> enabled;
        QString reason;
        QString date; // the date as the sheet shows it
        QString proposed; // the name the sheet proposed for the choice
        bool okWithoutName = false; // OK could be pressed with the name cleared
    };
    // The name field (1002) is cleared and "name" typed when one is given.
    SaveSheet saveTemplate(int choice, const QString &name = QString())
    {
        SaveSheet sheet;
        qv::test::whenModal<CDlgSaveTemplate>([&sheet, choice, name](CDlgSaveTemplate *d) {
            sheet.seen = true;
            if (auto *date = qobject_cast<QDateEdit *>(d->control(1003)))
                sheet.date = date->text();
            for (int id : {1156, 1157, 1158})
                sheet.enabled[id] = d->control(id)->isEnabled();
            if (!d->control(1159)->isHidden())
                sheet.reason = qobject_cast<QLabel *>(d->control(1159))->text();
            qobject_cast<QAbstractButton *>(d->control(choice))->click();
            auto *field = qobject_cast<QLineEdit *>(d->control(1002));
            QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            sheet.proposed = field->text();
            if (!name.isEmpty()) {
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                sheet.okWithoutName = ok->isEnabled();
                QTest::keyClicks(field, name);
            }
            ok->click();
            if (d->isVisible())
                d->reject();
        });
        command(32859);
        return sheet;
    }
    void reopen(int idOffer)
    {
        frame->document()->SetModifiedFlag(false);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer));
    }
};

TEST_F(CatalogueUnitAppTest, PradelUnitGetsItsTemplateAndComesBackAfterSaving)
{
    start();
    newPradelUnit();
    // The Pradel template of two pipes (template row 1): cell filter, fan, plenum, cooling coil.
    EXPECT_EQ(unit().SERIEMAC, 9);
    EXPECT_EQ(unit().IDMacchina, 2);
    EXPECT_EQ(unit().NumeroMacchina, 902);
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(unit().m_idTemplate, 1);
    EXPECT_EQ(unit().IDOfferRighe, -1);
    EXPECT_FALSE(unit().m_bTemplate);
    EXPECT_TRUE(unit().m_bTemplateBuilt);
    // Until it is priced, the unit is as long as its catalogue row says:
    // filter 350 + catalogue fan FR 281 N1A 750 + plenum 500 + coil 500.
    EXPECT_TRUE(frame->infoBar()->text(1160).startsWith(QStringLiteral("(LxWxH) : 2100x")))
        << frame->infoBar()->text(1160).toStdString();
    // It weighs its catalogue size's 80 kg with the items its catalogue rows
    // give it (casing, fan section, filter and cooling coil, 14 kg each in
    // the sample price list; no heating coil on two pipes), as its price
    // counts them.
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("136.0 kg"));
    EXPECT_EQ(unit().Serie, 9);           // the catalogue casing
    EXPECT_EQ(unit().SpessorePannelli, 91);
    EXPECT_EQ(unit().m_descrCatalogo, QStringLiteral("Pradel PRA-021 su piedini"));
    EXPECT_EQ(unit().GetPortataAt(99), 2000);
    // The copied sections are the unit's own: none carries a key of the template database.
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_EQ(s->m_nIdSezOfferta, -1);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    save();
    const int idOffer = unit().IDOffer;
    const int row = unit().IDOfferRighe;
    ASSERT_NE(idOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedRows(row), 4);
    // The template database is untouched.
    QSqlQuery t(QSqlDatabase::database(m_app->templateConnection()));
    ASSERT_TRUE(t.exec(qv::sqlFor(t, QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = 1"))) && t.next());
    EXPECT_EQ(t.value(0).toInt(), 4);

    reopen(idOffer);
    EXPECT_EQ(unit().IDOfferRighe, row);
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(unit().SERIEMAC, 9);
    EXPECT_EQ(unit().IDMacchina, 2);
    // A second save of the reopened unit keeps one row per section.
    frame->document()->SetModifiedFlag(true);
    save();
    EXPECT_EQ(storedRows(unit().IDOfferRighe), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)).toInt(), 1);
}

// The Pradel line draws its sections from the drawing blocks its section
// configuration names, as their size-1 pictures; so they can be opened.
TEST_F(CatalogueUnitAppTest, PradelSectionsAreDrawnFromTheirConfiguredBlocks)
{
    // The drawings and pictures of the sample installation.
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
    start();
    newPradelUnit();
    ASSERT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    auto *view = frame->findChild<CCTAView *>();
    ASSERT_NE(view, nullptr);
    view->resize(1200, 500);
    view->grab();
    const QStringList pictures{QStringLiteral("PRA_SFC1.svg"), QStringLiteral("PRA_VEN1.svg"),
                               QStringLiteral("PRA_PLE1.svg"), QStringLiteral("PRA_BF1.svg")};
    for (int i = 0; i < 4; ++i) {
        CBaseSect *s = unit().GetSezione(i);
        SCOPED_TRACE(s->GetTipo());
        QString block;
        EXPECT_EQ(s->GetDwgBlockName(block, 1), pictures.at(i).left(pictures.at(i).size() - 5) + QLatin1Char('5'));
        EXPECT_TRUE(s->m_emf.CurrentName().endsWith(QLatin1Char('/') + pictures.at(i)))
            << s->m_emf.CurrentName().toStdString();
        EXPECT_GT(s->m_rcPicture.width(), 0);
    }
}

TEST_F(CatalogueUnitAppTest, CatalogueStepAsksOnceAfterTheWizardClosed)
{
    start();
    // A stored Pradel unit, reopened and changed: a plenum added at its end.
    newPradelUnit();
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1);
    reopen(idOffer);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(24) | (0xFFFFu << 16), 65000);
    const QList<int> before = kinds();
    ASSERT_EQ(before.size(), 5);
    frame->document()->SetModifiedFlag(true);
    const int row = unit().IDOfferRighe;
    m_boxes.clear();

    // The size chosen again copies the template again: one save question,
    // after the wizard closed; Cancel leaves the unit as it was.
    m_boxes.script(IDCANCEL);
    answerPradelWizard();
    frame->OnSelectSize();
    ASSERT_EQ(m_boxes.boxes().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kinds(), before);
    EXPECT_EQ(unit().IDOfferRighe, row);
    EXPECT_FALSE(unit().m_bTemplate);
    EXPECT_TRUE(frame->document()->IsModified());

    // No: the unit is replaced once, as a new unit of the same offer.
    m_boxes.clear();
    m_boxes.script(IDNO);
    answerPradelWizard();
    frame->OnSelectSize();
    EXPECT_EQ(m_boxes.boxes().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().IDOfferRighe, -1);
    // The stored unit was not saved over.
    EXPECT_EQ(storedRows(row), 4);
}

TEST_F(CatalogueUnitAppTest, UnknownSectionKindIsKeptAndSavedBack)
{
    start();
    newPradelUnit();
    save();
    const int idOffer = unit().IDOffer;
    int row = unit().IDOfferRighe;
    ASSERT_NE(idOffer, -1);
    // A row of a kind this program cannot build (44), between the fan and the
    // plenum, with an accessory choice of its own.
    run(QStringLiteral("UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = %1 AND Posizione >= 2")
            .arg(row));
    run(QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, "
                       "LENCUSTOM) VALUES (%1, 44, 2, 0, 0, 'kept', 7, 650)")
            .arg(row));
    const int kept = value(QStringLiteral("SELECT MAX(IDSezOfferta) FROM offerta_sezioni")).toInt();
    run(QStringLiteral("INSERT INTO sezione_accessori (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                       "VALUES (%1, %2, 3, 9)")
            .arg(row)
            .arg(kept));
    m_boxes.clear();
    reopen(idOffer);
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().first().endsWith(QStringLiteral(": 44"))) << m_boxes.texts().first().toStdString();

    frame->document()->SetModifiedFlag(true);
    save();
    row = unit().IDOfferRighe;
    EXPECT_EQ(storedRows(row), 5);
    const QString where = QStringLiteral("AND IDSezione = 44 AND Posizione = 2 AND NOTE = 'kept' AND IDACCHRH = 7 "
                                         "AND LENCUSTOM = 650");
    ASSERT_EQ(storedRows(row, where), 1);
    const int again = value(QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = %1 %2")
                                .arg(row)
                                .arg(where))
                          .toInt();
    EXPECT_EQ(value(QStringLiteral("SELECT IDValAccessorio FROM sezione_accessori WHERE IDSezOfferta = %1 AND "
                                   "IDAccessorio = 3")
                        .arg(again))
                  .toInt(),
              9);
    // The built sections keep their order around it.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(IDSezione) FROM (SELECT IDSezione FROM offerta_sezioni WHERE "
                                   "IDOfferRighe = %1 ORDER BY Posizione)")
                        .arg(row))
                  .toString(),
              QStringLiteral("10,21,44,24,3"));
}

TEST_F(CatalogueUnitAppTest, OpenTemplateGivesAModularUnitWithItsSections)
{
    start();
    bool seen = false;
    // The Brenvik M supply template (row 19) under its customer item.
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), &seen);
    command(32866);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().SERIEMAC, 1);
    EXPECT_EQ(unit().IDMacchina, 5);
    EXPECT_EQ(unit().NumeroMacchina, 105);
    EXPECT_EQ(unit().GetPortataAt(99), 6000);
    // The fan comes with its balancing plenum, as every fan the program inserts.
    EXPECT_EQ(kinds(), (QList<int>{6, 10, 11, 3, 4, 21, 24}));
    EXPECT_EQ(unit().m_idTemplate, 19);
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_EQ(unit().IDOfferRighe, -1);
    EXPECT_TRUE(unit().m_bNuovaOfferta);
    EXPECT_FALSE(unit().m_bTemplate);

    // Saved, it is a new offer of its own; the template offer keeps its units.
    const auto templateUnits = [this] {
        QSqlQuery t(QSqlDatabase::database(m_app->templateConnection()));
        return t.exec(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = 4")) && t.next()
                   ? t.value(0).toInt()
                   : -1;
    };
    const int before = templateUnits();
    ASSERT_GE(before, 5);
    save();
    ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedRows(unit().IDOfferRighe), 7);
    EXPECT_EQ(templateUnits(), before);
}

TEST_F(CatalogueUnitAppTest, TemplateDialogNeedsASizeAndATemplate)
{
    start();
    QStringList said;
    qv::test::whenModal<CDlgSelectTemplate>([this, &said](CDlgSelectTemplate *d) {
        EXPECT_FALSE(d->ApplyTemplate()); // no size ticked
        auto *e = qobject_cast<QLineEdit *>(d->control(1009));
        QTest::keyClicks(e, QStringLiteral("6000"));
        qobject_cast<QAbstractButton *>(d->control(1080))->click();
        d->ChooseSize(0);
        EXPECT_FALSE(d->ApplyTemplate()); // no template chosen
        said = m_boxes.texts();
        d->reject();
    });
    const int before = unit().GetNumSezioni();
    command(32866);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(unit().GetNumSezioni(), before);
}

// "Nuovo template", sections from the palette, "Salva template": a template
// offer of its own in the template database; "Nuova macchina template" adds
// a second unit to it. "Apri template" lists the stored unit and a new unit
// made from it has its sections.
TEST_F(CatalogueUnitAppTest, TemplateCommandsStoreTemplatesThatOpenAgain)
{
    start();
    QSqlDatabase templates = QSqlDatabase::database(m_app->templateConnection());
    const auto count = [&templates](const QString &sql) {
        QSqlQuery q(templates);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -1;
    };
    const int offersBefore = count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE"));
    const int yearBefore =
        count(QStringLiteral("SELECT COALESCE(MAX(PROGR), 0) FROM OFFERTE WHERE ANNO = %1").arg(QDate::currentDate().year()));
    const auto insert = [this](int kind) {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(kind) | (0xFFFFu << 16), 65000);
    };

    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(32859)->isEnabled()); // no template yet
    EXPECT_FALSE(frame->action(32867)->isEnabled());
    command(32865);
    EXPECT_TRUE(unit().m_bTemplate);
    for (int kind : {10, 21, 3})
        insert(kind);
    ASSERT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    // The two databases number their units independently: the offer
    // database's section rows are counted whole, before and after.
    const int offerSectionsBefore = value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni")).toInt();
    // A template not saved yet has nothing to write over nor an offer to add to.
    const SaveSheet firstSheet = saveTemplate(1156, QStringLiteral("Palestra tipo"));
    ASSERT_TRUE(firstSheet.seen);
    // The date in the Italian interface's form, no English month name.
    EXPECT_EQ(firstSheet.date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(firstSheet.enabled[1157]);
    EXPECT_FALSE(firstSheet.enabled[1158]);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int idOffer = unit().IDOffer;
    const int first = unit().IDOfferRighe;
    ASSERT_NE(idOffer, -1);
    ASSERT_NE(first, -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")), offersBefore + 1);
    // The template offer takes the next number of its year and is named by it.
    EXPECT_EQ(count(QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(idOffer)), yearBefore + 1);
    EXPECT_EQ(unit().m_numeroOfferta, QStringLiteral("TMP%1").arg(yearBefore + 1));
    EXPECT_FALSE(firstSheet.okWithoutName);
    {
        QSqlQuery q(templates);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT CLIENTE FROM OFFERTE WHERE IDOffer = %1").arg(idOffer))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Palestra tipo"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(first)), 4);
    // The offer database has none of it.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni")).toInt(), offerSectionsBefore);

    // Saved again: the template unit is written over, not added.
    insert(20);
    const SaveSheet overSheet = saveTemplate(1157);
    EXPECT_TRUE(overSheet.enabled[1157]);
    EXPECT_EQ(overSheet.proposed, QStringLiteral("Palestra tipo")); // the unit's reference, kept
    EXPECT_TRUE(overSheet.reason.isEmpty());
    const int again = unit().IDOfferRighe;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(again)), 5);

    // A second unit of the template offer.
    command(32867);
    EXPECT_TRUE(unit().m_bTemplate);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    for (int kind : {11, 4})
        insert(kind);
    EXPECT_TRUE(saveTemplate(1158, QStringLiteral("Palestra tipo, seconda macchina")).enabled[1158]);
    EXPECT_EQ(unit().IDOffer, idOffer);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")), offersBefore + 1);

    // "Apri template": the first template unit is listed under its offer and
    // gives a unit of a size with its sections.
    bool listed = false;
    qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
        series->setCurrentIndex(series->findData(1));
        for (const auto &[id, text] : {std::pair{1009, QStringLiteral("6000")}, std::pair{1011, QStringLiteral("2.8")}}) {
            auto *e = qobject_cast<QLineEdit *>(d->control(id));
            e->clear();
            QTest::keyClicks(e, text);
        }
        qobject_cast<QAbstractButton *>(d->control(1080))->click();
        d->ChooseSize(0);
        for (QTreeWidgetItemIterator it(d->tree()); *it; ++it)
            if ((*it)->parent() && CTemplateTree::ItemData((*it)->parent()) == idOffer
                && (CTemplateTree::ItemData(*it) & 0xFFFF) == again) {
                listed = true;
                d->tree()->setCurrentItem(*it);
            }
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
    m_boxes.script(IDNO);
    command(32866);
    ASSERT_TRUE(listed);
    EXPECT_EQ(unit().m_idTemplate, again);
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3, 20}));
    EXPECT_FALSE(unit().m_bTemplate);
    EXPECT_EQ(unit().IDOffer, -1);
}


// A Pradel from the wizard is no template, yet "Salva template" stores it:
// the sheet offers a new template offer only and says why; the unit stays
// the offer's unsaved unit. "Apri template" lists the stored copy under the
// Pradel series and gives the same unit again.
TEST_F(CatalogueUnitAppTest, PradelFromTheWizardIsSavedAsTemplateAndOpensAgain)
{
    start();
    newPradelUnit();
    ASSERT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    ASSERT_FALSE(unit().m_bTemplate);
    const QString size = frame->infoBar()->text(1160);
    const QString weight = frame->infoBar()->text(1162);
    const int machine = unit().IDMacchina;
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->action(32859)->isEnabled());
    EXPECT_FALSE(frame->action(32867)->isEnabled());

    QSqlDatabase templates = QSqlDatabase::database(m_app->templateConnection());
    const auto count = [&templates](const QString &sql) {
        QSqlQuery q(templates);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -1;
    };
    const int offersBefore = count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE"));
    const int offerRowsBefore = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt();
    const SaveSheet sheet = saveTemplate(1156, QStringLiteral("Pradel ufficio"));
    ASSERT_TRUE(sheet.seen);
    // A unit made in the wizard has no name yet: OK waits for one.
    EXPECT_TRUE(sheet.proposed.isEmpty()) << sheet.proposed.toStdString();
    EXPECT_FALSE(sheet.okWithoutName);
    EXPECT_TRUE(sheet.enabled[1156]);
    EXPECT_FALSE(sheet.enabled[1157]);
    EXPECT_FALSE(sheet.enabled[1158]);
    EXPECT_FALSE(sheet.reason.isEmpty());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")), offersBefore + 1);
    const int idTemplateOffer = count(QStringLiteral("SELECT MAX(IDOffer) FROM OFFERTE"));
    const int idTemplateRow =
        count(QStringLiteral("SELECT MAX(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idTemplateOffer));
    ASSERT_GT(idTemplateRow, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT SERIEMAC FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(idTemplateRow)), 9);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(idTemplateRow)), 4);
    // The unit is still the offer's own, unsaved: nothing went into the offer
    // database, the save question still comes.
    EXPECT_FALSE(unit().m_bTemplate);
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_EQ(unit().IDOfferRighe, -1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt(), offerRowsBefore);
    EXPECT_TRUE(frame->document()->IsModified());
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(frame->infoBar()->text(1160), size);

    // "Apri template": the Pradel series at the unit's flow, its size, the stored copy.
    bool listed = false;
    QString listedAs;
    QStringList sizes;
    qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
        series->setCurrentIndex(series->findData(9));
        for (const auto &[id, text] : {std::pair{1009, QStringLiteral("2000")}, std::pair{1011, QStringLiteral("2.8")}}) {
            auto *e = qobject_cast<QLineEdit *>(d->control(id));
            e->clear();
            QTest::keyClicks(e, text);
        }
        qobject_cast<QAbstractButton *>(d->control(1080))->click();
        QTableWidget *grid = d->sizeGrid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            sizes << cells.join(QLatin1Char('/'));
        }
        d->ChooseSize(0);
        for (QTreeWidgetItemIterator it(d->tree()); *it; ++it)
            if ((*it)->parent() && CTemplateTree::ItemData((*it)->parent()) == idTemplateOffer
                && (CTemplateTree::ItemData(*it) & 0xFFFF) == idTemplateRow) {
                listed = true;
                listedAs = (*it)->parent()->text(0) + QLatin1Char('/') + (*it)->text(0);
                d->tree()->setCurrentItem(*it);
            }
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32866);
    ASSERT_TRUE(listed) << sizes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(listedAs, QStringLiteral("Pradel ufficio/Pradel ufficio"));
    EXPECT_EQ(unit().SERIEMAC, 9);
    EXPECT_EQ(unit().IDMacchina, machine);
    EXPECT_EQ(unit().m_idTemplate, idTemplateRow);
    EXPECT_EQ(kinds(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(frame->infoBar()->text(1160), size);
    EXPECT_EQ(frame->infoBar()->text(1162), weight);
}


// What the "Salva template" sheet asks is what the template database keeps:
// the date chosen is the template offer's date, the name its client for a
// new template offer and the unit's reference for a further unit; the
// further unit leaves the offer's client and date as they were.
TEST_F(CatalogueUnitAppTest, TheTemplateSheetsDateAndNameAreWhatTheTemplateOfferKeeps)
{
    start();
    QSqlDatabase templates = QSqlDatabase::database(m_app->templateConnection());
    const auto text = [&templates](const QString &sql) {
        QSqlQuery q(templates);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    };
    const auto insert = [this](int kind) {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(kind) | (0xFFFFu << 16), 65000);
    };
    // The sheet answered as a user answers it: a date typed, a choice, a name.
    const auto answer = [this](int choice, const QString &date, const QString &name) {
        bool seen = false;
        qv::test::whenModal<CDlgSaveTemplate>([&](CDlgSaveTemplate *d) {
            seen = true;
            qobject_cast<QAbstractButton *>(d->control(choice))->click();
            auto *edit = qobject_cast<QDateEdit *>(d->control(1003));
            edit->setDate(QDate::fromString(date, QStringLiteral("dd/MM/yyyy")));
            ASSERT_EQ(edit->text(), date);
            auto *field = qobject_cast<QLineEdit *>(d->control(1002));
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, name);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32859);
        EXPECT_TRUE(seen);
    };

    command(32865);
    for (int kind : {10, 21, 3})
        insert(kind);
    answer(1156, QStringLiteral("15/03/2026"), QStringLiteral("Scuola media"));
    const int idOffer = unit().IDOffer;
    const int first = unit().IDOfferRighe;
    ASSERT_NE(idOffer, -1);
    const QString header = QStringLiteral("SELECT %1 FROM OFFERTE WHERE IDOffer = %2");
    EXPECT_TRUE(text(header.arg(QStringLiteral("DataOfferta")).arg(idOffer)).startsWith(QLatin1String("2026-03-15")));
    EXPECT_EQ(text(header.arg(QStringLiteral("CLIENTE")).arg(idOffer)), QStringLiteral("Scuola media"));

    // A further unit of the open template offer: its own reference, the
    // offer's client kept.
    command(32867);
    for (int kind : {11, 4})
        insert(kind);
    answer(1158, QStringLiteral("20/04/2026"), QStringLiteral("Palestra"));
    EXPECT_EQ(unit().IDOffer, idOffer);
    const int second = unit().IDOfferRighe;
    ASSERT_NE(second, first);
    EXPECT_EQ(text(header.arg(QStringLiteral("CLIENTE")).arg(idOffer)), QStringLiteral("Scuola media"));
    const QString row = QStringLiteral("SELECT RIFERIMENTO FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1");
    EXPECT_EQ(text(row.arg(second)), QStringLiteral("Palestra"));
    EXPECT_EQ(text(row.arg(first)), QStringLiteral("Scuola media"));
}

} // namespace

namespace {

// "Salva template" draws the unit into the template's picture,
// "Template<row>.emf" in the template folder's "Template" subfolder; "Apri
// template" shows it, fitted whole into its picture with its proportions,
// when the user picks that template. The sample's Brenvik M templates come
// with theirs (the mixing template's, row 25, 760 x 233 pixels); a template
// without a picture file (the Pradel's, opened by the wizard) shows none.
TEST_F(CatalogueUnitAppTest, TheTemplateDialogShowsThePictureTheTemplateWasSavedWith)
{
    qv::test::useSampleFolders(); // the sections' pictures
    start();
    frame->resize(1400, 900);
    frame->show();
    // The sample's mixing template, 6,000 m3/h, size 5, saved as a template
    // of its own.
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M miscela"), &seen);
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_GT(unit().GetNumSezioni(), 0);
    ASSERT_TRUE(saveTemplate(1156, QStringLiteral("Palestra con disegno")).seen);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // The stored copy, found by the template offer's name.
    QSqlQuery q(QSqlDatabase::database(m_app->templateConnection()));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT r.IDOffer, r.IDOfferRighe FROM OFFERTE_RIGHE r, OFFERTE o "
                                                    "WHERE o.IDOffer = r.IDOffer AND o.CLIENTE = 'Palestra con disegno'"))));
    ASSERT_TRUE(q.next());
    const int idOffer = q.value(0).toInt();
    const int row = q.value(1).toInt();
    ASSERT_GT(row, 0);
    const QString file = QDir(m_inst->archivi()).filePath(QStringLiteral("Template/Template%1.emf").arg(row));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QSize drawn = reader.size();
    ASSERT_TRUE(drawn.isValid());
    // The unit drawn across, a band of the unit view's height.
    EXPECT_GT(drawn.width(), drawn.height());

    struct Shown {
        bool listed = false;
        QString file;
        QSize picture, room;
    } saved, sample, none;
    qv::test::whenModal<CDlgSelectTemplate>([&](CDlgSelectTemplate *d) {
        d->resize(1200, 800);
        QApplication::processEvents();
        for (QTreeWidgetItemIterator it(d->tree()); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (!item->parent() || !item->parent()->parent())
                continue;
            Shown *shown = CTemplateTree::ItemData(item->parent()) == idOffer && CTemplateTree::RowId(item) == row ? &saved
                           : CTemplateTree::RowId(item) == 25                                                  ? &sample
                           : CTemplateTree::RowId(item) == 1                                                   ? &none
                                                                                                               : nullptr;
            if (!shown)
                continue;
            d->tree()->setCurrentItem(item);
            shown->listed = true;
            shown->file = d->TemplatePictureFile();
            shown->picture = d->picture()->pixmap().size();
            shown->room = d->picture()->size().expandedTo(d->picture()->minimumSize());
        }
        d->reject();
    });
    m_boxes.script(IDNO);
    command(32866);
    ASSERT_TRUE(saved.listed);
    ASSERT_TRUE(sample.listed);
    ASSERT_TRUE(none.listed);
    EXPECT_EQ(QFileInfo(saved.file).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    // Fitted whole: as wide as the picture's room when the drawing is the
    // flatter of the two, else as high, the other side in proportion.
    const auto fitted = [](const Shown &s, QSize drawnSize) {
        ASSERT_FALSE(s.picture.isEmpty());
        ASSERT_FALSE(s.room.isEmpty());
        if (double(drawnSize.width()) / drawnSize.height() >= double(s.room.width()) / s.room.height()) {
            EXPECT_EQ(s.picture.width(), s.room.width());
            EXPECT_NEAR(s.picture.height(), double(drawnSize.height()) * s.room.width() / drawnSize.width(), 1.0);
        } else {
            EXPECT_EQ(s.picture.height(), s.room.height());
            EXPECT_NEAR(s.picture.width(), double(drawnSize.width()) * s.room.height() / drawnSize.height(), 1.0);
        }
    };
    fitted(saved, drawn);
    fitted(sample, QSize(760, 233));
    EXPECT_TRUE(QFileInfo::exists(sample.file)) << sample.file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(none.file)) << none.file.toStdString();
    EXPECT_TRUE(none.picture.isEmpty());
}

} // namespace
