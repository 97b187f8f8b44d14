/*
 * Keeps the row of sections that makes up one air-handling unit and answers questions that depend
 * on a section's place in it: branch, level, sizes, air flow, neighbours and formulas. The row
 * owns its sections; module lists and extra lists only point at them, so they are emptied before
 * sections are deleted. Row indexes are 0-based while section positions are 1-based, and 99, -1
 * and -2 stand for the supply or the return branch as a whole. After the row changes, RenumSection
 * has to run before the branch queries, because it derives the return start PosRipresa and the
 * level ranges they read. SetMacchina then stores a size and has the sections work out their
 * lengths. Master-table values, formula evaluation, module order and drawing hooks build on the
 * same state.
 */
#include "offer/Offer.h"
#include "offer/MasterRows.h"
#include "offer/CasingPrice.h"
#include "offer/CasingCache.h"
#include "offer/ChartPoints.h"
#include "core/SqlDialect.h"

#include "calc/FormulaParser.h"
#include "core/CoreGrid.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/FormulaBridge.h"
#include "offer/OfferDb.h"
#include "offer/SectionRoles.h"
#include "offer/TextCut.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/SectSizeUnit.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <new>

// These hooks are shared by all units and may stay unset. CheckSezioniCalcolate then leaves the
// section flags as they are, and the view updates do nothing.
std::function<int(int, int)> COffer::s_paletteValue;
bool COffer::s_viewUpdates = true;
std::function<void(bool, int)> COffer::s_updateFanViews;
std::function<void(int)> COffer::s_updateFanViewsForSection;
QList<PosQuota> COffer::s_posQuote;
QString COffer::s_machinesConnection;

namespace {

// A local static is built on its first use, so classes can be registered from static initialisers
// of other source files without depending on the order in which those files are initialised.
QHash<int, COffer::SectionConstructor> &sectionClasses()
{
    static QHash<int, COffer::SectionConstructor> classes;
    return classes;
}

// A null section gives 0, which matches none of the kinds tested in this code, so callers can
// compare the result without a null check. The cast is needed because GetTipo is not const.
int tipoOf(const CBaseSect *s)
{
    return s ? const_cast<CBaseSect *>(s)->GetTipo() : 0;
}

bool isTop(const CBaseSect *s)
{
    return s && s->m_bSopra != 0;
}

// These are the kinds at which RenumSection lets the return branch start. IsRipresaSeparate uses
// the same test to recognise a two-level unit that has no such joining section.
bool isMixOrRecovery(int t)
{
    return t == 8 || t == 22 || t == 23;
}

// Marks a mixing box as the secondary one of its unit.
void markSecondary(CBaseSect *s)
{
    // RenumSection reads this -2 again: an upper level that follows a section marked so still
    // counts as supply, and the mark is taken back when the box turns out to be the only joining
    // section.
    s->m_nAccoppiamento = -2;
    s->m_bDisegnata = 0;
}

// Null is a normal answer, both for a plain section and for one that says it is multiple but does
// not offer the member interface. The neighbour searches then treat it as a single section.
qv::CompositeSection *compositeOf(CBaseSect *s)
{
    if (!s || !s->IsMulti())
        return nullptr;
    return dynamic_cast<qv::CompositeSection *>(s);
}

QImage loadBitmap(const QString &name)
{
    const QString folder = qv::resolveFolder(QStringLiteral("bmp"));
    // Only a file that is there is read: reading one that is not would try
    // the name with every image format's suffix, loading Qt's image-format
    // plugins to know them (every unit made paid it for the pictures an
    // installation does not ship).
    const auto read = [&folder](const QString &file, QImage &image) {
        const QString path = qv::fileInFolder(folder, file);
        return !path.isEmpty() && QFileInfo(path).isFile() && image.load(path);
    };
    QImage image;
    if (read(name, image))
        return image;
    // The installation may hold the picture as SVG or PNG under the same base name.
    const QString base = name.left(name.lastIndexOf(QLatin1Char('.')));
    // SVG is tried before PNG. A name without a dot is used whole as the base, since left(-1)
    // returns the entire string. If nothing loads, the result is a null image, which
    // DrawSezioneMarker tests before drawing.
    for (const char *ext : {".svg", ".png"})
        if (read(base + QLatin1String(ext), image))
            return image;
    return QImage();
}

} // namespace

// ============================================================================
// construction and destruction
// ============================================================================

COffer::COffer()
{
    // Made first because later operations look for optional interfaces on this object by
    // dynamic_cast, for example SetMacchina for the size counter and the formula answers for
    // damper prices.
    m_unitAccess = MakeUnitAccess();
    m_valoriStruttura.resize(11);
    m_componentiStruttura.resize(16);
    SERIEMAC = 9;
    m_serieMac = 9;
    m_tipoDivisione3Serr = qint16(GetOptionValue(QStringLiteral("TIPODIVISIONE3SERR")));
    MATSERRANDE = int(GetOptionValue(QStringLiteral("MATSERRANDEDEFAULT")));
    m_parametriSerrande.LoadFromOptions();
    m_maxLungSerr = GetOptionValue(QStringLiteral("MAXLUNGSERR"));
    m_pannMinimo = GetOptionValue(QStringLiteral("PANNMINIMO"));
    m_altMonoblocco3Serr = GetOptionValue(QStringLiteral("ALTMONOBLOCCO3SERRANDE"));
    m_altMonoblocco = GetOptionValue(QStringLiteral("ALTMONOBLOCCO"));
    m_bStampaMqCarpenteria = GetOptionValue(QStringLiteral("STAMPAMQCARPENTERIA")) == 1;
    m_lenPorta1 = qint16(GetOptionValue(QStringLiteral("LENPORTA1")));
    m_lenPorta2 = qint16(GetOptionValue(QStringLiteral("LENPORTA2")));
    m_umSfp = GetOptionValue(QStringLiteral("UM_SFP"));
    m_cassaSerranda = int(GetOptionValue(QStringLiteral("CASSASERRANDA")));
    m_cassaVentilatore = int(GetOptionValue(QStringLiteral("CASSAVENT")));
    m_autoIspezione = int(GetOptionValue(QStringLiteral("AUTOISPEZIONE")));
    m_idValutaPrezzi = int(GetOptionValue(QStringLiteral("VALUTAPREZZI")));
    // A currency id below 1 is not accepted from the options; 11 takes its place.
    if (m_idValutaPrezzi < 1)
        m_idValutaPrezzi = 11;
    InitNewUnit(true);
    LoadBitmaps();
    m_price = Currency();
}

COffer::~COffer()
{
    m_valoriStruttura.clear();
    RemoveAllSezioni();
    m_pagine.clear();
    m_extraPrezzi.clear();
    m_glossario.clear();
    // Both calls receive the unit itself, so they belong in the destructor body, where its members
    // still exist.
    qv::ForgetPsychroChartPoints(*this);
    qv::ForgetCasing(*this);
}

void COffer::LoadBitmaps()
{
    m_bmpFreccia = loadBitmap(QStringLiteral("arrow.bmp"));
    m_bmpFrecciaDx = loadBitmap(QStringLiteral("arrowDx.bmp"));
    m_bmpSectOk = loadBitmap(QStringLiteral("sectok.bmp"));
    m_bmpSectKo = loadBitmap(QStringLiteral("sectko.bmp"));
    m_bmpSectKoL = loadBitmap(QStringLiteral("sectkol.bmp"));
    m_bmpSectWarning = loadBitmap(QStringLiteral("secWarning.bmp"));
}

void COffer::InitNewUnit(bool resetHeader)
{
    // The defaults of a new unit join with their own operation; here the
    // unit takes the identity of a unit that is not stored yet.
    IDOfferRighe = -1;
    IDOffer = -1;
    m_bNuovaUnita = true;
    m_bMisureDaSezioni = false;
    // Without resetHeader the offer's own state is left as it was: m_bNuovaOfferta is not set to
    // false, it is simply not touched.
    if (resetHeader)
        m_bNuovaOfferta = true;
    UpdatePicturePrefix();
}

void COffer::FindSplitPosition()
{
    // Where a unit made from a template of kind 1 is divided: at the start for
    // the ceiling line, at its first cell-and-bag filter, else after a leading
    // mixing box; never for side-by-side or upright units.
    m_posSplit = -1;
    // Other kinds of template, and units with no template of kind 1, keep -1, which
    // DrawSezioneMarker reads as no division.
    if (TIPOMACTEMPLATE != 1)
        return;
    if (SERIEMAC == 9) {
        m_posSplit = 0;
        return;
    }
    if (FIANCO || Verticale)
        return;
    for (int i = 0; i < m_sezioni.size(); ++i)
        if (m_sezioni.at(i) && m_sezioni.at(i)->m_nTipo == 12) {
            // The index becomes a 1-based position, so the filter itself stands ahead of the
            // division. A filter at index 3 gives 4, and the test position <= m_posSplit then
            // holds for positions 1 to 4.
            m_posSplit = i + 1;
            return;
        }
    m_posSplit = !m_sezioni.isEmpty() && m_sezioni.first() && m_sezioni.first()->m_nTipo == 6 ? 1 : 0;
}

namespace {

// Value of a 1-based column of the row of a key in a master table of the
// machines database; -1 when the key, the column or the table is absent.
double masterRowValue(const QString &table, const QString &keyColumn, int key, int column)
{
    // Column 0 is what GetInfoPannello passes for a value number it does not list, so an unknown
    // number ends here as -1 without a query.
    double value = -1;
    if (column < 1 || !qv::sectSizeColumn(table, keyColumn, key, column, value, nullptr))
        return -1;
    return value;
}

} // namespace

// The value number is not the column number: value 5 is read from column 9 and value 3 from column
// 11. LoadPanelValues asks for 5, 6, 3, 4, 19 and 20 and so reads columns 9, 10, 11, 12, 19 and
// 20.
double COffer::GetInfoPannello(int code, int value) const
{
    // Value n of a panel row, by the column the panel table keeps it in;
    // value 12, the panel's print text, stands after the reductions (column
    // 5 holds the sizes the panel is for).
    static const QHash<int, int> columns{{0, 3},  {1, 2},  {2, 13}, {3, 11}, {4, 12},  {5, 9},   {6, 10},
                                         {7, 4},  {8, 14}, {9, 15}, {10, 16}, {11, 17}, {12, 21}, {19, 19},
                                         {20, 20}};
    return masterRowValue(QStringLiteral("[PANNELLI]"), QStringLiteral("IDPANNELLO"), code, columns.value(value, 0));
}

double COffer::GetInfoProfilo(int code, int value) const
{
    // Value n of a profile-series row: 0 the profile offset, 2 the profile
    // extra height, 5 the profile type, 7 the value of column 18.
    static const int columns[] = {3, 2, 9, 4, 10, 12, 11, 18, 5};
    // The bound has to match the length of the array above, which is indexed directly with the
    // value number.
    if (value < 0 || value > 8)
        return -1;
    return masterRowValue(QStringLiteral("[PROFILI]"), QStringLiteral("IDPROFILO"), code, columns[value]);
}

void COffer::LoadCasingValues()
{
    // The profile and panel values of the profile series and the panel the
    // unit names; an absent row gives what a new unit has for it (0), never
    // the value of the unit loaded before.
    const auto take = [](double value, auto &field) {
        // The lambda serves fields of different types, so the value is converted to the field's
        // own type; decltype yields a reference here, which must be stripped before the cast. The
        // -1 of an absent row, like any negative value, becomes 0.
        field = std::remove_reference_t<decltype(field)>(value >= 0 ? value : 0.0);
    };
    take(GetInfoProfilo(Serie, 0), m_profilo0);
    take(GetInfoProfilo(Serie, 2), m_profilo2);
    take(GetInfoProfilo(Serie, 5), m_profilo5);
    take(GetInfoProfilo(Serie, 7), m_profilo7);
    take(GetInfoPannello(SpessorePannelli, 0), m_spessorePannello);
    // The insulation kind and density of the unit's insulation (a new unit's
    // 1 and 0 without a row).
    const QVariant kind = GetIsolanteValue(Isolante, 0);
    m_isolante0 = kind.isValid() ? qint16(kind.toInt()) : qint16(1);
    const QVariant density = GetIsolanteValue(Isolante, 7);
    m_isolante7 = density.isValid() ? density.toDouble() : 0.0;
    // The steps from here on need the insulation kind set above: the band key and the combination
    // multiplier are both looked up with m_isolante0. Moved ahead of it, they would use the kind
    // of the previously loaded unit.
    LoadPanelValues();
    SetPanelBandValues();
    LoadPannelliComb();
}

// Returns an invalid QVariant for an unknown value number, a missing row or a NULL column, so that
// callers can tell "no value" from a stored 0. The numbers count the columns of SELECT *, so the
// column order of the table matters.
QVariant COffer::GetIsolanteValue(int idIsolante, int value) const
{
    // The values of an insulation row by the column each one lives in: 0 the
    // kind (3), 1 the weight per square metre (8), 2 the code (7), 3 column 6,
    // 4 the id (1), 5 column 4, 6 the panel (10), 7 the density (12).
    static const int columns[] = {3, 8, 7, 6, 1, 4, 10, 12};
    if (value < 0 || value > 7)
        return {};
    QList<QSqlRecord> rows;
    if (!qv::masterRows(qv::sectMachinesDb(), QStringLiteral("SELECT * FROM [ISOLANTE] WHERE IDISOLANTE = ?"),
                        {idIsolante}, rows)
        || rows.isEmpty())
        return {};
    const QSqlRecord &row = rows.first();
    // The count is compared first, so that a table with fewer columns gives no value instead of an
    // access beyond the record.
    if (row.count() < columns[value] || row.isNull(columns[value] - 1))
        return {};
    return row.value(columns[value] - 1);
}

void COffer::LoadPannelliComb()
{
    // Set before anything can fail: with a closed database, no matching row or a NULL multiplier,
    // the factor stays 1 and leaves a price unchanged. If several rows match, the one with the
    // lowest id1 counts.
    m_moltPannelliComb = 1.0;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    // Read once per machines database on file, as the other master rows are.
    QList<QSqlRecord> rows;
    if (qv::masterRowsOnFile(db,
                       QStringLiteral("SELECT MOLTIPLICATORE FROM [PANNELLICOMB] WHERE IDINTERNO = ? AND IDESTERNO = ? "
                                      "AND IDPANNELLO = ? AND ISOLANTE = ? ORDER BY id1"),
                       {int(MatInterno), int(MatEsterno), int(SpessorePannelli), int(m_isolante0)}, rows)
        && !rows.isEmpty() && !rows.first().isNull(0))
        m_moltPannelliComb = rows.first().value(0).toDouble();
}

// Composes the row key from a panel group of 1 to 3 and an offset for the insulation kind. Panel
// 35 with kind 3 gives 2 + 200 = 202, panel 36 with kind 2 gives 3 + 300 = 303, and other kinds
// leave the bare group. The key is returned and also written through the pointer when there is
// one.
int COffer::GetPanelBandKey(int *key) const
{
    int k = 1;
    if (SpessorePannelli == 27 || SpessorePannelli == 35)
        k = 2;
    else if (SpessorePannelli == 36)
        k = 3;
    if (m_isolante0 == 2)
        k += 300;
    else if (m_isolante0 == 1 || m_isolante0 == 3)
        k += 200;
    if (key)
        *key = k;
    return k;
}

void COffer::SetPanelBandValues()
{
    double bands[8] = {};
    // On failure all eight bands are set to zero again, so that a partly filled array cannot reach
    // the unit and the values of an earlier panel do not stay behind.
    if (!qv::sectAttenuation(GetPanelBandKey(), bands))
        std::fill(std::begin(bands), std::end(bands), 0.0);
    std::copy(std::begin(bands), std::end(bands), m_panelBands);
}

void COffer::ResetCasingState()
{
    // Module records first: the ordered lists point into them.
    m_moduliOrdinati.clear();
    m_moduliOrdinatiTutti.clear();
    m_moduliRamo1.clear();
    m_moduliRamo2.clear();
    m_moduli.clear();
    m_lamiere.clear();
    m_giuntiModuli.clear();
    m_elencoPannelliPerDimensione.clear();
    m_elencoPannelliArray.clear();
    m_profiliA.clear();
    m_profiliB.clear();
    m_profiliC.clear();
    m_profili.clear();
    m_basamentoParti.clear();
    m_basamento.clear();
    m_copertura.clear();
    m_riepilogo.clear();
    m_componentiStruttura.clear();
    m_componentiStruttura2.clear();
    m_valoriStruttura.clear();
    m_testi.clear();
    {
        // These stand until LoadPanelValues replaces the first six with the values of the unit's
        // panel row and sets the last two to 0.
        const double reductions[8] = {2.0, 3.0, 1.5, 1.5, 0, 0, 0, 0};
        std::copy(std::begin(reductions), std::end(reductions), std::begin(m_panelValues));
    }
    std::fill(std::begin(m_panelBands), std::end(m_panelBands), 0.0);
    m_moltPannelliComb = 1.0;
}

QString COffer::MakeFileNameSafe(const QString &text)
{
    // Folder separators become "-"; the characters a file name cannot hold
    // are removed (control characters and double quotes too); ".." cannot
    // stay, so that the name never climbs out of its folder.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            out += QLatin1Char('-');
        else if (!QStringLiteral(":*?'><|\"").contains(c) && c.unicode() >= 32)
            out += c;
    }
    // The dots are looked at only after the other characters are gone, because a removal can bring
    // two dots together: ".:." becomes ".." and then "_". Traced in full, "a/b:c..d" becomes
    // "a-bc..d" and then "a-bc_d".
    while (out.contains(QLatin1String("..")))
        out.replace(QLatin1String(".."), QLatin1String("_"));
    return out;
}

// Each listed character turns into one space, so the text keeps its length and the other
// characters their places.
QString COffer::BlankPunctuation(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (QStringLiteral("*!?',.;|").contains(c))
            c = QLatin1Char(' ');
    return out;
}

// ============================================================================
// section list
// ============================================================================

CBaseSect *COffer::GetSezione(int index) const
{
    // -1 asks for the last section and -2 for the first. As a consequence GetSezione(PosRipresa)
    // yields the last section, not null, when the unit has no return start; callers that need the
    // difference test PosRipresa first.
    const int n = m_sezioni.size();
    if (index == -1)
        index = n - 1;
    else if (index == -2)
        index = 0;
    if (n == 0 || index < 0 || index >= n)
        return nullptr;
    return m_sezioni.at(index);
}

void COffer::InsertSezione(int index, CBaseSect *section)
{
    index = std::clamp(index, 0, int(m_sezioni.size()));
    m_sezioni.insert(index, section);
    // Counted up instead of being set from the list size: while CreateSezione runs, m_numSezioni
    // holds the place of insertion, and after this step it is the 1-based position of the new
    // section. The sections behind it are not renumbered here.
    ++m_numSezioni;
}

void COffer::RemoveAllSezioni()
{
    // The lists that point at sections or modules go with them.
    m_extraGiunzioni.clear();
    m_extraIspezioni.clear();
    m_moduliOrdinati.clear();
    m_moduliOrdinatiTutti.clear();
    m_moduliRamo1.clear();
    m_moduliRamo2.clear();
    // The row is emptied before the first delete and the deletion works on a copy, so code reached
    // from a section's destructor finds an empty row and not pointers to sections already gone.
    const QList<CBaseSect *> sections = m_sezioni;
    m_sezioni.clear();
    m_sezioni.squeeze();
    for (CBaseSect *s : sections)
        delete s;
    m_moduli.clear();
    m_numSezioni = 0;
    ResetRecoveryLengths();
}

void COffer::ResetRecoveryLengths()
{
    // The widths a recovery section's casing asked for belong to that unit:
    // a unit without one shows and prints its own width alone.
    std::fill(std::begin(m_lunghezzeRecuperatore), std::end(m_lunghezzeRecuperatore), 0.0);
    m_maxLunghezzaRecuperatore = 0;
}

void COffer::ClearSezioni()
{
    // The views go first, so that none of them ever holds a deleted section.
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_DELETEALLVIEWS, 0, 0);
    // Besides the sections this drops the modules and all lists that point at either, so pointers
    // to them taken earlier must not be used afterwards.
    RemoveAllSezioni();
}

void COffer::ReplaceSezione(int index, CBaseSect *section)
{
    if (index < 0 || index >= m_sezioni.size() || !section)
        return;
    // Only the new section gets a position. The one it displaces is not deleted, nor taken out of
    // the module and extra lists; its ownership passes to whoever called.
    section->SetPosizione(index + 1);
    m_sezioni[index] = section;
}

bool COffer::DeleteSezione(int index)
{
    if (index < 0 || index >= m_sezioni.size())
        return false;
    CBaseSect *s = m_sezioni.takeAt(index);
    m_numSezioni = m_sezioni.size();
    // Every list that may still name the section is cleaned before the delete. The remaining
    // sections keep their old positions until RenumSection runs, which UpdateAfterSezioneRemoved
    // takes care of.
    m_extraGiunzioni.removeAll(s);
    m_extraIspezioni.removeAll(s);
    for (infoPannelliSezione &m : m_moduli)
        m.sezioni.removeAll(s);
    delete s;
    return true;
}

bool COffer::UpdateAfterSezioneRemoved(int index, bool flag)
{
    if (!flag)
        return true;
    bool cleared = false;
    // The section is already gone, but PosRipresa still has its value from before the removal, so
    // the old index can be compared with it. This must happen ahead of RenumSection, which derives
    // PosRipresa anew.
    if (index == PosRipresa) {
        Verticale = false;
        PosRipresa = -1;
        NumeroMacchinaRip = -1;
        IDAhuRip = -1;
        Baserip = AltezzaRip = 0;
        Alt1Rip = Base1Rip = 0;
        cleared = true;
    }
    // Renumbering may find another joining section and set a new return start. The size is applied
    // again only after that, so that RefreshMacchina passes on the new PosRipresa.
    RenumSection(false);
    if (cleared)
        RefreshMacchina();
    return true;
}

bool COffer::SetMacchina(int idMacchina, int idAhuRip, int posRipresa)
{
    UpdatePicturePrefix();
    LoadCoilSettings();
    // An empty row counts as success but ends here: picture prefix and coil settings are
    // refreshed, while none of the three given values is stored.
    if (m_sezioni.isEmpty())
        return true;
    // A return start beyond the section row is refused before anything is
    // stored, so the unit never keeps a start it has no section for.
    const int start = posRipresa != 99 ? posRipresa : PosRipresa;
    if (start != -1 && m_sezioni.size() < start)
        return false;
    // 99 means "keep the stored value" for each argument, whereas -1 is a real value. The
    // comparison has to come before the assignments below, or no change would ever be seen.
    const bool sizeChanged = (idMacchina != 99 && idMacchina != IDMacchina) || (idAhuRip != 99 && idAhuRip != IDAhuRip)
                             || (posRipresa != 99 && posRipresa != PosRipresa);
    // Another size: the casing is sized again from its start sizes.
    if (sizeChanged)
        m_bMisureDaSezioni = false;
    if (idMacchina != 99)
        IDMacchina = idMacchina;
    if (idAhuRip != 99)
        IDAhuRip = idAhuRip;
    if (posRipresa != 99)
        PosRipresa = posRipresa;
    // A new size (supply, return or where the return starts) is counted:
    // sections that keep a result for a size see it.
    if (sizeChanged)
        if (auto *sizes = dynamic_cast<qv::SizeChangeAccess *>(m_unitAccess.get()))
            sizes->NoteSizeChange();

    // Reads the packing time by IDMacchina, so it has to follow the assignment of the new size.
    LoadTempoImballo();
    // The panel band values of the size come with the casing computation.
    if (OTTIMIZZAHRIPRESA)
        CalcAltezzeRipresa(nullptr);

    if (PosRipresa == -1) {
        for (CBaseSect *s : std::as_const(m_sezioni))
            if (s)
                s->CalcLunghezza(idMacchina);
    } else {
        if (IDMacchina >= 0)
            for (CBaseSect *s : std::as_const(m_sezioni))
                if (s)
                    s->CalcLunghezza(IDMacchina);
    }

    m_lenPorta1 = qint16(GetOptionValue(QStringLiteral("LENPORTA1")));
    m_lenPorta2 = qint16(GetOptionValue(QStringLiteral("LENPORTA2")));
    UpdateFiltriMedi();
    return true;
}

int COffer::GetNumeroMacchina(int position) const
{
    return position < PosRipresa ? NumeroMacchinaRip : NumeroMacchina;
}

int COffer::RefreshMacchina()
{
    // Gives -1 when no size is chosen, 1 when the size was applied and 0 when it was refused. As
    // the stored values are passed back, SetMacchina sees no change of size: the start sizes are
    // kept and the size counter does not move.
    if (IDMacchina == -1)
        return -1;
    return SetMacchina(IDMacchina, IDAhuRip, PosRipresa) ? 1 : 0;
}

void COffer::UpdateFiltriMedi()
{
    // The option replaces the unit's FILTRIMEDI only when the series allows it and CHECKFILTRIMEDI
    // is 0; otherwise the unit keeps its own value. The series rules run afterwards in both cases.
    if (qv::SeriesAllowsMeanFilterDrops(SERIEMAC) && GetOptionValue(QStringLiteral("CHECKFILTRIMEDI")) == 0)
        FILTRIMEDI = int(GetOptionValue(QStringLiteral("CALCOLOFILTRIMEDI")));
    ApplySeriesRules();
}

// ---- creation by type code --------------------------------------------------

void COffer::RegisterSectionClass(int code, SectionConstructor make)
{
    // Registering a code a second time replaces its constructor, and an empty function removes the
    // entry, so HasSectionClass does not report a code that cannot be built.
    if (make)
        sectionClasses().insert(code, std::move(make));
    else
        sectionClasses().remove(code);
}

void COffer::UnregisterSectionClass(int code)
{
    sectionClasses().remove(code);
}

bool COffer::HasSectionClass(int code)
{
    return sectionClasses().contains(code);
}

CBaseSect *COffer::NewRegistered(int code)
{
    // The new section goes to index m_numSezioni, which CreateSezione sets to the wanted place
    // beforehand. With no class for the code, or a constructor that gives null, the row and the
    // counter stay untouched.
    const auto it = sectionClasses().constFind(code);
    if (it == sectionClasses().constEnd() || !it.value())
        return nullptr;
    CBaseSect *s = it.value()(code);
    if (!s)
        return nullptr;
    InsertSezione(m_numSezioni, s);
    return s;
}

CBaseSect *COffer::NewBatteriaEvapSect() { return NewRegistered(1); }
CBaseSect *COffer::NewBatteriaCondSect() { return NewRegistered(2); }
CBaseSect *COffer::NewBatteriaSect() { return NewRegistered(3); }
CBaseSect *COffer::NewBatteriaElettricaSect() { return NewRegistered(5); }
CBaseSect *COffer::NewCameraMiscela6() { return NewRegistered(6); }
CBaseSect *COffer::NewCameraMiscela7() { return NewRegistered(7); }
CBaseSect *COffer::NewCameraMiscela8() { return NewRegistered(8); }
CBaseSect *COffer::NewFiltriCarboneAttivo() { return NewRegistered(9); }
CBaseSect *COffer::NewFiltriACella() { return NewRegistered(10); }
CBaseSect *COffer::NewFiltriATasca() { return NewRegistered(11); }
CBaseSect *COffer::NewFiltriACellaTasca() { return NewRegistered(12); }
CBaseSect *COffer::NewFiltriAssoluti() { return NewRegistered(13); }
CBaseSect *COffer::NewFiltriRotativi() { return NewRegistered(14); }
CBaseSect *COffer::NewMultizonaSect() { return NewRegistered(15); }
CBaseSect *COffer::NewUmidifVapore() { return NewRegistered(17); }
CBaseSect *COffer::NewUmidifPacco() { return NewRegistered(18); }
CBaseSect *COffer::NewUmidifUgelli() { return NewRegistered(19); }
CBaseSect *COffer::NewSilenziatore() { return NewRegistered(20); }
CBaseSect *COffer::NewVentMandata() { return NewRegistered(21); }
CBaseSect *COffer::NewRecupStaticoSect() { return NewRegistered(22); }
CBaseSect *COffer::NewRecupRotativoSect() { return NewRegistered(23); }
CBaseSect *COffer::NewPlenum() { return NewRegistered(24); }
CBaseSect *COffer::NewGiunzioneSect() { return NewRegistered(25); }
CBaseSect *COffer::NewIspezione() { return NewRegistered(26); }
CBaseSect *COffer::NewBatteriaRecuperoSect() { return NewRegistered(29); }
CBaseSect *COffer::NewGasHeater() { return NewRegistered(41); }
CBaseSect *COffer::NewSezioneSeparatore() { return NewRegistered(42); }
CBaseSect *COffer::NewCustomSect() { return NewRegistered(43); }

CBaseSect *COffer::NewMultiSezione(int code)
{
    if (code < 32 || code > 40)
        return nullptr;
    return NewRegistered(code);
}

// No class is looked up under code 16: the section comes from the class registered for 24, and its
// kind, description and variant are changed afterwards.
CBaseSect *COffer::NewPlenumCalcolato()
{
    // The plenum is built as the empty kind (24) and turned into the
    // calculated variant.
    CBaseSect *s = NewRegistered(24);
    if (!s)
        return nullptr;
    s->m_nTipo = 16;
    s->m_nIdDescr = 10350;
    s->m_strDescr = InterfaceLanguage().GetText(10350);
    s->m_bFlagPlenum = 1;
    if (auto *plenum = dynamic_cast<qv::PlenumValues *>(s))
        plenum->SetVariant(1);
    return s;
}

// Some codes share a class: 3 and 4 make the same coil, whose mode CreateSezione sets later, and
// 31 makes the same section as 15. Codes without a case, such as 27, 28 and 30, give null.
CBaseSect *COffer::CreateByCode(int code)
{
    switch (code) {
    case 1: return NewBatteriaEvapSect();
    case 2: return NewBatteriaCondSect();
    case 3:
    case 4: return NewBatteriaSect();
    case 5: return NewBatteriaElettricaSect();
    case 6: return NewCameraMiscela6();
    case 7: return NewCameraMiscela7();
    case 8: return NewCameraMiscela8();
    case 9: return NewFiltriCarboneAttivo();
    case 10: return NewFiltriACella();
    case 11: return NewFiltriATasca();
    case 12: return NewFiltriACellaTasca();
    case 13: return NewFiltriAssoluti();
    case 14: return NewFiltriRotativi();
    case 15:
    case 31: return NewMultizonaSect();
    case 16: return NewPlenumCalcolato();
    case 17: return NewUmidifVapore();
    case 18: return NewUmidifPacco();
    case 19: return NewUmidifUgelli();
    case 20: return NewSilenziatore();
    case 21: return NewVentMandata();
    case 22: return NewRecupStaticoSect();
    case 23: return NewRecupRotativoSect();
    case 24: return NewPlenum();
    case 25: return NewGiunzioneSect();
    case 26: return NewIspezione();
    case 29: return NewBatteriaRecuperoSect();
    case 41: return NewGasHeater();
    case 42: return NewSezioneSeparatore();
    case 43: return NewCustomSect();
    default:
        if (code >= 32 && code <= 40)
            return NewMultiSezione(code);
        return nullptr;
    }
}

// Creates a section at a 0-based place, where -1 appends and the row's size is still valid as the
// end. A temporary section passes through the row so that it is built like any other, then leaves
// it, and the caller holds the only pointer returned here. Null means that nothing was added.
CBaseSect *COffer::CreateSezione(int code, int position, bool temporary)
{
    const int n0 = m_sezioni.size();
    if (position != -1 && (position < 0 || position > n0))
        return nullptr; // a place outside the row creates nothing
    const int p = position == -1 ? n0 : position;

    CBaseSect *s = nullptr;
    // The counter carries the place to NewRegistered. With p = 2 the section is inserted at index
    // 2, the counter becomes 3, and 3 is then the section's 1-based position.
    m_numSezioni = p;
    try {
        s = CreateByCode(code);
    } catch (...) {
        // The counter still holds the place of insertion when a constructor throws, so it is
        // brought back to the row's real size before the exception goes on.
        m_numSezioni = m_sezioni.size();
        throw;
    }
    if (!s) {
        m_numSezioni = m_sezioni.size();
        return nullptr;
    }

    // Return-air junction: the first mixing box or heat recovery starts the
    // return branch. A temporary section (a composite's member) never enters
    // the row, so it leaves the unit's return start alone.
    if (code == 8 && !temporary) {
        // The first mixing box stores its own index and a later one keeps -2, the mark of a
        // secondary box. With the first box at index 2, PosRipresa and its marker are both 2; a
        // second box gets -2 and loses its return mark. Only the special series stores the marker.
        qint16 marker = -2;
        if (PosRipresa == -1) {
            PosRipresa = p;
            m_bRipresaDaSezione = true;
            marker = qint16(p);
        }
        if (IsSerieMacSpecial()) {
            s->m_nAccoppiamento = marker;
            if (marker == -2)
                s->m_bRipresa = 0;
        }
    } else if ((code == 22 || code == 23) && !temporary) {
        if (PosRipresa == -1) {
            PosRipresa = p;
            m_bRipresaDaSezione = true;
        }
        s->m_nAccoppiamento = qint16(PosRipresa);
    }

    // The unit is set before the coil mode and the composite's members, since both need a section
    // that already knows its unit.
    s->m_pOffer = this;
    s->SetPosizione(m_numSezioni);
    // A water coil becomes a cooling (3) or heating (4) coil once it has its
    // unit; a composite sets the mode of its members itself.
    if ((code == 3 || code == 4) && !temporary)
        if (auto *coil = dynamic_cast<qv::WaterCoilMode *>(s))
            coil->SetCoilMode(code);
    // Composite sections (32 to 40) create their members through this
    // operation with the temporary flag.
    if (code >= 32 && code <= 40)
        if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
            composite->LoadMembers(code);

    if (temporary) {
        // Taken out by pointer and not by index. removeOne does not delete, so the section stays
        // alive for the caller.
        m_sezioni.removeOne(s);
        m_numSezioni = n0;
    } else {
        // Set outright because loading a composite calls this method again for each member, and
        // those inner calls overwrite the counter.
        m_numSezioni = n0 + 1;
    }
    return s;
}

// ============================================================================
// numbering and unit queries
// ============================================================================

void COffer::RenumSection(bool clearTexts)
{
    // Everything about branches is derived again from the row, and a PosRipresa set from outside
    // does not survive. The ranges are 0-based indexes with both ends included, and -1 means that
    // there is no such range.
    MandataTopStart = MandataTopEnd = MandataLowerStart = MandataLowerEnd = -1;
    RipresaTopStart = RipresaTopEnd = RipresaLowerStart = RipresaLowerEnd = -1;
    PosRipresa = -1;
    m_bLivelloSuperiore = false;
    if (clearTexts)
        m_testiStampa.clear();

    bool mixSeen = false;
    bool recSeen = false;
    bool topSeen = false;
    int number = 0;
    const int n = m_sezioni.size();

    for (int i = 0; i < n; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        s->SetPosizione(i + 1);
        const int t = tipoOf(s);
        if (isMixOrRecovery(t)) {
            // In an ordinary series each further mixing box or recovery overwrites the start, so
            // the last one in the row wins.
            if (!IsSerieMacSpecial()) {
                PosRipresa = i;
            } else {
                if (t == 8)
                    mixSeen = true;
                else
                    recSeen = true;
                // In the special series a recovery takes precedence over a mixing box, whatever
                // their order. Box at 2, recovery at 5: the box is marked secondary and the start
                // moves to 5. Recovery at 2, box at 5: the box is marked and the start stays at 2.
                // Of two boxes without a recovery, the first is marked and the second becomes the
                // start.
                CBaseSect *x = PosRipresa != -1 ? GetSezione(PosRipresa) : nullptr;
                if (x && mixSeen) {
                    if (tipoOf(x) == 8) {
                        markSecondary(x);
                        PosRipresa = i;
                    } else if (t == 8 && recSeen) {
                        markSecondary(s);
                    }
                } else {
                    PosRipresa = i;
                }
            }
        }
        // The damper parts are sections held by the box and not entries of the row, so the loop
        // does not reach them; they are given the box's position here. Kind 8 has two such parts,
        // kind 7 one.
        if (auto *dampers = dynamic_cast<qv::MixingBoxDampers *>(s)) {
            if (t == 8 || t == 7) {
                if (CBaseSect *d = dampers->DamperPart(0))
                    d->SetPosizione(i + 1);
            }
            if (t == 8) {
                if (CBaseSect *d = dampers->DamperPart(1))
                    d->SetPosizione(i + 1);
            }
        }
        // Only the first upper section decides which branch the upper level opens. With no joining
        // section so far, or just a secondary box, it belongs to the supply; otherwise to the
        // return.
        if (isTop(s) && !topSeen) {
            topSeen = true;
            CBaseSect *x = PosRipresa != -1 ? GetSezione(PosRipresa) : nullptr;
            if (PosRipresa == -1 || (x && x->m_nAccoppiamento == -2))
                MandataTopStart = i;
            else
                RipresaTopStart = i;
        }
        if (isTop(s))
            m_bLivelloSuperiore = true;

        // Junctions and plenums without length get number 0 and use up no number, though they keep
        // a position. A coil, a junction and a fan have positions 1, 2, 3 and numbers 1, 0, 2.
        bool unnumbered = t == 25;
        if (t == 24) {
            const auto *plenum = dynamic_cast<const qv::PlenumValues *>(s);
            const int len = plenum ? plenum->GetPlenumLength() : s->m_nLunghezza;
            unnumbered = len <= 0;
        }
        s->SetNumero(unnumbered ? 0 : ++number);
    }

    if (IsSerieMacSpecial() && PosRipresa != -1) {
        if (CBaseSect *x = GetSezione(PosRipresa)) {
            if (mixSeen && !recSeen) {
                // A mixing box can carry the secondary mark from its creation or from an earlier
                // run in which a recovery stood in the row. Now that it is the only kind of
                // joining section left, the mark is undone.
                if (x->m_nAccoppiamento == -2) {
                    x->m_nAccoppiamento = -1;
                    x->m_bDisegnata = 1;
                }
            } else if (mixSeen && recSeen) {
                x->m_bDisegnata = 0;
            } else if (recSeen) {
                x->m_bDisegnata = 1;
            }
        }
    }

    bool stackedOnly = false;
    // Two levels without a joining section: all sections count as supply in the loop below, and
    // the return start is filled in after it.
    if (PosRipresa == -1 && m_bLivelloSuperiore) {
        PosRipresa = MandataTopStart;
        stackedOnly = true;
    }

    for (int j = 0; j < n; ++j) {
        const CBaseSect *s = m_sezioni.at(j);
        // The joining section itself falls on the return side.
        const bool before = stackedOnly || PosRipresa == -1 || j < PosRipresa;
        if (isTop(s)) {
            if (before) {
                MandataTopEnd = j;
                if (MandataTopStart == -1)
                    MandataTopStart = j;
            } else {
                RipresaTopEnd = j;
                if (RipresaTopStart == -1)
                    RipresaTopStart = j;
            }
        } else {
            if (before) {
                MandataLowerEnd = j;
                if (MandataLowerStart == -1)
                    MandataLowerStart = j;
            } else {
                RipresaLowerEnd = j;
                // The joining section extends the end of the return range but does not open it.
                // Six lower sections with the joining one at index 2 give a supply range of 0 to 1
                // and a return range of 3 to 5.
                if (RipresaLowerStart == -1 && j != PosRipresa)
                    RipresaLowerStart = j;
            }
        }
    }

    if (stackedOnly) {
        PosRipresa = MandataLowerEnd;
        RipresaLowerEnd = MandataLowerEnd;
        RipresaTopEnd = MandataTopEnd;
    }
    if (PosRipresa != -1 && MandataTopStart > MandataTopEnd)
        std::swap(MandataTopStart, MandataTopEnd);

    FindSplitPosition();
}

void COffer::UpdateIspezioniGiunzioni()
{
    m_ispezioni.clear();
    m_giunzioni.clear();
    // The row is numbered first because the upper-level flag of an upright unit, set further down,
    // compares the index with PosRipresa.
    RenumSection(false);

    const int n = m_sezioni.size();
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (tipoOf(s) != 26)
            continue;
        const bool extra = m_extraIspezioni.contains(s);
        // The id is the section's 0-based index at this moment, so both lists go stale with the
        // next change of the row and must be built again. flag1 is true for entries that are not
        // in the list of extra sections.
        cip c;
        c.id = i;
        c.flag1 = !extra;
        m_ispezioni.append(c);
        s->m_bDisegnata = s->m_bFlagVicini = extra ? 1 : 0; // both marks: placed by the user
    }
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (tipoOf(s) != 25)
            continue;
        const bool extra = m_extraGiunzioni.contains(s);
        cip c;
        c.id = i;
        c.flag1 = !extra;
        if (const auto *j = dynamic_cast<const qv::JunctionOpenings *>(s)) {
            for (int k = 0; k < 4; ++k)
                c.v[k] = j->Opening(k);
            c.v[4] = j->JunctionValue();
            c.flag2 = j->JunctionFlag() != 0;
        }
        // On a junction that ends the row, value 2 is pulled back to two thirds of the way from
        // value 0: with 100 and 400 it becomes 100 + (300 / 3) * 2 = 300.
        if (i == n - 1)
            c.v[2] = c.v[0] + ((c.v[2] - c.v[0]) / 3) * 2;
        c.v[5] = s->GetLunghezza();
        c.flag3 = isTop(s) || (Verticale && i < PosRipresa);
        m_giunzioni.append(c);
        s->m_bDisegnata = s->m_bFlagVicini = extra ? 1 : 0; // both marks: placed by the user
    }

    // The second branch is marked only if the unit has one, and after the first, so where both
    // would touch a section the second call has the last word.
    MarkBranchSides(0);
    if (PosRipresa != -1 || (m_bLivelloSuperiore && !Verticale))
        MarkBranchSides(1);
}

bool COffer::CheckSezioniCalcolate()
{
    if (m_sezioni.isEmpty())
        return false;
    bool result = true;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        // Only sections that already count as calculated are looked at, so the mark can be
        // withdrawn here but not granted. The hook's -1 means that it has no say on the kind; any
        // other value but 1, or a unit without a size, clears the mark and asks the main window to
        // recalculate.
        if (s->m_bCalcolata && s_paletteValue) {
            const int value = s_paletteValue(SERIEMAC, tipoOf(s));
            if (value != -1) {
                const quint8 calc = (IDMacchina != -1 && value == 1) ? 1 : 0;
                if (calc != s->m_bCalcolata) {
                    s->m_bCalcolata = calc;
                    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
                }
            }
        }
        // IsCalcolata stands on the left of && on purpose: it is then called for each section,
        // even after an earlier one has made the result false.
        result = s->IsCalcolata() && result;
    }
    return result;
}

void COffer::UpdateViews(bool firstFlag, int ignored, int secondFlag)
{
    Q_UNUSED(ignored);
    if (!s_viewUpdates)
        return;
    // firstFlag asks for the return branch, so there is nothing to update in a unit without one.
    if (firstFlag && PosRipresa == -1)
        return;
    if (s_updateFanViews)
        s_updateFanViews(firstFlag, secondFlag);
}

void COffer::UpdateViewsForSezione(int position)
{
    if (s_updateFanViewsForSection)
        s_updateFanViewsForSection(position);
}

int COffer::GetAltezzaBasamento()
{
    // The unit's own height counts only when the option allows it and it is above 0. Otherwise the
    // base-frame row decides, and a missing row gives 0, since an invalid QVariant converts to 0.
    if (GetOptionValue(QStringLiteral("BASAMENTOALTMOD")) == 1 && ALTBASAMENTO > 0)
        return int(ALTBASAMENTO);
    return GetBasamentoValue(Basamento, 4).toInt();
}

qint16 COffer::GetPanelThicknessTwice() const
{
    return qint16(2 * m_spessorePannello);
}

qint16 COffer::GetPanelThickness2x(int) const
{
    return GetPanelThicknessTwice();
}

qint16 COffer::GetProfileOffset() const
{
    // Profile type 3 has no offset. The net sizes, the upper-level height and the return height
    // subtract this value, so they all follow the profile type through this one place.
    return m_profilo5 == 3 ? 0 : m_profilo0;
}

QString COffer::GetFilterText(CBaseSect *filter, int a, int b)
{
    if (!filter)
        return QStringLiteral("-");
    const auto *d = dynamic_cast<const qv::FilterDescription *>(filter);
    const QString text = d ? d->GetFilterDescription(a, b) : QString();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString COffer::GetIdLabel(int id) const
{
    if (id < 0)
        return QString();
    return QStringLiteral("ID%1").arg(id);
}

QString COffer::GetGlossaryText(int id)
{
    // This one text is withheld as long as the unit prints no prices.
    if (id == 105680 && !m_bStampaPrezzi)
        return QString();
    return PrintLanguage().GetText(id);
}

// ============================================================================
// branch geometry
// ============================================================================

CBaseSect *COffer::FindSezioneAfter(int position, int n) const
{
    const int count = m_sezioni.size();
    if (position > count || position < 1)
        return nullptr;
    // Finds the n-th section behind a 1-based position on the same level, where n = 0 is the
    // section itself. Position doubles as the 0-based index of the next section, so the walk can
    // start from it directly.
    const bool level = isTop(m_sezioni.at(position - 1));
    if (n == 0)
        return m_sezioni.at(position - 1);

    int idx = position;
    int counted = 0;
    int member = -1;
    while (idx < count) {
        // From the upper supply level the search must not run on into sections beyond that level's
        // end.
        if (idx > MandataTopEnd && position <= PosRipresa && level)
            return nullptr;
        CBaseSect *s = m_sezioni.at(idx);
        if (isTop(s) == level)
            ++counted;
        CBaseSect *result = s;
        // A composite takes one step for each member and a last one for itself. If the next
        // section is a composite of two members, n = 1 and 2 give the members in order, n = 3 the
        // composite and n = 4 the section behind it. Its members count on the composite's own
        // level.
        if (qv::CompositeSection *comp = compositeOf(s)) {
            ++member;
            if (member >= comp->MemberCount()) {
                member = -1;
                ++idx;
            } else {
                result = comp->Member(member);
            }
        } else {
            member = -1;
            ++idx;
        }
        if (counted == n)
            return result;
    }
    return nullptr;
}

CBaseSect *COffer::FindSezioneBefore(int position, int n) const
{
    const int count = m_sezioni.size();
    if (position > count || position < 1)
        return nullptr;
    const bool level = isTop(m_sezioni.at(position - 1));
    if (n == 0)
        return m_sezioni.at(position - 1);

    // Two less than the 1-based position is the index of the section just ahead.
    int idx = position - 2;
    int counted = 0;
    int member = 0;
    bool inComposite = false;
    while (idx >= 0) {
        if (idx < RipresaTopStart && position > PosRipresa && level)
            return nullptr;
        CBaseSect *s = m_sezioni.at(idx);
        if (isTop(s) == level)
            ++counted;
        CBaseSect *result = s;
        if (qv::CompositeSection *comp = compositeOf(s)) {
            // Walking backwards, the members come last to first and the composite itself after
            // them: for two members, n = 1 gives the second member, n = 2 the first and n = 3 the
            // composite.
            if (!inComposite) {
                inComposite = true;
                member = comp->MemberCount();
            }
            --member;
            if (member >= 0) {
                result = comp->Member(member);
            } else {
                inComposite = false;
                --idx;
            }
        } else {
            --idx;
        }
        if (counted == n)
            return result;
    }
    return nullptr;
}

CBaseSect *COffer::FindFanBefore(int position) const
{
    const int count = m_sezioni.size();
    if (position < 1 || position > count)
        return nullptr;
    const bool level = isTop(m_sezioni.at(position - 1));
    for (int idx = position - 2; idx >= 0; --idx) {
        CBaseSect *s = m_sezioni.at(idx);
        if (isTop(s) != level)
            continue;
        const int t = tipoOf(s);
        if (t == 21)
            return s;
        // Plenums and junctions do not part a section from its fan, but any other section on the
        // same level does. For a coil at position 3, the row fan, plenum, coil finds the fan,
        // while fan, filter, coil finds none.
        if (t == 16 || t == 24 || t == 25)
            continue;
        return nullptr;
    }
    return nullptr;
}

double COffer::GetBranchValue(int quantity, int position) const
{
    double supply = 0;
    double ret = 0;
    switch (quantity) {
    case 1: supply = Velgas; ret = m_velRipresa; break;
    case 2: supply = Portata; ret = Portatarip; break;
    case 3: supply = Alt1; ret = Alt1Rip; break;
    case 4: supply = Altezza; ret = AltezzaRip; break;
    // Quantity 5 is the branch itself, 0 for supply and 1 for return. It goes through the same
    // choice as the sizes, and MarkBranchSections uses it to ask where a section belongs.
    case 5: supply = 0; ret = 1; break;
    case 6: supply = Base; ret = Baserip; break;
    default: return 0;
    }
    const int n = m_sezioni.size();
    const bool sizes = quantity == 3 || quantity == 4 || quantity == 6;
    if (sizes) {
        if (MISUREFISSATE == 0 && !m_bEsecutivo && GetOptionValue(QStringLiteral("DIMINTERNEDABATTERIA")) == 0)
            supply = quantity == 6 ? BASE2 : ALTEZZA2;
        if (m_bLivelloSuperiore && FIANCO == 0 && position >= 1 && position <= n - 1) {
            // On stacked levels the size follows the level. For an upper section both candidates
            // become the return size, so neither the exchange below nor the branch choice can hand
            // it a supply size.
            if (isTop(m_sezioni.at(position - 1)))
                supply = ret;
            else
                ret = quantity == 3 ? Alt1 : quantity == 4 ? Altezza : Base;
        }
    }
    // Exchanged once here, so the rest of the method can reason as if the supply were not
    // inverted.
    if (INVERTIMANDATA && (PosRipresa != -1 || m_bLivelloSuperiore))
        std::swap(supply, ret);

    // Without a return start GetSezione(-1) yields the last section. Every valid position is then
    // greater than PosRipresa, and the level alone decides between the two values.
    CBaseSect *x = GetSezione(PosRipresa);
    if (!x || position == 99 || position > n)
        return supply;
    if (position == -1 || position == -2)
        return ret;
    if (position < 1)
        return supply; // no section there: the supply value
    const bool level = isTop(m_sezioni.at(position - 1));
    if (IsRipresaSeparate())
        return level ? ret : supply;

    // A wheel that does not lie horizontally, or a static recovery whose accessory 186 has the
    // value 500, changes which branch the sections ahead of the joining one belong to.
    bool special = false;
    const int tx = tipoOf(x);
    if (tx == 23) {
        const auto *wheel = dynamic_cast<const qv::RotaryWheelOrientation *>(x);
        special = wheel && !wheel->IsRuotaOrizzontale();
    } else if (tx == 22) {
        special = x->GetValAccessorio(186) == 500;
    }
    // In a one-level unit with PosRipresa 2 and no special recovery, positions 1 and 2 lie on the
    // return. Position 3, the joining section itself, and all later ones lie on the supply.
    if (position > PosRipresa)
        return level ? ret : supply;
    if (level)
        return special ? ret : supply;
    if (!special)
        return ret;
    return Verticale ? ret : supply;
}

qint16 COffer::GetBaseAt(int position) const
{
    // The width looks at the position and at whether the unit stands on two
    // levels (not at an inverted supply). The supply's width is the one last
    // chosen, unless the sizes are fixed or executive.
    const qint16 supply = MISUREFISSATE == 0 && !m_bEsecutivo && GetOptionValue(QStringLiteral("DIMINTERNEDABATTERIA")) == 0
        ? BASE2
        : Base;
    // The return branch of a unit on one level (in line, or side by side
    // with the supply) has a width of its own: the sections in front of the
    // joining section (1-based positions up to its 0-based index, as for the
    // other branch sizes) and the return branch as a whole (-1, -2) take the
    // return width. A unit on two levels in one casing (stacked, or upright
    // with the return over the supply) has one width for both levels (the
    // sizing gives Baserip the unit's Base): every section of either level,
    // the bar, the modules and the casing take it, so that no section is
    // laid out wider than the casing around it.
    const bool twoLevels = FIANCO == 0 && (m_bLivelloSuperiore || Verticale);
    const bool ownReturnWidth = !twoLevels;
    const bool returnSide = PosRipresa != -1
        && ((position >= 1 && position <= PosRipresa) || position == -1 || position == -2);
    if (returnSide && ownReturnWidth)
        return Baserip;
    return supply;
}

int COffer::GetUsableAltezzaAt(int position) const
{
    // In this construction the upper level gets what the machine height leaves over. A machine
    // height of 2000, a supply height of 1000, an offset of 40 and no extra give 2000 - 1000 - 40
    // - 40 = 920.
    if (m_tipoCostruzione == 1) {
        const CBaseSect *s = position >= 1 && position <= m_sezioni.size() ? m_sezioni.at(position - 1) : nullptr;
        if (position == -1 || isTop(s) || (Verticale && position <= PosRipresa)) {
            const double o = GetProfileOffset();
            return int(AltezzaMacchina - GetAltezzaAt(99) - o - EXTRAINFOMAC3 - o);
        }
    }
    return GetAltezzaAt(position);
}

int COffer::GetNetBaseAt(int position) const
{
    const int t = m_spessorePannello;
    // A width of 1000 with panels of 50 and an offset of 40 gives 100 + 1000 - 80 = 1020. Profile
    // type 1 takes the two panel thicknesses off again, leaving 920.
    int v = 2 * t + GetBaseAt(position) - 2 * GetProfileOffset();
    if (m_profilo5 == 1)
        v -= 2 * t;
    return v;
}

int COffer::GetNetAltezzaAt(int position) const
{
    const double o = GetProfileOffset();
    if (position == 555 && VanoTecnico == 50)
        return int(HVANO - 2 * o);
    const int t = m_spessorePannello;
    double v = 2.0 * t + GetAltezzaAt(position) - 2 * o;
    // Unlike the width, the height loses only one panel thickness with profile type 1: 100 + 1000
    // - 80 - 50 = 970 for the same numbers. Position 555 stands for the technical compartment,
    // which has a height of its own.
    if (m_profilo5 == 1)
        v -= t;
    return int(v);
}

double COffer::GetOuterBaseAt(int position) const
{
    return double(GetBaseAt(position)) + 2.0 * m_spessorePannello;
}

double COffer::GetOuterAltezzaAt(int position) const
{
    if (position == 555 && VanoTecnico == 50)
        return HVANO;
    double h = double(GetAltezzaAt(position)) + 2.0 * m_spessorePannello;
    // One casing around two levels: each level gives up one profile offset, and the lower one
    // gains the extra profile height. With a height of 1000, panels of 50, an offset of 40 and an
    // extra of 30, the upper level measures 1060 and the lower 1090.
    if (m_tipoCostruzione == 1 && m_bLivelloSuperiore && FIANCO == 0 && PosRipresa != -1) {
        h -= GetProfileOffset();
        const CBaseSect *s = position >= 1 && position <= m_sezioni.size() ? m_sezioni.at(position - 1) : nullptr;
        const bool lower = position == 99 || (s && !isTop(s));
        if (position >= 0 && lower && !(Verticale && position <= PosRipresa))
            h += m_profilo2;
    }
    return h;
}

int COffer::SetPortataAt(int portata, int position)
{
    if (position == 99) {
        Portata = portata;
        return portata;
    }
    if (position == -1 || position == -2) {
        Portatarip = portata;
        return portata;
    }
    // A section position: both the section and the joining section must exist.
    const CBaseSect *s = position >= 1 && position <= m_sezioni.size() ? m_sezioni.at(position - 1) : nullptr;
    const CBaseSect *x = PosRipresa >= 0 ? GetSezione(PosRipresa) : nullptr;
    // Nothing is stored without both sections, yet the flow is returned all the same, so the
    // result does not tell whether it was taken.
    if (!s || !x)
        return portata;
    const bool wheel = tipoOf(x) == 23;
    const bool level = isTop(s);
    if (position >= PosRipresa)
        (level != wheel ? Portata : Portatarip) = portata;
    else
        (level ? Portatarip : Portata) = portata;
    return portata;
}

bool COffer::IsRipresaSeparate() const
{
    if (!m_bLivelloSuperiore)
        return false;
    const CBaseSect *x = GetSezione(PosRipresa);
    // True for two levels without a mixing box or recovery between them, the case in which
    // RenumSection puts the return start on the last lower section.
    return x && !isMixOrRecovery(tipoOf(x));
}

int COffer::GetLevelSplitPos() const { return PosRipresa != -1 ? PosRipresa : MandataTopEnd; }
int COffer::GetLevelSplitPosLower() const { return PosRipresa != -1 ? PosRipresa : MandataLowerEnd; }
// This and the getters below turn 0-based indexes into 1-based positions. Without a return start
// most of them answer -1; with one, an absent range of -1 comes out as 0, so callers meet both
// values for "none".
int COffer::GetMandataTopStart() const { return PosRipresa == -1 ? -1 : MandataTopStart + 1; }
int COffer::GetMandataTopEnd() const { return PosRipresa == -1 ? -1 : MandataTopEnd + 1; }
int COffer::GetRipresaTopStart() const { return PosRipresa == -1 ? -1 : RipresaTopStart + 1; }

int COffer::GetRipresaTopEnd() const
{
    if (PosRipresa == -1)
        return -1;
    return Verticale ? 1 : RipresaTopEnd + 1;
}

int COffer::GetMandataLowerStart() const
{
    if (PosRipresa == -1)
        return 1;
    return Verticale ? -1 : MandataLowerStart + 1;
}

int COffer::GetMandataLowerEnd() const { return PosRipresa == -1 ? -1 : MandataLowerEnd + 1; }
int COffer::GetRipresaLowerStart() const { return PosRipresa == -1 ? -1 : RipresaLowerStart + 1; }
int COffer::GetLowerEnd() const { return PosRipresa == -1 ? MandataLowerEnd + 1 : RipresaLowerEnd + 1; }

bool COffer::IsRowStart(const CBaseSect *section) const
{
    CBaseSect *s = const_cast<CBaseSect *>(section);
    // The membership test compares pointers only and comes first, so a null pointer or a
    // composite's member, neither of which stands in the row, is not asked anything.
    return m_sezioni.contains(s) && s->IsRowStart();
}

bool COffer::IsRowEnd(const CBaseSect *section) const
{
    CBaseSect *s = const_cast<CBaseSect *>(section);
    return m_sezioni.contains(s) && s->IsRowEnd();
}

void COffer::MarkBranchSections(int branch)
{
    // An inverted supply flips the opening side but not the return mark: branch 1 normally gives
    // side 1, and side 0 when inverted.
    const quint8 side = quint8((branch != 0) != INVERTIMANDATA);
    if (PosRipresa == -1 && !(m_bLivelloSuperiore && !Verticale)) {
        for (CBaseSect *s : std::as_const(m_sezioni)) {
            s->m_bRipresa = 0;
            s->m_bAperturaRipresa = side;
        }
        return;
    }
    for (int i = 0; i < m_sezioni.size(); ++i) {
        CBaseSect *s = m_sezioni.at(i);
        // Joining sections touch both branches and are left out of the choice. The one at the
        // return start takes its mark at the end, from the branch being marked.
        if (isMixOrRecovery(tipoOf(s)))
            continue;
        if (int(GetBranchValue(5, i + 1)) == branch) {
            s->m_bRipresa = quint8(branch != 0);
            s->m_bAperturaRipresa = side;
        }
    }
    if (CBaseSect *x = GetSezione(PosRipresa))
        x->m_bRipresa = quint8(branch != 0);
}

void COffer::ClearSezioniTop(COffer &unit)
{
    for (CBaseSect *s : std::as_const(unit.m_sezioni))
        s->m_bSopra = 0;
    unit.m_bLivelloSuperiore = false;
}

bool COffer::IsHumidifierSection(const CBaseSect *section)
{
    const int t = tipoOf(section);
    return t == 17 || t == 18 || t == 19;
}

bool COffer::IsCoilSection(const CBaseSect *section, bool withElectric)
{
    if (!section)
        return false;
    const int t = tipoOf(section);
    return (t >= 1 && t <= 4) || t == 29 || (withElectric && t == 5);
}

int COffer::GetTotalOuterBase() const
{
    const double w = GetOuterBaseAt(99);
    if (!FIANCO)
        return int(w);
    // Side by side, two casings add up. With a width of 1000 and panels of 50 the outer width is
    // 1100; a series template shares one pair of panel thicknesses and gives 2200 - 100 = 2100,
    // any other unit adds the return's own outer width.
    if (PosRipresa != -1)
        return m_bSerieTemplate ? int(2 * w - 2 * m_spessorePannello) : int(w + GetOuterBaseAt(-1));
    return (m_bLivelloSuperiore || Verticale) ? int(2 * w) : int(w);
}

// ============================================================================
// return-branch heights, module order, predicates
// ============================================================================

bool COffer::OnReturnLevel(const CBaseSect *s) const
{
    return (Verticale && s->m_nPosizione <= PosRipresa) || (m_bLivelloSuperiore && isTop(s));
}

int COffer::CalcAltezzeRipresa(CBaseSect *coil)
{
    // The return branch has heights of its own only when the option is on and the unit has two
    // levels; in all other cases it copies the supply.
    if (OTTIMIZZAHRIPRESA == 0 || FIANCO || (!Verticale && !m_bLivelloSuperiore)) {
        Alt1Rip = Alt1;
        AltezzaRip = Altezza;
        return 0;
    }
    double b = GetPortataAt(-1);
    bool returnCoil = false;
    bool anyCoil = false;
    bool returnFan = false;
    bool returnFilter = false;
    for (const CBaseSect *s : std::as_const(m_sezioni)) {
        const int t = tipoOf(s);
        const bool onReturn = OnReturnLevel(s);
        if (IsCoilSection(s, false)) {
            anyCoil = true;
            if (onReturn) {
                returnCoil = true;
                if (const auto *c = dynamic_cast<const qv::CoilHeight *>(s))
                    b = std::max(b, c->GetPORT());
            }
        }
        if (t == 21 && onReturn)
            returnFan = true;
        if ((t == 9 || t == 11 || t == 12) && onReturn)
            returnFilter = true;
    }
    Alt1Rip = Alt1;
    const double supply = Portata;

    if (returnCoil) {
        auto *coilValues = dynamic_cast<qv::CoilHeight *>(coil);
        // The height is reduced only if the return flow, or the largest flow of a coil on that
        // level, is below 90 % of the supply. With a supply of 10000, a flow of 9500 keeps the
        // supply's coil height.
        if (!(0.9 * supply > b && b > 0)) {
            if (coil) {
                if (coilValues)
                    coilValues->SetALT(Alt1Rip);
                AltezzaRip = Altezza;
            }
            return 0;
        }
        const double area = MAXVELAIR * 3600.0 * Baserip / 1000.0;
        if (!(area > 0)) {
            // No face area or no velocity limit: no coil height can be sized,
            // the return branch keeps the supply heights.
            AltezzaRip = Altezza;
            return 0;
        }
        const double h = b / area * 1000.0;
        // Rounds up to the next step of 40, and an exact multiple moves up too. With MAXVELAIR 2.5
        // and Baserip 1000 the area is 9000; a flow of 5400 needs 600, which gives (15 + 1) * 40 =
        // 640.
        const int f = (int(std::trunc(h / 40.0)) + 1) * 40;
        auto resize = [&](CBaseSect *s) {
            auto *c = dynamic_cast<qv::CoilHeight *>(s);
            if (!c)
                return;
            const bool onReturn = (Verticale && s->m_nPosizione <= PosRipresa) || (m_bLivelloSuperiore && isTop(s));
            const int alt = c->GetALT();
            // A coil within one step of the target keeps its height: for 640, heights from 600 to
            // 680 stay. The exception is a coil lower than the full supply height when that is the
            // target. Alt1Rip must still hold the supply value here, so it is replaced only after
            // the coils are resized.
            if (onReturn && (f - 40 > alt || alt > f + 40 || (alt < Alt1Rip && f == Alt1Rip))) {
                c->SetALT(qint16(f));
                c->SetRanghi(0);
            }
        };
        if (coil) {
            resize(coil);
        } else {
            // Called without a coil, the method leaves calculated coils alone, because a new
            // height would make their results invalid.
            for (CBaseSect *s : std::as_const(m_sezioni))
                if (IsCoilSection(s, false) && !s->IsCalcolata())
                    resize(s);
        }
        Alt1Rip = qint16(f);
        AltezzaRip = qint16(std::trunc(f + GetCoilCasingAllowance(nullptr, -1) - 2.0 * GetProfileOffset()
                                       + EXTRAYRIPRESA));
        return 0;
    }

    const double r = GetPortataAt(-1);
    // No coil on the return level. Above 80 % of the supply flow the height is divided by 1.5,
    // with 305 added for filters but never more than the supply height: 1200 gives 800, or 1105
    // with a filter.
    if (r > 0 && r > 0.8 * supply) {
        int h;
        if (Altezza <= 500)
            h = Altezza;
        else if (returnFilter)
            h = std::min(int(std::trunc(Altezza / 1.5)) + 305, int(Altezza));
        else
            h = int(std::trunc(Altezza / 1.5));
        // Minimum heights, 450 in general and 520 with a return fan. Each applies only when the
        // supply itself is higher than that, so the return cannot outgrow it through these
        // minimums.
        if (Altezza > 450) {
            h = std::max(h, 450);
            AltezzaRip = qint16(h);
        }
        if (returnFan && Altezza > 520) {
            h = std::max(h, 520);
            AltezzaRip = qint16(h);
        }
        if (anyCoil || FUORITUTTO == 0)
            Alt1Rip = qint16(int(std::trunc(Alt1 / 1.5 / 40.0)) * 40 + 40);
        AltezzaRip = qint16(std::trunc(h + EXTRAYRIPRESA));
    } else {
        if (anyCoil || FUORITUTTO == 0)
            Alt1Rip = qint16((Alt1 / 80 + 1) * 40);
        // With little return air, half the supply height is enough, but not below 450: 1200 gives
        // 600 and 800 gives 450, each plus the extra.
        AltezzaRip = qint16(std::trunc(std::max(int(std::trunc(Altezza * 0.5)), 450) + EXTRAYRIPRESA));
    }
    return 0;
}

void COffer::BuildModuleLists()
{
    // The lists hold pointers into m_moduli. They must be built again whenever modules are added,
    // removed or moved, since the list may then relocate its elements.
    m_moduliOrdinati.clear();
    m_moduliOrdinatiTutti.clear();
    m_moduliRamo1.clear();
    m_moduliRamo2.clear();
    m_reverseRamo1 = m_reverseRamo2 = m_ramoCorrente = false;

    const int count = m_moduli.size();
    // Technical compartments are the last entries of m_moduli: with six modules and one
    // compartment, indexes 0 to 4 are ordinary modules. Compartments enter only the list of all
    // modules.
    const int firstCompartment = VanoTecnico != 0 ? count - m_numVaniTecnici : count;
    auto sideFlag = [](const CBaseSect *s) { return s && s->m_bAperturaRipresa != 0; };

    if (PosRipresa == -1 || Verticale) {
        for (int k = 0; k < count; ++k) {
            infoPannelliSezione *m = &m_moduli[k];
            m_moduliOrdinatiTutti.append(m);
            if (k >= firstCompartment)
                continue;
            m_moduliOrdinati.append(m);
            const CBaseSect *first = m->sezioni.isEmpty() ? nullptr : m->sezioni.first();
            // A module without sections goes to the first branch, as does one whose first section
            // carries the side flag.
            if (!first || sideFlag(first))
                m_moduliRamo1.append(m);
            else
                m_moduliRamo2.append(m);
        }
        return;
    }

    auto addTo = [](QList<infoPannelliSezione *> &list, bool &reverse, infoPannelliSezione *m) {
        list.append(m);
        for (CBaseSect *s : std::as_const(m->sezioni)) {
            if (tipoOf(s) != 21)
                continue;
            // The direction of a fan decides whether its branch is listed backwards. With several
            // fans in a branch, the last one met counts.
            if (const auto *fan = dynamic_cast<const qv::FanDirection *>(s))
                reverse = fan->GetDirectionFlag();
        }
    };
    for (int k = 0; k < firstCompartment && k < count; ++k) {
        infoPannelliSezione *m = &m_moduli[k];
        bool withFlag = false;
        bool withoutFlag = false;
        for (const CBaseSect *s : std::as_const(m->sezioni)) {
            if (sideFlag(s))
                withFlag = true;
            else
                withoutFlag = true;
        }
        // A module whose sections lie on both sides enters both branches, and so does one without
        // sections. Such a module appears twice in the ordered lists.
        if (!withoutFlag || withFlag)
            addTo(m_moduliRamo1, m_reverseRamo1, m);
        if (!withFlag || withoutFlag)
            addTo(m_moduliRamo2, m_reverseRamo2, m);
    }
    auto appendBranch = [this](const QList<infoPannelliSezione *> &list, bool reverse) {
        for (int i = 0; i < list.size(); ++i) {
            infoPannelliSezione *m = list.at(reverse ? list.size() - 1 - i : i);
            m_moduliOrdinati.append(m);
            m_moduliOrdinatiTutti.append(m);
        }
    };
    appendBranch(m_moduliRamo1, m_reverseRamo1);
    appendBranch(m_moduliRamo2, m_reverseRamo2);
    for (int k = std::max(firstCompartment, 0); k < count; ++k)
        m_moduliOrdinatiTutti.append(&m_moduli[k]);
}

void COffer::LoadPanelValues()
{
    const int values[6] = {5, 6, 3, 4, 19, 20};
    for (int i = 0; i < 6; ++i)
        m_panelValues[i] = GetInfoPannello(SpessorePannelli, values[i]);
    m_panelValues[6] = 0;
    m_panelValues[7] = 0;
}

void COffer::AssignComponentPages(const QList<qint32> &pageStarts)
{
    for (cip1 &entry : m_pagine) {
        for (int i = 0; i < pageStarts.size(); ++i) {
            // The page is the index of the first start beyond the row. With starts 40 and 80, row
            // 10 is on page 0 and row 40 on page 1. The unsigned comparison turns a start of -1
            // into the largest number, so it lies beyond every row; an entry past all starts keeps
            // its page.
            if (quint32(pageStarts.at(i)) > quint32(entry.riga)) {
                entry.pagina = i;
                break;
            }
        }
    }
}

double COffer::GetCoilCasingAllowance(CBaseSect *section, int position) const
{
    if (!section && position != 99 && position != -1)
        return 0;
    // With panels of 50 a standard unit gets 100, a section of kind 3 gets 250 and any other 150.
    // A null section is accepted for the whole-branch positions only; the return height is
    // computed that way.
    const double twice = 2.0 * m_spessorePannello;
    if (m_bStandard)
        return twice;
    return twice + (tipoOf(section) == 3 ? 150.0 : 50.0);
}

bool COffer::IsPlenumLike(CBaseSect *section)
{
    if (!section)
        return false;
    switch (tipoOf(section)) {
    case 1:
    case 7:
    case 8:
    case 22:
    case 23:
    case 24:
        return true;
    case 6:
        // A section of kind 6 counts too, unless its accessory 26 has the value 63.
        return section->GetValAccessorio(26) != 63;
    default:
        return false;
    }
}

bool COffer::IsFilterSection(const CBaseSect *section)
{
    const int t = tipoOf(section);
    return t == 9 || t == 10 || t == 11 || t == 12 || t == 14;
}

int COffer::IsUltimoTrattamento(CBaseSect *section) const
{
    auto treatment = [](const CBaseSect *s) { return IsCoilSection(s, true) || IsHumidifierSection(s); };
    if (!treatment(section))
        return 0;
    const int position = section->m_nPosizione;
    // The loop has no bound of its own; it ends because FindSezioneAfter gives null at the end of
    // the row or of the upper supply level. Reaching that without meeting another coil or
    // humidifier makes this section the last treatment.
    for (int n = 1;; ++n) {
        const CBaseSect *s = FindSezioneAfter(position, n);
        if (!s)
            return 1;
        if (treatment(s))
            return 0;
    }
}

bool COffer::IsPrimoTrattamento(CBaseSect *section) const
{
    auto treatment = [](const CBaseSect *s) { return IsCoilSection(s, true) || IsHumidifierSection(s); };
    if (!treatment(section))
        return false;
    const int position = section->m_nPosizione;
    for (int n = 1; n <= position - 1; ++n) {
        const CBaseSect *s = FindSezioneBefore(position, n);
        // The null test is needed because the search stops giving sections at the start of the
        // upper return level, while n still runs on.
        if (s && treatment(s))
            return false;
    }
    return true;
}

double COffer::GetSporgenzaTetto()
{
    return GetOptionValue(QStringLiteral("SPORGENZATETTO"));
}

// ============================================================================
// formulas
// ============================================================================

// The variables between "@" take their values, those between "?" read -1;
// one pass over the text per mark, in its order. No text when a mark is
// not closed (the user is told).
std::optional<QString> COffer::substituteFormulaMarks(const QString &formula, CBaseSect *section)
{
    // With A worth 3.5, "@A@*2+?B?" becomes "3.5*2+?B?" in the first pass and "3.5*2+-1" in the
    // second. Names are kept as strings of their own because the source text changes between the
    // passes.
    QString text = formula;
    QVarLengthArray<std::pair<QString, QString>, 8> values; // name -> its text, asked once per formula
    for (const QChar mark : {QLatin1Char('@'), QLatin1Char('?')}) {
        if (!text.contains(mark))
            continue;
        const QString source = text;
        QString out;
        out.reserve(source.size() + 16);
        qsizetype at = 0;
        while (at < source.size()) {
            const qsizetype a = source.indexOf(mark, at);
            if (a < 0) {
                out += QStringView(source).mid(at);
                break;
            }
            const qsizetype b = source.indexOf(mark, a + 1);
            if (b < 0) {
                AfxMessageBox(UserText(3430123, QStringLiteral("Error evaluating variable in formula %1")).arg(out + source.mid(at)),
                              MB_OK);
                return std::nullopt;
            }
            out += QStringView(source).mid(at, a - at);
            if (mark == QLatin1Char('@')) {
                // A name is asked once per formula, however often it stands in it.
                const QStringView name = QStringView(source).mid(a + 1, b - a - 1);
                const auto known = std::find_if(values.cbegin(), values.cend(),
                                                [&name](const auto &v) { return v.first == name; });
                if (known != values.cend()) {
                    out += known->second;
                } else {
                    const QString key = name.toString();
                    values.append({key, FormatTrimmedNumber(section ? section->GetParametro(key) : GetVariableValue(key), 4)});
                    out += values.back().second;
                }
            } else {
                out += QLatin1String("-1");
            }
            at = b + 1;
        }
        text = out;
    }
    return text;
}

const QString &COffer::formulaNumberText(double value)
{
    const quint64 bits = std::bit_cast<quint64>(value);
    // A small cache with one slot per hash of the bit pattern; a colliding value simply overwrites
    // the slot. The null test is needed because an unused slot may hold the bits of 0.0. The
    // reference stays good only until the slot is reused, so callers copy the text at once.
    auto &slot = m_formulaNumberTexts[(bits ^ (bits >> 29) ^ (bits >> 47)) % m_formulaNumberTexts.size()];
    if (slot.second.isNull() || slot.first != bits)
        slot = {bits, FormatTrimmedNumber(value, 4)};
    return slot.second;
}

double COffer::EvaluateFormula(const QString &formula, CBaseSect *section)
{
    // An empty formula is worth 0, and one with an unclosed mark -999, after the user has been
    // told.
    if (formula.isEmpty())
        return 0;
    // The variables between "@" take their values, those between "?" read -1;
    // one pass over the text, in its order.
    // A text without "?" marks is split at its "@" variables once and kept;
    // the values are put into the kept pieces on each evaluation.
    QString text;
    // A copy (shared data): a variable may evaluate formulas of its own, which
    // may add to the kept pieces.
    std::optional<FormulaPieces> pieces;
    // Only texts without "?" marks are kept: a kept text needs no look for them.
    auto known = m_formulaPieces.constFind(formula);
    if (known == m_formulaPieces.cend() && !formula.contains(QLatin1Char('?'))) {
        FormulaPieces split;
        bool paired = true;
        qsizetype at = 0;
        for (;;) {
            const qsizetype a = formula.indexOf(QLatin1Char('@'), at);
            if (a < 0)
                break;
            const qsizetype b = formula.indexOf(QLatin1Char('@'), a + 1);
            if (b < 0) {
                paired = false;
                break;
            }
            // Each piece is the literal text ahead of a variable and the variable's name.
            // "@A@*2+@B@" gives the pairs "" with A and "*2+" with B, and an empty tail.
            split.parts.append({formula.mid(at, a - at), formula.mid(a + 1, b - a - 1)});
            at = b + 1;
        }
        // A formula with an unclosed mark is not kept. It goes to substituteFormulaMarks on every
        // evaluation, which reports it.
        if (paired) {
            split.tail = formula.mid(at);
            // A simple limit on memory: at 8192 formulas the whole store is dropped and fills
            // again with those in use.
            if (m_formulaPieces.size() >= 8192)
                m_formulaPieces.clear();
            known = m_formulaPieces.insert(formula, split);
        }
    }
    if (known != m_formulaPieces.cend())
        pieces = known.value();
    if (pieces) {
        text.reserve(formula.size() + 8 * pieces->parts.size());
        // The names are views into the local copy of the pieces, which outlives this list, so no
        // name is copied.
        QVarLengthArray<std::pair<QStringView, QString>, 8> values; // name -> its text, asked once per formula
        for (const auto &[literal, name] : std::as_const(pieces->parts)) {
            text += literal;
            const auto seen = std::find_if(values.cbegin(), values.cend(),
                                           [&name](const auto &v) { return v.first == name; });
            if (seen != values.cend()) {
                text += seen->second;
                continue;
            }
            values.append({QStringView(name),
                           formulaNumberText(section ? section->GetParametro(name) : GetVariableValue(name))});
            text += values.back().second;
        }
        text += pieces->tail;
    } else {
        std::optional<QString> substituted = substituteFormulaMarks(formula, section);
        if (!substituted)
            return -999.0;
        text = std::move(*substituted);
    }
    // Removed after the substitution, so a leading "=" that came in with a value goes as well.
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);
    m_lastFormulaText = text;

    // The evaluator of the computation under way, else one of its own.
    CFormulaParser local;
    CFormulaParser *shared = CFormulaEvaluation::Idle();
    CFormulaParser &parser = shared ? *shared : local;
    // Made once and kept. Its answers capture this unit, so it must not be used beyond the unit's
    // life.
    if (!m_formulaContext)
        m_formulaContext = std::make_unique<qv::UnitFormulaContext>(FormulaAnswers());
    parser.m_pSection = m_formulaContext->ForSection(section);
    quint16 errorPosition = 0;
    QString errorText;
    const double value = parser.Calculation(text, errorPosition, errorText);
    // The evaluator may be shared, so it must not keep a pointer to this section after the call.
    parser.m_pSection = nullptr;
    return value;
}

qv::FormulaUnitAnswers COffer::FormulaAnswers()
{
    qv::FormulaUnitAnswers a;
    a.posizione = [](CBaseSect *s) { return s->m_nPosizione; };
    a.tipo = [](CBaseSect *s) { return s->GetTipo(); };
    a.omega = [](CBaseSect *s, int side) { return s->GetOmega(side); };
    a.isIspezione = [](CBaseSect *s, int v) { return s->IsIspezione(v); };
    a.isPlain = [](CBaseSect *s) { return s->IsPlainSection(); };
    a.isPriceable = [](CBaseSect *s, int v) { return s->IsPriceable(v); };
    a.valAccessorio = [](CBaseSect *s, int id) { return s->GetValAccessorio(id); };
    a.typeName = [](CBaseSect *s, bool offerLanguage) { return CBaseSect::GetTypeName(s, offerLanguage ? 1 : 0); };
    a.idOfferRighe = [this] { return IDOfferRighe; };
    a.addBillLine = [](CBaseSect *s, const elemdistbase &e) { s->m_aDistinta.append(e); };
    a.numSezioni = [this] { return GetNumSezioni(); };
    // Negative indexes are turned away here because GetSezione would read -1 and -2 as the last
    // and the first section.
    a.sezione = [this](int index) { return index >= 0 ? GetSezione(index) : nullptr; };
    a.after = [this](int position, int n) { return FindSezioneAfter(position, n); };
    a.before = [this](int position, int n) { return FindSezioneBefore(position, n); };
    a.primoTrattamento = [this](CBaseSect *s) { return IsPrimoTrattamento(s); };
    a.ultimoTrattamento = [this](CBaseSect *s) { return IsUltimoTrattamento(s); };
    a.tempoLamiera = [this](const QString &code, double value, int n) {
        return CalcTempoLamiera(code, value, n, nullptr);
    };
    a.silencerQuantity = [](CBaseSect *s, double quantity) {
        if (s_silencerQuantity)
            s_silencerQuantity(s, quantity);
    };
    // A stored formula prices dampers and separators from their lists.
    a.prezzoCameraMiscela = [this](Currency &price, int &width, int &height, int material, int kind, int &pieces,
                                   double &weight, double &multiplier, qint16 &flag) {
        // A unit without the extras interface answers -1, which is how a missing price is told
        // from a price of 0.
        auto *extras = dynamic_cast<qv::UnitExtras *>(m_unitAccess.get());
        price = extras ? extras->GetPrezzoCameraMiscela(height, width, material, kind, pieces, weight, multiplier, flag)
                       : Currency(-1, 0);
    };
    // The damper material's row, keyed by the unit's damper material: its
    // code prefix, name text and group for a formula-priced damper.
    a.cipValueStr = [this](const QString &key, int n) {
        bool ok = false;
        // A key that is not a number finds no row: the text is then empty, and the number below is
        // -1.
        const int k = key.toInt(&ok);
        return ok ? GetCipValueStr(k, n) : QString();
    };
    a.cipValueD = [this](const QString &key, int n) {
        bool ok = false;
        const int k = key.toInt(&ok);
        return ok ? GetCipValueD(k, n) : -1.0;
    };
    a.damperCipKey = [this] { return QString::number(MATSERRANDE); };
    // Not available yet: the pressure side of a section and the damper texts
    // of the production drawings (AddDrawingText).
    return a;
}

// ============================================================================
// small helpers of the unit object
// ============================================================================

Currency COffer::GetExtraPrezziTotal()
{
    Currency total;
    // Besides the total this appends rows to m_riepilogoPrezzi, so a second call without clearing
    // that list would show the extras twice. A total of zero adds no row.
    for (const ExtraPrezzo &e : std::as_const(m_extraPrezzi))
        total += Currency::fromDouble(e.prezzo.toDouble() * e.quantita);
    if (total != Currency()) {
        riepilogo row;
        row.idGruppo = 367035;
        row.importo1 = total;
        m_riepilogoPrezzi.append(row);
    }
    if (VanoTecnico != 0) {
        // A negative compartment price means that it is not known, and it makes the whole total
        // unknown instead of being added as a small deduction.
        if (m_prezzoVano < Currency())
            return Currency(-1, 0);
        total += m_prezzoVano;
        riepilogo row;
        row.idGruppo = 356065;
        row.importo1 = m_prezzoVano;
        m_riepilogoPrezzi.append(row);
    }
    return total;
}

QString COffer::GetExtraPrezzoText(int index, int kind) const
{
    if (index < 0 || index >= m_extraPrezzi.size())
        return QString();
    const ExtraPrezzo &e = m_extraPrezzi.at(index);
    // Kind 0 is the description, -1 the quantity and anything else the price. A price of zero
    // prints as empty text.
    if (kind == 0)
        return e.descrizione;
    if (kind == -1)
        return FormatTrimmedNumber(e.quantita, 2);
    if (e.prezzo == Currency())
        return QString();
    return FormatCurrencyWithSymbol(GetCurrencySymbol(), e.prezzo);
}

void COffer::DrawSezioneMarker(QPainter *dc, int left, int top, int right, int bottom, CBaseSect *section,
                               int position, int limit, int topLine)
{
    Q_UNUSED(top);
    if (!dc || !section)
        return;
    // Upper sections, sections without m_bFlagPlenum and templates of kind 2 carry no marker.
    if (isTop(section) || !section->m_bFlagPlenum || (m_bTemplate && m_tipoTemplate == 2))
        return;
    const QImage &image = section->IsCalcolata() ? (section->IsModified2() ? m_bmpSectWarning : m_bmpSectOk)
                                                 : (section->IsModified() ? m_bmpSectKoL : m_bmpSectKo);
    const int middle = left + int(std::floor((right - left) / 2.0));
    QRect box;
    if ((Verticale && position - 1 > PosRipresa) || (m_bSplit && position <= m_posSplit) || m_bLivelloSuperiore)
        box = QRect(middle - 6, topLine + 3, 12, 13);
    else if (m_posSplit != -1 && position <= m_posSplit)
        box = QRect(middle - 10, bottom + 3, 20, 13);
    else
        box = QRect(middle - 6, std::min(section->m_rcPicture.top(), limit) - 16, 12, 13);
    // Remembered even when the picture could not be loaded, so the place is known although nothing
    // is drawn.
    m_lastMarkerRect = box;
    if (!image.isNull())
        dc->drawImage(box, image);
}

double COffer::GetPosQuote(const QString &name, int pos, int serie) const
{
    for (const PosQuota &q : std::as_const(s_posQuote))
        if (q.nome == name && q.pos == pos && q.serie == serie)
            return q.posX;
    return -1;
}

void COffer::LoadTempoImballo()
{
    m_tempoImballo = 0;
    if (s_machinesConnection.isEmpty() || !QSqlDatabase::contains(s_machinesConnection))
        return;
    // The second argument keeps Qt from opening the connection: a closed database leaves the time
    // at 0.
    QSqlDatabase db = QSqlDatabase::database(s_machinesConnection, false);
    if (!db.isOpen())
        return;
    QList<QSqlRecord> rows;
    if (qv::masterRowsOnFile(db, QStringLiteral("SELECT TEMPOIMBALLO FROM MACCHINE WHERE IDMACCHINA = ?"), {IDMacchina}, rows)
        && !rows.isEmpty())
        m_tempoImballo = rows.first().value(0).toDouble();
}

void COffer::SetGridRowText(CCoreGrid &grid, const QString &label, const QString &value, bool bold, int row,
                            int mode)
{
    // The data grid keeps values only; the bold 8-point font of the two cells
    // belongs to the printout's cell styles.
    Q_UNUSED(bold);
    grid.SetValueRange(row, 3, qv::CutText(label, 40));
    // The value goes to column 18 in mode 2 and to column 13 in any other; the label is cut to 40
    // characters.
    grid.SetValueRange(row, mode == 2 ? 18 : 13, value);
}

void COffer::SetGridRowFromGlossary(CCoreGrid &grid, int textId, const QString &value, bool bold, int row, int mode)
{
    const QString text = PrintLanguage().GetText(textId);
    grid.SetValueRange(row, 3, text);
    SetGridRowText(grid, text, value, bold, row, mode);
}

void COffer::SetGridRowNumber(CCoreGrid &grid, int textId, double value, bool bold, int row, int mode)
{
    SetGridRowText(grid, PrintLanguage().GetText(textId), FormatTrimmedNumber(value, 2), bold, row, mode);
}

// ---- drawing ------------------------------------------------------------------

namespace {
COffer::UnitPainter &unitPainter()
{
    static COffer::UnitPainter painter;
    return painter;
}
} // namespace

void COffer::SetUnitPainter(UnitPainter painter)
{
    unitPainter() = std::move(painter);
}

int COffer::DrawUnit(QPainter *dc, const QRect &band)
{
    // Kept for CalcTopDrawingLength, which measures the sections from the same left edge as the
    // last drawing.
    m_nLastDrawLeft = band.left();
    const UnitPainter &painter = unitPainter();
    return painter ? painter(*this, dc, band) : 0;
}

int COffer::DrawUnitCad()
{
    const UnitPainter &painter = unitPainter();
    if (!painter)
        return 0;
    // Clears the CAD flag when the method is left, also by an exception from the painter;
    // otherwise the next ordinary drawing would run in CAD mode. The flag goes back to false, not
    // to its former value.
    struct Flag {
        bool &f;
        explicit Flag(bool &flag) : f(flag) { f = true; }
        ~Flag() { f = false; }
    } cad(m_bDisegnoCad);
    return painter(*this, nullptr, QRect());
}

double COffer::CalcTopDrawingLength()
{
    if (m_sezioni.isEmpty() || PosRipresa < 0)
        return 0.0;
    double length = 0.0;
    const int end = std::min<int>(PosRipresa, int(m_sezioni.size()));
    for (int i = 0; i < end; ++i) {
        CBaseSect *s = m_sezioni.at(i);
        if (!s)
            continue;
        // Called without a painter, so only the returned width is used. Upper sections ahead of
        // the return start add to the length and lower ones take away: 500 above and 300 below
        // give 200.
        const int width = s->DrawPicture(nullptr, m_nLastDrawLeft, 10, 0, 110, false);
        length += s->m_bSopra ? width : -width;
    }
    return length;
}

void COffer::LoadCoilSettings()
{
    ModoDbm = GetOptionValue(QStringLiteral("MODODBM")) == 1 ? 1 : 0;
    // The table gives the main results only.
    RisultatiDbmEstesi = ModoDbm == 1 ? 0 : 1;
    IdMacchinaBatterie = NumeroMacchina > 0 ? NumeroMacchina : -1;
    // Cleared before the database is looked at, so a unit without a size or with a closed database
    // does not keep the coefficients of the previous size.
    for (double &c : CoeffDpAriaBEA)
        c = 0.0;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen() || NumeroMacchina <= 0)
        return;
    // The coil drops of the size: cooling (503) and heating (511) terms by
    // degree.
    QList<QSqlRecord> rows;
    if (!qv::masterRowsOnFile(db, QStringLiteral("SELECT COEFF, GRADO, TIPODATO FROM COEFFICIENTIPRESSVAR WHERE IDMODELLO = ? AND "
                                           "TIPODATO IN (503, 511) AND GRADO BETWEEN 0 AND 2"),
                        {NumeroMacchina}, rows))
        return;
    for (const QSqlRecord &r : std::as_const(rows)) {
        // Three cooling terms come first, then three heating terms, each from degree 2 down to 0:
        // cooling degree 2 goes to index 0, heating degree 0 to 3 + 2 - 0 = 5. Rows for the same
        // term add up.
        const int base = r.value(2).toInt() == 503 ? 0 : 3;
        CoeffDpAriaBEA[base + 2 - r.value(1).toInt()] += r.value(0).toDouble();
    }
}
