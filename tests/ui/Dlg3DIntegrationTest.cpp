// The 3D dialog as it opens: one engine, the unit's modules with the
// technical compartment's marked, every switch cleared.

#include "kinds/KindsFixture.h"

#include "offer/CasingRecords.h"
#include "solid3d/ui/Dlg3DIntegration.h"

#include <QCheckBox>
#include <QComboBox>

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
        EXPECT_EQ(d.windowTitle(), QStringLiteral("3D Integration"));
        EXPECT_EQ(entries(d, 10220), QStringList{QStringLiteral("STEP")});
        EXPECT_EQ(entries(d, 10222), (QStringList{QStringLiteral("Complete unit"), QStringLiteral("%1 1").arg(word),
                                                  QStringLiteral("%1 2").arg(word), c.last}));
        EXPECT_EQ(d.controlAs<QComboBox>(10222)->currentIndex(), 0);
        for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233}) {
            ASSERT_NE(d.controlAs<QCheckBox>(id), nullptr) << id;
            EXPECT_FALSE(d.controlAs<QCheckBox>(id)->isChecked()) << id;
        }
    }
}

} // namespace
