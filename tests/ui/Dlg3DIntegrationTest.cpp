// The 3D dialog as it opens: one engine, the unit's modules with the
// technical compartment's marked, every switch cleared.

#include "kinds/KindsFixture.h"

#include "offer/CasingRecords.h"
#include "solid3d/ui/Dlg3DIntegration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/MessageBox.h"

namespace {

class Dlg3DIntegrationTest : public kindstest::KindsTest {
protected:
    QStringList entries(CDlg3DIntegration &d, int id)
    {
        QStringList list;
        auto *c = d.controlAs<QComboBox>(id);
        for (int i = 0; c && i < c->count(); ++i)
            list << c->itemText(i);
        return list;
    }
};

TEST_F(Dlg3DIntegrationTest, ModulesEnginesAndSwitchesAsTheDialogOpens)
{
    unit->m_moduli = QList<infoPannelliSezione>(3);
    const QString word = InterfaceLanguage().GetText(110115);
    ASSERT_FALSE(word.trimmed().isEmpty());
    struct Case {
        qint16 compartment, compartments;
        QString last;
    } cases[] = {
        {0, 1, QStringLiteral("%1 3").arg(word)},          // no technical compartment
        {2, 1, QStringLiteral("%1 3 (VT)").arg(word)},     // its one module, the last
    };
    for (const Case &c : cases) {
        unit->VanoTecnico = c.compartment;
        unit->m_numVaniTecnici = c.compartments;
        CDlg3DIntegration d(unit.get());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Integrazione 3D"));
        EXPECT_EQ(entries(d, 10220), QStringList{QStringLiteral("STEP")});
        EXPECT_EQ(entries(d, 10222), (QStringList{QStringLiteral("Unità completa"), QStringLiteral("%1 1").arg(word),
                                                  QStringLiteral("%1 2").arg(word), c.last}));
        EXPECT_EQ(d.controlAs<QComboBox>(10222)->currentIndex(), 0);
        // A unit with modules has no note that it has none.
        EXPECT_EQ(d.control(10234), nullptr);
        for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233}) {
            ASSERT_NE(d.controlAs<QCheckBox>(id), nullptr) << id;
            EXPECT_FALSE(d.controlAs<QCheckBox>(id)->isChecked()) << id;
        }
    }
}

// The dialog's own texts come from the interface language's tables: the
// Italian and the English ones.
TEST_F(Dlg3DIntegrationTest, TheDialogsTextsAreThoseOfTheInterfaceLanguage)
{
    unit->m_moduli = QList<infoPannelliSezione>(1);
    struct Case {
        const char *language, *title, *engine, *modules, *whole, *omega, *profiles, *create, *close;
    } cases[] = {
        {"Italiano", "Integrazione 3D", "Motore di modellazione solida", "Moduli dell'unità", "Unità completa",
         "Assembla Omega", "Crea lavorazioni su profili_", "Crea modello solido", "Chiudi"},
        {"English", "3D Integration", "Solid model engine", "Unit modules", "Complete unit", "Assemble omega profiles",
         "Create machining on profiles", "Create solid model", "Close"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(InterfaceLanguage().Open(QString::fromLatin1(c.language)));
        CDlg3DIntegration d(unit.get());
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(d.controlAs<QLabel>(10221)->text(), QString::fromUtf8(c.engine));
        EXPECT_EQ(d.controlAs<QLabel>(10223)->text(), QString::fromUtf8(c.modules));
        EXPECT_EQ(entries(d, 10222).value(0), QString::fromUtf8(c.whole));
        EXPECT_EQ(entries(d, 10222).value(1), InterfaceLanguage().GetText(110115) + QStringLiteral(" 1"));
        EXPECT_EQ(d.controlAs<QCheckBox>(10228)->text(), QString::fromUtf8(c.omega));
        EXPECT_EQ(d.controlAs<QCheckBox>(10233)->text(), QString::fromUtf8(c.profiles));
        EXPECT_EQ(d.controlAs<QPushButton>(1)->text(), QString::fromUtf8(c.create));
        EXPECT_EQ(d.controlAs<QPushButton>(2)->text(), QString::fromUtf8(c.close));
    }
    ASSERT_TRUE(InterfaceLanguage().Open(QStringLiteral("Italiano")));
}

// A unit that is not divided into transport modules (a catalogue unit) has
// no solid model: "Crea modello solido" says so and builds nothing.
TEST_F(Dlg3DIntegrationTest, AUnitWithoutTransportModulesIsNotBuilt)
{
    unit->m_moduli.clear();
    CDlg3DIntegration d(unit.get());
    qv::MessageBoxRecorder boxes;
    // The dialog says it as it opens, before a box is ticked.
    ASSERT_NE(d.controlAs<QLabel>(10234), nullptr);
    EXPECT_EQ(d.controlAs<QLabel>(10234)->text(), InterfaceLanguage().GetText(3515016));
    d.controlAs<QCheckBox>(10227)->setChecked(true);
    QTest::mouseClick(d.controlAs<QPushButton>(1), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{InterfaceLanguage().GetText(3515016)});
    EXPECT_EQ(boxes.texts().value(0), QStringLiteral("L'unità non è divisa in moduli di trasporto: nessun modello solido"));
}

} // namespace
