// The XML description of the unit (see UnitXml.h).

#include "production/UnitXml.h"

#include "core/DbFailure.h"

#include "core/Language.h"
#include "core/XmlOutput.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "offer/UnitFigures.h"
#include "platform/Paths.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFileInfo>

namespace qv::production {

namespace {

// Describes one air handling unit as an XML file: offer data, overall sizes and weight, then a
// section for each module that is in use and not closed, with its six faces and their openings.
// WriteUnitXml walks the unit and hands each face to WriteFaceOpenings, which writes through the
// small box and opening helpers. All of them share one XmlOutput, where attributes are added
// before the element that carries them and each opened element must be closed in turn. The file
// counts as written only once the final commit succeeds.
QString f0(double v) { return QString::asprintf("%.0f", v); }
QString f1(double v) { return QString::asprintf("%.1f", v); }

// The position is the face number that also indexes pareteAttiva and pareti, so the order must not
// change.
const char *const kFaceNames[6] = {"Front", "Right", "Back", "Left", "Top", "Bottom"};

// The module's net width: its own when set, else the unit's.
double netWidth(const COffer &offer, const infoPannelliSezione &m)
{
    return m.larghezza > 0 ? m.larghezza : offer.GetNetBaseAt(99);
}

// The numbers arrive as ready text, which leaves the choice of decimals to the caller. The element
// has no content; its three attributes have to be added before it is written.
void writeBox(XmlOutput &xml, const QString &name, const QString &x, const QString &y, const QString &z,
              const QString &prefix)
{
    // Added x, y, z: the file shows z, y, x. "POS" takes capital axes,
    // "Dim" small ones.
    const bool capital = prefix == QLatin1String("POS");
    xml.AddAttribute(prefix + QLatin1Char(capital ? 'X' : 'x'), x);
    xml.AddAttribute(prefix + QLatin1Char(capital ? 'Y' : 'y'), y);
    xml.AddAttribute(prefix + QLatin1Char(capital ? 'Z' : 'z'), z);
    xml.WriteElement(name, QString());
}

void writeOpening(XmlOutput &xml, const QString &type, const QString &px, const QString &py, const QString &pz,
                  const QString &dx, const QString &dy, const QString &dz)
{
    xml.OpenElement(QStringLiteral("Opening"));
    xml.WriteElement(QStringLiteral("Type"), type);
    writeBox(xml, QStringLiteral("Position"), px, py, pz, QStringLiteral("POS"));
    writeBox(xml, QStringLiteral("Dimension"), dx, dy, dz, QStringLiteral("Dim"));
    xml.CloseElement();
}

// True when the unit stands on two levels: the return branch on top or
// sections above others.
bool stacked(COffer &offer)
{
    if (offer.Verticale)
        return true;
    // One section marked m_bSopra is enough; empty section slots are skipped.
    for (int i = 0; i < offer.GetNumSezioni(); ++i)
        if (const CBaseSect *s = offer.GetSezione(i); s && s->m_bSopra)
            return true;
    return false;
}

} // namespace

QString UnitXmlOfferCode(const COffer &offer)
{
    // Year 2024 and number 37 give "24-37"; the number is not padded, unlike in the sheet job
    // folder's name.
    return QStringLiteral("%1-%2").arg(int(offer.ANNO) - 2000).arg(int(offer.PROGR));
}

QString UnitXmlFileName(const COffer &offer)
{
    QString reference = offer.Riferimento;
    // Characters that Windows forbids in file names, and control characters, are replaced one for
    // one: "A/B:1" becomes "A_B_1". The reference inside the XML keeps its original text.
    for (QChar &c : reference) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    return UnitXmlOfferCode(offer) + QLatin1Char('-') + reference + QStringLiteral(".xml");
}

QString UnitXmlFolder()
{
    return qv::documentsFolder() + QStringLiteral("XML/");
}

// An active face is described panel by panel, an inactive one as a single opening over its whole
// area. The enclosing Face element is the caller's, so writing nothing here just leaves that
// element without openings.
void WriteFaceOpenings(XmlOutput &xml, COffer &offer, const infoPannelliSezione &M, int face)
{
    if (face < 0 || face >= 6)
        return;
    if (M.pareteAttiva[face]) {
        // An active face with no wall entry in the list writes nothing, rather than reading past
        // the end.
        if (face >= M.pareti.size())
            return;
        for (const svilPann &P : M.pareti.at(face).pannelli) {
            // Decided over the whole list before anything is written: a panel with a machining of
            // type 1 or 2 is described by its machinings and is not tested for being empty. A
            // panel with neither such a machining nor the empty state is solid and adds no
            // opening.
            bool machined = false;
            for (const lavPann &l : P.lavorazioni)
                machined = machined || l.tipo == 1 || l.tipo == 2;
            if (machined) {
                for (const lavPann &l : P.lavorazioni)
                    writeOpening(xml, l.tipo == 2 ? QStringLiteral("Rect") : QStringLiteral("Circular"), f1(l.d3),
                                 f1(l.d4), f1(0.0), f0(l.v6), f0(l.v7), f1(0.0));
            } else if (pann::bEmpty(P)) {
                writeOpening(xml, QStringLiteral("Rect"), f1(pann::posx(P)), f1(pann::posy(P)), f1(pann::posz(P)),
                             f0(pann::x(P)), f0(pann::y(P)), f1(0.0));
            }
        }
        return;
    }
    const double p = offer.GetProfileOffset();
    // Each face takes two of the module's three measures. With length 1000, net width 800, height
    // 700 and p 50, Front is 800 x 600, Right is 1000 x 600 and Top is 800 x 1000.
    const double width = face == 1 || face == 3 ? M.lunghezza : netWidth(offer, M);
    const double height = face == 4 || face == 5 ? M.lunghezza : M.altezza - 2 * p;
    writeOpening(xml, QStringLiteral("Rect"), f0(0), f0(0), f0(0), f0(width), f0(height), f0(0));
}

UnitXmlResult WriteUnitXml(COffer &u, const QString &folder)
{
    UnitXmlResult result;
    // An empty folder argument selects the default XML folder.
    const QString dir = folder.isEmpty() ? UnitXmlFolder() : folder;
    result.path = QDir(dir).filePath(UnitXmlFileName(u));
    XmlOutput xml(result.path);
    // Captures by reference and is built on demand, so the same text maker serves the failed open
    // and the failed commit, each with the writer's error at that moment.
    const auto refused = [&] {
        return UserText(3495000, QStringLiteral("Impossibile creare il file %1")).arg(QDir::toNativeSeparators(result.path))
            + QLatin1Char('\n') + qv::FileWriteFailureText(result.path, xml.ErrorString());
    };
    if (!xml.IsOpen()) {
        result.error = refused();
        return result;
    }
    const double p = u.GetProfileOffset();
    // Both attributes wait for the next element opened, so they must come before AHUProject.
    xml.AddAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    xml.AddAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("DornathAHUDefinition-V1.xsd"));
    xml.OpenElement(QStringLiteral("AHUProject"));
    xml.WriteElement(QStringLiteral("Id"), UnitXmlOfferCode(u));
    // Riferimento and RIFERIMENTO are two different members: this one describes the project and is
    // also used in the file name, the other describes the unit below.
    xml.WriteElement(QStringLiteral("Description"), u.Riferimento);
    xml.OpenElement(QStringLiteral("Unit"));
    xml.WriteElement(QStringLiteral("Id"), QString::number(u.POSMACCHINA));
    xml.WriteElement(QStringLiteral("Description"), u.RIFERIMENTO);
    xml.WriteElement(QStringLiteral("Quantity"), QString::number(u.NMACCHINE));
    xml.WriteElement(QStringLiteral("Unit_Length"), QString::number(u.GetLunghezzaMacchina()));
    // Both terms become 16-bit integers before the addition, so any fractions are dropped
    // separately: 1200.6 and 100.6 would give 1300, not 1301.
    const qint16 width = qint16(u.GetBaseAt(99)) + qint16(u.GetPanelThickness2x(-1));
    xml.WriteElement(QStringLiteral("Unit_Width"), QString::number(width));
    // On two levels the base height counts twice: a machine height of 2000 with a base of 120
    // gives 2240 instead of 2120.
    const int base = u.GetAltezzaBasamento();
    xml.WriteElement(QStringLiteral("Unit_Height"),
                     QString::number(u.AltezzaMacchina + base * (stacked(u) ? 2 : 1)));
    // The weight the information bar and the printout show: the sections
    // with the casing the price weighed (the running total alone may hold
    // the sections only, after a price).
    const double weight = qv::UnitWeightFigure(u);
    // A negative figure means that no weight is available, and the total is then calculated; zero
    // is accepted as it is.
    xml.WriteElement(QStringLiteral("Unit_Weight"), f0(weight >= 0 ? weight : u.CalcPesoTotale(true, false)));
    int index = 0;
    // The const view keeps the loop from detaching a shared Qt list.
    for (const infoPannelliSezione &M : std::as_const(u.m_moduli)) {
        if (!M.inUso || M.chiuso)
            continue;
        xml.OpenElement(QStringLiteral("Section"));
        // Counts the sections written, not the modules: if the second of three modules is skipped,
        // the others get Ids 1 and 2.
        xml.WriteElement(QStringLiteral("Id"), QString::number(++index));
        writeBox(xml, QStringLiteral("Position"), f0(M.posX), f0(M.posY), f0(M.posZ), QStringLiteral("POS"));
        // Length and net width exclude the profiles and get p added on both sides, whereas altezza
        // already includes them: length 1000 and p 50 give 1100.
        writeBox(xml, QStringLiteral("Dimension"), f0(M.lunghezza + 2 * p), f0(M.altezza),
                 f0(netWidth(u, M) + 2 * p), QStringLiteral("Dim"));
        writeBox(xml, QStringLiteral("Corner"), f0(p), f0(p), f0(p), QStringLiteral("Dim"));
        xml.WriteElement(QStringLiteral("Weight"), f0(M.peso));
        // All six faces are written, including those that turn out to have no openings.
        for (int face = 0; face < 6; ++face) {
            xml.OpenElement(QStringLiteral("Face"));
            xml.WriteElement(QStringLiteral("ID"), QString::fromLatin1(kFaceNames[face]));
            WriteFaceOpenings(xml, u, M, face);
            xml.CloseElement();
        }
        xml.CloseElement();
    }
    // Closes Unit, then AHUProject; both must be closed before the commit.
    xml.CloseElement();
    xml.CloseElement();
    // Written whole or not at all: a full disk leaves no empty file behind.
    if (!xml.Commit()) {
        result.error = refused();
        return result;
    }
    // Set only after the commit. On the failure returns ok is not set here, while path is already
    // filled and error holds the text.
    result.ok = true;
    return result;
}

} // namespace qv::production
