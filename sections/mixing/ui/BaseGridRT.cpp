/*
 * Runs the page on which the user edits one damper of a mixing box: flows, sizes, position and
 * design states beside the accessory grid. A keystroke passes through DoDataExchange(true), which
 * takes changed texts within their range, and ReloadDesignStates then hands the section's values
 * to the unit; RefreshDesignStates brings them back. The controls are found by number in m_ctl,
 * which the constructor fills. m_bWriting, m_typingId and m_agreed keep the page from taking its
 * own output for input. The static methods hold the rules that need a box but no page.
 */
#include "sections/mixing/ui/BaseGridRT.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/UnitTreatment.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/ui/NumberField.h"
#include "sections/mixing/CamereMiscela.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The s_text hook, when one is set, takes the place of the language table for the texts of this
// page.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Design temperatures and humidities a page takes, and the largest air flow.
constexpr double kMinTemp = -60.0, kMaxTemp = 80.0;
// Compared with the number as typed, so the limit is in the flow unit the page shows, not in m3/h.
constexpr double kMaxFlow = 1.0e6;

// The second argument keeps Qt from opening the connection here, so the callers test isOpen and go
// on unconverted when it is closed.
QSqlDatabase commonDb() { return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false); }

} // namespace

// The shown kind decides which accessory rules apply and may differ from the section's own kind,
// as with the rules for 28. A value of 0 or less falls back to the section's kind, or to 0 without
// a section.
CBaseGridRT::CBaseGridRT(CCTADoc *doc, CBaseSect *section, int shownKind, QWidget *parent)
    : CBaseGrid(doc, section, parent), m_shownKind(shownKind > 0 ? shownKind : (section ? int(section->m_nTipo) : 0))
{
    m_grid->Logic().m_nShownKind = m_shownKind;
    auto *form = new QWidget(this);
    auto *g = new QGridLayout(form);
    // Each helper registers its control in m_ctl under its number. Many methods use
    // m_ctl.value(id) without testing it, so a number they name has to be created in this
    // constructor.
    const auto label = [&](int id, int row, int column, int text = 0) {
        auto *l = new QLabel(text ? uiText(text) : QString(), form);
        l->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, l);
        g->addWidget(l, row, column);
        return l;
    };
    const auto edit = [&](int id, int row, int column) {
        auto *e = new QLineEdit(form);
        e->setObjectName(QStringLiteral("c%1").arg(id));
        e->setMaximumWidth(90);
        m_ctl.insert(id, e);
        g->addWidget(e, row, column);
        return e;
    };
    const auto box = [&](int id, int row, int column, int text) {
        auto *c = new QCheckBox(uiText(text), form);
        c->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, c);
        g->addWidget(c, row, column, 1, 3);
        return c;
    };
    const auto button = [&](int id, int row, int column, const QString &text) {
        auto *b = new QPushButton(text, form);
        b->setObjectName(QStringLiteral("c%1").arg(id));
        m_ctl.insert(id, b);
        g->addWidget(b, row, column, 1, 2);
        return b;
    };
    label(1085, 0, 0, 131390);
    edit(1015, 0, 1);
    label(1697, 0, 2);
    label(1086, 1, 0, 131400);
    edit(1010, 1, 1);
    label(1698, 1, 2);
    box(1163, 2, 0, 14875);
    box(1164, 3, 0, 131401);
    // The label and the length field are created hidden, yet DoDataExchange keeps filling 1009
    // with the section's length.
    label(1082, 4, 0, 90110)->hide();
    edit(1009, 4, 1)->hide();
    label(1200, 5, 0)->setText(QStringLiteral("B x H (mm)"));
    edit(1017, 5, 1);
    edit(1016, 5, 2);
    label(1083, 6, 0, 131410);
    // Read-only because the velocity is computed from flow, size and damper count in
    // DoDataExchange.
    edit(1018, 6, 1)->setReadOnly(true);
    box(1087, 7, 0, 131404);
    label(1201, 8, 0)->setText(QStringLiteral("X, Y (mm)"));
    edit(1232, 8, 1);
    edit(1233, 8, 2);
    button(1147, 9, 0, uiText(131403));
    auto *calc = button(1080, 9, 2, uiText(47090).section(QLatin1Char('\t'), 0, 0));
    QFont bold = calc->font();
    bold.setFamily(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setWeight(QFont::Black);
    calc->setFont(bold);
    calc->setStyleSheet(QStringLiteral("color: red"));
    label(1204, 10, 0, 400010);
    edit(1011, 10, 1);
    edit(1012, 10, 2);
    label(1205, 11, 0, 400011);
    edit(1013, 11, 1);
    edit(1014, 11, 2);
    label(1220, 12, 1)->setText(QStringLiteral("°C"));
    label(1221, 12, 2)->setText(QStringLiteral("%"));
    g->setRowStretch(13, 1);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(form, 3, 1);

    connect(qobject_cast<QPushButton *>(m_ctl.value(1080)), &QPushButton::clicked, this, [this] { OnCalcola(); });
    connect(qobject_cast<QPushButton *>(m_ctl.value(1147)), &QPushButton::clicked, this, [this] { OnConfermaDimensioni(); });
    // The clicked signal comes from the user alone: setChecked in code does not send it. Code that
    // ticks a box must therefore call the handler itself, as OnInitialUpdate does for 1163.
    connect(check(1164), &QCheckBox::clicked, this, [this] { OnManualDimensions(); });
    connect(check(1087), &QCheckBox::clicked, this, [this] { OnManualPosition(); });
    connect(check(1163), &QCheckBox::clicked, this, [this] { OnVerticalExecution(); });
    // The value a number field stood for before the user began typing into
    // it: a text the field refuses brings that value back.
    for (int id : {1015, 1010, 1017, 1016, 1232, 1233, 1011, 1012, 1013, 1014}) {
        // This connection is made first, and Qt runs slots in the order they were connected. The
        // old value is thus saved, and m_typingId set, before a later slot stores the new number.
        auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id));
        connect(e, &QLineEdit::textEdited, this, [this, id] {
            m_typingId = id;
            int decimals = 0;
            bool flow = false;
            // Kept on the first keystroke only; at the next one the section may already hold a
            // half-typed number. The entry stays until the field is checked.
            if (const double *stored = storedValue(id, decimals, flow); stored && !m_bWriting && !m_beforeTyping.contains(id))
                m_beforeTyping.insert(id, *stored);
        });
        // Field 1010 is left out because its own handler below checks the branch range before
        // calling checkTyped.
        if (id != 1010)
            connect(e, &QLineEdit::editingFinished, this, [this, id] { checkTyped(id); });
    }
    const auto edited = [this](int id, auto handler) {
        connect(qobject_cast<QLineEdit *>(m_ctl.value(id)), &QLineEdit::textEdited, this, [this, handler] {
            if (!m_bWriting)
                (this->*handler)();
        });
    };
    edited(1015, &CBaseGridRT::OnSizingFlowEdited);
    edited(1010, &CBaseGridRT::OnMixingFlowEdited);
    connect(qobject_cast<QLineEdit *>(m_ctl.value(1010)), &QLineEdit::editingFinished, this, [this] {
        if (m_bWriting)
            return;
        // The range the branches leave the damper first, then the field's own.
        if (checkMixingFlow(true))
            checkTyped(1010);
        m_beforeTyping.remove(1010);
        // NaN means that no edit of this flow is under way, so the next keystroke records a new
        // starting value.
        m_flowBeforeTyping = std::numeric_limits<double>::quiet_NaN();
    });
    // Remembered for OnConfermaDimensioni, which picks its refusal text by whether the height was
    // typed.
    connect(qobject_cast<QLineEdit *>(m_ctl.value(1016)), &QLineEdit::textEdited, this, [this] { m_bHeightEdited = true; });
    for (int id : {1011, 1012, 1013, 1014}) {
        connect(qobject_cast<QLineEdit *>(m_ctl.value(id)), &QLineEdit::textEdited, this, [this, id](const QString &text) {
            const QString t = text.trimmed();
            double typed = 0.0;
            // An empty text or a lone sign is a number on its way and changes nothing. Once "-5"
            // stands there, the value goes to the section and the unit.
            if (m_bWriting || t.isEmpty() || (t.size() == 1 && !t.at(0).isDigit()) || !readNumber(id, typed))
                return;
            DoDataExchange(true);
            ReloadDesignStates();
            // A changed temperature asks for a recalculation of the unit; a changed humidity is
            // handed over without one.
            if (id == 1011 || id == 1013)
                qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        });
    }
    // Connected last: the keystroke's work is done.
    for (int id : {1015, 1010, 1017, 1016, 1232, 1233, 1011, 1012, 1013, 1014})
        connect(qobject_cast<QLineEdit *>(m_ctl.value(id)), &QLineEdit::textEdited, this, [this] { m_typingId = 0; });
}

CCamereMiscela *CBaseGridRT::Box() const { return dynamic_cast<CCamereMiscela *>(m_pSezione); }

// Sizes and pressure drops are computed on the box that owns the dampers, so a partner leads to
// its owner and an owner to itself.
CCamereMiscela *CBaseGridRT::SizingBox(CCamereMiscela *b) { return b && b->Owner() ? b->Owner() : b; }

CCamereMiscela *CBaseGridRT::sizingBox() const { return SizingBox(Box()); }

// Works in both directions: a partner gives its owner, an owner its first partner. An owner's
// second partner is not reached this way.
CCamereMiscela *CBaseGridRT::Partner(CCamereMiscela *b)
{
    if (!b)
        return nullptr;
    return b->Owner() ? b->Owner() : b->Partner1();
}

CCamereMiscela *CBaseGridRT::partner() const { return Partner(Box()); }

QCheckBox *CBaseGridRT::check(int id) const { return qobject_cast<QCheckBox *>(m_ctl.value(id)); }

int CBaseGridRT::userLevel() const
{
    // The option USOINTERNO holds the name of the profile key under which the level is stored.
    // Without that name the level is 0, and OnInitialUpdate hides the sizing controls.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

CCamereMiscela *CBaseGridRT::threeDamperBox(int &role) const { return ThreeDamperBox(Box(), role); }

// Returns the owning box and the damper's role in it: 1 for the owner, 2 for its first partner, 3
// for the remaining one. On null the role is left as it was.
CCamereMiscela *CBaseGridRT::ThreeDamperBox(CCamereMiscela *b, int &role)
{
    CCamereMiscela *owner = b ? (b->Owner() ? b->Owner() : b) : nullptr;
    double exhaust = 0.0, recirculated = 0.0, outdoor = 0.0;
    if (!owner || !owner->ThreeDamperFlows(exhaust, recirculated, outdoor))
        return nullptr;
    role = b == owner ? 1 : b == owner->Partner1() ? 2 : 3;
    return owner;
}

bool CBaseGridRT::threeDamperRange(double &lower, double &upper) const { return ThreeDamperRange(Box(), lower, upper); }

// Gives the flows in m3/h that a damper can take by its role. With a supply of 10000 and a return
// of 8000, role 1 ranges over 0 to 8000, role 2 likewise, and role 3 over 2000 to 10000.
bool CBaseGridRT::ThreeDamperRange(CCamereMiscela *b, double &lower, double &upper)
{
    int role = 0;
    CCamereMiscela *box = ThreeDamperBox(b, role);
    COffer *u = box ? box->m_pOffer : nullptr;
    if (!u)
        return false;
    const double s = u->GetPortataAt(99), r = u->GetPortataAt(-1);
    // A return flow of 0 counts as equal to the supply, so all of the supply could then be
    // recirculated.
    const double back = r > 0.0 ? r : s;
    // The recirculated air is at most what the supply and the return carry.
    const double most = std::max(0.0, std::min(s, back));
    if (role == 1) {
        lower = back - most;
        upper = back;
    } else if (role == 2) {
        lower = 0.0;
        upper = most;
    } else {
        lower = s - most;
        upper = s;
    }
    return true;
}

// True also means there is nothing to object to here: the box has no three-damper range, or the
// text is no number. With say set, a refused flow is put back and reported.
bool CBaseGridRT::checkMixingFlow(bool say)
{
    double lower = 0.0, upper = 0.0, v = 0.0;
    if (!threeDamperRange(lower, upper) || !readNumber(1010, v))
        return true;
    // The range's ends as the tab shows flows: whole numbers.
    const double lo = std::round(shownFlow(lower)), hi = std::round(shownFlow(upper));
    if (v >= lo && v <= hi)
        return true;
    // The message takes the focus from the field, which ends the edit and leads here again; the
    // flag stops a second message.
    if (say && !m_bSayingRange) {
        m_bSayingRange = true;
        auto *e = qobject_cast<QLineEdit *>(m_ctl.value(1010));
        COffer *u = Box() ? Box()->m_pOffer : nullptr;
        // The flows' unit, as a flow of 1 m3/h is shown.
        const QString unit = u ? qv::ConvertUnits(commonDb(), -1, u->UMPORTATA, 1.0, nullptr, nullptr) : QString();
        const QString message = qv::wizard::rangeMessage(uiText(131400), lo, hi, unit);
        if (CCamereMiscela *b = Box()) {
            // The flow from before the first keystroke returns if one was recorded, else the
            // section's present flow. It is applied before the message opens, so section and unit
            // agree again while the user reads.
            const double earlier = std::isnan(m_flowBeforeTyping) ? b->m_portata : m_flowBeforeTyping;
            m_bWriting = true;
            setNumber(1010, shownFlow(earlier), 0);
            m_bWriting = false;
            applyMixingFlow();
        }
        m_flowBeforeTyping = std::numeric_limits<double>::quiet_NaN();
        qv::MessageBox(message, qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        if (e) {
            e->setFocus();
            e->selectAll();
        }
        m_bSayingRange = false;
    }
    return false;
}

bool CBaseGridRT::beforeReturnStart() const { return BeforeReturnStart(Box()); }

// The box's partner, if it has one, gives the position to compare. Section positions are one above
// the scale of PosRipresa: with PosRipresa 4, position 4 lies before the return start and position
// 5 does not. Without a return the answer is false.
bool CBaseGridRT::BeforeReturnStart(CCamereMiscela *b)
{
    CBaseSect *s = Partner(b) ? static_cast<CBaseSect *>(Partner(b)) : b;
    COffer *u = b ? b->m_pOffer : nullptr;
    return u && s && u->PosRipresa >= 0 && (s->m_nPosizione - 1) < u->PosRipresa;
}

bool CBaseGridRT::designStatesShown() const { return DesignStatesShown(Box()); }

// A box before the return start has no design states to show, and DoDataExchange then neither
// reads nor writes those fields.
bool CBaseGridRT::DesignStatesShown(CCamereMiscela *b)
{
    COffer *u = b ? b->m_pOffer : nullptr;
    return !u || u->PosRipresa == -1 || !BeforeReturnStart(b);
}

double CBaseGridRT::shownFlow(double m3h) const { return ShownFlow(Box(), m3h); }

// Without a unit or an open database the number passes unchanged. StoredFlow does the same, so a
// flow shown and read back keeps its scale.
double CBaseGridRT::ShownFlow(CCamereMiscela *b, double m3h)
{
    COffer *u = b ? b->m_pOffer : nullptr;
    double shown = m3h;
    const QSqlDatabase common = commonDb();
    if (u && common.isOpen())
        qv::ConvertUnits(common, -1, u->UMPORTATA, m3h, &shown, nullptr);
    return shown;
}

double CBaseGridRT::storedFlow(double shown) const { return StoredFlow(Box(), shown); }

void CBaseGridRT::KeepSizingFlow(CCamereMiscela *b)
{
    // No sizing flow of its own: the damper is sized on its flow, as a box
    // stored without one is read (a page made before the box had its flows
    // shows 0 there, and would otherwise give the box that 0 back).
    if (b && !(b->m_portataDim > 0.0))
        b->m_portataDim = b->m_portata;
}

double CBaseGridRT::StoredFlow(CCamereMiscela *b, double shown)
{
    COffer *u = b ? b->m_pOffer : nullptr;
    double m3h = shown;
    const QSqlDatabase common = commonDb();
    if (u && common.isOpen())
        qv::ConvertUnits(common, u->UMPORTATA, -1, shown, &m3h, nullptr);
    return m3h;
}

void CBaseGridRT::setNumber(int id, double value, int decimals)
{
    // A value that is infinite or NaN empties the field instead of printing as a word.
    if (auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id)))
        e->setText(std::isfinite(value) ? QString::number(value, 'f', decimals) : QString());
}

bool CBaseGridRT::readNumber(int id, double &value) const
{
    // Accepts a number of whatever size; the limits of a field are applied in takeNumber.
    return qv::ReadRangedNumber(qobject_cast<QLineEdit *>(m_ctl.value(id)), -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::max(), value);
}

bool CBaseGridRT::fieldRange(int id, double &lower, double &upper, QString &name, QString &unit) const
{
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    const auto flowUnit = [&] {
        // The flows' unit, as a flow of 1 m3/h is shown.
        return u ? qv::ConvertUnits(commonDb(), -1, u->UMPORTATA, 1.0, nullptr, nullptr) : QString();
    };
    if (!FieldLimits(id, lower, upper))
        return false;
    switch (id) {
    case 1015:
    case 1010:
        name = uiText(id == 1015 ? 131390 : 131400);
        unit = flowUnit();
        return true;
    case 1017:
    case 1016:
        name = id == 1017 ? QStringLiteral("B") : QStringLiteral("H");
        unit = QStringLiteral("mm");
        return true;
    case 1232:
    case 1233:
        name = id == 1232 ? QStringLiteral("X") : QStringLiteral("Y");
        unit = QStringLiteral("mm");
        return true;
    case 1011:
    case 1013:
        name = uiText(id == 1011 ? 400010 : 400011);
        unit = QStringLiteral("°C");
        return true;
    // Just 1012 and 1014 arrive here, because FieldLimits has already turned away unknown fields.
    default:
        name = uiText(id == 1012 ? 400010 : 400011);
        unit = QStringLiteral("%");
        return true;
    }
}

bool CBaseGridRT::FieldLimits(int id, double &lower, double &upper)
{
    switch (id) {
    case 1015:
    case 1010: lower = 0.0, upper = kMaxFlow; return true;
    case 1017:
    case 1016: lower = 1.0, upper = 9999.0; return true;
    case 1232:
    case 1233: lower = 0.0, upper = 99999.0; return true;
    case 1011:
    case 1013: lower = kMinTemp, upper = kMaxTemp; return true;
    case 1012:
    case 1014: lower = 0.0, upper = 100.0; return true;
    default: return false;
    }
}

double *CBaseGridRT::storedValue(int id, int &decimals, bool &flow) const { return StoredValue(Box(), id, decimals, flow); }

// Points straight into the section, so writing through the result changes the section at once.
// Null means there is nothing to edit, as when a damper has no position yet; such a pointer must
// not be kept across a change of the position lists.
double *CBaseGridRT::StoredValue(CCamereMiscela *b, int id, int &decimals, bool &flow)
{
    if (!b)
        return nullptr;
    infoSerranda &r = b->m_serranda;
    decimals = 0;
    // Marks the two values kept in m3/h, which have to be converted before they are shown.
    flow = id == 1015 || id == 1010;
    switch (id) {
    case 1015: return &b->m_portataDim;
    case 1010: return &b->m_portata;
    case 1017: return &r.dimB;
    case 1016: return &r.dimH;
    case 1232: return r.posX.isEmpty() ? nullptr : &r.posX[0];
    case 1233: return r.posY.isEmpty() ? nullptr : &r.posY[0];
    case 1011: decimals = 1; return &b->m_tempInv;
    case 1012: return &b->m_umInv;
    case 1013: decimals = 1; return &b->m_tempEst;
    case 1014: return &b->m_umEst;
    default: return nullptr;
    }
}

// Leaves value untouched when it refuses, so a caller's number is replaced only by one that can be
// read and lies within the limits.
bool CBaseGridRT::takeNumber(int id, double &value) const
{
    double lower = 0.0, upper = 0.0, v = 0.0;
    QString name, unit;
    if (!fieldRange(id, lower, upper, name, unit) || !readNumber(id, v) || v < lower || v > upper)
        return false;
    value = v;
    return true;
}

// Takes a field only if its text differs from the last one agreed on. This protects what rounding
// hides: a flow of 1234.6 shows as 1235, and without the test an exchange would store 1235 in its
// place.
bool CBaseGridRT::takeChanged(int id, double &value)
{
    auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id));
    if (!e || (m_agreed.contains(id) && m_agreed.value(id) == e->text()) || !takeNumber(id, value))
        return false;
    // Recorded once the number has been accepted; a refused text remains open and is tried again
    // at the next exchange.
    m_agreed.insert(id, e->text());
    return true;
}

void CBaseGridRT::agree(int id)
{
    if (auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id)))
        m_agreed.insert(id, e->text());
}

void CBaseGridRT::showStored(int id)
{
    auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id));
    int decimals = 0;
    bool flow = false;
    const double *stored = storedValue(id, decimals, flow);
    if (!e)
        return;
    // The field a keystroke went into keeps its text ("2," on its way to
    // "2,5"); what it holds is checked when the field is left.
    if (id == m_typingId)
        return;
    // A missing value shows as 0 but is not agreed on, since the section holds no such 0.
    setNumber(id, !stored ? 0.0 : flow ? shownFlow(*stored) : *stored, decimals);
    if (stored)
        agree(id);
}

// Checks a field when it is left. A good number ends the edit; a bad one brings back the value
// from before typing, repeats whatever depended on it, and then tells the user the range.
bool CBaseGridRT::checkTyped(int id)
{
    auto *e = qobject_cast<QLineEdit *>(m_ctl.value(id));
    CCamereMiscela *b = Box();
    double lower = 0.0, upper = 0.0, v = 0.0;
    QString name, unit;
    int decimals = 0;
    bool flow = false;
    double *stored = storedValue(id, decimals, flow);
    // Only what the user typed is checked: the page's own texts are the section's.
    if (!e || !b || !stored || !e->isModified() || m_bWriting || m_bSayingRange
        || !fieldRange(id, lower, upper, name, unit))
        return true;
    if (takeNumber(id, v)) {
        m_beforeTyping.remove(id);
        e->setModified(false);
        return true;
    }
    m_bSayingRange = true;
    const QString message = qv::wizard::rangeMessage(name, lower, upper, unit);
    // The section may have followed the keystrokes: on the way to 700 degrees, 7 and 70 were
    // accepted before 700 was refused. The saved value undoes those steps.
    if (m_beforeTyping.contains(id))
        *stored = m_beforeTyping.take(id);
    // The damper record carries the sizing flow as well, and the velocity is computed from the
    // record, so both must go back together.
    if (id == 1015)
        b->m_serranda.portata = b->m_portataDim;
    e->setModified(false);
    showStored(id);
    // The unit has seen the half-typed values too, so the restored one is handed on by the same
    // path a keystroke takes.
    if (id == 1010) {
        applyMixingFlow();
    } else if (id >= 1011 && id <= 1014 && designStatesShown()) {
        ReloadDesignStates();
        if (id == 1011 || id == 1013)
            qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }
    // Shown after section, unit and field agree again, since other events can run while the
    // message is open.
    qv::MessageBox(message, qv::applicationTitle(), MB_OK | MB_ICONWARNING);
    e->setFocus();
    e->selectAll();
    m_bSayingRange = false;
    return false;
}

// ---- initial update, data exchange ------------------------------------------------

void CBaseGridRT::ReloadGrid()
{
    m_grid->LoadAccessori(false);
    m_bLoaded = true;
}

void CBaseGridRT::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    CCamereMiscela *b = Box();
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    // Without a mixing box or accessory rows the set-up stops here.
    if (!b || m_grid->Logic().RowCount() < 1)
        return;
    // The vertical execution is a choice of a three-damper box alone.
    if (opt("CAM3SERR_POSNOCHANGE") == 1.0 || b->m_nTipo != 8 || b->Owner() || b->Partner1()) {
        check(1163)->hide();
    } else if (u && u->Verticale) {
        check(1163)->setChecked(true);
        // Called by hand, because ticking the box in code sends no clicked signal.
        OnVerticalExecution();
    }
    // The owner of two partners exchanges no design states with the unit; its partners carry the
    // outdoor and the return air.
    if (b->m_nTipo == 8 && b->Partner1() && b->Partner2())
        for (int id : {1011, 1012, 1013, 1014, 1204, 1205, 1220, 1221})
            m_ctl.value(id)->hide();
    if (userLevel() <= 10)
        for (int id : {1080, 1164, 1147, 1087})
            m_ctl.value(id)->hide();
    RefreshDesignStates();
    const bool fixed = opt("DIMSERRFISSE") == 1.0, noPosition = opt("HIDEPOSSERRANDA") == 1.0;
    if (fixed)
        for (int id : {1080, 1164})
            m_ctl.value(id)->hide();
    if (noPosition)
        for (int id : {1087, 1232, 1233})
            m_ctl.value(id)->hide();
    if (fixed && noPosition)
        m_ctl.value(1147)->hide();
    if (u && u->m_bTemplate && u->TIPOMACTEMPLATE == 2)
        m_ctl.value(1080)->setEnabled(false);
    // Runs last, once the section's flags and the options have settled what can be edited.
    enableSizeControls();
}

// Saving moves the page into the section and then applies the grid rows; loading does the reverse.
// Neither touches the unit's flows, which is the work of GiveDesignStates and TakeDesignStates.
void CBaseGridRT::DoDataExchange(bool save)
{
    CCamereMiscela *b = Box();
    if (!b) {
        CBaseGrid::DoDataExchange(save);
        return;
    }
    infoSerranda &r = b->m_serranda;
    const bool states = designStatesShown();
    if (save) {
        // A field's text that is no number within its range is not taken
        // (said when the field is left).
        // Only a field whose text changed since it showed the section's
        // value is taken: the page may have been shown before the section
        // had its flows and sizes.
        double v = 0.0;
        if (takeChanged(1015, v))
            b->m_portataDim = storedFlow(v);
        // The branch range is tested first, so a flow the unit cannot carry stays out of the
        // section while the user is still typing.
        if (checkMixingFlow(false) && takeChanged(1010, v))
            b->m_portata = storedFlow(v);
        // Comes after both flows are read, so that an empty sizing flow takes over the mixing flow
        // just typed.
        KeepSizingFlow(b);
        for (int id : {1017, 1016, 1232, 1233}) {
            int decimals = 0;
            bool flow = false;
            if (double *stored = storedValue(id, decimals, flow); stored && takeChanged(id, v))
                *stored = v;
        }
        b->m_bDimManuali = check(1164)->isChecked() ? 1 : 0;
        b->m_bPosSerrSupSx = check(1087)->isChecked() ? 1 : 0;
        // Fields that are not in use for this box are not read, and its stored states stay as they
        // are.
        if (states) {
            if (takeChanged(1011, v))
                b->m_tempInv = v;
            if (takeChanged(1012, v))
                b->m_umInv = v;
            if (takeChanged(1013, v))
                b->m_tempEst = v;
            if (takeChanged(1014, v))
                b->m_umEst = v;
        }
        m_grid->Logic().ApplyAllRows();
        return;
    }
    // While this is set, the edit handlers ignore what the page writes into its own fields.
    m_bWriting = true;
    m_length->setText(QString::number(b->GetLunghezza()));
    if (auto *e = qobject_cast<QLineEdit *>(m_ctl.value(1009)))
        e->setText(m_length->text());
    for (int id : {1015, 1010, 1017, 1016, 1232, 1233})
        showStored(id);
    check(1164)->setChecked(b->m_bDimManuali != 0);
    check(1087)->setChecked(b->m_bPosSerrSupSx != 0);
    // Millimetres become square metres, and the velocity is given per damper. A size of 1000 x 500
    // with 7200 m3/h and 2 dampers gives 0.5 m2, 4 m/s in all and 2.00 shown. A size of zero shows
    // 0.
    const double area = r.dimB * r.dimH / 1.0e6;
    const double velocity = area > 0.0 ? r.portata / 3600.0 / area : 0.0;
    setNumber(1018, std::round(velocity / std::max(1, int(r.numSerrande)) * 100.0) / 100.0, 2);
    if (states)
        for (int id : {1011, 1012, 1013, 1014})
            showStored(id);
    m_bWriting = false;
    m_grid->Logic().ShowAccessoriValues();
}

void CBaseGridRT::enableSizeControls()
{
    CCamereMiscela *b = Box();
    // A field opens only if the section's flag is set and the option does not forbid typed values;
    // the confirm button needs one of the two groups.
    const bool dims = b && b->m_bDimManuali != 0 && opt("DIMSERRFISSE") == 0.0;
    const bool position = b && b->m_bPosSerrSupSx != 0 && opt("HIDEPOSSERRANDA") == 0.0;
    for (int id : {1016, 1017})
        m_ctl.value(id)->setEnabled(dims);
    for (int id : {1232, 1233})
        m_ctl.value(id)->setEnabled(position);
    m_ctl.value(1147)->setEnabled(dims || position);
}

// ---- sizes -------------------------------------------------------------------------

void CBaseGridRT::afterSizeChange(double dropBefore)
{
    CCamereMiscela *box = sizingBox();
    COffer *u = m_pSezione ? m_pSezione->m_pOffer : nullptr;
    // The fan views are refreshed only if the pressure drop really changed, so the caller has to
    // read the drop before it alters a size. Templates and units not yet calculated are left
    // alone.
    if (!box || !u || !m_pDoc || box->GetPerditaCarico(0) == dropBefore || u->m_bTemplate || !u->CheckSezioniCalcolate())
        return;
    m_pDoc->UpdateFanViewsForSection(m_pSezione->m_nPosizione);
    if (u->PosRipresa >= 0 && m_pSezione->m_nPosizione - 1 == u->PosRipresa)
        m_pDoc->UpdateFanViews(1, 0, 1);
}

void CBaseGridRT::OnCalcola()
{
    CCamereMiscela *b = Box();
    CCamereMiscela *box = sizingBox();
    if (!b || !box)
        return;
    // What is typed goes into the section first, so that the sizes are computed from the flows on
    // the page.
    DoDataExchange(true);
    COffer *u = b->m_pOffer;
    const bool keepFlags = u && u->m_bTemplate;
    if (!keepFlags) {
        // The two flags survive only where the options allow typed values; a template keeps them
        // in either case.
        if (!(opt("DIMSERRFISSE") == 0.0 && b->m_bDimManuali))
            b->m_bDimManuali = 0;
        if (!(opt("HIDEPOSSERRANDA") == 0.0 && b->m_bPosSerrSupSx))
            b->m_bPosSerrSupSx = 0;
    }
    const double drop = box->GetPerditaCarico(0);
    // The computed sizes: a section with typed sizes keeps its flag, the
    // check below runs with the flag cleared for the time of the computation.
    const qint32 manual = b->m_bDimManuali;
    b->m_bDimManuali = 0;
    box->CheckDimensioni(0);
    box->CheckDimensioni(1);
    // Put back before the page is reloaded, because DoDataExchange(false) sets the check box from
    // this flag.
    b->m_bDimManuali = manual;
    DoDataExchange(false);
    enableSizeControls();
    afterSizeChange(drop);
}

void CBaseGridRT::OnManualDimensions()
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    // With fixed sizes the choice is taken back in both the check box and the section, so the two
    // cannot differ.
    if (opt("DIMSERRFISSE") != 0.0) {
        check(1164)->setChecked(false);
        b->m_bDimManuali = 0;
        enableSizeControls();
        return;
    }
    b->m_bDimManuali = check(1164)->isChecked() ? 1 : 0;
    // Giving up typed sizes brings the computed ones back at once.
    if (!b->m_bDimManuali)
        OnCalcola();
    enableSizeControls();
}

void CBaseGridRT::OnManualPosition()
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    // Dampers of a three-damper box and sections of kind 28 take no typed position, so the tick is
    // removed again.
    const bool fixedPlace = (b->m_nTipo == 8 && (b->Partner2() || (b->Owner() && b->Owner()->m_nTipo == 8))) || b->m_nTipo == 28;
    if (fixedPlace || opt("HIDEPOSSERRANDA") != 0.0) {
        check(1087)->setChecked(false);
        b->m_bPosSerrSupSx = 0;
        enableSizeControls();
        return;
    }
    b->m_bPosSerrSupSx = check(1087)->isChecked() ? 1 : 0;
    if (!b->m_bPosSerrSupSx)
        OnCalcola();
    enableSizeControls();
}

// Checks typed sizes against the damper's place and flow. Accepted sizes are stored and the
// dampers placed; refused ones are reported and replaced by computed sizes. With fixed sizes the
// check is skipped and only the placing runs.
void CBaseGridRT::OnConfermaDimensioni()
{
    CCamereMiscela *b = Box();
    CCamereMiscela *box = sizingBox();
    if (!b || !box)
        return;
    DoDataExchange(true);
    const double drop = box->GetPerditaCarico(0);
    infoSerranda &r = b->m_serranda;
    int place = b->GetValAccessorio(26), second = b->GetValAccessorio(21);
    // A damper without a place under accessory 26 keeps it under 41, and its damper choice then
    // comes from 181 instead of 21.
    if (place <= 0) {
        place = b->GetValAccessorio(41);
        second = b->GetValAccessorio(181);
    }
    bool accepted = true;
    if (opt("DIMSERRFISSE") == 0.0) {
        const bool reduced = b->IsMidRowDamper(place) || second == 492 || second == 493;
        // The check works on copies, so the record changes only when it accepts them.
        double width = r.dimB, height = r.dimH;
        // The check is made per damper: 9000 m3/h over 3 dampers is tested as 3000.
        const double perDamper = r.portata / std::max(1, int(r.numSerrande));
        accepted = b->CheckDimSerranda(width, height, place, reduced, false, perDamper);
        if (accepted) {
            r.dimB = width;
            r.dimH = height;
        }
    }
    if (accepted) {
        box->CalcPosizioniSerrande(true);
    } else {
        qv::MessageBox(uiText(m_bHeightEdited ? 130406 : 130405), qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        m_bHeightEdited = false;
        OnCalcola();
    }
    DoDataExchange(false);
    afterSizeChange(drop);
}

// Repeats whichever path the flags call for. With neither flag the sizes are computed and that is
// all; with typed sizes or a typed position the handlers confirm that the choice is still allowed,
// and the values are then checked again.
void CBaseGridRT::RefreshDimensions()
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    // The handler may clear the flag when the options forbid typed sizes, so the later steps read
    // the flags anew.
    if (b->m_bDimManuali) {
        OnManualDimensions();
    } else if (!b->m_bPosSerrSupSx) {
        OnCalcola();
        return;
    }
    if (b->m_bPosSerrSupSx)
        OnManualPosition();
    OnConfermaDimensioni();
}

// ---- vertical execution ---------------------------------------------------------------

void CBaseGridRT::OnVerticalExecution()
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    // The setting belongs to the whole box, so a partner's page passes it to the owner.
    CCamereMiscela *target = b->Owner() ? b->Owner() : b;
    target->SetAffiancata(check(1163)->isChecked());
    verticalFollowUp();
}

void CBaseGridRT::verticalFollowUp()
{
    CCamereMiscela *b = Box();
    COffer *u = b ? b->m_pOffer : nullptr;
    if (!b || !u)
        return;
    if (b->m_nTipo == 8 && !b->Partner1() && b->Owner() && b->Owner()->m_nTipo == 7)
        return;
    if (b->m_nTipo == 8) {
        const bool paired = b->m_nAccoppiamento == -2 || (partner() && partner()->m_nAccoppiamento == -2);
        int from = 229, to = 93;
        // The default turns place 229 into 93. For an upright unit, a set FIANCO or a coupling of
        // -2 the exchange runs the other way, matching the rule for typed choices in
        // OnSectionGridChanged.
        if (u->Verticale || u->FIANCO != 0 || paired)
            std::swap(from, to);
        // This page's grid and the grid of the tab view's second tab.
        QList<CSectionGrid *> grids{m_grid};
        QWidget *p = parentWidget();
        // The page may sit several widgets deep, so the parents are climbed until a tab widget or
        // the top is reached.
        while (p && !qobject_cast<QTabWidget *>(p))
            p = p->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(p); tabs && tabs->count() > 1)
            if (auto *other = dynamic_cast<CBaseGrid *>(tabs->widget(1)); other && other != this)
                grids << other->Grid();
        // Only a grid whose section holds the place to be replaced is changed; other places stay
        // as chosen.
        for (CSectionGrid *grid : grids)
            if (CBaseSect *s = grid->GetSection(); s && s->GetValAccessorio(41) == from)
                grid->Logic().SetAccessorioValue(41, to);
        if (u->Verticale)
            COffer::ClearSezioniTop(*u);
    }
    u->ResetPrice();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

// ---- air flows ----------------------------------------------------------------------

void CBaseGridRT::OnSizingFlowEdited()
{
    auto *e = qobject_cast<QLineEdit *>(m_ctl.value(1015));
    CCamereMiscela *b = Box();
    // A text that is empty or ends in a decimal sign is still being typed, and nothing is stored
    // yet.
    if (!b || !e || e->text().isEmpty() || e->text().endsWith(QLatin1Char('.')) || e->text().endsWith(QLatin1Char(',')))
        return;
    DoDataExchange(true);
    // A branch flow of 0 sets no limit, so a unit without flows accepts the typed number.
    const double branch = b->m_pOffer ? double(b->m_pOffer->GetPortataAt(b->m_nPosizione)) : 0.0;
    if (branch > 0.0 && b->m_portataDim > branch) {
        // More digits cannot mend a flow above the branch's: the field takes
        // the branch flow and says so, with the range it takes.
        b->m_portataDim = branch;
        m_bWriting = true;
        // Written directly, because showStored skips the field a keystroke has just gone into.
        // Agreeing on the text keeps its rounded number from replacing the exact branch flow.
        setNumber(1015, shownFlow(branch), 0);
        agree(1015);
        m_bWriting = false;
        // The limited flow is now the valid one, so the value from before typing must not return
        // when the field is left.
        m_beforeTyping.remove(1015);
        b->m_serranda.portata = b->m_portataDim;
        double lower = 0.0, upper = 0.0;
        QString name, unit;
        fieldRange(1015, lower, upper, name, unit);
        qv::MessageBox(qv::wizard::rangeMessage(name, 0.0, std::round(shownFlow(branch)), unit), qv::applicationTitle(),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    b->m_serranda.portata = b->m_portataDim;
}

void CBaseGridRT::OnMixingFlowEdited()
{
    auto *e = qobject_cast<QLineEdit *>(m_ctl.value(1010));
    if (Box() && std::isnan(m_flowBeforeTyping))
        m_flowBeforeTyping = Box()->m_portata;
    // Nothing to take while the text is no number yet ("", "-", "12.").
    double typed = 0.0;
    if (!Box() || !e || e->text().isEmpty() || e->text().endsWith(QLatin1Char('.')) || e->text().endsWith(QLatin1Char(','))
        || !readNumber(1010, typed))
        return;
    // A flow the branches cannot carry is not taken. Above the range more
    // digits cannot mend it: said at once; below it, said when the field is
    // left, as the user may still be typing.
    if (!checkMixingFlow(false)) {
        double lower = 0.0, upper = 0.0;
        if (threeDamperRange(lower, upper) && typed > std::round(shownFlow(upper)))
            checkMixingFlow(true);
        return;
    }
    applyMixingFlow();
}

// Passes a mixing flow from page to section, then to the unit and, where it is the unit's mixing,
// on to the coils and the price.
void CBaseGridRT::applyMixingFlow()
{
    if (!Box())
        return;
    DoDataExchange(true);
    ReloadDesignStates();
    // On a box at the return start, or the two-damper box of a unit without
    // return, the flow is the unit's mixing: the dampers' drops, the coils'
    // inlet air and the price follow it.
    CCamereMiscela *b = Box();
    CCamereMiscela *p = partner();
    const bool twoDamperMixing = b->m_pOffer && b->m_pOffer->PosRipresa < 0
                                 && (((b->m_nTipo == 6 || b->m_nTipo == 7) && b->Partner1()) || (p && p->m_nTipo == 7));
    // The order matters: the coil inlet air follows the unit's flows, which ReloadDesignStates has
    // just set, and the recalculation is asked for after the old price is dropped.
    if (int role = 0; threeDamperBox(role) || twoDamperMixing) {
        if (COffer *u = Box()->m_pOffer) {
            qv::UpdateCoilInletAir(*u);
            u->ResetPrice();
        }
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    }
}

// ---- design states -------------------------------------------------------------------

int CBaseGridRT::ReloadDesignStates()
{
    CCamereMiscela *b = Box();
    COffer *u = b ? b->m_pOffer : nullptr;
    if (!b || !u)
        return 0;
    DoDataExchange(true);
    // The page is reloaded because the unit may have cut the flow or changed a sizing flow. The 1
    // or 0 returned becomes the answer to the program message.
    if (GiveDesignStates(b))
        DoDataExchange(false);
    return 1;
}

// Writes the states and flow of one damper into the unit and derives the other flows from them;
// TakeDesignStates is the way back. The branches go by kind, partners and return, and the first
// that fits wins. False means the box lies before the return start or has no unit.
bool CBaseGridRT::GiveDesignStates(CCamereMiscela *b)
{
    COffer *u = b ? b->m_pOffer : nullptr;
    if (!u || (u->PosRipresa >= 0 && BeforeReturnStart(b)))
        return false;
    const double s = u->GetPortataAt(99), r = u->GetPortataAt(-1);
    const bool noReturn = u->PosRipresa < 0;
    CCamereMiscela *p = Partner(b);
    const auto toOutside = [&] {
        u->TEMPINVESTERNA = b->m_tempInv, u->UMINVESTERNA = b->m_umInv;
        u->TEMPESTESTERNA = b->m_tempEst, u->UMESTESTERNA = b->m_umEst;
    };
    const auto toReturn = [&] {
        u->TEMPINVRICIR = b->m_tempInv, u->UMINVRICIR = b->m_umInv;
        u->TEMPESTRICIR = b->m_tempEst, u->UMESTRICIR = b->m_umEst;
    };
    if (b->m_nTipo == 6 && !b->Owner() && !b->Partner1() && noReturn) {
        toOutside();
        u->PORTESTESTERNA = s;
    } else if (((b->m_nTipo == 6 || b->m_nTipo == 7) && b->Partner1()) || (p && p->m_nTipo == 7)) {
        if (noReturn) {
            // The unit has one pair of mixing flows, its supply's: winter
            // and summer mix the same air.
            if (p && p->m_nTipo == 7) {
                toOutside();
                // The remainder is recirculated: with a supply of 10000 and 3000 typed here, 7000
                // goes back in.
                u->PORTESTESTERNA = u->PORTINVESTERNA = b->m_portata;
                u->PORTESTRICIR = u->PORTINVRICIR = s - b->m_portata;
            } else {
                // The box's damper lets the room air back in, its partner's
                // the outdoor air: together the supply.
                toReturn();
                // Both old flows are read before the unit is overwritten, since take needs them to
                // tell a typed sizing flow from one that merely followed.
                const double recBefore = u->PORTESTRICIR, outBefore = u->PORTESTESTERNA;
                u->PORTESTRICIR = u->PORTINVRICIR = b->m_portata;
                u->PORTESTESTERNA = u->PORTINVESTERNA = s - b->m_portata;
                // Each damper's sizing flow follows its flow, unless one of
                // its own was typed on the page (other than the flow it had)
                // and the flow still holds it.
                const auto take = [](CCamereMiscela *d, double q, double before) {
                    // Say the flow was 4000 and 3000 was typed for sizing. A new flow of 5000
                    // keeps the 3000; a new flow of 2500 cannot hold it, and the sizing flow
                    // becomes 2500.
                    const bool typed = d->m_portataDim > 0.0 && d->m_portataDim != before && d->m_portataDim <= q;
                    d->m_portata = q;
                    if (!typed)
                        d->m_portataDim = q;
                    d->m_serranda.portata = d->m_portataDim;
                };
                take(b, u->PORTESTRICIR, recBefore);
                if (b->Partner1())
                    take(b->Partner1(), u->PORTESTESTERNA, outBefore);
            }
        }
    } else if (int role = 0; CCamereMiscela *box = ThreeDamperBox(b, role)) {
        // The flow typed on one damper's page sets the unit's mixing; the
        // other two dampers take what the supply and the return leave. The
        // tab takes only flows the branches can carry; one a later change of
        // the supply or the return leaves outside is cut to what they can.
        double exhaust = 0.0, recirculated = 0.0, outdoor = 0.0;
        // Read before the unit changes: a sizing flow equal to the old flow was following it and
        // goes on following.
        box->ThreeDamperFlows(exhaust, recirculated, outdoor);
        const double before = role == 1 ? exhaust : role == 2 ? recirculated : outdoor;
        if (b->m_portataDim == before)
            b->m_portataDim = b->m_portata;
        const double back = r > 0.0 ? r : s;
        const double typed = b->m_portata;
        // Each role leads to the recirculated flow. With supply 10000 and return 8000, 3000 typed
        // on role 1 gives 5000, 5000 typed on role 2 stays 5000, and 4000 typed on role 3 gives
        // 6000.
        double rec = role == 1 ? back - typed : role == 2 ? typed : s - typed;
        rec = std::clamp(rec, 0.0, std::min(s, back));
        if (role == 3)
            toOutside();
        else if (role == 2)
            toReturn();
        u->PORTESTRICIR = u->PORTINVRICIR = rec;
        u->PORTESTESTERNA = u->PORTINVESTERNA = s - rec;
        // Comes after the unit's flows are set, from which the dampers of the box take their
        // shares.
        box->TakeThreeDamperFlows();
    } else if ((b->m_nTipo == 8 && b->Partner1() && b->Partner2()) || (p && p->m_nTipo == 8)) {
        switch (b->GetMixingMode()) {
        case 3:
            toOutside();
            u->PORTESTESTERNA = b->m_portata;
            u->PORTESTRICIR = s - b->m_portata;
            if (p) {
                // The damper's flow is taken as outdoor air. With supply 10000, return 8000 and
                // 4000 here, 6000 is recirculated and the owner's damper keeps 2000.
                if (p->Partner1())
                    p->Partner1()->m_portata = u->PORTESTRICIR;
                p->m_portata = r - u->PORTESTRICIR;
            }
            break;
        case 2:
            toReturn();
            u->PORTESTRICIR = u->PORTINVRICIR = b->m_portata;
            u->PORTESTESTERNA = u->PORTINVESTERNA = s - b->m_portata;
            if (p) {
                if (p->Partner2())
                    p->Partner2()->m_portata = s - u->PORTESTRICIR;
                p->m_portata = r - u->PORTESTRICIR;
            }
            break;
        case 1:
            // Here the damper's flow leaves the return: from a return of 8000, 2000 here leaves
            // 6000 recirculated, and a supply of 10000 then needs 4000 from outside.
            u->PORTESTRICIR = r - b->m_portata;
            u->PORTESTESTERNA = s - u->PORTESTRICIR;
            if (b->Partner1())
                b->Partner1()->m_portata = u->PORTESTRICIR;
            if (b->Partner2())
                b->Partner2()->m_portata = u->PORTESTESTERNA;
            break;
        default:
            break;
        }
    }
    // A design temperature outside the limits of the section's kind marks it modified.
    b->m_bModificata = 0;
    double tmin = 0.0, tmax = 0.0;
    // Without the hook, or for a kind that has no limits, the mark stays cleared. One of the four
    // temperatures outside the limits is enough to set it.
    if (CBaseView::s_typeLimits && CBaseView::s_typeLimits(b->m_nTipo, tmin, tmax))
        for (double t : {u->TEMPINVESTERNA, u->TEMPESTESTERNA, u->TEMPINVRICIR, u->TEMPESTRICIR})
            if (t < tmin || t > tmax)
                b->m_bModificata = 1;
    if (p)
        p->m_bModificata = b->m_bModificata;
    return true;
}

int CBaseGridRT::RefreshDesignStates()
{
    CCamereMiscela *b = Box();
    COffer *u = b ? b->m_pOffer : nullptr;
    if (!b || !u)
        return 0;
    if (TakeDesignStates(b))
        DoDataExchange(false);
    return 1;
}

// Reads the unit into one damper with the same branches as GiveDesignStates; a change to one
// method's conditions has to be made in the other, or a page would show flows it does not set.
bool CBaseGridRT::TakeDesignStates(CCamereMiscela *b)
{
    COffer *u = b ? b->m_pOffer : nullptr;
    if (!u || (u->PosRipresa >= 0 && BeforeReturnStart(b)))
        return false;
    const double r = u->GetPortataAt(-1);
    const bool noReturn = u->PosRipresa < 0;
    CCamereMiscela *p = Partner(b);
    const auto fromOutside = [&] {
        b->m_tempInv = u->TEMPINVESTERNA, b->m_umInv = u->UMINVESTERNA;
        b->m_tempEst = u->TEMPESTESTERNA, b->m_umEst = u->UMESTESTERNA;
    };
    const auto fromReturn = [&] {
        b->m_tempInv = u->TEMPINVRICIR, b->m_umInv = u->UMINVRICIR;
        b->m_tempEst = u->TEMPESTRICIR, b->m_umEst = u->UMESTRICIR;
    };
    if (b->m_nTipo == 6 && !b->Owner() && !b->Partner1() && noReturn) {
        fromOutside();
        // All the supply comes in through its damper: a unit that has no
        // outdoor flow yet (none was given from a mixing page) has its supply.
        b->m_portata = u->PORTESTESTERNA > 0.0 ? u->PORTESTESTERNA : u->GetPortataAt(99);
    } else if (((b->m_nTipo == 6 || b->m_nTipo == 7) && b->Partner1()) || (p && p->m_nTipo == 7)) {
        if (noReturn) {
            if (p && p->m_nTipo == 7) {
                fromOutside();
                b->m_portata = u->PORTESTESTERNA;
            } else {
                fromReturn();
                b->m_portata = u->PORTESTRICIR;
            }
        }
    } else if (int role = 0; CCamereMiscela *box = ThreeDamperBox(b, role)) {
        // The box shares the unit's flows among its dampers; only the outdoor and the
        // recirculation damper also take design states.
        box->TakeThreeDamperFlows();
        if (role == 3)
            fromOutside();
        else if (role == 2)
            fromReturn();
    } else if ((b->m_nTipo == 8 && b->Partner1() && b->Partner2()) || (p && p->m_nTipo == 8)) {
        switch (b->GetMixingMode()) {
        case 3: fromOutside(); b->m_portata = u->PORTESTESTERNA; break;
        case 2: fromReturn(); b->m_portata = u->PORTESTRICIR; break;
        // What the return carries beyond the recirculated air: 8000 less 6000 leaves 2000.
        case 1: b->m_portata = r - u->PORTESTRICIR; break;
        default: break;
        }
    }
    return true;
}

// ---- accessory rules and grid changes ------------------------------------------------------

void CBaseGridRT::ApplyAccessoryRules(int x)
{
    CBaseSect *s = m_pSezione;
    if (!s)
        return;
    qv::SectionGridLogic &g = m_grid->Logic();
    const auto v = [s](int a) { return s->GetValAccessorio(a); };
    const auto enable = [&g](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            on ? g.EnableAccessorio(id) : g.DisableAccessorio(id);
    };
    const int kind = m_shownKind;
    if (kind == 6 || kind == 7) {
        // The value just chosen is tested beside the stored ones, so the actuator is closed off at
        // once when the damper or its drive is given up.
        enable({220}, !(x == 52 || x == 57 || v(21) == 52 || v(24) == 57));
        // These four choices exclude one another. All are opened first and the active one then
        // closes the rest, so giving up a choice frees the others.
        enable({23, 203, 22, 217}, true);
        if (v(203) == 551) {
            // At places 61 and 1063 the value 551 is not kept: it is turned into 550 and the other
            // choices stay open.
            if (v(26) == 61 || v(26) == 1063)
                g.SelectValAccessorio(550);
            else
                enable({23, 22, 217}, false);
        }
        if (v(22) == 53)
            enable({23, 203, 217}, false);
        if (v(23) == 55)
            enable({203, 22, 217}, false);
        if (v(217) == 621)
            enable({203, 22, 23}, false);
    } else if (kind == 8) {
        enable({221}, !(x == 483 || x == 326 || v(181) == 483 || v(125) == 326));
        // The same exclusion as for kinds 6 and 7, with the accessories of this kind.
        enable({39, 251, 38, 218}, true);
        if (v(251) == 901) {
            if (v(41) == 93 || v(41) == 3004)
                g.SelectValAccessorio(900);
            else
                enable({39, 38, 218}, false);
        }
        if (v(38) == 87)
            enable({39, 251, 218}, false);
        if (v(39) == 89)
            enable({251, 38, 218}, false);
        if (v(218) == 623)
            enable({251, 38, 39}, false);
    } else if (kind == 28) {
        enable({223}, !(x == 307 || x == 328 || v(45) == 307 || v(126) == 328));
    }
    m_grid->viewport()->update();
}

int CBaseGridRT::OnSectionGridChanged(int row, int value)
{
    Q_UNUSED(value);
    CCamereMiscela *b = Box();
    qv::SectionGridLogic &g = m_grid->Logic();
    // Rows count from 1; one outside the grid, or a section that is no mixing box, is left to the
    // base class.
    if (!b || row < 1 || row > g.RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    // Column 1 holds the chosen value and column 2 the accessory it belongs to.
    const int x = g.GetCellText(row, 1).toInt();
    const int a = g.GetCellText(row, 2).toInt();
    COffer *u = b->m_pOffer;
    if (u)
        u->ResetPrice();
    const int code = a == 26 ? 1 : a == 34 ? 2 : a == 41 ? 3 : -1;
    if ((a == 21 || a == 181) && u) {
        if (b->m_nTipo == 6 || b->m_nTipo == 7) {
            u->UpdateViewsForSezione(b->m_nPosizione);
        } else {
            qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
            u->UpdateViews(1, 0, 1);
            u->UpdateViews(0, 0, 1);
        }
    }
    CCamereMiscela *p = partner();
    if (m_shownKind == 8 && (b->Partner2() || (p && p->m_nTipo == 8))) {
        // The same condition as in verticalFollowUp. Where it holds, a choice of 93 becomes 229;
        // where it does not, 229 becomes 93.
        const bool keep229 = (u && (u->Verticale || u->FIANCO != 0)) || b->m_nAccoppiamento == -2;
        if (a == 41 && x == 229 && !keep229)
            g.SelectValAccessorio(93);
        else if (a == 41 && x == 93 && keep229)
            g.SelectValAccessorio(229);
        if (p && p->m_nTipo == 7 && x == 1063)
            g.SelectValAccessorio(63);
    } else if (m_shownKind == 6 && a == 41 && p && !p->Partner2()) {
        // The two dampers may not share a side: with the partner at 61 a choice of 93 moves to 94,
        // and with the partner at 62 a choice of 94 moves to 93.
        if (x == 93 && p->GetValAccessorio(26) == 61)
            g.SelectValAccessorio(94);
        else if (x == 94 && p->GetValAccessorio(26) == 62)
            g.SelectValAccessorio(93);
    } else if (b->m_nTipo == 7 && x == 1063) {
        g.SelectValAccessorio(63);
    }
    // Choosing or removing the damper ends here: the rules are applied, sizes are renewed if the
    // damper is back, and the unit is recalculated. The tab view gets no notice of this row.
    if ((b->m_nTipo == 6 || b->m_nTipo == 7) && (x == 51 || x == 52)) {
        ApplyAccessoryRules(x);
        if (x == 51)
            RefreshDimensions();
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        return 0;
    }
    if (b->m_bAggiornaViste && m_pDoc) {
        m_pDoc->UpdateAllViews(this, 2);
        RefreshDimensions();
    }
    DoDataExchange(false);
    ApplyAccessoryRules(x);
    // The tab view keeps the linked choices of the box and its partner.
    QWidget *p2 = parentWidget();
    while (p2 && !qobject_cast<QTabWidget *>(p2))
        p2 = p2->parentWidget();
    // The code names the linked accessory, 1 for 26, 2 for 34 and 3 for 41; other accessories send
    // -1.
    if (p2)
        qv::SendProgramMessage(p2, OWNMSG_WINDOWS_GRIDCHANGED, quintptr(row), code);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_GRIDCHANGED, 0, 0);
    return 0;
}

// ---- hints and messages ---------------------------------------------------------------

void CBaseGridRT::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CCamereMiscela *b = Box();
    if (!b)
        return;
    switch (hint) {
    case 4:
    case 1058:
        // The section takes the unit's data first, so the states and the page shown next rest on
        // current values.
        b->UpdateFromUnit();
        RefreshDesignStates();
        DoDataExchange(false);
        if (hint == 4) {
            m_ctl.value(1080)->setEnabled(true);
            COffer *u = b->m_pOffer;
            const QString unitText = shownFlow(0.0) == 0.0 && u ? qv::ConvertUnits(commonDb(), -1, u->UMPORTATA, 0.0, nullptr, nullptr)
                                                                : QString();
            qobject_cast<QLabel *>(m_ctl.value(1697))->setText(unitText);
            qobject_cast<QLabel *>(m_ctl.value(1698))->setText(unitText);
            if (u && b->m_nTipo == 8 && !b->Owner() && !b->Partner1()) {
                const bool special = u->IsSerieMacSpecial() && b->m_nAccoppiamento == -2;
                if (opt("CAM3SERRVERTICALE") == 1.0 && !u->Verticale) {
                    if (special) {
                        verticalFollowUp();
                    } else {
                        u->Verticale = true;
                        check(1163)->setChecked(true);
                        OnVerticalExecution();
                    }
                }
                // A special series coupled at -2 is not left upright: the unit's flag and the tick
                // are both cleared, and the handler passes that on.
                if (u->IsSerieMacSpecial() && u->Verticale && b->m_nAccoppiamento == -2) {
                    u->Verticale = false;
                    check(1163)->setChecked(false);
                    OnVerticalExecution();
                }
            }
            RefreshDimensions();
        }
        break;
    case 5:
        m_bRefreshedByHint = true;
        DoDataExchange(false);
        break;
    case 27:
        b->m_bPortataCambiata = 1;
        break;
    case 3:
    case 9:
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        // These hints need the section up to date, so pending texts are stored and nothing is
        // shown anew.
        DoDataExchange(true);
        break;
    case 13:
        DoDataExchange(false);
        RefreshDesignStates();
        break;
    case 14:
        ReloadDesignStates();
        break;
    case 25:
    case 26:
        if (b->m_nTipo == 8) {
            verticalFollowUp();
            if (b->m_pOffer) {
                b->m_pOffer->UpdateViews(1, 0, 1);
                b->m_pOffer->UpdateViews(0, 0, 0);
            }
        }
        break;
    case 30:
        // The page counts as not loaded while its rows are replaced; afterwards the rows are
        // applied to the section again.
        m_bLoaded = false;
        m_grid->LoadAccessori(true);
        m_bLoaded = true;
        m_grid->Logic().ApplyAllRows();
        m_grid->viewport()->update();
        break;
    default:
        CBaseGrid::OnUpdate(sender, hint, record);
        break;
    }
}

bool CBaseGridRT::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    switch (message) {
    case OWNMSG_WINDOWS_RELOADVIEW:
    case OWNMSG_WINDOWS_TABCHANGING:
        // On a reload or before a tab change the page gives its states to the unit and then renews
        // its sizes, so the next page starts from current flows.
        result = m_pSezione ? ReloadDesignStates() : 0;
        if (m_pSezione)
            RefreshDimensions();
        return true;
    case OWNMSG_WINDOWS_REFRESHVIEW:
    case OWNMSG_WINDOWS_TABCHANGED:
        // A page that comes to the front reads the unit, whose flows another damper's page may
        // have changed.
        result = m_pSezione ? RefreshDesignStates() : 0;
        return true;
    case OWNMSG_WINDOWS_GRIDRTCOMMAND:
        RefreshDimensions();
        result = 0;
        return true;
    default:
        return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
    }
}
