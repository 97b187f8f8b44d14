/*
 * Shows a CUmidifVapore section with its air inlet and outlet, steam flow, Dx, producer choices
 * and air drops, and starts its calculations. DoDataExchange moves the values both ways: a
 * calculating handler saves the controls, lets the section work and loads the results back. The
 * humidifier kind decides which controls are visible, and AggiornaControlli applies it. In a
 * standard unit the flow comes from a list of fixed rows instead of typing. m_bInletTyped marks an
 * inlet typed but not saved, and m_bCalcolata decides between outlet numbers and a dash.
 */
#include "sections/humidifiers/ui/UmidifVaporeView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/DlgUmH2OPress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// The static hook s_text, when set, answers in place of the interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Text that is not a finite number answers the fallback. Callers pass the section's present value,
// so a blank edit changes nothing. No range is checked here.
double number(const QLineEdit *edit, double fallback)
{
    bool ok = false;
    QString t = edit->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : fallback;
}

void setNumber(QLineEdit *edit, double value)
{
    const QSignalBlocker block(edit);
    edit->setText(QString::number(value, 'f', 2));
}

// A value no item carries gives index -1 and a blank combo. DoDataExchange skips a blank combo
// when saving, so the section's value survives.
void selectByData(QComboBox *combo, int data)
{
    const QSignalBlocker block(combo);
    const int i = combo->findData(data);
    combo->setCurrentIndex(i);
}

// The makers of steam producers the installation lists (COSTRUTTORI flags 23 CAREL, 24 ELSTEAM).
void makerFlags(bool &carel, bool &elsteam)
{
    // Cleared first, so that a closed database, a failed query or an empty table answers false for
    // both. Only the first row of the table counts.
    carel = elsteam = false;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT FLAG23, FLAG24 FROM COSTRUTTORI"))) && q.next()) {
        carel = q.value(0).toInt() != 0;
        elsteam = q.value(1).toInt() != 0;
    }
}

} // namespace

// When set, OnCalcola calls it in place of CDlgUmH2OPress::Run. It must answer a QDialog result
// code, and only Accepted lets the calculation go on.
std::function<int(CUmidifVapore *, QWidget *)> CUmidifVaporeView::s_runHighPressureDialog;

void CUmidifVaporeView::MakerFlags(bool &carel, bool &elsteam) { makerFlags(carel, elsteam); }

CUmidifVaporeView::CUmidifVaporeView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The base class must have installed a grid layout by now, as the cast is not checked. The box
    // built here goes into its cell at row 4, column 1.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    // Controls are kept by id so that AggiornaControlli can switch them in groups.
    const auto edit = [&](int id, double lo, double hi, bool readOnly) {
        auto *e = new QLineEdit(box);
        auto *v = new QDoubleValidator(lo, hi, 2, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setReadOnly(readOnly);
        e->setObjectName(QStringLiteral("e%1").arg(id));
        m_controls.insert(id, e);
        return e;
    };
    const auto label = [&](int id, const QString &text) {
        auto *l = new QLabel(text, box);
        m_controls.insert(id, l);
        return l;
    };
    const auto combo = [&](int id) {
        auto *c = new QComboBox(box);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_controls.insert(id, c);
        return c;
    };
    m_tempIn = edit(1010, -50.0, 100.0, false);
    m_umRel = edit(1011, 0.0, 100.0, false);
    // The outlet edits are read-only: DoDataExchange loads them and does not save them.
    m_tempOut = edit(1012, -100.0, 200.0, true);
    m_umOut = edit(1013, 0.0, 100.0, true);
    m_editPortata = edit(1032, 0.0, 10000.0, false);
    m_editDx = edit(1033, 0.0, 50.0, false);
    m_cmbControllo = combo(1014);
    m_cmbStandard = combo(1015);
    m_cmbAlimentazione = combo(1016);
    m_cmbProduttore = combo(1547);
    m_btnCondizioni = new QPushButton(QStringLiteral("&C° / %"), box);
    // Two Calculate buttons share one handler, and AggiornaControlli leaves at most one of them
    // visible, depending on the kind.
    m_btnCalcola = new QPushButton(QStringLiteral("Calcolo"), box);
    m_btnCalcola2 = new QPushButton(QStringLiteral("Calcolo"), box);
    m_btnCalcola->setObjectName(QStringLiteral("b1145"));
    m_controls.insert(1144, m_btnCondizioni);
    m_controls.insert(1145, m_btnCalcola);
    m_controls.insert(1080, m_btnCalcola2);
    m_stampa = new QCheckBox(QStringLiteral("Stampa trattamenti"), box);
    m_controls.insert(1211, m_stampa);
    m_modello = label(1068, QString());

    int r = 0;
    g->addWidget(label(1183, QStringLiteral("Ingresso")), r, 0);
    g->addWidget(m_tempIn, r, 1);
    g->addWidget(m_umRel, r++, 2);
    g->addWidget(label(1184, QStringLiteral("Uscita")), r, 0);
    g->addWidget(m_tempOut, r, 1);
    g->addWidget(m_umOut, r++, 2);
    g->addWidget(label(1198, QStringLiteral("Produttore")), r, 0);
    g->addWidget(m_cmbStandard, r, 1);
    g->addWidget(m_cmbProduttore, r++, 2);
    g->addWidget(label(1195, QStringLiteral("Portata vapore")), r, 0);
    g->addWidget(m_editPortata, r, 1);
    g->addWidget(label(1196, QStringLiteral("kg/h")), r++, 2);
    g->addWidget(label(1199, QStringLiteral("Dx")), r, 0);
    g->addWidget(m_editDx, r++, 1);
    // The air drops the fan counts, as the printout gives them: the
    // humidifier's own and its separator's, each shown only when it has one.
    m_dropCaption = label(1971, uiText(97150));
    m_drop = label(1972, QString());
    m_separatorDrop = label(1973, QString());
    g->addWidget(m_dropCaption, r, 0);
    g->addWidget(m_drop, r++, 1);
    g->addWidget(m_separatorDrop, r++, 0, 1, 3);
    g->addWidget(label(1197, QStringLiteral("Tipo controllo")), r, 0);
    g->addWidget(m_cmbControllo, r++, 1);
    g->addWidget(label(1194, QStringLiteral("Tipo Produttore")), r, 0);
    g->addWidget(m_cmbAlimentazione, r++, 1);
    g->addWidget(m_modello, r++, 0, 1, 3);
    g->addWidget(m_stampa, r++, 0, 1, 3);
    g->addWidget(m_btnCondizioni, r, 0);
    g->addWidget(m_btnCalcola, r, 1);
    g->addWidget(m_btnCalcola2, r++, 2);
    layout->addWidget(box, 4, 1);

    // textEdited ignores setText, so the flag rises for typing and not when values are loaded.
    for (QLineEdit *e : {m_tempIn, m_umRel})
        connect(e, &QLineEdit::textEdited, this, [this] { m_bInletTyped = true; });
    connect(m_btnCalcola, &QPushButton::clicked, this, &CUmidifVaporeView::OnCalcola);
    connect(m_btnCalcola2, &QPushButton::clicked, this, &CUmidifVaporeView::OnCalcola);
    connect(m_btnCondizioni, &QPushButton::clicked, this, &CUmidifVaporeView::OnCondizioni);
    // activated reports a choice made by the user, not setCurrentIndex, so filling or loading the
    // combos does not start a calculation.
    connect(m_cmbControllo, qOverload<int>(&QComboBox::activated), this, &CUmidifVaporeView::OnControlloChanged);
    connect(m_cmbStandard, qOverload<int>(&QComboBox::activated), this, &CUmidifVaporeView::OnStandardChanged);
    connect(m_cmbAlimentazione, qOverload<int>(&QComboBox::activated), this, &CUmidifVaporeView::OnAlimentazioneChanged);
    connect(m_cmbProduttore, qOverload<int>(&QComboBox::activated), this, &CUmidifVaporeView::OnProduttoreChanged);
}

// Null when there is no section or it is of another class, so callers have to test it.
CUmidifVapore *CUmidifVaporeView::sezione() const { return dynamic_cast<CUmidifVapore *>(m_pSezione); }

QWidget *CUmidifVaporeView::control(int id) const { return m_controls.value(id); }

// Without a section or an offer the unit counts as not standard.
bool CUmidifVaporeView::standardUnit() const
{
    return m_pSezione && m_pSezione->m_pOffer && m_pSezione->m_pOffer->m_bStandard != 0;
}

void CUmidifVaporeView::setCaption(int textId)
{
    if (m_pSezione)
        m_pSezione->SetCaptionTextId(textId);
    UpdateTitle(0, m_bTitleActive);
}

// The order matters: the combos are filled first, because loading selects a value by searching the
// items. Then the controls that depend on the kind are hidden, AggiornaControlli brings back those
// the kind needs, and the values are loaded.
void CUmidifVaporeView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    CUmidifVapore *s = sezione();
    const QString calc = QStringLiteral("Calcolo");
    m_btnCalcola->setText(calc);
    m_btnCalcola2->setText(calc);
    // A blank translation keeps the caption given in the constructor.
    for (auto [id, text] : {std::pair{1198, 168400}, {1197, 10500}, {1195, 10510}, {1183, 400012}, {1184, 400013}})
        if (auto *l = qobject_cast<QLabel *>(control(id)); l && !uiText(text).trimmed().isEmpty())
            l->setText(uiText(text));
    m_modello->clear();
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    m_btnCalcola->setFont(heavy);
    m_btnCondizioni->setFont(heavy);
    {
        const QSignalBlocker b1(m_cmbControllo), b2(m_cmbAlimentazione), b3(m_cmbProduttore);
        m_cmbControllo->clear();
        // The section stores the item data, not the position: the third item has index 2 but
        // stores 3.
        m_cmbControllo->addItem(uiText(10460), 0);
        m_cmbControllo->addItem(uiText(10470), 1);
        m_cmbControllo->addItem(uiText(10475), 3);
        m_cmbAlimentazione->clear();
        m_cmbAlimentazione->addItem(uiText(168410), 1);
        m_cmbAlimentazione->addItem(uiText(168420), 2);
        m_cmbProduttore->clear();
        // When both makers are listed the first one is preset; the second is preset only when it
        // stands alone. An option value other than -1 overrides either.
        bool carel = false, elsteam = false;
        makerFlags(carel, elsteam);
        if (s && carel) {
            m_cmbProduttore->addItem(QStringLiteral("CAREL"), 0);
            s->Costruttore = 0;
        }
        if (s && elsteam) {
            m_cmbProduttore->addItem(QStringLiteral("ELSTEAM"), 1);
            if (!carel)
                s->Costruttore = 1;
        }
        const double forced = opt("DITTAPRODUTTORE");
        if (s && forced != -1.0)
            s->Costruttore = qint16(forced);
    }
    for (int id : {1014, 1195, 1032, 1196, 1080, 1199, 1033, 1016, 1194, 1068})
        if (QWidget *w = control(id))
            w->hide();
    m_btnCalcola->show();
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    if (u && u->m_bTemplate && u->TIPOMACTEMPLATE == 2)
        m_btnCondizioni->setEnabled(false);
    if (s) {
        AggiornaControlli(s->Kind());
        // A standard unit offers the standard humidifiers of its size at once;
        // a section that has its steam flow (a reopened one) keeps it.
        if (s->Kind() == CUmidifVapore::KindProducer && standardUnit() && s->PortataVapore <= 0.0)
            applyStandard();
    }
    // Loads after applyStandard, so that the flow it took from the standard row reaches the edit.
    DoDataExchange(false);
    // A calculated section (a reopened one too) names its producers.
    if (s && s->IsCalcolata())
        showModel();
}

// Saving skips a combo without a selection and an edit without a number, so the section keeps what
// it had. Loading overwrites the inlet edits and clears m_bInletTyped, so a handler that wants the
// typed inlet has to save before it loads.
void CUmidifVaporeView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    if (save) {
        s->PortataVapore = number(m_editPortata, s->PortataVapore);
        s->DeltaX = number(m_editDx, s->DeltaX);
        if (m_cmbControllo->currentIndex() >= 0)
            s->TipoControllo = m_cmbControllo->currentData().toInt();
        // The position is stored here, not item data, because it indexes the standard rows.
        if (m_cmbStandard->currentIndex() >= 0)
            s->PosComboProduttori = m_cmbStandard->currentIndex();
        if (m_cmbAlimentazione->currentIndex() >= 0)
            s->TipoProduttore = m_cmbAlimentazione->currentData().toInt();
        if (m_cmbProduttore->currentIndex() >= 0)
            s->Costruttore = qint16(m_cmbProduttore->currentData().toInt());
        // The inlet edits show the section's inlet; only the air the user
        // typed there replaces it, and it stands until the air upstream
        // changes.
        if (m_bInletTyped) {
            s->TempIn = number(m_tempIn, s->TempIn);
            // The humidity is limited to 0 to 100, so a typed 120 becomes 100; the temperature is
            // taken as typed.
            s->UmRel = std::clamp(number(m_umRel, s->UmRel), 0.0, 100.0);
            s->FissaBaseIngresso();
            // Once the typed air is stored, later saves must not write the display text back over
            // the inlet: a section value of 20.004 is shown as 20.00 and would lose its last
            // digits.
            m_bInletTyped = false;
        }
        s->StampaTrattamenti = m_stampa->isChecked() ? 1 : 0;
        return;
    }
    m_bInletTyped = false;
    setNumber(m_editPortata, s->PortataVapore);
    setNumber(m_editDx, s->DeltaX);
    selectByData(m_cmbControllo, s->TipoControllo);
    {
        const QSignalBlocker block(m_cmbStandard);
        // The stored position can lie beyond the list, as it does while the list is empty; the
        // combo is then left blank.
        m_cmbStandard->setCurrentIndex(s->PosComboProduttori < m_cmbStandard->count() ? s->PosComboProduttori : -1);
    }
    selectByData(m_cmbAlimentazione, s->TipoProduttore);
    selectByData(m_cmbProduttore, s->Costruttore);
    setNumber(m_tempIn, s->TempIn);
    setNumber(m_umRel, s->UmRel);
    // The outlet is the answer of a calculation: "-" while there is none
    // (before the first, or after one that was refused).
    if (s->m_bCalcolata) {
        setNumber(m_tempOut, s->TempOut);
        setNumber(m_umOut, s->UmOut);
    } else {
        const QSignalBlocker b1(m_tempOut), b2(m_umOut);
        m_tempOut->setText(QStringLiteral("-"));
        m_umOut->setText(QStringLiteral("-"));
    }
    const QSignalBlocker block(m_stampa);
    m_stampa->setChecked(s->StampaTrattamenti != 0);
    showDrops();
}

// Splits the section's total drop into the separator's share and the rest: a total of 85.0 with
// 25.0 for the separator shows 60.0 and 25.0. Without a calculation both are 0 and their lines
// disappear.
void CUmidifVaporeView::showDrops()
{
    CUmidifVapore *s = sezione();
    double own = 0.0, separator = 0.0;
    if (s && s->m_bCalcolata) {
        // Called before PerditaSeparatore is read, the same order the printed separator page
        // follows; keep it that way.
        const double total = s->GetPerditaCarico(0);
        separator = s->PerditaSeparatore;
        own = total - separator;
    }
    // Below 0.05 the one-decimal text would read 0.0, so the row is hidden: 0.04 is dropped, 0.06
    // shows as 0.1. The absolute value lets a negative drop show too.
    const bool hasOwn = std::abs(own) >= 0.05;
    m_drop->setText(hasOwn ? QString::asprintf("%.1f", own) : QString());
    m_dropCaption->setVisible(hasOwn);
    m_drop->setVisible(hasOwn);
    QString line;
    if (separator > 0.0) {
        line = uiText(95865);
        line.replace(QLatin1String("(V1)"), QString::asprintf("%.1f", separator));
    }
    m_separatorDrop->setText(line);
    m_separatorDrop->setVisible(!line.isEmpty());
}

// Takes the kind as a parameter, so OnSectionGridChanged can pass the one just chosen in the grid.
// It also writes to the section: for producer, mains and high pressure in a standard unit it sets
// TipoProduttore to 2 and marks the result valid. A caller that may have to refuse the result must
// do so after this call.
void CUmidifVaporeView::AggiornaControlli(int kind)
{
    CUmidifVapore *s = sezione();
    const auto show = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (QWidget *w = control(id))
                w->setVisible(on);
    };
    if (kind == CUmidifVapore::KindProducer) {
        // With one maker or none there is nothing to choose, so the combo stays hidden.
        m_cmbProduttore->setVisible(m_cmbProduttore->count() > 1);
    } else {
        m_cmbProduttore->hide();
        if (kind != CUmidifVapore::KindMains && kind != CUmidifVapore::KindHighPressure) {
            show({1199, 1033, 1195, 1032, 1196, 1080, 1194, 1016, 1197, 1014}, false);
            m_btnCalcola->show();
        }
    }
    if (kind == CUmidifVapore::KindProducer || kind == CUmidifVapore::KindMains || kind == CUmidifVapore::KindHighPressure) {
        // The groups are shown for the kind first and then narrowed for a standard unit, so these
        // calls cannot be reordered.
        show({1195, 1032, 1196, 1080, 1199, 1033}, true);
        m_btnCalcola->hide();
        show({1194, 1016}, kind == CUmidifVapore::KindProducer);
        show({1197, 1014}, false);
        if (standardUnit()) {
            show({1016, 1198}, false);
            selectByData(m_cmbAlimentazione, 2);
            if (s)
                s->TipoProduttore = 2;
            const bool on = kind != CUmidifVapore::KindMains;
            show({1198, 1015, 1032, 1033, 1196, 1199, 1195, 1080, 1068}, on);
            if (s)
                s->RisultatoValido = true;
        }
    }
    // Flow and Dx are open for typing only where nothing else supplies them: a standard unit uses
    // its rows, and high pressure has its own dialog.
    const bool editable = !standardUnit() && kind != CUmidifVapore::KindHighPressure;
    m_editPortata->setEnabled(editable);
    m_editDx->setEnabled(editable);
}

// Fills the list from the section's standard rows and takes the flow of the selected one. Column 1
// is the flow and column 2 the name; a row without a name shows its flow, such as "30 kg/h". A
// position outside the list falls back to 0, and without rows the flow stays as it was.
void CUmidifVaporeView::applyStandard()
{
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    m_rows = s->StandardRows();
    {
        const QSignalBlocker block(m_cmbStandard);
        m_cmbStandard->clear();
        for (const QList<QVariant> &row : std::as_const(m_rows))
            m_cmbStandard->addItem(row.value(2).toString().isEmpty() ? QStringLiteral("%1 kg/h").arg(row.value(1).toInt())
                                                                     : row.value(2).toString());
        if (s->PosComboProduttori < 0 || s->PosComboProduttori >= m_rows.size())
            s->PosComboProduttori = 0;
        m_cmbStandard->setCurrentIndex(m_rows.isEmpty() ? -1 : s->PosComboProduttori);
    }
    if (!m_rows.isEmpty())
        s->PortataVapore = m_rows.at(s->PosComboProduttori).value(1).toDouble();
}

// Announces new results to the main window and, when there is a document, to the fan views for
// this section's position.
void CUmidifVaporeView::afterCalculation()
{
    CUmidifVapore *s = sezione();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    if (s && m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

// Saves the controls, renews the inlet if the air upstream has changed, and treats the result as
// invalid until the calculation says otherwise. High pressure goes through its dialog and leaves
// early. For the other kinds the Esito from Calcola tells which message and caption to show and
// whether the calculation stopped.
void CUmidifVaporeView::OnCalcola()
{
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    setCaption(0);
    m_modello->hide();
    DoDataExchange(true);
    // The air that reaches the section now, unless the user typed another.
    if (s->m_pOffer && s->m_pOffer->CALCOLATRATTAMENTI != 0 && s->AriaMonteCambiata())
        s->CalcIngressoAria();
    s->RisultatoValido = false;
    const int kind = s->Kind();
    if (kind == CUmidifVapore::KindHighPressure) {
        const int answer = s_runHighPressureDialog ? s_runHighPressureDialog(s, this) : CDlgUmH2OPress::Run(s, this);
        if (answer == QDialog::Accepted) {
            if (s->m_pOffer)
                s->m_pOffer->ResetPrice();
            // The dialog's OK confirms the outlet but does not select a model, so the selection
            // runs here, before the values are loaded.
            s->CalcolaHumifog();
            DoDataExchange(false);
            afterCalculation();
        }
        return;
    }
    const CUmidifVapore::Esito e = s->Calcola();
    // A ready text takes precedence over a message id, so at most one box appears here.
    if (!e.testo.isEmpty())
        AfxMessageBox(e.testo, MB_OK);
    else if (e.messaggio)
        AfxMessageBox(uiText(e.messaggio), MB_OK);
    if (e.caption)
        setCaption(e.caption);
    // Loads after a stop as well, so the outlet edits follow m_bCalcolata; the model line and the
    // announcement are left out in that case.
    DoDataExchange(false);
    if (!e.fermato)
        showModel();
    UpdateTitle(0, m_bTitleActive);
    if (!e.fermato)
        afterCalculation();
}

// Names the models of the two circuits, joined as "A + B" when the second has one. It needs the
// producer kind, a model in the first circuit, and either the option at 1 or a standard unit. If
// one is missing it returns without hiding an older line, which OnCalcola and showEvent do before
// they call it.
void CUmidifVaporeView::showModel()
{
    CUmidifVapore *s = sezione();
    if (!s || s->Kind() != CUmidifVapore::KindProducer || s->ModelliCircuito[0].isEmpty() ||
        !(int(opt("MOSTRAMODELLOCAREL")) == 1 || standardUnit()))
        return;
    QString text = QStringLiteral("%1: %2").arg(uiText(95000), s->ModelliCircuito[0]);
    if (!s->ModelliCircuito[1].isEmpty())
        text += QStringLiteral(" + ") + s->ModelliCircuito[1];
    m_modello->setText(text);
    m_modello->show();
}

// Renews the inlet and recomputes the outlet without going through Calcola. It does nothing unless
// the offer has CALCOLATRATTAMENTI set.
void CUmidifVaporeView::OnCondizioni()
{
    CUmidifVapore *s = sezione();
    COffer *u = s ? s->m_pOffer : nullptr;
    if (!s || !u || u->CALCOLATRATTAMENTI == 0)
        return;
    setCaption(0);
    DoDataExchange(true);
    s->CalcIngressoAria();
    const int kind = s->Kind();
    // Replaces the flow just saved from its edit, so here Dx leads and the flow follows.
    s->PortataVapore = s->PortataDaDeltaX();
    // Runs before the outlet is computed because it can mark a standard unit's result valid, and a
    // refusal below has to be able to withdraw that.
    AggiornaControlli(kind);
    // With no humidifier the air leaves as it entered.
    if (kind == CUmidifVapore::KindNone) {
        s->TempOut = s->TempIn;
        s->UmOut = s->UmRel;
    } else if (kind == CUmidifVapore::KindHighPressure) {
        s->SetModified(false);
        if (!s->CalcUscitaAdiabatica(true)) {
            s->SetModified(true);
            s->RisultatoValido = false;
        }
    } else if (kind == CUmidifVapore::KindMains || kind == CUmidifVapore::KindProducer) {
        s->SetModified(false);
        // The outlet on the new inlet, or none: a refused one leaves the
        // section uncalculated, as a refused Calculate does.
        if (s->CalcUscitaVapore()) {
            s->m_bCalcolata = 1;
        } else {
            setCaption(400008);
            s->SetModified(true);
            s->RisultatoValido = false;
            s->m_bCalcolata = 0;
        }
    }
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    UpdateTitle(0, m_bTitleActive);
    // Loaded last, since m_bCalcolata, settled above, chooses between outlet numbers and "-".
    DoDataExchange(false);
}

// Serves the control, supply and maker combos alike, because DoDataExchange saves all three in one
// pass.
void CUmidifVaporeView::OnControlloChanged()
{
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    DoDataExchange(true);
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    OnCalcola();
}

void CUmidifVaporeView::OnStandardChanged()
{
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    DoDataExchange(true);
    const int i = m_cmbStandard->currentIndex();
    s->PosComboProduttori = i;
    if (i >= 0 && i < m_rows.size())
        s->PortataVapore = m_rows.at(i).value(1).toDouble();
    // The chosen row's flow must be in its edit before OnCalcola, which saves the edits again. If
    // the edit still read 10.00 after a row of 30 was picked, that save would bring back 10.
    DoDataExchange(false);
    OnCalcola();
}

void CUmidifVaporeView::OnAlimentazioneChanged() { OnControlloChanged(); }

void CUmidifVaporeView::OnProduttoreChanged() { OnControlloChanged(); }

// Rows count from 1, and a row outside the grid goes straight to the base class. Accessory 78
// holds the humidifier kind: its value id is used as the kind, so a change there switches the
// controls and recalculates. Other accessories are passed to the section and then to the base
// class.
int CUmidifVaporeView::OnSectionGridChanged(int row, int value)
{
    CUmidifVapore *s = sezione();
    if (!s || row < 1 || row > m_grid->Logic().RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    const int accessory = m_grid->Logic().Row(row).accessoryId;
    const int chosen = m_grid->Logic().Row(row).valueId;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    // Accessory 80 is the steam kind's droplet separator. Its drop counts for the fan, so the fan
    // views are updated.
    if (accessory == 80 && m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    if (accessory != 78) {
        s->OnAccessorioChanged(accessory, chosen);
        return CBaseGrid::OnSectionGridChanged(row, value);
    }
    // Stays invalid until a branch below, or AggiornaControlli in a standard unit, marks it valid
    // again.
    s->RisultatoValido = false;
    s->OnAccessorioChanged(accessory, chosen);
    s->SetCaptionTextId(-1);
    DoDataExchange(true);
    AggiornaControlli(chosen);
    // Without air flow nothing is calculated and the caption id stays at -1.
    const bool air = s->PortataSezione() != 0.0;
    if (air) {
        // Choosing high pressure in the grid calculates with the values the section already holds
        // and does not open the dialog. The result is valid when the selection answers code 0 and
        // the flag is set by then.
        if (chosen == CUmidifVapore::KindHighPressure) {
            s->CalcUscitaAdiabatica(true);
            s->CalcolaHumifog();
            s->RisultatoValido = s->RisultatiHumifog.value(25).toDouble() == 0.0 && s->RisultatoValido;
        } else if (chosen == CUmidifVapore::KindMains || chosen == CUmidifVapore::KindProducer) {
            if (!standardUnit()) {
                OnCalcola();
            } else if (chosen == CUmidifVapore::KindProducer) {
                s->PosComboProduttori = 0;
                applyStandard();
                OnCalcola();
            } else {
                // Mains in a standard unit is not calculated here; it counts as valid with
                // NumDistributori1 at 0.
                s->NumDistributori1 = 0;
                s->RisultatoValido = true;
            }
        } else {
            OnCalcola();
        }
        if (chosen == CUmidifVapore::KindNone)
            s->CalcUscitaAdiabatica(true);
        DoDataExchange(false);
        s->SetCaptionTextId(0);
    }
    UpdateTitle(0, m_bTitleActive);
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    // The base class's answer is not used: a change of kind that gets this far answers 1.
    CBaseGrid::OnSectionGridChanged(row, value);
    return 1;
}

// Hints 4 and 5 set the controls for the kind and may rate a standard producer. 14 and 1045 save
// the controls into the section, 1056 reloads them, and 1059 renews the inlet first. While the
// offer or its sections are loading, no standard row is applied.
void CUmidifVaporeView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CBaseGrid::OnUpdate(sender, hint, record);
    CUmidifVapore *s = sezione();
    if (!s)
        return;
    COffer *u = s->m_pOffer;
    const bool loading = u && (u->CaricamentoSezioni || u->m_bCaricamento);
    switch (hint) {
    case 4: {
        AggiornaControlli(s->Kind());
        // A standard unit's producer, just placed in the unit (the hint names
        // its position), takes its size's standard humidifier and is rated at
        // once on the air it gets; a refused rating leaves it uncalculated.
        const auto *obj = dynamic_cast<const CHintObj *>(record);
        // The hint carries the position plus 2, so a section at position 3 answers to 5; the value
        // 2 is accepted at any position.
        if (!loading && standardUnit() && s->Kind() == CUmidifVapore::KindProducer && obj
            && (obj->value == 2 || obj->value == s->m_nPosizione + 2)) {
            applyStandard();
            OnCalcola();
        }
        DoDataExchange(false);
        break;
    }
    case 5: {
        AggiornaControlli(s->Kind());
        const int kind = s->Kind();
        if (kind == CUmidifVapore::KindProducer && standardUnit()) {
            // A loaded section keeps the producer and flow it was saved with.
            if (!loading) {
                applyStandard();
                if (!s->IsCalcolata())
                    OnCalcola();
            }
        } else if (standardUnit()) {
            s->RisultatoValido = true;
        }
        DoDataExchange(false);
        // The model line is not part of DoDataExchange, so it is brought back separately.
        if (s->IsCalcolata())
            showModel();
        break;
    }
    case 1056:
        DoDataExchange(false);
        break;
    case 14:
    case 1045:
        DoDataExchange(true);
        break;
    case 1059:
        if (u && u->CALCOLATRATTAMENTI) {
            s->CalcIngressoAria();
            DoDataExchange(false);
        }
        break;
    default:
        break;
    }
}

// Brings the view up to date if the section changed while it was hidden. An inlet typed but not
// saved ends this at once, since loading would overwrite it.
void CUmidifVaporeView::showEvent(QShowEvent *event)
{
    CBaseGrid::showEvent(event);
    CUmidifVapore *s = sezione();
    if (!s || m_bInletTyped)
        return;
    s->SeguiAriaMonte();
    // Compares texts in the format setNumber writes, so 20.001 against a shown 20.00 causes no
    // reload. Skipping the reload also keeps a flow or Dx that was typed but not saved.
    const auto shown = [](const QLineEdit *e, double v) { return e->text() == QString::number(v, 'f', 2); };
    const bool outlet = s->m_bCalcolata ? shown(m_tempOut, s->TempOut) && shown(m_umOut, s->UmOut)
                                        : m_tempOut->text() == QStringLiteral("-") && m_umOut->text() == QStringLiteral("-");
    if (shown(m_tempIn, s->TempIn) && shown(m_umRel, s->UmRel) && outlet)
        return;
    DoDataExchange(false);
    m_modello->hide();
    if (s->IsCalcolata())
        showModel();
    UpdateTitle(0, m_bTitleActive);
}

// Handles two messages itself and leaves the rest to the base class. For the title message wParam
// must carry a QWidget pointer.
bool CUmidifVaporeView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    if (message == OWNMSG_WINDOWS_UPDATETITLE) {
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    }
    if (message == OWNMSG_WINDOWS_REFRESHVIEW) {
        // Four zeros are taken as a section without air values, so the inlet is fetched now. An
        // inlet of 0 °C with 80 % humidity does not match and is left alone.
        if (CUmidifVapore *s = sezione(); s && s->TempIn == 0.0 && s->UmRel == 0.0 && s->TempOut == 0.0 && s->UmOut == 0.0) {
            s->CalcIngressoAria();
            DoDataExchange(false);
        }
        result = 1;
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}
