// The condensing coil page: its controls, the data exchange with the
// section, the document hints, the change handlers, the input validation
// with the steam and pressure rules, the maker messages and the results
// display.

#include "sections/coils/ui/BatteriaCondView.h"

#include "app/CTAApp.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/ui/StoredCoilRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
QString fmt(const char *format, double value) { return QString::asprintf(format, value); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Captions of the fluid's results: flow, pressure drop (kPa and K), velocity.
constexpr int kCaptionFluidDrop = 19011;
constexpr int kCaptionFluidVelocity = 19012;

// The face velocity of the coil, m/s: the flow through the finned face of
// every stacked coil; 0 without a face.
double faceVelocity(const CBatteriaCondSect &s)
{
    // Dividing by 1.0e6 turns mm² into m². A face of 1000 x 500 mm with one coil gives 0.5 m², and
    // 3600 m³/h through it gives 2 m/s. A coil count of 0 is taken as 1.
    const double area = s.BaseBatteria * s.AltBatteria / 1.0e6 * std::max(1, s.NBatt);
    return area > 0 ? s.PORT / 3600.0 / area : 0.0;
}

} // namespace

// Builds and connects the controls but fills no maker lists; OnInitialUpdate does that before it
// shows the section's values. The document may be null, and then the page simply receives no
// hints.
CBatteriaCondView::CBatteriaCondView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : QWidget(parent), CCoilPageControls(this), m_pDoc(doc)
{
    m_pSezione = section;
    if (m_pDoc)
        m_pDoc->AddView(this);
    auto *outer = new QVBoxLayout(this);
    CreateLabels(this);
    if (m_pTitle)
        outer->addWidget(m_pTitle);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);

    // Four groups side by side: maker and size, construction, air, the
    // condensing fluid; the results of the chosen coil below them.
    auto *groups = new QHBoxLayout;
    grid->addLayout(groups, 0, 0);
    // Each call appends one more column to the row of groups and returns its grid.
    auto group = [groups]() {
        auto *g = new QGridLayout;
        groups->addLayout(g);
        return g;
    };

    QGridLayout *g = group();
    makeSizeGroup(g, 1604);

    g = group();
    int r = 0;
    makeGeometryRows(g, r);
    captionedCombo(g, r, 1033, 1022);
    captionedCombo(g, r, 1034, 1199);
    captionedCombo(g, r, 1232, 1048);
    g->addWidget(makeLabel(1165, QStringLiteral("NC")), r, 0);
    g->addWidget(makeEdit(1021, 0, 999), r++, 1);
    captionedCombo(g, r, 1040, 1224);
    // The stretch goes to the row below the last control, so spare height collects there and the
    // rows stay together at the top.
    g->setRowStretch(r, 1);

    g = group();
    r = 0;
    makeInletAirRows(g, r);
    g->addWidget(makeButton(1050), r++, 0, 1, 2);
    captionedResult(g, r, 1202, 1110);
    captionedResult(g, r, 1179, 1111);
    captionedResult(g, r, 1204, 1075);
    // The drop the fan counts for the coil, as the printout gives it.
    g->addWidget(makeLabel(1077, uiText(97168)), r, 0);
    g->addWidget(makeLabel(1078), r++, 1);
    captionedResult(g, r, 1205, 1052);
    g->setRowStretch(r, 1);

    g = group();
    r = 0;
    g->addWidget(makeLabel(1035), r++, 0, 1, 3);
    g->addWidget(makeCombo(1044), r++, 0, 1, 3);
    captionedEdit(g, r, 1036, 1012, 0, 300, 1617, QStringLiteral("°C"));
    captionedEdit(g, r, 1037, 1013, 0, 250, 1527, QStringLiteral("bar"));
    captionedEdit(g, r, 1038, 1017, 0, 50);
    captionedEdit(g, r, 1039, 1018, 0, 50);
    captionedEdit(g, r, 1714, 1019, 0, 10);
    // This edit has no caption and is hidden further down, yet it must exist: DoDataExchange
    // passes PortataRefr through it in both directions.
    g->addWidget(makeEdit(1020, 0, 10000000), r++, 1);
    captionedResult(g, r, 1200, 1108);
    g->addWidget(makeLabel(kCaptionFluidDrop), r, 0);
    g->addWidget(makeLabel(1109), r, 1);
    g->addWidget(makeLabel(1112), r++, 2);
    captionedResult(g, r, kCaptionFluidVelocity, 1107);
    g->setRowStretch(r, 1);

    // Results of the chosen coil.
    auto *results = new QGridLayout;
    grid->addLayout(results, 1, 0);
    makeResults(results, {{1067, 19013, QStringLiteral("kcal/h"), 0, false},
                          {1068, 19014, QStringLiteral("kW"), 1, false},
                          {1147, 19016, QString(), 3, true},
                          {1070, 1148, QStringLiteral("m²"), 4, false}});
    // Hidden inputs: the safety factor and the refrigerant flow.
    for (int id : {1019, 1714, 1020})
        show(id, false);

    connect(CalcButton(), &QPushButton::clicked, this, &CBatteriaCondView::OnCalculate);
    connect(qobject_cast<QPushButton *>(Control(1050)), &QPushButton::clicked, this, &CBatteriaCondView::OnInletFromUnit);
    // The activated signal comes from the user's choice and not from setCurrentIndex. The
    // m_updating test additionally blocks the handlers while the page is writing its own controls.
    const auto onCombo = [this](int id, void (CBatteriaCondView::*handler)()) {
        connect(Combo(id), &QComboBox::activated, this, [this, handler] {
            if (!m_updating)
                (this->*handler)();
        });
    };
    onCombo(1238, &CBatteriaCondView::OnSelChangeMaker);
    onCombo(1014, &CBatteriaCondView::OnSelChangeGeometry);
    for (int id : {1015, 1016, 1027})
        onCombo(id, &CBatteriaCondView::OnSelChangeFin);
    onCombo(1044, &CBatteriaCondView::OnSelChangeFluid);
    onCombo(1047, &CBatteriaCondView::OnSelChangeSelectionType);
    for (int id : {1022, 1029, 1031, 1199, 1048})
        onCombo(id, &CBatteriaCondView::OnInputChanged);
    // DoDataExchange does not carry DIMCOLL, so this handler is the way a choice reaches the
    // section. The combo position 0 is stored as 1.
    connect(Combo(1224), &QComboBox::activated, this, [this] {
        if (CBatteriaCondSect *s = coil(); s && !m_updating)
            s->DIMCOLL = Combo(1224)->currentIndex() + 1;
    });
    // textEdited fires for typing but not for setText, so showing stored values does not count as
    // a change of input. Edits 1012 and 1468 have handlers of their own because they do more than
    // mark the coil as out of date.
    for (int id : {1009, 1010, 1011, 1013})
        connect(Edit(id), &QLineEdit::textEdited, this, [this] {
            if (!m_updating)
                OnInputChanged();
        });
    connect(Edit(1012), &QLineEdit::textEdited, this, [this] {
        if (!m_updating)
            OnTemperatureChanged();
    });
    connect(Edit(1468), &QLineEdit::textEdited, this, [this] {
        if (!m_updating)
            OnAirFlowChanged();
    });
    connect(Check(1465), &QCheckBox::clicked, this, &CBatteriaCondView::OnProvisionOnly);
    connect(Check(1466), &QCheckBox::clicked, this, &CBatteriaCondView::OnOverallDimensions);
    connect(Check(1604), &QCheckBox::clicked, this, [this] {
        if (CBatteriaCondSect *s = coil())
            s->TERMOSTATO = Check(1604)->isChecked() ? 1 : 0;
    });
}

CBatteriaCondView::~CBatteriaCondView()
{
    // The document keeps a pointer to this view after AddView; without this call it would send
    // hints to a destroyed page.
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

// Gives null both without a section and for a section of another kind, which is why the handlers
// test the result before using it.
CBatteriaCondSect *CBatteriaCondView::coil() const { return dynamic_cast<CBatteriaCondSect *>(m_pSezione); }
COffer *CBatteriaCondView::unit() const { return m_pSezione ? m_pSezione->m_pOffer : nullptr; }
// While this is true the values stored in the section take precedence over the defaults that a
// change of maker or fluid would set.
bool CBatteriaCondView::loading() const { return unit() && unit()->CaricamentoSezioni; }
// Asks the combo, not the section. Until the next DoDataExchange(true) the answer can differ from
// TipoLiq == 9.
bool CBatteriaCondView::steam() const { return Combo(1044)->currentData().toInt() == 9; }

// One call serves labels, buttons and edits, tried in that order. An id that matches none of them
// is ignored.
void CBatteriaCondView::setText(int id, const QString &text)
{
    if (auto *l = Label(id))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(Control(id)))
        b->setText(text);
    else if (auto *e = Edit(id))
        e->setText(text);
}

void CBatteriaCondView::message(const QString &text) { AfxMessageBox(text, MB_OK); }

void CBatteriaCondView::recalcUnit()
{
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CBatteriaCondView::updateFanViews()
{
    if (m_pDoc && coil())
        m_pDoc->UpdateFanViewsForSection(coil()->m_nPosizione);
}

bool CBatteriaCondView::typeLimits(double &tmin, double &tmax) const
{
    // False means that no limits apply, either because there is no section or because its kind has
    // none; tmin and tmax are then not to be used.
    return m_pSezione && SectionTypeLimits(m_pSezione->m_nTipo, tmin, tmax);
}

// ---- first display and data exchange -----------------------------------------------

void CBatteriaCondView::OnInitialUpdate()
{
    for (int id : {1023, 1028, 1035}) {
        QFont f = Label(id)->font();
        f.setBold(true);
        Label(id)->setFont(f);
    }
    for (int id : {1067, 1068, 1070, 1075, 1078, 1107, 1108, 1109, 1110, 1111, 1112, 1052})
        Label(id)->setStyleSheet(QStringLiteral("color: #000000"));
    for (int id : {1152, 1154}) {
        QFont f = Label(id)->font();
        f.setBold(true);
        Label(id)->setFont(f);
        Label(id)->setStyleSheet(QStringLiteral("color: #800000"));
    }
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    CalcButton()->setFont(bold);
    auto *inlet = qobject_cast<QPushButton *>(Control(1050));
    inlet->setFont(bold);
    inlet->setText(QStringLiteral("C° / %"));
    // The lists' defaults do not undo a coil already calculated.
    CBatteriaCondSect *s = coil();
    const qint16 rows = s ? s->Ranghi : 0;
    FillLists();
    if (s)
        s->Ranghi = rows;
    // The lists must be filled first: the section's codes can be selected only among entries that
    // already exist.
    DoDataExchange(false);
    UpdateTitle(0, false);
}

void CBatteriaCondView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They need no new hint 4, which could refill lists and recalculate.
    if (!event->spontaneous())
        OnUpdate(nullptr, 4, nullptr);
}

void CBatteriaCondView::UpdateData(bool save)
{
    // While sections load, showing the page means the full hint 4 with its lists and
    // recalculation. Hint 4 calls DoDataExchange directly, so this does not call itself.
    if (!save && loading())
        OnUpdate(nullptr, 4, nullptr);
    else
        DoDataExchange(save);
}

// With save the page goes into the section, without it the section goes onto the page. Some
// choices travel as list positions (tube, fin, frame, mode) and others as item data (geometry,
// fluid, maker), so both halves must treat a field in the same way.
void CBatteriaCondView::DoDataExchange(bool save)
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    // The false argument fetches the connection without opening it. If it is closed, the air flow
    // passes unconverted in both directions.
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    const bool overall = opt("FUORITUTTOBATTERIA") == 1.0;
    // A combo without a selection gives -1, which keeps "nothing chosen" apart from a real code 0.
    auto data = [this](int id) {
        const QVariant d = Combo(id)->currentData();
        return d.isValid() ? d.toInt() : -1;
    };
    if (save) {
        // Cleared before the first read, so that afterwards it names a field refused in this pass.
        // ValidateInput looks at it straight after saving.
        m_badField = 0;
        s->PREDISP = Check(1465)->isChecked() ? 1 : 0;
        readNumber(1009, s->Tgin);
        readNumber(1012, s->Tlin);
        // PressioneCond() returns a reference, so the read writes directly into the section's
        // pressure.
        readNumber(1013, s->PressioneCond());
        readNumber(1010, s->ValoreSelezione);
        readNumber(1011, s->Umgin);
        readNumber(1017, s->Surrisc);
        readNumber(1018, s->Sottoraff);
        readNumber(1019, s->safety);
        readNumber(1020, s->PortataRefr);
        // Read as a double and then narrowed; when the read fails, NCimp keeps its old value.
        double v = 0.0;
        if (readNumber(1021, v))
            s->NCimp = qint16(v);
        // Face and air flow are taken from the page under the same condition under which the
        // second half writes them. Before that the edits hold nothing that came from the section.
        if (s->m_bCalcolata) {
            // The face the user typed; a face the page shows from before the
            // unit's size changed is no input (the section holds the new one).
            if (Edit(1081)->isModified() && readNumber(1081, v))
                s->BASE = qint16(v);
            if (Edit(1266)->isModified() && readNumber(1266, v))
                s->ALT = qint16(v);
            double shown = 0.0;
            // In this call -1 stands for the unit in which the section keeps PORT, and UMPORTATA
            // for the one shown to the user. The display half makes the same call with the two
            // swapped.
            if (readNumber(1468, shown)) {
                double port = shown;
                if (u && common.isOpen())
                    qv::ConvertUnits(common, u->UMPORTATA, -1, shown, &port, nullptr);
                s->PORT = port;
            }
        }
        // With the option off the checkbox has no say and the stored DIMFT stays.
        if (overall)
            s->DIMFT = Check(1466)->isChecked() ? 1 : 0;
        s->TERMOSTATO = Check(1604)->isChecked() ? 1 : 0;
        s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
        s->TipoBatt = qint16(data(1014));
        s->NomeFluido = Combo(1044)->currentText();
        s->PassoAlette = Combo(1015)->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
        // TipoTubo counts from 1 while TipoAletta counts from 0, so no selection is stored as 0
        // for the tube and -1 for the fin. Both are positions: a change in the order of the lists
        // changes what stored coils mean.
        s->TipoTubo = qint16(Combo(1016)->currentIndex() + 1);
        s->TipoAletta = qint16(Combo(1027)->currentIndex());
        s->TipoPotenza = qint16(Combo(1029)->currentIndex() + 1);
        s->TipoLiq = qint16(data(1044));
        s->TIPOSELEZIONE = data(1047);
        s->TELAIO = Combo(1022)->currentIndex();
        s->COSTRUTTORE = data(1238);
        s->MODOCALCOLO = qint16(Combo(1199)->currentIndex());
        s->NCGAS = data(1048);
        // Beside the positions the item data is kept as well. It packs a code in the high part and
        // the thickness in thousandths of a millimetre in the low 16 bits, as tubeWall and
        // OnSelChangeFin unpack it.
        s->DatoAletta = data(1027);
        s->DatoTubo = data(1016);
        return;
    }
    // The old state is remembered rather than set to false at the end, because this also runs
    // inside handlers that have already raised the flag and rely on it afterwards.
    const bool was = m_updating;
    m_updating = true;
    Check(1465)->setChecked(s->PREDISP != 0);
    writeNumber(1009, s->Tgin);
    writeNumber(1012, s->Tlin);
    writeNumber(1013, s->PressioneCond());
    writeNumber(1010, s->ValoreSelezione);
    writeNumber(1011, s->Umgin);
    writeNumber(1017, s->Surrisc);
    writeNumber(1018, s->Sottoraff);
    writeNumber(1019, s->safety);
    writeNumber(1020, s->PortataRefr);
    writeNumber(1021, s->NCimp, 0);
    if (s->m_bCalcolata) {
        writeNumber(1081, s->BASE, 0);
        writeNumber(1266, s->ALT, 0);
        double shown = s->PORT;
        if (u && common.isOpen())
            qv::ConvertUnits(common, -1, u->UMPORTATA, s->PORT, &shown, nullptr);
        writeNumber(1468, shown, 0);
    }
    if (overall)
        Check(1466)->setChecked(s->DIMFT != 0);
    Check(1604)->setChecked(s->TERMOSTATO != 0);
    // The positions stored from 1 go back to combo positions from 0; a stored 0 becomes -1 and
    // clears the selection.
    Combo(1031)->setCurrentIndex(s->TipoUmgin - 1);
    selectData(1014, s->TipoBatt);
    selectPitch(s->PassoAlette);
    Combo(1016)->setCurrentIndex(s->TipoTubo - 1);
    Combo(1027)->setCurrentIndex(s->TipoAletta);
    Combo(1029)->setCurrentIndex(s->TipoPotenza - 1);
    selectData(1044, s->TipoLiq);
    selectData(1047, s->TIPOSELEZIONE);
    Combo(1022)->setCurrentIndex(s->TELAIO);
    selectData(1048, s->NCGAS);
    // Selecting the maker here does not refill the other lists, since activated is not emitted.
    // The caller must have filled them for this maker already.
    selectData(1238, s->COSTRUTTORE);
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    m_updating = was;
    if (s->m_bCalcolata)
        ShowResults();
    // Must follow ShowResults: for a coil that does not fit it blanks the very labels that were
    // just written.
    fitCheck();
}

// The coil's overall size against the casing at its place.
void CBatteriaCondView::fitCheck()
{
    CBatteriaCondSect *s = coil();
    COffer *u = unit();
    if (!s || !u || !s->m_bCalcolata)
        return;
    double width = 0.0, height = 0.0;
    // CoilRoom supplies the width and height available at the coil's place. A coil exactly as
    // large as the room still passes; exceeding either measure is enough to refuse it.
    CoilRoom(*u, s, width, height);
    if (s->LunghezzaTotale > width || s->AltezzaFuoriTutto > height) {
        s->SetCaptionTextId(700130);
        UpdateTitle(0, true);
        setText(1152, uiText(700130));
        // -1 marks a refused coil and is distinct from 0, which marks one whose input has changed.
        // OnInputChanged turns either a refusal or a result into 0.
        s->Ranghi = -1;
        // The refused coil's figures do not stand on the page as a result.
        for (int id : {1046, 1107, 1109, 1112, 1108, 1110, 1075, 1078, 1111, 1067, 1052, 1068, 1147, 1070, 1207, 1684, 1097})
            setText(id, QString());
        // Calculate says why, once: the coil's overall size against what the
        // casing holds at its place.
        if (m_calcolo != 0 && !m_fitTold) {
            // The check runs with each display of the section, so without this flag the same
            // message would appear again at every refresh.
            m_fitTold = true;
            message(OverhangMessage(uiText(700130), uiText(98086), s->LunghezzaTotale, s->AltezzaFuoriTutto, width,
                                    height));
        }
    }
}

// ---- document hints -----------------------------------------------------------------

void CBatteriaCondView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    const int maker = s->COSTRUTTORE;
    const bool eurovent = AfxGetApp() && AfxGetApp()->CertificationMode();
    switch (hint) {
    case 27:
        s->RicalcolaLunghezza = 1;
        break;
    case 9:
    case 1045:
    case 1057:
        DoDataExchange(true);
        break;
    case 1056:
        DoDataExchange(false);
        break;
    case 1059:
        // A post-heating coil takes no part in this hint while the unit's CALCOLOPOST is 0.
        if (!u || (s->PostRiscaldamento && u->CALCOLOPOST == 0))
            break;
        // The order matters. The page is saved first so that typed values count, then the new
        // inlet air replaces the old in the section. It must be shown before calculating, because
        // ValidateInput reads the page back and would otherwise restore the old inlet.
        DoDataExchange(true);
        s->CalcInletAir(false, false);
        DoDataExchange(false);
        OnCalculate();
        // The outlet air is handed to the unit, temperature in the first place and humidity in the
        // second.
        u->UscitaTrattamento1[0] = s->Tgout;
        u->UscitaTrattamento1[1] = s->Umgout;
        break;
    case 1060:
        // This hint concerns post-heating coils alone, and even for them only the page is saved
        // when VERIFICAPOST is off.
        if (!u || !s->PostRiscaldamento)
            break;
        DoDataExchange(true);
        if (u->VERIFICAPOST) {
            s->CalcInletAir(true, false);
            // The chained preparation: the coil made ready for the unit's
            // chained calculation.
            m_prepared = false;
            s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
            s->NBatt = 1;
            // For request kind 2 with TipoCalcolo 1 the requested value is capped at 60: 75
            // becomes 60, while 45 stays.
            if (Combo(1029)->currentData().toInt() == 2 && s->TipoCalcolo == 1)
                s->ValoreSelezione = std::min(s->ValoreSelezione, 60.0);
            if (s->NCimp < 0)
                s->NCimp = 0;
            // The fifth and sixth tubes bring their own frame, position 1 or 2. It is shown at
            // once so that a later save does not read the previous frame from the page.
            if (Combo(1016)->currentIndex() == 4 || Combo(1016)->currentIndex() == 5) {
                s->TELAIO = Combo(1016)->currentIndex() == 4 ? 1 : 2;
                DoDataExchange(false);
            }
            // Raised last, once the inlet air, the request and the frame have all been settled.
            m_prepared = true;
        }
        break;
    case 1065:
        // The name is taken after the calculation, from the entry then selected.
        OnCalculate();
        s->NomeFluido = Combo(1044)->currentText();
        break;
    case 1132: {
        // For steam entered by pressure the temperature follows from TempCond, so 120.37 is shown
        // as 120.4. For a refrigerant the entered temperature becomes TempCond. Steam without a
        // pressure leaves both values alone.
        if (s->TipoLiq == 9 && s->PressioneCond() != 0)
            s->Tlin = RoundToDecimals(s->TempCond, 1);
        else if (s->TipoLiq != 9)
            s->TempCond = s->Tlin;
        Combo(1022)->setCurrentIndex(s->TELAIO);
        alignThickness(coil());
        setText(1617, QStringLiteral("°C"));
        ShowResults();
        DoDataExchange(false);
        // The display is repeated with m_calcolo at 1, because fitCheck holds back its message and
        // ShowResults its air velocity caption while it is 0.
        m_calcolo = 1;
        DoDataExchange(false);
        ShowResults();
        // The last steps get a temperature limit of 100 for steam and the one from the options for
        // refrigerants.
        finishingSteps(s->TipoLiq == 9 ? 100.0 : opt("MAXTEMPOUT"));
        break;
    }
    case 32: {
        const bool ft = opt("FUORITUTTOBATTERIA") == 1.0;
        if (ft) {
            enable(1466, !(u && u->FUORITUTTO));
            if (opt("SHOWOVERALLCOILFLAG") == 1)
                enable(1466, true);
        }
        // Edit 1081 should be enabled exactly when DIMFT is 0. Enabled with DIMFT at 1, both sides
        // of the comparison are true: page and section disagree, and the coil has to be calculated
        // again.
        const bool editOn = Control(1081)->isEnabled();
        if (editOn == (s->DIMFT != 0) ||
            (u && ft && s->DIMFT && (s->BASE != u->Base1 || s->ALT != u->Alt1)) ||
            (u && u->FUORITUTTO && s->DIMFT && u->GetNumSezioni() > 0))
            s->Ranghi = 0;
        // For maker 6 the connection side belongs to the coil. The unit's side 1 matches the
        // coil's 1 and the unit's 0 matches the coil's 2; any other pairing of these makes the
        // result out of date.
        if (maker == 6 && u &&
            ((u->latoattacchi == 1 && s->LatoAttacchiBatteria != 1) ||
             (u->latoattacchi == 0 && s->LatoAttacchiBatteria != 2)))
            s->Ranghi = 0;
        break;
    }
    case 4: {
        // The coil's air flow follows its branch while it is the unit's (or
        // the return's) flow.
        if (u) {
            // Suppose a reference flow is 10000 and the flow at this place is 9000. A coil at
            // 10000 is moved to 9000 and needs a new calculation, while a coil at 9500 matches no
            // reference and keeps its own flow.
            for (int reference : {-1, 99}) {
                const int refFlow = u->GetPortataAt(reference);
                const int here = u->GetPortataAt(s->m_nPosizione);
                if (s->PORT == refFlow && refFlow != here) {
                    s->PORT = here;
                    s->Ranghi = 0;
                }
            }
        }
        CalcButton()->setEnabled(true);
        // Hidden first and then shown again for the makers that offer the mode, so a change of
        // maker or of the certification mode cannot leave it standing.
        show(1199, false);
        show(1034, false);
        if ((maker == 1 && !eurovent) || maker == 7) {
            show(1199, true);
            show(1034, true);
        }
        if (loading()) {
            // The lists of the section's maker, then its fluid and tube.
            FillLists();
            // A maker's fill may leave the first fluid selected. The stored one must be back
            // before OnSelChangeFluid, which asks the combo whether the coil works with steam.
            selectData(1044, s->TipoLiq);
            Combo(1016)->setCurrentIndex(s->TipoTubo - 1);
            FillGeometryLists();
            OnSelChangeFluid();
        }
        // Hiding the checkbox also clears the flag, because the user could no longer switch it
        // off.
        if (s->GetOption(QStringLiteral("HIDESOLOPREDISP")) == 1) {
            show(1465, false);
            s->PREDISP = 0;
            setText(1154, QString());
        }
        enable(1081, s->DIMFT == 0);
        enable(1266, s->DIMFT == 0);
        ShowDimensionEdits();
        DoDataExchange(false);
        if (loading() && u && u->RicalcolaBatterie) {
            if (!u->m_bNuovaUnita) {
                // An opened coil: rated again for what its row does not
                // keep, the row's values stay as they were saved.
                // The stored rows and geometry fixed (the same coil, not a
                // new selection: an automatic selection would choose again);
                // the request and the kind of selection come back after.
                const auto own = std::tuple{s->TempCond, s->TloutCond, s->TipoLiq, s->TIPOSELEZIONE};
                qv::coil::RecalculateStored<std::remove_pointer_t<decltype(s)>>(
                    s,
                    [this, s] {
                        // Request kind 4 asks by number of rows, so the stored rows become the
                        // request: a coil saved with 6 rows is rated with 6. Selection kind 0
                        // keeps the given geometry.
                        s->TipoPotenza = 4;
                        s->ValoreSelezione = s->Ranghi;
                        s->TIPOSELEZIONE = 0;
                        // The changed request has to be on the page before the calculation, since
                        // validation reads the controls back into the section.
                        DoDataExchange(false);
                        OnCalculate();
                    },
                    [s, own] { std::tie(s->TempCond, s->TloutCond, s->TipoLiq, s->TIPOSELEZIONE) = own; });
                // Shows the section again after its own request and temperatures have been put
                // back; otherwise the page would still hold the row request and the next save
                // would store it.
                DoDataExchange(false);
            } else {
                OnCalculate();
            }
            s->NomeFluido = Combo(1044)->currentText();
        }
        ShowGeometryControls();
        UpdateConnectionControls();
        if (u) {
            const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
            double ignored = 0;
            // The conversion of 0 is made for its return value, the unit's text, which becomes the
            // label beside the air flow; the number itself is discarded.
            if (common.isOpen())
                setText(1508, qv::ConvertUnits(common, -1, u->UMPORTATA, 0.0, &ignored, nullptr));
        }
        s->SetCaptionTextId(u && u->SERIEMAC == 1 ? 0 : 131380);
        // The page title is marked whenever a caption id is set, so the call must follow
        // SetCaptionTextId.
        UpdateTitle(0, s->m_nIdCaption != 0);
        break;
    }
    default:
        break;
    }
}

bool CBatteriaCondView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
        case OWNMSG_WINDOWS_RELOADVIEW:
            // The section's state replaces what the page shows. The result 1 tells the sender that
            // the message was handled.
            DoDataExchange(false);
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            // The sender passes the frame as a widget pointer in wParam, so it must still be alive
            // when the message arrives.
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// ---- change handlers ------------------------------------------------------------------

void CBatteriaCondView::OnInputChanged()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    // Rows other than 0 mean there is a result, or a refusal, to withdraw. The first change does
    // so, resets the price and informs the unit and the fan pages; further typing finds 0 and
    // skips this work.
    if (s->Ranghi != 0) {
        s->Ranghi = 0;
        if (COffer *u = unit())
            u->ResetPrice();
        recalcUnit();
        updateFanViews();
    }
    UpdateConnectionControls();
}

void CBatteriaCondView::OnTemperatureChanged()
{
    CBatteriaCondSect *s = coil();
    // With steam a remaining pressure would take precedence, since hint 1132 then overwrites Tlin
    // from TempCond. Typing a temperature for maker 6 therefore clears the pressure in both page
    // and section.
    if (s && s->COSTRUTTORE == 6 && steam()) {
        setText(1013, QStringLiteral("0"));
        s->PressioneCond() = 0.0;
    }
    OnInputChanged();
}

void CBatteriaCondView::UpdateConnectionControls()
{
    CBatteriaCondSect *s = coil();
    // The connection size is asked for by maker 9 alone, and only with request kind 3. The circuit
    // field 1021 additionally requires a fluid other than steam.
    const bool on = s && s->COSTRUTTORE == 9 && Combo(1029)->currentData().toInt() == 3;
    if (on)
        Combo(1224)->setCurrentIndex(s->DIMCOLL - 1);
    show(1224, on);
    show(1040, on);
    show(1021, on && !steam());
    show(1165, on && !steam());
}

void CBatteriaCondView::ShowGeometryControls()
{
    CBatteriaCondSect *s = coil();
    // With any selection kind other than 0 the geometry, pitch, tube and fin are not the user's to
    // choose, so their controls and captions disappear together.
    const bool visible = !s || s->TIPOSELEZIONE == 0;
    for (int id : {1014, 1015, 1016, 1027, 1023, 1024, 1025, 1026})
        show(id, visible);
}

void CBatteriaCondView::ShowDimensionEdits()
{
    CBatteriaCondSect *s = coil();
    if (!s || opt("MODDIMMAC") != 1)
        return;
    // The typed face (1081, 1266) and the face of the chosen coil (1082, 1269) take each other's
    // place according to DIMFT. The second pair is filled by ShowResults and is for reading only.
    show(1081, s->DIMFT == 0);
    show(1266, s->DIMFT == 0);
    show(1082, s->DIMFT != 0);
    show(1269, s->DIMFT != 0);
    enable(1082, false);
    enable(1269, false);
}

void CBatteriaCondView::OnSelChangeMaker()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    // A common starting state comes first, since the previous maker may have left controls locked;
    // the branches below and OnSelChangeFluid then adjust it.
    enable(1022, true);
    enable(1016, true);
    enable(1027, false);
    // The section must know its new maker before the lists are filled, because the lists depend on
    // it.
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    FillLists();
    if (m_pDoc)
        m_pDoc->UpdateAllViews(nullptr, 1124);
    const int maker = s->COSTRUTTORE;
    // The old maker's coil cannot stand for the new one, so it counts as refused until the
    // calculation below gives a result.
    s->Ranghi = -1;
    show(1199, false);
    show(1034, false);
    if (maker == 1) {
        enable(1014, true);
        enable(1013, true);
        // The DBM coils choose their fins.
        enable(1027, true);
        const bool eurovent = AfxGetApp() && AfxGetApp()->CertificationMode();
        show(1199, !eurovent);
        show(1034, !eurovent);
    } else if (maker == 7) {
        show(1199, true);
        show(1034, true);
    }
    // Shows the settled section first, so that the calculation starts from the new maker's choices
    // and not from leftovers on the page.
    DoDataExchange(false);
    OnCalculate();
    if (maker == 1) {
        s->PressioneCond() = 0.0;
        setText(1013, QStringLiteral("0"));
    }
}

void CBatteriaCondView::OnSelChangeGeometry()
{
    // The tube and fin lists of the new geometry must be there first; the fluid handler then picks
    // from them and passes on to OnSelChangeFin.
    FillGeometryLists();
    OnSelChangeFluid();
}

// The low 16 bits of the item data hold the wall in thousandths of a millimetre: 66236 is 1 x
// 65536 + 700, so code 1 and 0.7 mm. Without a selection the wall counts as 0, which makes every
// minimum thickness test ask for a thicker tube.
double CBatteriaCondView::tubeWall() const
{
    const QVariant d = Combo(1016)->currentData();
    return d.isValid() ? (d.toInt() & 0xFFFF) / 1000.0 : 0.0;
}

void CBatteriaCondView::selectTubeThicker(double mm)
{
    CBatteriaCondSect *s = coil();
    QComboBox *tubes = Combo(1016);
    int found = -1;
    // Takes the first entry in list order, so this is the next size up as long as the list runs
    // from thin to thick. The small margin keeps 0.4 from counting as thicker than 0.4 through
    // rounding. With walls 0.40 and 0.70 and a limit of 0.4 it stops at position 1.
    for (int i = 0; i < tubes->count() && found < 0; ++i)
        if ((tubes->itemData(i).toInt() & 0xFFFF) / 1000.0 > mm + 1e-9)
            found = i;
    // Position 1 is stored as 2. If no tube is thicker, TipoTubo becomes 0 and the combo loses its
    // selection.
    s->TipoTubo = qint16(found + 1);
    const bool was = m_updating;
    m_updating = true;
    tubes->setCurrentIndex(found);
    m_updating = was;
}

// Serves pitch, tube and fin alike: it saves the page, corrects combinations the maker does not
// offer, stores the corrected fin and marks the coil as out of date.
void CBatteriaCondView::OnSelChangeFin()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    const int t = Combo(1016)->currentIndex();
    const int f = Combo(1027)->currentIndex();
    const int p = Combo(1015)->currentIndex();
    const int g = Combo(1014)->currentData().toInt();
    QComboBox *fins = Combo(1027);
    // A position beyond the end of the list clears the selection instead of leaving the unsuitable
    // fin in place.
    const auto finAt = [fins](int position) { fins->setCurrentIndex(position < fins->count() ? position : -1); };
    // The first fin of the list that the test accepts.
    const auto firstFin = [fins](const std::function<bool(int code, double mm)> &accept) {
        // If no fin is accepted the loop runs out and the current choice stays.
        for (int i = 0; i < fins->count(); ++i) {
            const int d = fins->itemData(i).toInt();
            if (accept(d >> 16, (d & 0xFFFF) / 1000.0)) {
                fins->setCurrentIndex(i);
                return;
            }
        }
    };
    const QVariant fd = fins->currentData();
    const int finCode = fd.isValid() ? fd.toInt() >> 16 : 0;
    const double finMm = fd.isValid() ? (fd.toInt() & 0xFFFF) / 1000.0 : 0.0;
    const bool updating = m_updating;
    m_updating = true;
    switch (s->COSTRUTTORE) {
    case 5:
        // Close fins must be thin and wide ones thick. At pitch 1.8 a 0.15 mm fin gives way to the
        // first fin of the same code up to 0.11 mm; above 3.2 at least 0.18 mm is needed, and code
        // 2 is then accepted as well. Pitches from 2.0 to 3.2 take any fin.
        if (s->PassoAlette < 2.0 && finMm > 0.11)
            firstFin([finCode](int code, double mm) { return code == finCode && mm <= 0.11; });
        else if (s->PassoAlette > 3.2 && finMm < 0.18)
            firstFin([finCode](int code, double mm) { return (code == 2 || code == finCode) && mm >= 0.18; });
        break;
    case 6:
        // Only wide pitches are restricted here: above 3.2 the fin must have at least 0.2 mm, with
        // codes 1 and 2 accepted beside the present one.
        if (s->PassoAlette > 3.2 && finMm < 0.2)
            firstFin([finCode](int code, double mm) { return (code == 1 || code == 2 || code == finCode) && mm >= 0.2; });
        break;
    case 7:
        // Geometry 2 goes no further than a pitch of 5.0, so 6.0 is brought back to it. The
        // section is changed too, because the page was saved before the correction.
        if (s->PassoAlette > 5.0 && g == 2) {
            s->PassoAlette = 5.0;
            selectPitch(5.0);
        }
        break;
    case 1:
        // The corrections for this maker move a fin from the first four positions to its
        // counterpart four places on. The fourth to sixth tubes need that second group at any
        // pitch.
        if (t >= 3 && t <= 5 && f < 4)
            finAt(f + 4);
        if (g == 1) {
            // Position f dates from before any move, so a fin shifted above and again here lands
            // on f + 4 and not on f + 8. For geometry 1 fin 0 allows one pitch more than fins 1 to
            // 3: at pitch position 4 fin 2 moves to 6, while fin 0 stays.
            if ((p > 3 && f >= 1 && f <= 3) || (p > 4 && f == 0))
                finAt(f + 4);
        } else if (g == 2 || g == 13) {
            if (p > 3 && f <= 3)
                finAt(f + 4);
        } else if (g == 94) {
            if (p > 2 && f <= 3)
                finAt(f + 4);
        }
        break;
    default:
        break;
    }
    m_updating = updating;
    // The fin may have moved since the page was saved at the top, so its data and position are
    // stored once more.
    s->DatoAletta = fins->currentData().isValid() ? fins->currentData().toInt() : -1;
    s->TipoAletta = qint16(fins->currentIndex());
    OnInputChanged();
}

// Sets the page up for steam or refrigerant according to the maker. Outside loading it then saves
// the page, clears the pressure and ends in OnSelChangeFin, which checks the fins and marks the
// coil as out of date.
void CBatteriaCondView::OnSelChangeFluid()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    const int maker = s->COSTRUTTORE;
    const bool isSteam = steam();
    const bool was = m_updating;
    m_updating = true;
    // TPS-IMP's steam coils have their own tube.
    if (maker == 6)
        FillTpsTubesFins();
    if (isSteam) {
        show(1048, false);
        show(1232, false);
        if (maker == 1) {
            const int g = Combo(1014)->currentData().toInt();
            // Steam is not offered on geometries 2 and 13 here. Geometry 1 replaces them, and its
            // tube and fin lists must be filled before a position in them is chosen.
            if (g == 2 || g == 13) {
                selectData(1014, 1);
                s->TipoBatt = 1;
                FillGeometryLists();
            }
            // The fourth tube is the smallest that ValidateInput accepts for steam entered without
            // a pressure. During loading the stored tube is kept.
            if (!loading())
                Combo(1016)->setCurrentIndex(3);
            // The fifth entry opens the second group of fins. When loading, the display that
            // follows in hint 4 brings back the stored fin.
            Combo(1027)->setCurrentIndex(4);
        } else if (maker == 5) {
            enable(1013, true);
        } else if (maker == 6) {
            enable(1013, true);
            setText(1036, uiText(47125));
            if (!loading())
                s->COLLMATERIALE = 6;
        } else if (maker == 7) {
            const int g = Combo(1014)->currentData().toInt();
            // As above, a geometry without steam is replaced before the tube is chosen. Geometry
            // and tube are then locked until a refrigerant is selected.
            if (g == 2) {
                selectData(1014, 3);
                FillGeometryLists();
            }
            if (!loading())
                Combo(1016)->setCurrentIndex(6);
            enable(1013, false);
            enable(1014, false);
            enable(1016, false);
        } else if (maker == 9) {
            // DIMCOLL is a position, so the same number means another size in each list: 3 is "1
            // in" for steam but "3/4 in" for refrigerants.
            Combo(1224)->clear();
            for (const char *size : {"1/2 in", "3/4 in", "1 in", "1 in 1/4", "1 in 1/2", "2 in", "2 in 1/2", "3 in"})
                Combo(1224)->addItem(QString::fromLatin1(size));
            show(1224, true);
        }
    } else {
        // The field 1048 and its caption belong to the refrigerant coils of these two makers; the
        // steam branch hides them for all.
        if (maker == 1 || maker == 6) {
            show(1048, true);
            show(1232, true);
        }
        // A refrigerant is entered by its condensing temperature, so the pressure field is locked
        // for these makers. Makers 5 and 6 open it again for steam.
        if (maker == 5) {
            enable(1013, false);
        } else if (maker == 7) {
            enable(1013, false);
            enable(1014, true);
            enable(1016, true);
        } else if (maker == 6) {
            enable(1013, false);
            setText(1036, uiText(47120));
            if (!loading())
                s->COLLMATERIALE = 1;
        } else if (maker == 9) {
            Combo(1224)->clear();
            for (const char *size : {"1/2 in", "5/8 in", "3/4 in", "7/8 in", "1 in 1/8", "1 in 3/8", "1 in 5/8",
                                     "2 in 1/8", "2 in 5/8", "3 in 1/8"})
                Combo(1224)->addItem(QString::fromLatin1(size));
        }
        if (maker != 6)
            enable(1016, true);
    }
    m_updating = was;
    // Refilling the size list has reset its selection. This call restores it from DIMCOLL when the
    // size is in use and hides it when it is not.
    if (maker == 9)
        UpdateConnectionControls();
    if (!loading()) {
        // The old fluid has to be read before the save overwrites it. Maker 6 gets a new default
        // temperature only on crossing between steam and refrigerant: from fluid 5 to 4 the typed
        // value stays, from 5 to 9 it is replaced.
        const int before = s->TipoLiq;
        DoDataExchange(true);
        if (maker == 6 && (before == 9) != isSteam)
            s->Tlin = opt(isSteam ? "STD_IN_LIQTEMP_HEATING_VAP" : "STD_IN_LIQTEMP_HEATING_VAP_R");
        // A pressure entered for the previous fluid does not describe the new one.
        s->PressioneCond() = 0.0;
        // The new temperature and pressure must reach the page first, because OnSelChangeFin
        // begins by saving the page and would bring the old values back.
        DoDataExchange(false);
        OnSelChangeFin();
    }
}

void CBatteriaCondView::OnSelChangeSelectionType()
{
    if (CBatteriaCondSect *s = coil())
        s->TIPOSELEZIONE = Combo(1047)->currentData().toInt();
    ShowGeometryControls();
}

void CBatteriaCondView::OnAirFlowChanged()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    const QString text = Edit(1468)->text().trimmed();
    // An emptied field counts as a flow of 0 and is shown as such at once.
    if (text.isEmpty()) {
        s->PORT = 0.0;
        DoDataExchange(false);
        return;
    }
    // A text such as "12." is a number still being typed, so it is not stored until the next
    // digit.
    if (!text.endsWith(QLatin1Char('.')))
        DoDataExchange(true);
    OnInputChanged();
}

void CBatteriaCondView::OnProvisionOnly()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    if (COffer *u = unit())
        u->ResetPrice();
    // Saving puts the checkbox into PREDISP, which the notice in label 1154 then follows.
    DoDataExchange(true);
    setText(1154, s->PREDISP ? uiText(167670) : QString());
    DoDataExchange(false);
    // Called directly and not through OnInputChanged, so the calculated rows stay valid while the
    // unit and the fan pages still learn of the change.
    recalcUnit();
    updateFanViews();
}

void CBatteriaCondView::OnOverallDimensions()
{
    CBatteriaCondSect *s = coil();
    if (!s)
        return;
    // DIMFT must be in the section first, as the lines below choose from it which pair of size
    // fields is shown and enabled.
    DoDataExchange(true);
    enable(1081, s->DIMFT == 0);
    enable(1266, s->DIMFT == 0);
    ShowDimensionEdits();
    if (COffer *u = unit())
        u->ResetPrice();
    OnCalculate();
}

void CBatteriaCondView::OnInletFromUnit()
{
    CBatteriaCondSect *s = coil();
    COffer *u = unit();
    if (!s || !u || u->IDMacchina <= 0 || !u->CALCOLATRATTAMENTI)
        return;
    // Saved first, so that other typed values survive the display that follows the new inlet air.
    DoDataExchange(true);
    s->GetUpstreamSection();
    if (s->PostRiscaldamento) {
        // Mode 1 (the summer inlet) without post-heating in the unit, else mode 0.
        s->CalcInletAir(u->CALCOLOPOST == 0, false);
        m_inletMode = u->CALCOLOPOST;
    } else {
        s->CalcInletAir(false, false);
        m_inletMode = 1;
    }
    DoDataExchange(false);
    // A coil without a result just shows its new inlet air; one with a result is calculated again.
    if (s->IsCalcolata())
        OnCalculate();
}

// ---- input validation and maker messages ------------------------------------------------

bool CBatteriaCondView::ValidateInput()
{
    // The checks run in order and the first that fails ends them. Except for a missing section,
    // each false comes with its message. Some maker rules do not refuse but select a heavier tube
    // and go on, so the section may be changed after a true return.
    CBatteriaCondSect *s = coil();
    if (!s)
        return false;
    COffer *u = unit();
    // 1.
    if (!s->m_bCalcolata) {
        message(uiText(47480));
        return false;
    }
    // 2.
    DoDataExchange(true);
    // The message names the permitted range of the refused field, and the cursor is put there so
    // that the user can correct it directly.
    if (m_badField) {
        QString text = uiText(47495);
        const auto range = m_ranges.value(m_badField);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%g", range.first));
        ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::asprintf("%g", range.second));
        message(text);
        if (QWidget *w = Control(m_badField))
            w->setFocus();
        return false;
    }
    const int pos = s->m_nPosizione;
    // The face may fill the opening at this place but not exceed it in either direction.
    if (u && (s->BASE > u->GetBaseSect(pos) || s->ALT > u->GetUsableAltezzaAt(pos))) {
        message(uiText(700131));
        return false;
    }
    // 3.
    s->SetModified(false);
    // 4.
    const bool outletAsked = s->TipoPotenza == 3;
    // With request kind 3 ValoreSelezione is the wanted outlet temperature. The coil heats, so it
    // must lie above the inlet: 20 asked for with an inlet of 20 is refused.
    if (outletAsked && s->Tgin >= s->ValoreSelezione) {
        message(uiText(47470));
        return false;
    }
    // 5.
    const double pressure = s->PressioneCond();
    // One of the two must be given, as either can define the state of the condensing fluid.
    if (pressure == 0.0 && s->Tlin == 0.0) {
        message(uiText(47510));
        return false;
    }
    // Air cannot leave hotter than the fluid condenses: 50 asked for at 45 is refused, 45 at 45
    // passes. With a pressure entered Tlin need not be the real condensing temperature, so the
    // test is skipped.
    if (outletAsked && pressure == 0.0 && s->ValoreSelezione > s->Tlin) {
        message(uiText(47515));
        return false;
    }
    if (s->PORT <= 0) {
        message(uiText(47620));
        return false;
    }
    const bool isSteam = s->TipoLiq == 9;
    const auto refresh = [this] { DoDataExchange(false); };
    const int tubePos = Combo(1016)->currentIndex();
    switch (s->COSTRUTTORE) {
    // These makers have no tube or pressure rules on this page.
    case 2:
    case 7:
    case 9:
        break;
    case 5: {
        // 7. The tube wall by the condensing temperature.
        const double t = s->Tlin, wall = tubeWall();
        if (t > 160) {
            message(uiText(47490));
            return false;
        }
        const int g = Combo(1014)->currentData().toInt();
        // Up to 100 degrees any wall will do. For geometry 2 at 115 degrees a 0.35 mm wall is
        // below 0.7, so the first tube above 0.4 mm is taken. The limits passed are the size to be
        // exceeded, not the one wanted.
        if (g == 2) {
            if (t > 100 && t <= 110 && wall < 0.4)
                selectTubeThicker(0.35);
            else if (t > 110 && t <= 160 && wall < 0.7)
                selectTubeThicker(0.4);
        } else {
            if (t > 100 && t <= 110 && wall < 0.6)
                selectTubeThicker(0.4);
            else if (t > 110 && t <= 120 && wall < 0.75)
                selectTubeThicker(0.6);
            else if (t > 120 && t <= 160 && wall < 1.0)
                selectTubeThicker(0.75);
        }
        refresh();
        break;
    }
    case 6: {
        // 8.
        if ((s->Tlin > 100 || pressure > 1.03) && tubeWall() < 0.7) {
            selectTubeThicker(0.4);
            refresh();
        }
        // Steam has the lower limits, 133.6 degrees or a pressure of 3. At 150 degrees steam is
        // refused while a refrigerant passes.
        const bool over = isSteam ? (s->Tlin > 133.6 || pressure > 3) : (s->Tlin > 170 || pressure > 7.87);
        if (over) {
            message(uiText(47490));
            return false;
        }
        break;
    }
    default: {
        // 6. DBM: steam needs the heavier tubes.
        if (!isSteam && s->TipoTubo < 3) {
            s->TipoTubo = 2;
            refresh();
        }
        // Without a pressure the temperature decides. Up to 165 degrees a lighter tube is
        // exchanged for the fourth; above that it is refused, so the user has to choose the tube.
        if (isSteam && pressure == 0.0) {
            if (s->Tlin > 100 && s->Tlin <= 120 && s->TipoTubo < 4) {
                s->TipoTubo = 4;
                refresh();
            } else if (s->Tlin > 120 && s->Tlin <= 165 && s->TipoTubo < 3) {
                s->TipoTubo = 4;
                refresh();
            } else if (s->Tlin > 165 && tubePos < 3) {
                message(uiText(47510));
                return false;
            }
        }
        // A pressure of 0 also falls under the first limit. At 130 degrees with tube 3 the block
        // above changes nothing, but this one still raises it to 4.
        if (isSteam) {
            if (pressure < 2.026) {
                if (s->TipoTubo < 4) {
                    s->TipoTubo = 4;
                    refresh();
                }
            } else if (pressure <= 85.88) {
                // Combo position 3 is the same tube as TipoTubo 4, one counting from 0 and the
                // other from 1.
                if (Combo(1016)->currentIndex() < 3) {
                    s->TipoTubo = 4;
                    refresh();
                }
            } else {
                message(uiText(47510));
                return false;
            }
        }
        break;
    }
    }
    // 9. The section kind's range: a warning, the calculation runs.
    double tmin = -1e9, tmax = 1e9;
    if (typeLimits(tmin, tmax) && (s->Tgin < tmin || s->Tgin > tmax)) {
        QString text = uiText(90153);
        // The plus sign is part of the format, so limits of -20 and 40 read "-20/+40 °C".
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
        message(text);
        // The flag was cleared in step 3, so after a successful check it tells whether the inlet
        // air was out of range.
        s->SetModified(true);
    }
    return true;
}

void CBatteriaCondView::ShowMakerMessage(int code)
{
    CBatteriaCondSect *s = coil();
    const int maker = s ? s->COSTRUTTORE : 1;
    switch (maker) {
    // No code of this maker is reported to the user from here.
    case 9:
        return;
    case 5:
        // Codes 2 to 13 map to consecutive texts: 5 gives 1140593 + 5 - 2 = 1140596. Code 20 takes
        // the one after the last of them, and anything else gets the general text.
        message(uiText(code >= 2 && code <= 13 ? 1140593 + code - 2 : code == 20 ? 1140605 : 1044000));
        return;
    case 6:
        message(uiText(qv::TpsErrorTextId(code)));
        return;
    default:
        break;
    }
    // In this range the text id is the code times 100, so 10350 shows text 1035000. Code 11400
    // lies outside it and has its own entry below.
    if (code >= 10100 && code <= 11300) {
        message(uiText(code * 100));
        return;
    }
    switch (code) {
    case 1: message(uiText(47410)); return;
    case 5: message(uiText(47420)); return;
    case 101: message(uiText(47400)); return;
    case 11400: message(uiText(155360)); return;
    case 19000: message(uiText(47570)); return;
    case -99: message(uiText(1140000)); return;
    // Code 200 is deliberately kept apart from the default, which would show the general error
    // text.
    case 200: return;
    default: message(uiText(47410)); return;
    }
}

// ---- results display ----------------------------------------------------------------------------

void CBatteriaCondView::ShowResults()
{
    CBatteriaCondSect *s = coil();
    // Without a result the labels stay as they are; fitCheck is the place that blanks them.
    if (!s || !s->IsCalcolata())
        return;
    COffer *u = unit();
    const QString symbol = u ? u->GetCurrencySymbol() : QString();
    // 1.
    setText(1046, s->DescrizioneBatteria);
    // An earlier warning is removed from the title first. The velocity check below may be skipped
    // and would then leave it standing.
    s->SetCaptionTextId(0);
    UpdateTitle(0, false);
    // 2.
    if (opt("AVVISOBATTERIA") != 1 && m_calcolo != 0) {
        // The air is compared with the unit's own maximum velocity, and reaching the limit exactly
        // gives no warning.
        const bool fast = u && s->Velgas > u->MAXVELAIR;
        s->SetCaptionTextId(fast ? 700140 : 0);
        UpdateTitle(0, fast);
    }
    // 3.
    const int maker = Combo(1238)->currentData().toInt();
    // For makers 6 and 9 a 0 also means that no value is available, so it prints as "-". For the
    // others 0 prints as "0.0" and just negative values become a dash.
    const bool dash = maker == 6 || maker == 9;
    const auto orDash = [dash](double v, const char *format) {
        // Negative: a value the maker does not give.
        return (dash && v <= 0) || v < 0 ? QStringLiteral("-") : QString::asprintf(format, v);
    };
    setText(1107, fmt("%.2f", s->Velliq));
    setText(1109, orDash(s->DpLiq, "%.1f"));
    setText(1112, orDash(s->DPLIQC, "%.1f"));
    // The mass flow as it is stored (three decimals) and printed.
    setText(1108, orDash(RoundToDecimals(RoundToDecimals(s->PORTATALIQKG, 3), 2), "%.2f"));
    setText(1110, fmt("%.2f", faceVelocity(*s)));
    setText(1075, fmt("%.1f", s->DpAir));
    setText(1078, fmt("%.1f", s->FanCountedDrop()));
    setText(1111, fmt("%.0f", s->PORT));
    // Decimals are dropped, not rounded: 12345.9 shows as 12345.
    setText(1067, QString::number(qint64(std::trunc(s->Potenza))));
    setText(1052, fmt("%.1f", RoundToDecimals(s->Tgout, 2)));
    // Potenza is in kcal/h and 860 kcal/h make one kW, so 17200 shows as 20.00.
    setText(1068, fmt("%.2f", RoundToDecimals(s->Potenza / 860.0, 2)));
    setText(1147, QString::number(s->NBatt));
    setText(1070, fmt("%.1f", s->Superficie));
    setText(1207, QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98084)), s->BaseBatteria, s->AltBatteria));
    setText(1684,
            QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98086)), s->LunghezzaTotale, s->AltezzaFuoriTutto));
    // The guard covers the page's own writing into the two size fields and is then put back to
    // what it was, as in DoDataExchange.
    const bool was = m_updating;
    m_updating = true;
    writeNumber(1082, s->BaseBatteria, 0);
    writeNumber(1269, s->AltBatteria, 0);
    m_updating = was;
    // 4.
    QString price;
    const bool eurovent = AfxGetApp() && AfxGetApp()->CertificationMode();
    // The price appears outside the certification mode, for internal use, and when the option hook
    // is set and grants option 1. If any of these fails the text stays empty, which also clears an
    // earlier price.
    if (!eurovent && s->IsUsoInterno() && COffer::s_optionAllowed && COffer::s_optionAllowed(1) && u) {
        // The delivery surcharge of the price reports is not part of this installation (0).
        const double delivery = 0.0;
        double amount = s->PrezzoBatteria * (1.0 + delivery) * u->GetMoltiplicatore(0);
        // The amount is divided by the exchange rate unless the price currency option is 11. With
        // a price of 1000, a multiplier of 1.2 and a rate of 1.5 it is 1200 / 1.5 = 800. A rate of
        // 0 leaves the amount undivided.
        if (opt("VALUTAPREZZI") != 11 && u->cambio != 0.0)
            amount /= u->cambio;
        price = FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + symbol;
    }
    setText(1097, price);
}
