// The unit's damper material on the damper lines of the mixing box and of
// the plate exchanger, in the running program: a Brenvik M template opened
// with "Apri template", the plate calculated on its page, the unit printed to
// PDF. The sample's material 1 (the installation's MATSERRANDEDEFAULT) has
// the report text 16810, "Acciaio zincato", and the heading 954500,
// "Serrande in acciaio zincato" (row 1 of MATERIALI SERRANDE); material 2
// has 16830, "Alluminio", and 954501, "Serrande in alluminio".

#include "ProgramFixture.h"

#include "core/Language.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

struct MaterialCase {
    int material;
    const char *reportName;  // the print language's (Italian) text of the row
    const char *heading;     // the interface language's heading
};
void PrintTo(const MaterialCase &c, std::ostream *os) { *os << "material " << c.material; }

class DamperMaterialAppTest : public qv::test::RunningProgramTest, public ::testing::WithParamInterface<MaterialCase> {
protected:
    // The sample's plate damper line names no material: the installation's
    // text carries the material's place, as a maker's translation would.
    void startWithMaterial(int material)
    {
        qv::test::useSampleFolders();
        start([material](qv::test::Installation &inst) {
            qv::test::linkCoilLibrary(inst);
            inst.exec(QStringLiteral("language"),
                      {QStringLiteral("UPDATE Italiano SET DESCR = '(V1) (V7) (V2) mm - (V8) Pa' WHERE IDDESCR = 103270"),
                       QStringLiteral("UPDATE English SET DESCR = '(V1) (V7) (V2) mm - (V8) Pa' WHERE IDDESCR = 103270")});
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 WHERE NOMEVALORE = 'MATSERRANDEDEFAULT'")
                           .arg(material)});
        });
        frame->resize(1400, 900);
        frame->show();
    }
    void openTemplate(const QString &name)
    {
        bool seen = false;
        qv::test::answerTemplateDialog(name, &seen);
        command(32866);
        ASSERT_TRUE(seen);
        QCoreApplication::processEvents();
    }
    template <class T> T *first(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == type)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
    QString printed()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
            sheet.accept();
            return sheet.result();
        };
        command(32823);
        return written.isEmpty() ? QString() : qv::test::pdfText(written).simplified();
    }
};


// The mixing box of "Brenvik M miscela": its printed damper line
// ("Serranda (V1) (V7)(V2) - portata ...") names the material, and its offer
// rows carry the material's heading where the material row stands.
TEST_P(DamperMaterialAppTest, TheMixingBoxsDamperLinesNameTheUnitsMaterial)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const MaterialCase &c = GetParam();
    {
        startWithMaterial(c.material);
        openTemplate(QStringLiteral("Brenvik M miscela"));
        ASSERT_EQ(unit().MATSERRANDE, c.material);
        CCamereMiscela *box = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && !b->Owner() && !box)
                box = b;
        ASSERT_NE(box, nullptr);
        const QString text = printed();
        ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        const QString line = QStringLiteral("Serranda %1 n°%2x").arg(QLatin1String(c.reportName)).arg(box->m_serranda.numSerrande);
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
        QString offer;
        box->FillOfferText(offer);
        // One material row a damper: the box of kind 6 has one, kind 7 (the
        // template's, with its partner) two, kind 8 three.
        int rows = 0;
        for (const QString &row : offer.split(QLatin1Char('\n')))
            if (row.split(QLatin1Char('\t')).first() == QLatin1String(c.heading))
                ++rows;
        EXPECT_EQ(box->m_nTipo, 7);
        EXPECT_EQ(rows, box->m_nTipo - 5) << offer.toStdString();
    }
}

// The plate of "Brenvik M mandata e ripresa", calculated on its page: its
// printed damper lines begin with the material, and each damper row of its
// offer text ends with the material's heading after its price.
TEST_P(DamperMaterialAppTest, ThePlatesDamperLinesNameTheUnitsMaterial)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const MaterialCase &c = GetParam();
    {
        startWithMaterial(c.material);
        openTemplate(QStringLiteral("Brenvik M mandata e ripresa"));
        auto *plate = first<CRecupStaticoSect>(22);
        ASSERT_NE(plate, nullptr);
        int index = 0;
        while (unit().GetSezione(index) != plate)
            ++index;
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(plate->m_pPagina));
        ASSERT_NE(tabs, nullptr);
        auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        page->CalcButton()->click();
        ASSERT_TRUE(plate->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        const QString text = printed();
        ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        int lines = 0;
        for (int k : {1, 2, 3}) {
            CBaseSect *d = k == 1 ? plate->damper1() : k == 2 ? plate->damper2() : plate->damper3();
            if (!plate->DamperBuilt(k) && !(k == 2 && plate->DamperPresent(2)))
                continue;
            const QString line = QStringLiteral("%1 n°%2x %3 mm")
                                     .arg(QLatin1String(c.reportName))
                                     .arg(int(d->m_serranda.numSerrande))
                                     .arg(d->m_serranda.descrizione);
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
            ++lines;
        }
        EXPECT_GT(lines, 0);
        QString offer;
        plate->FillOfferText(offer);
        int rows = 0;
        for (const QString &row : offer.split(QLatin1Char('\n')))
            if (row.endsWith(QLatin1Char('\t') + QLatin1String(c.heading)))
                ++rows;
        EXPECT_EQ(rows, lines) << offer.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Materials, DamperMaterialAppTest,
                         ::testing::Values(MaterialCase{1, "Acciaio zincato", "Serrande in acciaio zincato"},
                                           MaterialCase{2, "Alluminio", "Serrande in alluminio"}),
                         [](const ::testing::TestParamInfo<MaterialCase> &i) {
                             return i.param.material == 1 ? std::string("Galvanised") : std::string("Aluminium");
                         });

} // namespace
