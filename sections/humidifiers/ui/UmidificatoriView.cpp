/*
 * Takes the inlet air typed on a humidifier section's page, calculates the outlet by one of three
 * routes and shows the answer or a refusal. The commands, unit changes and changes of the air
 * upstream all end in calcola, which starts the external pack program, looks up the MUNTERS table
 * or runs the adiabatic formula. The decisions about when to calculate sit in functions that take
 * the section and a Work pair of callbacks, one moving data between controls and section, the
 * other calculating. RisultatoValido is the state shared by both pack routes: it is dropped before
 * a new attempt and decides whether the page shows outlet numbers or dashes.
 */
#include "sections/humidifiers/ui/UmidificatoriView.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/ui/QuietBoxes.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"

#include <QXmlStreamReader>

#include <QKeyEvent>
#include <QApplication>
#include <QDir>
#include <QDoubleValidator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>

namespace {

// An installed s_text hook answers first; without one the text comes from the interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Accepts a comma or a point as the decimal sign, so "21,5" gives 21.5. Text that is empty, not
// finite or not a number gives the fallback; "1.234,5" becomes "1.234.5", which does not parse,
// and so falls back too.
double number(const QString &text, double fallback)
{
    bool ok = false;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : fallback;
}

// Signals are blocked so that a value written by the code does not look like an edit to whatever
// listens to the field.
void setNumber(QLineEdit *edit, double value, int decimals = 2)
{
    const QSignalBlocker block(edit);
    edit->setText(QString::number(value, 'f', decimals));
}

// Error texts of the pack program's codes.
int errorText(int code)
{
    static const QHash<int, int> texts{{101, 1140460}, {102, 1140470}, {103, 1140480}, {104, 1140490},
                                       {105, 1140500}, {107, 1140510}, {108, 1140520}, {110, 1140530},
                                       {201, 1140540}, {202, 1140550}, {205, 1140560}, {303, 1140570}};
    // Any other code, or an answer that is no air: the pack has no outlet.
    return texts.value(code, 1140580);
}

// Holds the wait cursor for a scope. The destructor restores it on every way out, which matters in
// CalcolaFisair with its many early returns.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Milliseconds CalcolaFisair waits for the started pack program to end before it kills it; 20000
// is 20 seconds.
int CUmidificatoriView::s_attesaProgrammaMs = 20000;

// Builds the controls in a box of their own and places it in the base page's grid at row 4, column
// 1. Controls entered in m_controls can be found by id, which OnInitialUpdate relies on to
// caption, hide and show them.
CUmidificatoriView::CUmidificatoriView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The cast is unchecked: the base constructor must already have installed a QGridLayout.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    // The range and the two decimals restrict typing, not setText, so the code can still write "-"
    // into an outlet field. Read-only fields are disabled as well, which makes the Enter key pass
    // over them.
    const auto edit = [&](int id, double lo, double hi, bool readOnly) {
        auto *e = new QLineEdit(box);
        auto *v = new QDoubleValidator(lo, hi, 2, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        e->setReadOnly(readOnly);
        e->setEnabled(!readOnly);
        e->setObjectName(QStringLiteral("e%1").arg(id));
        m_controls.insert(id, e);
        return e;
    };
    const auto label = [&](int id, const QString &text) {
        auto *l = new QLabel(text, box);
        m_controls.insert(id, l);
        return l;
    };
    m_tempIn = edit(1010, -30.0, 60.0, false);
    m_umRel = edit(1011, 0.0, 100.0, false);
    m_tempOut = edit(1012, -100.0, 200.0, true);
    m_umOut = edit(1013, 0.0, 100.0, true);
    m_efficienza = edit(1518, 0.0, 100.0, true);
    m_acqua = edit(1519, 0.0, 100000.0, true);
    m_btnCondizioni = new QPushButton(QStringLiteral("&C° / %"), box);
    m_btnCalcola = new QPushButton(QStringLiteral("Calcola"), box);
    m_btnCalcola->setObjectName(QStringLiteral("b1080"));
    m_btnCondizioni->setObjectName(QStringLiteral("b1144"));
    m_controls.insert(1144, m_btnCondizioni);
    m_controls.insert(1080, m_btnCalcola);
    m_lblMessaggio = label(1152, QString());
    m_lblMessaggio->setObjectName(QStringLiteral("l1152"));

    int r = 0;
    g->addWidget(label(1183, QStringLiteral("Condizioni di ingresso")), r, 0);
    g->addWidget(m_tempIn, r, 1);
    g->addWidget(m_umRel, r++, 2);
    g->addWidget(label(1184, QStringLiteral("Condizioni di uscita")), r, 0);
    g->addWidget(m_tempOut, r, 1);
    g->addWidget(m_umOut, r++, 2);
    g->addWidget(label(1185, QStringLiteral("Efficienza pacco")), r, 0);
    g->addWidget(m_efficienza, r, 1);
    g->addWidget(label(1521, QStringLiteral("%")), r++, 2);
    g->addWidget(m_acqua, r, 1);
    g->addWidget(label(1520, QStringLiteral("l/h")), r++, 2);
    g->addWidget(m_lblMessaggio, r++, 0, 1, 3);
    g->addWidget(m_btnCondizioni, r, 0);
    g->addWidget(m_btnCalcola, r++, 1);
    layout->addWidget(box, 4, 1);

    connect(m_btnCalcola, &QPushButton::clicked, this, &CUmidificatoriView::OnCalcola);
    connect(m_btnCondizioni, &QPushButton::clicked, this, &CUmidificatoriView::OnCondizioni);
}

// Null when the page has no section or one of another class, so callers test the result before
// using it.
CUmidificatore *CUmidificatoriView::sezione() const { return dynamic_cast<CUmidificatore *>(m_pSezione); }

CUmidifPacco *CUmidificatoriView::pacco() const { return dynamic_cast<CUmidifPacco *>(m_pSezione); }

// Settles what depends on the section class and the options: captions, which commands are visible,
// and whether efficiency and water appear. It ends by writing the section's values into the
// controls.
void CUmidificatoriView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    // The caption given in the constructor stays when the language has no text, or a blank one,
    // for the id.
    for (auto [id, text] : {std::pair{1183, 400012}, {1184, 400013}})
        if (auto *l = qobject_cast<QLabel *>(control(id)); l && !uiText(text).trimmed().isEmpty())
            l->setText(uiText(text));
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    m_btnCalcola->setFont(heavy);
    m_btnCondizioni->setFont(heavy);
    // The command keeps its own caption: text 10450 of the installation names
    // the price command's state.
    const QString calc = QStringLiteral("Calcola");
    CUmidifPacco *p = pacco();
    if (!p || int(opt("UMIDIF_PACCO_IMPORTA")) == 0) {
        // One command: "&C° / %" shows the calculate caption and does both.
        m_btnCalcola->setText(calc);
        m_btnCondizioni->setText(calc);
        m_btnCalcola->hide();
        SetButtonPicture(m_btnCondizioni, 284);
    } else {
        // Calculate with its picture; the conditions command with its own.
        m_btnCalcola->setText(calc);
        m_btnCalcola->show();
        SetButtonPicture(m_btnCalcola, 284);
        SetButtonPicture(m_btnCondizioni, 286);
    }
    // The efficiency and water controls are hidden first and shown again further down for a pack
    // with the option at 1, so any other section leaves them hidden.
    for (int id : {1518, 1519, 1185, 1521, 1520})
        if (QWidget *w = control(id))
            w->hide();
    if (auto *l = qobject_cast<QLabel *>(control(1185)); l && !uiText(131600).trimmed().isEmpty())
        l->setText(uiText(131600));
    if (p && int(opt("PACCO_COMPUTE_EFF_CONSUMO")) == 1)
        for (int id : {1518, 1185, 1519, 1521, 1520})
            if (QWidget *w = control(id))
                w->show();
    // In a template of type 2 both commands start disabled. Hint 4 in OnUpdate enables them again.
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    if (u && u->m_bTemplate && u->TIPOMACTEMPLATE == 2) {
        m_btnCalcola->setEnabled(false);
        m_btnCondizioni->setEnabled(false);
    }
    showPackCode();
    DoDataExchange(false);
}

// Leaves the message line as it is unless there is a valid result with a code, so a refusal text
// already shown is not wiped.
void CUmidificatoriView::showPackCode()
{
    CUmidifPacco *p = pacco();
    if (p && !p->CodicePacco.isEmpty() && p->RisultatoValido)
        m_lblMessaggio->setText(p->CodicePacco);
}

// With save true the data goes from the controls to the section, otherwise from the section to the
// controls. Saving reads just the two inlet fields, since the outlet is a result and must not be
// taken back from rounded text.
void CUmidificatoriView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CUmidificatore *s = sezione();
    if (!s)
        return;
    if (save) {
        ReadInlet(*s, m_tempIn->text(), m_umRel->text());
        return;
    }
    for (auto [edit, value] : {std::pair{m_tempIn, s->TempIn}, {m_umRel, s->UmRel}}) {
        const QSignalBlocker block(edit);
        edit->setText(InletText(value));
    }
    // A pack chosen by the maker's program or table has an outlet only with
    // its answer: "-" before it and after a refusal, never a 0 or the last one.
    const int route = pacco() ? CUmidifPacco::TipoCalcolo() : 0;
    if ((route == 1 || route == 2) && !s->RisultatoValido) {
        for (QLineEdit *e : {m_tempOut, m_umOut, m_acqua}) {
            const QSignalBlocker block(e);
            e->setText(QStringLiteral("-"));
        }
    } else {
        setNumber(m_tempOut, s->TempOut);
        setNumber(m_umOut, s->UmOut);
        setNumber(m_acqua, s->ValoreReportPacco, 0);
    }
    // The section holds efficiency as a fraction and the page shows a percentage: 0.85 appears as
    // 85.00.
    setNumber(m_efficienza, s->Efficienza * 100.0);
}

void CUmidificatoriView::clearPackResults()
{
    // What the pack program answered last: nothing of it stays once it is
    // asked again, so a refusal leaves no outlet, price or code behind.
    CUmidifPacco *s = pacco();
    if (!s)
        return;
    s->RisultatoValido = false;
    s->CodicePacco.clear();
    s->TempOut = s->UmOut = 0.0;
    // The price goes back to -1, a value no accepted answer can leave, because CalcolaFisair
    // refuses a price that is not above 0.
    s->PrezzoPacco = -1.0;
    s->PesoPacco = -1.0;
    s->PerditaPacco = s->PerditaSeparatore = 0.0;
    s->EfficienzaCalc = s->AcquaEvaporata = s->Spurgo = s->AcquaTotale = 0.0;
    s->ConsumoPompa = s->PortataCalc = s->VelocitaCalc = 0.0;
    s->AttaccoPompa.clear();
    s->ValoreReportPacco = 0.0;
}

// Sets the caption text from accessory 71: the pump value selects text 103335, any other value -1.
// Sections that are not CUmidifUgelli are left alone. It touches no control, so it needs nothing
// but the section.
void CUmidificatoriView::TakeCaption(CUmidificatore &s)
{
    if (auto *n = dynamic_cast<CUmidifUgelli *>(&s))
        n->SetCaptionTextId(n->GetValAccessorio(71) == CUmidifUgelli::Pump ? 103335 : -1);
}

// The text id must be stored in the section before the title is refreshed, or the title would be
// built from the old one.
void CUmidificatoriView::setCaption()
{
    if (CUmidificatore *s = sezione())
        TakeCaption(*s);
    UpdateTitle(0, 1);
}

// Two decimals are what the page carries, so an inlet of 21.456 is shown as 21.46 and is read back
// as 21.46.
QString CUmidificatoriView::InletText(double value) { return QString::number(value, 'f', 2); }

// Text that does not parse keeps the section's present value. The result is then clamped to the
// same limits as the field validators, which do not stop unfinished typing or text set by code: a
// humidity of 120 is stored as 100.
void CUmidificatoriView::ReadInlet(CUmidificatore &s, const QString &temperature, const QString &humidity)
{
    s.TempIn = std::clamp(number(temperature, s.TempIn), -30.0, 60.0);
    s.UmRel = std::clamp(number(humidity, s.UmRel), 0.0, 100.0);
}

// True when the outlet comes from the adiabatic formula, which works on the section alone; pack
// types 1 and 2 need the page's own routines. The test must stay in step with the branches of
// calcola.
bool CUmidificatoriView::RoutesAlone(const CUmidificatore &s)
{
    if (!dynamic_cast<const CUmidifPacco *>(&s))
        return true;
    const int t = CUmidifPacco::TipoCalcolo();
    return t != 1 && t != 2;
}

// A failure marks the section as modified again, so the flag cleared by the caller does not pass
// it off as settled. On success the flag is left as it was.
bool CUmidificatoriView::AdiabaticRoute(CUmidificatore &s)
{
    if (!s.CalcUscitaAdiabatica(false)) {
        s.SetModified(true);
        return false;
    }
    return true;
}

// Ties the static-style logic below to this page. Both callbacks capture the page itself, so the
// pair must not outlive it.
CUmidificatoriView::Work CUmidificatoriView::work()
{
    return {[this](bool save) { DoDataExchange(save); }, [this] { return calcola(); }};
}

// Chooses the route. The modified flag is cleared before the calculation, not after it, because
// AdiabaticRoute sets it again on failure.
bool CUmidificatoriView::calcola()
{
    CUmidificatore *s = sezione();
    if (!s)
        return false;
    s->SetModified(false);
    if (pacco()) {
        const int t = CUmidifPacco::TipoCalcolo();
        if (t == 1)
            return CalcolaFisair();
        if (t == 2)
            return SelezionaPaccoMunters();
    }
    return AdiabaticRoute(*s);
}

// The order matters: the inlet is read first, the outlet calculated from it, and the controls
// written last. The outcome of the calculation is not tested, so a refusal is also shown, as
// dashes on the pack routes, and the main window is told to recalculate the unit either way.
void CUmidificatoriView::Calculate(CUmidificatore &s, const Work &w)
{
    s.SetModified(false);
    if (!s.m_pOffer)
        return;
    w.exchange(true);
    w.calculate();
    w.exchange(false);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CUmidificatoriView::OnCalcola()
{
    if (CUmidificatore *s = sezione())
        Calculate(*s, work());
}

// Refreshes the efficiency and inlet air, then calculates if something that affects the outlet has
// changed.
void CUmidificatoriView::Conditions(CUmidificatore &s, const Work &w)
{
    COffer *u = s.m_pOffer;
    // A section the unit has not sized yet has nothing to calculate.
    if (!u || !s.m_bCalcolata)
        return;
    // The inlet as it was before the page's controls are read: an inlet
    // typed on the page is a change to calculate.
    const double t0 = s.TempIn, rh0 = s.UmRel;
    w.exchange(true);
    const int pos = s.m_nPosizione;
    // The efficiency follows the air velocity at the section's position, so it is renewed before
    // any calculation, even when the inlet is unchanged.
    s.Efficienza = s.GetEfficienzaUmid(u->GetVelocitaAt(pos), 0.0);
    // The inlet follows the sections upstream while the unit's treatments are
    // calculated; otherwise it is the one typed on the page.
    if (u->CALCOLATRATTAMENTI)
        s.CalcIngressoAria();
    // Written before the tests below, so that the page shows the new inlet and efficiency even
    // when no calculation follows.
    w.exchange(false);
    // Nothing changed since the last outlet: nothing to calculate again. A
    // section without an outlet is always calculated.
    if (s.IsCalcolata() && u->GetPortataAt(pos) == s.PortataImport && u->GetBaseSect(pos) == s.LarImport &&
        u->GetAltezzaSect(pos) == s.AltImport && t0 == s.TempIn && rh0 == s.UmRel)
        return;
    // With the option set, a pack has its own calculate command, and this one stops after
    // refreshing the inlet.
    if (dynamic_cast<CUmidifPacco *>(&s) && int(opt("UMIDIF_PACCO_IMPORTA")) != 0)
        return;
    w.calculate();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    w.exchange(false);
}

void CUmidificatoriView::OnCondizioni()
{
    if (CUmidificatore *s = sezione())
        Conditions(*s, work());
}

// Tells whether UnitChanged would calculate, without doing it, so both must use the same
// conditions. While the offer's sections are loading the treatments flag decides; otherwise any
// option value but 1 calculates.
bool CUmidificatoriView::UnitChangeCalculates(const CUmidificatore &s)
{
    const COffer *u = s.m_pOffer;
    const bool lastLoad = u && u->m_bCaricamento && u->CaricamentoSezioni;
    if (lastLoad)
        return u->CALCOLATRATTAMENTI != 0;
    return int(opt("UMIDIF_PACCO_IMPORTA")) != 1;
}

// With option 0 both steps run: Conditions refreshes inlet and efficiency but may stop early, and
// Calculate then calculates in any case. Option 1 does nothing, and other values run Calculate
// alone.
void CUmidificatoriView::UnitChanged(CUmidificatore &s, const Work &w)
{
    COffer *u = s.m_pOffer;
    const bool lastLoad = u && u->m_bCaricamento && u->CaricamentoSezioni;
    if (!lastLoad) {
        const int importa = int(opt("UMIDIF_PACCO_IMPORTA"));
        if (importa == 0)
            Conditions(s, w);
        if (importa != 1)
            Calculate(s, w);
    } else if (u->CALCOLATRATTAMENTI) {
        // While loading, the controls are not read first, because their texts could overwrite the
        // inlet that the section has just received.
        s.SetModified(false);
        w.calculate();
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }
}

// The upstream air is taken over when the unit calculates its treatments, the section has been
// sized, no sections are being loaded and the air before it has really changed.
bool CUmidificatoriView::FollowsUpstream(const CUmidificatore &s)
{
    const COffer *u = s.m_pOffer;
    return u && u->CALCOLATRATTAMENTI != 0 && s.m_bCalcolata && !u->CaricamentoSezioni && s.AriaMonteCambiata();
}

// Brings the section up to date with the air upstream. True means the inlet was taken over, not
// that the calculation succeeded. Unlike Calculate it sends no recalculation message, and it does
// not read the controls, so the upstream air replaces a typed inlet.
bool CUmidificatoriView::FollowUpstream(CUmidificatore &s, const Work &w)
{
    COffer *u = s.m_pOffer;
    if (!FollowsUpstream(s))
        return false;
    // Noted before the inlet changes. A section that never had an outlet receives the new inlet
    // and nothing more.
    const bool rated = s.HasOutlet() || s.RisultatoValido;
    const int pos = s.m_nPosizione;
    s.Efficienza = s.GetEfficienzaUmid(u->GetVelocitaAt(pos), 0.0);
    s.CalcIngressoAria();
    if (rated) {
        // The scope covers the calculation alone, the step here that can raise message boxes.
        const qv::QuietBoxes quiet(QStringLiteral("Humidifier rated again on the air upstream"));
        w.calculate();
    }
    w.exchange(false);
    u->ResetPrice();
    return true;
}

bool CUmidificatoriView::FollowUpstreamAir()
{
    CUmidificatore *s = sezione();
    return s && FollowUpstream(*s, work());
}

// Entry point for callers that hold a section and not its page. It acts on section types 18 and 19
// with an open page, and returns false for anything else, including a null section.
bool qv::FollowUpstreamHumidifierAir(CBaseSect *section)
{
    // The cast trusts m_pPagina to hold a QWidget pointer. The stored widget may be the view
    // itself or a parent that contains it, hence the two lookups below.
    auto *page = section ? static_cast<QWidget *>(section->m_pPagina) : nullptr;
    if (!page || (section->m_nTipo != 18 && section->m_nTipo != 19))
        return false;
    auto *view = qobject_cast<CUmidificatoriView *>(page);
    if (!view)
        view = page->findChild<CUmidificatoriView *>();
    return view && view->FollowUpstreamAir();
}

// ---- the pack program --------------------------------------------------------------------

bool CUmidificatoriView::FileXml(const QString &path, QString &text, bool scrivi)
{
    QFile f(path);
    bool ok = f.open(scrivi ? (QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) : (QIODevice::ReadOnly | QIODevice::Text));
    if (ok) {
        if (scrivi) {
            const QByteArray bytes = text.toUtf8();
            // A partial write counts as a failure, so the pack program is not started on a
            // truncated input.
            ok = f.write(bytes) == bytes.size();
        } else {
            QTextStream in(&f);
            while (!in.atEnd())
                text += in.readLine();
            ok = f.error() == QFileDevice::NoError;
        }
    }
    if (!ok) {
        qv::MessageBox(qv::UiText(3471022, QStringLiteral("Errore nella lettura del file di ingresso/uscita")), QStringLiteral("FISAIR"), MB_OK);
        if (CUmidificatore *s = sezione())
            s->RisultatoValido = false;
    }
    return ok;
}

// Every call parses from the beginning, so the order in which tags are asked for does not matter.
// Tag names are compared with case.
QString CUmidificatoriView::GetValoreXml(const QString &text, const QString &tag)
{
    // The text of the first element of that name, its entities and character
    // references decoded; empty when the file holds no such element or is
    // not well-formed before it.
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == tag)
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return QString();
}

// Shows the refusal on the page and in a box. Both pack routes use it; code 0 is not in the table
// and therefore gives the general text for a pack without outlet.
void CUmidificatoriView::MostraErroreFisair(int code)
{
    const QString text = uiText(errorText(code));
    m_lblMessaggio->setText(text);
    AfxMessageBox(text, MB_OK);
}

// Fills the XML template with the section's data, runs the pack program on it and checks the
// answer before storing any of it. The result becomes valid at the very end, so each earlier
// return leaves the section without one.
bool CUmidificatoriView::CalcolaFisair()
{
    CUmidifPacco *s = pacco();
    COffer *u = s ? s->m_pOffer : nullptr;
    if (!s || !u)
        return false;
    m_lblMessaggio->clear();
    const WaitCursor wait;
    clearPackResults();

    // The program, its catalogue and the input template lie in the pack
    // program's folder; the input and output files in a private folder.
    const QString defaultFolder = QDir(qv::dataRoot()).filePath(QStringLiteral("FISAIR"));
    const QString folder = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"), defaultFolder);
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) {
        m_lblMessaggio->setText(qv::UiText(3471023, QStringLiteral("Nessun file XML di ingresso")));
        return false;
    }
    const QDir dir(folder);
    QString text;
    if (!FileXml(dir.filePath(QStringLiteral("FisairDataInEmpty.xml")), text, false)) {
        m_lblMessaggio->setText(qv::UiText(3471023, QStringLiteral("Nessun file XML di ingresso")));
        return false;
    }
    const int pos = s->m_nPosizione;
    // With the height option on, a section on the upper level, or one before PosRipresa in a
    // vertical unit, takes the height given for index 99 instead of the one at its own position.
    const bool supplyHeight = u->OTTIMIZZAHRIPRESA != 0 && (s->SulLivelloSuperiore() || (u->Verticale && pos < u->PosRipresa));
    // Each key includes both parentheses, so replacing "(V1)" cannot damage "(V10)" to "(V13)".
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("(V1)"), QStringLiteral("HEF2E")},
        {QStringLiteral("(V2)"), QString::asprintf("%.0f", double(s->ProfonditaPacco()))},
        {QStringLiteral("(V3)"), QStringLiteral("0")},
        {QStringLiteral("(V4)"), QStringLiteral("0")},
        {QStringLiteral("(V5)"), QString::number(int(u->GetBaseSect(pos)))},
        {QStringLiteral("(V6)"), QString::number(supplyHeight ? u->GetAltezzaSect(99) : u->GetAltezzaSect(pos))},
        {QStringLiteral("(V7)"), s->GetValAccessorio(68) == CUmidifPacco::PackEliminator ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("(V8)"), QString::asprintf("%.0f", u->ALTITUDINE)},
        // The inlet air as it is: a rounded one would be another air.
        {QStringLiteral("(V9)"), QString::number(s->TempIn, 'g', 10)},
        {QStringLiteral("(V10)"), QStringLiteral("0")},
        {QStringLiteral("(V11)"), QString::number(s->UmRel, 'g', 10)},
        {QStringLiteral("(V12)"), QStringLiteral("false")},
        {QStringLiteral("(V13)"), QString::number(u->GetPortataAt(pos))},
    };
    for (const auto &[key, value] : values)
        ReplacePlaceholder(key, text, value);
    // The template's remaining placeholders, 14 to 29, are set to 0 so that none of them reaches
    // the program as text.
    for (int n = 14; n <= 29; ++n)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n), text, QStringLiteral("0"));

    // The folder belongs to this call and is deleted with its contents when the pointer goes out
    // of scope, so the answer must be read before the function returns.
    const std::unique_ptr<QTemporaryDir> work = qv::privateTempDir(QStringLiteral("fisair"));
    const QString input = work ? work->filePath(QStringLiteral("FisairDataIn.xml")) : QString();
    const QString output = work ? work->filePath(QStringLiteral("FISAIRDATAOUT.xml")) : QString();
    if (!work || !FileXml(input, text, true)) {
        m_lblMessaggio->setText(qv::UiText(3471024, QStringLiteral("Impossibile creare il file XML di ingresso")));
        return false;
    }
    // With any old output gone, finding the file later shows that this run wrote it.
    QFile::remove(output);
    QProcess program;
    program.setWorkingDirectory(work->path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments are passed as a list without a shell, so paths with spaces need no quotes.
    program.start(dir.filePath(QStringLiteral("fisairdllhf")),
                  {dir.filePath(QStringLiteral("fisaircalcdb.fsd")), input, output, QStringLiteral("CalculateHEF2E")});
    if (!program.waitForStarted(10000)) {
        qv::MessageBox(qv::UiText(3471025, QStringLiteral("Errore del programma FISAIR")), QStringLiteral("FISAIR"), MB_OK);
        s->RisultatoValido = false;
        return false;
    }
    if (!program.waitForFinished(s_attesaProgrammaMs)) {
        // A program that does not end gives no result: it is stopped.
        program.kill();
        program.waitForFinished(2000);
        m_lblMessaggio->setText(qv::UiText(3471026, QStringLiteral("Nessun file XML di uscita")));
        return false;
    }
    // FileXml appends, and text still holds the input sent to the program; without this the answer
    // would follow it.
    text.clear();
    if (!QFileInfo::exists(output) || !FileXml(output, text, false)) {
        m_lblMessaggio->setText(qv::UiText(3471026, QStringLiteral("Nessun file XML di uscita")));
        return false;
    }
    // A missing or unreadable code counts as 0 and passes here. An empty answer is still caught
    // below, because its humidity then reads as 0.
    const int code = qint16(GetValoreXml(text, QStringLiteral("ErrorCode")).trimmed().toInt());
    if (code > 0) {
        MostraErroreFisair(code);
        s->RisultatoValido = false;
        return false;
    }
    // A missing, unreadable or infinite value becomes 0.0, so the values that matter are tested
    // against 0 before use.
    const auto num = [&text](const char *tag, int decimals) {
        bool ok = false;
        const double v = GetValoreXml(text, QLatin1String(tag)).trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? RoundToDecimals(v, decimals) : 0.0;
    };
    // The answer must be a physical one before anything is kept.
    const double tOut = num("OutDryBulbTemp", 2), rhOut = num("OutRelativeHumidity", 2);
    if (!(tOut <= s->TempIn + 0.01) || !(rhOut > 0.0 && rhOut <= 100.0) || !(rhOut >= s->UmRel - 0.01)) {
        MostraErroreFisair(0);
        return false;
    }
    bool eliminator = s->GetValAccessorio(68) == CUmidifPacco::PackEliminator;
    const bool include = GetValoreXml(text, QStringLiteral("IncludeDropletEliminator")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // The pack's own price applies without a droplet eliminator, the total price with one. An
    // eliminator added by the program counts as if it had been chosen. The price is tested before
    // the section's fields are filled, so a refusal leaves no half-stored answer.
    double price = num("Hef2PriceList", 2);
    if (include && !eliminator)
        eliminator = true;
    if (eliminator)
        price = num("TotalPriceList", 2);
    if (!(price > 0.0)) {
        m_lblMessaggio->setText(qv::UiText(3471027, QStringLiteral("Nessun prezzo")));
        s->RisultatoValido = false;
        return false;
    }
    // The program added an eliminator where none was chosen, so the accessory is set to match the
    // price. The grid is changed first, then the section is told, as after a choice by hand.
    if (include && s->GetValAccessorio(68) == CUmidifPacco::NoSeparator) {
        m_grid->Logic().SelectValAccessorio(CUmidifPacco::PackEliminator);
        s->OnAccessorioChanged(68, CUmidifPacco::PackEliminator);
    }
    s->CodicePacco = GetValoreXml(text, QStringLiteral("ProductCode")).trimmed();
    s->LarPacco = int(num("ExternalWidth", 0));
    s->BaseUmidif = num("ExternalWidth", 0);
    s->AltPacco = int(num("ExternalHeight", 0));
    s->AltUmidif = num("ExternalHeight", 0);
    s->LenPacco = num("ExternalLength", 0);
    s->LenUmidif = s->LenPacco;
    s->PerditaSeparatore = num("DropletEliminatorPressureDrop", 2);
    s->PerditaPacco = num("PanelPressureDrop", 2);
    s->TempOut = tOut;
    s->UmOut = rhOut;
    s->PesoPacco = num("WeightWet", 2);
    s->PrezzoPacco = price;
    s->EfficienzaCalc = num("EfficiencySat", 2);
    s->AcquaEvaporata = num("EvaporatedWaterInLitresPerMin", 4);
    s->Spurgo = num("BleedOffWaterInLitresPerMin", 4);
    s->PortataCalc = num("AirFlow", 2);
    s->VelocitaCalc = num("FaceVelocity", 2);
    s->AttaccoPompa = GetValoreXml(text, QStringLiteral("PumpConnection"));
    s->ConsumoPompa = num("PumpConsumption", 2);
    s->AcquaTotale = num("TotalWaterConsumption", 4);
    // The cassette height replaces the external height stored in AltPacco above; AltUmidif and
    // BaseUmidif keep the external size.
    s->AltCassette = num("CassettesHeight", 2);
    s->AltPacco = int(s->AltCassette);
    const double surface = num("EffectiveSurface", 3);
    // The width follows from the effective surface: 1.5 square metres over a height of 1000 mm
    // gives 1500 mm, cut to the section's width if that is smaller. With a height of 0 the
    // division is skipped and the external width stays.
    if (s->AltPacco > 0)
        s->LarPacco = std::min(int(std::max(0.0, surface * 1000000.0 / s->AltPacco)), int(u->GetBaseSect(pos)));
    // Litres per minute become the litres per hour shown on the page: 2.5 gives 150.
    s->ValoreReportPacco = s->AcquaTotale * 60.0;
    m_lblMessaggio->setText(s->CodicePacco);
    s->RisultatoValido = true;
    // The flow and size this result was made for. Conditions compares them with the unit's present
    // ones to see whether the outlet still holds.
    s->PortataImport = u->GetPortataAt(pos);
    s->LarImport = u->GetBaseSect(pos);
    s->AltImport = u->GetAltezzaSect(pos);
    if (u)
        u->ResetPrice();
    return true;
}

// ---- the MUNTERS table -----------------------------------------------------------------

bool CUmidificatoriView::SelezionaPaccoMunters()
{
    CUmidifPacco *s = pacco();
    COffer *u = s ? s->m_pOffer : nullptr;
    if (!s || !u)
        return false;
    // The last choice is not kept while this one is made.
    s->RisultatoValido = false;
    s->CodicePacco.clear();
    s->TempOut = s->UmOut = 0.0;
    m_lblMessaggio->clear();
    // The false argument keeps Qt from opening the connection here; whether it is open is tested
    // before the query runs.
    QSqlDatabase common = QSqlDatabase::database(g_dsCommonInfo.connectionName(), false);
    QSqlQuery q(common);
    q.setForwardOnly(true);
    // The first row is taken, so width decides before height. For a space of 1500 by 1200, a 1400
    // by 900 pack wins over one of 1200 by 1200, although the second has the larger face.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CODICEDIM, A, B, LEN65, LEN85, LEN95, PESO65, PESO85, PESO95, NCELLEINT, "
                                           "NCELLEMEZZE FROM MUNTERS WHERE A <= ? AND B <= ? ORDER BY A DESC, B DESC")));
    q.addBindValue(int(u->GetBaseSect(99)));
    q.addBindValue(u->GetAltezzaSect(99));
    if (!common.isOpen() || !q.exec())
        return false;
    if (!q.next()) {
        m_lblMessaggio->setText(QStringLiteral("Check AHU dimension"));
        return false;
    }
    const QString dim = q.value(0).toString();
    const int A = q.value(1).toInt(), B = q.value(2).toInt();
    s->StadiControllo = qint16(q.value(9).toInt() + q.value(10).toInt());
    int digit = 0, length = int(s->LenPacco), weight = int(s->PesoPacco);
    double e2 = 0.0, e45 = 0.0;
    // The pack depth selects the digits in the code, the length and weight columns, and the two
    // efficiency figures handed to EfficienzaMunters with the velocity.
    switch (s->ProfonditaPacco()) {
    case 100: digit = 65; length = q.value(3).toInt(); weight = q.value(6).toInt(); e2 = 64; e45 = 59; break;
    case 200: digit = 85; length = q.value(4).toInt(); weight = q.value(7).toInt(); e2 = 86; e45 = 81; break;
    case 300: digit = 95; length = q.value(5).toInt(); weight = q.value(8).toInt(); e2 = 94; e45 = 91; break;
    default: break;
    }
    // A 200 deep pack with accessory 66 at Once and LATOATTACCHI at 1 gives "FA6-85-", the table's
    // size code, then "-D1-0-R".
    s->CodicePacco = QString::asprintf("FA6-%d-%s-%s-0-%s", digit, dim.toUtf8().constData(),
                                       s->GetValAccessorio(66) == CUmidifPacco::Once ? "D1" : "C1",
                                       u->LATOATTACCHI == 1 ? "R" : "L");
    m_lblMessaggio->setText(s->CodicePacco);
    s->LarPacco = A;
    s->AltPacco = B;
    s->LenPacco = length;
    s->PesoPacco = weight;
    s->RisultatoValido = true;
    // The face is reckoned 250 mm lower and 120 mm narrower than the pack. For A 1620 and B 1250
    // that is 1000 by 1500 mm, or 1.5 square metres; a flow of 10800 cubic metres per hour then
    // gives 2 m/s. A face of zero or less gives velocity 0 instead of a division.
    const double area = (B - 250) * double(A - 120) / 1000000.0;
    const double v = area > 0.0 ? u->GetPortataAt(s->m_nPosizione) / area / 3600.0 : 0.0;
    s->m_dVelocitaFrontale = v;
    const double e = CUmidifPacco::EfficienzaMunters(e2, e45, v);
    double tOut = 0.0, rhOut = 0.0;
    // The code and the valid flag are already set at this point, so both are withdrawn when no
    // outlet can be found for this air.
    if (!CUmidifPacco::UscitaMunters(s->TempIn, s->UmRel, e, tOut, rhOut)) {
        s->RisultatoValido = false;
        s->CodicePacco.clear();
        MostraErroreFisair(0);
        return false;
    }
    s->TempOut = tOut;
    s->UmOut = rhOut;
    // EfficienzaMunters works in percent and the section in fractions: 86 is stored as 0.86.
    s->Efficienza = e / 100.0;
    s->PortataImport = u->GetPortataAt(s->m_nPosizione);
    s->LarImport = u->GetBaseSect(s->m_nPosizione);
    s->AltImport = u->GetAltezzaSect(s->m_nPosizione);
    u->ResetPrice();
    return true;
}

// ---- grid and hints ------------------------------------------------------------------------

int CUmidificatoriView::OnSectionGridChanged(int row, int value)
{
    CUmidificatore *s = sezione();
    if (!s || row < 1 || row > m_grid->Logic().RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    const int accessory = m_grid->Logic().Row(row).accessoryId;
    const int chosen = m_grid->Logic().Row(row).valueId;
    if (s->m_pOffer)
        s->m_pOffer->ResetPrice();
    // The section learns of the choice before the base class and the controls are refreshed, so
    // that they work from its new state.
    s->OnAccessorioChanged(accessory, chosen);
    CBaseGrid::OnSectionGridChanged(row, value);
    DoDataExchange(false);
    if (pacco()) {
        // With option 0 any accessory change runs the conditions command. Otherwise a pack is
        // recalculated for accessories 66 and 118 alone, and other changes leave that to the
        // calculate command.
        if (int(opt("UMIDIF_PACCO_IMPORTA")) == 0)
            OnCondizioni();
        else if (accessory == 66 || accessory == 118)
            OnCalcola();
        if ((accessory == 118 || accessory == 68 || accessory == 66) && m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
    } else {
        setCaption();
        if ((accessory == 71 || accessory == 165 || accessory == 73) && m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        // Value 445 makes accessory 214 available and presets it to 599; value 444 disables it.
        // Other values leave it untouched.
        if (chosen == 445) {
            m_grid->Logic().EnableAccessorio(214);
            m_grid->Logic().SetAccessorioValue(214, 599);
        } else if (chosen == 444) {
            m_grid->Logic().DisableAccessorio(214);
        }
        if ((accessory == 73 || accessory == 227) && m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        OnCondizioni();
    }
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    return 0;
}

// Hints 3, 14 and 1045 collect the typed inlet into the section; 5 and 1056 show the section's
// values again.
void CUmidificatoriView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CBaseGrid::OnUpdate(sender, hint, record);
    CUmidificatore *s = sezione();
    if (!s)
        return;
    COffer *u = s->m_pOffer;
    switch (hint) {
    case 3:
    case 14:
    case 1045:
        DoDataExchange(true);
        break;
    case 5:
        // The sections of an opened offer are read: the stored pack.
        showPackCode();
        DoDataExchange(false);
        break;
    case 1056:
        DoDataExchange(false);
        break;
    case 1059:
        // Goes directly to the adiabatic formula instead of through calcola, so this hint does not
        // start the pack program.
        if (u && u->CALCOLATRATTAMENTI) {
            s->CalcIngressoAria();
            s->CalcUscitaAdiabatica(false);
            DoDataExchange(false);
        }
        break;
    case 4:
        // The commands are enabled before the unit change is handled, which also lifts the lock
        // OnInitialUpdate puts on a template.
        m_btnCalcola->setEnabled(true);
        m_btnCondizioni->setEnabled(true);
        UnitChanged(*s, work());
        setCaption();
        break;
    default:
        break;
    }
}

bool CUmidificatoriView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    if (message == OWNMSG_WINDOWS_UPDATETITLE) {
        // For this message wParam carries the address of the frame widget whose title is to be
        // rebuilt.
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}

// Makes Enter move through the fields as Tab does, and accepts the event so that it goes no
// further.
void CUmidificatoriView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The next control of the page that takes the focus by the keyboard.
        QWidget *from = focusWidget() ? focusWidget() : this;
        // The focus chain is a ring, so the search ends when it is back at its start; if nothing
        // else can take the focus, it stays where it is. Hidden and disabled controls are passed
        // over, such as the outlet fields after the inlet humidity.
        for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        event->accept();
        return;
    }
    CBaseGrid::keyPressEvent(event);
}
