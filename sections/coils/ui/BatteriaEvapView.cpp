// The direct-expansion coil page: its controls, the data exchange with the
// section, the document hints, the change handlers, the input validation,
// the maker messages, the results display and the droplet-separator check.

#include "sections/coils/ui/BatteriaEvapView.h"

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "core/AppHelpers.h"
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
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/StoredCoilRow.h"
#include "sections/framework/ui/QuietBoxes.h"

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

// Captions of the refrigerant's results: pressure drop (kPa and K) and velocity.
constexpr int kCaptionRefrigerantDrop = 19001;
constexpr int kCaptionRefrigerantVelocity = 19002;

// The face velocity of the coil, m/s: the flow through the finned face of
// every stacked coil; 0 without a face.
double faceVelocity(const CBatteriaEvapSect &s)
{
    const double area = s.BaseBatteria * s.AltBatteria / 1.0e6 * std::max(1, s.NBatt);
    return area > 0 ? s.PORT / 3600.0 / area : 0.0;
}

} // namespace

CBatteriaEvapView::CBatteriaEvapView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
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

    // Four groups side by side: maker and size, construction, air,
    // refrigerant; the results of the chosen coil below them.
    auto *groups = new QHBoxLayout;
    grid->addLayout(groups, 0, 0);
    auto group = [groups]() {
        auto *g = new QGridLayout;
        groups->addLayout(g);
        return g;
    };

    QGridLayout *g = group();
    makeSizeGroup(g, 1603);

    g = group();
    int r = 0;
    makeGeometryRows(g, r);
    captionedCombo(g, r, 1033, 1021);
    captionedCombo(g, r, 1034, 1199);
    captionedCombo(g, r, 1232, 1048);
    g->addWidget(makeLabel(1165, QStringLiteral("NC")), r, 0);
    g->addWidget(makeEdit(1020, 0, 999), r++, 1);
    captionedEdit(g, r, 1166, 1032, 0, 1000);
    captionedCombo(g, r, 1711, 1224);
    g->addWidget(makeCombo(1161), r++, 0, 1, 2);
    g->setRowStretch(r, 1);
    makeCombo(1163)->hide();

    g = group();
    r = 0;
    makeInletAirRows(g, r);
    captionedEdit(g, r, 1040, 1022, 0, 100);
    g->addWidget(makeButton(1050), r++, 0, 1, 2);
    captionedResult(g, r, 1202, 1110);
    captionedResult(g, r, 1179, 1111);
    g->addWidget(makeLabel(1204), r, 0);
    g->addWidget(makeLabel(1075), r, 1);
    g->addWidget(makeLabel(1076), r, 2);
    g->addWidget(makeLabel(1566), r++, 3);
    // The drop the fan counts for the coil, as the printout gives it.
    g->addWidget(makeLabel(1077, uiText(97168)), r, 0);
    g->addWidget(makeLabel(1078), r++, 1);
    g->addWidget(makeLabel(1205), r, 0);
    g->addWidget(makeLabel(1052), r, 1);
    g->addWidget(makeLabel(1144), r++, 2);
    // The sensible capacity and the condensate, as the printout gives them.
    g->addWidget(makeLabel(1790, uiText(97158)), r, 0);
    g->addWidget(makeLabel(1791), r++, 1);
    g->addWidget(makeLabel(1792, uiText(97157)), r, 0);
    g->addWidget(makeLabel(1793), r++, 1);
    g->setRowStretch(r, 1);

    g = group();
    r = 0;
    g->addWidget(makeLabel(1035), r++, 0, 1, 3);
    g->addWidget(makeCombo(1044), r++, 0, 1, 3);
    captionedEdit(g, r, 1036, 1012, -60, 60, 1617, QStringLiteral("°C"));
    captionedEdit(g, r, 1037, 1013, -30, 100, 1527, QStringLiteral("°C"));
    captionedEdit(g, r, 1038, 1017, 0, 50);
    captionedEdit(g, r, 1039, 1018, 0, 50);
    captionedEdit(g, r, 1715, 1019, 0, 10);
    captionedResult(g, r, 1180, 1108);
    g->addWidget(makeLabel(kCaptionRefrigerantDrop), r, 0);
    g->addWidget(makeLabel(1109), r, 1);
    g->addWidget(makeLabel(1162), r++, 2);
    captionedResult(g, r, kCaptionRefrigerantVelocity, 1107);
    // The condensing pressure and the distributor and suction sizes, as the
    // printout gives them.
    g->addWidget(makeLabel(1794, uiText(97166)), r, 0);
    g->addWidget(makeLabel(1795), r++, 1);
    g->addWidget(makeLabel(1796, uiText(97167)), r, 0);
    g->addWidget(makeLabel(1797), r, 1);
    g->addWidget(makeLabel(1798), r++, 2);
    // The captions of the water page's liquid results have no place here.
    makeLabel(1203)->hide();
    makeLabel(1206)->hide();
    g->setRowStretch(r, 1);

    // Results of the chosen coil: capacity in kcal/h and kW, sensible to
    // total ratio, stacked coils, exchange surface, each with its unit or
    // caption.
    auto *results = new QGridLayout;
    grid->addLayout(results, 1, 0);
    makeResults(results, {{1067, 19003, QStringLiteral("kcal/h"), 0, false},
                          {1068, 19004, QStringLiteral("kW"), 1, false},
                          {1069, 19005, QStringLiteral("S/T"), 2, true},
                          {1147, 19006, QString(), 3, true},
                          {1070, 1148, QStringLiteral("m²"), 4, false}});

    connect(CalcButton(), &QPushButton::clicked, this, &CBatteriaEvapView::OnCalculate);
    connect(qobject_cast<QPushButton *>(Control(1050)), &QPushButton::clicked, this, &CBatteriaEvapView::OnInletFromUnit);
    const auto onCombo = [this](int id, void (CBatteriaEvapView::*handler)()) {
        connect(Combo(id), &QComboBox::activated, this, [this, handler] {
            if (!m_updating)
                (this->*handler)();
        });
    };
    onCombo(1238, &CBatteriaEvapView::OnSelChangeMaker);
    onCombo(1014, &CBatteriaEvapView::OnSelChangeGeometry);
    for (int id : {1015, 1016, 1027})
        onCombo(id, &CBatteriaEvapView::OnSelChangeFin);
    onCombo(1044, &CBatteriaEvapView::OnSelChangeRefrigerant);
    onCombo(1047, &CBatteriaEvapView::OnSelChangeSelectionType);
    onCombo(1161, &CBatteriaEvapView::OnSelChangeSeparator);
    for (int id : {1021, 1029, 1031, 1048, 1199})
        onCombo(id, &CBatteriaEvapView::OnInputChanged);
    connect(Combo(1163), &QComboBox::activated, this, [this] {
        if (CBatteriaEvapSect *s = coil(); s && !m_updating) {
            s->MATBAC = Combo(1163)->currentData().toInt();
            if (COffer *u = unit())
                u->ResetPrice();
            recalcUnit();
            if (m_pDoc)
                m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        }
    });
    for (int id : {1009, 1010, 1011, 1012, 1013})
        connect(Edit(id), &QLineEdit::textEdited, this, [this] {
            if (!m_updating)
                OnInputChanged();
        });
    connect(Edit(1468), &QLineEdit::textEdited, this, [this] {
        if (!m_updating)
            OnAirFlowChanged();
    });
    connect(Check(1465), &QCheckBox::clicked, this, &CBatteriaEvapView::OnProvisionOnly);
    connect(Check(1466), &QCheckBox::clicked, this, &CBatteriaEvapView::OnOverallDimensions);
    connect(Check(1603), &QCheckBox::clicked, this, [this] {
        if (CBatteriaEvapSect *s = coil())
            s->TERMOSTATO = Check(1603)->isChecked() ? 1 : 0;
    });
}

CBatteriaEvapView::~CBatteriaEvapView()
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

CBatteriaEvapSect *CBatteriaEvapView::coil() const { return dynamic_cast<CBatteriaEvapSect *>(m_pSezione); }
COffer *CBatteriaEvapView::unit() const { return m_pSezione ? m_pSezione->m_pOffer : nullptr; }
bool CBatteriaEvapView::loading() const { return unit() && unit()->CaricamentoSezioni; }

void CBatteriaEvapView::setText(int id, const QString &text)
{
    if (auto *l = Label(id))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(Control(id)))
        b->setText(text);
}

void CBatteriaEvapView::message(const QString &text) { AfxMessageBox(text, MB_OK); }

void CBatteriaEvapView::recalcUnit(int wParam, qintptr lParam)
{
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, quintptr(wParam), lParam);
}

bool CBatteriaEvapView::typeLimits(double &tmin, double &tmax) const
{
    return m_pSezione && SectionTypeLimits(m_pSezione->m_nTipo, tmin, tmax);
}

// ---- first display and data exchange -----------------------------------------------

void CBatteriaEvapView::OnInitialUpdate()
{
    for (int id : {1023, 1028, 1035}) {
        QFont f = Label(id)->font();
        f.setBold(true);
        Label(id)->setFont(f);
    }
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
    qobject_cast<QPushButton *>(Control(1050))->setFont(bold);
    qobject_cast<QPushButton *>(Control(1050))->setText(QStringLiteral("C° / %"));
    FillLists();
    enable(1022, false);
    DoDataExchange(false);
    UpdateTitle(0, false);
}

void CBatteriaEvapView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page that is shown hears the unit-changed hint.
    if (!event->spontaneous())
        OnUpdate(nullptr, 4, nullptr);
}

void CBatteriaEvapView::UpdateData(bool save)
{
    if (!save && loading())
        OnUpdate(nullptr, 4, nullptr);
    else
        DoDataExchange(save);
}

void CBatteriaEvapView::DoDataExchange(bool save)
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    const bool overall = GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1.0 ||
                         GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 2.0;
    auto data = [this](int id) {
        const QVariant d = Combo(id)->currentData();
        return d.isValid() ? d.toInt() : -1;
    };
    if (save) {
        m_badField = 0;
        s->PREDISP = Check(1465)->isChecked() ? 1 : 0;
        readNumber(1009, s->Tgin);
        readNumber(1012, s->Tlin);
        readNumber(1013, s->TempCondensazione);
        readNumber(1010, s->ValoreSelezioneED);
        readNumber(1011, s->Umgin);
        readNumber(1017, s->Surrisc);
        readNumber(1018, s->Sottoraff);
        readNumber(1019, s->safety);
        double v = 0.0;
        if (readNumber(1020, v))
            s->NCircuiti = qint16(v);
        readNumber(1032, s->CIRCUITIDPMAX);
        // The outlet humidity is the calculation's; "-" when its maker gives none.
        if (Edit(1022)->text().trimmed() != QLatin1String("-"))
            readNumber(1022, s->Umgout);
        if (s->m_bCalcolata) {
            // The face the user typed; a face the page shows from before the
            // unit's size changed is no input (the section holds the new one).
            if (Edit(1081)->isModified() && readNumber(1081, v))
                s->BASE = qint16(v);
            if (Edit(1266)->isModified() && readNumber(1266, v))
                s->ALT = qint16(v);
            double shown = 0.0;
            if (readNumber(1468, shown)) {
                double port = shown;
                if (u && common.isOpen())
                    qv::ConvertUnits(common, u->UMPORTATA, -1, shown, &port, nullptr);
                s->PORT = port;
            }
        }
        if (overall)
            s->DIMFT = Check(1466)->isChecked() ? 1 : 0;
        s->TERMOSTATO = Check(1603)->isChecked() ? 1 : 0;
        s->COSTRUTTORE = data(1238);
        s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
        s->TipoBatt = qint16(data(1014));
        s->PassoAlette = Combo(1015)->currentText().section(QLatin1Char(' '), 0, 0).toDouble();
        s->TipoTubo = qint16(Combo(1016)->currentIndex() + 1);
        s->TipoAletta = qint16(Combo(1027)->currentIndex());
        s->TipoPotenza = qint16(Combo(1029)->currentIndex() + 1);
        s->TipoLiq = qint16(data(1044));
        s->NomeFluido = Combo(1044)->currentText();
        s->Separatore = data(1161);
        s->DatoAletta = data(1027);
        s->DatoTubo = data(1016);
        if (s->Separatore < 0) {
            s->Separatore = 0;
            s->DescrizioneSeparatore.clear();
        } else {
            s->DescrizioneSeparatore = Combo(1161)->currentText();
        }
        // The chosen separator's columns 10, 9 and 8.
        const QList<QVariant> columns = Combo(1161)->currentData(Qt::UserRole + 1).toList();
        s->IngombroSeparatore = columns.size() > 2 ? double(columns.at(2).toInt()) : 0.0;
        s->TestoSeparatore = columns.size() > 1 ? columns.at(1).toInt() : 0;
        s->CodiceDpSeparatore = columns.size() > 0 ? columns.at(0).toInt() : 0;
        s->TIPOSELEZIONE = data(1047);
        s->TELAIO = Combo(1021)->currentIndex();
        s->NCGAS = qint16(data(1048));
        s->MODOCALCOLO = qint16(Combo(1199)->currentIndex());
        if (s->Separatore == 40 || s->Separatore == 41 || s->Separatore == 42) {
            if (s->COSTRUTTORE == 1)
                s->IngombroSeparatore = 180;
            else if (s->COSTRUTTORE == 9)
                s->IngombroSeparatore = 0;
        }
        return;
    }
    const bool was = m_updating;
    m_updating = true;
    Check(1465)->setChecked(s->PREDISP != 0);
    writeNumber(1009, s->Tgin);
    writeNumber(1012, s->Tlin);
    writeNumber(1013, s->TempCondensazione);
    writeNumber(1010, s->ValoreSelezioneED);
    writeNumber(1011, s->Umgin);
    writeNumber(1017, s->Surrisc);
    writeNumber(1018, s->Sottoraff);
    writeNumber(1019, s->safety);
    writeNumber(1020, s->NCircuiti, 0);
    writeNumber(1032, s->CIRCUITIDPMAX);
    if (s->Umgout < 0)
        Edit(1022)->setText(QStringLiteral("-"));
    else
        writeNumber(1022, s->Umgout);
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
    Check(1603)->setChecked(s->TERMOSTATO != 0);
    Combo(1031)->setCurrentIndex(s->TipoUmgin - 1);
    selectData(1014, s->TipoBatt);
    selectPitch(s->PassoAlette);
    Combo(1016)->setCurrentIndex(s->TipoTubo - 1);
    Combo(1027)->setCurrentIndex(s->TipoAletta);
    Combo(1029)->setCurrentIndex(s->TipoPotenza - 1);
    selectData(1044, s->TipoLiq);
    selectData(1161, s->Separatore);
    selectData(1047, s->TIPOSELEZIONE);
    Combo(1021)->setCurrentIndex(s->TELAIO);
    selectData(1048, s->NCGAS);
    selectData(1238, s->COSTRUTTORE);
    Combo(1199)->setCurrentIndex(s->MODOCALCOLO);
    m_updating = was;
    ShowResults();
    fitCheck();
}

// The coil's overall size against the casing at its place.
void CBatteriaEvapView::fitCheck()
{
    CBatteriaEvapSect *s = coil();
    COffer *u = unit();
    if (!s || !u || !s->m_bCalcolata)
        return;
    double width = 0.0, height = 0.0;
    CoilRoom(*u, s, width, height);
    if (s->LunghezzaTotale > width || s->AltezzaFuoriTutto > height) {
        s->SetCaptionTextId(700130);
        UpdateTitle(0, true);
        setText(1152, uiText(700130));
        s->Ranghi = -1;
        // The refused coil's figures do not stand on the page as a result.
        for (int id : {1046, 1107, 1109, 1162, 1108, 1110, 1075, 1078, 1076, 1566, 1111, 1067, 1068, 1144, 1052, 1069, 1147,
                       1070, 1207, 1684, 1097, 1791, 1793, 1795, 1797, 1798})
            setText(id, QString());
        // Calculate says why, once: the coil's overall size against what the
        // casing holds at its place.
        if (m_calcolo != 0 && !m_fitTold) {
            m_fitTold = true;
            message(OverhangMessage(uiText(700130), uiText(98086), s->LunghezzaTotale, s->AltezzaFuoriTutto, width,
                                    height));
        }
    }
}

// ---- document hints -----------------------------------------------------------------

void CBatteriaEvapView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    const int maker = s->COSTRUTTORE;
    switch (hint) {
    case 27:
        s->RicalcolaLunghezza = 1;
        break;
    case 9:
    case 1045:
        DoDataExchange(true);
        break;
    case 1065:
        if (u && u->TestAutomatico) {
            DoDataExchange(true);
            s->ValoreSelezioneED = 17.0;
            s->TipoPotenza = 3;
            DoDataExchange(false);
        }
        OnCalculate();
        break;
    case 1060:
        if (!u)
            break;
        DoDataExchange(true);
        if (s->CodiceContenitore == 30) {
            s->Tgin = u->CondizioniBatterie[0];
            s->Umgin = u->CondizioniBatterie[1];
            s->TGINVER = u->CondizioniBatterie[2];
            s->UMGINVER = u->CondizioniBatterie[3];
            s->Tlin = u->CondizioniBatterie[4];
            s->TLINVER = u->CondizioniBatterie[6];
            DoDataExchange(false);
        } else {
            s->CalcInletAir(true, false);
            DoDataExchange(false);
            OnCalculate();
            u->UscitaTrattamento1[0] = s->Tgout;
            u->UscitaTrattamento1[1] = s->Umgout;
        }
        break;
    case 1132:
        Combo(1021)->setCurrentIndex(s->TELAIO);
        alignThickness(coil());
        setText(1617, QStringLiteral("K"));
        ShowResults();
        DoDataExchange(false);
        recalcUnit();
        if (m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        break;
    case 32: {
        const bool ft = GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1.0 ||
                        GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 2.0;
        const bool editOn = Control(1081)->isEnabled();
        if (editOn == (s->DIMFT != 0) ||
            (u && ft && s->DIMFT && (s->LunghezzaTotale != u->GetBaseSect(s->m_nPosizione) ||
                                     s->AltezzaFuoriTutto != u->GetAltezzaSect(s->m_nPosizione))))
            s->Ranghi = 0;
        if (maker == 6 && u &&
            ((u->latoattacchi == 1 && s->LatoAttacchiBatteria != 1) ||
             (u->latoattacchi == 0 && s->LatoAttacchiBatteria != 2)))
            s->Ranghi = 0;
        if (ft) {
            enable(1466, u && u->FUORITUTTO == 0);
            if (maker == 4) {
                s->DIMFT = 0;
                enable(1081, true);
                enable(1266, true);
                enable(1466, false);
                ShowDimensionEdits();
            }
        }
        if (u && u->FUORITUTTO && s->DIMFT && u->GetNumSezioni() > 0)
            s->Ranghi = 0;
        if (maker != 4 && GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1)
            enable(1466, true);
        break;
    }
    case 4: {
        // The page shows the unit as it is now; the offer has something new
        // to save only when that changed the coil.
        bool changed = false;
        // The coil's air flow follows its branch while it is the unit's (or
        // the return's) flow.
        if (u) {
            for (int reference : {-1, 99}) {
                const int refFlow = u->GetPortataAt(reference);
                const int here = u->GetPortataAt(s->m_nPosizione);
                if (s->PORT == refFlow && refFlow != here) {
                    s->PORT = here;
                    s->Ranghi = 0;
                    changed = true;
                }
            }
        }
        CalcButton()->setEnabled(true);
        show(1199, maker == 1 || maker == 7);
        show(1034, maker == 1 || maker == 7);
        if (loading()) {
            selectData(1014, s->TipoBatt);
            for (int id : {1038, 1039, 1017, 1018})
                show(id, true);
            // The maker's set-up with the page's lists.
            FillLists();
            FillGeometryLists();
        }
        if (s->GetOption(QStringLiteral("HIDESOLOPREDISP")) != 1) {
            show(1465, false);
        } else {
            changed = changed || s->PREDISP != 0;
            s->PREDISP = 0;
            setText(1154, QString());
        }
        DoDataExchange(false);
        UpdateConnectionControls();
        enable(1020, maker == 9 && Combo(1029)->currentData().toInt() == 3);
        if (u) {
            const QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
            double ignored = 0;
            if (common.isOpen())
                setText(1508, qv::ConvertUnits(common, -1, u->UMPORTATA, 0.0, &ignored, nullptr));
        }
        if (loading() && u && u->RicalcolaBatterie) {
            if (!u->m_bNuovaUnita) {
                // An opened coil: rated again for what its row does not
                // keep, the row's values stay as they were saved.
                // The stored rows fixed (the same coil, not a new selection);
                // the calculation, which waits for the end of a load, runs
                // for it.
                const auto own = std::tuple{s->TempCondensazione, s->PresCond, s->PresEvap, s->CondensaED,
                                            s->DXPartSize, s->ValoreSelezioneED};
                qv::coil::RecalculateStored<std::remove_pointer_t<decltype(s)>>(
                    s,
                    [this, s, u] {
                        s->TipoPotenza = 4;
                        s->ValoreSelezioneED = s->Ranghi;
                        DoDataExchange(false);
                        u->CaricamentoSezioni = false;
                        OnCalculate();
                        u->CaricamentoSezioni = true;
                    },
                    [s, own] {
                        // What the row left empty stays the rating's.
                        const auto [condensing, presCond, presEvap, condensate, distributor, asked] = own;
                        s->TempCondensazione = condensing;
                        s->ValoreSelezioneED = asked;
                        for (const auto &[member, kept, stored] :
                             {std::tuple{"PresCond", &s->PresCond, presCond}, std::tuple{"PresEvap", &s->PresEvap, presEvap},
                              std::tuple{"Condensa", &s->CondensaED, condensate},
                              std::tuple{"DXPartSize", &s->DXPartSize, distributor}})
                            if (!s->StoredEmpty(member))
                                *kept = stored;
                        s->Condensa = s->CondensaED;
                    });
                DoDataExchange(false);
            } else {
                OnCalculate();
                changed = true;
            }
            s->NomeFluido = Combo(1044)->currentText();
        }
        ShowGeometryControls();
        enable(1081, s->DIMFT == 0);
        enable(1266, s->DIMFT == 0);
        ShowDimensionEdits();
        UpdateConnectionControls();
        // The caption of a section the user has to look at again: none for
        // a unit of series 1.
        s->SetCaptionTextId(u && u->SERIEMAC == 1 ? 0 : 131380);
        UpdateTitle(0, s->m_nIdCaption != 0);
        recalcUnit(1, changed ? 0 : RECALCUNIT_FIGURES_ONLY);
        break;
    }
    default:
        break;
    }
}

bool CBatteriaEvapView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            if (!m_noRefresh)
                DoDataExchange(false);
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// ---- change handlers ------------------------------------------------------------------

void CBatteriaEvapView::OnInputChanged()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    if (s->Ranghi != 0) {
        s->Ranghi = 0;
        if (COffer *u = unit()) {
            u->ResetPrice();
            recalcUnit();
            u->UpdateViewsForSezione(s->m_nPosizione);
        } else {
            recalcUnit();
        }
    }
    if (s->COSTRUTTORE == 8 || s->COSTRUTTORE == 9) {
        const bool rows = Combo(1029)->currentData().toInt() == 3;
        enable(1032, !rows);
        enable(1020, rows);
    }
    UpdateConnectionControls();
}

void CBatteriaEvapView::UpdateConnectionControls()
{
    CBatteriaEvapSect *s = coil();
    const bool on = s && s->COSTRUTTORE == 9 && Combo(1029)->currentData().toInt() == 3;
    if (on)
        Combo(1224)->setCurrentIndex(s->DIMCOLL - 1);
    show(1224, on);
    show(1711, on);
}

void CBatteriaEvapView::ShowGeometryControls()
{
    CBatteriaEvapSect *s = coil();
    const bool visible = !s || s->TIPOSELEZIONE == 0;
    for (int id : {1014, 1015, 1016, 1027, 1023, 1024, 1025, 1026})
        show(id, visible);
}

void CBatteriaEvapView::ShowDimensionEdits()
{
    CBatteriaEvapSect *s = coil();
    if (!s || GetOptionValue(QStringLiteral("MODDIMMAC")) != 1)
        return;
    show(1081, s->DIMFT == 0);
    show(1266, s->DIMFT == 0);
    show(1082, s->DIMFT != 0);
    show(1269, s->DIMFT != 0);
    enable(1082, false);
    enable(1269, false);
}

void CBatteriaEvapView::OnSelChangeMaker()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    enable(1021, true);
    enable(1016, true);
    enable(1027, false);
    s->COSTRUTTORE = Combo(1238)->currentData().toInt();
    FillLists();
    if (m_pDoc)
        m_pDoc->UpdateAllViews(nullptr, 1124);
    const int maker = s->COSTRUTTORE;
    if (maker == 4) {
        s->DIMFT = 0;
        enable(1081, true);
        enable(1266, true);
        enable(1466, false);
        ShowDimensionEdits();
    } else if (GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1) {
        enable(1466, true);
    }
    s->Ranghi = -1;
    if (maker == 1) {
        s->DIMFT = u ? u->FUORITUTTO : 0;
        enable(1081, s->DIMFT == 0);
        enable(1266, s->DIMFT == 0);
        ShowDimensionEdits();
        show(1021, true);
        show(1033, true);
        enable(1027, true);
        enable(1466, (u && u->FUORITUTTO == 0) || GetOptionValue(QStringLiteral("SHOWOVERALLCOILFLAG")) == 1);
    }
    show(1199, maker == 1 || maker == 7);
    show(1034, maker == 1 || maker == 7);
    DoDataExchange(false);
    UpdateConnectionControls();
    OnCalculate();
}

void CBatteriaEvapView::OnSelChangeGeometry()
{
    FillGeometryLists();
    OnSelChangeFin();
}

void CBatteriaEvapView::OnSelChangeFin()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    const int t = Combo(1016)->currentIndex();
    const int f = Combo(1027)->currentIndex();
    const int p = Combo(1015)->currentIndex();
    const int g = Combo(1014)->currentData().toInt();
    QComboBox *fins = Combo(1027);
    // A fin position past the list's end leaves no fin selected.
    auto finAt = [fins](int position) { fins->setCurrentIndex(position < fins->count() ? position : -1); };
    if (s->COSTRUTTORE == 1) {
        const bool updating = m_updating;
        m_updating = true;
        if ((t == 3 || t == 4) && f < 4)
            finAt(f + 4);
        if (g == 1) {
            if ((p > 3 && f >= 1 && f <= 3) || (p > 4 && f == 0))
                finAt(f + 4);
        } else if (g == 2 || g == 13) {
            if (p > 3 && f <= 3)
                finAt(f + 4);
        } else if (g == 94) {
            if (p > 2 && f <= 3)
                finAt(f + 4);
        }
        m_updating = updating;
    }
    OnInputChanged();
}

void CBatteriaEvapView::OnSelChangeRefrigerant()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    if (s->COSTRUTTORE == 1 && Combo(1044)->currentData().toInt() == 16 && Combo(1016)->currentIndex() == 0)
        Combo(1016)->setCurrentIndex(1);
    if (s->COSTRUTTORE == 2) {
        // 3S's tubes follow the refrigerant (0.5 mm walls for R410A).
        const bool was = m_updating;
        m_updating = true;
        Fill3STubesFins();
        m_updating = was;
    }
    OnSelChangeFin();
}

void CBatteriaEvapView::OnSelChangeSelectionType()
{
    if (CBatteriaEvapSect *s = coil())
        s->TIPOSELEZIONE = Combo(1047)->currentData().toInt();
    ShowGeometryControls();
}

void CBatteriaEvapView::OnSelChangeSeparator()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    const int before = s->Separatore;
    s->Separatore = Combo(1161)->currentData().toInt();
    DoDataExchange(true);
    if (u)
        u->ResetPrice();
    recalcUnit();
    const auto dbmSeparator = [](int id) { return id == 40 || id == 41 || id == 42; };
    if (dbmSeparator(s->Separatore) || dbmSeparator(before))
        s->Ranghi = 0;
    if (u)
        u->UpdateViewsForSezione(s->m_nPosizione);
    CheckSeparatorVelocity();
}

void CBatteriaEvapView::OnAirFlowChanged()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    const QString text = Edit(1468)->text().trimmed();
    if (text.isEmpty()) {
        s->PORT = 0.0;
        DoDataExchange(false);
        return;
    }
    if (!text.endsWith(QLatin1Char('.')))
        DoDataExchange(true);
    OnInputChanged();
}

void CBatteriaEvapView::OnProvisionOnly()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    if (COffer *u = unit())
        u->ResetPrice();
    DoDataExchange(true);
    setText(1154, s->PREDISP ? uiText(167670) : QString());
    DoDataExchange(false);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

void CBatteriaEvapView::OnOverallDimensions()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    enable(1081, s->DIMFT == 0);
    enable(1266, s->DIMFT == 0);
    ShowDimensionEdits();
    if (COffer *u = unit())
        u->ResetPrice();
    OnCalculate();
}

void CBatteriaEvapView::OnInletFromUnit()
{
    CBatteriaEvapSect *s = coil();
    COffer *u = unit();
    if (!s || !u || u->IDMacchina <= 0 || !u->CALCOLATRATTAMENTI)
        return;
    DoDataExchange(true);
    // A cooling coil: the summer inlet, and the winter check inlet unless
    // a mixing section (15) feeds it.
    s->CalcInletAir(true, false);
    CBaseSect *before = u->GetSezione(s->m_nPosizione - 1);
    if (!before || before->m_nTipo != 15) {
        s->CalcInletAir(false, true);
        s->TRATINVERNO = 0;
    }
    DoDataExchange(false);
    if (s->IsCalcolata())
        OnCalculate();
}

// ---- input validation and maker messages ------------------------------------------------

bool CBatteriaEvapView::ValidateInput()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return false;
    COffer *u = unit();
    if (!s->m_bCalcolata) {
        message(uiText(47480));
        return false;
    }
    DoDataExchange(true);
    if (m_badField) {
        // A field that is not a number within its range.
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
    if (u && (s->BASE > u->GetBaseSect(pos) || s->ALT > u->GetUsableAltezzaAt(pos))) {
        message(uiText(700131));
        return false;
    }
    const bool outletAsked = s->TipoPotenza == 3;
    if ((outletAsked && s->ValoreSelezioneED >= s->Tgin) || s->Tlin > s->Tgin) {
        message(uiText(47470));
        return false;
    }
    if (s->Tgin >= 60.0) {
        message(uiText(30130));
        s->SetModified(true);
        return false;
    }
    s->SetModified(false);
    if (outletAsked && s->Tlin >= s->ValoreSelezioneED) {
        message(uiText(47470));
        return false;
    }
    if (s->Tlin >= s->TempCondensazione) {
        message(uiText(47490));
        return false;
    }
    if (s->PORT <= 0) {
        message(uiText(47620));
        return false;
    }
    // The tube wall rules of makers 5 and 6 come with their calculations.
    double tmin = -1e9, tmax = 1e9;
    if (typeLimits(tmin, tmax) && (s->Tgin > tmax || s->Tgin < tmin)) {
        QString text = uiText(90153);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f/+%.0f °C", tmin, tmax));
        message(text);
        s->SetModified(true);
        return false;
    }
    return true;
}

void CBatteriaEvapView::ShowMakerMessage(int code, int kind)
{
    CBatteriaEvapSect *s = coil();
    const int maker = s ? s->COSTRUTTORE : 1;
    switch (maker) {
    case 5:
        message(uiText(code >= 2 && code <= 13 ? 1140593 + code - 2 : code == 20 ? 1140605 : 1044000));
        return;
    case 6:
        message(uiText(qv::TpsErrorTextId(code)));
        return;
    case 8:
        message(uiText(947362));
        return;
    case 9:
        return;
    default:
        break;
    }
    (void)code;
    switch (kind) {
    case 2: message(uiText(47430)); return;
    case 3: message(uiText(47440)); return;
    case 4: message(uiText(47450)); return;
    case 5: message(uiText(47420)); return;
    case 6: message(uiText(47460)); return;
    case 7: message(uiText(47440) + QStringLiteral(". \n MIN=0.2 m/s MAX=3.0 m/s")); return;
    case 8: return;
    case 15: message(uiText(47590)); return;
    case 19: message(uiText(47580)); return;
    default: message(uiText(47410)); return;
    }
}

// ---- results display and separator check --------------------------------------------------

void CBatteriaEvapView::ShowResults()
{
    CBatteriaEvapSect *s = coil();
    if (!s || !s->IsCalcolata())
        return;
    COffer *u = unit();
    const QString symbol = u ? u->GetCurrencySymbol() : QString();
    setText(1046, s->DescrizioneBatteria);
    const bool tps = Combo(1238)->currentData().toInt() == 6;
    setText(1107, fmt("%.2f", s->Velliq));
    // A value the maker does not give (negative; TPS-IMP's drop and flow at 0)
    // is shown as not known.
    const auto known = [this](double v, const char *format, bool zeroUnknown) {
        return v < 0 || (zeroUnknown && v <= 0) ? QStringLiteral("-") : fmt(format, v);
    };
    setText(1109, known(s->DpLiq, "%.1f", tps));
    setText(1162, known(s->DPLIQC, "%.1f", false));
    // The mass flow as it is stored (three decimals) and printed.
    setText(1108, known(RoundToDecimals(RoundToDecimals(s->PORTATALIQKG, 3), 2), "%.2f", tps));
    setText(1110, fmt("%.2f", faceVelocity(*s)));
    CheckSeparatorVelocity();
    if (GetOptionValue(QStringLiteral("AVVISOBATTERIA")) != 1 && m_calcolo != 0) {
        const bool fast = u && s->Velgas > u->MAXVELAIR;
        s->SetCaptionTextId(fast ? 700140 : 0);
        UpdateTitle(0, fast);
    } else if (s->m_nIdCaption == 700130) {
        s->SetCaptionTextId(0);
        UpdateTitle(0, false);
    }
    if (m_nota) {
        const QString before = Label(1152)->text().trimmed();
        setText(1152, before.isEmpty() ? uiText(30316) : before + QStringLiteral("\n\n") + uiText(30316));
    }
    setText(1075, fmt("%.1f", s->DpAir));
    setText(1078, fmt("%.1f", s->FanCountedDrop()));
    setText(1076, QStringLiteral("%1 %2").arg(uiText(98083), fmt("%.1f", s->DpAirSecco)));
    setText(1566, QStringLiteral("Pa"));
    setText(1111, fmt("%.0f", s->PORT));
    setText(1067, QString::number(qint64(std::trunc(s->Potenza))));
    setText(1068, fmt("%.2f", RoundToDecimals(s->Potenza / 860.0, 2)));
    setText(1144, known(RoundToDecimals(s->Umgout, 2), "%.2f", false));
    setText(1052, fmt("%.1f", RoundToDecimals(s->Tgout, 2)));
    setText(1069, fmt("%.2f", RoundToDecimals(s->RappST, 2)));
    // The figures the printout gives and the page has no field of its own
    // for, in the printout's words.
    const auto printed = [s](int id) {
        QString text;
        s->GetReportVar(id, text);
        return text.trimmed();
    };
    setText(1791, printed(4001));
    setText(1793, printed(44));
    setText(1795, printed(336));
    setText(1797, printed(272));
    setText(1798, printed(26));
    setText(1147, QString::number(s->NBatt));
    setText(1070, fmt("%.1f", RoundToDecimals(s->Superficie, 1)));
    setText(1207, QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98084)), s->BaseBatteria, s->AltBatteria));
    setText(1684,
            QString::asprintf("%s %.0f x %.0f mm", qPrintable(uiText(98086)), s->LunghezzaTotale, s->AltezzaFuoriTutto));
    const bool was = m_updating;
    m_updating = true;
    writeNumber(1082, s->BaseBatteria, 0);
    writeNumber(1269, s->AltBatteria, 0);
    m_updating = was;
    QString price;
    if (s->IsUsoInterno() && COffer::s_optionAllowed && COffer::s_optionAllowed(1) && u) {
        double amount = s->PrezzoBatteria * u->GetMoltiplicatore(0);
        if (GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && u->cambio != 0.0)
            amount /= u->cambio;
        price = FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + symbol;
    }
    setText(1097, price);
}

void CBatteriaEvapView::CheckSeparatorVelocity()
{
    CBatteriaEvapSect *s = coil();
    if (!s)
        return;
    COffer *u = unit();
    CBaseSect *next = u ? u->FindSezioneAfter(s->m_nPosizione, 1) : nullptr;
    const int nextType = next ? next->m_nTipo : 0;
    const bool separatorNext = nextType == 42;
    const bool humidifierNext = nextType == 17 || nextType == 18 || nextType == 19;
    double warning = GetOptionValue(QStringLiteral("WARNING_VELSEPARATORE"));
    if (warning < 0)
        warning = 2.5;
    const double v = faceVelocity(*s);
    const double option = s->GetOption(QStringLiteral("MAXVELSEPARATORE"));
    double limit = std::fabs(option);
    if (limit > 1000)
        limit /= 1000.0;
    if (s->Separatore == 0 && s->RappST < 0.98 && v > warning && !humidifierNext && !separatorNext) {
        s->SetCaptionTextId(102750);
        UpdateTitle(0, true);
        if (v > limit) {
            s->SetCaptionTextId(102755);
            UpdateTitle(0, true);
            if (option > 0) {
                s->Ranghi = 0;
                m_calcolo = 0;
            }
        } else if (option > 1000) {
            s->SetCaptionTextId(0);
            UpdateTitle(0, true);
        }
        return;
    }
    s->SetCaptionTextId(u && u->SERIEMAC == 1 ? 0 : 131380);
    UpdateTitle(0, true);
}

// ---- following the air upstream ------------------------------------------------------

namespace {

template <class View> View *pageView(CBaseSect *section)
{
    auto *page = static_cast<QWidget *>(section->m_pPagina);
    if (!page)
        return nullptr;
    auto *view = qobject_cast<View *>(page);
    return view ? view : page->findChild<View *>();
}

// A calculated refrigerant coil whose air upstream changed since its rating
// takes that air as its page's "C° / %" takes it and is calculated again
// with the page's request, as its "Calcolo" would: the page shows and the
// printout prints the new rating (or, refused, no coil).
template <class View> bool followAir(View *view, CBatteriaSect *coil)
{
    static bool following = false;
    if (following || !view || !coil || !coil->AriaMonteCambiata())
        return false;
    following = true;
    {
        const qv::QuietBoxes quiet(QStringLiteral("Coil rated again on the air upstream"));
        // The page's controls hold the section (Calculate reads them).
        view->DoDataExchange(false);
        view->OnInletFromUnit();
    }
    // Rated (or refused) on this air: the next change of it counts.
    coil->FissaBaseIngresso();
    following = false;
    if (COffer *u = coil->m_pOffer)
        u->ResetPrice();
    return true;
}

} // namespace

bool qv::FollowUpstreamRefrigerantAir(CBaseSect *section)
{
    if (!section)
        return false;
    if (auto *dx = dynamic_cast<CBatteriaEvapSect *>(section))
        return followAir(pageView<CBatteriaEvapView>(section), dx);
    if (auto *cond = dynamic_cast<CBatteriaCondSect *>(section))
        return followAir(pageView<CBatteriaCondView>(section), cond);
    return false;
}
