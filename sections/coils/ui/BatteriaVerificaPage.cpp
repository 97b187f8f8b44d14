/*
 * Rechecks a chosen coil under other air and liquid conditions, and builds the tabs of a coil
 * section around that check. The check page moves values with DoDataExchange: true stores the
 * controls in the section, false loads them, and both refresh the result labels. A run goes from
 * OnCalculate, which stores the controls and may refuse, through CalcVerifica to qv::RunCoilCheck,
 * whose answers come back through a small adapter. The tab view picks the main page by section
 * type, then adds or removes the check tab as type, maker and options ask. Program messages drive
 * both: opening the check tab fills in defaults and can start a run by itself.
 */
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/BatteriaRecuperoView.h"

#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/CoilAdvancedOptionView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace {

// The s_text hook goes first when it is set; otherwise the text comes from the interface language.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Cuts the text at its first tab character: "Calculate", a tab and "F5" would give "Calculate". A
// text without a tab comes back whole.
QString buttonText(int id)
{
    QString t = uiText(id);
    const int tab = t.indexOf(QLatin1Char('\t'));
    return tab >= 0 ? t.left(tab) : t;
}

// The format must hold exactly one floating-point conversion such as "%.1f", because a single
// double is passed and the compiler cannot match it against a format held in a variable.
QString fmt(const char *format, double value) { return QString::asprintf(format, value); }

} // namespace

// Builds the controls without their texts or list items; OnInitialUpdate supplies those, so it has
// to run before the page is usable.
CBatteriaVerificaPage::CBatteriaVerificaPage(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : QWidget(parent), m_pDoc(doc)
{
    m_pSezione = section;
    auto *outer = new QVBoxLayout(this);
    CreateLabels(this);
    if (m_pTitle)
        outer->addWidget(m_pTitle);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    // The three helpers below create a control, name it "c" plus its id and enter it in m_ctl. The
    // rest of the page reaches controls by id through that map, so a control left out of it could
    // not be found by Edit, Combo or Label.
    auto label = [this](int id) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, l);
        return l;
    };
    auto edit = [this](int id) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, e);
        return e;
    };
    auto combo = [this](int id) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, c);
        return c;
    };
    // The grid row; r++ stands at the last control of a row, so a control added to a row belongs
    // before that one.
    int r = 0;
    grid->addWidget(label(1033), r, 0);
    grid->addWidget(label(1046), r++, 1, 1, 3);
    grid->addWidget(label(1030), r, 0);
    grid->addWidget(edit(1009), r, 1);
    grid->addWidget(edit(1010), r++, 2);
    grid->addWidget(combo(1029), r, 0);
    grid->addWidget(edit(1011), r++, 1);
    grid->addWidget(label(1032), r, 0);
    grid->addWidget(edit(1013), r++, 1);
    grid->addWidget(combo(1018), r, 0);
    grid->addWidget(edit(1034), r++, 1);
    grid->addWidget(label(1207), r, 0);
    grid->addWidget(label(1067), r, 1);
    grid->addWidget(label(1068), r++, 2);
    grid->addWidget(label(1052), r, 1);
    grid->addWidget(label(1144), r++, 2);
    grid->addWidget(label(1206), r, 0);
    // The liquid flow found with its unit.
    auto *flow = new QHBoxLayout;
    flow->addWidget(label(1108));
    flow->addWidget(label(1594));
    flow->addStretch(1);
    grid->addLayout(flow, r, 1);
    grid->addWidget(label(1053), r, 2);
    grid->addWidget(label(1146), r++, 3);
    grid->addWidget(label(1147), r, 1);
    grid->addWidget(label(1054), r, 2);
    grid->addWidget(label(1148), r++, 3);
    grid->addWidget(label(1499), r++, 0, 1, 4);
    auto *print = new QCheckBox(this);
    print->setObjectName(QStringLiteral("c1208"));
    m_ctl.insert(1208, print);
    grid->addWidget(print, r++, 0, 1, 2);
    auto *calc = new QPushButton(this);
    calc->setObjectName(QStringLiteral("c1045"));
    m_ctl.insert(1045, calc);
    grid->addWidget(calc, r, 3);
    connect(calc, &QPushButton::clicked, this, &CBatteriaVerificaPage::OnCalculate);
    // The liquid's kind chosen: the edit shows that kind's value (the other
    // kind's is kept for when it is chosen again).
    connect(qobject_cast<QComboBox *>(m_ctl.value(1018)), &QComboBox::activated, this, [this](int index) {
        CBatteriaSect *s = coil();
        if (!s || m_loading || index < 0)
            return;
        // The kind is set before liquidValue is asked, since that function picks its field by it.
        s->PortataVerData = qint16(index);
        const bool was = m_loading;
        m_loading = true;
        writeNumber(1034, liquidValue(*s));
        m_loading = was;
    });
    // clicked comes from the user and not from setChecked, so the DoDataExchange call inside,
    // which sets the box again, does not toggle the flag a second time.
    connect(print, &QCheckBox::clicked, this, [this] {
        if (CBatteriaSect *s = coil()) {
            s->STAMPAVERIFICA = s->STAMPAVERIFICA ? 0 : 1;
            DoDataExchange(false);
        }
    });
}

CBatteriaVerificaPage::~CBatteriaVerificaPage() = default;

// Null when there is no section or it is of another class, which is why the callers test the
// result.
CBatteriaSect *CBatteriaVerificaPage::coil() const { return dynamic_cast<CBatteriaSect *>(m_pSezione); }
// These casts give null for an id that is not in the map or belongs to another kind of control.
// The page uses the results without a test, so an id and its control type must match what the
// constructor made.
QLineEdit *CBatteriaVerificaPage::Edit(int id) const { return qobject_cast<QLineEdit *>(Control(id)); }
QComboBox *CBatteriaVerificaPage::Combo(int id) const { return qobject_cast<QComboBox *>(Control(id)); }
QLabel *CBatteriaVerificaPage::Label(int id) const { return qobject_cast<QLabel *>(Control(id)); }
QPushButton *CBatteriaVerificaPage::CalcButton() const { return qobject_cast<QPushButton *>(Control(1045)); }

// With RESAMASSIMA at 1 the maximum mode holds for the page whatever the coil says; at 2 the
// coil's own RESAMAX decides; with other values it is off.
bool CBatteriaVerificaPage::maximumMode() const
{
    const double mode = GetOptionValue(QStringLiteral("RESAMASSIMA"));
    const CBatteriaSect *s = coil();
    return mode == 1 || (mode == 2 && s && s->RESAMAX);
}

// Sets texts, units, lists and enabled states, then loads the values. The load comes last because
// DoDataExchange selects list items by index, and they must exist by then.
void CBatteriaVerificaPage::OnInitialUpdate()
{
    CBatteriaSect *s = coil();
    m_loading = true;
    QFont bold = Label(1046)->font();
    bold.setBold(true);
    Label(1046)->setFont(bold);
    Label(1046)->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: rgb(128,128,128);"));
    const std::pair<int, int> texts[] = {{1033, 16000}, {1030, 16010}, {1032, 16030}, {1207, 16040}, {1206, 16050}};
    for (const auto &t : texts)
        Label(t.first)->setText(uiText(t.second));
    // An evaporator (type 1) differs in three places: the caption of the liquid inlet, the unit of
    // the flow found, and a liquid list with one item instead of two.
    const bool evaporator = s && s->m_nTipo == 1;
    if (evaporator)
        Label(1032)->setText(uiText(47120));
    Label(1594)->setText(evaporator ? QStringLiteral("kg/h") : QStringLiteral("dm³/h"));
    qobject_cast<QCheckBox *>(Control(1208))->setText(uiText(16060));
    // Cleared first so that a second initial update does not double the items. Item data and index
    // are equal here; DoDataExchange stores the index while OnCalculate reads the data, so the two
    // must stay the same.
    Combo(1029)->clear();
    for (int k = 0; k < 3; ++k)
        Combo(1029)->addItem(uiText(47230 + 10 * k), k);
    Combo(1018)->clear();
    if (evaporator) {
        Combo(1018)->addItem(uiText(18090).replace(QStringLiteral("dm³/h"), QStringLiteral("kg/h")), 0);
    } else {
        // The order of the items is the meaning of PortataVerData: 0 is the outlet temperature, 1
        // the flow.
        Combo(1018)->addItem(uiText(18050), 0);
        Combo(1018)->addItem(uiText(18090), 1);
    }
    const bool max = maximumMode();
    Combo(1029)->setVisible(!max);
    Edit(1011)->setVisible(!max);
    // The liquid stays open to input outside maximum mode. Within it, it stays open just for a
    // water coil under RESAMASSIMA 2; with the option at 1, or for an evaporator, it is locked.
    const bool liquid = !max || (GetOptionValue(QStringLiteral("RESAMASSIMA")) == 2 && !evaporator);
    Combo(1018)->setEnabled(liquid);
    Edit(1034)->setEnabled(liquid);
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    CalcButton()->setFont(heavy);
    CalcButton()->setText(buttonText(47090));
    m_loading = false;
    DoDataExchange(false);
}

// Takes a decimal comma or point: "12,5" gives 12.5. An empty text, "1.234,5" (two points after
// the replacement) or a figure of 1e7 and more leaves the value as it was, so a bad entry keeps
// the last good number.
void CBatteriaVerificaPage::readNumber(int id, double &value)
{
    QString t = Edit(id)->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v) && std::fabs(v) < 1e7)
        value = v;
}

void CBatteriaVerificaPage::writeNumber(int id, double value)
{
    Edit(id)->setText(QLocale::c().toString(RoundToDecimals(value, 2), 'g', 12));
}

// Gives a reference, so one call serves both reading and writing. The field depends on
// PortataVerData at the moment of the call, so a new kind has to be stored first.
double &CBatteriaVerificaPage::liquidValue(CBatteriaSect &s)
{
    // A water coil's liquid given by its outlet temperature has a field of
    // its own; a flow (and an evaporator's one kg/h item) is PORTATALIQVER.
    return s.m_nTipo != 1 && s.PortataVerData == 0 ? s.TLOUTVERDATO : s.PORTATALIQVER;
}

// Leaves a section as storing through the page would, without a page: figures go to two decimals,
// the liquid kind into the list's range and the print flag to 0 or 1. A kind of 1 on an evaporator
// becomes 0, for instance, as its list has one item.
void CBatteriaVerificaPage::ExchangeAlone(CBatteriaSect &s, bool save)
{
    if (save) {
        // A figure written as its two decimals and read back (a text the
        // field does not take back leaves the member as it is).
        const auto shown = [](double &v) {
            const double r = RoundToDecimals(v, 2);
            if (std::isfinite(r) && std::fabs(r) < 1e7)
                v = r;
        };
        shown(s.TGINVER);
        shown(s.UMGINVER);
        shown(s.TEMPUSCITAFREDDAVER);
        shown(s.TLINVER);
        shown(liquidValue(s));
        // The liquid's list: one item for an evaporator, two for a water
        // coil; a kind past the last shows (and reads back) the last.
        const int items = s.m_nTipo == 1 ? 1 : 2;
        if (s.PortataVerData >= items)
            s.PortataVerData = qint16(items - 1);
        s.STAMPAVERIFICA = s.STAMPAVERIFICA != 0 ? 1 : 0;
    }
    // The unit gets the liquid inlet in both directions, just as in DoDataExchange.
    if (COffer *u = s.m_pOffer)
        u->TLINFREDDAVER = s.TLINVER;
}

// Answers for type 3 alone; the evaporator's check tab hangs on another option, BATTERIAVERED,
// which is not asked here.
bool CBatteriaVerificaPage::ShowsCheckTab(const CBatteriaSect &s)
{
    return s.m_nTipo == 3 && GetOptionValue(QStringLiteral("BATTERIAVER")) == 1;
}

// Moves the inputs one way or the other, then redraws the results in both cases. Without a coil
// section nothing happens.
void CBatteriaVerificaPage::DoDataExchange(bool save)
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    COffer *u = s->m_pOffer;
    if (save) {
        readNumber(1009, s->TGINVER);
        readNumber(1010, s->UMGINVER);
        readNumber(1011, s->TEMPUSCITAFREDDAVER);
        readNumber(1013, s->TLINVER);
        if (Combo(1029)->currentIndex() >= 0)
            s->TIPOPOTENZAVER = qint16(Combo(1029)->currentIndex());
        // The kind is stored before edit 1034 is read, because liquidValue then chooses the field
        // that takes the number. In the other order a flow could land in the outlet temperature.
        if (Combo(1018)->currentIndex() >= 0)
            s->PortataVerData = qint16(Combo(1018)->currentIndex());
        readNumber(1034, liquidValue(*s));
        s->STAMPAVERIFICA = qobject_cast<QCheckBox *>(Control(1208))->isChecked() ? 1 : 0;
    } else {
        const bool was = m_loading;
        m_loading = true;
        writeNumber(1009, s->TGINVER);
        writeNumber(1010, s->UMGINVER);
        writeNumber(1011, s->TEMPUSCITAFREDDAVER);
        writeNumber(1013, s->TLINVER);
        Combo(1029)->setCurrentIndex(s->TIPOPOTENZAVER);
        // The index is held to the last item: an evaporator with PortataVerData 1 has a one-item
        // list, so min(1, 0) selects item 0.
        Combo(1018)->setCurrentIndex(std::min<int>(s->PortataVerData, Combo(1018)->count() - 1));
        writeNumber(1034, liquidValue(*s));
        qobject_cast<QCheckBox *>(Control(1208))->setChecked(s->STAMPAVERIFICA != 0);
        m_loading = was;
    }
    // Shared through the unit: takeUnitDefaults may take this inlet temperature for a coil that
    // has no inlet air set yet.
    if (u)
        u->TLINFREDDAVER = s->TLINVER;
    Label(1046)->setText(s->DescrizioneBatteria);
    Label(1067)->setText(fmt("%.0f", s->POTENZAVER));
    // The same power is shown twice, the second time divided by 860: 8600 reads "8600" and
    // "10.00".
    Label(1068)->setText(fmt("%.2f", RoundToDecimals(s->POTENZAVER / 860.0, 2)));
    Label(1052)->setText(fmt("%.1f", RoundToDecimals(s->TGOUTVER, 2)));
    Label(1144)->setText(fmt("%.1f", RoundToDecimals(s->UMGOUTVER, 2)));
    Label(1108)->setText(fmt("%.0f", s->PortataLiqVerCalc));
    // An input and not a result, so it is left out of the dashes below and stays visible when no
    // check has run.
    Label(1053)->setText(fmt("%.2f", RoundToDecimals(s->TLINVER, 2)));
    Label(1146)->setText(fmt("%.2f", RoundToDecimals(s->TLOUTVER, 2)));
    Label(1147)->setText(fmt("%.2f", RoundToDecimals(m_velLiq, 2)));
    Label(1054)->setText(fmt("%.1f", RoundToDecimals(s->DpAirVer, 2)));
    Label(1148)->setText(fmt("%.1f", RoundToDecimals(s->DpLiqVer, 2)));
    // No check result (none run, or refused): no figures, only what the
    // warning line says.
    if (s->POTENZAVER == 0.0 && s->TGOUTVER == 0.0 && s->PortataLiqVerCalc == 0.0)
        for (int id : {1067, 1068, 1052, 1144, 1108, 1146, 1147, 1054, 1148})
            Label(id)->setText(QStringLiteral("-"));
    // A velocity the check found outside 0.5..2 m/s (none found: no check
    // to judge, and the line keeps what the check said).
    const bool outOfRange = s->m_nTipo != 1 && m_velLiq > 0 && (m_velLiq < 0.5 || m_velLiq > 2.0);
    // The empty style removes the red of an earlier check. The limits themselves are in range: 0.5
    // and 2.0 stay plain, 0.49 turns red and puts its text in the warning line.
    Label(1147)->setStyleSheet(outOfRange ? QStringLiteral("color: rgb(255,0,0);") : QString());
    if (outOfRange)
        Label(1499)->setText(uiText(30310));
}

// The button's handler, also called by onTabChanged. It stores, checks or refuses, and loads the
// page again, so the labels show the outcome either way.
void CBatteriaVerificaPage::OnCalculate()
{
    CBatteriaSect *s = coil();
    // Only a coil chosen on the first tab (priced or not) can be checked.
    if (!s || !s->m_bCalcolata || s->Ranghi <= 0)
        return;
    // Stored first so that the check works on what the screen shows, typed text included.
    DoDataExchange(true);
    // A flow asked but never given: the selection's, as the tab takes it.
    if (s->m_nTipo != 1 && s->PortataVerData != 0 && s->PORTATALIQVER <= 0 && s->PortataLiq > 0) {
        // A selection flow of 1234.6 becomes 1235. The load that follows puts it in the edit,
        // where a later store would otherwise read the old text back.
        s->PORTATALIQVER = RoundToDecimals(s->PortataLiq, 0);
        s->PortataVerData = 1;
        DoDataExchange(false);
    }
    // Caught here: air entering at 5, liquid at 45 and an outlet asked at 2, since 5 is below 45
    // yet above 2. The third item of list 1029 must be chosen, and maximum mode is exempt because
    // it hides that list and its edit.
    if (s->TGINVER < s->TLINVER && s->TGINVER > s->TEMPUSCITAFREDDAVER && Combo(1029)->currentData().toInt() == 2 &&
        !maximumMode()) {
        // An outlet air colder than the inlet: the check heats, so it cannot
        // reach it. No figures, and the line says why.
        s->VERIFICA = 0;
        // Zero power, outlet temperature and flow are what DoDataExchange takes as no result, so
        // the labels turn to dashes.
        s->TGOUTVER = s->UMGOUTVER = s->TLOUTVER = s->PortataLiqVerCalc = s->POTENZAVER = 0.0;
        s->DpAirVer = s->DpLiqVer = s->VelLiqVer = 0.0;
        // With no velocity to judge, the final load does not overwrite the warning line with the
        // velocity text, and the reason written below stays readable.
        m_velLiq = 0.0;
        // The reason gets its two temperatures first and then becomes the (V1) of the line around
        // it.
        QString why = uiText(948708);
        ReplacePlaceholder(QStringLiteral("(V1)"), why, QString::number(s->TEMPUSCITAFREDDAVER, 'f', 2));
        ReplacePlaceholder(QStringLiteral("(V2)"), why, QString::number(s->TGINVER, 'f', 2));
        QString line = uiText(948701);
        ReplacePlaceholder(QStringLiteral("(V1)"), line, why);
        Label(1499)->setText(line);
    } else {
        CalcVerifica();
    }
    DoDataExchange(false);
}

// Runs the check through an adapter, so that qv::RunCoilCheck works with the CoilCheckPage
// interface and not with this widget. The adapter is a local object holding a reference to the
// page, valid just for the length of the call.
void CBatteriaVerificaPage::CalcVerifica()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    // What the check tells the page: the controls, the warning line and the
    // liquid velocity shown.
    class Page : public qv::CoilCheckPage {
    public:
        explicit Page(CBatteriaVerificaPage &p) : m_p(p) {}
        void LoadControls() override { m_p.DoDataExchange(false); }
        void ShowWarning(const QString &text) override { m_p.Label(1499)->setText(text); }
        // Stores the velocity without drawing it; the label and its colour follow at the next
        // DoDataExchange.
        void SetLiquidVelocity(double velocity) override { m_p.m_velLiq = velocity; }

    private:
        CBatteriaVerificaPage &m_p;
    } page(*this);
    qv::RunCoilCheck(*s, s->m_pOffer, page, maximumMode());
}

// Gives a water coil starting conditions from its unit, but leaves alone a coil that has a
// humidity or a temperature other than zero. Evaporators are not touched.
void CBatteriaVerificaPage::takeUnitDefaults(CBatteriaSect &s)
{
    COffer *u = s.m_pOffer;
    // Given air has a humidity; 0 °C at 0 % is a check nobody has set up.
    if (!u || s.m_nTipo == 1 || s.UMGINVER > 0 || s.TGINVER != 0.0)
        return;
    // Starts from the unit's winter outside air; the mixed inlet air replaces it when
    // MixCoilInletAir succeeds and the humidity there is above zero.
    double t = u->TEMPINVESTERNA, rh = u->UMINVESTERNA;
    if (qv::MixCoilInletAir(*u) && u->UmIngressoInv > 0) {
        t = u->TempIngressoInv;
        rh = u->UmIngressoInv;
    }
    // Written as a negated range so that a humidity that is not a number fails too; a plain test
    // for values outside 0 to 100 would let it through.
    if (!(rh > 0 && rh <= 100) || !std::isfinite(t))
        return;
    s.TGINVER = RoundToDecimals(t, 2);
    s.UMGINVER = RoundToDecimals(rh, 2);
    // The unit's liquid is taken when it is warmer than the air just set: 45 against -5 is used,
    // while 7 against 20 leaves the coil's own value.
    if (u->TLINFREDDAVER > s.TGINVER)
        s.TLINVER = u->TLINFREDDAVER;
}

// Prepares the page when its tab is opened: defaults for the air, then a flow if none is set, then
// the button's state and perhaps a new run.
void CBatteriaVerificaPage::onTabChanged()
{
    CBatteriaSect *s = coil();
    if (!s)
        return;
    const double before = s->TGINVER + s->UMGINVER;
    takeUnitDefaults(*s);
    // The new defaults must reach the edits here, for the store further down would otherwise read
    // the old texts back over them.
    if (s->TGINVER + s->UMGINVER != before)
        DoDataExchange(false);
    if (s->PORTATALIQVER <= 0) {
        // Stored before the flow is filled in, so that the load after it does not wipe text typed
        // in the other fields.
        DoDataExchange(true);
        // A selection without a liquid flow leaves this at zero, and the step is tried again at
        // the next opening.
        s->PORTATALIQVER = RoundToDecimals(s->PortataLiq, 0);
        // A water coil's check given by its liquid outlet keeps it (its
        // flow field is filled for when a flow is chosen).
        if (s->m_nTipo == 1 || s->PortataVerData != 0)
            s->PortataVerData = 1;
        DoDataExchange(false);
    }
    // A coil chosen on the first tab, priced or not.
    const bool calculated = s->m_bCalcolata && s->Ranghi > 0;
    CalcButton()->setEnabled(calculated);
    // A nonzero VERIFICA repeats the check at each opening, so the figures follow a coil changed
    // on the first tab. The refusal in OnCalculate clears it, and the page then waits for the
    // button.
    if (calculated && s->VERIFICA)
        OnCalculate();
}

// Hints 3 and 9 store the page's controls in the section, so typed values are not left behind;
// other hints pass without effect.
void CBatteriaVerificaPage::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    switch (hint) {
    case 3:
    case 9:
        DoDataExchange(true);
        break;
    default:
        break;
    }
}

// Handled messages set a result and return true; the others go on to QWidget. Leaving the tab
// (TABCHANGING) stores the controls, while RELOADVIEW does the opposite and loads the section's
// values over them.
bool CBatteriaVerificaPage::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            if (CBatteriaSect *s = coil(); s && s->m_bCalcolata && s->Ranghi > 0)
                Label(1046)->setText(s->DescrizioneBatteria);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_RELOADVIEW:
            DoDataExchange(false);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_TABCHANGING:
            DoDataExchange(true);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_TABCHANGED:
            onTabChanged();
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UPDATETITLE:
            // wParam carries a widget pointer as a number, so the sender must pass a QWidget that
            // still exists.
            m->setResult(UpdateFrameTitle(reinterpret_cast<QWidget *>(m->wParam()), m_pSezione));
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// ---- the coil tab view ----------------------------------------------------------

CBatteriaTabView::CBatteriaTabView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CMyTabFormView(parent), m_doc(doc)
{
    m_pSezione = section;
}

// The page is made as a child of this view, so Qt's parent rule frees it with the view. A failure
// to add it is reported and leaves the view without the tab.
void CBatteriaTabView::addCheckPage(int textId, const char *failure)
{
    const QString label = uiText(textId);
    auto *page = new CBatteriaVerificaPage(m_doc, m_pSezione, this);
    if (!AddTabView(label, page, m_doc, label, true))
        AfxMessageBox(QString::fromLatin1(failure), MB_OK);
}

// Adds the pages in a fixed order: the main page at index 0, then the advanced options if switched
// on, then the check page. Without the main page nothing else is added.
void CBatteriaTabView::OnInitialUpdate()
{
    auto *coilSection = dynamic_cast<CBatteriaSect *>(m_pSezione);
    if (coilSection)
        coilSection->GetUpstreamSection();
    const int type = m_pSezione ? m_pSezione->m_nTipo : 0;
    int title = 0;
    if (type == 4)
        title = coilSection && coilSection->PostRiscaldamento ? 10235 : 10230;
    else if (type == 3)
        title = 10220;
    else if (type == 1)
        title = 10200;
    else if (type == 2)
        title = 10210;
    else if (type == 29)
        title = 10440;
    const QString label = title ? uiText(title) : QString();
    // Types 1, 2 and 29 have pages of their own; the remaining types, the heating ones 3 and 4
    // among them, share the base view.
    QWidget *page = nullptr;
    if (type == 1)
        page = new CBatteriaEvapView(m_doc, m_pSezione, this);
    else if (type == 2)
        page = new CBatteriaCondView(m_doc, m_pSezione, this);
    else if (type == 29)
        page = new CBatteriaRecuperoView(m_doc, m_pSezione, this);
    else
        page = new CBatteriaBaseView(m_doc, m_pSezione, this);
    if (!AddTabView(label, page, m_doc, label, true)) {
        AfxMessageBox(QString::fromLatin1(type == 1 ? "Unable to create tabview DX" : "Unable to create tabview 1"), MB_OK);
        return;
    }
    SetActiveTab(0);
    if (coilSection)
        coilSection->GetUpstreamSection();
    // With this option at 2 the advanced page takes index 1 and the check page comes at 2 instead
    // of 1. Code looking for the check tab therefore searches by class, through checkTabIndex, and
    // not by a fixed number.
    if (GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 2) {
        const QString advanced = label + QStringLiteral(" - ") + uiText(16840);
        auto *options = new CCoilAdvancedOptionView(m_doc, m_pSezione, this);
        if (!AddTabView(advanced, options, m_doc, advanced, true)) {
            AfxMessageBox(qv::UiText(3471028, QStringLiteral("Impossibile creare la pagina delle opzioni aggiuntive")), MB_OK);
            return;
        }
    }
    // A coil with TipoCalcolo 1 gets no check tab at this point unless PostRiscaldamento is set.
    if (coilSection && coilSection->TipoCalcolo == 1 && !coilSection->PostRiscaldamento)
        return;
    if (GetOptionValue(QStringLiteral("BATTERIAVER")) == 1 && type == 3)
        addCheckPage(10238, "Unable to create tabview 2");
    else if (GetOptionValue(QStringLiteral("BATTERIAVERED")) == 1 && type == 1)
        addCheckPage(10237, "Unable to create tabview 2");
}

// The index of the check tab among the view's tabs (the frame may add the
// advanced tab after it); -1 without one.
static int checkTabIndex(const CTabFormView &view)
{
    for (int i = 0; i < view.count(); ++i)
        if (dynamic_cast<CBatteriaVerificaPage *>(view.GetTabView(i)))
            return i;
    return -1;
}

// Brings the check tab in line with the section after a change. The cases are tried in order: type
// 3, then a coil with PostRiscaldamento, then the evaporator, then the rest.
void CBatteriaTabView::UpdateCheckTab()
{
    auto *s = dynamic_cast<CBatteriaSect *>(m_pSezione);
    if (!s || count() < 1)
        return;
    const int checkTab = checkTabIndex(*this);
    const bool hasTab1 = checkTab >= 0;
    if (s->m_nTipo == 3) {
        // A preceding section of type 4 or 5 keeps the tab from being added, but one already there
        // is not removed.
        CBaseSect *before = s->m_pOffer ? s->m_pOffer->FindSezioneBefore(s->m_nPosizione, 1) : nullptr;
        if ((before && (before->m_nTipo == 4 || before->m_nTipo == 5)) || hasTab1)
            return;
        if (GetOptionValue(QStringLiteral("BATTERIAVER")) == 1)
            addCheckPage(10238, "Unable to create tabview");
        return;
    }
    if (s->PostRiscaldamento) {
        if (!hasTab1 && GetOptionValue(QStringLiteral("BATTERIAVER")) == 1)
            addCheckPage(10237, "Unable to create tabview");
        return;
    }
    if (s->m_nTipo == 1) {
        // The evaporator's check tab is there for the makers that check a coil.
        const bool checks = s->COSTRUTTORE == 1 || s->COSTRUTTORE == 2 || s->COSTRUTTORE == 6 || s->COSTRUTTORE == 8;
        if (hasTab1 && !checks) {
            // The view moves to the first tab before the removal, so the page taken away is not
            // the one on display.
            if (currentIndex() == checkTab)
                SetActiveTab(0);
            RemoveTab(checkTab);
        }
        if (checkTabIndex(*this) < 0 && checks && GetOptionValue(QStringLiteral("BATTERIAVERED")) == 1)
            addCheckPage(10237, "Unable to create tabview");
        return;
    }
    // For the remaining types the tab stays, and the view just steps back from it to the main
    // page.
    if (hasTab1 && currentIndex() == checkTab)
        SetActiveTab(0);
}

// Type 3 alone has a caption that varies: text 10238 when the unit's CALCOLOPOST is nonzero, 10237
// when it is zero or there is no unit.
void CBatteriaTabView::RenameCheckTab()
{
    const int checkTab = checkTabIndex(*this);
    if (!m_pSezione || m_pSezione->m_nTipo != 3 || checkTab < 0)
        return;
    const COffer *u = m_pSezione->m_pOffer;
    setTabText(checkTab, uiText(u && u->CALCOLOPOST != 0 ? 10238 : 10237));
}

// Hint 1124 asks for the check tab to be looked at again; it needs a section to judge by.
void CBatteriaTabView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (m_pSezione && hint == 1124)
        UpdateCheckTab();
}

// Brings the tabs up to date and passes messages on to the pages. Messages not handled here fall
// through to the base tab view.
bool CBatteriaTabView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW:
            RenameCheckTab();
            UpdateCheckTab();
            // The refresh goes on to the page in front; when there is none, the first tab is
            // brought up instead.
            if (QWidget *active = GetTabView(-1))
                qv::SendProgramMessage(active, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
            else
                SetActiveTab(0);
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_RELOADVIEW:
            // The tab count varies with options and type, so an index without a page is skipped by
            // the null test.
            for (int i : {0, 2})
                if (QWidget *page = GetTabView(i))
                    qv::SendProgramMessage(page, OWNMSG_WINDOWS_RELOADVIEW, m->wParam(), m->lParam());
            m->setResult(-1);
            return true;
        case OWNMSG_WINDOWS_TABCHANGING:
            // On a tab change the pages at 1 and 2 are sent RELOADVIEW and not TABCHANGING; a
            // check page among them then loads its controls from the section.
            for (int i : {1, 2})
                if (QWidget *page = GetTabView(i))
                    qv::SendProgramMessage(page, OWNMSG_WINDOWS_RELOADVIEW, m->wParam(), m->lParam());
            m->setResult(-1);
            return true;
        default:
            break;
        }
    }
    return CMyTabFormView::event(event);
}
