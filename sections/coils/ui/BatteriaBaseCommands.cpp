// The water coil page's small commands: the fin rules of each maker, the
// droplet separator, the inlet air from the unit's treatments, the check
// boxes, the air-flow edit, Enter, the check of the chosen coil at other
// conditions and the notes a calculation leaves on the caption.

#include "offer/MasterRows.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include "app/CTADoc.h"
#include "calc/AirMix.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/UnitTreatment.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "platform/ProgramMessages.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cmath>

namespace {

QString uiText(int id)
{
    return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
}

// A fin item's kind (upper 16 bits) and thickness in mm (lower 16 bits, in
// thousandths), the thickness rounded to two decimals.
int finKind(int data) { return (data >> 16) & 0xFFFF; }
double finThickness(int data) { return RoundToDecimals((data & 0xFFFF) / 1000.0, 2); }

double pitchNumber(const QString &text)
{
    return QLocale::c().toDouble(text.section(QLatin1Char(' '), 0, 0));
}

} // namespace

bool qv::MixCoilInletAir(COffer &u)
{
    return UpdateCoilInletAir(u);
}

namespace {

// The check page the winter/summer check of a coil page talks to: the
// coil page's own controls and caption.
class PageCheck : public qv::CoilCheckPage {
public:
    explicit PageCheck(CBatteriaBaseView &page) : m_page(page) {}
    void LoadControls() override { m_page.DoDataExchange(false); }
    void ShowWarning(const QString &text) override { warning = text; }
    void SetLiquidVelocity(double) override {}
    QString warning;

private:
    CBatteriaBaseView &m_page;
};

} // namespace

void CBatteriaBaseView::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next control of the page; it never presses the
    // default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CBatteriaBaseView::OnFinChanged()
{
    if (!coil())
        return;
    ApplyFinRules();
    OnInputChanged();
}

void CBatteriaBaseView::ApplyFinRules()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    const int g = Combo(1014)->currentData().toInt();
    QComboBox *pitch = Combo(1015), *tube = Combo(1016), *fin = Combo(1027);
    const int P = pitch->currentIndex(), T = tube->currentIndex(), F = fin->currentIndex();
    const double p = pitchNumber(pitch->currentText());
    const int data = fin->currentData().isValid() ? fin->currentData().toInt() : -1;
    const int k = data >= 0 ? finKind(data) : -1;
    const double t = data >= 0 ? finThickness(data) : 0.0;
    // The first fin item the test accepts, selected; none: no selection.
    const auto selectFirst = [&](const auto &accept) {
        int found = -1;
        for (int i = 0; i < fin->count() && found < 0; ++i) {
            const int d = fin->itemData(i).toInt();
            if (accept(finKind(d), finThickness(d)))
                found = i;
        }
        fin->setCurrentIndex(found);
        s->DatoAletta = found >= 0 ? fin->itemData(found).toInt() : -1;
    };
    switch (s->COSTRUTTORE) {
    case 1: {
        // The thicker fin of the same kind (four items on) for the tubes
        // and pitches that need it.
        if (DbmNeedsThickerFin(g, P, T, F))
            fin->setCurrentIndex(F + 4 < fin->count() ? F + 4 : -1);
        break;
    }
    case 5:
        if (p < 2 && t > 0.11)
            selectFirst([k](int kind, double th) { return kind == k && th <= 0.11; });
        else if (p > 3.2 && t < 0.18)
            selectFirst([k](int kind, double th) { return th >= 0.18 && (kind == k || k == 2); });
        break;
    case 6:
        if (p > 3.2 && t < 0.2)
            selectFirst([k](int kind, double th) { return th >= 0.2 && (kind == k || k == 1 || k == 2); });
        break;
    case 7:
        if (p < 2 && s->m_nTipo != 4) {
            s->PassoAlette = 2;
            selectPitchNumber(2);
        }
        if (p > 5 && g == 2) {
            s->PassoAlette = 5;
            selectPitchNumber(5);
        }
        break;
    default:
        break;
    }
    // The section keeps what the page now shows.
    const int kept = s->DatoAletta;
    DoDataExchange(true);
    if (s->COSTRUTTORE == 5 || s->COSTRUTTORE == 6)
        s->DatoAletta = kept;
}

std::vector<CBatteriaBaseView::SeparatorRow> CBatteriaBaseView::SeparatorRows()
{
    std::vector<SeparatorRow> rows{{0, 18000, 0, 0, 0.0}};
    // The separators of the machines database, read once while its file stays the same.
    QList<QSqlRecord> separators;
    if (qv::masterRows(QSqlDatabase::database(g_dsMacchine.connectionName()),
                       QStringLiteral("SELECT IDSEPARATORE, IDTESTO, CODICEDP, IDTESTOSTAMPA, INGOMBRO FROM "
                                      "[SEPARATORIBATTERIE] ORDER BY IDSEPARATORE"),
                       {}, separators))
        for (const QSqlRecord &r : std::as_const(separators))
            rows.push_back({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt(),
                            r.value(4).toDouble()});
    return rows;
}

void CBatteriaBaseView::FillSeparatorList()
{
    QComboBox *c = Combo(1161);
    c->clear();
    // Item data: the separator id; the separator's pressure-drop code, print
    // text and depth go with it for the section.
    for (const SeparatorRow &row : SeparatorRows()) {
        c->addItem(uiText(row.text), row.id);
        if (row.id > 0)
            c->setItemData(c->count() - 1, QList<QVariant>{row.dpCode, row.printText, row.depth}, Qt::UserRole + 1);
    }
    const int standard = int(GetOptionValue(QStringLiteral("MATSEPARATORESTD")));
    c->setCurrentIndex(std::max(0, int(c->findData(standard))));
}

void CBatteriaBaseView::OnSeparatorChanged()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    const int id = Combo(1161)->currentData().isValid() ? Combo(1161)->currentData().toInt() : 0;
    s->Separatore = std::max(0, id);
    DoDataExchange(true);
    if (COffer *u = unit())
        u->ResetPrice();
    recalcUnit();
    const auto sized = [](int v) { return v == 40 || v == 41 || v == 42; };
    if (sized(s->Separatore) || sized(s->SeparatoreStd))
        s->Ranghi = 0;   // the calculation sizes these separators: calculate again
    else if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    AppendResultNotes();
}

void CBatteriaBaseView::OnInletFromTreatments()
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    bool winterCheck = false;
    if (!takeInletFromTreatments(&winterCheck))
        return;
    // Asked for, the treatments' air replaces the unit's design air too.
    s->m_bIngressoProgetto = false;
    if (s->IsCalcolata())
        OnCalculate();
    // A cooling coil's two treatment pairs: its summer outlet, and the
    // winter one of its check at the winter inlet just taken (when the unit
    // checks its cooling coils in winter or the coil has a check tab).
    if (winterCheck && s->IsCalcolata() && s->Ranghi > 0 && s->m_bEsitoCalcolo) {
        u->UscitaTrattamento1[0] = s->Tgout;
        u->UscitaTrattamento1[1] = s->Umgout;
        if (u->VERIFICAFREDDA != 0 || GetOptionValue(QStringLiteral("BATTERIAVER")) == 1) {
            CalcVerifica(false);
            reloadCheckTabs();
        }
    }
}

void CBatteriaBaseView::reloadCheckTabs()
{
    // The check tab shows the check members as they now are (and so never
    // writes its old ones back).
    for (CBatteriaVerificaPage *check : window()->findChildren<CBatteriaVerificaPage *>())
        if (check->m_pSezione == m_pSezione)
            qv::SendProgramMessage(check, OWNMSG_WINDOWS_RELOADVIEW, 0, 0);
}

bool CBatteriaBaseView::takeInletFromTreatments(bool *winterCheck)
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    if (!s || !u || u->IDMacchina <= 0 || u->CALCOLATRATTAMENTI == 0)
        return false;
    DoDataExchange(true);
    const InletTaken taken = TakeInletAlone(*s, [this] { DoDataExchange(true); });
    if (taken == InletTaken::OutOfRange) {
        showMakerNote(uiText(944501));
        return false;
    }
    if (taken == InletTaken::WithWinterCheck) {
        if (winterCheck)
            *winterCheck = true;
        reloadCheckTabs();
    }
    DoDataExchange(false);
    return true;
}

CBatteriaBaseView::InletTaken CBatteriaBaseView::TakeInletAlone(CBatteriaSect &section,
                                                                const std::function<void()> &readFields)
{
    CBatteriaSect *s = &section;
    COffer *u = s->m_pOffer;
    if (!u || u->IDMacchina <= 0 || u->CALCOLATRATTAMENTI == 0)
        return InletTaken::None;
    // The air the unit's treatments bring to the coils.
    if (!qv::MixCoilInletAir(*u))
        return InletTaken::OutOfRange;
    // From now on the coil follows the air of the sections before it.
    s->m_bIngressoDato = false;
    InletTaken taken = InletTaken::Taken;
    if (s->TipoCalcolo == 2) {
        if (readFields)
            readFields();
        s->CalcInletAir(true, false);
        const QList<CBaseSect *> &list = u->Sezioni();
        const int pos = s->m_nPosizione;
        CBaseSect *before = pos >= 2 && pos - 2 < list.size() ? list.at(pos - 2) : nullptr;
        if (!before || before->m_nTipo != 15) {
            s->CalcInletAir(false, true);
            s->TRATINVERNO = 0;
            taken = InletTaken::WithWinterCheck;
        }
    } else if (s->TipoCalcolo == 1) {
        s->GetUpstreamSection();
        s->TRATINVERNO = 1;
        if (s->PostRiscaldamento) {
            s->CalcInletAir(u->CALCOLOPOST == 0, false);
            s->TRATINVERNO = u->CALCOLOPOST;
        } else {
            s->CalcInletAir(false, false);
            s->TRATINVERNO = 1;
        }
    }
    // The coil is rated on this air: it follows when the air changes.
    s->FissaBaseIngresso();
    return taken;
}

void CBatteriaBaseView::OnPrepareOnly()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    if (COffer *u = unit())
        u->ResetPrice();
    DoDataExchange(true);
    if (m_pLabel2)
        m_pLabel2->setText(s->PREDISP ? uiText(167670) : QString());
    DoDataExchange(false);
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}

void CBatteriaBaseView::OnBestCoil()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    const bool best = s->AUTOCOIL != 0;
    Combo(1014)->setEnabled(!best);
    Combo(1015)->setEnabled(!best);
    selectData(1020, best ? 1 : 0);
    s->TIPOSELEZIONE = best ? 1 : 0;
    OnCalculate();
}

void CBatteriaBaseView::OnOverallDimensions()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    DoDataExchange(true);
    Control(1081)->setEnabled(s->DIMFT == 0);
    Control(1266)->setEnabled(s->DIMFT == 0);
    ShowDimensionEdits();
    if (COffer *u = unit())
        u->ResetPrice();
    OnCalculate();
}

void CBatteriaBaseView::OnThermostat()
{
    if (CBatteriaSect *s = coil())
        s->TERMOSTATO = qobject_cast<QCheckBox *>(Control(1467))->isChecked() ? 1 : 0;
}

void CBatteriaBaseView::OnAirFlowEdited()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    QString text = Edit(1468)->text().trimmed();
    if (text.isEmpty()) {
        s->PORT = 0.0;
        DoDataExchange(false);
        return;
    }
    if (text.endsWith(QLatin1Char('.')))
        return;   // a number being typed
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double shown = text.toDouble(&ok);
    const double port = ok && std::isfinite(shown) ? flowToBase(shown) : -1.0;
    // A flow of 1 to 500,000 m³/h, said in the unit's air-flow unit.
    if (!ok || !std::isfinite(port) || port < 1.0 || port > 500000.0) {
        showMakerNote(qv::wizard::rangeMessage(FieldName(1468), RoundToDecimals(flowShown(1.0), 2),
                                               RoundToDecimals(flowShown(500000.0), 2), flowUnitLabel()));
        return;
    }
    showMakerNote(QString());
    s->PORT = port;
    DoDataExchange(true);
    OnInputChanged();
}

void CBatteriaBaseView::ShowDimensionEdits()
{
    CBatteriaSect *s = coil();
    if (!s || GetOptionValue(QStringLiteral("MODDIMMAC")) != 1)
        return;
    const bool own = s->DIMFT == 0;
    Control(1081)->setVisible(own);
    Control(1266)->setVisible(own);
    Control(1082)->setVisible(!own);
    Control(1269)->setVisible(!own);
}

void CBatteriaBaseView::AppendResultNotes()
{
    CBatteriaSect *s = coil();
    if (!s || !m_pLabel3)
        return;
    if (s->COSTRUTTORE == 1 && s_codiceAvvisoBatteria != 0)
        appendNote(uiText(1000000 + s_codiceAvvisoBatteria));
    if (m_bNotaRoenEst)
        appendNote(uiText(30316));
}

void CBatteriaBaseView::ShowNotesOfRating()
{
    CBatteriaSect *s = coil();
    if (s && m_pLabel3 && s->m_bEsitoCalcolo && s->COSTRUTTORE == 1 && s->m_nAvviso != 0)
        appendNote(uiText(1000000 + s->m_nAvviso));
}

void CBatteriaBaseView::appendNote(const QString &note)
{
    QLabel *caption = m_pLabel3;
    const QString before = caption->text();
    caption->setText(before.trimmed().isEmpty() ? note : before + QStringLiteral("\n\n") + note);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    caption->setPalette(pal);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
}

void CBatteriaBaseView::OnRandomTest()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
    for (int i = 1; i <= 100; ++i) {
        if (m_pLabel2)
            m_pLabel2->setText(QString::asprintf("%d...", i));
        s->Tgout = double(random.bounded(10) + 15);
        DoDataExchange(false);
        OnCalculate();
    }
    AfxMessageBox(QStringLiteral("FINISH SUPER CALCOLO"), MB_OK);
}

bool CBatteriaBaseView::CalcVerifica(bool winterPair)
{
    CBatteriaSect *s = coil();
    if (!s)
        return false;
    COffer *u = unit();
    s->VERIFICA = 0;
    if (s->TGINVER >= s->TLINVER)
        return false;
    s->TipoUmgin = qint16(Combo(1031)->currentIndex() + 1);
    s->NBatt = 1;
    if (Combo(1029)->currentData().toInt() == 2 && s->ValoreSelezione > 60 && s->TipoCalcolo == 1 &&
        s->HasNoFanUpstream())
        s->ValoreSelezione = 60;
    const int tubes = Combo(1016)->currentIndex();
    if (tubes == 4)
        s->TELAIO = 1;
    else if (tubes == 5)
        s->TELAIO = 2;
    if (tubes >= 4)
        DoDataExchange(false);
    // The chosen coil rated as it is at the check conditions (its rows,
    // circuits and geometry), the answer into the check members only.
    if (s->Ranghi <= 0 || !s->m_bEsitoCalcolo)
        return false;
    // The liquid's outlet of the check: a temperature between the air's
    // inlet and the liquid's inlet: the one the check tab was given, else
    // the last check's, else the unit's check outlet, else the coil's design
    // temperature drop below the check's inlet.
    const auto between = [s](double t) { return t > s->TGINVER && t < s->TLINVER; };
    double outlet = s->PortataVerData == 0 ? s->TLOUTVERDATO : s->TLOUTVER;
    if (!between(outlet))
        outlet = s->TLOUTVER;
    if (!between(outlet)) {
        const double unitOutlet = u ? u->CondizioniBatterie[7] : 0.0;
        outlet = between(unitOutlet) ? unitOutlet : s->TLINVER - std::fabs(s->Tlin - s->Tlout);
        if (!between(outlet))
            return false;
    }
    // The coil's own capacity at those conditions (the check at its largest
    // capacity) with the liquid leaving at that outlet: the check's liquid
    // is then given by its outlet, as the check tab shows it. The check
    // tab's target stays as the user left it.
    PageCheck page(*this);
    const double target = s->TEMPUSCITAFREDDAVER;
    const auto rate = [&](double t) {
        s->PortataVerData = 0;
        s->TLOUTVERDATO = RoundToDecimals(t, 2);
        qv::RunCoilCheck(*s, u, page, true);
        s->TEMPUSCITAFREDDAVER = target;
        return s->VERIFICA != 0;
    };
    if (!rate(outlet)) {
        if (!page.warning.isEmpty())
            showMakerNote(page.warning);
        return false;
    }
    // A cooling coil heating in winter: when the check tab asks for an outlet
    // temperature, the coil is turned down to it rather than reported at its
    // largest capacity. The liquid's outlet temperature is lowered (a larger
    // temperature drop, less liquid), in steps that shrink as the outlet air
    // nears the target, and the coil rated again each time.
    if (s->m_nTipo == 3 && !winterPair && s->TIPOPOTENZAVER == 2 && target > s->TGINVER) {
        const auto excess = [&] { return s->TGOUTVER - target; };
        for (int run = 0; run < 200 && excess() > 0.05; ++run) {
            const double e = excess();
            const double factor = e > 5.0 ? 0.8 : e > 1.0 ? 0.9 : 0.99;
            const double lower = s->TLOUTVERDATO * factor;
            // The liquid cannot leave colder than the air enters.
            if (!(lower > s->TGINVER)) {
                s->VERIFICA = 0;
                showMakerNote(uiText(944702));
                return false;
            }
            if (!rate(lower)) {
                if (!page.warning.isEmpty())
                    showMakerNote(page.warning);
                return false;
            }
        }
        if (excess() > 0.05) {
            s->VERIFICA = 0;
            showMakerNote(uiText(944702));
            return false;
        }
    }
    if (u) {
        double *pair = winterPair ? u->UscitaTrattamento1 : u->UscitaTrattamento2;
        pair[0] = s->TGOUTVER;
        pair[1] = s->UMGOUTVER;
    }
    s->VERIFICA = 1;
    return true;
}
