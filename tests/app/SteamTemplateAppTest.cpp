// The steam humidifier's template and its printed separator page in the
// running program: "Apri template" on the Brenvik M steam-humidified unit, its
// humidifier calculated on its page, the PDF printing the droplet separator's
// page after the humidifier's; and on a Pradel PRA-030, whose size row keeps
// a flow range where other series keep the passage width, the separator's
// blades counted over the branch width.

#include "HumidifierFixture.h"
#include "core/Language.h"

#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using qv::test::whenModal;

class SteamTemplateAppTest : public qv::test::HumidifierAppTest {
protected:
    CUmidifVaporeView *showHumidifier(CUmidifVapore *h)
    {
        frame->show();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(h), 0);
        QCoreApplication::processEvents();
        CUmidifVaporeView *page = pageOf<CUmidifVaporeView>(h);
        if (page)
            page->OnUpdate(nullptr, 5, nullptr);
        return page;
    }
    // The user picks a value of an accessory in the page's grid.
    static void chooseOnPage(CUmidifVaporeView *page, int accessory, int value)
    {
        qv::SectionGridLogic &grid = page->Grid()->Logic();
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
    }
    // The standard humidifier chosen in the page's list, inlet typed, "Calcolo".
    void calculate(CUmidifVaporeView *page, const QString &standard, const QString &t, const QString &rh)
    {
        const int i = page->StandardList()->findText(standard);
        ASSERT_GE(i, 0) << standard.toStdString();
        page->StandardList()->setCurrentIndex(i);
        emit page->StandardList()->activated(i);
        type(page->InletTempEdit(), t);
        type(page->InletHumidityEdit(), rh);
        QTest::mouseClick(page->control(1080)->isVisible() ? static_cast<QPushButton *>(page->control(1080)) : page->CalcButton(),
                          Qt::LeftButton);
    }
    // "Stampa..." to PDF in a private folder; the PDF's text.
    QString printToPdf()
    {
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        m_pdfFolder = std::make_unique<QTemporaryDir>();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PDFPath"), m_pdfFolder->path() + QLatin1Char('/'));
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        command(32823);
        return written.isEmpty() ? QString() : qv::test::pdfText(written);
    }
    std::unique_ptr<QTemporaryDir> m_pdfFolder;
};

TEST_F(SteamTemplateAppTest, SteamTemplateOpensCalculatesAndPrintsTheSeparatorPage)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    frame->resize(1400, 900);
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M umidificazione a vapore")));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    // The template's stored inputs.
    EXPECT_DOUBLE_EQ(h->PortataVapore, 22.0);
    EXPECT_EQ(h->TipoProduttore, 2);
    // Filter, heating coil, humidifier, fan and the fan's balancing plenum.
    EXPECT_EQ(unit().GetNumSezioni(), 5);

    CUmidifVaporeView *page = showHumidifier(h);
    ASSERT_NE(page, nullptr);
    // A separator of galvanised blades, chosen on the page.
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, 80, 214));
    ASSERT_EQ(h->GetValAccessorio(80), 214);
    ASSERT_NO_FATAL_FAILURE(calculate(page, QStringLiteral("22 kg/h"), QStringLiteral("22"), QStringLiteral("12")));
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString() << " caption " << h->m_nIdCaption;
    EXPECT_DOUBLE_EQ(h->PortataVapore, 22.0);
    EXPECT_DOUBLE_EQ(h->DeltaX, 3.1); // 22 x 1000 / (6000 x 1.2), one decimal
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());

    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << boxes().toStdString();
    // The separator's page follows the humidifier's: its title, the separator
    // chosen and its pressure drop.
    const qsizetype humidifier = text.indexOf(QLatin1String("Umidificatore a vapore"));
    const qsizetype separator = text.indexOf(QLatin1String("Separatore di gocce"), std::max<qsizetype>(humidifier, 0));
    ASSERT_GE(humidifier, 0) << text.toStdString();
    ASSERT_GT(separator, humidifier) << text.toStdString();
    h->GetPerditaCarico(0);
    ASSERT_GT(h->PerditaSeparatore, 0.0);
    EXPECT_TRUE(text.contains(QString::asprintf("Perdita di carico separatore: %.1f Pa", h->PerditaSeparatore)))
        << text.toStdString();
    EXPECT_FALSE(boxes().contains(QLatin1String("Report not found"))) << boxes().toStdString();
}

// The production pass of the steam template, its humidifier calculated on
// its page and the unit priced with F3: the humidifier's door stands in its
// module with its hinge and handle symbols in the plan view (the sample
// draws them there, DISEGNAMANCERNIERE 1) within the section's length.
TEST_F(SteamTemplateAppTest, TheSteamHumidifiersDoorIsDrawnInItsModule)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    frame->resize(1400, 900);
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M umidificazione a vapore")));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidifVaporeView *page = showHumidifier(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(calculate(page, QStringLiteral("22 kg/h"), QStringLiteral("22"), QStringLiteral("12")));
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    price();
    unit().BuildModuleCadObjects();
    const infoPannelliSezione *M = nullptr;
    for (const infoPannelliSezione &m : unit().m_moduli)
        if (m.sezioni.contains(h) && m.pezzo == 0)
            M = &m;
    ASSERT_NE(M, nullptr) << boxes().toStdString();
    double start = 0;
    for (CBaseSect *s : M->sezioni) {
        if (s == h)
            break;
        start += s->GetLunghezza();
    }
    QStringList names;
    for (const infoDwg &d : M->disegni) {
        if (d.posSezione != h->m_nPosizione)
            continue;
        names << d.nome;
        EXPECT_EQ(d.v12, 4) << d.nome.toStdString();
        EXPECT_GE(d.x, start) << d.nome.toStdString();
        EXPECT_LE(d.x, start + h->GetLunghezza() + unit().GetProfileOffset()) << d.nome.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("CERN"), QStringLiteral("MAN%1").arg(unit().GetPanelThickness2x(-1) / 2)}))
        << boxes().toStdString();
}

TEST_F(SteamTemplateAppTest, PradelSeparatorCountsItsBladesOverItsPassage)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[18]));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidifVaporeView *page = showHumidifier(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, 80, 214));
    qv::UnitAccess *u = h->Unit();
    const int pos = h->m_nPosizione;
    const double branch = u->GetBaseAt(pos);
    // The separator spans the air's passage, the size's square coil face,
    // which is narrower than the branch (not the size row's flow bound).
    const double width = u->GetBase1At(pos, false);
    ASSERT_GT(width, 0);
    ASSERT_LT(width, branch);
    EXPECT_EQ(h->LarghezzaSeparatore(), width);
    EXPECT_EQ(h->GetNElemCV(), 1 + int(width / 33));
    int panels = 0, panelWidth = 0;
    CUmidificatore::SplitPanels(int(width) + 80, 1400, panels, panelWidth);
    EXPECT_EQ(h->CalcPannelliSeparatore(1), panels);
    EXPECT_EQ(h->LarPannelloSep, panelWidth);

    // The lance is chosen for the branch, and the price detail's separator row
    // counts its blades over it.
    ASSERT_NO_FATAL_FAILURE(calculate(page, QStringLiteral("18 kg/h"), QStringLiteral("20"), QStringLiteral("50")));
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    EXPECT_GE(h->LenDistributore[0], int(width) / 2);
    EXPECT_LE(h->LenDistributore[0], std::max(int(unit().SpessorePannelli) - 50 + int(width), 350));
    QStringList rows;
    for (const CUmidifVapore::OfferRow &r : h->OfferRows())
        rows << r.testo;
    const double H = u->GetAlt1At(pos);
    EXPECT_TRUE(rows.contains(QString::asprintf("Sep. gocce 2 pieghe PVC %.2f m", int(width) / 33 * H / 1000.0)))
        << rows.join(QLatin1Char('|')).toStdString();
}

// A Pradel PRA-030 with its steam humidifier (SUD-V) and a droplet
// separator: the fan's printed internal drop is the sum of the drops printed
// for the sections of its branch, the separator's once (on its own line, the
// humidifier's line without it). With the separator taken away the drop
// "without separator" is the humidifier's whole drop: it never takes away a
// separator that is no longer there.
TEST_F(SteamTemplateAppTest, ThePradelFanCountsTheSeparatorOnceAsPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[18]));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidifVaporeView *page = showHumidifier(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, 80, 214));
    ASSERT_NO_FATAL_FAILURE(calculate(page, QStringLiteral("18 kg/h"), QStringLiteral("20"), QStringLiteral("50")));
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());

    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << boxes().toStdString();
    const auto numbers = [&text](const QString &pattern) {
        QList<double> found;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1).toDouble();
        return found;
    };
    const QList<double> internal = numbers(QStringLiteral("Perdite interne \\[Pa\\]\\s+([0-9.]+)"));
    ASSERT_EQ(internal.size(), 1) << text.toStdString();
    const QList<double> separator = numbers(QStringLiteral("Perdita di carico separatore: ([0-9.]+) Pa"));
    ASSERT_EQ(separator.size(), 1) << text.toStdString();
    ASSERT_GT(separator.at(0), 0.0);
    // The humidifier's own line, under the air-drop name (a bare "Pa" beside
    // the separator's line read as the separator's drop twice): its drop
    // without the separator.
    const qsizetype at = text.indexOf(QLatin1String("Umidificatore a vapore"));
    ASSERT_GE(at, 0);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*Pa\\s+[0-9.]+"))));
    const QRegularExpressionMatch own
        = QRegularExpression(QStringLiteral("Perdita di carico aria \\[Pa\\]\\s+([0-9.]+)")).match(text, at);
    ASSERT_TRUE(own.hasMatch()) << text.mid(at).toStdString();
    double printed = own.captured(1).toDouble() + separator.at(0);
    // The other sections of the branch: the drops the coils' pages give the
    // fan, the plenum and fan lines, the filter's design drop.
    for (double d : numbers(QStringLiteral("Perdita di carico considerata dal ventilatore \\[Pa\\]\\s+([0-9.]+)")))
        printed += d;
    for (double d : numbers(QStringLiteral("Perdita di carico \\[Pa\\]\\s+([0-9.]+)")))
        printed += d;
    for (double d : numbers(QStringLiteral("Perdita di carico di progetto: ([0-9.]+) Pa")))
        printed += d;
    EXPECT_NEAR(internal.at(0), printed, 1.0) << text.toStdString();

    // No separator any more: nothing is taken away from the humidifier's drop.
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, 80, CUmidifVapore::NoSeparator));
    ASSERT_EQ(h->GetValAccessorio(80), CUmidifVapore::NoSeparator);
    QString withoutSeparator;
    h->GetReportVar(1118, withoutSeparator);
    EXPECT_EQ(withoutSeparator, QString::asprintf("%.2f", h->GetPerditaCarico(0)));
    EXPECT_NEAR(h->GetPerditaCarico(0), own.captured(1).toDouble(), 0.05);
}

// Without a droplet separator the humidifier prints no separator page (a
// page headed "Separatore di gocce" with only the tray under it), and its
// own page names each line by what it holds: no "(V1)" placeholder, no
// "Viteria" over the separator row.
TEST_F(SteamTemplateAppTest, WithoutASeparatorNoSeparatorPageAndNoRawLabels)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    frame->resize(1400, 900);
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("Brenvik M umidificazione a vapore")));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    CUmidifVaporeView *page = showHumidifier(h);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseOnPage(page, 80, CUmidifVapore::NoSeparator));
    ASSERT_FALSE(h->HasSeparatore());
    ASSERT_NO_FATAL_FAILURE(calculate(page, QStringLiteral("22 kg/h"), QStringLiteral("22"), QStringLiteral("12")));
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());

    const QString text = printToPdf();
    ASSERT_FALSE(text.isEmpty()) << boxes().toStdString();
    const qsizetype humidifier = text.indexOf(QLatin1String("Umidificatore a vapore"));
    ASSERT_GE(humidifier, 0) << text.toStdString();
    // No heading of a separator: the separator page's title stands alone on its line.
    const QRegularExpression heading(QStringLiteral("^([0-9]+ )?") + QRegularExpression::escape(PrintLanguage().GetText(97160)) + QLatin1Char('$'));
    for (const QString &line : text.split(QLatin1Char('\n')))
        EXPECT_FALSE(heading.match(line.simplified()).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("(V1)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(PrintLanguage().GetText(26085))) << text.toStdString();
}

} // namespace
