// The unit printed transport module by transport module, branch by branch: a
// real unit with a return branch joined by a mixing box (the split), its
// branch sides marked by the unit itself, printed into a real printout with
// the report folder of the sample installation, against the hand-worked order
// of branch headers, module headers and section pages; the modules' short
// descriptions joined into one text.

#include "kinds/KindsFixture.h"

#include "core/PrintGrid.h"
#include "documents/PrnGridView.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kindstest;

namespace {

// A section whose short description is given: the sections' own
// descriptions join the program with their report variables.
class Described : public Neighbour {
public:
    Described(int code, int length, const QString &description) : Neighbour(code, length), m_description(description) {}
    void GetReportVar(int id, QString &text) override
    {
        if (id == 90000)
            text = m_description;
        else
            Neighbour::GetReportVar(id, text);
    }
    bool LoadReportTemplate(int, int) override { return false; }

private:
    QString m_description;
};

struct ModuleWalkTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        setOption("STAMPAINSTESTAZIONEMODULO", 1);
        setOption("INSERTREPORTHEADERPAGEBRAK", 0);
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ReportPath"));
        KindsTest::TearDown();
    }
    CBaseSect *section(int code)
    {
        CBaseSect *s = unit->CreateSezione(code);
        EXPECT_NE(s, nullptr) << code;
        return s;
    }
    // The modules as the casing computation's module division cuts them (the
    // division itself is not part of the program yet): lists of positions.
    void divide(const QList<QList<int>> &modules)
    {
        unit->m_moduli.clear();
        for (const QList<int> &positions : modules) {
            infoPannelliSezione m;
            for (int p : positions)
                m.sezioni.append(unit->GetSezione(p));
            unit->m_moduli.append(m);
        }
    }
    // The printout as a sequence: "S"/"R" branch headers, "M<n>" module
    // headers, "<number>" the page of the section of that printed number.
    static QStringList tokens(const CPrnGridView &view)
    {
        const QString supply = PrintLanguage().GetText(91141);
        const QString ret = PrintLanguage().GetText(91142);
        const QString module = PrintLanguage().GetText(91128);
        QStringList out;
        const qv::PrintGrid &g = view.Grid();
        for (int r = 1; r <= g.rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= g.colCount(); ++c)
                if (!g.text(r, c).trimmed().isEmpty())
                    cells.append(g.text(r, c).trimmed());
            if (cells.isEmpty())
                continue;
            if (cells.first() == supply)
                out.append(QStringLiteral("S"));
            else if (cells.first() == ret)
                out.append(QStringLiteral("R"));
            else if (cells.first() == module && cells.size() > 1)
                out.append(QStringLiteral("M") + cells.at(1));
            else if (cells.size() > 1 && QRegularExpression(QStringLiteral("^\\d+$")).match(cells.first()).hasMatch())
                out.append(cells.first());
        }
        return out;
    }
};

} // namespace

TEST_F(ModuleWalkTest, PagesFollowTheBranchesAndModulesInPrintOrder)
{
    // Printed numbers: return branch inspection 1, separator 2; the mixing box
    // 3 joins it to the supply branch: inspection 4, junction (no number),
    // separator 5, inspection 6. Modules: {1, 2, box}, {4, junction}, {5, 6}.
    // R and S are the return and supply branch headers, M<n> the module headers.
    const struct {
        bool invert;
        short mode;
        QStringList order;
    } cases[] = {
        // The first branch list holds the flagged (return) sections' modules;
        // the module with the box is in both lists, and the box, joining the
        // branches, prints its page in each.
        {false, 0, {"R", "M1", "1", "2", "3", "S", "M2", "3", "M3", "4", "M4", "5", "6"}},
        {false, 2, {"R", "M1", "1", "2", "3"}},
        {false, 1, {"S", "M1", "3", "M2", "4", "M3", "5", "6"}},
        // Supply and return swapped: the sections before the box are the
        // supply branch now (still flagged), and the return branch, after the
        // box, prints first.
        {true, 0, {"R", "M1", "3", "M2", "4", "M3", "5", "6", "S", "M4", "1", "2", "3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.invert << " mode " << c.mode);
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->SERIEMAC = 1;
        unit->m_profilo0 = 40;
        unit->INVERTIMANDATA = c.invert;
        for (int code : {26, 42, 8, 26, 25, 42, 26})
            section(code)->CalcLunghezza(unit->IDMacchina);
        renumber();
        ASSERT_EQ(unit->PosRipresa, 2);
        unit->UpdateIspezioniGiunzioni();
        // The sides the unit marks: the sections before the box carry the flag.
        QList<int> sides;
        for (int p = 0; p < 7; ++p)
            sides.append(unit->GetSezione(p)->m_bAperturaRipresa);
        ASSERT_EQ(sides, (QList<int>{1, 1, 0, 0, 0, 0, 0}));

        divide({{0, 1, 2}, {3, 4}, {5, 6}});
        CPrnGridView view;
        view.SetOffer(unit.get());
        view.OnInitialUpdate();
        QList<int> progress;
        const std::function<void(int)> wait = [&progress](int p) { progress.append(p); };
        EXPECT_TRUE(unit->FormatModuliDescr(c.mode, false, true, &wait, &view).isEmpty());
        EXPECT_EQ(tokens(view), c.order);
        // The wait window follows the sections of each module: (index + 1) of 7.
        if (!c.invert && c.mode == 0)
            EXPECT_EQ(progress, (QList<int>{14, 28, 42, 14, 28, 42, 14, 28, 14, 28}));
        // The module header shows the module counter of the walk.
        EXPECT_EQ(unit->m_rigaModuloStampa, c.mode == 2 ? 1 : c.mode == 1 ? 3 : 4);
    }
}

TEST_F(ModuleWalkTest, TextJoinsTheDescriptionsOfThePrintedModules)
{
    // No return branch: every module goes to the second list, whose sections
    // (side flag clear) are walked.
    const struct {
        int code, length;
        const char *description;
    } sections[] = {
        {16, 500, "Plenum 500"},  // module 1
        {42, 200, ""},            // module 1: nothing to add
        {24, 0, "Plenum vuoto"},  // module 2: a type-24 plenum without length adds nothing
        {26, 400, "Ispezione"},   // module 2
        {26, 400, "Nascosta"},    // module 3: a module with a print setting is left out
    };
    for (const auto &s : sections) {
        auto *d = new Described(s.code, s.length, QString::fromUtf8(s.description));
        d->m_pOffer = unit.get();
        unit->InsertSezione(unit->GetNumSezioni(), d);
    }
    renumber();
    ASSERT_EQ(unit->PosRipresa, -1);
    unit->UpdateIspezioniGiunzioni();
    divide({{0, 1}, {2, 3}, {4}});
    unit->m_moduli[2].pezzo = 1;
    EXPECT_EQ(unit->FormatModuliDescr(0, true, true, nullptr, nullptr), QStringLiteral("Plenum 500.Ispezione"));
    EXPECT_EQ(unit->FormatModuliDescr(1, true, true, nullptr, nullptr), QStringLiteral("Plenum 500.Ispezione"));
    EXPECT_EQ(unit->FormatModuliDescr(2, true, true, nullptr, nullptr), QString());
    // The unit's value codes 100 and 101 print the same text, "-" for none.
    QString code100, code101;
    unit->GetPrintValue(0, QStringLiteral("/v100"), code100);
    unit->GetPrintValue(0, QStringLiteral("/v101"), code101);
    EXPECT_EQ(code100, QStringLiteral("Plenum 500.Ispezione"));
    EXPECT_EQ(code101, QStringLiteral("-"));
    // Pages are made only with a printout and a wait window.
    EXPECT_EQ(unit->FormatModuliDescr(0, false, true, nullptr, nullptr), QString());

    // A unit of one module has it in both branch lists after a rebuild (with
    // the branches swapped its sections carry the side flag: first list).
    unit->INVERTIMANDATA = true;
    unit->UpdateIspezioniGiunzioni();
    divide({{0, 1, 2, 3, 4}});
    unit->FormatModuliDescr(0, true, true, nullptr, nullptr);
    const QList<infoPannelliSezione *> single{&unit->m_moduli[0]};
    EXPECT_EQ(unit->m_moduliRamo1, single);
    EXPECT_EQ(unit->m_moduliRamo2, single);
}

// The module texts of codes 104 to 117: entries 4 to 17 of the unit's list,
// one entry per transport module in the unit's module order (the short
// descriptions of its sections joined by "."), printed from a template block.
TEST_F(ModuleWalkTest, ModuleTextCodesPrintTheFifthModuleOnwards)
{
    const struct {
        int code, length;
        const char *description;
    } sections[] = {
        {26, 400, "Modulo uno"},     // module 1 (entry 0)
        {26, 400, "Modulo due"},     // module 2
        {26, 400, "Modulo tre"},     // module 3
        {26, 400, "Modulo quattro"}, // module 4 (entry 3)
        {26, 400, "Ispezione"},      // module 5 (entry 4, code 104)
        {24, 0, "Plenum vuoto"},     // module 5: a plenum without length adds nothing
        {26, 400, "Presa"},          // module 5
        {26, 400, "Nascosta"},       // module 6 (code 105): a print setting leaves it empty
        {26, 400, "Ultimo"},         // module 7 (code 106)
    };
    for (const auto &s : sections) {
        auto *d = new Described(s.code, s.length, QString::fromUtf8(s.description));
        d->m_pOffer = unit.get();
        unit->InsertSezione(unit->GetNumSezioni(), d);
    }
    renumber();
    divide({{0}, {1}, {2}, {3}, {4, 5, 6}, {7}, {8}});
    unit->m_moduli[5].pezzo = 1;
    const struct {
        int code;
        const char *text;
    } codes[] = {{104, "Ispezione.Presa"}, {105, ""}, {106, "Ultimo"}, {107, ""}, {117, ""}};
    QString rows;
    for (const auto &c : codes)
        rows += QStringLiteral("{\"cells\":[\"c%1:\",\"/v%1\"]},").arg(c.code);
    rows.chop(1);
    qv::PrintGrid block;
    ASSERT_TRUE(block.loadFromJson(QStringLiteral("{\"columns\":[60,400],\"rows\":[%1]}").arg(rows).toUtf8()));
    CPrnGridView view;
    view.SetOffer(unit.get());
    view.ReplaceCellCodes(block);
    for (int r = 1; r <= int(std::size(codes)); ++r)
        EXPECT_EQ(block.text(r, 2), QString::fromUtf8(codes[r - 1].text)) << codes[r - 1].code;
    // Printed to PDF, the texts read back beside their labels.
    view.OnInitialUpdate();
    view.AppendGrid(block, true, 0, true, 0);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("moduli.pdf"));
    ASSERT_TRUE(view.WritePdf(file));
    const QString pdf = qv::test::pdfText(file).simplified();
    EXPECT_TRUE(pdf.contains(QStringLiteral("c104: Ispezione.Presa"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("c106: Ultimo"))) << pdf.toStdString();

    // The printout builds the list again for the unit it fills: a module
    // cut differently prints its own texts.
    divide({{0, 1, 2, 3, 4}, {5, 6, 7, 8}});
    CPrnGridView printout;
    printout.SetOffer(unit.get());
    printout.OnInitialUpdate();
    unit->FillOfferPrintout(&printout, 0);
    ASSERT_EQ(unit->m_testiStampa.size(), 2);
    EXPECT_EQ(unit->m_testiStampa.at(1), QStringLiteral("Presa.Nascosta.Ultimo"));
    QString text = QStringLiteral("old");
    unit->GetPrintValue(0, QStringLiteral("/v104"), text);
    EXPECT_EQ(text, QString());
}

TEST_F(ModuleWalkTest, PrintoutByTransportModuleTakesTheWalk)
{
    // Option 2 of the section order: the unit's printout appends its section
    // pages branch by branch, module by module (after the cover sheets).
    setOption("ORDINASEZSTAMPA", 2);
    for (int code : {26, 42, 8, 26, 25, 42, 26})
        section(code)->CalcLunghezza(unit->IDMacchina);
    renumber();
    unit->UpdateIspezioniGiunzioni();
    divide({{0, 1, 2}, {3, 4}, {5, 6}});
    CPrnGridView view;
    view.SetOffer(unit.get());
    view.OnInitialUpdate();
    // The last module's sizes as the division gives them.
    infoPannelliSezione &last = unit->m_moduli[2];
    last.lunghezza = 1200;
    last.peso = 85.5;
    last.altezza = 610;
    last.larghezza = 760;
    unit->FillOfferPrintout(&view, 0);
    QStringList order = tokens(view);
    order = order.mid(order.indexOf(QStringLiteral("R")));
    EXPECT_EQ(order, (QStringList{"R", "M1", "1", "2", "3", "S", "M2", "3", "M3", "4", "M4", "5", "6"}));
    ASSERT_EQ(unit->m_printedUnits.size(), 1);
    // The module row codes read the module walked last, its length and width
    // with twice the profile offset (40 mm).
    ASSERT_EQ(unit->GetProfileOffset(), 40);
    const struct {
        const char *code;
        const char *text;
    } codes[] = {{"/v1002", "4"}, {"/v1003", "1280 mm"}, {"/v1004", "85.5 kg"}, {"/v1006", "610.0 mm"},
                 {"/v1015", "840.0 mm"}};
    for (const auto &c : codes) {
        QString text;
        unit->GetPrintValue(0, QString::fromLatin1(c.code), text);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.code;
    }
}
