// The production-layout panel: its controls, display value, commands and
// hints, entering and leaving production mode, and the executive layout's
// save and load. The grids are in ProduzioneInfoGrids.cpp.

#include "production/ui/ProduzioneInfoView.h"
#include "production/PanelMachinings.h"
#include "production/OuterSize.h"

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/CasingSort.h"
#include "offer/Offer.h"
#include "offer/OfferExecutive.h"
#include "offer/OfferRecords.h"
#include "offer/PanelFields.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using qv::prodlayout::LengthExcess;
using namespace PannelloCol;

namespace {

// The wait cursor for the length of a command.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to a scope means the early returns in OnSaveExecutive and OnLoadExecutive give the cursor
    // back too.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// One row of the control tables: the control's id, the id of its text for translate, and the UTF-8
// caption it is built with, which is also the fallback when the text is looked up.
struct CheckDef {
    int id;
    int text;
    const char *fallback;
};

// The order of the rows is the order on the panel. A new row gets a box, but its signal must still
// be connected in buildControls, and its id must differ from the ids of the other controls because
// they share the m_controls map.
const CheckDef kChecks[] = {
    {10107, 43135, "Mostra Pianta"},
    {10108, 43140, "Mostra cartiglio"},
    {53789, 43148, "Mostra solo vano tecnico"},
    {10110, 43150, "Layer quote"},
    {10111, 43160, "Layer omega"},
    {10112, 43170, "Layer quote pannelli"},
    {10117, 43165, "Layer prof. omega"},
    {10109, 43145, "Mostra quote preventivo"},
    {10128, 3493000, "Controllo dimensioni pannelli"},
    {10133, 3493001, "Nascondi divisioni tetto/fondo"},
    {10120, 43240, "Sposta omega adiacenti"},
    {10121, 43152, "Ricalcolo automatico struttura"},
    {10132, 3493002, "Disegna lamiera"},
};

// A text id of 0 marks a caption that is not translated: translate skips the row, so "=|=" stays
// as built.
const CheckDef kButtons[] = {
    {10114, 43190, "Applica"},
    {10115, 43200, "Salva info esecutivo"},
    {10116, 43210, "Carica info esecutivo"},
    {10119, 43230, "Modifica dimensioni ZAZ"},
    {10239, 43030, "Ricalcolo struttura"},
    {47959, 43090, "Omega standard"},
    {47960, 43100, "Lunghezze standard"},
    {10106, 43120, "Elimina omega"},
    {10122, 0, "=|="},
    {10130, 3493003, "Applica modifiche lunghezza"},
    {2, 43035, "Ricalcola Basamento"},
    {3, 43125, "Elimina Rinforzo"},
    {4, 3493004, "Aggiungi Rinforzo"},
    {5, 3493005, "Genera XML"},
    {6, 3493006, "Crea Modello 3D"},
};

} // namespace

// The controls are built before the view joins the document, so an update that reaches OnUpdate
// finds them in place. A null document is allowed: the panel is built all the same, and offer()
// then gives null.
CProduzioneInfoView::CProduzioneInfoView(CCTADoc *doc, QWidget *parent) : QScrollArea(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("productionLayoutPanel"));
    setWidgetResizable(true);
    buildControls();
    if (m_doc)
        m_doc->AddView(this);
}

CProduzioneInfoView::~CProduzioneInfoView()
{
    if (m_doc)
        m_doc->RemoveView(this);
}

// Fails only on a null frame. Qt hides a widget when its parent changes, so the caller has to show
// the panel afterwards; from then on the frame owns it.
bool CProduzioneInfoView::Create(QWidget *frame)
{
    if (!frame)
        return false;
    setParent(frame);
    setProperty("paneId", kPaneId);
    setGeometry(0, 0, 300, 300);
    return true;
}

COffer *CProduzioneInfoView::offer() const { return m_doc ? m_doc->GetOffer() : nullptr; }

// The casts give null for a control of another class, and callers such as UpdateData use the
// result without a test, so the id must name a control of the kind asked for.
QCheckBox *CProduzioneInfoView::check(int id) const { return qobject_cast<QCheckBox *>(control(id)); }
QPushButton *CProduzioneInfoView::button(int id) const { return qobject_cast<QPushButton *>(control(id)); }
QComboBox *CProduzioneInfoView::combo(int id) const { return qobject_cast<QComboBox *>(control(id)); }

QString CProduzioneInfoView::uiText(int id, const QString &fallback) const { return ::UserText(id, fallback); }

// Takes the text from the print language, which may differ from the interface language behind
// uiText. The fallback is used when no language is open, when the text is empty and when it is a
// single blank.
QString CProduzioneInfoView::printText(int id, const QString &fallback) const
{
    CLanguage &language = PrintLanguage();
    const QString t = language.IsOpen() ? language.GetText(id) : QString();
    return t.isEmpty() || t == QStringLiteral(" ") ? fallback : t;
}

void CProduzioneInfoView::message(const QString &text, unsigned flags) const
{
    qv::MessageBox(text, qv::applicationTitle(), flags);
}

int CProduzioneInfoView::ask(const QString &text, unsigned flags) const
{
    return qv::MessageBox(text, qv::applicationTitle(), flags);
}

// ---- controls ------------------------------------------------------------------

void CProduzioneInfoView::buildControls()
{
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("productionLayoutBody"));
    auto *layout = new QVBoxLayout(m_body);
    auto *top = new QGridLayout;
    layout->addLayout(top);
    int row = 0, col = 0;
    // Fills the grid two to a row, left to right: the wall label goes to (0,0), combo 10105 to
    // (0,1), combo 10126 to (1,0). The order of the calls therefore decides the layout.
    const auto place = [&](QWidget *w) {
        top->addWidget(w, row, col);
        if (++col == 2) {
            col = 0;
            ++row;
        }
    };
    // The wall combo with its label.
    auto *wallLabel = new QLabel(m_body);
    wallLabel->setObjectName(QStringLiteral("ctrl10123"));
    m_controls.insert(10123, wallLabel);
    place(wallLabel);
    // The combos start empty; OnInitialUpdate fills them.
    for (int id : {10105, 10126, 10127, 12340, 10131}) {
        auto *c = new QComboBox(m_body);
        c->setObjectName(QStringLiteral("ctrl%1").arg(id));
        m_controls.insert(id, c);
        place(c);
    }
    for (const CheckDef &d : kChecks) {
        auto *c = new QCheckBox(QString::fromUtf8(d.fallback), m_body);
        c->setObjectName(QStringLiteral("ctrl%1").arg(d.id));
        m_controls.insert(d.id, c);
        place(c);
    }
    auto *sizeLabel = new QLabel(QStringLiteral("Dimensione testo quote"), m_body);
    sizeLabel->setObjectName(QStringLiteral("ctrl10118"));
    m_controls.insert(10118, sizeLabel);
    place(sizeLabel);
    m_textSize = new QLineEdit(m_body);
    m_textSize->setObjectName(QStringLiteral("ctrl10113"));
    m_controls.insert(10113, m_textSize);
    place(m_textSize);
    for (const CheckDef &d : kButtons) {
        auto *b = new QPushButton(QString::fromUtf8(d.fallback), m_body);
        b->setObjectName(QStringLiteral("ctrl%1").arg(d.id));
        m_controls.insert(d.id, b);
        place(b);
    }
    m_sectionGrid = new CMyGridWnd(1, this, m_body);
    m_sectionGrid->setObjectName(QStringLiteral("ctrl47957"));
    m_controls.insert(47957, m_sectionGrid);
    layout->addWidget(m_sectionGrid);
    m_omegaGrid = new CMyGridWnd(2, this, m_body);
    m_omegaGrid->setObjectName(QStringLiteral("ctrl47958"));
    m_controls.insert(47958, m_omegaGrid);
    layout->addWidget(m_omegaGrid);
    m_baseFrameGrid = new CMyGridWnd(3, this, m_body);
    m_baseFrameGrid->setObjectName(QStringLiteral("ctrl47961"));
    m_controls.insert(47961, m_baseFrameGrid);
    layout->addWidget(m_baseFrameGrid);
    // The base-frame grid and its buttons start hidden. HintFrameGrid in OnUpdate swaps this grid
    // with the omega grid, so the two are not shown together.
    m_baseFrameGrid->hide();
    for (int id : {2, 3, 4})
        control(id)->hide();
    setWidget(m_body);

    // Initial states.
    check(10121)->setChecked(true);
    check(10128)->setChecked(true);
    button(10130)->setEnabled(false);

    // The commands.
    const auto onClick = [this](int id, void (CProduzioneInfoView::*fn)()) {
        // Works only for ids built from kButtons; for another id button() would give no sender to
        // connect.
        connect(button(id), &QPushButton::clicked, this, fn);
    };
    onClick(10114, &CProduzioneInfoView::OnApply);
    onClick(10115, &CProduzioneInfoView::OnSaveExecutive);
    onClick(10116, &CProduzioneInfoView::OnLoadExecutive);
    onClick(10119, &CProduzioneInfoView::OnOuterSize);
    onClick(10239, &CProduzioneInfoView::OnRecalcStructure);
    onClick(47959, &CProduzioneInfoView::OnStandardOmega);
    onClick(47960, &CProduzioneInfoView::OnStandardLengths);
    onClick(10106, &CProduzioneInfoView::OnDeleteOmega);
    onClick(10122, &CProduzioneInfoView::OnEqualisePanels);
    onClick(10130, &CProduzioneInfoView::OnApplyLengthChanges);
    onClick(5, &CProduzioneInfoView::OnGenerateXml);
    onClick(6, &CProduzioneInfoView::OnCreate3DModel);
    onClick(2, &CProduzioneInfoView::BaseFrameGridToModel);
    onClick(3, &CProduzioneInfoView::DeleteBaseFrameElement);
    // clicked is raised by the user and not by setChecked. Code that sets the boxes itself, as
    // entering and leaving production mode do, must therefore also set the matching fields and ask
    // for the redraw.
    connect(check(10107), &QCheckBox::clicked, this, [this] {
        if (COffer *o = offer())
            o->m_offsetPianta = 0;
        OnApplyDisplay();
        RefreshEqualiseButton();
    });
    connect(check(10108), &QCheckBox::clicked, this, &CProduzioneInfoView::OnTitleBlock);
    connect(check(53789), &QCheckBox::clicked, this, &CProduzioneInfoView::OnCompartmentOnly);
    for (int id : {10110, 10111, 10112, 10117})
        connect(check(id), &QCheckBox::clicked, this, [this, id] { OnLayerToggle(id); });
    connect(check(10109), &QCheckBox::clicked, this, &CProduzioneInfoView::OnShowPreviewDimensions);
    connect(check(10132), &QCheckBox::clicked, this, [this](bool on) {
        if (COffer *o = offer())
            o->m_bDisegnaLamiera = on ? 1 : 0;
    });
    connect(check(10128), &QCheckBox::clicked, this, [this](bool on) {
        if (COffer *o = offer())
            o->m_controlloDimPannelli = on ? 1 : 0;
    });
    // Moving adjacent profiles depends on the automatic recalculation: switching the latter off
    // clears and disables box 10120 and drops its field, so the two cannot disagree. Switching it
    // on again only enables the box.
    connect(check(10121), &QCheckBox::clicked, this, [this](bool on) {
        m_autoRecalc = on;
        check(10120)->setEnabled(on);
        if (!on) {
            check(10120)->setChecked(false);
            m_moveAdjacent = false;
        }
    });
    connect(check(10120), &QCheckBox::clicked, this, [this](bool on) { m_moveAdjacent = on; });
    connect(check(10133), &QCheckBox::clicked, this, [this](bool on) {
        if (COffer *o = offer())
            o->m_nascondiDivisioniTetto = on ? 1 : 0;
        OnApplyDisplay();
    });
    // The wall is part of the display value, decides whether the equalise button is usable and
    // selects the grid, so all three follow a choice. activated is raised by the user only;
    // setShownWall does not come through here.
    connect(combo(10105), qOverload<int>(&QComboBox::activated), this, [this] {
        OnApplyDisplay();
        RefreshEqualiseButton();
        UpdateFrameGridCode();
    });
    // A value of 0 or below is not stored in the offer, but the hint still carries it to the other
    // views.
    connect(combo(10126), qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const int value = combo(10126)->itemData(i).toInt();
        if (COffer *o = offer(); o && value > 0)
            o->m_scalaDisegno = qint16(value);
        sendHint(HintScale, value);
        OnApplyDisplay();
    });
    connect(combo(10127), qOverload<int>(&QComboBox::activated), this, [this](int i) {
        sendHint(HintFormat, combo(10127)->itemData(i).toInt());
        OnApplyDisplay();
    });
    // The language matters only for a title block being shown; with the box clear, the choice
    // waits until OnTitleBlock next runs.
    connect(combo(12340), qOverload<int>(&QComboBox::activated), this, [this] {
        if (check(10108)->isChecked())
            OnTitleBlock();
    });
    // The index itself is stored, so the order of the entries added in OnInitialUpdate is part of
    // the saved meaning.
    connect(combo(10131), qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (COffer *o = offer())
            o->m_cad3D = qint16(i);
        sendHint(HintCad3D, i);
    });
}

void CProduzioneInfoView::translate()
{
    // Rewrites the captions set at construction. The built-in caption is passed as fallback, so a
    // text that is not found does not leave a control blank.
    for (const CheckDef &d : kChecks)
        check(d.id)->setText(uiText(d.text, QString::fromUtf8(d.fallback)));
    for (const CheckDef &d : kButtons)
        if (d.text)
            button(d.id)->setText(uiText(d.text, QString::fromUtf8(d.fallback)));
    qobject_cast<QLabel *>(control(10118))->setText(uiText(43180, QStringLiteral("Dimensione testo quote")));
    qobject_cast<QLabel *>(control(10123))->clear();
}

void CProduzioneInfoView::OnInitialUpdate()
{
    // EnterProductionMode calls this on entering, but the lists and captions are filled only once;
    // later calls return here and leave the combos' current choices alone.
    if (!m_firstUpdate)
        return;
    m_firstUpdate = false;
    translate();
    // The scale and format lists are empty: both combos stay hidden.
    combo(10126)->clear();
    combo(10127)->clear();
    combo(10126)->hide();
    combo(10127)->hide();
    QComboBox *walls = combo(10105);
    walls->clear();
    // A wall whose text is blank or starts with '[' gets a letter instead: w = 0 gives A, w = 2
    // gives C, w = 5 gives F. The item index is the wall number used by shownWall.
    for (int w = 0; w < 6; ++w) {
        QString name = uiText(43051 + w, QString());
        if (name.trimmed().isEmpty() || name.startsWith(u'['))
            name = QString(QChar(u'A' + w));
        walls->addItem(name);
    }
    walls->setCurrentIndex(0);
    QComboBox *cad = combo(10131);
    cad->clear();
    // EnterProductionMode clamps the stored choice to 0..3, the range of this list; a change in
    // its length must be made there too.
    cad->addItems({QStringLiteral("Inventor"), QStringLiteral("Creo"), QStringLiteral("Solidworks"),
                   QStringLiteral("Solidedge")});
    combo(12340)->clear();
    combo(12340)->addItems({QStringLiteral("Italiano"), QStringLiteral("English")});
    for (int id : {10119, 10109, 6, 5, 10131, 10132})
        control(id)->show();
    FillSectionGrid();
    FillOmegaGrid(-1);
}

void CProduzioneInfoView::UpdateData(bool save)
{
    // With save true the boxes go to the fields and the offer, otherwise the fields go to the
    // boxes. The two offer flags below are written only in the first direction.
    if (save) {
        m_showPlan = check(10107)->isChecked();
        m_showTitleBlock = check(10108)->isChecked();
        m_compartmentOnly = check(53789)->isChecked();
        m_moveAdjacent = check(10120)->isChecked();
        m_autoRecalc = check(10121)->isChecked();
        bool ok = false;
        const double size = m_textSize->text().toDouble(&ok);
        if (ok && m_doc && size > 0)
            m_doc->m_productionFigure = size;
        if (COffer *o = offer()) {
            o->m_controlloDimPannelli = check(10128)->isChecked() ? 1 : 0;
            o->m_nascondiDivisioniTetto = check(10133)->isChecked() ? 1 : 0;
        }
    } else {
        check(10107)->setChecked(m_showPlan);
        check(10108)->setChecked(m_showTitleBlock);
        check(53789)->setChecked(m_compartmentOnly);
        check(10120)->setChecked(m_moveAdjacent);
        check(10121)->setChecked(m_autoRecalc);
        // Shown without decimals: a figure of 12.6 appears as 13, and saving the panel afterwards
        // stores 13.
        if (m_doc)
            m_textSize->setText(QString::number(m_doc->m_productionFigure, 'f', 0));
    }
}

// ---- display value and hints ----------------------------------------------------------

qint32 CProduzioneInfoView::DisplayValue(bool withCompartment) const
{
    // Packs the wall and the display flags into one number for the hint. It reads the fields and
    // not the boxes, so the fields must be brought up to date before a hint is sent.
    return qv::prodlayout::DisplayValue(shownWall(), m_showPlan, m_showTitleBlock, m_compartmentOnly, withCompartment);
}

int CProduzioneInfoView::shownWall() const
{
    // Before the list is filled the combo has no current item (-1); that counts as wall 0, so the
    // result can be used as an index.
    const int i = combo(10105)->currentIndex();
    return i < 0 ? 0 : i;
}

void CProduzioneInfoView::setShownWall(int wall)
{
    // Setting the index does not raise activated, so no redraw follows and the grid code is not
    // checked; only the rows of the other walls are hidden. The caller sends the hint it needs.
    combo(10105)->setCurrentIndex(wall);
    hideOtherWallRows();
}

void CProduzioneInfoView::sendHint(int hint, bool withValue, bool withCompartment)
{
    if (!m_doc)
        return;
    // Without a value the record is null, so a receiver must test it before reading, as OnUpdate
    // does.
    if (!withValue) {
        m_doc->UpdateAllViews(this, hint, nullptr);
        return;
    }
    // DisplayValue returns a qint32, which selects the other overload. A bool as second argument
    // would select this one again, so the argument's type matters at every call.
    sendHint(hint, DisplayValue(withCompartment));
}

void CProduzioneInfoView::sendHint(int hint, qint32 value)
{
    if (!m_doc)
        return;
    // The record lives on the stack for the length of the call: a receiver has to copy the value
    // and must not keep the pointer.
    CHintObj h;
    h.value = value;
    m_doc->UpdateAllViews(this, hint, &h);
}

void CProduzioneInfoView::notifyFrame(int msg, quintptr wParam, qintptr lParam)
{
    // A target set in frameTarget goes before the main window. With neither, the message is
    // dropped without a sign to the caller.
    QObject *target = frameTarget ? frameTarget : qv::mainWindowTarget();
    if (target)
        qv::SendProgramMessage(target, msg, wParam, lParam);
}

void CProduzioneInfoView::OnApplyDisplay()
{
    // While m_ready is down nothing is read, filled or sent. ApplyLayoutEdits lowers it while it
    // copies the modules, which keeps a half-updated layout from being drawn.
    if (!m_ready)
        return;
    m_showPlan = check(10107)->isChecked();
    m_showTitleBlock = check(10108)->isChecked();
    m_compartmentOnly = check(53789)->isChecked();
    if (COffer *o = offer())
        o->m_bSoloVanoTecnico = m_compartmentOnly;
    // The grids are filled after the fields are read and before the hint goes out, so the panel
    // and the drawing show the same state.
    FillOmegaGrid(-1);
    FillBaseFrameGrid();
    if (!m_suppressRedrawHint)
        sendHint(HintRedraw);
}

void CProduzioneInfoView::OnRecomputeAndRedraw(bool withPanels)
{
    // The grid's edits go to the model first, because CalcPannelli and the views that answer the
    // hint work from the model. After that the grid holds nothing new, so its edited flag is
    // cleared.
    OmegaGridToModel();
    COffer *o = offer();
    if (withPanels && o)
        o->CalcPannelli(false);
    m_omegaGridEdited = false;
    sendHint(HintRecompute, true, false);
    if (withPanels)
        notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
}

void CProduzioneInfoView::OnShowPreviewDimensions()
{
    m_compartmentOnly = check(53789)->isChecked();
    COffer *o = offer();
    const bool on = check(10109)->isChecked();
    if (o)
        o->m_bMostraQuotePreventivo = on;
    // In the open production drawing the panel dimensions give way to the
    // offer's dimensions; they come back when the offer's go. Without a
    // drawing only the flag is kept.
    if (const qv::cad::DrawingPtr drawing = CProduzioneDwgBase::engine().drawing)
        if (const qv::cad::LayerPtr layer = drawing->layers().Item(QStringLiteral("QUOTEPANNELLI")))
            layer->SetDisplay(on ? 0 : 1);
    // setChecked does not raise clicked, so none of these changes passes through OnLayerToggle.
    // When the offer's dimensions are on, both dimension-layer boxes end ticked and disabled; when
    // off, they end clear and enabled.
    check(10112)->setChecked(false);
    sendHint(HintPreviewDimensions);
    check(10112)->setEnabled(!on);
    check(10110)->setEnabled(!on);
    check(10112)->setChecked(on);
    check(10110)->setChecked(on);
}

void CProduzioneInfoView::OnApply()
{
    // The fields are taken even when the drawing is busy, so the values typed are not lost; only
    // the redraw gives way to the busy hint.
    UpdateData(true);
    if (drawingBusy && drawingBusy()) {
        sendHint(HintDrawingBusy, false);
        return;
    }
    OnApplyDisplay();
}

void CProduzioneInfoView::OnTitleBlock()
{
    // isVisible is false while the panel or one of its parents is hidden, so the print language is
    // changed only when the user can see the choice. ApplyLayoutEdits also comes through here.
    if (combo(12340)->isVisible())
        PrintLanguage().Open(combo(12340)->currentText());
    OnApplyDisplay();
}

void CProduzioneInfoView::OnCompartmentOnly()
{
    // Without an offer or a compartment there are no modules to rebuild, so only the display is
    // applied.
    COffer *o = offer();
    if (!o || o->VanoTecnico == 0) {
        OnApplyDisplay();
        return;
    }
    m_compartmentOnly = check(53789)->isChecked();
    o->m_bSoloVanoTecnico = m_compartmentOnly;
    // The compartment modules are the last ones of the list.
    const int n = std::max<int>(1, o->GetNumVaniTecnici());
    // With 5 modules and 2 compartments the loop starts at 3 and empties modules 3 and 4. At least
    // one module is emptied even when the count is 0, and the lower bound of 0 covers a list
    // shorter than the count. BuildModuleCadObjects then starts from empty lists there.
    for (int i = std::max<int>(0, int(o->m_moduli.size()) - n); i < o->m_moduli.size(); ++i)
        o->m_moduli[i].oggettiCad.clear();
    o->BuildModuleCadObjects();
    OnApplyDisplay();
}

void CProduzioneInfoView::OnLayerToggle(int id)
{
    // The frame gets the layer as a kind (10111 is 0, 10112 is 1, 10110 is 2, 10117 is 3) and the
    // two display flags in one number: plan alone is 1, title block alone 1000, both 1001.
    m_showPlan = check(10107)->isChecked();
    m_showTitleBlock = check(10108)->isChecked();
    const int kind = id == 10110 ? 2 : id == 10111 ? 0 : id == 10112 ? 1 : 3;
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONPANE, quintptr(kind), (m_showPlan ? 1 : 0) + 1000 * (m_showTitleBlock ? 1 : 0));
}

void CProduzioneInfoView::RefreshEqualiseButton()
{
    QPushButton *b = button(10122);
    if (!b || b->isHidden())
        return;
    // The button is disabled only on the wall chosen here: wall 1 when latoattacchi is 1,
    // otherwise wall 3, also when there is no offer. It must run again after each change of wall.
    const COffer *o = offer();
    const int hinge = o && o->latoattacchi == 1 ? 1 : 3;
    b->setEnabled(shownWall() != hinge);
}

void CProduzioneInfoView::OnGenerateXml()
{
    // The writer is an optional callback. Without it, or without an offer, the user gets a message
    // with the button's current caption in place of %1.
    COffer *o = offer();
    if (writeUnitXml && o) {
        writeUnitXml(*o);
        return;
    }
    message(uiText(12799, QStringLiteral("Funzione non ancora disponibile: %1")).arg(button(5)->text()));
}

void CProduzioneInfoView::OnCreate3DModel()
{
    COffer *o = offer();
    if (run3DIntegration && o) {
        run3DIntegration(*o);
        return;
    }
    message(uiText(12799, QStringLiteral("Funzione non ancora disponibile: %1")).arg(button(6)->text()));
}

void CProduzioneInfoView::OnOuterSize()
{
    COffer *o = offer();
    // A size this panel gave (a stored layout's) it takes back itself; one
    // the outer-size dialog gave goes back through the dialog's command.
    if (m_restoreOuterSize && (!runOuterSizeDialog || m_referenceOuter[0] > 0)) {
        // Back to the size the unit had before the first change, without asking.
        if (!o || m_referenceOuter[0] <= 0)
            return;
        // The order base, height, return base, return height is the one OnLoadExecutive fills
        // m_referenceOuter in; the two places must stay in step.
        o->SetOuterBase(m_referenceOuter[0]);
        o->SetOuterAltezza(m_referenceOuter[1]);
        o->SetOuterBaseRip(m_referenceOuter[2]);
        o->SetOuterAltezzaRip(m_referenceOuter[3]);
        o->m_bDimEsterneModificate = false;
        o->m_bEsecutivo = false;
        // A first entry above 0 is what marks a size to go back to. Emptying the array makes the
        // restore happen once, and with m_bDimEsterneModificate down the next load records a new
        // reference.
        std::fill(std::begin(m_referenceOuter), std::end(m_referenceOuter), 0.0);
        o->CalcDimensioni();
        // Hint 1224 comes through here with redraws suppressed, so answering a hint neither
        // refills the grid nor sends further hints and messages.
        if (!m_suppressRedrawHint) {
            FillSectionGrid();
            sendHint(HintRedraw);
            notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        }
        return;
    }
    if (!runOuterSizeDialog) {
        message(uiText(12799, QStringLiteral("Funzione non ancora disponibile: %1")).arg(button(10119)->text()));
        return;
    }
    // True means that the dialog applied a size; on false nothing here changes, and the layout
    // keeps its saved state.
    if (runOuterSizeDialog(*this, m_restoreOuterSize)) {
        OuterSizeApplied();
        if (!m_suppressRedrawHint) {
            sendHint(HintRedraw);
            notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        }
    }
}

void CProduzioneInfoView::OuterSizeApplied()
{
    // The change of size counts as an unsaved edit, so LeaveProductionMode asks before dropping
    // it.
    m_saved = false;
    FillSectionGrid();
    // The profiles laid out anew at the new size, as the grid shows them and
    // the save takes them.
    FillOmegaGrid(-1);
    FillBaseFrameGrid();
}

// ---- messages and hints ---------------------------------------------------------------

bool CProduzioneInfoView::event(QEvent *e)
{
    if (!qv::ProgramMessageEvent::isProgramMessage(e))
        return QScrollArea::event(e);
    auto *m = static_cast<qv::ProgramMessageEvent *>(e);
    // The grid's row is in the low 16 bits of wParam; the upper bits are masked off.
    const int row = int(m->wParam() & 0xFFFF);
    switch (m->message()) {
    case OWNMSG_WINDOWS_RELOADVIEW:
        // After a print outside production mode only the display goes back.
        if (m->lParam() == 1000 && offer() && !offer()->m_bModoProduzione) {
            check(10107)->setChecked(false);
            check(10108)->setChecked(false);
            m_showPlan = m_showTitleBlock = false;
        } else {
            LeaveProductionMode();
        }
        break;
    case OWNMSG_WINDOWS_REFRESHVIEW:
        if (m->lParam() == 1001)
            PrepareForPrint();
        else
            EnterProductionMode();
        break;
    case OWNMSG_WINDOWS_GRIDNOTIFY:
        // lParam tells the grids apart: 1 is the section grid, 2 the omega grid. Other values do
        // nothing here but still count as handled.
        if (m->lParam() == 1)
            OnSectionCellEdited(row);
        else if (m->lParam() == 2)
            OnOmegaCellEdited(row);
        break;
    case OWNMSG_WINDOWS_PRODGRIDNOTIFY:
        if (m->lParam() == 2)
            OnOmegaCellClicked(row);
        break;
    default: return QScrollArea::event(e);
    }
    // The result 1 tells the sender that the panel took the message. Messages not listed above go
    // to the base class and get no result here.
    m->setResult(1);
    return true;
}

void CProduzioneInfoView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    // The view skips the hints it sent itself. Code that wants this view to react as well passes a
    // null sender, as UpdateFrameGridCode and LeaveProductionMode do.
    if (sender == this)
        return;
    COffer *o = offer();
    // Null when there is no record or it is of another type, so the cases that need a value test h
    // first.
    const auto *h = dynamic_cast<const CHintObj *>(record);
    switch (hint) {
    case 1050:
    case 1076:
    case 1077:
    case 1078:
        if (o)
            o->m_bOmegaModificati = true;
        // The four hints are the combinations of two flags: 1050 gives false and false, 1076 true
        // and false, 1077 false and true, 1078 true and true.
        AddProfile(hint == 1076 || hint == 1078, hint == 1077 || hint == 1078);
        break;
    case 1079: onPanelToggle(true); break;
    case 1080: onPanelToggle(false); break;
    case 1224: {
        // Borrows the button's command to go back to the former size: the restore flag is forced
        // for the call and then put back, and the redraws are held off meanwhile.
        const bool keep = m_restoreOuterSize;
        m_restoreOuterSize = true;
        m_suppressRedrawHint = true;
        OnOuterSize();
        m_suppressRedrawHint = false;
        m_restoreOuterSize = keep;
        break;
    }
    case 1225: OnRecomputeAndRedraw(false); break;
    case 1226:
        // The callback reports whether something was removed; only then is the layout unsaved.
        if (removeMachining && removeMachining(*this))
            m_saved = false;
        break;
    case 1227:
        if (runMachiningDialog && runMachiningDialog(*this)) {
            m_saved = false;
            sendHint(HintRecompute);
        }
        break;
    case 1230:
        if (h && h->value > 0)
            FillOmegaGrid(h->value);
        break;
    case 1098: sendHint(HintRedraw); break;
    case 1110:
        // A value of 0 is ignored. Setting the index does not raise activated, so the scale is not
        // sent back to the view it came from.
        if (h && h->value != 0) {
            const int i = combo(10126)->findData(h->value);
            if (i >= 0)
                combo(10126)->setCurrentIndex(i);
            UpdateData(false);
        }
        break;
    case 1112: AddReinforcement(false); break;
    case 1113: AddReinforcement(true); break;
    case HintFrameGrid: {
        // Grid code 30 stands for the base-frame grid, any other value for the omega grid. The
        // code is read from the offer, so it must be set before the hint is sent.
        const bool base = o && o->m_codiceGrigliaBasamento == 30;
        m_baseFrameGrid->setVisible(base);
        m_omegaGrid->setVisible(!base);
        // "Aggiungi Rinforzo" has no command of its own: a reinforcement is
        // added from the drawing's menu over a dragged rectangle, which
        // gives it its side and place; the button stays hidden.
        for (int id : {2, 3})
            control(id)->setVisible(base);
        control(4)->setVisible(false);
        if (base)
            FillBaseFrameGrid();
        break;
    }
    default: break;
    }
}

// The bottom wall shown on a unit with a base frame: its reinforcements
// are edited in the base-frame grid, in the omega grid's place.
void CProduzioneInfoView::UpdateFrameGridCode()
{
    COffer *o = offer();
    if (!o)
        return;
    const bool frame = o->Basamento != -1 && std::any_of(o->m_moduli.cbegin(), o->m_moduli.cend(), [](const infoPannelliSezione &m) {
        return !m.basamenti.isEmpty();
    });
    const qint32 code = shownWall() == 5 && frame ? 30 : 0;
    // isVisibleTo tells whether the grid would show along with the panel, even while the panel
    // itself is hidden. isVisible would be false then, and the hint would go out again at every
    // call.
    const bool shown = m_baseFrameGrid->isVisibleTo(this);
    if (code == o->m_codiceGrigliaBasamento && shown == (code == 30))
        return;
    // The code is stored before the hint because the handler reads it, and the null sender lets
    // the hint reach this view too.
    o->m_codiceGrigliaBasamento = code;
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, HintFrameGrid, nullptr);
}

// The panel of the user's selection becomes an opening (or is closed again).
void CProduzioneInfoView::onPanelToggle(bool open)
{
    COffer *o = offer();
    if (!o)
        return;
    const int m = o->m_moduloScelto;
    const int wall = shownWall();
    bool door = false;
    const int p = o->m_pannelloScelto;
    const bool module = m >= 0 && m < o->m_moduli.size();
    if (module && p >= 0) {
        // A panel index left from an earlier layout may be past the end of the wall; the call then
        // ends with nothing changed.
        infoPareteSezione *w = o->m_moduli[m].Parete(wall);
        if (!w || p >= w->pannelli.size())
            return;
        svilPann &panel = w->pannelli[p];
        panel.f1 = open; // the opening flag
        // Only a panel being opened that is marked as a door takes the door path in
        // afterPanelToggle; closing one is handled like an ordinary panel.
        door = open && BDOOR(panel) > 0;
        o->m_pareteSelezionata = qint16(wall);
        // The opening outlasts the panel computation that follows.
        o->NotePannelloManuale(m, wall, p);
    } else if (!open && p < 0) {
        // The whole front (code -2) or back wall is closed by panels: of the
        // chosen module (the drawing's menu over its open end wall), or of
        // every module when none is chosen. The close outlasts the panel
        // computations that follow.
        const int target = p == qv::prodlayout::kFrontWallCode ? 0 : 2;
        // Inside the loop m is the loop's own index and hides the chosen module, which is why that
        // is read again from m_moduloScelto. With module 1 chosen only index 1 is treated; with
        // none chosen, all are.
        for (int m = 0; m < o->m_moduli.size(); ++m) {
            if (module && m != o->m_moduloScelto)
                continue;
            // Passes over modules that lack this wall and walls that are already closed, so no
            // second note is made for them.
            if (target >= o->m_moduli.at(m).pareti.size() || o->m_moduli.at(m).pareteAttiva[target])
                continue;
            o->m_moduli[m].pareteAttiva[target] = 1;
            o->NotePareteChiusa(m, target);
        }
        o->m_pareteSelezionata = qint16(target);
        o->CalcPannelli(false);
    } else {
        return;
    }
    afterPanelToggle(door);
}

void CProduzioneInfoView::afterPanelToggle(bool door)
{
    COffer *o = offer();
    m_saved = false;
    // The selection counts from 1 while the choice counts from 0: chosen module 0 gives 1, and no
    // choice (-1) gives 0. It is set only around CalcPannelli and goes back to -1 with the wall,
    // so later computations are not tied to this module.
    o->m_moduloSelezionato = qint16(o->m_moduloScelto + 1);
    o->CalcPannelli(false);
    o->m_moduloSelezionato = -1;
    o->m_pareteSelezionata = -1;
    // A door needs its CAD objects built before the views redraw, so its hint comes last, after
    // the frame was told. For other panels the recompute hint goes first.
    if (door)
        o->BuildModuleCadObjects();
    else
        sendHint(HintRecompute);
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    if (door)
        sendHint(HintRedraw);
}

// ---- entering and leaving production mode ------------------------------------------------

void CProduzioneInfoView::EnterProductionMode()
{
    m_recalcRequested = false;
    m_ready = true;
    COffer *o = offer();
    // A layout already loaded is left alone, so a second refresh message does not reset the user's
    // edits or the display.
    if (!o || o->m_bEsecutivoCaricato)
        return;
    OnInitialUpdate();
    // The drawing shows the unit's plan and its title block on entering:
    // the two boxes say so, and clearing one takes it off the drawing.
    m_showPlan = m_showTitleBlock = true;
    check(10107)->setChecked(true);
    check(10108)->setChecked(true);
    combo(10131)->setCurrentIndex(std::clamp<int>(o->m_cad3D, 0, 3));
    const bool compartment = o->VanoTecnico != 0;
    check(53789)->setEnabled(compartment);
    if (!compartment) {
        check(53789)->setChecked(false);
        m_compartmentOnly = false;
    }
    // The sections report their executive sizes from here on: they start
    // at the computed ones.
    const int n = o->GetNumSezioni();
    // One entry per section, with an empty one for a null section, so the indexes match when
    // LeaveProductionMode gives the doors back.
    m_doorsOnEntering.clear();
    for (int i = 0; i < n; ++i) {
        const CBaseSect *s = o->GetSezione(i);
        m_doorsOnEntering.append(s ? SectionDoor{s->m_dLargPorta, s->m_dAltPorta, s->m_nInizioPorta, s->m_bPortaAuto,
                                                 s->m_bPortaAsportabile}
                                   : SectionDoor{});
    }
    for (int i = 0; i < n; ++i) {
        // Only sections without an executive length are filled; one that already has a length
        // keeps it. A negative computed length counts as 0.
        CBaseSect *s = o->GetSezione(i);
        if (s && s->m_dLunghezzaCad <= 0.0)
            s->m_dLunghezzaCad = std::max(0, s->GetLunghezza());
    }
    o->m_bModoProduzione = true;
    const double size = qv::prodlayout::DimensionTextSize(n, o->GetLunghezzaMacchina(), o->CalcAltezzaMacchina(),
                                                          o->m_bDisegnoGrande);
    if (m_doc)
        m_doc->m_productionFigure = size;
    m_textSize->setText(QString::number(size, 'f', 0));

    // checkStoredExecutive raises m_loadRan when the stored layout is taken. It has then filled
    // the grid and chosen the wall itself, and the block below must not overwrite that.
    m_loadRan = false;
    checkStoredExecutive();
    if (!m_loadRan) {
        FillSectionGrid();
        o->m_bEsecutivoCaricato = true;
        setShownWall(1);
        // Raised although the user edited nothing: it makes ApplyLayoutEdits below copy the
        // modules, draw and tell the frame.
        m_sectionGridEdited = true;
        m_omegaGridEdited = false;
    }
    // The plan drawing offset: the sections' plan extensions, the supply
    // width with its profiles and the base offset, and the widest module's excess.
    double ext1 = 0, ext2 = 0;
    for (int i = 0; i < n; ++i)
        if (CBaseSect *s = o->GetSezione(i)) {
            ext1 = std::max(ext1, s->m_adSerrandeCad[0]);
            ext2 = std::max(ext2, s->m_adSerrandeCad[1]);
        }
    // The width is narrowed to qint16, so it enters the sum as a whole number and must not exceed
    // 32767.
    const double netWidth = double(qint16(o->GetNetBaseAt(99)));
    const double profile = o->GetProfileOffsetValue(1, 1, -1);
    double offset = (o->FIANCO != 0) ? o->GetOuterAltezzaAt(99) + o->ALTBASAMENTO
                                     : ext1 + ext2 + netWidth + 2 * profile + o->ALTBASAMENTO;
    // Starting at 0 keeps narrower modules from reducing the offset. With FIANCO 0, extensions 300
    // and 200, width 1000, profile 50 and base 100 the offset is 1700; a module 1400 wide adds
    // 400, giving 2100. A preview spacing of 50 then takes off 150, leaving 1950.
    double excess = 0;
    for (const infoPannelliSezione &m : std::as_const(o->m_moduli)) {
        const double e = (o->FIANCO != 0) ? m.larghezza - 2 * (profile + netWidth) : m.larghezza - netWidth;
        excess = std::max(excess, e);
    }
    offset += excess;
    if (o->m_bMostraQuotePreventivo)
        offset -= 3 * o->m_spaziaturaQuotePreventivo;
    o->m_offsetPianta = offset;

    // Runs after the offset is stored, because it ends in a redraw that should already find the
    // new offset.
    ApplyLayoutEdits(true);
    sendHint(HintLoaded, false);
    RefreshEqualiseButton();
    CopyModuleState();
    // Must stay last: ApplyLayoutEdits marks the layout as unsaved, and without this line leaving
    // at once would ask to save a layout nobody touched.
    m_saved = true;
}

void CProduzioneInfoView::LeaveProductionMode()
{
    m_recalcRequested = false;
    COffer *o = offer();
    // The question and the save come before everything else, since the resets below clear the
    // sizes, doors and hand edits that the save writes.
    if (!m_saved
        && ask(uiText(13460, QStringLiteral("Salvare le modifiche apportate all'esecutivo?")), MB_YESNO | MB_ICONQUESTION)
               == IDYES)
        OnSaveExecutive();
    if (o)
        o->m_controlloDimPannelli = 1;
    m_showTitleBlock = m_showPlan = m_moveAdjacent = m_compartmentOnly = false;
    m_autoRecalc = true;
    m_ready = true;
    for (int id : {10108, 10107, 53789, 10111, 10110, 10109, 10112, 10117})
        check(id)->setChecked(false);
    check(10128)->setChecked(true);
    check(10121)->setChecked(true);
    check(10120)->setChecked(false);
    check(10112)->setEnabled(true);
    check(10110)->setEnabled(true);
    if (!o)
        return;
    o->m_bMostraQuotePreventivo = false;
    // The unit follows the cleared box: out of production mode nothing
    // shows the compartment alone.
    o->m_bSoloVanoTecnico = false;
    // The omega grid again, as the first wall shown next time has it.
    if (o->m_codiceGrigliaBasamento != 0) {
        o->m_codiceGrigliaBasamento = 0;
        // Called directly with a null sender so that the self test in OnUpdate lets it through.
        // The code is already 0, so the omega grid returns.
        OnUpdate(nullptr, HintFrameGrid, nullptr);
    }
    o->m_moduloSelezionato = -1;
    o->m_pareteSelezionata = -1;
    o->m_moduloScelto = -1;
    o->m_pannelloScelto = -1;
    sendHint(HintLeft, false);
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        if (CBaseSect *s = o->GetSezione(i)) {
            // A length of 0 is what makes EnterProductionMode start from the computed length next
            // time.
            s->m_dLunghezzaCad = 0;
            s->m_dAltezzaCad = 0;
            s->m_dCadOffsetX = 0;
            s->m_dCadOffsetY = 0;
            s->ResetResult();
            // The doors are matched by index, so they are given back only if the unit still has as
            // many sections as on entering.
            if (i < m_doorsOnEntering.size() && m_doorsOnEntering.size() == o->GetNumSezioni()) {
                const SectionDoor &d = m_doorsOnEntering.at(i);
                s->m_dLargPorta = d.width;
                s->m_dAltPorta = d.height;
                s->m_nInizioPorta = d.start;
                s->m_bPortaAuto = d.automatic;
                s->m_bPortaAsportabile = d.removable;
            }
        }
    }
    m_doorsOnEntering.clear();
    o->m_bCadDaRifare = true;
    o->m_bModuliSalvati = false;
    o->m_moduliSalvati.clear();
    o->m_bStrutturaModificata = false;
    o->m_bDimEsterneModificate = false;
    if (!(o->m_bStampaTavolaCad && o->m_bStampaBatch))
        o->m_rispostaEsecutivo = -1;
    // With both flags down, the next EnterProductionMode runs in full and does not stop at its
    // first test.
    o->m_bModoProduzione = false;
    o->m_bEsecutivoCaricato = false;
    // The layout's edits stay with the stored layout; a door made by hand
    // stays the unit's door.
    o->m_pannelliManuali.clear();
    o->m_paretiChiuse.clear();
    o->m_bOmegaModificati = false;
    // Out of production mode the unit is the one its sections give, as it
    // is stored and as it opens again: the casing laid out anew from them
    // (the doors their own again) and, when it had a price, priced again.
    const bool priced = o->HasPrice();
    // Runs after the hand edits and the selections are cleared, so neither shapes the recomputed
    // casing. The price is recomputed last, from the new panels.
    o->CalcPannelli(true);
    if (priced)
        o->GetPrice(false);
    m_saved = true;
    m_sectionGridEdited = m_omegaGridEdited = false;
}

void CProduzioneInfoView::ApplyLayoutEdits(bool full)
{
    COffer *o = offer();
    if (!o)
        return;
    bool ran = false;
    if (m_sectionGridEdited) {
        ran = true;
        m_saved = false;
        m_ready = false;
        m_sectionGridEdited = false;
        o->CalcAltezzaMacchina();
        // The full copy is made on entering, on loading, and while a load runs with no saved
        // modules. Otherwise the saved modules stay as they are, except for the lengths below.
        if (full || (o->m_bCaricamentoEsecutivo && !o->m_bModuliSalvati)) {
            o->m_moduliSalvati = o->m_moduli;
        } else {
            // Only the compartment modules' lengths follow.
            const int n = o->GetNumVaniTecnici();
            // With 6 modules and 1 compartment only index 5 is copied. The inner test covers a
            // saved list that is shorter than the current one.
            for (int i = std::max<int>(0, int(o->m_moduli.size()) - n); i < o->m_moduli.size(); ++i)
                if (i < o->m_moduliSalvati.size())
                    o->m_moduliSalvati[i].lunghezza = o->m_moduli.at(i).lunghezza;
        }
        // Must be raised before OnTitleBlock, which ends in OnApplyDisplay and would otherwise
        // return without drawing.
        m_ready = true;
        OnTitleBlock();
        if (full)
            notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    }
    if (m_omegaGridEdited) {
        ran = true;
        m_saved = false;
        o->m_bOmegaModificati = true;
        // Panels are recomputed only for a full pass; otherwise the profiles go to the model and
        // the views are asked to recompute.
        OnRecomputeAndRedraw(full);
        m_omegaGridEdited = false;
    }
    // Sent once, even when both grids had edits.
    if (ran)
        notifyFrame(OWNMSG_WINDOWS_BUTTONNOTIFY);
}

void CProduzioneInfoView::CopyModuleState()
{
    COffer *o = offer();
    if (!o)
        return;
    // Takes the current modules as the new reference and lowers the flag, so ApplyLayoutEdits and
    // OnLoadExecutive treat them as not saved.
    o->m_bModuliSalvati = false;
    o->m_moduliSalvati = o->m_moduli;
}

void CProduzioneInfoView::PrepareForPrint()
{
    COffer *o = offer();
    if (o)
        o->m_scalaDisegno = 0;
    check(10107)->setChecked(true);
    if (o && GetOptionValue(QStringLiteral("STAMPACAD_QPREV")) == 1 && !o->m_bStampaTavolaCad)
        sendHint(HintPreviewDimensions);
    // Ticked again after the hint, so OnApplyDisplay reads both boxes as on whatever a receiver of
    // the hint did to them.
    check(10107)->setChecked(true);
    check(10108)->setChecked(true);
    OnApplyDisplay();
}

// ---- executive data ---------------------------------------------------------------------

void CProduzioneInfoView::checkStoredExecutive()
{
    COffer *o = offer();
    if (!o || o->IDOfferRighe < 0 || !database)
        return;
    // With the load button hidden the stored layout is looked for only when a CAD drawing is being
    // printed or saved to a file.
    if (button(10116)->isHidden() && !o->m_bStampaTavolaCad && !o->m_bSalvaFileCad)
        return;
    if (!qv::prodlayout::HasExecutiveRows(database(), o->IDOfferRighe))
        return;
    // -1 means that no answer is remembered. Any other value is used as the answer, and the
    // question is not asked.
    const bool stored = o->m_rispostaEsecutivo != -1;
    const int answer = stored ? o->m_rispostaEsecutivo
                              : ask(printText(710120, QStringLiteral("Ci sono modifiche all'esecutivo salvate per questa "
                                                                     "macchina.\nCaricare le modifiche?")),
                                    MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES) {
        o->m_bEsecutivoCaricato = true;
        setShownWall(1);
        // The grid must have its rows before the load, which writes the stored sizes into existing
        // rows and adds none.
        FillSectionGrid();
        CopyModuleState();
        m_loadRan = true;
        OnLoadExecutive();
        sendHint(HintLoaded, false);
    }
    // Asked only during a batch print and only after an answer just given. Yes keeps that answer,
    // be it yes or no, and LeaveProductionMode does not clear it while both print flags are up, so
    // the following units are not asked.
    if (o->m_bStampaTavolaCad && !stored && o->m_bStampaBatch
        && ask(printText(710121, QStringLiteral("Non mostrare più il messaggio di richiesta?\nVerrà mantenuta la "
                                                "risposta data in precedenza.")),
               MB_YESNO | MB_ICONQUESTION)
               == IDYES)
        o->m_rispostaEsecutivo = qint16(answer);
}

void CProduzioneInfoView::OnSaveExecutive()
{
    COffer *o = offer();
    if (!o)
        return;
    // A negative row id means that the offer has no stored row yet to attach the layout to.
    if (o->IDOfferRighe < 0 || !database) {
        message(printText(710000, QStringLiteral("Salvare l'offerta prima di salvare l'esecutivo.")));
        message(printText(710010, QStringLiteral("Nessuna informazione salvata.\nOperazione annullata")));
        return;
    }
    WaitCursor wait;
    // Edits in progress are taken as they stand.
    for (CMyGridWnd *g : {m_sectionGrid, m_omegaGrid})
        if (QWidget *editor = g->focusWidget(); editor && editor != g)
            g->setCurrentItem(nullptr);
    // SaveExecutive receives the modules and not the grid, so the omega edits must reach the model
    // first. The section sizes are read from the grid itself below.
    OmegaGridToModel();
    QList<qv::prodlayout::SectionRow> rows;
    // Rows count from 1, and columns 4 to 7 hold length, height and the two offsets, in the order
    // in which OnLoadExecutive writes them back.
    for (int r = 1; r <= m_sectionGrid->rowCountN(); ++r)
        rows.append({m_sectionGrid->cellNumber(r, 4), m_sectionGrid->cellNumber(r, 5), m_sectionGrid->cellNumber(r, 6),
                     m_sectionGrid->cellNumber(r, 7)});
    // A unit without a return branch has no return size: its return edits
    // stay empty (0) and so does its row.
    const bool returnBranch = qv::production::HasReturnBranch(*o);
    const qv::prodlayout::OuterSize outer{o->GetOuterBaseAt(99), o->GetOuterAltezzaAt(99),
                                          returnBranch ? o->GetOuterBaseAt(-1) : 0.0,
                                          returnBranch ? o->GetOuterAltezzaAt(-1) : 0.0};
    QSqlDatabase db = database();
    QString error;
    // With the layout go the walls whose panels were edited by hand and the
    // unit's panels as they stand, which hold those edits.
    const auto savePanels = [o](QSqlDatabase &session) { return qv::SaveEsecutivo(*o, session, o->IDOfferRighe); };
    // Each entry is a set of bits for one module: the walls edited by hand in the low bits, the
    // closed walls above them, moved up by kClosedWallsShift. The hand bits must stay below the
    // shift, or the two sets would mix.
    QList<int> walls = o->ParetiManuali();
    const QList<int> closed = o->ParetiChiuse();
    for (int m = 0; m < walls.size() && m < closed.size(); ++m)
        walls[m] |= closed.at(m) << qv::prodlayout::kClosedWallsShift;
    // On failure m_saved keeps its value, so unsaved edits are still asked about on leaving.
    if (!qv::prodlayout::SaveExecutive(db, o->IDOfferRighe, rows, o->m_moduli, outer, &error, walls, savePanels)) {
        message(uiText(3493008, QStringLiteral("Impossibile salvare l'esecutivo:")) + QLatin1Char('\n') + error,
                MB_OK | MB_ICONERROR);
        return;
    }
    m_saved = true;
}

void CProduzioneInfoView::OnLoadExecutive()
{
    COffer *o = offer();
    if (!o)
        return;
    WaitCursor wait;
    o->m_bCaricamentoEsecutivo = true;
    const bool autoRecalc = m_autoRecalc;
    // Each way out from here on must call this: it lowers the loading flag, gives the user's
    // recalculation setting back and clears the edited flags. The hint goes out while the loading
    // flag is still up.
    const auto finalSteps = [&] {
        o->CalcAllModules();
        sendHint(HintRecompute, true, false);
        o->m_bCaricamentoEsecutivo = false;
        m_sectionGridEdited = m_omegaGridEdited = false;
        m_autoRecalc = autoRecalc;
    };
    if (o->IDOfferRighe < 0 || !database) {
        message(printText(710030, QStringLiteral("Salvare l'offerta prima di caricare l'esecutivo.\n\nNessuna "
                                                 "informazione caricata.\nOperazione annullata")));
        finalSteps();
        return;
    }
    // The automatic recalculation is off while stored sizes are put in; finalSteps sets it back.
    m_autoRecalc = false;
    const QSqlDatabase db = database();
    const int id = o->IDOfferRighe;
    qv::prodlayout::OuterSize outer;
    // Without a stored size the load ends before the unit's own sizes are touched.
    if (!qv::prodlayout::ReadOuterSize(db, id, outer)) {
        message(QStringLiteral("Nessuna informazione salvata.\nOperazione annullata"));
        finalSteps();
        return;
    }
    // The reference is taken only before the first change. A second load leaves it alone, so
    // OnOuterSize still goes back to the size the unit started with and not to an earlier stored
    // one.
    if (!o->m_bDimEsterneModificate) {
        m_referenceOuter[0] = o->GetOuterBaseAt(99);
        m_referenceOuter[1] = o->GetOuterAltezzaAt(99);
        m_referenceOuter[2] = o->GetOuterBaseAt(-1);
        m_referenceOuter[3] = o->GetOuterAltezzaAt(-1);
        o->m_bDimEsterneModificate = true;
    }
    // The return size only for a unit with a return branch (a row of one
    // without holds none, or the supply's own sizes written by an older save).
    const bool returnBranch = qv::production::HasReturnBranch(*o);
    o->SetOuterBase(outer.base);
    o->SetOuterAltezza(outer.altezza);
    if (returnBranch) {
        o->SetOuterBaseRip(outer.baseRip);
        o->SetOuterAltezzaRip(outer.altezzaRip);
    }
    // The comparison is exact. A reference of 1200 by 800 and a stored 1250 by 800 differ in the
    // base, so the dimensions, the price and the section grid are redone below; equal sizes skip
    // all that. The return sizes count only for a unit that has them.
    const bool outerChanged = outer.base != m_referenceOuter[0] || outer.altezza != m_referenceOuter[1]
        || (returnBranch && (outer.baseRip != m_referenceOuter[2] || outer.altezzaRip != m_referenceOuter[3]));
    // The unit keeps the executive sizes instead of the computed ones.
    if (outerChanged)
        o->m_bEsecutivo = true;
    const QList<qv::prodlayout::SectionRow> rows = qv::prodlayout::ReadSectionRows(db, id);
    if (rows.isEmpty()) {
        message(printText(710010, QStringLiteral("Nessuna informazione salvata.\nOperazione annullata")));
        finalSteps();
        return;
    }
    m_sectionGrid->beginFill();
    // Stops at the shorter of the stored rows and the grid's rows. The grid's own calls count from
    // 1 and item() from 0, so for r = 1 item(0, 3) is the same cell as column 4; its editable flag
    // is read so that the length cell keeps it.
    for (int r = 1; r <= rows.size() && r <= m_sectionGrid->rowCountN(); ++r) {
        const auto &s = rows.at(r - 1);
        m_sectionGrid->setNumberCell(r, 4, s.length, m_sectionGrid->item(r - 1, 3)->flags() & Qt::ItemIsEditable);
        m_sectionGrid->setNumberCell(r, 5, s.height);
        m_sectionGrid->setNumberCell(r, 6, s.dx);
        m_sectionGrid->setNumberCell(r, 7, s.dy);
    }
    m_sectionGrid->endFill();
    m_sectionGridEdited = m_omegaGridEdited = true;
    SectionGridToModel(true, false);
    if (!o->m_bModuliSalvati)
        o->CalcolaProfili();
    // The walls are emptied first, so that only the stored profiles remain and none of the
    // computed ones mixes with them.
    for (infoPannelliSezione &m : o->m_moduli)
        for (infoPareteSezione &w : m.pareti)
            w.clear();
    for (const qv::prodlayout::StoredProfile &p : qv::prodlayout::ReadProfiles(db, id)) {
        // A stored row may name a module or wall that the unit no longer has; it is passed over
        // and the rest is still loaded.
        if (p.module < 0 || p.module >= o->m_moduli.size())
            continue;
        infoPareteSezione *wall = o->m_moduli[p.module].Parete(p.wall);
        if (!wall)
            continue;
        FindOrAddOmega(*wall, p.omega);
    }
    // Sorted once all profiles are in, so the order on each wall does not depend on the order of
    // the rows read.
    for (infoPannelliSezione &m : o->m_moduli)
        for (infoPareteSezione &w : m.pareti)
            qv::SortOmega(w);
    // Comes after the stored profiles are in and before the doors are placed over them, so the
    // doors find the new dimensions.
    if (outerChanged)
        o->CalcDimensioni();
    // The stored doors stand where they were stored: the walls laid out over
    // the stored profiles keep each door's kind and place.
    qv::PlaceStoredDoors(*o, db, id);
    // The walls edited by hand give their stored panels back as edits, which
    // the panel computation lays over the walls it lays out anew.
    o->ClearHandEdits();
    // The earlier edits were cleared just above, so loading twice does not note the same wall or
    // panel twice.
    for (const auto &[module, wall] : qv::ReadStoredClosedWalls(db, id))
        if (module >= 0 && module < o->m_moduli.size())
            o->NotePareteChiusa(module, wall);
    for (qv::StoredHandEdit &e : qv::ReadStoredHandEdits(db, id)) {
        if (e.module < 0 || e.module >= o->m_moduli.size() || e.wall >= o->m_moduli.at(e.module).pareti.size())
            continue;
        // A door made by hand gives its section the door it had.
        qv::ApplyStoredDoor(*o, e);
        CBaseSect *s = o->FindSezioneAtPosition(e.panel, o->m_moduli[e.module], false);
        pann::portaPronta(e.panel) = pann::bDoor(e.panel) != 0 && s && s->HasDoorOptionA(0);
        COffer::PannelloManuale edit;
        edit.modulo = e.module;
        edit.parete = e.wall;
        edit.pannello = e.panel;
        o->m_pannelliManuali.append(edit);
        // A door that is not an empty opening is also kept in the list of doors made by hand,
        // without its machinings. The entry appended just before is a separate copy and keeps
        // them.
        if (pann::bDoor(e.panel) != 0 && !pann::bEmpty(e.panel)) {
            edit.pannello.lavorazioni.clear();
            edit.pannello.lavorazioni2.clear();
            o->m_porteManuali.append(edit);
        }
    }
    FillOmegaGrid(-1);
    // Raised again so that ApplyLayoutEdits takes its omega branch and computes the panels over
    // the stored profiles, with the edits noted above in place.
    m_omegaGridEdited = true;
    // The walls are laid out with their panels (edited ones keep their edits).
    ApplyLayoutEdits(true);
    // The roof sheets are not stored: under a sheet roof they take the
    // top-wall panels' cut-outs again.
    qv::production::CopyCutOutsToRoofSheets(*o);
    o->m_bOmegaModificati = true;
    // The first pass above ran before the price and height were redone for the new outer size, so
    // the profiles and panels are computed once more after them.
    if (outerChanged) {
        FillSectionGrid();
        o->GetPrice(false);
        o->CalcAltezzaMacchina();
        OnRecomputeAndRedraw(true);
    }
    notifyFrame(OWNMSG_WINDOWS_BUTTONNOTIFY);
    // ApplyLayoutEdits marked the layout as unsaved; it has just come from the store, so leaving
    // need not ask.
    m_saved = true;
    finalSteps();
}
