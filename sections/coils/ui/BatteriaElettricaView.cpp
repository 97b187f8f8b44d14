#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/ui/NumberField.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaElettricaSect.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
} // namespace

CBatteriaElettricaView::CBatteriaElettricaView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CBaseGrid(doc, section, parent)
{
    // The heater checks its inlet against the limits this page's title shows.
    if (!CBatteriaElettricaSect::s_typeLimits)
        CBatteriaElettricaSect::s_typeLimits = [](int type, double &tmin, double &tmax) {
            return CBaseView::s_typeLimits && CBaseView::s_typeLimits(type, tmin, tmax);
        };
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    m_header = new QLabel(QStringLiteral("Modello - Potenza - V/f/Hz"), box);
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setStyleSheet(QStringLiteral("color: white; background: rgb(128,128,128); font-weight: bold;"));
    m_modelli = new QComboBox(box);
    m_modelli->hide();
    const auto edit = [&](double lo, double hi, int decimals) {
        auto *e = new QLineEdit(box);
        auto *v = new QDoubleValidator(lo, hi, decimals, e);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        e->setValidator(v);
        return e;
    };
    m_tgin = edit(-50.0, 100.0, 2);
    m_umgin = edit(0.0, 100.0, 2);
    m_potenza = edit(0.0, 10000.0, 2);
    m_stadi = new QLineEdit(box);
    m_stadi->setValidator(new QIntValidator(0, 99, m_stadi));
    m_delta = edit(0.0, 200.0, 2);
    m_tgout = new QLineEdit(box);
    m_umgout = new QLineEdit(box);
    m_tgout->setReadOnly(true);
    m_umgout->setReadOnly(true);
    m_regolazione = new QComboBox(box);
    m_regolazione->hide();
    m_calc = new QPushButton(QStringLiteral("&Calcola"), box);
    m_fromTreatment = new QPushButton(QStringLiteral("&C° / %"), box);
    m_tgin->setObjectName(QStringLiteral("e1009"));
    m_umgin->setObjectName(QStringLiteral("e1013"));
    m_potenza->setObjectName(QStringLiteral("e1183"));
    m_stadi->setObjectName(QStringLiteral("e1182"));
    m_delta->setObjectName(QStringLiteral("e1190"));
    m_tgout->setObjectName(QStringLiteral("e1010"));
    m_umgout->setObjectName(QStringLiteral("e1011"));
    m_calc->setObjectName(QStringLiteral("b1045"));

    int r = 0;
    g->addWidget(m_header, r++, 0, 1, 3);
    g->addWidget(m_modelli, r++, 0, 1, 3);
    const auto row = [&](int textId, const char *fallback, QLineEdit *a, QLineEdit *b) {
        QString t = uiText(textId);
        auto *label = new QLabel(t.isEmpty() ? QString::fromUtf8(fallback) : t, box);
        g->addWidget(label, r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        ++r;
    };
    row(29010, "Ingresso °C / %", m_tgin, m_umgin);
    row(14560, "Potenza kW", m_potenza, nullptr);
    row(29030, "N° stadi", m_stadi, nullptr);
    row(29050, "Delta T", m_delta, nullptr);
    row(29020, "Uscita °C / %", m_tgout, m_umgout);
    g->addWidget(m_regolazione, r++, 0, 1, 3);
    g->addWidget(m_fromTreatment, r, 0);
    g->addWidget(m_calc, r, 1);
    layout->addWidget(box, 4, 1);

    connect(m_calc, &QPushButton::clicked, this, &CBatteriaElettricaView::OnCalculateClicked);
    connect(m_fromTreatment, &QPushButton::clicked, this, &CBatteriaElettricaView::OnInletFromTreatment);
    connect(m_modelli, qOverload<int>(&QComboBox::activated), this, &CBatteriaElettricaView::OnModelSelected);
    connect(m_regolazione, qOverload<int>(&QComboBox::activated), this, &CBatteriaElettricaView::OnRegulationSelected);
    connect(m_potenza, &QLineEdit::textEdited, this, &CBatteriaElettricaView::OnPowerEdited);
    connect(m_stadi, &QLineEdit::textEdited, this, &CBatteriaElettricaView::OnPowerEdited);
    connect(m_delta, &QLineEdit::textEdited, this, &CBatteriaElettricaView::OnDeltaEdited);
    connect(m_tgin, &QLineEdit::textEdited, this, &CBatteriaElettricaView::OnInletEdited);
    connect(m_umgin, &QLineEdit::textEdited, this, &CBatteriaElettricaView::OnInletEdited);
}

CBatteriaElettricaSect *CBatteriaElettricaView::heater() const
{
    return dynamic_cast<CBatteriaElettricaSect *>(m_pSezione);
}

void CBatteriaElettricaView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    m_calc->setText(uiText(47090).isEmpty() ? QStringLiteral("&Calcola") : uiText(47090));
    const QString header = uiText(10240);
    if (!header.isEmpty())
        m_header->setText(header);
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    m_calc->setFont(heavy);
    m_fromTreatment->setFont(heavy);
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    if (u && u->m_bTemplate && u->TIPOMACTEMPLATE == 2)
        m_calc->setEnabled(false);
    const int T = int(opt("TIPOCALCBATTELET"));
    if (T == 2 || T == 4)
        m_stadi->setEnabled(false);
    if (T == 3 || T == 5) {
        m_stadi->setEnabled(false);
        m_delta->setEnabled(false);
        m_tgout->setEnabled(false);
        m_umgout->setEnabled(false);
    }
    if (T == 5) {
        m_modelli->show();
        m_potenza->setEnabled(false);
    }
    for (int id : {29080, 29065, 29070, 29075, 29078})
        m_regolazione->addItem(uiText(id));
    // A heater never given anything opens with the air it will heat: the
    // treatment's inlet air, else the winter air that reaches the unit's
    // sections (in a recirculating unit the mix, not the outdoor air).
    CBatteriaElettricaSect *h = heater();
    if (h) {
        TakeStartingInlet(*h);
        // A heater rated (and refused) before its page was made shows no outlet.
        m_bRefused = !h->CalcoloValido && !h->Rifiuto().isEmpty();
    }
    DoDataExchange(false);
}

void CBatteriaElettricaView::TakeStartingInlet(CBatteriaElettricaSect &section)
{
    CBatteriaElettricaSect *h = &section;
    COffer *u = h->m_pOffer;
    if (u && !h->CalcoloValido && h->Tgin == 0.0 && h->Umgin == 0.0 && h->potenza == 0.0 && h->DELTA == 0.0) {
        h->InletFromTreatment();
        const bool mixed = u->UmIngressoInv > 0.0;
        if (h->Tgin == 0.0 && h->Umgin == 0.0)
            h->Tgin = mixed ? u->TempIngressoInv : u->TEMPINVESTERNA;
        if (h->Umgin <= 0.0)
            h->Umgin = mixed ? u->UmIngressoInv : u->UMINVESTERNA;
    }
}

bool CBatteriaElettricaView::ReadBackAlone(CBatteriaElettricaSect &h, int modelCount)
{
    // setEdit writes ten digits (a whole number for the stages); takeNumber
    // reads them within the field's range.
    bool taken = true;
    const auto field = [&taken](double &member, double lo, double hi, bool integer = false) {
        const double v = integer ? QString::number(int(member)).toDouble() : QString::number(member, 'g', 10).toDouble();
        if (std::isfinite(v) && v >= lo && v <= hi)
            member = v;
        else
            taken = false;
    };
    field(h.Tgin, -50.0, 100.0);
    field(h.Umgin, 0.0, 100.0);
    field(h.potenza, 0.0, 10000.0);
    double stages = h.nstadi;
    field(stages, 0.0, 99.0, true);
    h.nstadi = int(stages);
    field(h.DELTA, 0.0, 200.0);
    // The list shows the stored choice when it holds it, else none.
    h.IndiceModello = h.IndiceModello >= 0 && h.IndiceModello < modelCount ? h.IndiceModello : -1;
    return taken;
}

bool CBatteriaElettricaView::CalculatesOnRefresh(const CBatteriaElettricaSect &h)
{
    const COffer *u = h.m_pOffer;
    const bool reload = u && u->CaricamentoSezioni && u->m_bNuovaUnita;
    const bool inputs = h.potenza != 0.0 || h.DELTA != 0.0;
    return reload || (u && u->RicalcolaBatterie && inputs);
}

void CBatteriaElettricaView::showEvent(QShowEvent *event)
{
    CBaseGrid::showEvent(event);
    // A coil before it may have been calculated since the heater was placed.
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    // Rated again without its page (the air before it changed): the fields
    // show that rating, or no outlet when it was refused.
    if (h->Valutazioni() != m_nRatingShown) {
        m_bRefused = !h->CalcoloValido && !h->Rifiuto().isEmpty();
        DoDataExchange(false);
    }
    if (h->CalcoloValido || h->m_bIngressoDato)
        return;
    h->InletFromTreatment();
    DoDataExchange(false);
}

double CBatteriaElettricaView::number(const QLineEdit *edit)
{
    double v = 0.0;
    return qv::ReadRangedNumber(edit, -1e300, 1e300, v) ? v : 0.0;
}

bool CBatteriaElettricaView::takeNumber(QLineEdit *edit, double lo, double hi, int labelId, const char *label,
                                        double &target)
{
    // An empty field is no value (0); a comma is the decimal point. Any
    // other text that is no number within the field's range is refused
    // with the range, naming the field; the heater keeps its own value.
    if (edit->text().trimmed().isEmpty()) {
        target = 0.0;
        return true;
    }
    double v = 0.0;
    if (qv::ReadRangedNumber(edit, lo, hi, v)) {
        target = v;
        return true;
    }
    QString name = uiText(labelId);
    if (name.trimmed().isEmpty())
        name = QString::fromUtf8(label);
    QString line = uiText(400601);
    if (line.trimmed().isEmpty())
        line = QStringLiteral("(V1): inserire un numero da (V2) a (V3)");
    line.replace(QStringLiteral("(V1)"), name.trimmed())
        .replace(QStringLiteral("(V2)"), QString::number(lo))
        .replace(QStringLiteral("(V3)"), QString::number(hi));
    m_refused += (m_refused.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    return false;
}

bool CBatteriaElettricaView::sayRefused()
{
    if (m_refused.isEmpty())
        return false;
    AfxMessageBox(m_refused, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CBatteriaElettricaView::setEdit(QLineEdit *edit, double value, bool integer)
{
    const QSignalBlocker block(edit);
    edit->setText(integer ? QString::number(int(value)) : QString::number(value, 'g', 10));
}

void CBatteriaElettricaView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    if (save) {
        m_refused.clear();
        takeNumber(m_tgin, -50.0, 100.0, 29010, "Ingresso °C / %", h->Tgin);
        takeNumber(m_umgin, 0.0, 100.0, 29010, "Ingresso °C / %", h->Umgin);
        takeNumber(m_potenza, 0.0, 10000.0, 14560, "Potenza kW", h->potenza);
        double stages = h->nstadi;
        takeNumber(m_stadi, 0.0, 99.0, 29030, "N° stadi", stages);
        h->nstadi = int(stages);
        takeNumber(m_delta, 0.0, 200.0, 29050, "Delta T", h->DELTA);
        h->IndiceModello = m_modelli->currentIndex();
        if (m_modelli->currentIndex() >= 0 && m_modelli->currentIndex() < m_rows.size())
            h->IdBatteria = m_rows.at(m_modelli->currentIndex()).value(0).toInt();
        if (m_regolazione->isVisible())
            h->TipoRegolazione = m_regolazione->currentIndex();
    } else {
        m_nRatingShown = h->Valutazioni();
        setEdit(m_potenza, h->potenza);
        setEdit(m_stadi, h->nstadi, true);
        setEdit(m_delta, h->DELTA);
        setEdit(m_tgin, h->Tgin);
        showOutlet();
        setEdit(m_umgin, h->Umgin);
        const QSignalBlocker block(m_modelli);
        m_modelli->setCurrentIndex(h->IndiceModello < m_modelli->count() ? h->IndiceModello : -1);
        if (m_regolazione->isVisible())
            m_regolazione->setCurrentIndex(h->TipoRegolazione);
    }
}

void CBatteriaElettricaView::showOutlet()
{
    // The outlet is a result: before a calculation (or once its power or
    // rise was cleared) the heater has none, shown as "-" and not as 0.
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    if (!m_bRefused && (h->CalcoloValido || (h->potenza > 0.0 && h->DELTA > 0.0))) {
        setEdit(m_tgout, h->Tgout);
        setEdit(m_umgout, h->Umgout);
    } else {
        const QSignalBlocker b1(m_tgout), b2(m_umgout);
        m_tgout->setText(QStringLiteral("-"));
        m_umgout->setText(QStringLiteral("-"));
    }
}

void CBatteriaElettricaView::recalcUnit()
{
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CBatteriaElettricaView::resetUnitPrice()
{
    if (m_pSezione && m_pSezione->m_pOffer)
        m_pSezione->m_pOffer->ResetPrice();
}

void CBatteriaElettricaView::fillModelList()
{
    CBatteriaElettricaSect *h = heater();
    const QSignalBlocker block(m_modelli);
    m_modelli->clear();
    m_rows = h ? h->ModelList() : QList<QList<QVariant>>();
    for (const QList<QVariant> &row : std::as_const(m_rows))
        m_modelli->addItem(QStringLiteral("%1 kW; %2 %3").arg(row.value(1).toString(), row.value(2).toString(),
                                                              uiText(102360)));
}

void CBatteriaElettricaView::Calculate()
{
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    DoDataExchange(true);
    if (sayRefused())
        return;
    QList<QVariant> row;
    if (m_modelli->currentIndex() >= 0 && m_modelli->currentIndex() < m_rows.size())
        row = m_rows.at(m_modelli->currentIndex());
    const CBatteriaElettricaSect::Esito esito = h->Calcola(row);
    // A rating refused with a reason (an outlet beyond the heater's limit)
    // leaves the heater uncalculated: its page shows no outlet as if rated.
    m_bRefused = !h->CalcoloValido && !esito.messaggio.isEmpty();
    DoDataExchange(false);
    UpdateTitle(0, m_bTitleActive);
    if (!esito.messaggio.isEmpty())
        AfxMessageBox(esito.messaggio, MB_OK);
    if (!esito.fermato && m_pDoc)
        m_pDoc->UpdateFanViewsForSection(h->m_nPosizione);
    recalcUnit();
}

void CBatteriaElettricaView::OnCalculateClicked()
{
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    if (!h->m_bIngressoDato) {
        DoDataExchange(true);
        // A refused field stays as typed, for the user to correct.
        if (sayRefused())
            return;
        h->InletFromTreatment();
        DoDataExchange(false);
    }
    Calculate();
}

void CBatteriaElettricaView::OnInletFromTreatment()
{
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    DoDataExchange(true);
    h->m_bIngressoDato = false;
    h->InletFromTreatment();
    DoDataExchange(false);
    if (h->IsCalcolata())
        Calculate();
}

void CBatteriaElettricaView::OnModelSelected(int index)
{
    CBatteriaElettricaSect *h = heater();
    if (!h || index < 0 || index >= m_rows.size())
        return;
    DoDataExchange(true);
    h->potenza = m_rows.at(index).value(1).toDouble();
    h->nstadi = m_rows.at(index).value(2).toInt();
    h->IdBatteria = m_rows.at(index).value(0).toInt();
    h->IndiceModello = index;
    DoDataExchange(false);
    Calculate();
}

void CBatteriaElettricaView::OnRegulationSelected(int index)
{
    if (index == 4 && int(number(m_potenza)) <= 150)
        m_regolazione->setCurrentIndex(0);
}

void CBatteriaElettricaView::OnPowerEdited()
{
    CBatteriaElettricaSect *h = heater();
    if (!h || m_guard)
        return;
    m_bRefused = false;
    m_guard = true;
    h->DELTA = 0.0;
    setEdit(m_delta, 0.0);
    m_guard = false;
    h->CalcoloValido = false;
    showOutlet();
    resetUnitPrice();
    recalcUnit();
}

void CBatteriaElettricaView::OnDeltaEdited()
{
    CBatteriaElettricaSect *h = heater();
    if (!h || m_guard)
        return;
    m_bRefused = false;
    m_guard = true;
    h->potenza = 0.0;
    setEdit(m_potenza, 0.0);
    m_guard = false;
    h->CalcoloValido = false;
    showOutlet();
    resetUnitPrice();
}

void CBatteriaElettricaView::OnInletEdited()
{
    if (CBatteriaElettricaSect *h = heater()) {
        h->CalcoloValido = false;
        // Typed: the calculation rates it as it is.
        h->m_bIngressoDato = true;
    }
    resetUnitPrice();
}

int CBatteriaElettricaView::OnSectionGridChanged(int row, int value)
{
    const int r = CBaseGrid::OnSectionGridChanged(row, value);
    if (CBatteriaElettricaSect *h = heater())
        h->CalcoloValido = false;
    resetUnitPrice();
    recalcUnit();
    return r;
}

void CBatteriaElettricaView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CBatteriaElettricaSect *h = heater();
    if (!h)
        return;
    switch (hint) {
    case 4: {
        CBaseGrid::OnUpdate(sender, hint, record);
        m_calc->setEnabled(true);
        COffer *u = h->m_pOffer;
        const bool reload = u && u->CaricamentoSezioni && u->m_bNuovaUnita;
        if (int(opt("TIPOCALCBATTELET")) == 5 && (reload || m_modelli->count() == 0)) {
            fillModelList();
            int index = h->IndiceModello >= 0 && h->IndiceModello < m_modelli->count() ? h->IndiceModello : 0;
            if (reload)
                for (int i = 0; i < m_rows.size(); ++i)
                    if (m_rows.at(i).value(0).toInt() == h->IdBatteria)
                        index = i;
            if (index < m_rows.size()) {
                m_modelli->setCurrentIndex(index);
                h->potenza = m_rows.at(index).value(1).toDouble();
                h->nstadi = m_rows.at(index).value(2).toInt();
                h->IdBatteria = m_rows.at(index).value(0).toInt();
            }
            DoDataExchange(false);
        }
        // A unit reloaded as a new unit, or one whose coils are to be
        // calculated again (a unit just opened: the heater's results are not
        // stored), calculates the heater from its stored inputs; a heater
        // saved without a power or a temperature rise has none to calculate
        // from and opens as it was saved, uncalculated, without a message.
        if (CalculatesOnRefresh(*h))
            Calculate();
        if (h->potenza == 0.0 || h->DELTA == 0.0)
            h->CalcoloValido = false;
        DoDataExchange(false);
        break;
    }
    case 5:
    case 1056:
        DoDataExchange(false);
        break;
    case 1045:
        // The fields go to the heater unless it was rated again without the
        // page (the air before it changed): then they show that rating.
        if (h->Valutazioni() != m_nRatingShown) {
            m_bRefused = !h->CalcoloValido && !h->Rifiuto().isEmpty();
            DoDataExchange(false);
        } else {
            DoDataExchange(true);
        }
        break;
    case 1065:
        // The automatic test's unit flag is not kept by this program: the
        // test inputs (3 stages, 10 kW, 17 °C) are never set, the page only
        // calculates.
        Calculate();
        break;
    default:
        CBaseGrid::OnUpdate(sender, hint, record);
        break;
    }
}

bool CBatteriaElettricaView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    if (message == OWNMSG_WINDOWS_UPDATETITLE) {
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}
