// The machining dialog of a casing panel and the two steps of the layout
// panel that use it: open it for the selected panel, remove the selected
// machining.

#include "production/ui/DlgLavorazioni.h"

#include "app/CTADoc.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "production/PanelMachinings.h"
#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qv::production;

namespace {

QString text(int id, const char *fallback) { return UserText(id, QString::fromUtf8(fallback)); }

// Whole values show without decimals and others with two, so 120 gives "120" and 12.5 gives
// "12.50". A value read back from a control or a grid cell therefore carries at most two decimals.
QString number(double v) { return QString::number(v, 'f', v == std::trunc(v) ? 0 : 2); }

// A number typed by the user, with either decimal mark; false for any other text.
bool readNumber(const QString &s, double &v)
{
    // The comma becomes a point before the conversion, so "12,5" reads as 12.5. A text with both
    // marks, such as "1.234,5", turns into "1.234.5" and is refused.
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    v = d;
    return true;
}

} // namespace

CDlgLavorazioni::CMyGridLavWnd::CMyGridLavWnd(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("1129"));
    setColumnCount(ColumnCount);
    setRowCount(0);
    // The titles follow the order of the Column enum. FillGrid, ShowRow and OnGridChanged address
    // the last four columns as ColX + k, so a new or moved column has to change in all of these
    // places.
    setHorizontalHeaderLabels({text(600010, "Circolare"), QStringLiteral("Pos X"), QStringLiteral("Pos Y"),
                               QStringLiteral("Dim X"), QStringLiteral("Dim Y")});
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumWidth(20);
    setColumnWidth(ColRound, 60);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CDlgLavorazioni::CDlgLavorazioni(COffer &unit, svilPann &panel, infoPannelliSezione &module, int wall, QWidget *parent)
    : QDialog(parent), m_unit(unit), m_panel(panel), m_module(module), m_wall(wall)
{
    setObjectName(QStringLiteral("10119"));
    // Each control gets its number as object name. button(), radio(), check() and edit() find the
    // controls by that name, so a control left unnamed gives a null pointer there.
    const auto named = [](QWidget *w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    m_kindGroup = new QGroupBox(this);
    named(m_kindGroup, ID_KIND_GROUP);
    // The three ids are consecutive, so index i is at once the offset from ID_KIND_PANEL and the
    // value of m_nTipo: 10165 is kind 0, 10166 kind 1 and 10167 kind 2.
    for (int i = 0; i < 3; ++i)
        named(m_kind[i] = new QRadioButton(m_kindGroup), ID_KIND_PANEL + i);
    named(m_hinge = new QCheckBox(m_kindGroup), ID_HINGE_RIGHT);
    auto *kindLayout = new QVBoxLayout(m_kindGroup);
    for (QRadioButton *r : m_kind)
        kindLayout->addWidget(r);
    kindLayout->addWidget(m_hinge);

    named(m_addCut = new QCheckBox(this), ID_ADD_CUTOUT);
    named(m_shapeLabel = new QLabel(this), 10130);
    named(m_round = new QRadioButton(this), ID_ROUND);
    named(m_rectangle = new QRadioButton(this), ID_RECTANGLE);
    named(m_sizeLabel = new QLabel(this), 12310);
    named(m_width = new QLineEdit(this), ID_WIDTH);
    named(m_height = new QLineEdit(this), ID_HEIGHT);
    named(m_placeLabel = new QLabel(this), 10135);
    named(m_xLabel = new QLabel(this), 12320);
    named(m_yLabel = new QLabel(this), 12330);
    named(m_x = new QLineEdit(this), ID_X);
    named(m_y = new QLineEdit(this), ID_Y);
    named(m_thicknessLabel = new QLabel(this), 10174);
    named(m_thickness = new QComboBox(this), 10173);
    m_grid = new CMyGridLavWnd(this);
    named(m_ok = new QPushButton(QStringLiteral("OK"), this), 1);
    named(m_cancel = new QPushButton(this), 2);
    named(m_add = new QPushButton(this), ID_ADD);
    named(m_delete = new QPushButton(this), ID_DELETE);
    m_ok->setDefault(true);
    // The shape radios are a group of their own, apart from the kind's.
    auto *shapeBox = new QWidget(this);
    // Adding the two radios to this layout makes shapeBox their parent. Qt keeps radio buttons
    // exclusive among those of one parent, so choosing a shape never clears the chosen kind.
    auto *shapeLayout = new QHBoxLayout(shapeBox);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->addWidget(m_round);
    shapeLayout->addWidget(m_rectangle);

    auto *cut = new QGridLayout;
    cut->addWidget(m_addCut, 0, 0, 1, 3);
    cut->addWidget(m_shapeLabel, 1, 0);
    cut->addWidget(shapeBox, 1, 1, 1, 2);
    cut->addWidget(m_sizeLabel, 2, 0);
    cut->addWidget(m_width, 2, 1);
    cut->addWidget(m_height, 2, 2);
    cut->addWidget(m_placeLabel, 3, 0, 1, 3);
    cut->addWidget(m_xLabel, 4, 0);
    cut->addWidget(m_x, 4, 1);
    cut->addWidget(m_yLabel, 5, 0);
    cut->addWidget(m_y, 5, 1);
    cut->addWidget(m_thicknessLabel, 6, 0);
    cut->addWidget(m_thickness, 6, 1);
    auto *gridButtons = new QHBoxLayout;
    gridButtons->addWidget(m_add);
    gridButtons->addWidget(m_delete);
    gridButtons->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *top = new QHBoxLayout;
    top->addWidget(m_kindGroup);
    top->addLayout(cut);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(gridButtons);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CDlgLavorazioni::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &CDlgLavorazioni::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CDlgLavorazioni::OnDelete);
    // The clicked signal comes from the user's action and not from setChecked, so
    // UpdateData(false) can set the controls without running these handlers.
    for (QRadioButton *r : m_kind)
        connect(r, &QRadioButton::clicked, this, [this] {
            UpdateData(true);
            UpdateStates();
        });
    connect(m_addCut, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        UpdateStates();
    });
    // Unlike clicked, itemChanged also fires when code changes a cell. FillGrid and ShowRow raise
    // m_filling for that reason, and OnGridChanged returns while it is up.
    connect(m_grid, &QTableWidget::itemChanged, this, &CDlgLavorazioni::OnGridChanged);
    // This has to come last, since it writes into the controls and the grid made above.
    OnInitDialog();
}

QPushButton *CDlgLavorazioni::button(int id) const
{
    // The push buttons are direct children of the dialog, so the search stops at the first level.
    // The radios and the hinge box sit inside containers, which is why the lookups below search
    // the whole tree.
    return findChild<QPushButton *>(QString::number(id), Qt::FindDirectChildrenOnly);
}
QRadioButton *CDlgLavorazioni::radio(int id) const { return findChild<QRadioButton *>(QString::number(id)); }
QCheckBox *CDlgLavorazioni::check(int id) const { return findChild<QCheckBox *>(QString::number(id)); }
QLineEdit *CDlgLavorazioni::edit(int id) const { return findChild<QLineEdit *>(QString::number(id)); }

void CDlgLavorazioni::OnInitDialog()
{
    // 2.-3.
    setWindowTitle(QStringLiteral("%1 - %2 %3x%4 mm")
                       .arg(text(600100, "Lavorazioni"), text(600115, "Pannello"))
                       .arg(PanelWidth(m_panel), 0, 'f', 0)
                       .arg(PanelHeight(m_panel), 0, 'f', 0));
    m_shapeLabel->setText(text(600000, "Forma squarcio:"));
    m_round->setText(text(600010, "Circolare"));
    m_rectangle->setText(text(600020, "Rettangolare"));
    m_sizeLabel->setText(text(600030, "Dimensione squarcio"));
    m_placeLabel->setText(text(600040, "Posizione relativa al pannello"));
    m_xLabel->setText(text(600050, "Posizione X:"));
    m_yLabel->setText(text(600060, "Posizione Y:"));
    m_cancel->setText(text(600070, "Annulla"));
    m_add->setText(text(600135, "Aggiungi squarcio"));
    m_delete->setText(text(600110, "Elimina"));
    m_kindGroup->setTitle(text(600115, "Pannello"));
    m_kind[0]->setText(text(600115, "Pannello"));
    m_kind[1]->setText(text(600120, "Portina"));
    m_kind[2]->setText(text(600125, "Portina asportabile"));
    m_hinge->setText(text(600130, "Incernieratura a destra"));
    m_addCut->setText(text(600135, "Aggiungi squarcio"));
    m_thicknessLabel->setText(text(26060, "Pannello"));
    // 4.
    m_nTipo = qBound(0, PanelKind(m_panel), 2);
    m_bCerniereDestra = false;
    m_bAggiungi = true;
    m_nForma = CutOutRound;
    m_dLarghezza = m_dAltezza = m_dX = m_dY = 0;
    // The members are set first and then shown, and UpdateStates follows because it enables the
    // controls from the members, not from what the controls show.
    UpdateData(false);
    UpdateStates();
    // 5.
    m_section = m_unit.FindSezioneAtPosition(m_panel, m_module, false);
    // 6.
    FillGrid();
    m_thicknessLabel->hide();
    m_thickness->hide();
    // The level is read once at opening and kept until accept() hands it to ApplyPanelKind.
    m_internalUseLevel = InternalUseLevel();
}

// With save true the controls are read into the members, with false the members are written to the
// controls. The grid takes no part in it: its rows come from the panel's own list.
void CDlgLavorazioni::UpdateData(bool save)
{
    if (save) {
        // The last kind is tested first and no checked radio at all reads as 0, so m_nTipo leaves
        // here between 0 and 2.
        m_nTipo = m_kind[2]->isChecked() ? 2 : m_kind[1]->isChecked() ? 1 : 0;
        m_bCerniereDestra = m_hinge->isChecked();
        m_bAggiungi = m_addCut->isChecked();
        m_nForma = m_round->isChecked() ? CutOutRound : CutOutRectangle;
        // A text that is no number reads as 0: the cut-out is then refused.
        for (auto [edit, value] : {std::pair{m_width, &m_dLarghezza}, std::pair{m_height, &m_dAltezza},
                                   std::pair{m_x, &m_dX}, std::pair{m_y, &m_dY}})
            if (!readNumber(edit->text(), *value))
                *value = 0;
        return;
    }
    // m_nTipo is used as an index without a test. OnInitDialog bounds it to 0..2 and the reading
    // branch gives only these values; code that sets the public member must keep to that range.
    m_kind[m_nTipo]->setChecked(true);
    m_hinge->setChecked(m_bCerniereDestra);
    m_addCut->setChecked(m_bAggiungi);
    m_round->setChecked(m_nForma == CutOutRound);
    // Qt does not let the checked radio of an exclusive group be unchecked directly. When the
    // shape changes from round to rectangular it is this call that clears m_round, so both calls
    // are needed.
    m_rectangle->setChecked(m_nForma != CutOutRound);
    m_width->setText(number(m_dLarghezza));
    m_height->setText(number(m_dAltezza));
    m_x->setText(number(m_dX));
    m_y->setText(number(m_dY));
}

void CDlgLavorazioni::UpdateStates()
{
    // The hinge side can be chosen for kind 1 only. A disabled box keeps its tick, and accept()
    // passes that tick on together with the kind.
    m_hinge->setEnabled(m_nTipo == 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_round, m_rectangle, m_width, m_height, m_x, m_y})
        w->setEnabled(m_bAggiungi);
}

// Works in two passes: every row first gets its five items, then ShowRow fills them from the
// panel. ShowRow uses the items without a null test, so they must exist before it runs.
void CDlgLavorazioni::FillGrid()
{
    m_filling = true;
    m_grid->setRowCount(int(m_panel.lavorazioni.size()));
    for (int r = 0; r < m_panel.lavorazioni.size(); ++r) {
        auto *round = new QTableWidgetItem;
        // The flags leave out ItemIsEditable, so the cell can be ticked but no text can be typed
        // into it.
        round->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        m_grid->setItem(r, CMyGridLavWnd::ColRound, round);
        for (int k = 0; k < 4; ++k)
            m_grid->setItem(r, CMyGridLavWnd::ColX + k, new QTableWidgetItem);
    }
    // ShowRow raises and lowers the flag by itself for each row, so it need not stay up for the
    // second pass.
    m_filling = false;
    for (int r = 0; r < m_panel.lavorazioni.size(); ++r)
        ShowRow(r);
}

void CDlgLavorazioni::ShowRow(int r)
{
    // The row must exist both in the panel's list and in the grid, because the two differ in
    // length between a change of the list and the next FillGrid.
    if (r < 0 || r >= m_panel.lavorazioni.size() || r >= m_grid->rowCount())
        return;
    m_filling = true;
    const CutOut c = CutOutOf(m_panel.lavorazioni.at(r));
    m_grid->item(r, CMyGridLavWnd::ColRound)->setCheckState(c.shape == CutOutRound ? Qt::Checked : Qt::Unchecked);
    // This order is that of the columns from ColX on: position first, then size. OnGridChanged
    // reads the four cells back by the same indexes.
    const double values[4] = {c.x, c.y, c.width, c.height};
    for (int k = 0; k < 4; ++k)
        m_grid->item(r, CMyGridLavWnd::ColX + k)->setText(number(values[k]));
    m_filling = false;
}

// Builds a whole cut-out from the row, whichever cell was changed, and hands it to ChangeCutOut
// when it lies inside the panel. The panel's list stays the reference: the row is shown again from
// it at the end.
void CDlgLavorazioni::OnGridChanged(QTableWidgetItem *item)
{
    if (m_filling || !item)
        return;
    const int r = item->row();
    if (r < 0 || r >= m_panel.lavorazioni.size())
        return;
    UpdateData(true);
    CutOut c;
    c.shape = m_grid->item(r, CMyGridLavWnd::ColRound)->checkState() == Qt::Checked ? CutOutRound : CutOutRectangle;
    double values[4] = {};
    for (int k = 0; k < 4; ++k) {
        const QTableWidgetItem *cell = m_grid->item(r, CMyGridLavWnd::ColX + k);
        // All four cells are checked before anything is applied, so one bad text leaves the
        // cut-out as it was.
        if (!cell || !readNumber(cell->text(), values[k])) {
            // Not a number: the cell keeps its value.
            const QString typed = cell ? cell->text() : QString();
            // The typed text was copied beforehand because this call overwrites the cell. The row
            // thus shows its stored value again while the message still quotes what was typed.
            ShowRow(r);
            AfxMessageBox(UserText(3494000, QStringLiteral("Il valore \"%1\" non è un numero.")).arg(typed),
                          MB_OK | MB_ICONWARNING);
            return;
        }
    }
    c.x = values[0];
    c.y = values[1];
    // Sizes lose their decimals here while positions keep them: a width of 250.9 becomes 250, an x
    // of 12.5 stays 12.5. The inside test below works on the shortened size.
    c.width = std::trunc(values[2]);
    c.height = std::trunc(values[3]);
    // A cut-out moved outside the panel keeps its place.
    if (IsCutOutInside(c, PanelWidth(m_panel), PanelHeight(m_panel)))
        ChangeCutOut(m_unit, m_module, m_wall, m_panel, r, c);
    // Runs in both cases: after a change it shows the values as stored, after a refusal it brings
    // the old ones back.
    ShowRow(r);
}

void CDlgLavorazioni::OnAdd()
{
    UpdateData(true);
    if (!m_bAggiungi)
        return;
    // The values go to AddCutOut as read from the edits, decimals included. The truncation of
    // sizes in OnGridChanged is not applied on this path.
    CutOut c;
    c.shape = m_nForma;
    c.x = m_dX;
    c.y = m_dY;
    c.width = m_dLarghezza;
    c.height = m_dAltezza;
    // When the cut-out is refused the grid is left alone and the edits keep their text, so the
    // user can correct it.
    if (!AddCutOut(m_unit, m_module, m_wall, m_panel, c))
        return;
    FillGrid();
}

void CDlgLavorazioni::OnDelete()
{
    // Without a current row this is -1, and it is passed on as it is. The grid is built again only
    // when RemoveCutOut answers that something was removed.
    const int r = m_grid->currentRow();
    if (!RemoveCutOut(m_unit, m_module, m_wall, m_panel, r))
        return;
    FillGrid();
    // The last row becomes the current one, whichever was deleted: with three rows, deleting row 0
    // leaves two and selects row 1. With no rows left nothing is selected.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(m_grid->rowCount() - 1, CMyGridLavWnd::ColX);
}

void CDlgLavorazioni::accept()
{
    UpdateData(true);
    // The kind and hinge side reach the panel only here, on OK, while cut-outs are changed as soon
    // as they are added, edited or deleted. m_section may be null when no section was found for
    // the panel.
    ApplyPanelKind(m_unit, m_module, m_wall, m_panel, m_section, m_nTipo, m_bCerniereDestra, m_internalUseLevel);
    QDialog::accept();
}

int CDlgLavorazioni::exec() { return QDialog::exec(); }

namespace qv::production {

int InternalUseLevel()
{
    // The option does not hold the level itself but the name of the settings key to read. An empty
    // name gives level 0 without a look at the settings.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

int OpenPanelMachinings(CCTADoc *doc, int module, int wall, int panel, QWidget *frame, qint32 displayValue,
                        const std::function<int(CDlgLavorazioni &)> &run)
{
    COffer *u = doc ? doc->GetOffer() : nullptr;
    if (!u || module < 0 || module >= u->m_moduli.size())
        return QDialog::Rejected;
    // M and P below are references into the unit's lists, and the dialog keeps them too. Nothing
    // may resize these lists while the dialog is open, or the references dangle.
    infoPannelliSezione &M = u->m_moduli[module];
    if (wall < 0 || wall >= M.pareti.size() || panel < 0 || panel >= M.pareti.at(wall).pannelli.size())
        return QDialog::Rejected;
    svilPann &P = M.pareti[wall].pannelli[panel];
    if (pann::bEmpty(P))
        return QDialog::Rejected;
    // The dialog works on a copy: Cancel leaves the panel and the roof as they were.
    const svilPann keptPanel = P;
    // The dialog edits P and M directly, and these two copies are what is put back. The list copy
    // shares its data with the original until one of them is written to, so it is cheap.
    const QList<infoCopertura> keptRoof = M.coperture;
    CDlgLavorazioni dialog(*u, P, M, wall, frame);
    const int result = run ? run(dialog) : dialog.exec();
    if (result != QDialog::Accepted) {
        // Only the panel and the module's roof sheets are restored. A dialog step that changed
        // anything else in the unit before OK would outlast a Cancel.
        P = keptPanel;
        M.coperture = keptRoof;
        return result;
    }
    // The recomputation comes before the notices, so that the frame and the views find finished
    // data when they react.
    RecomputeAfterPanelEdit(*u, module, wall, panel);
    doc->SetModifiedFlag(true);
    if (frame)
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    CHintObj hint;
    hint.value = displayValue;
    doc->UpdateAllViews(nullptr, 1054, &hint);
    return result;
}

int RemoveSelectedMachining(CCTADoc *doc, QWidget *frame, qint32 displayValue)
{
    COffer *u = doc ? doc->GetOffer() : nullptr;
    if (!u)
        return 0;
    const int removed = qv::production::RemoveSelectedMachining(*u);
    // With nothing removed the function ends before the selection, the modified flag or the views
    // are touched.
    if (removed == 0)
        return 0;
    // The selection is dropped only after the removal, which gets nothing but the unit to tell it
    // which machining is meant.
    u->m_moduloSelezionato = -1;
    u->m_pareteSelezionata = -1;
    u->SetPannelli();
    u->CalcElencoPannelliPerDimensione(-1);
    // The cover again: the unit's roof sheets (the sheet-metal pane's and
    // the bills' list) are those of the modules as they now stand, a sheet
    // that lost its cut-out counted again with the sheets equal to it. The
    // weights stay as the modules have them.
    if (u->Costruzione != 0)
        u->CalcCostoCopertura(false);
    doc->SetModifiedFlag(true);
    if (frame)
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    CHintObj hint;
    hint.value = displayValue;
    doc->UpdateAllViews(nullptr, 1053, &hint);
    return removed;
}

} // namespace qv::production
