// The unit's two panel lists: one entry per exactly equal kind of panel
// (the list the price reads) and one per panel size within 0.1 mm and face
// (the panel bill and the printed list), each with its quantity, the walls
// its panels lie on and the ids of its panels ((module x 10 + wall) x 100 +
// panel, all from 0); the numbering of the standard panels among the
// sections' sheet parts and the article codes of the list entries.

#include "offer/Offer.h"

#include "core/Options.h"
#include "offer/CasingSort.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace {

QString faceLabel(int module, int wall) { return PannelloLabel::Faccia(module, wall); }

// The label the drawing writes on a panel: its face and its number on the wall from 1.
QString panelLabel(int module, int wall, int index) { return faceLabel(module, wall) + QString::number(index + 1); }

// The packing holds while the wall stays below 10 and the panel index below 100: module 2, wall 3,
// panel 7 gives (20 + 3) x 100 + 7 = 2307. GetCodicePannelloInLista takes the number apart again,
// so both must change together.
int panelId(int module, int wall, int index) { return (module * 10 + wall) * 100 + index; }

// One more panel of an entry on a wall: the face counts it, the entry keeps its id.
void countFace(PannelliDim &e, const QString &label, int id)
{
    QList<PannelloLabel> &faces = voce::facce(e);
    auto face = std::find_if(faces.begin(), faces.end(), [&label](const PannelloLabel &f) { return f.testo == label; });
    // codice serves here as the number of panels on the face and starts at 1. The id is appended
    // in both cases, so the ids keep the order in which the panels were counted.
    if (face != faces.end())
        ++face->codice;
    else
        faces.append(PannelloLabel{label, 1, QString()});
    voce::pannelli(e).append(id);
}

bool sameMachinings(const PannelliDim &e, const svilPann &p)
{
    // With equal sizes required, an entry that has further machinings does not match. The order of
    // the machinings does not matter.
    if (e.lavorazioni.size() != p.lavorazioni.size())
        return false;
    return std::all_of(p.lavorazioni.cbegin(), p.lavorazioni.cend(),
                       [&e](const lavPann &l) { return e.lavorazioni.contains(l); });
}

} // namespace

// Counts the wall's panels into the price list and returns their area, merged panels included. The
// list is not cleared here, so walls add up over several calls, and a wall passed twice is counted
// twice.
double COffer::AddPannelliToElenco(const infoPareteSezione &W, int module, int wallIndex)
{
    double area = 0;
    const QString label = faceLabel(module, wallIndex);
    for (int k = 0; k < W.pannelli.size(); ++k) {
        const svilPann &p = W.pannelli.at(k);
        // Empty panels are passed over but k still advances, so ids and labels keep the panel's
        // position in the wall.
        if (pann::bEmpty(p))
            continue;
        // Millimetres to square metres: 1000 x 2500 adds 2.5.
        area += pann::x(p) * pann::y(p) / 1000000.0;
        const int id = panelId(module, wallIndex, k);
        auto entry = std::find_if(m_elencoPannelliArray.begin(), m_elencoPannelliArray.end(),
                                  [&p](const PannelliDim &e) { return sameMachinings(e, p) && e.MatchesPannello(p); });
        if (entry != m_elencoPannelliArray.end()) {
            // The entry keeps the label, door data and code of the panel that opened it; a merged
            // panel adds its quantity, face and id.
            ++voce::quantita(*entry);
            countFace(*entry, label, id);
            continue;
        }
        PannelliDim e;
        e.FillFromPannello(p);
        e.etichetta = panelLabel(module, wallIndex, k);
        e.bDoor = pann::bDoor(p);
        e.doorType = pann::doorType(p);
        countFace(e, label, id);
        // A code is composed when the filled entry has none. Its third part is the one
        // GetCodiceGenPann reads back as a number, so the order of the parts matters.
        if (e.codice.isEmpty())
            e.codice = QStringLiteral("%1-%2-%3-%4")
                           .arg(qint64(e.matEsterno))
                           .arg(qint64(e.matInterno))
                           .arg(qint64(e.spessore))
                           .arg(qint64(e.isolamento));
        m_elencoPannelliArray.append(e);
    }
    return area;
}

void COffer::CalcElencoPannelliPerDimensione(int module)
{
    // A module index within range limits the list to that module; another value, such as -1, takes
    // them all. Emptying the list first also makes the numbering start at 1 again, as it goes by
    // the list's size.
    m_elencoPannelliPerDimensione.clear();
    const bool one = module >= 0 && module < m_moduli.size();
    for (int m = 0; m < m_moduli.size(); ++m) {
        if (one && m != module)
            continue;
        for (int w = 0; w < m_moduli.at(m).pareti.size(); ++w)
            AddPannelliPerDimensione(m_moduli[m].pareti[w], m, w);
    }
    // Sorted after the last wall, when the panels already carry their type numbers; these
    // therefore follow the order of modules and walls.
    qv::SortPannelliPerDimensione(m_elencoPannelliPerDimensione);
}

// The wall is passed writable because each non-empty panel gets the type number and text of its
// entry.
void COffer::AddPannelliPerDimensione(infoPareteSezione &W, int module, int wallIndex)
{
    // Continues the numbers of the walls before: with 4 entries in the list, the next new kind
    // becomes 5.
    int running = int(m_elencoPannelliPerDimensione.size()) + 1;
    const QString label = faceLabel(module, wallIndex);
    for (int k = 0; k < W.pannelli.size(); ++k) {
        svilPann &p = W.pannelli[k];
        if (pann::bEmpty(p))
            continue;
        const int id = panelId(module, wallIndex, k);
        const double code = std::trunc(pann::spessore(p));
        auto entry = std::find_if(
            m_elencoPannelliPerDimensione.begin(), m_elencoPannelliPerDimensione.end(), [&](const PannelliDim &e) {
                // The sizes are compared with those stored when the entry was opened, which
                // merging does not move: after 1000.0, a panel of 1000.08 joins and one of 1000.15
                // does not. The porthole counts as present or absent.
                if (e.spessore != code || std::fabs(e.luceX - pann::lucex(p)) > 0.1
                    || std::fabs(e.luceY - pann::lucey(p)) > 0.1 || e.bDoor != pann::bDoor(p)
                    || e.gruppo != pann::gruppo(p) || e.oblo != (pann::oblo(p) != 0))
                    return false;
                // The first face is that of the panel which opened the entry. Wall indexes 4 and 5
                // join an entry by the letter in that text; without a match they open their own.
                const QString first = e.etichette.isEmpty() ? QString() : e.etichette.first().testo;
                if (wallIndex == 4)
                    return first.contains(QLatin1Char('E'));
                if (wallIndex == 5)
                    return first.contains(QLatin1Char('F'));
                return true;
            });
        if (entry != m_elencoPannelliPerDimensione.end()) {
            ++voce::quantita(*entry);
            pann::numeroTipo(p) = voce::numeroTipo(*entry);
            pann::testo(p) = voce::testo(*entry);
            countFace(*entry, label, id);
            continue;
        }
        // The panel is numbered first and the entry copies number and text from it below, so later
        // matches hand on the same values.
        pann::numeroTipo(p) = running;
        pann::testo(p) = FormatCodicePannello(running);
        ++running;
        PannelliDim e;
        e.FillFromPannello(p);
        e.etichetta = panelLabel(module, wallIndex, k);
        e.gruppo = pann::gruppo(p);
        e.spessore = pann::spessore(p);
        voce::testo(e) = pann::testo(p);
        voce::numeroTipo(e) = pann::numeroTipo(p);
        countFace(e, label, id);
        m_elencoPannelliPerDimensione.append(e);
    }
}

void COffer::SetPannelliStd()
{
    for (PannelliDim &e : m_elencoPannelliArray)
        e.marcato = 1;
}

// One sequence from 1 runs through all modules and sections without restarting. Parts that fail a
// condition keep the id they had and use up no number.
void COffer::NumeraPannelliStd()
{
    int running = 1;
    for (const infoPannelliSezione &M : std::as_const(m_moduli)) {
        for (CBaseSect *s : M.sezioni) {
            if (!s)
                continue;
            for (CQuotaLamiera &part : s->m_aLamiere) {
                if (part.tipo != 2 || !part.prezzataCodice || part.valori.size() < 15 || !(part.Pezzi() > 0))
                    continue;
                part.id = running++;
            }
        }
    }
}

// In "10-10-42-3" the third part, 42, is looked up, and the general code is returned if its info 2
// is 0. A code with fewer than three parts or a third part that is no number comes back unchanged.
QString COffer::GetCodiceGenPann(const QString &code) const
{
    const QStringList parts = code.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return code;
    bool ok = false;
    const int panel = parts.at(2).trimmed().toInt(&ok);
    if (ok && GetInfoPannello(panel, 2) == 0)
        return QStringLiteral("GENPANN");
    return code;
}

bool COffer::IsPannelliInDistinta() const { return GetOptionValue(QStringLiteral("PANNELLIINDISTINTA")) != 0; }

// An empty label accepts all faces; count -1 takes the first panel found, otherwise the count-th
// from 1. The result is an empty string when the ids run out first.
QString COffer::GetCodicePannelloInLista(const PannelliDim &entry, const QString &label, int count) const
{
    int seen = 0;
    for (const qint32 number : entry.interi) {
        // Undoes panelId: 2307 gives module 2, wall (2307 - 2000) / 100 = 3 and panel 7.
        const int module = number / 1000;
        const int wallIndex = (number - module * 1000) / 100;
        const int index = number % 100;
        // An id of a module out of range ends the search, while one whose wall or panel is out of
        // range is just passed over and not counted.
        if (module < 0 || module >= m_moduli.size())
            break;
        const infoPannelliSezione &M = m_moduli.at(module);
        if (wallIndex >= M.pareti.size() || index >= M.pareti.at(wallIndex).pannelli.size())
            continue;
        if (!label.isEmpty() && faceLabel(module, wallIndex) != label)
            continue;
        ++seen;
        if (count == -1 || seen == count)
            return pann::testo(M.pareti.at(wallIndex).pannelli.at(index));
    }
    return QString();
}
