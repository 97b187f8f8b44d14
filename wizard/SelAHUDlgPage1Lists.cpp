// The casing and construction lists of the size page, the series change,
// the Eurovent controls and the arrangement of the page by series.

#include "wizard/SelAHUDlgPage1.h"
#include "core/SqlDialect.h"

#include "app/CTAApp.h"
#include "core/Options.h"
#include "platform/Settings.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/Paths.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace qv::wizard;

namespace {

// Columns are addressed by number. The fallback comes back in three cases: no list, a value that
// is not a number, and the marker kNoColumnValue. The condition groups as (ok && d != marker) ? d
// : fallback, so a real 0 is returned as 0.
double numberOf(const CDAOCombo *c, int ordinal, double fallback = 0)
{
    if (!c)
        return fallback;
    const QVariant v = c->GetColumnValue(ordinal);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d != qv::kNoColumnValue ? d : fallback;
}

// The first value of the first row of a query on the machines database.
QVariant firstValue(const QString &sql, const QVariantList &values, int column = 0)
{
    const QString connection = machinesConnection();
    // QSqlDatabase::database would warn about an unknown connection name, so the name is checked
    // first. No connection, a failed statement and an empty result all end in the same invalid
    // QVariant, which callers test with isValid.
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return QVariant();
    QSqlQuery q(QSqlDatabase::database(connection));
    if (!q.prepare(qv::sqlFor(q, sql)))
        return QVariant();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    // The index counts from 0 in the order the statement returns its columns. With SELECT * on
    // PANNELLICOMB the callers therefore depend on the table's column order: 1 feeds the inner
    // material list and 2 the outer one.
    return q.value(column);
}

// The height of a base frame is its ALTEZZA column.
constexpr int kBaseHeightColumn = 7;

} // namespace

// ===========================================================================
// List fills
// ===========================================================================

void CSelAHUDlgPage1::RefillProfileList()
{
    const int s = m_unit->IDMacchina;
    // The series comes from the unit, not from the series list. onSerieChanged therefore puts the
    // chosen series into SERIEMAC before it calls this.
    const int r = m_unit->SERIEMAC;
    const int tipo = 0;
    CDAOCombo *c = combo(1014);
    // IDMacchina is an exclusive upper limit on the size id and -1 lifts it. IDMACCHINA2 is an
    // exclusive lower limit, with 99 standing for none in the first branch. A row with IDMacchina
    // 50 and IDMACCHINA2 20 is offered to size 30 (50 > 30, 20 < 30) but not to size 20. The seven
    // values are bound by position, so their order must follow the question marks.
    if (c->OpenQuery(QStringLiteral("SELECT * FROM PROFILI WHERE ((IDMacchina > ? Or IDMacchina = -1) AND (idserie = ? Or "
                                    "idserie = -1) AND (tipo = ? Or tipo = -1) AND (IDMACCHINA2 = 99)) OR ((IDMacchina > ?) "
                                    "AND (idserie = ? Or idserie = -1) AND (tipo = ? Or tipo = -1) AND (IDMACCHINA2 < ?))"),
                     {s, r, tipo, s, r, tipo, s}))
        c->Fill();
}

void CSelAHUDlgPage1::RefillPanelList()
{
    CDAOCombo *profile = combo(1014);
    // The panel query filters on the profile id, so a profile has to be selected before
    // GetCurSelData is read.
    if (profile->currentIndex() < 0 && profile->count() > 0)
        profile->setCurrentIndex(0);
    const int s = m_unit->IDMacchina;
    const int r = m_unit->SERIEMAC;
    const int p = profile->GetCurSelData();
    CDAOCombo *c = combo(1015);
    const int keepInsulation = combo(1016)->currentIndex();
    // Rows of a series are stored under -100 times its id; the shared rows come second.
    if (c->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLI] where (IDMacchina > ? or idmacchina = -1) and (idserie = ? ) "
                                    "and idprofilo = ? order by idpannello"),
                     {s, -100 * r, p})
        && c->IsRowsetEmpty())
        c->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLI] where (IDMacchina > ? or idmacchina = -1) and (idserie = ? or "
                                    "idserie = -1) and idprofilo = ? order by idpannello"),
                     {s, r, p});
    // Fills from whichever rowset was opened last: the series' own rows, or the shared query when
    // the first one opened but held no rows. For series 3 the first query looks for idserie -300.
    c->Fill();
    // The unit's own panel stays selected when the new list still offers it; otherwise the first
    // row is taken.
    c->SelectByData(m_unit->SpessorePannelli);
    if (c->currentIndex() < 0 && c->count() > 0)
        c->setCurrentIndex(0);
    // Must come before the insulation refill: it writes the selected panel and profile into the
    // unit, and RefillInsulationList filters on exactly those two fields.
    UpdateCasingIds();
    Q_UNUSED(keepInsulation);
    RefillInsulationList(true);
}

void CSelAHUDlgPage1::RefillInsulationList(bool keepPosition)
{
    CDAOCombo *c = combo(1016);
    // Read before the refill, which replaces the rows this position refers to.
    const int position = c->currentIndex();
    // IDSERIE is compared with m_unit->Serie, which UpdateCasingIds takes from the profile list,
    // and not with SERIEMAC. In both columns -1 marks a row that fits any value.
    if (c->OpenQuery(QStringLiteral("SELECT * FROM [ISOLANTE] where (IDSERIE = ? or IDSERIE = -1) and (IDPANNELLO = ? or "
                                    "IDPANNELLO = -1) and visibile = 1"),
                     {m_unit->Serie, m_unit->SpessorePannelli}))
        c->Fill();
    // What is kept is the row position, not the insulation's id. Position 1 survives a refill to
    // three rows; position 4 does not, and the first row is selected instead.
    if (keepPosition && position >= 0 && position < c->count())
        c->setCurrentIndex(position);
    else if (c->count() > 0)
        c->setCurrentIndex(0);
}

void CSelAHUDlgPage1::RefillBaseList()
{
    const int r = m_unit->SERIEMAC;
    const int s = m_unit->IDMacchina;
    CDAOCombo *c = combo(1210);
    const int previous = c->GetCurSelData();
    // AND binds tighter than OR, so this reads as the rows of the series for any size, or the rows
    // of the series for exactly this size. Only when there are none do the shared rows (idserie
    // -1) come in, and there idmacchina is an upper limit that includes the size itself.
    if (c->OpenQuery(QStringLiteral("SELECT * FROM [BASAMENTO] where idserie = ? and idmacchina = -1 or idserie = ? and "
                                    "idmacchina = ?"),
                     {r, r, s})
        && c->IsRowsetEmpty())
        c->OpenQuery(QStringLiteral("SELECT * FROM [BASAMENTO] where idserie = -1 and idmacchina = -1 or idserie = -1 and "
                                    "idmacchina >= ? "),
                     {s});
    c->Fill();
    // Series 10 is put on base 1 whatever was selected before; the other series keep their base by
    // id if it is still listed.
    c->SelectByData(r == 10 ? 1 : previous);
    // Only this fall back to the first row takes a new base height. When the former base is found
    // again, the height in the member and in the field stays as it was.
    if (c->currentIndex() < 0 && c->count() > 0) {
        c->setCurrentIndex(0);
        m_altBasamento = numberOf(c, kBaseHeightColumn);
        // Format 'g' with 15 digits drops trailing zeros: 120 shows as "120" and 120.5 as "120.5".
        if (QLineEdit *e = edit(1049))
            e->setText(QString::number(m_altBasamento, 'g', 15));
    }
    // With at most one base there is nothing to choose, so the list and its label are hidden, but
    // only while the page is still being set up. Later refills leave their visibility to
    // ArrangeForSeries.
    const bool single = c->count() <= 1;
    if (single && !isCreated()) {
        hideCtrl(1210);
        hideCtrl(1209);
    }
}

void CSelAHUDlgPage1::RefreshCasingLists()
{
    // The list queries read the series from the unit, so the series chosen on the page is lent to
    // it for the duration of the refill and the former one put back. An early return added in
    // between would leave the unit with the wrong series.
    const qint16 keep = m_unit->SERIEMAC;
    m_unit->SERIEMAC = qint16(selectedSerie());
    // The panel list goes first because both material checks use the panel id and the insulation
    // kind it settles. The inner material then adapts to the outer one, and the outer is checked
    // against the result.
    RefillPanelList();
    CheckInnerMaterial();
    CheckOuterMaterial();
    m_unit->SERIEMAC = keep;
}

void CSelAHUDlgPage1::UpdateCasingIds()
{
    CDAOCombo *panel = combo(1015);
    CDAOCombo *profile = combo(1014);
    // Without a selected row the unit keeps its present ids. The columns read below behave alike:
    // each passes the unit's current value as fallback, so a column without a number changes
    // nothing.
    if (panel->currentIndex() >= 0) {
        m_unit->SpessorePannelli = qint16(panel->GetCurSelData());
        m_unit->m_spessorePannello = qint16(numberOf(panel, 3, m_unit->m_spessorePannello));
    }
    if (profile->currentIndex() >= 0) {
        m_unit->Serie = qint16(profile->GetCurSelData());
        m_unit->m_profilo0 = qint16(numberOf(profile, 3, m_unit->m_profilo0));
        m_unit->m_profilo2 = qint16(numberOf(profile, 9, m_unit->m_profilo2));
        m_unit->m_profilo5 = qint16(numberOf(profile, 12, m_unit->m_profilo5));
        m_unit->m_profilo7 = int(numberOf(profile, 18, m_unit->m_profilo7));
    }
    // The panel code is built from the unit, so it is written only after the fields above are up
    // to date.
    setCtrlText(1175, GetSiglaPannello(*m_unit));
}

// ===========================================================================
// Material and thickness checks
// ===========================================================================

namespace {
// Fills a thickness list for a panel, a material and a side (2 outer, 1 inner).
void fillThicknesses(CDAOCombo *c, int panel, int material, int side)
{
    // Rows with INTERNO 0 fit both sides of the panel; the others must match the side asked for.
    // If the query cannot be opened, the list keeps its former rows.
    if (c->OpenQuery(QStringLiteral("SELECT * FROM [SPESSORE LAMIERE PANNELLI] WHERE (IDPANNELLO = ? AND IDMATERIALE = ? "
                                    "AND INTERNO = 0) or (IDPANNELLO = ? AND IDMATERIALE = ? AND INTERNO = ?) ORDER BY "
                                    "IDMATERIALE, SPESSORE"),
                     {panel, material, panel, material, side}))
        c->Fill();
}

// A combination is allowed when a row for it exists. A failed query or an absent connection also
// gives false, so callers must cope with nothing being allowed.
bool comboAllowed(int inner, int outer, int panel, int insulationKind)
{
    return firstValue(QStringLiteral("SELECT * FROM [PANNELLICOMB] WHERE IDINTERNO = ? and IDESTERNO = ? and IDPANNELLO = ? "
                                     "and ISOLANTE = ? order by id1"),
                      {inner, outer, panel, insulationKind})
        .isValid();
}
} // namespace

void CSelAHUDlgPage1::CheckInnerMaterial()
{
    CDAOCombo *inner = combo(1020);
    CDAOCombo *outer = combo(1018);
    CDAOCombo *thickness = combo(1046);
    // Taken before the list is refilled. The thickness is found again by its number, so 0.8 stays
    // 0.8 when the new material also offers it, whatever id that row has.
    const double shown = qv::atofText(thickness->GetCurSelText());
    const int panel = m_unit->SpessorePannelli;
    // Column 3 of the insulation list is the kind that PANNELLICOMB calls ISOLANTE; without a
    // selected row it counts as 0.
    const int kind = int(numberOf(combo(1016), 3));
    const int out = outer->GetCurSelData();
    // The outer material is taken as fixed and the inner one gives way in stages: the current
    // choice, the unit's stored material, the first partner listed for this outer material, and
    // last the first combination for the panel and insulation with any outer material.
    if (!comboAllowed(inner->GetCurSelData(), out, panel, kind)) {
        inner->SelectByData(m_unit->MatInterno);
        if (inner->currentIndex() < 0 || !comboAllowed(inner->GetCurSelData(), out, panel, kind)) {
            QVariant v = firstValue(QStringLiteral("SELECT * FROM [PANNELLICOMB] WHERE IDESTERNO = ? and IDPANNELLO = ? and "
                                                   "ISOLANTE = ? order by id1"),
                                    {out, panel, kind}, 1);
            if (!v.isValid())
                v = firstValue(QStringLiteral("SELECT * FROM [PANNELLICOMB] WHERE IDPANNELLO = ? and ISOLANTE = ? order by id1"),
                               {panel, kind}, 1);
            if (v.isValid())
                inner->SelectByData(v.toInt());
        }
    }
    // Done once the material is settled, since the thicknesses offered depend on its id.
    fillThicknesses(thickness, panel, inner->GetCurSelData(), 1);
    thickness->SelectByNumber(shown);
    // The former thickness is not offered here, so the row flagged DEFAULT for this panel and
    // material is used. If no row is flagged, the list is left without a selection.
    if (thickness->currentIndex() < 0) {
        const QVariant id = firstValue(
            QStringLiteral("SELECT IDSPESSORE FROM [SPESSORE LAMIERE PANNELLI] WHERE (IDPANNELLO = ? AND IDMATERIALE = ? AND "
                           "[DEFAULT] = 1 AND INTERNO = 0) OR (IDPANNELLO = ?  AND IDMATERIALE = ? AND [DEFAULT] = 1 AND "
                           "INTERNO = 1) ORDER BY IDMATERIALE, SPESSORE"),
            {panel, inner->GetCurSelData(), panel, inner->GetCurSelData()});
        if (id.isValid())
            thickness->SelectByData(id.toInt());
    }
}

void CSelAHUDlgPage1::CheckOuterMaterial()
{
    CDAOCombo *inner = combo(1020);
    CDAOCombo *outer = combo(1018);
    CDAOCombo *thickness = combo(1045);
    const double shown = qv::atofText(thickness->GetCurSelText());
    const int panel = m_unit->SpessorePannelli;
    const int kind = int(numberOf(combo(1016), 3));
    const int in = inner->GetCurSelData();
    // Mirrors CheckInnerMaterial with the inner material fixed, but with one stage less: no search
    // is made for a combination with a different inner material.
    if (!comboAllowed(in, outer->GetCurSelData(), panel, kind)) {
        const int chosen = outer->GetCurSelData();
        outer->SelectByData(m_unit->MatEsterno);
        if (outer->currentIndex() < 0 || !comboAllowed(in, outer->GetCurSelData(), panel, kind)) {
            const QVariant v = firstValue(QStringLiteral("SELECT * FROM [PANNELLICOMB] WHERE IDINTERNO = ? and IDPANNELLO = ? "
                                                         "and ISOLANTE = ? order by id1"),
                                          {in, panel, kind}, 2);
            if (v.isValid())
                outer->SelectByData(v.toInt());
            else
                outer->SelectByData(chosen); // nothing allowed: the user's choice stays
        }
    }
    fillThicknesses(thickness, panel, outer->GetCurSelData(), 2);
    thickness->SelectByNumber(shown);
    // Runs between restoring the former thickness and looking up the default. It overrides the
    // former value, and with false a wool thickness that is not offered is not undone, so the
    // default below can still fill an empty selection.
    ApplyMineralWoolRule(false);
    if (thickness->currentIndex() < 0) {
        const QVariant id = firstValue(
            QStringLiteral("SELECT IDSPESSORE FROM [SPESSORE LAMIERE PANNELLI] WHERE (IDPANNELLO = ? AND IDMATERIALE = ? AND "
                           "[DEFAULT] = 1 AND INTERNO = 0) OR (IDPANNELLO = ? AND IDMATERIALE = ? AND [DEFAULT] = 1 AND "
                           "INTERNO = 2) ORDER BY IDMATERIALE, SPESSORE"),
            {panel, outer->GetCurSelData(), panel, outer->GetCurSelData()});
        if (id.isValid())
            thickness->SelectByData(id.toInt());
    }
}

void CSelAHUDlgPage1::ApplyMineralWoolRule(bool restoreWhenMissing)
{
    // A value of 0 switches the rule off, and it applies only to insulation of kind 2. With the
    // option at 0.8 and such an insulation, the outer sheet is set to the 0.8 row.
    const double wool = option("SPESSORELAMLANA");
    if (wool == 0 || numberOf(combo(1016), 3) != 2)
        return;
    CDAOCombo *thickness = combo(1045);
    const int previous = thickness->currentIndex();
    thickness->SelectByNumber(wool);
    if (thickness->currentIndex() < 0 && restoreWhenMissing)
        thickness->setCurrentIndex(previous);
}

void CSelAHUDlgPage1::RefreshThicknesses()
{
    // The order counts: the wool rule reads the insulation selected here, and it runs last so that
    // it wins over the unit's own thickness chosen by FillThicknessLists.
    RefillInsulationList(true);
    FillThicknessLists(true);
    ApplyMineralWoolRule(false);
}

void CSelAHUDlgPage1::FillThicknessLists(bool firstWhenMissing)
{
    // The sheet thicknesses the panel offers in the unit's two materials, the
    // unit's own selected (the first when the unit has none of them and
    // firstWhenMissing is set).
    for (const auto &[materialId, thicknessId, side, unitMaterial] :
         {std::tuple{1018, 1045, 2, int(m_unit->MatEsterno)}, std::tuple{1020, 1046, 1, int(m_unit->MatInterno)}}) {
        CDAOCombo *material = combo(materialId);
        CDAOCombo *thickness = combo(thicknessId);
        // Kept as a second try: when the unit's material has no thickness for this panel, the
        // material shown before is selected again and its thicknesses are listed. -1 means nothing
        // was selected.
        const int remembered = material->GetCurSelData();
        material->SelectByData(unitMaterial);
        fillThicknesses(thickness, m_unit->SpessorePannelli, material->GetCurSelData(), side);
        if (thickness->count() == 0 && remembered != -1) {
            material->SelectByData(remembered);
            fillThicknesses(thickness, m_unit->SpessorePannelli, material->GetCurSelData(), side);
        }
    }
    // Here the thickness is matched by its id as stored in the unit, whereas the material checks
    // match it by the number shown.
    combo(1045)->SelectByData(m_unit->SpessViteria);
    if (firstWhenMissing && combo(1045)->currentIndex() < 0 && combo(1045)->count() > 0)
        combo(1045)->setCurrentIndex(0);
    combo(1046)->SelectByData(m_unit->SpessViteriaInt);
    if (firstWhenMissing && combo(1046)->currentIndex() < 0 && combo(1046)->count() > 0)
        combo(1046)->setCurrentIndex(0);
}

// ===========================================================================
// Handlers of the lists
// ===========================================================================

void CSelAHUDlgPage1::onProfileChanged()
{
    RefreshCasingLists();
    // Needs the profile already settled, because euroventFlags reads columns 23 and 24 of the
    // selected profile row.
    applyEuroventAfterChange();
    // The flag stays down only while the fields are read and the size list refreshed, and must be
    // raised again before leaving. onPanelChanged and onEuroventClicked bracket the same calls.
    m_comboRefresh = false;
    UpdateData(true);
    RefreshSizeList();
    m_comboRefresh = true;
}

void CSelAHUDlgPage1::onPanelChanged()
{
    UpdateCasingIds();
    m_comboRefresh = false;
    UpdateData(true);
    RefreshSizeList();
    m_comboRefresh = true;
    // Relies on the UpdateCasingIds call at the top: insulation and thickness queries filter on
    // the panel id stored in the unit.
    RefreshThicknesses();
}

void CSelAHUDlgPage1::onInsulationChanged()
{
    UpdateData(true);
    // The reverse order of RefreshCasingLists: here the outer material gives way first, and the
    // inner one is then checked against it.
    CheckOuterMaterial();
    CheckInnerMaterial();
}

void CSelAHUDlgPage1::onBaseChanged()
{
    UpdateData(true);
    // Set after the fields are read, so the height of the new base replaces the typed one;
    // UpdateData(false) then shows it.
    m_altBasamento = numberOf(combo(1210), kBaseHeightColumn);
    enableCtrl(1049, m_altBasamento > 0 || !isShown(1049));
    if (isCatalogueSerie()) {
        loadSeriesPicture();
        // The side list carries 1 for right and 0 for left, so left means inverted. Series 10
        // keeps its present value.
        if (selectedSerie() != 10)
            m_invert = combo(1212)->GetCurSelData() == 0;
        UpdateData(false);
        RebuildSizeList();
    } else {
        hideCtrl(1570);
    }
    UpdateData(false);
}

void CSelAHUDlgPage1::onSerieChanged()
{
    const qint16 keep = m_unit->SERIEMAC;
    // Every refill below reads SERIEMAC, so the chosen series stands in the unit until the last
    // line restores the former one. Profiles come before onProfileChanged, which builds the panel,
    // insulation and thickness lists on the selected profile.
    m_unit->SERIEMAC = qint16(selectedSerie());
    RefillProfileList();
    onProfileChanged();
    RefillBaseList();
    CDAOCombo *exec = combo(1047);
    // Remembered by id across the refill; an execution no longer listed falls back to id 0.
    const int keepExec = exec->GetCurSelData();
    exec->Fill();
    exec->SelectByData(keepExec);
    if (exec->currentIndex() < 0)
        exec->SelectByData(0);
    m_unit->ESECUZIONE = qint16(exec->GetCurSelData());
    // Execution 1 forces material id 3 on the screws, the inner sheet and the tray, in the unit
    // and in their lists alike. The profile is then selected again and onProfileChanged repeated,
    // so that panels and thicknesses are worked out for the forced inner material.
    if (m_unit->ESECUZIONE == 1) {
        m_unit->Viteria = 3;
        m_unit->MatInterno = 3;
        m_unit->matBacinella = 3;
        combo(1038)->SelectByData(3);
        combo(1020)->SelectByData(3);
        combo(1215)->SelectByData(3);
        combo(1014)->SelectByData(m_unit->Serie);
        onProfileChanged();
        UpdateData(true);
    }
    applyEuroventAfterChange();
    ArrangeForSeries();
    m_unit->SERIEMAC = keep;
}

// ===========================================================================
// Eurovent
// ===========================================================================

void CSelAHUDlgPage1::euroventFlags(bool &allowed, bool &byDefault) const
{
    const QVariant serieEurovent = serieColumn(9);
    const double sv = serieEurovent.toDouble();
    // Series and profile must both agree: column 9 of the series at 1 with column 23 of the
    // profile at 0 gives not allowed.
    allowed = serieEurovent.isValid() && !serieEurovent.isNull() && sv != 0 && sv != qv::kNoColumnValue
              && numberOf(combo(1014), 23) != 0;
    byDefault = numberOf(combo(1014), 24) != 0;
    // With this option at 1 the text option alone decides, and it replaces both answers worked out
    // from the tables.
    if (option("CFGBRAND") == 1) {
        allowed = byDefault = GetOptionText(QStringLiteral("CFGBRAND_EUROVENT")) == QLatin1String("1");
    }
}

void CSelAHUDlgPage1::applyEuroventAfterChange()
{
    bool allowed = false, byDefault = false;
    euroventFlags(allowed, byDefault);
    showCtrls({1102, 1219, 1220}, allowed);
    // The box goes back to the profile's default on each change of profile or series, replacing
    // what the user ticked. A default of yes still ends as 0 where Eurovent is not allowed.
    m_unit->EUROVENT = byDefault ? 1 : 0;
    if (!allowed)
        m_unit->EUROVENT = 0;
    check(1102)->setChecked(m_unit->EUROVENT != 0);
}

void CSelAHUDlgPage1::onEuroventClicked()
{
    UpdateData(true);
    // The dimensions are set aside because refreshing the size list can replace them. They are put
    // back afterwards, and the second height and width are made equal to the first.
    const int b1 = m_b1, h1 = m_h1, w = m_w, h = m_h;
    m_comboRefresh = false;
    RefreshSizeList();
    m_comboRefresh = true;
    m_b1 = b1;
    m_h1 = h1;
    m_w = w;
    m_h = h;
    m_h2 = m_h;
    m_w2 = m_w;
    UpdateData(false);
}

// ===========================================================================
// Arrangement by series
// ===========================================================================

QString CSelAHUDlgPage1::seriesPicturePath() const
{
    if (m_unit->m_serieBmp.isEmpty())
        return QString();
    const int base = combo(1210)->GetCurSelData();
    QString name;
    // Only bases 1 and 10 have a picture. With m_serieBmp "ABC", base 1 gives ABCBAS.bmp and base
    // 10 gives ABC.bmp; for another base the path is empty and the picture is cleared.
    if (base == 1)
        name = m_unit->m_serieBmp + QStringLiteral("BAS");
    else if (base == 10)
        name = m_unit->m_serieBmp;
    else
        return QString();
    return qv::fileInFolder(qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")),
                            name + QStringLiteral(".bmp"));
}

void CSelAHUDlgPage1::loadSeriesPicture()
{
    showCtrl(1570, true);
    auto *picture = controlAs<QLabel>(1570);
    const QString path = seriesPicturePath();
    picture->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    const int serie = selectedSerie();
    setCtrlText(1498, serie == 8 || serie == 9 || serie == 10 ? text(1607253, QStringLiteral("Note"))
                                                              : text(1607254, QStringLiteral("Note")));
}

void CSelAHUDlgPage1::onSideBySideClicked()
{
    UpdateData(true);
    if (!isCatalogueSerie()) {
        hideCtrl(1570);
        return;
    }
    CDAOCombo *side = combo(1212);
    // The texts differ with the side-by-side setting but the ids 1 and 0 do not, so the selection
    // survives clearing the list.
    const int keep = side->GetCurSelData();
    side->clear();
    if (m_unit->FIANCO) {
        side->addItem(text(26381, QStringLiteral("Destro")), 1);
        side->addItem(text(26391, QStringLiteral("Sinistro")), 0);
    } else {
        side->addItem(text(26392, QStringLiteral("Destro")), 1);
        side->addItem(text(26393, QStringLiteral("Sinistro")), 0);
    }
    side->SelectByData(keep);
    RebuildSizeList();
    LoadSerieTemplate(*m_unit, selectedSerie());
    loadSeriesPicture();
}

bool CSelAHUDlgPage1::junctionsOptionAllowed() const
{
    const CCTAApp *app = AfxGetApp();
    return app && app->IsOptionAllowed(qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("SYSTABLE"), 0), 5);
}

void CSelAHUDlgPage1::ArrangeForSeries()
{
    const int serie = selectedSerie();
    const bool catalogue = isCatalogueSerie();
    // The steps below overlap and the last one wins, so their order matters. For series 9, control
    // 1213 is hidden with the catalogue group and shown again with the compact-line lists, while
    // 1210 goes the other way.
    showCtrls({1047, 1201, 1221}, false);
    if (serie == 1) {
        showCtrls({1046, 1045, 1214, 1211, 1213, 1212, 1039, 1038, 1216, 1215, 1025, 1024, 1250, 1249, 1248, 1240,
                   1238, 1246, 1522, 1523, 1247, 1239, 1081, 1083, 1524, 1525, 1139, 1040, 1526, 1244, 1243, 1245, 1082,
                   1008, 1011, 1629, 1048, 1041, 1545, 1547},
                  true);
        showCtrls({1253, 1252, 1528, 1255, 1254, 1529, 1498, 1663, 1662, 1664, 1102}, false);
    }
    // compact-line lists are shown only by the lines that use them
    showCtrls({1044, 1176, 1055, 1178, 1054, 1177, 1609, 1179, 1730, 1731, 1732}, false);
    if (catalogue) {
        showCtrls({1213, 1212, 1046, 1045, 1214, 1211, 1039, 1038, 1216, 1215, 1025, 1024, 1250, 1249, 1248, 1240,
                   1238, 1246, 1522, 1523, 1247, 1239, 1081, 1083, 1524, 1525, 1139, 1100, 1040, 1526, 1244, 1243, 1245,
                   1082, 1008, 1629, 1048, 1041, 1545, 1547, 1663, 1662, 1664, 1257, 1259, 1256, 1530, 1258, 1084,
                   1531},
                  false);
        showCtrls({1253, 1252, 1528, 1255, 1254, 1529, 1498, 1210, 1209}, true);
        if (serie == 9 || serie == 10) {
            showCtrls({1027, 1026, 1631, 1028, 1626, 1255, 1254, 1529, 1085, 1210, 1209, 1498}, false);
            showCtrls({1044, 1176, 1213, 1212, 1055, 1178, 1054, 1177}, true);
            if (serie == 9)
                showCtrls({1179, 1609}, true);
            else
                showCtrls({1730, 1731, 1732}, true);
        }
        showCtrls({1011, 1014, 1017, 1020}, false);
        setCtrlText(1663, text(3000832));
    }
    showCtrls({1017, 1016}, serie == 1);
    showCtrls({1023, 1022, 1012, 1014, 1013, 1015, 1021, 1020, 1019, 1018}, !catalogue);

    if (catalogue) {
        hideCtrl(1099);
    } else {
        // Series 1 always offers this control; the other non-catalogue series need an internal
        // level of at least 10 and the junctions option as well.
        showCtrl(1099, serie == 1 || (internalUseLevel() >= 10 && junctionsOptionAllowed()));
    }

    auto refillSide = [this] {
        CDAOCombo *side = combo(1212);
        side->clear();
        side->addItem(text(26380, QStringLiteral("Destro")), 1);
        side->addItem(text(26390, QStringLiteral("Sinistro")), 0);
        side->SelectByData(m_unit->latoattacchi);
        setCtrlText(1213, text(26420, QStringLiteral("Lato attacchi")));
    };
    if (catalogue) {
        refillSide();
        loadSeriesPicture();
        showCtrl(1221, true);
        combo(1221)->SelectByData(m_unit->FIANCO);
        LoadSerieTemplate(*m_unit, serie);
        loadSeriesPicture();
        setCtrlText(1178, text(26475, QStringLiteral("Batteria fredda")));
        setCtrlText(1177, text(26470, QStringLiteral("Orientamento")));
        setCtrlText(1179, text(26471, QStringLiteral("Versione")));
    } else {
        hideCtrl(1570);
        refillSide();
    }

    // compact lines: which lists can be changed
    if (serie == 9) {
        const int version = m_unit->MODULARE;
        // In series 9 the cold coil can be chosen only in version 1 with coil type 20, and the
        // orientation in any version but 0. Version 2 locks all four lists, whatever the two lines
        // above decided.
        enableCtrl(1055, m_unit->TIPOBATTERIA == 20 && version == 1);
        enableCtrl(1054, version != 0);
        if (version == 2)
            for (int id : {1212, 1055, 1044, 1054})
                enableCtrl(id, false);
    } else if (serie == 10) {
        enableCtrl(1055, true);
        enableCtrl(1054, true);
    }
    ArrangeMeanFilterBox();
    // Comes last because it asks isShown about controls that the steps above show or hide.
    ArrangeCompanions();
}

void CSelAHUDlgPage1::ArrangeCompanions()
{
    // A control that tells or changes another's value shows only with it:
    // the panel code with the panel list, the base height (where the
    // installation lets it be typed) with the base list, the size steps
    // (where the sizes may be changed) with the width and height fields.
    const bool steps = option("MODDIMMAC") != 0;
    const bool baseHeight = option("BASAMENTOALTMOD") == 1;
    showCtrl(1175, isShown(1015));
    showCtrls({1049, 1546}, baseHeight && isShown(1210));
    showCtrls({1514, 1146}, steps && isShown(1246));
    showCtrls({1513, 1145}, steps && isShown(1083));
}

void CSelAHUDlgPage1::ArrangeMeanFilterBox()
{
    // "Calcola filtri mediamente sporchi" follows the chosen series: a series
    // whose filters never take the mean drop shows the box greyed and clear,
    // and the unit does without; what the user ticked comes back with a
    // series that allows it.
    QCheckBox *box = check(1103);
    if (!box)
        return;
    const bool allowed = qv::SeriesAllowsMeanFilterDrops(selectedSerie());
    // The box's enabled state tells whether the previous series allowed the mean drop. Acting only
    // when that changes keeps a second call on a greyed box from overwriting the remembered tick
    // with the cleared one.
    if (!allowed && box->isEnabled()) {
        m_meanFiltersAsked = box->isChecked() || m_unit->FILTRIMEDI != 0;
        box->setChecked(false);
        m_unit->FILTRIMEDI = 0;
    } else if (allowed && !box->isEnabled()) {
        box->setChecked(m_meanFiltersAsked);
        m_unit->FILTRIMEDI = m_meanFiltersAsked ? 1 : 0;
    }
    box->setEnabled(allowed);
}

void CSelAHUDlgPage1::onCoilTypeChanged()
{
    m_unit->TIPOBATTERIA = combo(1044)->GetCurSelData();
    // All four lists are freed first, so that a lock from an earlier choice does not linger; the
    // rules below then lock what the present one forbids.
    for (int id : {1212, 1055, 1044, 1054})
        enableCtrl(id, true);
    const int serie = selectedSerie();
    const int version = combo(1609)->GetCurSelData();
    if (serie == 9) {
        if (version == 1) {
            if (m_unit->TIPOBATTERIA >= 40) {
                combo(1055)->SelectByData(50);
                enableCtrl(1055, false);
            }
        } else if (version == 0) {
            combo(1055)->SelectByData(50);
            enableCtrl(1055, false);
        } else if (version == 2) {
            for (int id : {1212, 1055, 1044, 1054})
                enableCtrl(id, false);
        }
    } else if (serie == 10) {
        if (m_unit->TIPOBATTERIA >= 40) {
            combo(1055)->SelectByData(50);
            enableCtrl(1055, false);
            // Stored in the unit at once because RefillKorvinTemplates derives CALDO from it: 50
            // gives 0 and 51 gives 1.
            m_unit->TIPOBATTMACFREDDA = 50;
        } else {
            enableCtrl(1055, true);
        }
    }
    UpdateData(true);
    RefreshSizeList();
    RefillKorvinTemplates();
}

void CSelAHUDlgPage1::onColdCoilChanged()
{
    m_unit->TIPOBATTMACFREDDA = combo(1055)->GetCurSelData();
    UpdateData(true);
    RefreshSizeList();
    RefillKorvinTemplates();
}

void CSelAHUDlgPage1::onVersionChanged()
{
    for (int id : {1212, 1055, 1044, 1054})
        enableCtrl(id, true);
    const int version = combo(1609)->GetCurSelData();
    if (selectedSerie() == 9) {
        // Version 0 fixes cold coil 50 and orientation 0. Version 1 starts from cold coil 50 but
        // lets it be changed with coil type 20, and version 2 locks the lists on their present
        // values.
        if (version == 0) {
            combo(1055)->SelectByData(50);
            enableCtrl(1055, false);
            enableCtrl(1054, false);
            combo(1054)->SelectByData(0);
        } else if (version == 1) {
            combo(1055)->SelectByData(50);
            enableCtrl(1055, combo(1044)->GetCurSelData() == 20);
            enableCtrl(1054, true);
        } else if (version == 2) {
            for (int id : {1212, 1055, 1044, 1054})
                enableCtrl(id, false);
        }
    }
    m_unit->MODULARE = version;
}

void CSelAHUDlgPage1::onOrientationChanged()
{
    m_unit->TIPOMACTEMPLATE = combo(1054)->GetCurSelData();
    RefillKorvinTemplates();
}

void CSelAHUDlgPage1::RefillKorvinTemplates()
{
    if (selectedSerie() != 10)
        return;
    CDAOCombo *c = combo(1730);
    c->clear();
    // The three filters come from the unit, so callers store their choice there first. Coil type
    // 40, orientation 1 and cold coil 51 look for TUBI 4, ORIZZONTALE 0 and CALDO 1; any other
    // values give 2, 1 and 0.
    const int tubi = m_unit->TIPOBATTERIA == 40 ? 4 : 2;
    const int orizzontale = m_unit->TIPOMACTEMPLATE == 1 ? 0 : 1;
    const int caldo = m_unit->TIPOBATTMACFREDDA == 51 ? 1 : 0;
    if (c->OpenQuery(QStringLiteral("SELECT * FROM [TEMPLATEKORVIN] WHERE TUBI = ? AND ORIZZONTALE = ? AND CALDO = ?"),
                     {tubi, orizzontale, caldo}))
        c->Fill();
    if (c->count() > 0)
        c->setCurrentIndex(0);
    // Called directly so that the picture and MODULARE are also brought up to date when no
    // template was found.
    onKorvinTemplateChanged();
}

void CSelAHUDlgPage1::onKorvinTemplateChanged()
{
    if (selectedSerie() != 10)
        return;
    // Both pictures are cleared because only the one for the present orientation is set below; the
    // other would keep showing the former template.
    controlAs<QLabel>(1731)->setPixmap(QPixmap());
    controlAs<QLabel>(1732)->setPixmap(QPixmap());
    CDAOCombo *c = combo(1730);
    if (c->currentIndex() < 0) {
        // -1 records that no template is selected.
        m_unit->MODULARE = -1;
        return;
    }
    const QString file = c->GetColumnValue(8).toString();
    const QString path = qv::fileInFolder(qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")), file);
    const QPixmap pixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    controlAs<QLabel>(m_unit->TIPOMACTEMPLATE == 1 ? 1732 : 1731)->setPixmap(pixmap);
}
