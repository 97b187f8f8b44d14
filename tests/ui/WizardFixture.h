/*
 * Gives each wizard test its own unit, document and database copies, and drives the size page by
 * control number the way a user would. SetUp() opens the copies under two connection names, passes
 * these to the wizard, saves the global option tables and attaches the hint recorder; TearDown()
 * takes it all down again, page first. The helpers for fields, lists and the size grid go through
 * page(), which returns m_current if a test has set it and otherwise builds a standalone page on
 * first use. Whoever destroys the sheet behind m_current must clear that pointer first.
 */
#pragma once
// Fixture of the unit selection wizard tests: copies of the sample machines
// and common databases as the wizard's connections, options set per test and
// put back afterwards, recorded message boxes and document hints.

#include "app/CTADoc.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "support/TestSupport.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace wizardtest {

// Records the hints the document sends, with the unit's changed-dimensions code at that moment.
struct HintRecorder : CDocView {
    COffer *unit = nullptr;
    QList<int> hints;
    QList<int> changedCodes;
    void OnUpdate(CDocView *, int hint, const CHintRecord *) override
    {
        hints.append(hint);
        // Copied while the hint runs, since the unit's own value may have changed by the time a
        // test looks. Entry i belongs to hints[i]; -1 stands for no unit.
        changedCodes.append(unit ? unit->m_changedDimensions : -1);
    }
};

// A plain section of a type code with a name.
struct NamedSect : CBaseSect {
    NamedSect(int code, const QString &name)
    {
        m_nTipo = code;
        m_strDescr = name;
    }
};

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString machines = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        const QString common = qv::test::copySampleDatabase(QStringLiteral("commoninfo"), m_dir.path());
        open(QStringLiteral("wiz_machines"), machines);
        open(QStringLiteral("wiz_common"), common);
        qv::wizard::setConnections(QStringLiteral("wiz_machines"), QStringLiteral("wiz_common"));
        // Whole tables are saved before the first insert, so putting them back also removes keys
        // that a test added.
        m_options = OptionValues;
        m_texts = OptionTexts;
        OptionValues.insert(QStringLiteral("UMPORTCONFIG"), 1);
        m_unit = std::make_unique<COffer>();
        m_hints.unit = m_unit.get();
        m_doc.AddView(&m_hints);
    }
    void TearDown() override
    {
        // The page was given plain pointers to the unit and the document, so it goes first. The
        // recorder is detached before the unit it points at is destroyed.
        m_page.reset();
        m_doc.RemoveView(&m_hints);
        m_unit.reset();
        OptionValues = m_options;
        OptionTexts = m_texts;
        qv::wizard::setConnections(QString(), QString());
        for (const QString &name : {QStringLiteral("wiz_machines"), QStringLiteral("wiz_common")}) {
            // The handle is a temporary that ends with this statement; removeDatabase() needs
            // every handle to the connection gone.
            QSqlDatabase::database(name).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    static void open(const QString &name, const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A failed ASSERT leaves only this function, so SetUp() goes on, but gtest then skips the
        // test body.
        ASSERT_TRUE(db.open());
    }
    static void exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("wiz_machines")));
        // The statement changes only this test's copy, so the next test starts from the sample
        // data again.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString();
    }
    static void setOption(const char *key, double value) { OptionValues.insert(QString::fromLatin1(key), value); }

    // A unit of a series whose list shows only that series.
    void useSerie(int serie)
    {
        m_unit->SERIEMAC = qint16(serie);
        m_unit->m_serieMac = serie;
    }
    CSelAHUDlgPage1 &page()
    {
        if (m_current)
            return *m_current;
        if (!m_page) {
            m_page = std::make_unique<CSelAHUDlgPage1>(m_unit.get(), &m_doc);
            m_page->ensureCreated();
            m_page->resize(1400, 900);
            m_page->show();
        }
        return *m_page;
    }
    QLineEdit *edit(int id) { return page().controlAs<QLineEdit>(id); }
    CDAOCombo *combo(int id) { return page().controlAs<CDAOCombo>(id); }
    QString label(int id) { return page().controlAs<QLabel>(id)->text(); }
    // Replaces a field's text by typing, as a user does.
    void type(int id, const QString &text)
    {
        QLineEdit *e = edit(id);
        e->selectAll();
        // Keys pass through the field's own input handling, which setText() would bypass, so the
        // result can differ from what was typed: "abc" leaves "0" in the flow field.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    int number(int id) { return edit(id)->text().toInt(); }
    void click(int id) { page().controlAs<QAbstractButton>(id)->click(); }
    void choose(int id, int data)
    {
        CDAOCombo *c = combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << "no item " << data << " in list " << id;
        c->setCurrentIndex(i);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is emitted by hand.
        emit c->activated(i);
    }
    void clickRow(int row)
    {
        QTableWidget *grid = page().sizeGrid();
        // The rectangle is in viewport coordinates; without scrolling, a row outside the visible
        // part would miss its click.
        grid->scrollToItem(grid->item(row, 1));
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList rowNames()
    {
        QStringList names;
        for (int r = 0; r < page().sizeRowCount(); ++r)
            names << page().sizeRowName(r);
        return names;
    }
    // Flow, maximum velocity and the select button.
    void selectSizes(const QString &flow, const QString &maxVelocity)
    {
        type(1009, flow);
        type(1011, maxVelocity);
        click(1080);
    }

    // Declared first and so destroyed last, after the members that could still use the copies in
    // it.
    QTemporaryDir m_dir;
    QHash<QString, double> m_options;
    QHash<QString, QString> m_texts;
    std::unique_ptr<COffer> m_unit;
    CCTADoc m_doc;
    HintRecorder m_hints;
    std::unique_ptr<CSelAHUDlgPage1> m_page;
    CSelAHUDlgPage1 *m_current = nullptr; // the size page of a sheet under test
    qv::MessageBoxRecorder m_boxes;
};

} // namespace wizardtest
