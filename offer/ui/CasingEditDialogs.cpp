/*
 * Builds three modal-style casing dialogs by hand and moves values between their widgets and the
 * data behind them. Each constructor fills the widgets and files most of them under numeric ids,
 * through which the accessors and handlers find them again. The dialogs differ in what they write
 * to: the sheet-metal one edits its own copy and, on saving, the section's current part; the walls
 * one writes straight into the caller's module; the panel import one fills its own public fields.
 * Closing by the cancel button writes nothing, but it does not undo a save already made in the
 * sheet-metal dialog.
 */
#include "offer/ui/CasingEditDialogs.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>

// ============================================================================
// sheet-metal part definition
// ============================================================================

const int CDlgModificaLamieraCommon::kValueBoxes[15] = {10110, 10320, 10120, 10228, 10130, 10229, 10230, 10231,
                                                        10170, 10232, 10233, 10234, 10235, 10236, 10210};

namespace {

// The labels of the value boxes, in formula order.
const char *const kValueLabels[15] = {"Lunghezza", "Altezza", "P1", "P2", "P3", "P4", "H1", "H2",
                                      "H3", "H4", "SC1", "SC2", "SC3", "SC4", "QTA"};

// Reads past the end as empty text, since a definition may hold fewer than 15 formulas.
QString formula(const CQuotaLamiera &d, int n) { return n < d.testi.size() ? d.testi.at(n) : QString(); }

// Pads the list with empty texts up to n, so a short definition can take any formula: writing n =
// 4 into a list of 2 first makes it 5 long.
void setFormula(CQuotaLamiera &d, int n, const QString &text)
{
    while (d.testi.size() <= n)
        d.testi.append(QString());
    d.testi[n] = text;
}

} // namespace

// The definition is copied, so the caller sees the edits only through definition(). The section is
// kept as a plain pointer and has to outlive the dialog; without one, saving changes the copy
// alone.
CDlgModificaLamieraCommon::CDlgModificaLamieraCommon(const CQuotaLamiera &definition, CBaseSect *section,
                                                     QWidget *parent)
    : QDialog(parent), m_lamiera(definition), m_section(section)
{
    setWindowTitle(QStringLiteral("Modifica definizione lamiera"));
    auto *grid = new QGridLayout;
    int row = 0;
    // row counts boxes, not grid rows: two label and edit pairs share a grid row. The sixth box,
    // row = 5, lands in grid row 2, columns 2 and 3.
    const auto addBox = [&](int id, const QString &label, const QString &text) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QString::number(id));
        m_edits.insert(id, e);
        grid->addWidget(new QLabel(label, this), row / 2, (row % 2) * 2);
        grid->addWidget(e, row / 2, (row % 2) * 2 + 1);
        ++row;
    };
    // 1. The code, the condition, the 15 value formulas and the fold side
    // (value formula 1 again).
    addBox(kCodeBox, QStringLiteral("Codice"), m_lamiera.nome);
    addBox(kConditionBox, QStringLiteral("Condizione"), m_lamiera.testo28);
    for (int n = 0; n < 15; ++n)
        addBox(kValueBoxes[n], QString::fromLatin1(kValueLabels[n]), formula(m_lamiera, n));
    addBox(kFoldSideBox, QStringLiteral("Lato pieghe"), formula(m_lamiera, 0));

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](int id, const QString &text) {
        auto *b = new QPushButton(text, this);
        m_buttons.insert(id, b);
        buttons->addWidget(b);
        return b;
    };
    // Saving leaves the dialog open, so it can be repeated before OK or Annulla closes it.
    connect(addButton(ID_SAVE, QStringLiteral("Salva in database")), &QPushButton::clicked, this,
            &CDlgModificaLamieraCommon::OnSaveDefinition);
    connect(addButton(1, QStringLiteral("OK")), &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton(2, QStringLiteral("Annulla")), &QPushButton::clicked, this, &QDialog::reject);
    m_buttons.value(1)->setDefault(true);
    auto *all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
}

// Takes the boxes into the copy first, then passes the formulas on to the section's current part,
// computes that part and asks for its redraw. The copy is updated even when there is no section or
// no current part.
void CDlgModificaLamieraCommon::OnSaveDefinition()
{
    // 2. The boxes into the held definition, the fold side last.
    m_lamiera.nome = m_edits.value(kCodeBox)->text();
    m_lamiera.testo28 = m_edits.value(kConditionBox)->text();
    for (int n = 0; n < 15; ++n)
        setFormula(m_lamiera, n, m_edits.value(kValueBoxes[n])->text());
    // Formula 0 has two boxes. Written last, the fold side decides what it holds, whatever the
    // first value box says.
    setFormula(m_lamiera, 0, m_edits.value(kFoldSideBox)->text());
    // The section's current sheet part takes the value formulas and is computed again.
    if (!m_section)
        return;
    // The current part index may point at no part, so it is checked against the list before use.
    const int part = m_section->m_nLamieraCorrente;
    if (part < 0 || part >= m_section->m_aLamiere.size())
        return;
    // Only the formulas reach the part; the code and the condition stay in the held definition.
    m_section->m_aLamiere[part].testi = m_lamiera.testi;
    if (COffer *unit = m_section->m_pOffer)
        unit->CalcLamiera(m_section, part, &m_section->m_aLamiere);
    // Calling an unset std::function throws, hence the test. The redraw comes after the
    // calculation so that it can show the new values, and it is asked for even when the section
    // has no unit.
    if (redrawSheetDetail)
        redrawSheetDetail(m_section, part);
}

// ============================================================================
// walls of a module
// ============================================================================

CDlgPannModulo::CDlgPannModulo(infoPannelliSezione &module, QWidget *parent) : QDialog(parent), m_module(module)
{
    setWindowTitle(UserText(911070, QStringLiteral("Pareti del modulo")));
    m_group = new QGroupBox(UserText(911000, QStringLiteral("Pareti")), this);
    auto *boxes = new QVBoxLayout(m_group);
    // The boxes in wall order: front, right, back, left, top, bottom.
    const struct {
        // Used as the check box's object name, not as its position.
        int id;
        // Listed one by one because the text numbers do not follow wall order: back is 911040 and
        // left 911030.
        int text;
        const char *fallback;
    } walls[6] = {{10170, 911010, "Parete Frontale"},       {10171, 911020, "Parete Laterale Destra"},
                  {10172, 911040, "Parete Posteriore"},     {10173, 911030, "Parete Laterale Sinistra"},
                  {10174, 911050, "Tetto"},                 {10175, 911060, "Fondo"}};
    // w indexes the table, m_walls and pareteAttiva alike, so the table's order has to stay that
    // of the module's flags.
    for (int w = 0; w < 6; ++w) {
        m_walls[w] = new QCheckBox(UserText(walls[w].text, QString::fromUtf8(walls[w].fallback)), m_group);
        m_walls[w]->setObjectName(QString::number(walls[w].id));
        // 1. Each box shows its wall's active flag.
        m_walls[w]->setChecked(m_module.pareteAttiva[w] != 0);
        boxes->addWidget(m_walls[w]);
    }
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(UserText(600070, QStringLiteral("Annulla")), this);
    m_buttons.insert(1, ok);
    m_buttons.insert(ID_CANCEL, cancel);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &CDlgPannModulo::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *all = new QVBoxLayout(this);
    all->addWidget(m_group);
    all->addLayout(buttons);
}

// Gives null for a wall outside 0 to 5, so callers have to test the result.
QCheckBox *CDlgPannModulo::wallBox(int wall) const { return wall >= 0 && wall < 6 ? m_walls[wall] : nullptr; }

// Writes through the reference taken at construction, so the module must still exist and must not
// have moved in its list. Flags come back as 1 or 0: one that held another nonzero value becomes 1
// even if its box was not touched. The write precedes accept(), so the module is up to date when
// the dialog closes.
void CDlgPannModulo::OnOK()
{
    // 2. The boxes into the module's walls.
    for (int w = 0; w < 6; ++w)
        m_module.pareteAttiva[w] = m_walls[w]->isChecked() ? 1 : 0;
    accept();
}

// ============================================================================
// panel import
// ============================================================================

CPannelliDlg::CPannelliDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Importazione pannelli"));
    auto *grid = new QGridLayout;
    const auto addLabel = [&](int id, int text, const char *fallback, int row) {
        auto *l = new QLabel(UserText(text, QString::fromUtf8(fallback)), this);
        m_labels.insert(id, l);
        grid->addWidget(l, row, 0);
    };
    m_outer = new CDAOCombo(this);
    m_inner = new CDAOCombo(this);
    m_outerThickness = new QComboBox(this);
    m_innerThickness = new QComboBox(this);
    addLabel(1538, 168430, "Materiale lamiera esterna", 0);
    grid->addWidget(m_outer, 0, 1);
    addLabel(1537, 168440, "Materiale lamiera interna", 1);
    grid->addWidget(m_inner, 1, 1);
    addLabel(1540, 168450, "Spessore lamiera esterna", 2);
    grid->addWidget(m_outerThickness, 2, 1);
    addLabel(1539, 168460, "Spessore lamiera interna", 3);
    grid->addWidget(m_innerThickness, 3, 1);
    auto *pathLabel = new QLabel(QStringLiteral("Percorso file excel"), this);
    m_labels.insert(1541, pathLabel);
    grid->addWidget(pathLabel, 4, 0);
    m_path = new QLineEdit(this);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(browse);
    grid->addLayout(pathRow, 4, 1);
    connect(browse, &QPushButton::clicked, this, &CPannelliDlg::OnBrowse);

    // 1. The materials of each side, the thicknesses of the table and 0.60 mm.
    m_outer->SetSession(COffer::s_machinesConnection, 1, 2);
    m_inner->SetSession(COffer::s_machinesConnection, 1, 2);
    // A material with interno 0 is offered for both sides, -1 only for the outer and 1 only for
    // the inner. If the query cannot be opened, the list is not filled.
    if (m_outer->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where interno = 0 or interno = -1")))
        m_outer->Fill();
    if (m_inner->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where interno = 0 or interno = 1")))
        m_inner->Fill();
    fillThicknesses(m_outerThickness);
    fillThicknesses(m_innerThickness);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_buttons.insert(1, ok);
    m_buttons.insert(2, cancel);
    m_buttons.insert(ID_PATH, browse);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &CPannelliDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
}

// Maps the control numbers to the four lists; any other number gives null.
QComboBox *CPannelliDlg::combo(int id) const
{
    switch (id) {
    case 1534: return m_outer;
    case 1533: return m_inner;
    case 1536: return m_outerThickness;
    case 1535: return m_innerThickness;
    default: return nullptr;
    }
}

// Each entry carries its thickness as whole tenths of a millimetre, which OnOK turns back: 0.8 mm
// shows as "0.80 mm" and carries 8. Rounding keeps a product just under a whole number from losing
// a tenth.
void CPannelliDlg::fillThicknesses(QComboBox *c)
{
    QSqlDatabase db = QSqlDatabase::database(COffer::s_machinesConnection);
    QSqlQuery q(db);
    if (db.isOpen()
        && q.exec(qv::sqlFor(q, QStringLiteral("SELECT DISTINCT SPESSORE FROM [SPESSORE LAMIERE PANNELLI] ORDER BY SPESSORE")))) {
        while (q.next()) {
            const double t = q.value(0).toDouble();
            c->addItem(QStringLiteral("%1 mm").arg(t, 0, 'f', 2), int(std::lround(t * 10.0)));
        }
    }
    // Added whatever the query gave, so the list is never empty and index 0 exists even with the
    // database closed. If the table has 0.60 too, both entries carry 6.
    c->addItem(QStringLiteral("0.60 mm"), 6);
    c->setCurrentIndex(0);
}

// The path typed so far is where the file dialog starts. An empty answer means nothing was chosen
// and leaves that path as it is.
void CPannelliDlg::OnBrowse()
{
    const QString file = chooseFile ? chooseFile(this)
                                    : QFileDialog::getOpenFileName(this, QString(), m_path->text(),
                                                                   QStringLiteral("Excel file(*.xlsx)"));
    if (!file.isEmpty())
        m_path->setText(file);
}

// The public fields keep their initial values until this runs, so a caller should read them only
// after the dialog was accepted. The path is taken as it stands in the box, without a check that
// the file exists.
void CPannelliDlg::OnOK()
{
    // 2. The two materials, the two thicknesses and the path.
    m_idMatEsterno = qint16(m_outer->GetCurSelData());
    m_idMatInterno = qint16(m_inner->GetCurSelData());
    // Dividing by 10.0 keeps the fraction: 6 gives 0.6, where integer division would give 0.
    m_spessoreEsterno = m_outerThickness->currentData().toInt() / 10.0;
    m_spessoreInterno = m_innerThickness->currentData().toInt() / 10.0;
    m_percorso = m_path->text();
    accept();
}
