// The three casing dialogs that no command opens, constructed as a caller
// would on the running program over the sample installation: the sheet-part
// definition edit on a section's sheet part of the gymnasium unit (2026-3,
// priced), the walls of one of its transport modules, and the panel import
// with the sample's sheet materials and thicknesses. Each shows what it was
// given and gives back only as its buttons say.

#include "GymnasiumFixture.h"

#include "offer/ui/CasingEditDialogs.h"
#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using qv::test::typeInto;

class CasingEditDialogsTest : public qv::test::GymnasiumTest {
protected:
    QSqlDatabase machines() { return QSqlDatabase::database(COffer::s_machinesConnection); }
    // The master table's sheet definitions, as text: nothing a dialog does may change it.
    QString masterSheets()
    {
        QSqlQuery q(machines());
        QStringList rows;
        if (q.exec(QStringLiteral("SELECT * FROM LAMIERATI")))
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i)
                    v << q.value(i).toString();
                rows << v.join(u'|');
            }
        return rows.join(u'\n');
    }
};

TEST_F(CasingEditDialogsTest, TheSheetDefinitionDialogWritesTheHeldDefinitionAndTheSectionsPartNotTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    // A section's sheet part whose condition holds, current.
    CBaseSect *section = nullptr;
    int index = -1;
    for (CBaseSect *s : unit().Sezioni()) {
        unit().CalcLamieratiSezione(s, -1, true, QString());
        unit().CalcLamiera(s, -1);
        for (int i = 0; i < s->m_aLamiere.size() && !section; ++i)
            if (s->m_aLamiere.at(i).prezzataCodice) {
                section = s;
                index = i;
            }
    }
    ASSERT_NE(section, nullptr);
    section->m_nLamieraCorrente = qint16(index);
    const CQuotaLamiera original = section->m_aLamiere.at(index);
    ASSERT_GE(original.testi.size(), 15);
    const QString master = masterSheets();
    ASSERT_FALSE(master.isEmpty());

    // Opening: the code, the condition, the 15 value formulas, the fold side.
    {
        CDlgModificaLamieraCommon d(original, section);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifica definizione lamiera"));
        EXPECT_EQ(d.edit(CDlgModificaLamieraCommon::kCodeBox)->text(), original.nome);
        EXPECT_EQ(d.edit(CDlgModificaLamieraCommon::kConditionBox)->text(), original.testo28);
        for (int n = 0; n < 15; ++n)
            EXPECT_EQ(d.edit(CDlgModificaLamieraCommon::kValueBoxes[n])->text(), original.testi.at(n)) << n;
        EXPECT_EQ(d.edit(CDlgModificaLamieraCommon::kFoldSideBox)->text(), original.testi.at(0));
        // Typed and closed with OK, then with "Annulla": nothing is written.
        typeInto(d.edit(CDlgModificaLamieraCommon::kCodeBox), QStringLiteral("EDITED"));
        d.button(1)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.definition().nome, original.nome);
        EXPECT_EQ(section->m_aLamiere.at(index).nome, original.nome);
    }
    {
        CDlgModificaLamieraCommon d(original, section);
        typeInto(d.edit(CDlgModificaLamieraCommon::kValueBoxes[1]), QStringLiteral("321"));
        d.button(2)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(section->m_aLamiere.at(index).testi.at(1), original.testi.at(1));
    }
    // "Salva in database": the held definition takes the boxes (the fold
    // side last, into value formula 1); the section's part takes the value
    // formulas and is computed again; the master table stays as it was.
    CDlgModificaLamieraCommon d(original, section);
    int redrawn = -1;
    d.redrawSheetDetail = [&](CBaseSect *s, int part) { redrawn = s == section ? part : -2; };
    typeInto(d.edit(CDlgModificaLamieraCommon::kCodeBox), QStringLiteral("LAM-TEST"));
    typeInto(d.edit(CDlgModificaLamieraCommon::kConditionBox), QStringLiteral("1"));
    typeInto(d.edit(CDlgModificaLamieraCommon::kValueBoxes[0]), QStringLiteral("111"));
    typeInto(d.edit(CDlgModificaLamieraCommon::kValueBoxes[1]), QStringLiteral("321"));
    typeInto(d.edit(CDlgModificaLamieraCommon::kValueBoxes[14]), QStringLiteral("3"));
    typeInto(d.edit(CDlgModificaLamieraCommon::kFoldSideBox), QStringLiteral("654"));
    d.button(CDlgModificaLamieraCommon::ID_SAVE)->click();
    EXPECT_EQ(d.definition().nome, QStringLiteral("LAM-TEST"));
    EXPECT_EQ(d.definition().testo28, QStringLiteral("1"));
    EXPECT_EQ(d.definition().testi.at(0), QStringLiteral("654"));
    EXPECT_EQ(d.definition().testi.at(1), QStringLiteral("321"));
    EXPECT_EQ(d.definition().testi.at(14), QStringLiteral("3"));
    const CQuotaLamiera &part = section->m_aLamiere.at(index);
    EXPECT_EQ(part.testi.at(0), QStringLiteral("654"));
    EXPECT_EQ(part.testi.at(1), QStringLiteral("321"));
    EXPECT_EQ(part.nome, original.nome);   // only the value formulas go to the section
    // Computed again: the quantity of the new formula (a counted item takes
    // its match value from value formula 1).
    EXPECT_DOUBLE_EQ(part.Valore(14), 3);
    if (part.tipo == 1)
        EXPECT_DOUBLE_EQ(part.dim1, 654);
    else
        EXPECT_DOUBLE_EQ(part.Valore(1), 321);
    EXPECT_EQ(redrawn, index);
    EXPECT_EQ(masterSheets(), master);
}

TEST_F(CasingEditDialogsTest, TheModuleWallsDialogShowsTheWallsAndWritesThemOnlyOnOK)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_FALSE(unit().m_moduli.isEmpty());
    infoPannelliSezione &module = unit().m_moduli[0];
    quint8 before[6];
    std::copy(std::begin(module.pareteAttiva), std::end(module.pareteAttiva), before);
    {
        CDlgPannModulo d(module);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pareti del modulo"));
        EXPECT_EQ(d.group()->title(), QStringLiteral("Pareti"));
        const QStringList names{QStringLiteral("Parete Frontale"),      QStringLiteral("Parete Laterale Destra"),
                                QStringLiteral("Parete Posteriore"),    QStringLiteral("Parete Laterale Sinistra"),
                                QStringLiteral("Tetto"),                QStringLiteral("Fondo")};
        for (int w = 0; w < 6; ++w) {
            EXPECT_EQ(d.wallBox(w)->text(), names.at(w)) << w;
            EXPECT_EQ(d.wallBox(w)->isChecked(), module.pareteAttiva[w] != 0) << w;
        }
        EXPECT_EQ(d.button(CDlgPannModulo::ID_CANCEL)->text(), QStringLiteral("Annulla"));
        d.wallBox(0)->click();
        d.wallBox(5)->click();
        d.button(CDlgPannModulo::ID_CANCEL)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        for (int w = 0; w < 6; ++w)
            EXPECT_EQ(module.pareteAttiva[w], before[w]) << w;
    }
    CDlgPannModulo d(module);
    d.wallBox(0)->click();
    d.wallBox(5)->click();
    d.button(1)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    for (int w = 0; w < 6; ++w)
        EXPECT_EQ(module.pareteAttiva[w], (w == 0 || w == 5) ? quint8(before[w] ? 0 : 1) : before[w]) << w;
}

TEST_F(CasingEditDialogsTest, ThePanelImportDialogOffersTheSampleSheetsAndKeepsTheChoiceOnlyOnOK)
{
    start();
    const auto items = [](QComboBox *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << QStringLiteral("%1=%2").arg(c->itemText(i), c->itemData(i).toString());
        return t.join(u'|').toStdString();
    };
    CPannelliDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Importazione pannelli"));
    EXPECT_EQ(d.label(1538)->text(), QStringLiteral("Materiale lamiera esterna"));
    EXPECT_EQ(d.label(1537)->text(), QStringLiteral("Materiale lamiera interna"));
    EXPECT_EQ(d.label(1540)->text(), QStringLiteral("Spessore lamiera esterna"));
    EXPECT_EQ(d.label(1539)->text(), QStringLiteral("Spessore lamiera interna"));
    // Outer sheets: materials for both sides or the outside only; inner
    // sheets: both sides or the inside only.
    EXPECT_EQ(items(d.combo(1534)), "ZN=1|AL=2|IX=3|PL=4|PR=5");
    EXPECT_EQ(items(d.combo(1533)), "ZN=1|AL=2|IX=3|IX316=6");
    const std::string thicknesses = "0.60 mm=6|0.80 mm=8|1.00 mm=10|1.20 mm=12|1.50 mm=15|2.00 mm=20|0.60 mm=6";
    EXPECT_EQ(items(d.combo(1536)), thicknesses);
    EXPECT_EQ(items(d.combo(1535)), thicknesses);
    EXPECT_EQ(d.combo(1536)->currentIndex(), 0);
    // The chooser fills the path box.
    d.chooseFile = [](QWidget *) { return QStringLiteral("/work/pannelli.xlsx"); };
    d.button(CPannelliDlg::ID_PATH)->click();
    EXPECT_EQ(d.pathEdit()->text(), QStringLiteral("/work/pannelli.xlsx"));
    d.combo(1534)->setCurrentIndex(1);
    d.combo(1533)->setCurrentIndex(3);
    d.combo(1536)->setCurrentIndex(2);
    d.combo(1535)->setCurrentIndex(4);
    // Cancel keeps nothing.
    d.button(2)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.m_idMatEsterno, -1);
    EXPECT_TRUE(d.m_percorso.isEmpty());
    // OK keeps the materials, the thicknesses and the path.
    d.button(1)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_idMatEsterno, 2);
    EXPECT_EQ(d.m_idMatInterno, 6);
    EXPECT_DOUBLE_EQ(d.m_spessoreEsterno, 1.0);
    EXPECT_DOUBLE_EQ(d.m_spessoreInterno, 1.5);
    EXPECT_EQ(d.m_percorso, QStringLiteral("/work/pannelli.xlsx"));
}

} // namespace
