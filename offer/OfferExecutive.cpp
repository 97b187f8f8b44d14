// Executive data of a unit: the panels with their machinings and the
// base-frame parts of the module list, stored with the unit row, and the
// unit-level queries of the production side (reduced CAD, side-by-side width,
// roof types, base-frame text).

#include "offer/OfferExecutive.h"
#include "core/Language.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/OfferDbSql.h"
#include "offer/PanelFields.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <type_traits>

using qv::offerdb::CachedQuery;
using qv::offerdb::Exec;
using qv::offerdb::Row;

// Static pointer to the roof rows that GetTettoValue searches. It starts as null, and
// GetTettoValue treats that as a list without rows.
const QList<infotettodb> *COffer::s_tettodb = nullptr;

namespace qv {

// Names stand here without brackets. SaveEsecutivo puts them inside [ ] when it deletes a unit's
// rows, which the space in the third name requires.
const char *const kExecutivePanelTables[3] = {"OFFERTA_LAVORAZIONI_PANNELLI", "OFFERTA_PANNELLI",
                                              "BASAMENTO ESECUTIVO"};

} // namespace qv

namespace {

// A module list rebuilt from stored rows never grows beyond this many records.
constexpr int kMaxStoredModules = 200;

// Panel and machining measures pass through r2 before they are bound, base-frame measures through
// r6, so a unit read back from the database can differ slightly from the computed one.
double r2(double v) { return qv::RoundToDecimalsOf(v, 2); }
double r6(double v) { return qv::RoundToDecimalsOf(v, 6); }
int flag(bool b) { return b ? 1 : 0; }

// A whole-number column; NULL or negative reads as 0.
qint16 nonNegative(const Row &r, const char *name)
{
    return (r.isNull(name) || r.i(name) < 0) ? 0 : r.i16(name);
}

// The order must match the value list in FormatPannelloInsert one for one, since binding is by
// position. A new column means a change here, there and in the count of 35 passed to insertOf. ID
// is not among them, although the readers sort by it.
const char *const kPanelColumns =
    "IDOFFERRIGHE,IDSEZIONE,X,Y,AREA,POSX,POSY,POSZ,LUCEX,LUCEY,BEMPTY,BSOLOLAMIERA,BDOOR,TAGLIOX,TAGLIOY,"
    "SPESSORE,DOORTYPE,NMANIGLIE,MATINTERNO,MATESTERNO,ISOLAMENTO,SPESSORELAMINTERNO,SPESSORELAMESTERNO,CODICE,"
    "PARETE,SECTIONNO,LENPORTA,ALTPORTA,INC,INIZIOISPEZIONE,LATOPORTINA,GRUPPO,TIPOPANNELLO,OBLO,MICRO";

// Ten columns in the order of the values in FormatLavorazioneInsert. IDPANN holds the panel's
// index within its wall, not a row key.
const char *const kMachiningColumns = "IDOFFERRIGHE,IDPANN,TIPO,TIPOFORO,X,Y,SX,SY,IDSEZIONE,PARETE";

// Fourteen columns in the order of the values in SaveBasamentoEsecutivo.
const char *const kBaseFrameColumns =
    "IDOFFERRIGHE,IDSEZIONE,TIPO,BTELAIO,NTELAIO,SPESS,ATELAIO,BRINFORZO,SUBASE,XRINFORZO,YRINFORZO,MAT,"
    "POSLAMIERATO,LATO";

// The count must equal both the number of names in columns and the number of values bound later; a
// count of 3 gives "?,?,?". The table name goes in as it is, so a name with a space has to arrive
// already bracketed.
QString insertOf(const char *table, const char *columns, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(table), QLatin1String(columns), marks.join(u','));
}

bool run(QSqlDatabase &db, const qv::BoundStatement &statement)
{
    // An empty statement is what the Format functions return for a null pointer. It counts as a
    // failure here, so the save stops instead of silently leaving out a row.
    return !statement.isEmpty() && Exec(db, statement.sql, statement.values);
}

// The custom panel size of the unit row, when the row says it is used.
bool customPanelSize(const QSqlDatabase &db, int idOfferRighe, double &length, double &height)
{
    CachedQuery q(db, QStringLiteral("SELECT LENPANNELLO, ALTPANNELLO, USADIMPANCUSTOM FROM [OFFERTE RIGHE - OPZIONI] "
                                     "WHERE IDOFFERRIGHE = ?"),
                  {idOfferRighe});
    // False covers a failed query, a missing row and a size switched off. The outputs are then
    // untouched, and LoadPannelli goes on to GetMaxPanelSize.
    if (!q.ok() || !q.next())
        return false;
    if (q.value(2).isNull() || q.value(2).toInt() == 0)
        return false;
    length = q.value(0).toDouble();
    height = q.value(1).toDouble();
    return true;
}

} // namespace

// ============================================================================
// panels and machinings
// ============================================================================

CBaseSect *COffer::FindSezioneAtPosition(const svilPann &panel, const infoPannelliSezione &module, bool storedLength)
{
    // Walks along the module adding up section lengths until the running end lies beyond the
    // panel's start. With sections of 600 and 400, a panel at 0 belongs to the first and one at
    // exactly 600 to the second, because the comparison is strict.
    const double x = PannelloCol::POSX(panel);
    double sum = 0;
    for (CBaseSect *s : module.sezioni) {
        if (!s)
            continue;
        // The caller chooses between the length held in the section's field and the one
        // GetLunghezza returns. The callers in this code pass true and so use the field. Null
        // entries are skipped and add no length.
        sum += storedLength ? double(s->m_nLunghezza) : double(s->GetLunghezza());
        if (sum > x)
            return s;
    }
    // The panel starts at or after the end of the last section, or the module has no sections, as
    // after a reload from stored rows.
    return nullptr;
}

qv::BoundStatement COffer::FormatPannelloInsert(const svilPann *panel, int module, int idOfferRighe, int wall)
{
    if (!panel)
        return {};
    using namespace PannelloCol;
    // The door columns come from the section under the panel, not from the panel itself, so the
    // panels of one section repeat the same door data. LoadPannelli has to allow for that when it
    // gives the data back.
    const svilPann &p = *panel;
    CBaseSect *s = (module >= 0 && module < m_moduli.size()) ? FindSezioneAtPosition(p, m_moduli.at(module), true)
                                                            : nullptr;
    qv::BoundStatement st;
    st.sql = insertOf("offerta_pannelli", kPanelColumns, 35);
    // Without a section, SECTIONNO and the door columns are written as -1, except INC, which falls
    // back to the panel's own value. SECTIONNO takes m_nPosizione, and the readers treat it as
    // counted from 1.
    st.values = {idOfferRighe,
                 module,
                 r2(X(p)),
                 r2(Y(p)),
                 r2(AREA(p)),
                 r2(POSX(p)),
                 r2(POSY(p)),
                 r2(POSZ(p)),
                 r2(LUCEX(p)),
                 r2(LUCEY(p)),
                 flag(BEMPTY(p)),
                 flag(BSOLOLAMIERA(p)),
                 int(BDOOR(p)),
                 flag(TAGLIOX(p)),
                 flag(TAGLIOY(p)),
                 r2(SPESSORE(p)),
                 int(DOORTYPE(p)),
                 int(NMANIGLIE(p)),
                 int(MATINTERNO(p)),
                 int(MATESTERNO(p)),
                 int(ISOLAMENTO(p)),
                 r2(SPESSORELAMINTERNO(p)),
                 r2(SPESSORELAMESTERNO(p)),
                 qv::CutText(CODICE(p), 50),
                 wall,
                 s ? s->m_nPosizione : -1,
                 r2(s ? s->m_dLargPorta : -1.0),
                 r2(s ? s->m_dAltPorta : -1.0),
                 s ? s->m_nIncPorta : int(INC(p)),
                 r2(s ? s->m_dInizioIspezione : -1.0),
                 s ? s->m_nLatoPorta : -1,
                 int(GRUPPO(p)),
                 int(TIPOPANNELLO(p)),
                 int(OBLO(p)),
                 int(MICRO(p))};
    return st;
}

qv::BoundStatement COffer::FormatLavorazioneInsert(const lavPann *l, int panel, int idOfferRighe, int module,
                                                   int wall) const
{
    if (!l)
        return {};
    // The machining's kind is its first value, the hole kind its second.
    qv::BoundStatement st;
    st.sql = insertOf("offerta_lavorazioni_pannelli", kMachiningColumns, 10);
    // The value d5 has no column; both readers set it to 0 when they rebuild a machining.
    st.values = {idOfferRighe, panel, l->id, l->tipo, r2(l->d3), r2(l->d4), l->v6, l->v7, module, wall};
    return st;
}

bool COffer::SavePannelli(QSqlDatabase &db, int idOfferRighe)
{
    // An id of -1 selects the unit's own row. If the unit has no row either, the save fails before
    // writing.
    const int id = idOfferRighe == -1 ? IDOfferRighe : idOfferRighe;
    if (id == -1)
        return false;
    for (int m = 0; m < m_moduli.size(); ++m) {
        const infoPannelliSezione &module = m_moduli.at(m);
        // Six walls at most are written, which matches the readers: LoadPannelli rejects a wall
        // number above 5.
        for (int w = 0; w < 6 && w < module.pareti.size(); ++w) {
            const QList<svilPann> &panels = module.pareti.at(w).pannelli;
            for (int i = 0; i < panels.size(); ++i) {
                // The first insert that fails ends the save. Rows written before it are not undone
                // here, so that is left to the caller.
                if (!run(db, FormatPannelloInsert(&panels.at(i), m, id, w)))
                    return false;
                for (const lavPann &l : panels.at(i).lavorazioni) {
                    // The machining is tied to its panel by the index i, so the panels must come
                    // back in the order in which they are inserted here. The readers rely on ORDER
                    // BY ID for this.
                    if (!run(db, FormatLavorazioneInsert(&l, i, id, m, w)))
                        return false;
                }
            }
        }
    }
    return true;
}

// Succeeds only when both limits are above zero; otherwise the outputs keep their values and
// LoadPannelli makes no size check from them.
bool COffer::GetMaxPanelSize(double &length, double &height) const
{
    // The unit's standard panel limits (of its panel component, else of the
    // options); no limit while they are not known.
    if (!(m_maxLenPannello > 0) || !(m_maxHPannello > 0))
        return false;
    length = m_maxLenPannello;
    height = m_maxHPannello;
    return true;
}

bool COffer::LoadPannelli(const QSqlDatabase &db)
{
    if (IDOfferRighe == -1)
        return false;
    // The walls are emptied before the query runs, so a failure further down leaves the unit with
    // empty or partly filled walls and a result of false.
    for (infoPannelliSezione &module : m_moduli)
        for (infoPareteSezione &wall : module.pareti)
            wall.pannelli.clear();
    double maxLength = 0;
    double maxHeight = 0;

    CachedQuery q(db, QStringLiteral("SELECT * FROM [OFFERTA_PANNELLI] WHERE IDOFFERRIGHE = ? ORDER BY ID"), {IDOfferRighe});
    if (!q.ok())
        return false;
    bool any = false;
    // Sections that have already received data from a door panel during this load.
    QSet<CBaseSect *> withDoor;
    while (q.next()) {
        const Row r{q};
        // A NULL module or wall becomes -1 and fails the range check below. One such row ends the
        // whole load, since skipping it would shift the indexes that the machinings refer to.
        const int m = r.isNull("IDSEZIONE") ? -1 : r.i("IDSEZIONE");
        const int w = r.isNull("PARETE") ? -1 : r.i("PARETE");
        if (m < 0 || m >= m_moduli.size() || w < 0 || w > 5 || w >= m_moduli.at(m).pareti.size())
            return false;
        any = true;
        svilPann p;
        // The eight measures fill d[0] to d[7] in the order of the columns from X to LUCEY.
        // ReadStoredWallPanels fills the same places by position.
        p.d[0] = r.d("X");
        p.d[1] = r.d("Y");
        p.d[2] = r.d("AREA");
        p.d[3] = r.d("POSX");
        p.d[4] = r.d("POSY");
        p.d[5] = r.d("POSZ");
        p.d[6] = r.d("LUCEX");
        p.d[7] = r.d("LUCEY");
        p.f1 = r.i("BEMPTY") != 0;
        p.f2 = r.i("BSOLOLAMIERA") != 0;
        p.s1 = r.i16("BDOOR");
        p.f3 = r.i("TAGLIOX") != 0;
        p.f4 = r.i("TAGLIOY") != 0;
        // A stored thickness above 1000 is replaced by the unit's own panel thickness; exactly
        // 1000 is still taken as stored.
        p.d9 = r.d("SPESSORE") > 1000 ? double(SpessorePannelli) : r.d("SPESSORE");
        p.s[0] = r.i16("DOORTYPE");
        p.s[1] = r.i16("NMANIGLIE");
        p.s[2] = r.i16("MATINTERNO");
        p.s[3] = r.i16("MATESTERNO");
        p.s[4] = r.i16("ISOLAMENTO");
        p.s[5] = r.i16("INC");
        p.s[6] = r.isNull("GRUPPO") ? 0 : r.i16("GRUPPO");
        p.s[7] = nonNegative(r, "TIPOPANNELLO");
        p.s[8] = nonNegative(r, "OBLO");
        p.s[9] = nonNegative(r, "MICRO");
        p.d10 = r.d("SPESSORELAMINTERNO");
        p.d11 = r.d("SPESSORELAMESTERNO");
        p.testo1 = r.s("CODICE", 50);
        // Each panel's longer side is its length, the shorter its height (a
        // panel stands either way in its wall); a place that no panel closes
        // is no panel. The largest of each, of any panel, is checked below.
        if (!p.f1) {
            // A panel of 600 by 1800 and one of 1800 by 600 both count as length 1800 and height
            // 600. The two maxima may come from different panels.
            maxLength = std::max(maxLength, std::max(p.d[6], p.d[7]));
            maxHeight = std::max(maxHeight, std::min(p.d[6], p.d[7]));
        }
        m_bMarcaPorte = false;   // the stored panels keep their own door kinds
        // The panel must be in the list before its door is handled, because the steps below reach
        // it through pannelli.last().
        m_moduli[m].pareti[w].pannelli.append(p);

        // The door data go back to the section that holds the panel's door.
        const int sectionNo = r.isNull("SECTIONNO") ? -1 : r.i("SECTIONNO");
        // SECTIONNO counts from 1 and GetSezione from 0, hence the minus one. The stored -1 of a
        // panel without a section, a NULL or a number past the end gives no section, and the door
        // data of that row are ignored.
        CBaseSect *s = sectionNo >= 1 && sectionNo <= m_sezioni.size() ? GetSezione(sectionNo - 1) : nullptr;
        const int door = p.s1;
        // A section's door panel decides its door data: the section's other
        // panels, which repeat its values, do not take the door away again.
        if (s && door == 0 && withDoor.contains(s))
            s = nullptr;
        if (s) {
            // Only real door panels are remembered. A plain panel read before its section's door
            // still writes its values and clears the door flag, and the door row that follows then
            // sets them again.
            if (door != 0)
                withDoor.insert(s);
            s->m_dLargPorta = r.d("LENPORTA");
            s->m_dAltPorta = r.d("ALTPORTA");
            s->m_nIncPorta = r.i("INC");
            // Kinds 2 and 1 set and clear this flag; a plain panel or another kind leaves it as it
            // was.
            if (door == 2)
                s->m_bTipoPorta2 = 1;
            else if (door == 1)
                s->m_bTipoPorta2 = 0;
            if (door != 0) {
                // A start of -1 means that none was stored. GetDoorPosition then derives it from
                // the panel just appended.
                const double start = r.d("INIZIOISPEZIONE");
                s->m_dInizioIspezione = start == -1 ? s->GetDoorPosition(m_moduli[m].pareti[w].pannelli.last()) : start;
                // The side follows the same convention: -1 falls back to the unit's inspection
                // side.
                const int side = r.i("LATOPORTINA");
                s->m_nLatoPorta = side == -1 ? latoispezione : side;
            }
            s->m_bPortaFatta = 0;
            s->m_bConPorta = door != 0 ? 1 : 0;
        }
        // A door stands ready where its section accepts one.
        pann::portaPronta(m_moduli[m].pareti[w].pannelli.last()) = door != 0 && s && s->HasDoorOptionA(0);
    }
    // Finding no rows is a failure here. LoadEsecutivo therefore calls this method only after its
    // own query has shown that panel rows exist.
    if (!any)
        return false;

    const double found = maxLength;
    const double foundHeight = maxHeight;
    double limitLength = 0;
    double limitHeight = 0;
    // The custom size of the unit row wins over the standard limits, which are asked for only when
    // no custom size is in use. With neither, the check is dropped.
    const bool limited = customPanelSize(db, IDOfferRighe, limitLength, limitHeight)
                         || GetMaxPanelSize(limitLength, limitHeight);
    // This is only a warning, and the load carries on. A panel that exactly meets a limit raises
    // none: with a limit of 2000, a length of 2000 passes and 2001 is reported.
    if (limited && (found > limitLength || foundHeight > limitHeight))
        AfxMessageBox(UserText(3430127, QStringLiteral("ATTENZIONE. I pannelli sembrano calcolati con dimensioni massime pari a\n"
                                                "%1 X %2. Verificare le impostazione e ricalcolare i pannelli"))
                          .arg(found, 0, 'f', 0)
                          .arg(foundHeight, 0, 'f', 0),
                      MB_OK);

    // Machinings come second because they attach to panels by index, so the wall lists must
    // already be complete.
    CachedQuery l(db, QStringLiteral("SELECT * FROM [OFFERTA_LAVORAZIONI_PANNELLI] WHERE IDOFFERRIGHE = ? ORDER BY ID"),
                  {IDOfferRighe});
    if (!l.ok())
        return false;
    while (l.next()) {
        const Row r{l};
        const int m = r.isNull("IDSEZIONE") ? -1 : r.i("IDSEZIONE");
        const int w = r.isNull("PARETE") ? -1 : r.i("PARETE");
        const int i = r.isNull("IDPANN") ? -1 : r.i("IDPANN");
        if (m < 0 || m >= m_moduli.size() || w < 0 || w > 5 || w >= m_moduli.at(m).pareti.size())
            return false;
        QList<svilPann> &panels = m_moduli[m].pareti[w].pannelli;
        // A machining that names a missing panel fails the load, whereas ReadStoredWallPanels
        // skips it.
        if (i < 0 || i >= panels.size())
            return false;
        lavPann hole;
        hole.id = r.i("TIPO");
        hole.tipo = r.i("TIPOFORO");
        hole.d3 = r.d("X");
        hole.d4 = r.d("Y");
        hole.d5 = 0;
        hole.v6 = r.i("SX");
        hole.v7 = r.i("SY");
        panels[i].lavorazioni.append(hole);
    }
    return true;
}

// ============================================================================
// base frame
// ============================================================================

bool COffer::SaveBasamentoEsecutivo(QSqlDatabase &db, int module, int idOfferRighe)
{
    // A module outside the list is an error, but a module without base-frame parts writes no rows
    // and succeeds.
    if (module < 0 || module >= m_moduli.size())
        return false;
    const int id = idOfferRighe == -1 ? IDOfferRighe : idOfferRighe;
    for (const infoBasamento &b : m_moduli.at(module).basamenti) {
        // The table name contains a space and insertOf copies it as it is, so the brackets are
        // given here. The values follow the order of kBaseFrameColumns.
        if (!Exec(db, insertOf("[BASAMENTO ESECUTIVO]", kBaseFrameColumns, 14),
                  {id, module, int(b.tipo), r6(b.larghezzaTelaio), b.nTelaio, r6(b.spessore), r6(b.altezzaTelaio),
                   flag(b.rinforzo), flag(b.suBase), r6(b.xRinforzo), r6(b.yRinforzo), b.materiale, b.posLamierato,
                   int(b.lato)}))
            return false;
    }
    return true;
}

bool COffer::LoadBasamentoEsecutivo(const QSqlDatabase &db)
{
    if (IDOfferRighe == -1)
        return false;
    // Parts are cleared before the query, as LoadPannelli does with the panels, so a failed load
    // does not bring the former parts back.
    for (infoPannelliSezione &module : m_moduli)
        module.basamenti.clear();
    CachedQuery q(db, QStringLiteral("SELECT * FROM [BASAMENTO ESECUTIVO] WHERE IDOFFERRIGHE = ? ORDER BY ID"),
                  {IDOfferRighe});
    if (!q.ok())
        return false;
    bool any = false;
    while (q.next()) {
        const Row r{q};
        const int m = r.isNull("IDSEZIONE") ? -1 : r.i("IDSEZIONE");
        // One row with a NULL or unknown module ends the load; the parts read before it stay in
        // their modules.
        if (m < 0 || m >= m_moduli.size())
            return false;
        any = true;
        infoBasamento b;   // a column without a value keeps the part's default
        const auto real = [&](const char *name, double &field) {
            if (!r.isNull(name))
                field = r.d(name);
        };
        // The field's own type decides the conversion, so one helper serves fields of different
        // whole-number or enum types. The field is a reference parameter, so decltype yields a
        // reference type, which has to be stripped before the cast can make a value.
        const auto whole = [&](const char *name, auto &field) {
            if (!r.isNull(name))
                field = std::remove_reference_t<decltype(field)>(r.i(name));
        };
        whole("TIPO", b.tipo);
        real("BTELAIO", b.larghezzaTelaio);
        whole("NTELAIO", b.nTelaio);
        real("SPESS", b.spessore);
        real("ATELAIO", b.altezzaTelaio);
        // The two flags do not go through the NULL test of the helpers: they are assigned for each
        // row, and only a stored 1 makes them true.
        b.rinforzo = r.i("BRINFORZO") == 1;
        b.suBase = r.i("SUBASE") == 1;
        real("XRINFORZO", b.xRinforzo);
        real("YRINFORZO", b.yRinforzo);
        whole("MAT", b.materiale);
        whole("POSLAMIERATO", b.posLamierato);
        whole("LATO", b.lato);
        m_moduli[m].basamenti.append(b);
    }
    // No stored rows gives false, so LoadEsecutivo calls this only when its query has found some.
    return any;
}

// ============================================================================
// unit-level queries
// ============================================================================

bool COffer::IsCadRidotto() const
{
    // Option 1 answers no at once and option 2 leaves the answer to the base frame; with other
    // values the answer is yes.
    const double option = GetOptionValue(QStringLiteral("CADRIDOTTO"));
    if (option == 1)
        return false;
    bool details = false;
    // The base frame says yes only if its values 3 and 2 are both present and equal to 1. With
    // option 2, a value 3 of 1 and a value 2 of 0 give false.
    const QVariant kind3 = GetBasamentoValue(Basamento, 3);
    if (kind3.isValid() && kind3.toInt() == 1) {
        const QVariant kind2 = GetBasamentoValue(Basamento, 2);
        details = kind2.isValid() && kind2.toInt() == 1;
    }
    return option == 2 ? details : true;
}

bool COffer::CheckSideBySideWidth() const
{
    // The checks below narrow down the one arrangement in which the width matters. As soon as a
    // condition is not met, the answer is true and the rest is not looked at.
    if (FIANCO == 0)
        return true;
    // PosRipresa -1: no return start, so no section stands there.
    CBaseSect *start = PosRipresa >= 0 ? GetSezione(PosRipresa) : nullptr;
    if (!start)
        return true;
    // Only divisions 0 and 2 go on to the width comparison.
    if (m_tipoDivisione3Serr != 0 && m_tipoDivisione3Serr != 2)
        return true;
    if (start->m_nTipo != 8)
        return true;
    // A mixing box whose two damper parts the renumbering places next to its own damper.
    const bool threeDampers = std::any_of(m_sezioni.cbegin(), m_sezioni.cend(), [](CBaseSect *s) {
        // The type number is tested before the cast, and the cast can still give null for a
        // section of type 8 without this interface. The whole section list is searched, not just
        // the start section.
        const auto *box = s && s->m_nTipo == 8 ? dynamic_cast<const qv::MixingBoxDampers *>(s) : nullptr;
        return box && box->DamperPart(0) && box->DamperPart(1);
    });
    if (!threeDampers || Verticale)
        return true;
    // Equality already fails: with an outer base of 1200, a value of 1200 gives false and 1199
    // gives true.
    return !(m_altMonoblocco3Serr >= double(GetTotalOuterBase()));
}

// Not const, because kind 4 stores the coefficient it finds in m_coeffTetto.
QVariant COffer::GetTettoValue(int code, int kind)
{
    // Kinds 3 and 5 are answered before the search, so they work even for a code without a row or
    // with no table set.
    if (kind == 3)
        return code;
    if (kind == 5)
        return 0;
    const infotettodb *row = nullptr;
    if (s_tettodb) {
        for (const infotettodb &t : *s_tettodb) {
            // The first row with the code wins; later duplicates are not seen.
            if (t.codice == code) {
                row = &t;
                break;
            }
        }
    }
    // An invalid QVariant tells the caller that the code is unknown. Kind 6 also passes through
    // here, so its -1.0 is returned only for a known code.
    if (!row)
        return QVariant();
    // The two numbers are crossed: kind 0 gives valore2 and kind 1 gives valore1.
    switch (kind) {
    case 0:
        return row->valore2;
    case 1:
        return row->valore1;
    case 2:
        return row->descrizione;
    case 4: {
        // A formula result of 0 means no coefficient. Code 2 then takes 1.0 and codes 3 and 6 take
        // 0.8; other codes return the coefficient kept from before and leave it unchanged.
        double value = EvaluateFormula(row->formula, nullptr);
        if (value == 0) {
            if (code == 2)
                value = 1.0;
            else if (code == 3 || code == 6)
                value = 0.8;
            else
                return m_coeffTetto;
        }
        // Kept for later calls. If code 3 has just fallen back to 0.8, a following call for code 4
        // whose formula gives 0 returns 0.8 too, so the order of calls can affect the result.
        m_coeffTetto = value;
        return value;
    }
    case 6:
        return -1.0;
    default:
        return QVariant();
    }
}

QString COffer::GetBasamentoText() const
{
    // A base frame without value 8 gives a null string, not an error.
    const QVariant text = GetBasamentoValue(Basamento, 8);
    return text.isValid() ? text.toString() : QString();
}

bool COffer::IsCoperturaConLamieraB() const
{
    // CADRIDOTTO 1 overrides the sheet-metal option, so both options have to be read.
    return GetOptionValue(QStringLiteral("COPERTURACONLAMIERA")) == 1 && GetOptionValue(QStringLiteral("CADRIDOTTO")) != 1;
}

// ============================================================================
// saving and loading with the unit row
// ============================================================================

namespace qv {

bool SaveEsecutivo(COffer &unit, QSqlDatabase &db, int idOfferRighe)
{
    // Only a module list that the casing computation divided into sections and
    // laid out is written: a list read back from the stored rows knows no
    // sections, and writing it would lose the door data of the stored rows,
    // which followed the row from its previous key and stay as they are; a
    // division without panels or base-frame parts has nothing to replace them.
    const bool computed = std::any_of(unit.m_moduli.cbegin(), unit.m_moduli.cend(),
                                      [](const infoPannelliSezione &m) { return !m.sezioni.isEmpty(); })
        && std::any_of(unit.m_moduli.cbegin(), unit.m_moduli.cend(), [](const infoPannelliSezione &m) {
               return !m.basamenti.isEmpty()
                   || std::any_of(m.pareti.cbegin(), m.pareti.cend(),
                                  [](const infoPareteSezione &w) { return !w.pannelli.isEmpty(); });
           });
    // Having nothing to write counts as success, and the rows already stored are left alone
    // because the deletes come further down.
    if (!computed || idOfferRighe == -1)
        return true;
    // Out of production mode the casing is the computed one; the walls that
    // the stored executive layout edited by hand keep their stored edits in
    // the rows written here (the unit in memory stays as computed).
    struct Overlay {
        // The guard's destructor puts the unit back on each way out, including a failed delete or
        // insert, so the temporary layout lasts only as long as the write.
        COffer &unit;
        QList<infoPannelliSezione> modules;
        QList<COffer::PannelloManuale> edits;
        qint16 module, wall;
        // Stays false until the copies of the lists have been taken. Without it, the destructor
        // would overwrite the unit's modules with empty lists whenever no hand edits are stored.
        bool active = false;
        // The door data of the sections given their stored door for the write.
        struct Door {
            // The section is only pointed to, not owned, and must outlive the guard.
            CBaseSect *section;
            double larg, alt, inizio;
            qint32 inc, lato;
            quint8 asportabile, tipo2, fatta, con;
        };
        QList<Door> doors;
        ~Overlay()
        {
            // Doors are restored whether or not the lists were replaced; the list is empty if no
            // section was changed.
            for (const Door &d : doors) {
                d.section->m_dLargPorta = d.larg;
                d.section->m_dAltPorta = d.alt;
                d.section->m_dInizioIspezione = d.inizio;
                d.section->m_nIncPorta = d.inc;
                d.section->m_nLatoPorta = d.lato;
                d.section->m_bPortaAsportabile = d.asportabile;
                d.section->m_bTipoPorta2 = d.tipo2;
                d.section->m_bPortaFatta = d.fatta;
                d.section->m_bConPorta = d.con;
            }
            if (!active)
                return;
            unit.m_moduli = modules;
            unit.m_pannelliManuali = edits;
            unit.m_moduloSelezionato = module;
            unit.m_pareteSelezionata = wall;
        }
    } overlay{unit, {}, {}, unit.m_moduloSelezionato, unit.m_pareteSelezionata, false, {}};
    if (!unit.m_bModoProduzione) {
        // The stored edits must be read before the deletes below, because they come from the panel
        // and machining rows that are about to be removed.
        const QList<StoredHandEdit> stored = ReadStoredHandEdits(db, idOfferRighe);
        if (!stored.isEmpty()) {
            // Copies are taken before the edits are applied, since ApplyPannelliManuali works on
            // the unit itself.
            overlay.modules = unit.m_moduli;
            overlay.edits = unit.m_pannelliManuali;
            overlay.active = true;
            unit.m_pannelliManuali.clear();
            for (const StoredHandEdit &e : stored) {
                COffer::PannelloManuale edit;
                edit.modulo = e.module;
                edit.parete = e.wall;
                edit.pannello = e.panel;
                unit.m_pannelliManuali.append(edit);
            }
            // No wall is selected while the edits are applied. The guard took the former selection
            // when it was created and puts it back.
            unit.m_moduloSelezionato = -1;
            unit.m_pareteSelezionata = -1;
            unit.ApplyPannelliManuali();
            // A door made by hand stands instead of the one the computation
            // placed for its section: the section's rows keep the stored door
            // data, and its computed door elsewhere in the module is a plain
            // panel, as in production mode.
            for (const StoredHandEdit &e : stored) {
                CBaseSect *s = nullptr;
                // Edits without a door, or with a section number outside 1 to GetNumSezioni, have
                // no section to change. The section is fetched inside the condition, after the
                // range test has passed.
                if (pann::bDoor(e.panel) == 0 || e.sectionNo < 1 || e.sectionNo > unit.GetNumSezioni()
                    || !(s = unit.GetSezione(e.sectionNo - 1)))
                    continue;
                // A section's door data are saved once, before ApplyStoredDoor first changes them.
                // A second door edit for the same section must not save the already changed
                // values, or the guard would restore those.
                if (std::none_of(overlay.doors.cbegin(), overlay.doors.cend(),
                                 [s](const Overlay::Door &d) { return d.section == s; }))
                    overlay.doors.append({s, s->m_dLargPorta, s->m_dAltPorta, s->m_dInizioIspezione, s->m_nIncPorta,
                                          s->m_nLatoPorta, s->m_bPortaAsportabile, s->m_bTipoPorta2, s->m_bPortaFatta,
                                          s->m_bConPorta});
                ApplyStoredDoor(unit, e);
                if (e.module < 0 || e.module >= unit.m_moduli.size())
                    continue;
                // One bit for each hand-edited wall of the module, so that MakeOtherDoorsPlain
                // leaves those walls alone. Walls 1 and 4 give 2 + 16 = 18. The bound of 30 keeps
                // the shift within an int.
                int kept = 0;
                for (const StoredHandEdit &h : stored)
                    if (h.module == e.module && h.wall >= 0 && h.wall < 30)
                        kept |= 1 << h.wall;
                MakeOtherDoorsPlain(unit, unit.m_moduli[e.module], s, kept);
            }
        }
    }
    // The old rows go first, otherwise the new ones would be added to them. A failure after this
    // point returns false with the old rows already deleted in this connection, so the caller has
    // to decide about a rollback.
    for (const char *table : kExecutivePanelTables) {
        if (!Exec(db, QStringLiteral("DELETE FROM [%1] WHERE IDOFFERRIGHE = ?").arg(QLatin1String(table)),
                  {idOfferRighe}))
            return false;
    }
    if (!unit.SavePannelli(db, idOfferRighe))
        return false;
    for (int m = 0; m < unit.m_moduli.size(); ++m) {
        if (!unit.SaveBasamentoEsecutivo(db, m, idOfferRighe))
            return false;
    }
    return true;
}

bool LoadEsecutivo(COffer &unit, const QSqlDatabase &db)
{
    if (unit.IDOfferRighe == -1)
        return false;
    // The last module each list names; NULL when the list has no rows.
    QVariant lastPanelModule, lastFrameModule;
    {
        // One query with two subselects returns a single row even when both tables have nothing
        // for the unit. The id is bound twice, once for each subselect.
        CachedQuery q(db,
                      QStringLiteral("SELECT (SELECT MAX(IDSEZIONE) FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = ?), "
                                     "(SELECT MAX(IDSEZIONE) FROM [BASAMENTO ESECUTIVO] WHERE IDOFFERRIGHE = ?)"),
                      {unit.IDOfferRighe, unit.IDOfferRighe});
        if (!q.ok() || !q.next())
            return false;
        lastPanelModule = q.value(0);
        lastFrameModule = q.value(1);
    }
    const bool panelRows = !lastPanelModule.isNull();
    const bool frameRows = !lastFrameModule.isNull();
    // A list already in memory keeps its size. Stored rows that name a module beyond it make the
    // loaders below fail rather than extend it.
    if (unit.m_moduli.isEmpty()) {
        int last = -1;
        if (panelRows)
            last = std::max(last, lastPanelModule.toInt());
        if (frameRows)
            last = std::max(last, lastFrameModule.toInt());
        // Creates modules 0 to last, gaps included: a last panel module of 2 and a last frame
        // module of 3 give four modules. Rows that name a module past the cap fail in the loaders.
        for (int m = 0; m <= last && m < kMaxStoredModules; ++m)
            unit.m_moduli.append(infoPannelliSezione());
    }
    if (unit.m_moduli.isEmpty())
        return true;   // nothing stored, nothing to replace
    // Both lists are replaced; a list without stored rows is empty (the
    // check above says so: its rows are not read).
    if (!panelRows)
        for (infoPannelliSezione &module : unit.m_moduli)
            for (infoPareteSezione &wall : module.pareti)
                wall.pannelli.clear();
    if (!frameRows)
        for (infoPannelliSezione &module : unit.m_moduli)
            module.basamenti.clear();
    // Each result is kept in its own variable, so the base frame is still loaded when the panels
    // fail.
    const bool panels = !panelRows || unit.LoadPannelli(db);
    const bool frames = !frameRows || unit.LoadBasamentoEsecutivo(db);
    return panels && frames;
}

// Reads one wall without touching a unit. Only the measures, the empty flag, the door kind and INC
// are filled; the other panel fields keep their defaults.
QList<svilPann> ReadStoredWallPanels(const QSqlDatabase &db, int idOfferRighe, int module, int wall)
{
    QList<svilPann> panels;
    if (idOfferRighe < 0)
        return panels;
    QSqlQuery q(db);
    if (!Exec(q,
              QStringLiteral("SELECT X, Y, AREA, POSX, POSY, POSZ, LUCEX, LUCEY, BEMPTY, BDOOR, INC FROM [OFFERTA_PANNELLI] "
                             "WHERE IDOFFERRIGHE = ? AND IDSEZIONE = ? AND PARETE = ? ORDER BY ID"),
              {idOfferRighe, module, wall}))
        return panels;
    while (q.next()) {
        svilPann p;
        // Relies on the first eight selected columns standing in the order of d[0] to d[7].
        for (int i = 0; i < 8; ++i)
            p.d[i] = q.value(i).toDouble();
        p.f1 = q.value(8).toInt() != 0;
        p.s1 = qint16(q.value(9).toInt());
        p.s[5] = qint16(q.value(10).toInt());
        panels.append(p);
    }
    QSqlQuery l(db);
    // If this query fails, the panels are still returned, without machinings, and the caller is
    // not told.
    if (!Exec(l,
              QStringLiteral("SELECT IDPANN, TIPO, TIPOFORO, X, Y, SX, SY FROM [OFFERTA_LAVORAZIONI_PANNELLI] "
                             "WHERE IDOFFERRIGHE = ? AND IDSEZIONE = ? AND PARETE = ? ORDER BY ID"),
              {idOfferRighe, module, wall}))
        return panels;
    while (l.next()) {
        const int i = l.value(0).toInt();
        // A machining without its panel is passed over here, and the rest of the wall is still
        // read.
        if (i < 0 || i >= panels.size())
            continue;
        lavPann hole;
        hole.id = l.value(1).toInt();
        hole.tipo = l.value(2).toInt();
        hole.d3 = l.value(3).toDouble();
        hole.d4 = l.value(4).toDouble();
        hole.d5 = 0;
        hole.v6 = l.value(5).toInt();
        hole.v7 = l.value(6).toInt();
        panels[i].lavorazioni.append(hole);
    }
    return panels;
}

// Turns the section's doors on the walls not marked in keptWalls into plain panels and returns how
// many it changed. Sections are matched by position with the stored lengths, the same rule that
// FormatPannelloInsert uses for SECTIONNO.
int MakeOtherDoorsPlain(COffer &unit, infoPannelliSezione &M, const CBaseSect *section, int keptWalls)
{
    int changed = 0;
    if (!section)
        return changed;
    for (int w = 0; w < M.pareti.size(); ++w) {
        // Bit w set means that wall w is kept; a mask of 18 passes over walls 1 and 4.
        if ((keptWalls >> w) & 1)
            continue;
        for (svilPann &p : M.pareti[w].pannelli) {
            if (pann::bEmpty(p) || pann::bDoor(p) == 0 || unit.FindSezioneAtPosition(p, M, true) != section)
                continue;
            // The fields that describe the door go back together, so that the rows written
            // afterwards do not show a plain panel with handles or a door type.
            pann::bDoor(p) = 0;
            pann::inc(p) = -1;
            pann::doorType(p) = 0;
            pann::nManiglie(p) = 0;
            pann::oblo(p) = 0;
            pann::micro(p) = 0;
            pann::portaPronta(p) = false;
            ++changed;
        }
    }
    return changed;
}

void GiveSectionPanelDoor(COffer &unit, const infoPannelliSezione &M, CBaseSect *s, const svilPann &panel, int wall)
{
    if (!s)
        return;
    s->m_dLargPorta = pann::x(panel);
    s->m_dAltPorta = pann::y(panel);
    // The module's own profile offset counts when it is above -1; otherwise the unit's offset is
    // used. With an offset of 50, a panel at 300 gives a door start of 350.
    const double profile = M.offsetProfilo > -1.0 ? M.offsetProfilo : double(unit.GetProfileOffset());
    s->m_dInizioIspezione = profile + pann::posx(panel);
    // Wall 1 gives side 1; other wall numbers give side 0.
    s->m_nLatoPorta = wall == 1 ? 1 : 0;
}

// Returns the section it changed, or null when the edit has no door or its section does not exist.
// The section is changed in place, so a caller that needs the former values must save them first,
// as SaveEsecutivo does.
CBaseSect *ApplyStoredDoor(COffer &unit, const StoredHandEdit &e)
{
    const int kind = pann::bDoor(e.panel);
    if (kind == 0 || e.sectionNo < 1 || e.sectionNo > unit.GetNumSezioni())
        return nullptr;
    CBaseSect *d = unit.GetSezione(e.sectionNo - 1);
    if (!d)
        return nullptr;
    d->m_dLargPorta = e.lenPorta;
    d->m_dAltPorta = e.altPorta;
    d->m_nIncPorta = e.incPorta;
    // A start or side of -1 means not stored, and the section keeps its present value.
    if (e.inizioIspezione != -1)
        d->m_dInizioIspezione = e.inizioIspezione;
    if (e.latoPortina != -1)
        d->m_nLatoPorta = e.latoPortina;
    // Both flags follow the door kind and are cleared for a kind other than 2, so nothing remains
    // from the section's former door.
    d->m_bPortaAsportabile = kind == 2 ? 1 : 0;
    d->m_bTipoPorta2 = kind == 2 ? 1 : 0;
    return d;
}

int PlaceStoredDoors(COffer &unit, const QSqlDatabase &db, int idOfferRighe)
{
    int placed = 0;
    if (idOfferRighe < 0)
        return placed;
    QSqlQuery q(db);
    // The query leaves out plain panels and empty places. ORDER BY ID makes the first usable row
    // of a section the one that counts.
    if (!Exec(q,
              QStringLiteral("SELECT SECTIONNO, POSX, LENPORTA, ALTPORTA, BDOOR FROM [OFFERTA_PANNELLI] "
                             "WHERE IDOFFERRIGHE = ? AND BDOOR > 0 AND BEMPTY = 0 ORDER BY ID"),
              {idOfferRighe}))
        return placed;
    QSet<CBaseSect *> done;
    while (q.next()) {
        if (q.value(0).isNull())
            continue;
        const int sectionNo = q.value(0).toInt();
        if (sectionNo < 1 || sectionNo > unit.GetNumSezioni())
            continue;
        CBaseSect *s = unit.GetSezione(sectionNo - 1);
        const double start = q.value(1).toDouble(), width = q.value(2).toDouble(), height = q.value(3).toDouble();
        // A row without the section's door sizes (or a second panel of the
        // same door) changes nothing.
        if (!s || done.contains(s) || !(width > 0) || !(height > 0) || start < 0)
            continue;
        // Marked only after the row has passed the checks, so a row without sizes does not keep a
        // later, complete row of the same section from being used.
        done.insert(s);
        s->m_dLargPorta = width;
        s->m_dAltPorta = height;
        // The section holds the start as a whole number. Rounding goes to the nearest, with halves
        // away from zero, so 350.5 becomes 351.
        s->m_nInizioPorta = qint32(std::lround(start));
        s->m_bPortaAuto = 0;
        s->m_bPortaAsportabile = q.value(4).toInt() == 2 ? 1 : 0;
        // Counts sections given a door, not rows read.
        ++placed;
    }
    return placed;
}

namespace {

// The wall kinds the layout stores for the unit row's modules: by module,
// bit w set for wall w whose kind has that bit.
QList<std::pair<int, int>> storedWalls(const QSqlDatabase &db, int idOfferRighe, int kindBit)
{
    QList<std::pair<int, int>> marked;
    if (idOfferRighe < 0)
        return marked;
    QSqlQuery q(db);
    // Each kind is tested as a bit mask, so kind 3 answers to both bit 1 and bit 2. With kindBit 1
    // and P0 = 1, P2 = 3 and P4 = 2, walls 0 and 2 match and the mask is 1 + 4 = 5.
    if (!Exec(q,
              QStringLiteral("SELECT MODULO, P0, P1, P2, P3, P4, P5 FROM [OFFERTE ESECUTIVO - PARETI MODULI] "
                             "WHERE IDOFFERRIGHE = ?"),
              {idOfferRighe}))
        return marked;
    while (q.next()) {
        int walls = 0;
        for (int w = 0; w < 6; ++w)
            if (q.value(1 + w).toInt() & kindBit)
                walls |= 1 << w;
        // A module without a matching wall is added too, with a mask of 0; both callers then find
        // no bit set in it.
        marked.append({q.value(0).toInt(), walls});
    }
    return marked;
}

} // namespace

QList<std::pair<int, int>> ReadStoredClosedWalls(const QSqlDatabase &db, int idOfferRighe)
{
    // Kind 2: the wall was closed by hand.
    QList<std::pair<int, int>> closed;
    // Spreads each mask into pairs of module and wall: module 3 with mask 5 gives (3, 0) and (3,
    // 2). A wall of kind 3 is included as well.
    for (const auto &[module, walls] : storedWalls(db, idOfferRighe, 2))
        for (int w = 0; w < 6; ++w)
            if ((walls >> w) & 1)
                closed.append({module, w});
    return closed;
}

QList<StoredHandEdit> ReadStoredHandEdits(const QSqlDatabase &db, int idOfferRighe)
{
    QList<StoredHandEdit> edits;
    // Kind 1 (and 3): the wall's panels were edited by hand; kind 2 alone is
    // a wall closed by hand whose panels are the computed ones.
    const QList<std::pair<int, int>> marked = storedWalls(db, idOfferRighe, 1);
    for (const auto &[module, walls] : marked)
        for (int w = 0; w < 6; ++w) {
            if (!((walls >> w) & 1))
                continue;
            // A marked wall without stored panels adds no edit, since edits are made per panel.
            const QList<svilPann> panels = ReadStoredWallPanels(db, idOfferRighe, module, w);
            // The door data of the rows, in the same order.
            QSqlQuery d(db);
            // The filter and the order must stay the same as in ReadStoredWallPanels, because row
            // n here is matched to panel n only by its place.
            const bool doors = Exec(d,
                                    QStringLiteral("SELECT SECTIONNO, LENPORTA, ALTPORTA, INC, INIZIOISPEZIONE, LATOPORTINA "
                                                   "FROM [OFFERTA_PANNELLI] WHERE IDOFFERRIGHE = ? AND IDSEZIONE = ? AND "
                                                   "PARETE = ? ORDER BY ID"),
                                    {idOfferRighe, module, w});
            for (const svilPann &p : panels) {
                // Starts with module, wall and panel. If the door query fails or runs out of rows,
                // the remaining fields keep the defaults of StoredHandEdit and the edit is still
                // returned.
                StoredHandEdit e{module, w, p};
                if (doors && d.next()) {
                    // A NULL section becomes -1, which both ApplyStoredDoor and SaveEsecutivo
                    // reject as outside the range starting at 1.
                    e.sectionNo = d.value(0).isNull() ? -1 : d.value(0).toInt();
                    e.lenPorta = d.value(1).toDouble();
                    e.altPorta = d.value(2).toDouble();
                    e.incPorta = d.value(3).toInt();
                    e.inizioIspezione = d.value(4).toDouble();
                    // A NULL side becomes -1, so ApplyStoredDoor leaves the section's side as it
                    // is.
                    e.latoPortina = d.value(5).isNull() ? -1 : d.value(5).toInt();
                }
                edits.append(e);
            }
        }
    return edits;
}

} // namespace qv
