// A template whose row id does not fit in 16 bits opens from "Apri template"
// like any other: the copy of the sample installation gets the supply and
// extract template (row 20, with its return branch) under row id 3540020, and the
// unit made from it is that template, with its return branch.

#include "TemplateUnitFixture.h"

namespace {

using qv::test::Installation;

class TemplateRowIdAppTest : public qv::test::TemplateUnitTest {};

TEST_F(TemplateRowIdAppTest, ATemplateWithARowIdAbove65535OpensWithItsReturnBranch)
{
    constexpr int kRow = 3540020;
    ASSERT_NO_FATAL_FAILURE(openTemplate(
        QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), kRow,
        [](Installation &inst) {
            // Every table of the template database keyed by the unit row.
            QStringList moves;
            for (const char *table :
                 {"OFFERTE_RIGHE", "offerta_sezioni", "SEZIONE_ACCESSORI", "EXTRA_GIUNZIONI", "EXTRA_ISPEZIONI",
                  "SEZIONE_CAMEREMISCELA", "SEZIONE_MULTIZONA", "SEZIONE_RECUP_STATICO", "SEZIONE_VENTILATORI"})
                moves << QStringLiteral("UPDATE [%1] SET IDOFFERRIGHE = %2 WHERE IDOFFERRIGHE = 20")
                             .arg(QLatin1String(table))
                             .arg(kRow);
            inst.exec(QStringLiteral("template"), moves);
            EXPECT_GT(inst.scalar(QStringLiteral("template"),
                                  QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOFFERRIGHE = 3540020"))
                          .toInt(),
                      5);
        }));
    // No "Problemi nel caricamento dell'offerta": the unit is the template's,
    // its sections, its plate and its return branch.
    for (const QString &t : m_boxes.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("caricamento"))) << t.toStdString();
    EXPECT_GE(unit().PosRipresa, 0);
    EXPECT_GT(unit().GetNumSezioni(), 5);
    EXPECT_NE(plate(), nullptr);
}

} // namespace
