// The sheet-metal pane of production mode on the gymnasium unit 2026-3
// (priced, "Modalità CAD"): its trees, the drawing of a picked part, the
// export of the parts into the unit's job folder with the cutting
// machine's files, and the options dialog (32874).

#include "support/Ezdxf.h"
#include "support/TestSupport.h"
#include "SheetMetalFixture.h"

#include "app/DlgOpzioniLamiere.h"
#include "app/WorkspaceLamBar.h"
#include "cad/CadModel.h"
#include "core/Options.h"
#include "platform/ProgramMessages.h"
#include "platform/Paths.h"
#include "offer/CasingRecords.h"
#include "offer/OfferRecords.h"
#include "production/SheetExport.h"
#include "core/NumberText.h"
#include "core/Language.h"
#include "platform/ComError.h"
#include "platform/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>

namespace {

using qv::test::SheetMetalTest;

QByteArray bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList texts(const QTreeWidgetItem *item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

QTreeWidgetItem *root(CFoldersTree *tree, quint32 code)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (CFoldersTree::codeOf(tree->topLevelItem(i)) == code)
            return tree->topLevelItem(i);
    return nullptr;
}

class SheetMetalPaneTest : public SheetMetalTest {
protected:
    CWorkspaceLamBar *pane() { return frame->sheetMetalPane(); }
    // Every file the export wrote is a part file ezdxf reads cleanly, with a
    // closed outline.
    void checkPartFiles(const QStringList &files)
    {
        for (const QString &f : files) {
            SCOPED_TRACE(f.toStdString());
            const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(f);
            EXPECT_TRUE(audit.read) << audit.output.toStdString();
            EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
            EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
            const QString facts = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {f});
            EXPECT_TRUE(facts.startsWith(QStringLiteral("closed "))) << facts.toStdString();
            EXPECT_TRUE(facts.contains(QStringLiteral("layers 0 kinds"))) << facts.toStdString();
        }
    }
};

TEST_F(SheetMetalPaneTest, TheCasingTreeOfTheGymnasiumUnit)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_NE(pane(), nullptr);
    EXPECT_TRUE(pane()->isVisible());
    // ALBEROLAMIERATI 0 (the sample): both trees filled, the casing shown.
    EXPECT_EQ(pane()->tabs()->count(), 2);
    QTreeWidgetItem *sections = root(pane()->sectionsTree(), 3333);
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->childCount(), 5);
    // Each section item named: its number and the section's name.
    for (int i = 0; i < sections->childCount() && i < unit().GetNumSezioni(); ++i)
        EXPECT_EQ(sections->child(i)->text(0),
                  QStringLiteral("%1 %2").arg(i + 1).arg(CBaseSect::GetTypeName(unit().GetSezione(i), 0)));
    EXPECT_EQ(pane()->tabs()->currentWidget(), pane()->casingTree());
    QTreeWidgetItem *panels = root(pane()->casingTree(), 1111);
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->childCount(), 8);
    EXPECT_TRUE(panels->text(0).endsWith(QStringLiteral(" N°14"))) << panels->text(0).toStdString();
    QTreeWidgetItem *modules = root(pane()->casingTree(), 5555);
    ASSERT_NE(modules, nullptr);
    const QStringList names = texts(modules);
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].contains(QStringLiteral(" L=940 mm X=0 "))) << names[0].toStdString();
    EXPECT_TRUE(names[1].contains(QStringLiteral(" L=1090 mm X=940 "))) << names[1].toStdString();
    // Under each wall's panel line, the computed panels of that wall it
    // counts ("A N°2 ..." holds two), each by the label the drawing writes
    // on it ("1A1": module 1, wall A, panel 1); the 14 panels once each.
    QStringList computed;
    for (int b = 0; b < modules->childCount(); ++b) {
        QTreeWidgetItem *module = modules->child(b);
        for (int i = 0; i < module->childCount(); ++i) {
            QTreeWidgetItem *face = module->child(i);
            static const QRegularExpression counted(QStringLiteral("^([A-Z]) N°(\\d+) "));
            const QRegularExpressionMatch m = counted.match(face->text(0));
            ASSERT_TRUE(m.hasMatch()) << face->text(0).toStdString();
            EXPECT_EQ(face->childCount(), m.captured(2).toInt()) << face->text(0).toStdString();
            for (int k = 0; k < face->childCount(); ++k) {
                QTreeWidgetItem *panel = face->child(k);
                EXPECT_EQ(CFoldersTree::codeOf(panel), 5557u);
                EXPECT_TRUE(panel->text(0).startsWith(QString::number(b + 1) + m.captured(1)))
                    << panel->text(0).toStdString();
                computed << panel->text(0);
                // A computed panel is a name: picking it draws nothing, says nothing.
                pane()->casingTree()->setCurrentItem(panel);
            }
        }
    }
    EXPECT_EQ(computed.size(), 14);
    EXPECT_EQ(QSet<QString>(computed.begin(), computed.end()).size(), 14) << computed.join(u'|').toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // A right click on a panel line offers nothing and picks nothing.
    bool asked = false;
    pane()->showMenu = [&asked](const QPoint &) {
        asked = true;
        return 0;
    };
    EXPECT_FALSE(pane()->OnRightClick(pane()->casingTree(), panels->child(0), QPoint()));
    EXPECT_FALSE(asked);
    EXPECT_EQ(pane()->m_selectedPanel, -1);
    EXPECT_EQ(pane()->m_selectedMachining, -1);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // A machining of a panel line offers its removal (32883) and picks the
    // line and the machining for the production-layout panel.
    lavPann hole;
    hole.tipo = 1;
    hole.d3 = 100;
    hole.d4 = 50;
    hole.v6 = hole.v7 = 80;
    unit().m_elencoPannelliArray[0].lavorazioni = {hole};
    qv::SendProgramMessage(pane(), OWNMSG_WINDOWS_REFRESHVIEW);
    panels = root(pane()->casingTree(), 1111);
    ASSERT_NE(panels, nullptr);
    QTreeWidgetItem *group = nullptr;
    for (int i = 0; i < panels->child(0)->childCount(); ++i)
        if (CFoldersTree::codeOf(panels->child(0)->child(i)) == 4444)
            group = panels->child(0)->child(i);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(0).toStdString(),
              "Foro - 80.0 mm x 80.0 mm - PosX: 100.0 mm PosY: 50.0 mm");
    EXPECT_TRUE(pane()->OnRightClick(pane()->casingTree(), group->child(0), QPoint()));
    EXPECT_TRUE(asked);
    EXPECT_EQ(pane()->m_selectedPanel, 0);
    EXPECT_EQ(pane()->m_selectedMachining, 8000);
    // Picking a base-frame line draws its first sheet's detail in place of
    // the production drawing: the long member's outline (its size from its
    // value formulas) and its four bolt holes.
    const auto drawn = [] {
        std::pair<int, int> n{0, 0};
        for (const qv::cad::GraphicPtr &g : CProduzioneDwgBase::activeDrawing().graphics().list()) {
            n.first += g->kind() == qv::cad::Kind::Line ? 1 : 0;
            n.second += g->kind() == qv::cad::Kind::Circle ? 1 : 0;
        }
        return n;
    };
    QTreeWidgetItem *base = root(pane()->casingTree(), 5656);
    ASSERT_NE(base, nullptr);
    ASSERT_GT(base->childCount(), 0);
    pane()->casingTree()->setCurrentItem(base->child(0));
    EXPECT_EQ(drawn(), std::make_pair(4, 4));
    ASSERT_FALSE(unit().m_lamiere.isEmpty());
    EXPECT_EQ(unit().m_lamiere.first().nome, QStringLiteral("LAMZNBASLONG"));
    EXPECT_GT(unit().m_lamiere.first().dim1, 0);
    EXPECT_GT(unit().m_lamiere.first().dim2, 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(SheetMetalPaneTest, APanelLineListsItsTwoSheetsAndDrawsThem)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    COffer &u = unit();
    EXPECT_EQ(u.GetCodicePannello(0, 0), u.GetCodicePannello());
    EXPECT_EQ(u.GetCodicePannello(-1, -1), u.GetCodicePannello());
    QTreeWidgetItem *panels = root(pane()->casingTree(), 1111);
    ASSERT_NE(panels, nullptr);
    const double T = u.m_spessorePannello;
    const double skins = u.GetParametroSerie(u.SpessViteria, 0) + u.GetParametroSerie(u.SpessViteriaInt, 0);
    for (int j = 0; j < panels->childCount(); ++j) {
        SCOPED_TRACE(j);
        const PannelliDim &line = u.m_elencoPannelliArray.at(j);
        const double L = std::max(line.x, line.y), H = std::min(line.x, line.y);
        QStringList sheets;
        for (int c = 0; c < panels->child(j)->childCount(); ++c) {
            const quint32 code = CFoldersTree::codeOf(panels->child(j)->child(c));
            if ((code & 0xffffu) == 10000 || (code & 0xffffu) == 10001)
                sheets << panels->child(j)->child(c)->text(0);
        }
        // The outer sheet: twice the panel thickness more both ways, its
        // first size along the longer side; the inner less both sheets.
        EXPECT_EQ(sheets, (QStringList{QString::asprintf("%.1f x %.1f - %.0f/10", L + 2 * T, H + 2 * T,
                                                         u.GetParametroSerie(u.SpessViteria, 0) * 10),
                                       QString::asprintf("%.1f x %.1f - %.0f/10", L + 2 * T - skins, H + 2 * T - skins,
                                                         u.GetParametroSerie(u.SpessViteriaInt, 0) * 10)}));
    }
    // A click on the first line's outer sheet draws it with its fixing holes;
    // the inner sheet is drawn from its own row.
    QTreeWidgetItem *line = panels->child(0);
    QTreeWidgetItem *outer = nullptr, *inner = nullptr;
    for (int c = 0; c < line->childCount(); ++c) {
        const quint32 code = CFoldersTree::codeOf(line->child(c));
        if ((code & 0xffffu) == 10000)
            outer = line->child(c);
        if ((code & 0xffffu) == 10001)
            inner = line->child(c);
    }
    ASSERT_TRUE(outer && inner);
    const PannelliDim &first = u.m_elencoPannelliArray.at(0);
    const double L = std::max(first.x, first.y) + 2 * T;
    const int perEdge = int((L - 50) / 250 + 1e-9) + 1;
    for (QTreeWidgetItem *item : {outer, inner}) {
        SCOPED_TRACE(item->text(0).toStdString());
        pane()->casingTree()->setCurrentItem(item);
        int lines = 0, circles = 0;
        for (const qv::cad::GraphicPtr &g : CProduzioneDwgBase::activeDrawing().graphics().list()) {
            lines += g->kind() == qv::cad::Kind::Line ? 1 : 0;
            circles += g->kind() == qv::cad::Kind::Circle ? 1 : 0;
        }
        EXPECT_EQ(lines, 4);
        EXPECT_EQ(circles, 2 * perEdge);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // Names are never cut: one wider than the pane scrolls.
    EXPECT_EQ(pane()->casingTree()->textElideMode(), Qt::ElideNone);
    EXPECT_GE(pane()->casingTree()->columnWidth(0),
              QFontMetrics(pane()->casingTree()->font()).horizontalAdvance(line->text(0)));
    // The pane opens wide enough to show its parts' names whole, in a
    // window that leaves room for them beside the drawing (leaving and
    // entering production mode again in a larger window).
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    frame->resize(1600, 1000);
    QApplication::processEvents();
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode);
    QApplication::processEvents();
    panels = root(pane()->casingTree(), 1111);
    ASSERT_NE(panels, nullptr);
    const QFontMetrics metrics(pane()->casingTree()->font());
    for (int j = 0; j < panels->childCount(); ++j) {
        QTreeWidgetItem *item = panels->child(j);
        EXPECT_LE(pane()->casingTree()->visualItemRect(item).left() + metrics.horizontalAdvance(item->text(0)),
                  pane()->casingTree()->viewport()->width())
            << item->text(0).toStdString() << " in a pane " << pane()->width() << " wide";
    }
}

TEST_F(SheetMetalPaneTest, TheTextListOfTheTreesParts)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    // Kept disabled, as ever; the pane's operation all the same.
    ASSERT_NE(pane()->listAction(), nullptr);
    EXPECT_FALSE(pane()->listAction()->isEnabled());
    const QString job = qv::production::SheetJobFolderName(unit());
    const QString folder = qv::production::SheetBaseFolder() + job + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder)); // a job folder from before is used
    EXPECT_TRUE(pane()->WriteTextList(pane()->casingTree()));
    const QString file = folder + job + UserText(110110, QString()) + QStringLiteral(".txt");
    EXPECT_EQ(pane()->m_listFile, file);
    keep(file);
    const QStringList lines = QString::fromUtf8(bytes(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line per panel sheet, the outer sheet of the first line first.
    ASSERT_EQ(lines.size(), 2 * unit().m_elencoPannelliArray.size());
    const PannelliDim &first = unit().m_elencoPannelliArray.at(0);
    const double T = unit().m_spessorePannello;
    const QString size = FormatTrimmedNumber(std::max(first.x, first.y) + 2 * T, 2) + QLatin1Char('x')
                         + FormatTrimmedNumber(std::min(first.x, first.y) + 2 * T, 2);
    EXPECT_TRUE(lines.first().startsWith(unit().GetCodicePannello() + QStringLiteral("_E ") + size + QStringLiteral(": ")))
        << lines.first().toStdString();
    EXPECT_TRUE(m_boxes.texts().last().contains(QDir::toNativeSeparators(file))) << boxes().toStdString();
    // A section part that cannot be read ends the list: the message says
    // the list is incomplete and names the part.
    CBaseSect *s = nullptr;
    for (int b = 0; b < unit().GetNumSezioni() && !s; ++b)
        if (unit().GetSezione(b) && !unit().GetSezione(b)->m_aLamiere.isEmpty())
            s = unit().GetSezione(b);
    ASSERT_NE(s, nullptr);
    qv::SendProgramMessage(pane(), OWNMSG_WINDOWS_REFRESHVIEW);
    int listed = 0;
    for (const CQuotaLamiera &p : s->m_aLamiere)
        listed += p.Pezzi() > 0 && p.tipo != 3 && p.valori.size() >= 20 ? 1 : 0;
    ASSERT_GT(listed, 0);
    for (CQuotaLamiera &p : s->m_aLamiere)
        if (p.Pezzi() > 0 && p.tipo != 3 && p.valori.size() >= 20) {
            p.valori.resize(10);
            EXPECT_FALSE(pane()->WriteTextList(pane()->sectionsTree()));
            EXPECT_EQ(pane()->m_listIncomplete, p.nome);
            EXPECT_TRUE(m_boxes.texts().last().contains(p.nome)) << boxes().toStdString();
            break;
        }
}

TEST_F(SheetMetalPaneTest, TheExportAsksForItsFolderWhenTheUnitSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    COffer &u = unit();
    u.COMMESSAS = QStringLiteral("C-2026-41");
    u.m_bChiediCartellaLamiere = true;
    pane()->scriviOrdini = true;
    // Cancelled: nothing is written.
    QString asked;
    pane()->chooseFolder = [&asked](const QString &start) {
        asked = start;
        return QString();
    };
    EXPECT_FALSE(pane()->ExportTree(pane()->casingTree()));
    EXPECT_TRUE(pane()->m_exported.isEmpty());
    EXPECT_FALSE(asked.isEmpty());
    // A folder chosen: the job folder goes in it and the folder is the next
    // start.
    const QString chosen = qv::documentsFolder() + QStringLiteral("scelta");
    ASSERT_TRUE(QDir().mkpath(chosen));
    pane()->chooseFolder = [&](const QString &start) {
        asked = start;
        return chosen;
    };
    EXPECT_TRUE(pane()->ExportTree(pane()->casingTree()));
    const QString job = chosen + QLatin1Char('/') + qv::production::SheetJobFolderName(u) + QLatin1Char('/');
    EXPECT_EQ(pane()->m_jobFolder, job);
    EXPECT_EQ(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("ExportDXF")), chosen + QLatin1Char('/'));
    // The header's order text is the job of the cutting machine's files.
    EXPECT_TRUE(bytes(job + QStringLiteral("PANN1_E.PPI")).endsWith("#GEO_JOB_ID=C-2026-41\r\n"))
        << bytes(job + QStringLiteral("PANN1_E.PPI")).toStdString();
    EXPECT_TRUE(pane()->ExportTree(pane()->casingTree()));
    EXPECT_EQ(asked, chosen + QLatin1Char('/'));
    // The base frame's corner plate comes with its ready-made detail: the
    // export shows it and keeps it as result.dxf.
    const QString result = QDir(CProduzioneDwgBase::savedDrawingsFolder()).filePath(QStringLiteral("result.dxf"));
    ASSERT_TRUE(QFileInfo::exists(result)) << result.toStdString();
    keep(result);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(result);
    EXPECT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    const QString facts = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {result});
    EXPECT_TRUE(facts.startsWith(QStringLiteral("closed 5 extents 150.000 100.000 circles 3 "))) << facts.toStdString();
}

// A folder chosen where a file stands: no part can be written. One box in
// the interface language names each part's file that could not be written;
// the drawing library's own words go to the log.
TEST_F(SheetMetalPaneTest, PartsThatCannotBeWrittenAreNamedInOneBox)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    COffer &u = unit();
    u.m_bChiediCartellaLamiere = true;
    const QString blocker = qv::documentsFolder() + QStringLiteral("non-cartella");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    pane()->chooseFolder = [&blocker](const QString &) { return blocker; };
    m_boxes.clear();
    EXPECT_FALSE(pane()->ExportTree(pane()->casingTree()));
    EXPECT_TRUE(pane()->m_exported.isEmpty());
    ASSERT_FALSE(pane()->m_skipped.isEmpty());
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QStringList lines = m_boxes.texts().at(0).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("Impossibile scrivere i file di questi lamierati:"));
    ASSERT_EQ(lines.size(), pane()->m_skipped.size() + 1);
    const QString folder = QDir::toNativeSeparators(blocker + QLatin1Char('/'));
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        EXPECT_TRUE(line.contains(QStringLiteral(": Il file ") + folder)) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral(" non si può scrivere: scegliere una cartella in cui si possa scrivere.")))
            << line.toStdString();
    }
}

TEST_F(SheetMetalPaneTest, TheOptionsDialogsHiddenControlsAndPanelSizeCheck)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    COffer &u = unit();
    {
        CDlgOpzioniLamiere d(&u, frame);
        for (int id : {1014, 1015, 1016, 1017}) {
            ASSERT_NE(d.combo(id), nullptr) << id;
            EXPECT_FALSE(d.combo(id)->isVisibleTo(&d)) << id;
        }
        EXPECT_EQ(d.combo(1014)->currentData().toInt(), u.MatEsterno);
        EXPECT_EQ(d.combo(1015)->currentData().toInt(), u.MatInterno);
        EXPECT_EQ(d.combo(1016)->count(), 4);
        EXPECT_EQ(d.combo(1016)->itemData(3).toInt(), 6);
        // The sample's panel lines keep their real sizes: no warning.
        EXPECT_TRUE(d.m_sizeWarning.isEmpty()) << d.m_sizeWarning.toStdString();
        EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    }
    // A line whose real size the sheet offsets would not give is named.
    PannelliDim &line = u.m_elencoPannelliArray[0];
    const QString expected = QString::asprintf("%.0fx%.0f - %.0fx%.0f\n", line.luceX, line.luceY, line.x + 7, line.y);
    line.x += 7;
    CDlgOpzioniLamiere d(&u, frame);
    EXPECT_EQ(d.m_sizeWarning, expected);
    EXPECT_EQ(m_boxes.texts().last(), QStringLiteral("Attenzione. Trovati pannelli con dimensioni reali errate.\n") + expected);
    // The automation error box.
    EXPECT_EQ(qv::ComErrorText(0x80004003u, QStringLiteral("Invalid pointer"), QStringLiteral("Graphics")),
              QStringLiteral("Error N° 80004003 - Invalid pointer\n\nDescription Graphics"));
}


// The sheet-metal pane takes the room its names need beside the palette in
// CAD mode; back in the unit's view the palette has its own width again.
TEST_F(SheetMetalPaneTest, LeavingCadModeGivesTheLeftPanesTheirWidthsBack)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    frame->resize(1600, 1000);
    QApplication::processEvents();
    QList<QDockWidget *> left;
    QList<int> widths;
    for (QDockWidget *d : frame->findChildren<QDockWidget *>())
        if (d->isVisible() && frame->dockWidgetArea(d) == Qt::LeftDockWidgetArea) {
            left << d;
            widths << d->width();
        }
    ASSERT_FALSE(left.isEmpty());
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    QApplication::processEvents();
    ASSERT_TRUE(pane()->isVisible());
    // The pane is wider than the palette was: the left area grew for it.
    EXPECT_GT(pane()->width(), widths.first());
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    QApplication::processEvents();
    EXPECT_FALSE(pane()->isVisible());
    for (int i = 0; i < left.size(); ++i)
        EXPECT_EQ(left.at(i)->width(), widths.at(i)) << left.at(i)->objectName().toStdString();
}

// 2026-3 opened and shown in production mode without pricing it: the casing
// tree lists the base frame's lines all the same, the export writes their
// parts, and the lines are those the price gives; filling the pane moves no
// price figure.
TEST_F(SheetMetalPaneTest, AUnitNotPricedListsAndExportsItsBaseFrameLines)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    QApplication::processEvents();
    QTreeWidgetItem *base = root(pane()->casingTree(), 5656);
    ASSERT_NE(base, nullptr);
    const QStringList fresh = texts(base);
    ASSERT_EQ(fresh.size(), 4) << fresh.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pane()->ExportTree(pane()->casingTree()));
    QStringList names;
    for (const QString &f : std::as_const(pane()->m_exported))
        names << QFileInfo(f).fileName();
    // Each line is one member of the base-frame bill: module A's long
    // members, the cross members, the corner plates, module B's long members.
    const char *members[] = {"LAMZNBASLONG", "LAMZNBASTRAV", "LAMZNBASANG", "LAMZNBASLONG"};
    for (int b = 1; b <= 4; ++b)
        EXPECT_TRUE(names.contains(QStringLiteral("BAS%1_%2.dxf").arg(b).arg(QLatin1String(members[b - 1]))))
            << b << members[b - 1] << " in " << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(names.filter(QStringLiteral("BAS")).size(), 4) << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(pane()->m_skipped.isEmpty()) << pane()->m_skipped.join(QLatin1Char('\n')).toStdString();
    checkPartFiles(pane()->m_exported);
    // Priced as a user prices it: the same lines.
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const Currency price = unit().m_price;
    QList<double> weights;
    for (const infoPannelliSezione &M : std::as_const(unit().m_moduli))
        weights << M.peso;
    const QList<double> components = unit().m_componentWeights;
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    base = root(pane()->casingTree(), 5656);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(texts(base), fresh);
    // Filled again and again: the weights stay, and so does the price.
    for (int k = 0; k < 2; ++k)
        qv::SendProgramMessage(pane(), OWNMSG_WINDOWS_REFRESHVIEW);
    QList<double> after;
    for (const infoPannelliSezione &M : std::as_const(unit().m_moduli))
        after << M.peso;
    EXPECT_EQ(after, weights);
    EXPECT_EQ(unit().m_componentWeights, components);
    command(32860);
    ASSERT_FALSE(frame->m_bCadMode);
    frame->activateWindow();
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_EQ(unit().m_price, price);
}

// The sections tree's export: counted items without a sheet (the droplet
// separator and the junction, bought articles) are no parts to cut; they are
// left out without a failure, and every part written reads back cleanly.
TEST_F(SheetMetalPaneTest, TheSectionsExportLeavesOutCountedItemsWithoutASheet)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    QStringList counted;
    QTreeWidgetItem *sections = root(pane()->sectionsTree(), 3333);
    ASSERT_NE(sections, nullptr);
    for (int b = 0; b < sections->childCount(); ++b)
        for (int c = 0; c < sections->child(b)->childCount(); ++c) {
            const quint32 code = CFoldersTree::codeOf(sections->child(b)->child(c));
            const CQuotaLamiera &p = unit().GetSezione(int(code >> 16))->m_aLamiere.at(int(code & 0xffffu));
            if (p.tipo == 1)
                counted << p.nome;
        }
    EXPECT_TRUE(counted.contains(QStringLiteral("SEPARATORE"))) << counted.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(counted.contains(QStringLiteral("GIUNZIONE"))) << counted.join(QLatin1Char(' ')).toStdString();
    pane()->scriviOrdini = true;
    pane()->ExportTree(pane()->sectionsTree());
    EXPECT_TRUE(pane()->m_skipped.isEmpty()) << pane()->m_skipped.join(QLatin1Char('\n')).toStdString();
    for (const QString &f : std::as_const(pane()->m_exported))
        for (const QString &n : std::as_const(counted))
            EXPECT_FALSE(QFileInfo(f).fileName().contains(n)) << f.toStdString();
    checkPartFiles(pane()->m_exported);
    // Nor do they reach the job list.
    const QByteArray orders = bytes(pane()->m_jobFolder + QStringLiteral("ORDERS.MRP"));
    for (const QString &n : std::as_const(counted))
        EXPECT_FALSE(orders.contains(n.toLatin1())) << orders.toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(SheetMetalPaneTest, AlberoLamieratiAbsentOrOne)
{
    struct Case {
        const char *change;
        int tabs;
        bool sectionsFilled;
    };
    for (const Case c : {Case{"DELETE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'ALBEROLAMIERATI'", 2, false},
                         Case{"UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'ALBEROLAMIERATI'", 1,
                              false}}) {
        SCOPED_TRACE(c.change);
        openGymnasium({}, [&c](qv::test::Installation &inst) {
            inst.exec(QStringLiteral("macchine"), {QString::fromLatin1(c.change)});
        });
        ASSERT_NE(pane(), nullptr);
        qv::SendProgramMessage(pane(), OWNMSG_WINDOWS_REFRESHVIEW);
        EXPECT_EQ(pane()->tabs()->count(), c.tabs);
        EXPECT_EQ(pane()->tabs()->currentWidget(), pane()->casingTree());
        EXPECT_EQ(pane()->sectionsTree()->topLevelItemCount() > 0, c.sectionsFilled);
        EXPECT_NE(root(pane()->casingTree(), 1111), nullptr);
        TearDown();
        SetUp();
    }
}

TEST_F(SheetMetalPaneTest, JobFolderNameAndMaterialNames)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    COffer &u = unit();
    u.ANNO = 2024;
    u.Cliente = QStringLiteral("CLIENTE");
    u.PROGR = 7;
    u.RIFERIMENTO = QStringLiteral("AHU 1/A");
    u.IDOfferRighe = 1532;
    EXPECT_EQ(qv::production::SheetJobFolderName(u), QStringLiteral("2024-CLIENTE-Off20240007-AHU 1-A-1532"));
    EXPECT_EQ(qv::production::SheetMaterialName(1), QStringLiteral("ZINCATO"));
    EXPECT_EQ(qv::production::SheetMaterialName(17), QStringLiteral("BLACK STEEL"));
    EXPECT_EQ(qv::production::SheetMaterialName(7), QString());
    // A drip tray of 2040 x 900 cut into pieces of at most 1200 x 1000.
    const DripTrayPieces tray = CutDripTray(2040, 900, 1200, 1000);
    EXPECT_EQ(tray.alongLength, 2);
    EXPECT_EQ(tray.acrossDepth, 1);
    EXPECT_EQ(tray.count, 2);
    EXPECT_DOUBLE_EQ(tray.length, 1000);
    EXPECT_DOUBLE_EQ(tray.depth, 900);
    // A line of the parts' text list.
    CQuotaLamiera part;
    part.nome = QStringLiteral("L1");
    part.dim1 = 1200;
    part.dim2 = 400.5;
    part.valori = QList<double>(20, 0.0);
    part.valori[0] = 10;
    part.valori[2] = 25;
    part.testi46[2] = QStringLiteral("A;B;C;");
    QString line;
    ASSERT_TRUE(qv::production::SheetPartListLine(part, &line));
    EXPECT_EQ(line, QStringLiteral("L1 1200x400.5: A 10 B 25 "));
    part.valori.resize(10);
    EXPECT_FALSE(qv::production::SheetPartListLine(part, &line));
}

TEST_F(SheetMetalPaneTest, MachineFilesByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    QTemporaryDir dir(QDir(m_inst->root()).filePath(QStringLiteral("jobs-XXXXXX")));
    const QString job = dir.filePath(QStringLiteral("PANN1_E.PPI"));
    ASSERT_EQ(qv::production::SheetJobFilePath(dir.filePath(QStringLiteral("PANN1_E.DXF"))), job);
    ASSERT_TRUE(qv::production::WriteSheetJobFile(job, QStringLiteral("ZINCATO"), 0.6, QString()));
    EXPECT_EQ(bytes(job), QByteArray("#UNITS=MM\r\n#MATERIAL=ZINCATO\r\n#THICKNESS=0.6\r\n"));
    // Material 7 has no name.
    ASSERT_TRUE(qv::production::WriteSheetJobFile(job, qv::production::SheetMaterialName(7), 1.0, QStringLiteral("J1")));
    EXPECT_EQ(bytes(job), QByteArray("#UNITS=MM\r\n#MATERIAL=\r\n#THICKNESS=1.0\r\n#GEO_JOB_ID=J1\r\n"));
    // The job list: "55aa55aa" once, then one line per part; a second export appends.
    for (int run = 0; run < 2; ++run) {
        qv::production::OrdersFile orders;
        ASSERT_TRUE(orders.open(dir.path()));
        EXPECT_TRUE(orders.append(QStringLiteral("PANN1_E"), QStringLiteral("ZINCATO"), 0.6, 1));
    }
    EXPECT_EQ(bytes(dir.filePath(QStringLiteral("ORDERS.MRP"))),
              QByteArray("55aa55aa\r\nPANN1_E,ZINCATO,0.6,1,,,,,,,,,1,10,10\r\nPANN1_E,ZINCATO,0.6,1,,,,,,,,,1,10,10\r\n"));
    // A job folder that cannot be made: the base is used and nothing of it
    // is deleted.
    const QString base = dir.filePath(QStringLiteral("DWG"));
    ASSERT_TRUE(QDir().mkpath(base));
    QFile other(QDir(base).filePath(QStringLiteral("Off2025-14.dxf")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QFile blocker(QDir(base).filePath(qv::production::SheetJobFolderName(unit())));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString folder;
    EXPECT_FALSE(qv::production::PrepareSheetJobFolder(unit(), base, true, &folder));
    EXPECT_EQ(folder, base);
    EXPECT_TRUE(QFileInfo::exists(other.fileName()));
}

TEST_F(SheetMetalPaneTest, TheOptionsDialogExportsTheCasingPartsWithTheMachineFiles)
{
    // The workbook layouts and the grid template of the bills.
    ASSERT_NO_FATAL_FAILURE(openInCadMode([](qv::test::Installation &inst) {
        for (const char *folder : {"EXCEL", "rpt"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(folder),
                                    inst.root() + QLatin1Char('/') + QLatin1String(folder)));
    }));
    // The dialog's folder: empty "<documents>/DWG/", "Jobs" under the documents.
    EXPECT_EQ(CDlgOpzioniLamiere::JobFolderFor(QString()), qv::documentsFolder() + QStringLiteral("DWG/"));
    EXPECT_EQ(CDlgOpzioniLamiere::JobFolderFor(QStringLiteral("Jobs")), qv::documentsFolder() + QStringLiteral("Jobs/"));
    // A file of the job folder from before is cleaned away.
    const QString jobFolder = qv::documentsFolder() + QStringLiteral("DWG/")
                              + QStringLiteral("2026-Clima 1000 Impianti-Off20260003-UTA palestra-4/");
    ASSERT_TRUE(QDir().mkpath(jobFolder));
    QFile old(jobFolder + QStringLiteral("OLD.DXF"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    frame->runSheetOptions = [](CDlgOpzioniLamiere &d) {
        d.check(1523)->setChecked(false);
        d.check(1529)->setChecked(true);
        d.check(3495030)->setChecked(true);
        d.accept();
        return d.result();
    };
    const QString bills = qv::documentsFolder() + QStringLiteral("bills-test/");
    ASSERT_TRUE(QDir().mkpath(bills));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExcelPath"), bills);
    command(32874);
    EXPECT_FALSE(QFileInfo::exists(old.fileName()));
    EXPECT_EQ(pane()->m_jobFolder, jobFolder);
    // The bills, all chosen as the dialog opens, in their order: panels,
    // profiles, base frame (the unit has no roof), then the sheet metal.
    QStringList written;
    for (const QString &t : m_boxes.texts())
        if (t.startsWith(QStringLiteral("Export completed in ")))
            written << QFileInfo(t.mid(20)).fileName().left(3);
    EXPECT_EQ(written.mid(0, 3), (QStringList{QStringLiteral("PAN"), QStringLiteral("PRO"), QStringLiteral("BAS")}))
        << boxes().toStdString();
    EXPECT_FALSE(QDir(bills).entryList({QStringLiteral("PAN*.xlsx")}, QDir::Files).isEmpty());
    const QStringList files = pane()->m_exported;
    keep(jobFolder);
    // Each panel line's outer and inner sheet (PANN<n>_E, PANN<n>_I), then
    // each base-frame line's sheets with a quantity, the long members with
    // the developed size their value formulas give.
    QStringList names;
    for (const QString &f : files)
        names << QFileInfo(f).fileName();
    QStringList expected;
    const int lines = int(unit().m_elencoPannelliArray.size());
    ASSERT_EQ(lines, 8);
    for (int j = 1; j <= lines; ++j)
        expected << QStringLiteral("PANN%1_E.DXF").arg(j) << QStringLiteral("PANN%1_I.DXF").arg(j);
    // One file a base-frame line, of the line's member.
    expected << QStringLiteral("BAS1_LAMZNBASLONG.dxf") << QStringLiteral("BAS2_LAMZNBASTRAV.dxf")
             << QStringLiteral("BAS3_LAMZNBASANG.dxf") << QStringLiteral("BAS4_LAMZNBASLONG.dxf");
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(pane()->m_skipped.isEmpty()) << pane()->m_skipped.join(QLatin1Char('\n')).toStdString();
    // The progress bar went through the tree's items and is gone.
    EXPECT_GT(pane()->m_progressRange, 0);
    EXPECT_GT(pane()->m_progressSteps, 0);
    EXPECT_LE(pane()->m_progressSteps, pane()->m_progressRange);
    EXPECT_EQ(frame->findChild<QProgressBar *>(QStringLiteral("SheetExportProgress")), nullptr);
    // The first line's outer sheet: the panel and twice the panel thickness,
    // its first size along the panel's longer side, with the fixing holes of
    // the outer panel sheets (6 mm every 250 mm, 25 mm from the ends, 10 mm
    // in from both long edges).
    const PannelliDim &first = unit().m_elencoPannelliArray.at(0);
    const double T = unit().m_spessorePannello;
    const double L = std::max(first.x, first.y) + 2 * T, H = std::min(first.x, first.y) + 2 * T;
    const QString e1 = jobFolder + QStringLiteral("PANN1_E.DXF");
    EXPECT_EQ(qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {e1}).trimmed().toStdString(),
              QString::asprintf("closed 4 extents %.3f %.3f circles %d layers 0 kinds CIRCLE LINE", L, H,
                                2 * (int((L - 50) / 250 + 1e-9) + 1))
                  .toStdString());
    QStringList holes;
    for (int k = 0; k <= int((L - 50) / 250 + 1e-9); ++k)
        for (double y : {-(H - 10), -10.0})
            holes << QString::asprintf("%.3f %.3f 6.000", 25.0 + 250 * k, y);
    holes.sort();
    QStringList circles = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_circles.py"), {e1})
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    circles.sort();
    EXPECT_EQ(circles, holes);
    // The inner sheet: less both sheet thicknesses.
    const double skins = unit().GetParametroSerie(unit().SpessViteria, 0)
                         + unit().GetParametroSerie(unit().SpessViteriaInt, 0);
    const QString i1 = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"),
                                          {jobFolder + QStringLiteral("PANN1_I.DXF")});
    EXPECT_TRUE(i1.startsWith(QString::asprintf("closed 4 extents %.3f %.3f ", L - skins, H - skins))) << i1.toStdString();
    // Its job file and its line of the job list.
    EXPECT_EQ(bytes(jobFolder + QStringLiteral("PANN1_E.PPI")),
              QByteArray("#UNITS=MM\r\n#MATERIAL=")
                  + qv::production::SheetMaterialName(unit().MatEsterno).toLatin1()
                  + QString::asprintf("\r\n#THICKNESS=%.1f\r\n", unit().GetParametroSerie(unit().SpessViteria, 0)).toLatin1());
    // A long member: its length and height as the base frame has them.
    const QString long1 = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"),
                                             {jobFolder + QStringLiteral("BAS1_LAMZNBASLONG.dxf")});
    EXPECT_TRUE(long1.startsWith(QString::asprintf("closed 4 extents %.3f %.3f ", unit().m_basamento.at(0).larghezzaTelaio,
                                                   unit().m_basamento.at(0).altezzaTelaio)))
        << long1.toStdString();
    // Per module, the members of the base-frame bill, by hand: the modules
    // are 900 and 1050 mm long with 20 mm profiles (long members 940 and
    // 1090), 1110 wide (cross members 1110 + 40 - 200 = 950), two long and
    // two cross members and four 150 x 100 corner plates a module.
    const struct {
        const char *file;
        double length;
        int count;
    } bill[] = {{"BAS1_LAMZNBASLONG", 940, 2}, {"BAS2_LAMZNBASTRAV", 950, 4}, {"BAS3_LAMZNBASANG", 150, 8},
                {"BAS4_LAMZNBASLONG", 1090, 2}};
    const int machines = std::max<int>(1, unit().NMACCHINE);
    for (const auto &m : bill) {
        SCOPED_TRACE(m.file);
        const QString dxf = jobFolder + QLatin1String(m.file) + QStringLiteral(".dxf");
        const QString facts = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {dxf});
        if (QString::fromLatin1(m.file).endsWith(QStringLiteral("ANG"))) {
            // The ready-made corner plate, with its three 12 mm holes.
            QStringList circles = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_circles.py"), {dxf})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_EQ(circles.size(), 3) << facts.toStdString();
            for (const QString &c : std::as_const(circles))
                EXPECT_TRUE(c.endsWith(QStringLiteral(" 12.000"))) << c.toStdString();
        } else {
            EXPECT_TRUE(facts.startsWith(QString::asprintf("closed 4 extents %.3f 100.000 ", m.length))) << facts.toStdString();
        }
        // Its line of the job list: the bill's count of the member.
        QString orderLine;
        for (const QString &l : QString::fromLatin1(bytes(jobFolder + QStringLiteral("ORDERS.MRP"))).split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String(m.file) + QLatin1Char(',')))
                orderLine = l;
        ASSERT_FALSE(orderLine.isEmpty());
        EXPECT_EQ(orderLine.section(QLatin1Char(','), 3, 3).toInt(), m.count * machines) << orderLine.toStdString();
    }
    for (const QString &f : files)
        EXPECT_TRUE(QFileInfo::exists(qv::production::SheetJobFilePath(f))) << f.toStdString();
    checkPartFiles(files);
    const QByteArray orders = bytes(jobFolder + QStringLiteral("ORDERS.MRP"));
    EXPECT_TRUE(orders.startsWith("55aa55aa\r\nPANN1_E," + qv::production::SheetMaterialName(unit().MatEsterno).toLatin1()
                                  + QString::asprintf(",%.1f,%d,,,,,,,,,1,10,10\r\n",
                                                      unit().GetParametroSerie(unit().SpessViteria, 0),
                                                      first.numero * std::max<int>(1, unit().NMACCHINE))
                                        .toLatin1()))
        << orders.toStdString();
    EXPECT_EQ(orders.count("55aa55aa"), 1);
    EXPECT_EQ(qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("SCRIVIORDINILAMIERE"), 0), 1);
    // The drilling file: no wall of the sample has profile machinings.
    const QString drilling = qv::documentsFolder() + QStringLiteral("FTX/2026-0000/0000--3-1.fpftxt");
    EXPECT_EQ(frame->m_lastDrillingFile, drilling);
    ASSERT_TRUE(QFileInfo::exists(drilling));
    EXPECT_EQ(QFileInfo(drilling).size(), 0);
}

TEST_F(SheetMetalPaneTest, TheDrillingFileGroupsTheMachiningsAndCallsTheirMacros)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    EXPECT_EQ(COffer::ProfileFileSubfolder(1998, 37), QStringLiteral("2000-0037"));
    COffer &u = unit();
    ASSERT_FALSE(u.m_moduli.isEmpty());
    infoPannelliSezione &M = u.m_moduli[0];
    ASSERT_EQ(M.codiceProfilo, QStringLiteral("PRF40"));
    ASSERT_EQ(M.codiceOmega, QStringLiteral("OMG40"));
    // The machinings of wall 0 as the casing computation lists them: key,
    // type, face; y, x, profile length.
    const auto machining = [](qint16 key, qint16 type, qint16 face, double y, double x, double length) {
        infoLavProfili m;
        m.s[0] = key;
        m.s[1] = type;
        m.s[2] = face;
        m.d[0] = y;
        m.d[1] = x;
        m.d[2] = length;
        return m;
    };
    M.pareti[0].lavProfili = {machining(1, 1, 1, 0, 100, 1200), machining(1, 1, 1, 0, 300, 1200),
                              machining(1, 2, 1, 20, 0, 1200), machining(1, 1, 5, 0, 50, 1200)};
    QTemporaryDir dir(QDir(m_inst->root()).filePath(QStringLiteral("ftx-XXXXXX")));
    QString path, error;
    QStringList warnings;
    ASSERT_TRUE(u.CreaFileProfili(true, dir.path(), &path, &error, &warnings)) << error.toStdString();
    EXPECT_EQ(path, dir.filePath(QStringLiteral("2026-0000/0000--3-1.fpftxt")));
    keep(path);
    EXPECT_EQ(bytes(path).toStdString(),
              "C;0000\r\nS;LORAN;\r\nP;01-01;1;1200;90;90\r\n"
              "M;FORO8_X\r\nX;XPOS;100.0\r\nM;FORO8_X\r\nX;XPOS;300.0\r\n"
              "M;ASOLA_Y\r\nY;YPOS;20.0\r\n"
              // the machining on face 5 has no macro: a group of its own, again without one
              "C;0000\r\nS;LORAN;\r\nP;01-01;1;1200;90;90\r\n");
    EXPECT_EQ(warnings, (QStringList(2, QStringLiteral("Macro not found for tipolavorazione=1; faccia=5; profilo=PRF40; omega=OMG40"))));
    // An existing file with the overwrite flag off stays as it is.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kept\r\n");
    }
    ASSERT_TRUE(u.CreaFileProfili(false, dir.path(), &path, &error, &warnings));
    EXPECT_EQ(bytes(path), QByteArray("kept\r\n"));
    // A folder that cannot be made: no file and a message naming the path.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(u.CreaFileProfili(true, blocker.fileName(), &path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
}

} // namespace
