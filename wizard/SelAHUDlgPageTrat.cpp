/*
 * Shows a unit's summer and winter design air and its coil water temperatures as editable fields,
 * and writes them back to the shared COffer only once the whole page is accepted. The constructor
 * lays out controls under numeric ids, and these ids tie fields, unit members, ranges and texts
 * together. OnInitDialog decides which controls the unit gets; OnSetActive recomputes the air
 * flows and reloads the fields from the unit. OnKillActive checks the text, compares it with the
 * limits of the unit's sections, and then stores it. The flows run one way, from the unit through
 * m_flows to read-only fields.
 */
#include "wizard/SelAHUDlgPageTrat.h"
#include "core/SqlDialect.h"

#include "app/CTAApp.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/UnitTreatment.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace qv::wizard;

namespace {
// The unit's design temperature or humidity exchanged with a field.
double *fieldTarget(COffer &u, int id)
{
    // Summer water uses slots 4 and 5 of CondizioniBatterie and winter water slots 6 and 7,
    // although the winter ids are the lower ones. Callers dereference the result without a test,
    // so an id added to the field lists below needs a case here too.
    switch (id) {
    case 1009: return &u.TEMPESTESTERNA;
    case 1010: return &u.UMESTESTERNA;
    case 1012: return &u.TEMPESTRICIR;
    case 1013: return &u.UMESTRICIR;
    case 1015: return &u.TEMPINVESTERNA;
    case 1016: return &u.UMINVESTERNA;
    case 1018: return &u.TEMPINVRICIR;
    case 1019: return &u.UMINVRICIR;
    case 1023: return &u.CondizioniBatterie[4];
    case 1024: return &u.CondizioniBatterie[5];
    case 1021: return &u.CondizioniBatterie[6];
    case 1022: return &u.CondizioniBatterie[7];
    default: return nullptr;
    }
}

// The order follows the page from top to bottom, which is why the summer water ids 1023 and 1024
// precede 1021 and 1022. checkFields stops at the first bad entry, so this order decides which
// field is reported.
const int kValueFields[] = {1009, 1010, 1012, 1013, 1015, 1016, 1018, 1019, 1023, 1024, 1021, 1022};
// The subset that is compared with the sections' limits; humidities and water temperatures are
// not.
const int kAirTemperatureFields[] = {1009, 1012, 1015, 1018};

// Air no colder than absolute zero (the sections' own limits come on top),
// and liquid water (with antifreeze) for the coils.
constexpr double kAirTemperatureMin = -273.15, kAirTemperatureMax = 1000;
constexpr double kWaterTemperatureMin = -30, kWaterTemperatureMax = 100;

// Both bounds are allowed values. nameId selects the translated field name and name is the English
// fallback; both end up in the messages shown to the user.
struct FieldRange {
    double lower, upper;
    int nameId;
    const char *name;
    const char *unit;
};

FieldRange fieldRange(int id)
{
    const char *celsius = "°C";
    const char *percent = "%";
    switch (id) {
    case 1009: return {kAirTemperatureMin, kAirTemperatureMax, 400624, "Summer outdoor air temperature", celsius};
    case 1010: return {0, 100, 400625, "Summer outdoor air relative humidity", percent};
    case 1012: return {kAirTemperatureMin, kAirTemperatureMax, 400626, "Summer recirculated air temperature", celsius};
    case 1013: return {0, 100, 400627, "Summer recirculated air relative humidity", percent};
    case 1015: return {kAirTemperatureMin, kAirTemperatureMax, 400628, "Winter outdoor air temperature", celsius};
    case 1016: return {0, 100, 400629, "Winter outdoor air relative humidity", percent};
    case 1018: return {kAirTemperatureMin, kAirTemperatureMax, 400630, "Winter recirculated air temperature", celsius};
    case 1019: return {0, 100, 400631, "Winter recirculated air relative humidity", percent};
    case 1023: return {kWaterTemperatureMin, kWaterTemperatureMax, 400632, "Summer water inlet temperature", celsius};
    case 1024: return {kWaterTemperatureMin, kWaterTemperatureMax, 400633, "Summer water outlet temperature", celsius};
    case 1021: return {kWaterTemperatureMin, kWaterTemperatureMax, 400634, "Winter water inlet temperature", celsius};
    // Field 1022 has no case of its own and lands here, as would an id that was forgotten above.
    default: return {kWaterTemperatureMin, kWaterTemperatureMax, 400635, "Winter water outlet temperature", celsius};
    }
}
// Summer outdoor, summer recirculated, winter outdoor, winter recirculated: the same order as the
// values in updateFlows, because m_flows is matched to these fields by index.
const int kFlowFields[] = {1011, 1014, 1017, 1020};
} // namespace

// Builds and registers the controls without reading the unit; values arrive with the first
// UpdateData(false) in OnInitDialog.
CSelAHUDlgPageTrat::CSelAHUDlgPageTrat(COffer *unit, CCTADoc *doc, QWidget *parent)
    : CWizardPage(unit, doc, parent)
{
    auto *grid = new QGridLayout(this);
    auto label = [this](int id, const QString &caption) { return reg(id, new QLabel(caption, this)); };
    auto edit = [this](int id) {
        auto *e = reg(id, new QLineEdit(this));
        e->setMaximumWidth(90);
        return e;
    };
    // Each column of fields under a heading that names it; the units of the
    // air rows follow the fields they belong to.
    const auto heading = [this](int id, const char *caption) {
        // Headings are not registered with reg, so their text is fixed here, while the registered
        // labels can be given new captions by id later.
        auto *l = new QLabel(text(id, QString::fromUtf8(caption)), this);
        l->setObjectName(QStringLiteral("heading%1").arg(id));
        return l;
    };
    grid->addWidget(label(1189, QStringLiteral("Estate")), 0, 0);
    grid->addWidget(heading(3430170, "Temperatura"), 0, 1);
    grid->addWidget(heading(3430171, "Umidità relativa"), 0, 2);
    // One row per air: temperature and humidity with their unit label, then
    // the flow with its unit.
    struct AirRow {
        int row, labelId;
        const char *caption;
        int tempId, humId, flowId, flowUnitId, tempUnitId;
    };
    // Rows 1 and 2 are summer, 4 and 5 winter; row 3 is left free for the winter title. The flow
    // and unit label ids are listed for each row so that they can be hidden separately from the
    // temperatures.
    static const AirRow airRows[] = {
        {1, 1191, "Aria esterna", 1009, 1010, 1011, 1700, 1721},
        {2, 1192, "Aria ricircolo", 1012, 1013, 1014, 1701, 1722},
        {4, 1193, "Aria esterna", 1015, 1016, 1017, 1702, 1723},
        {5, 1194, "Aria ricircolo", 1018, 1019, 1020, 1703, 1724},
    };
    grid->addWidget(label(1190, QStringLiteral("Inverno")), 3, 0);
    for (const AirRow &r : airRows) {
        grid->addWidget(label(r.labelId, QString::fromUtf8(r.caption)), r.row, 0);
        grid->addWidget(edit(r.tempId), r.row, 1);
        grid->addWidget(edit(r.humId), r.row, 2);
        grid->addWidget(label(r.tempUnitId, QStringLiteral("°C / %")), r.row, 3);
        grid->addWidget(edit(r.flowId), r.row, 4);
        grid->addWidget(label(r.flowUnitId, QStringLiteral("m³/h")), r.row, 5);
    }
    grid->addWidget(heading(3430173, "Ingresso"), 6, 1);
    grid->addWidget(heading(3430174, "Uscita"), 6, 2);
    grid->addWidget(label(1195, QStringLiteral("Temperatura acqua estate")), 7, 0);
    grid->addWidget(edit(1023), 7, 1);
    grid->addWidget(edit(1024), 7, 2);
    grid->addWidget(new QLabel(QStringLiteral("°C"), this), 7, 3);
    grid->addWidget(label(1196, QStringLiteral("Temperatura acqua inverno")), 8, 0);
    grid->addWidget(edit(1021), 8, 1);
    grid->addWidget(edit(1022), 8, 2);
    grid->addWidget(new QLabel(QStringLiteral("°C"), this), 8, 3);
    grid->addWidget(reg(1107, new QCheckBox(QStringLiteral("Abilita calcolo trattamenti"), this)), 9, 0);
    grid->addWidget(reg(1099, new QCheckBox(QStringLiteral("Dimensiona recuperatore"), this)), 9, 1);
    grid->addWidget(reg(1100, new QCheckBox(QStringLiteral("Dimensiona batteria di post"), this)), 9, 2);
    grid->addWidget(label(1152, QString()), 10, 0);
    grid->addWidget(reg(1105, new QCheckBox(QStringLiteral("Macchina da assemblare"), this)), 10, 1, 1, 2);
    // Internal costing, for an internal user only.
    grid->addWidget(reg(1106, new QCheckBox(QStringLiteral("Costi interni"), this)), 11, 1, 1, 3);
    // The rows stay together at the top of a tall page.
    grid->setRowStretch(12, 1);
    grid->setColumnStretch(6, 1);
    // These start hidden and OnInitDialog shows 1105, 1152 and 1106 when their conditions hold.
    // The three calculation switches stay hidden but still carry their flags between the unit and
    // the page.
    for (int id : {1107, 1099, 1100, 1152, 1105, 1106})
        hideCtrl(id);
    // The flows are derived from the unit, and a save never reads these fields.
    for (int id : kFlowFields)
        controlAs<QLineEdit>(id)->setReadOnly(true);
    for (int id : kValueFields)
        acceptNumbersOnly(controlAs<QLineEdit>(id), true);
    installEnterMovesFocus();
}

QLineEdit *CSelAHUDlgPageTrat::field(int id) const
{
    return controlAs<QLineEdit>(id);
}

// Guards both the display and the storing of the assembled flag, so that a unit keeps its flag
// when the question was not asked.
bool CSelAHUDlgPageTrat::assemblyQuestionApplies() const
{
    return option("CHECKASSEMBLARE") == 1 && internalUseLevel() != 0;
}

bool CSelAHUDlgPageTrat::checkFields()
{
    for (int id : kValueFields) {
        const FieldRange r = fieldRange(id);
        double v = 0;
        // The text has to parse before v is compared. The bounds themselves pass: a humidity of 0
        // or 100 is accepted, while 100.5 or an empty field is refused. Hidden and disabled fields
        // are checked as well, since they are stored like the others.
        if (!numberOf(field(id)->text(), v) || v < r.lower || v > r.upper) {
            AfxMessageBox(
                rangeMessage(text(r.nameId, QString::fromUtf8(r.name)), r.lower, r.upper, QString::fromUtf8(r.unit)));
            field(id)->setFocus();
            field(id)->selectAll();
            return false;
        }
    }
    return true;
}

bool CSelAHUDlgPageTrat::UpdateData(bool save)
{
    COffer &u = *m_unit;
    if (save) {
        // every field must hold a number within its range before anything is stored
        if (!checkFields())
            return false;
        // All values are read first and written in a second pass by the same index, so values[i]
        // must belong to kValueFields[i].
        QList<double> values;
        for (int id : kValueFields) {
            double v = 0;
            // The result can be ignored because checkFields has just accepted the same text.
            numberOf(field(id)->text(), v);
            values.append(v);
        }
        for (int i = 0; i < int(std::size(kValueFields)); ++i)
            *fieldTarget(u, kValueFields[i]) = values[i];
        // The treatment switches go back to the unit as the page shows them.
        u.CALCOLATRATTAMENTI = controlAs<QCheckBox>(1107)->isChecked() ? 1 : 0;
        u.CALCOLOREC = controlAs<QCheckBox>(1099)->isChecked() ? 1 : 0;
        u.CALCOLOPOST = controlAs<QCheckBox>(1100)->isChecked() ? 1 : 0;
        // When the question does not apply, the checkbox was never filled from the unit, so
        // storing it would overwrite the flag with a meaningless state.
        if (assemblyQuestionApplies())
            u.ASSEMBLEDUNIT = controlAs<QCheckBox>(1105)->isChecked() ? 1 : 0;
        // Without an internal-use level the unit is never costed internally.
        u.COSTIINTERNI = internalUseLevel() != 0 && controlAs<QCheckBox>(1106)->isChecked() ? 1 : 0;
    } else {
        // Fifteen significant digits keep typed decimals intact without showing binary noise: 0.1
        // appears as 0.1, where the default of six digits would shorten longer values.
        for (int id : kValueFields)
            field(id)->setText(QString::number(*fieldTarget(u, id), 'g', 15));
        // Shows the cached figures, so updateFlows must run first whenever the unit's flows have
        // changed.
        for (int i = 0; i < 4; ++i)
            field(kFlowFields[i])->setText(QString::number(m_flows[size_t(i)], 'g', 15));
        controlAs<QCheckBox>(1107)->setChecked(u.CALCOLATRATTAMENTI != 0);
        controlAs<QCheckBox>(1099)->setChecked(u.CALCOLOREC != 0);
        controlAs<QCheckBox>(1100)->setChecked(u.CALCOLOPOST != 0);
        if (assemblyQuestionApplies())
            controlAs<QCheckBox>(1105)->setChecked(u.ASSEMBLEDUNIT != 0);
        controlAs<QCheckBox>(1106)->setChecked(internalUseLevel() != 0 && u.COSTIINTERNI != 0);
    }
    // Runs after loading and after saving alike, so the three switches remain hidden whichever way
    // the data went.
    for (int id : {1107, 1099, 1100})
        hideCtrl(id);
    return true;
}

// Fills m_flows only; the fields change with the next UpdateData(false).
void CSelAHUDlgPageTrat::updateFlows()
{
    COffer &u = *m_unit;
    const double values[] = {u.PORTESTESTERNA, u.PORTESTRICIR, u.PORTINVESTERNA, u.PORTINVRICIR};
    for (int i = 0; i < 4; ++i) {
        double shown = values[i];
        // With no unit chosen (0), or with unit 8, the flow is shown as the unit holds it, in
        // m³/h.
        if (m_airflowUnit > 0 && m_airflowUnit != 8) {
            // m³/h to the chosen unit through the units' sizes in m³/s
            const QString connection = commonConnection();
            if (!connection.isEmpty() && QSqlDatabase::contains(connection)) {
                QSqlQuery q(QSqlDatabase::database(connection));
                q.prepare(qv::sqlFor(q, QStringLiteral("SELECT EquivalentValue, DECIMAL FROM [UNITA DI MISURA - DETAIL] WHERE ID = ?")));
                q.addBindValue(m_airflowUnit);
                // The zero test protects the division. For example, 3600 m³/h is 1 m³/s, and with
                // an EquivalentValue of 0.001 it is shown as 1000, rounded to the DECIMAL column's
                // places. Without a usable row the m³/h figure stays.
                if (q.exec() && q.next() && q.value(0).toDouble() != 0)
                    shown = RoundToDecimals(values[i] / 3600.0 / q.value(0).toDouble(), q.value(1).toInt());
            }
        }
        m_flows[size_t(i)] = shown;
    }
}

void CSelAHUDlgPageTrat::OnInitDialog()
{
    COffer &u = *m_unit;
    // The fields are filled before any control is shown or disabled. m_flows is still zero here
    // unless the flows were computed earlier; OnSetActive brings the real ones.
    UpdateData(false);
    auto bold = [this](int id, const char *colour) {
        if (QWidget *w = control(id)) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
            w->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
        }
    };
    bold(1152, "rgb(255, 0, 0)");
    bold(1189, "rgb(128, 0, 0)");
    bold(1190, "rgb(0, 0, 128)");
    if (assemblyQuestionApplies()) {
        showCtrl(1105, true);
        showCtrl(1152, true);
    }
    if (internalUseLevel() != 0)
        showCtrl(1106, true);
    // Without mixing or recovery the recirculated air has no part to play, so its fields are
    // locked; their values are still checked and saved.
    if (!HasMixingOrRecovery(u))
        for (int id : {1012, 1013, 1018, 1019, 1011, 1014})
            enableCtrl(id, false);
    // The order matters: new flows go into the unit, updateFlows converts them, and only then does
    // UpdateData(false) display them.
    if (u.PosRipresa != -1) {
        u.PORTESTRICIR = u.GetPortataAt(-1);
        u.PORTINVRICIR = u.GetPortataAt(-1);
        enableCtrl(1011, false);
        enableCtrl(1014, false);
        updateFlows();
        UpdateData(false);
    }
    const QList<QPair<int, int>> texts = {{1189, 400001}, {1191, 400002}, {1193, 400002}, {1192, 400003},
                                          {1194, 400003}, {1190, 400004}, {1107, 400005}, {1099, 400006},
                                          {1100, 400007}, {1152, 911077}};
    for (const auto &t : texts) {
        // An empty text leaves the caption given in the constructor in place.
        const QString s = text(t.second);
        if (!s.isEmpty())
            setCtrlText(t.first, s);
    }
    if (assemblyQuestionApplies())
        setCtrlText(1105, text(26453, QStringLiteral("Macchina da assemblare")));
    setCtrlText(1106, text(3514012, QStringLiteral("Costi interni (magazzino e costo di gestione)")));
    // Must come after the locking above, as it opens the recirculated air fields again for a
    // series template, even one without mixing or recovery.
    if (u.m_bSerieTemplate) {
        for (int id : {1012, 1013, 1018, 1019})
            enableCtrl(id, true);
        u.PORTINVESTERNA = u.GetPortataAt(99);
        u.PORTESTESTERNA = u.GetPortataAt(99);
    }
    // Flow fields and their unit labels are hidden for every unit, yet they are still kept up to
    // date, and displayedFlow returns the same figures.
    for (int id : {1011, 1014, 1017, 1020, 1700, 1701, 1702, 1703})
        hideCtrl(id);
    // A room unit (a Pradel) takes no outdoor air: its page asks for the room
    // air alone. A Korvin draws outdoor air through its plate exchanger (the
    // wizard makes its sections only when it closes), and a unit with a
    // mixing box or a recovery mixes or recovers outdoor air: their recovery
    // and coils are rated on it, so the outdoor rows stay.
    const bool takesOutdoorAir = u.SERIEMAC == 10 || HasMixingOrRecovery(u);
    // All four "°C / %" labels go, including those of the recirculated rows that remain. The
    // hidden outdoor fields keep the unit's values, which therefore pass through the checks and
    // the save unchanged.
    if (qv::AsksRoomAirOnly(u) && !takesOutdoorAir)
        for (int id : {1191, 1193, 1009, 1010, 1015, 1016, 1721, 1722, 1723, 1724})
            hideCtrl(id);
    // Kept for OnCancel, and taken before the user can change the checkbox.
    if (assemblyQuestionApplies())
        m_savedAssembled = u.ASSEMBLEDUNIT;
}

// The flows are worked out on each entry because the size page may have changed them. Reloading
// the fields loses nothing, since the sheet lets the user leave this tab only after OnKillActive
// has stored them.
bool CSelAHUDlgPageTrat::OnSetActive()
{
    COffer &u = *m_unit;
    // Winter takes the summer outdoor flow, and this must be set before the winter recirculated
    // flow is derived from it below.
    u.PORTINVESTERNA = u.PORTESTESTERNA;
    if (HasMixingOrRecovery(u)) {
        // Recirculated air is what remains after the outdoor share: with 10000 from
        // GetPortataAt(99) and 3000 outdoor, 7000 is recirculated.
        u.PORTESTRICIR = u.GetPortataAt(99) - u.PORTESTESTERNA;
        u.PORTINVRICIR = u.GetPortataAt(99) - u.PORTINVESTERNA;
    } else {
        u.PORTESTRICIR = u.GetPortataAt(-1);
        u.PORTINVRICIR = u.GetPortataAt(-1);
    }
    if (m_airflowUnit > 0) {
        const QString label = flowUnitLabel(m_airflowUnit);
        for (int id : {1700, 1701, 1702, 1703})
            setCtrlText(id, label);
    }
    updateFlows();
    UpdateData(false);
    return true;
}

bool CSelAHUDlgPageTrat::CheckTemperatureRange(double *lowerOut, double *upperOut, int *failedField) const
{
    COffer &u = *m_unit;
    // Starting values that stand for no limit; they remain when the database cannot be reached or
    // no section sets a bound.
    double lower = -10000;
    double upper = 10000;
    const QString connection = machinesConnection();
    if (!connection.isEmpty() && QSqlDatabase::contains(connection)) {
        QSqlQuery q(QSqlDatabase::database(connection));
        // Narrows the range to what all sections found in the table allow: -20 to 50 and -10 to 60
        // together give -10 to 50. A section without a row adds no limit.
        for (CBaseSect *s : u.Sezioni()) {
            if (!s)
                continue;
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
            q.addBindValue(s->GetTipo());
            if (!q.exec() || !q.next())
                continue;
            const double tmin = q.value(0).toDouble();
            const double tmax = q.value(1).toDouble();
            if (tmin > -10000 && tmin > lower)
                lower = tmin;
            if (tmax < 10000 && tmax < upper)
                upper = tmax;
        }
    }
    // The bounds are handed out before the test, so a caller has them for its message when the
    // check fails.
    if (lowerOut)
        *lowerOut = lower;
    if (upperOut)
        *upperOut = upper;
    // The temperatures typed on the page, the unit's where a field holds none.
    for (int id : kAirTemperatureFields) {
        // Starts from the stored value, which numberOf replaces when the field holds a number. The
        // check thus judges what is typed now, before it is saved.
        double t = *fieldTarget(u, id);
        if (QLineEdit *f = field(id))
            numberOf(f->text(), t);
        if (t > upper || t < lower) {
            if (failedField)
                *failedField = id;
            return false;
        }
    }
    return true;
}

bool CSelAHUDlgPageTrat::OnKillActive()
{
    // Nothing enters the unit until every value is accepted.
    if (!checkFields())
        return false;
    // Only a warning, which does not keep the user on the page. Exactly -5 passes silently; -5.1
    // brings the message if the first accessory entry is 0.
    double winter = m_unit->TEMPINVESTERNA;
    numberOf(field(1015)->text(), winter);
    if (winter < -5.0 && m_unit->m_acchrh[0][0] == 0)
        AfxMessageBox(text(5897, QStringLiteral("Winter outdoor air below -5 °C without the anti-freeze heater.")));
    double lower = 0, upper = 0;
    int failed = 0;
    if (!CheckTemperatureRange(&lower, &upper, &failed)) {
        // failed is always one of the air temperature ids here, because CheckTemperatureRange sets
        // it on its only false return.
        const FieldRange r = fieldRange(failed);
        QString message = text(90153, QStringLiteral("Design temperatures must lie within (V1)"));
        // Limits of -20 and 50 read as "-20/+50 °C"; decimals are rounded away in the message
        // only, not in the comparison.
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QString::asprintf("%.0f/+%.0f °C", lower, upper));
        AfxMessageBox(text(r.nameId, QString::fromUtf8(r.name)) + QStringLiteral(": ") + message);
        field(failed)->setFocus();
        field(failed)->selectAll();
        return false;
    }
    // The save comes before the coil design air is taken, because that step works on the unit and
    // would otherwise use the previous conditions.
    if (!UpdateData(true))
        return false;
    // The coil design air, and the air the design conditions now bring to
    // the coils.
    qv::TakeRoomAirAsCoilDesignAir(*m_unit);
    return true;
}

void CSelAHUDlgPageTrat::OnCancel()
{
    // The sheet calls this even if the page was never opened. m_savedAssembled is then still 0
    // rather than the unit's value, hence the isCreated test.
    if (isCreated() && assemblyQuestionApplies())
        m_unit->ASSEMBLEDUNIT = m_savedAssembled;
}
