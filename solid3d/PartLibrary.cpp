// The templates of the part library. Every solid is made of boxes (and
// cylinders for the round parts), sized by the template's parameters; the
// local frames are those the builders' placements expect.

#include "solid3d/PartLibrary.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv::solid3d {

namespace {

using Values = QHash<QString, double>;

// A box from a corner, its sizes clamped to a small positive value so that
// a zero size still makes a solid.
TopoDS_Shape boxAt(double x, double y, double z, double dx, double dy, double dz)
{
    const double e = 0.01;
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), std::max(dx, e), std::max(dy, e), std::max(dz, e)).Shape();
}

double v(const Values &p, const char *name) { return p.value(QString::fromLatin1(name), 0.0); }

PartTemplate make(const QString &name, const QStringList &params, std::function<TopoDS_Shape(const Values &)> build,
                  const Values &defaults = {})
{
    PartTemplate t;
    t.name = name;
    t.parameters = params;
    t.defaults = defaults;
    t.build = std::move(build);
    return t;
}

// The section size of a frame or omega profile from its name: "P140-2500L"
// is a 40 mm profile.
double profileSize(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^P\\d(\\d\\d)"));
    const QRegularExpressionMatch m = re.match(name);
    return m.hasMatch() ? m.captured(1).toDouble() : 40.0;
}

QList<PartTemplate> fixedTemplates()
{
    QList<PartTemplate> t;
    // Coil: its face BASE x ALT, its depth SPESSORE (the placement turns the
    // local x across the module, y up and z along it).
    const QStringList coil{QStringLiteral("BASE"), QStringLiteral("ALT"), QStringLiteral("SPESSORE"),
                           QStringLiteral("LENATTSX"), QStringLiteral("LENATTDX"), QStringLiteral("LENCOLLSX"),
                           QStringLiteral("LENCOLLDX"), QStringLiteral("DIAMCOLLSX"), QStringLiteral("DIAMCOLLDX"),
                           QStringLiteral("IX"), QStringLiteral("IY"), QStringLiteral("POSXCSX"),
                           QStringLiteral("POSYCSX"), QStringLiteral("QUOTAD"), QStringLiteral("SPALLA_ALTO"),
                           QStringLiteral("SPALLA_BASSO"), QStringLiteral("PIASTRA_CURVE")};
    const auto coilShape = [](const Values &p) {
        return boxAt(0, 0, 0, v(p, "BASE"), v(p, "ALT"), v(p, "SPESSORE"));
    };
    t << make(QStringLiteral("BATTERIA"), coil, coilShape);
    t << make(QStringLiteral("BATTERIAEL"),
              {QStringLiteral("BASE"), QStringLiteral("ALT"), QStringLiteral("SPESSORE"),
               QStringLiteral("SPALLA_ALTO"), QStringLiteral("SPALLA_BASSO"), QStringLiteral("PIASTRA_CURVE")},
              coilShape);
    const QStringList sep{QStringLiteral("TELR"), QStringLiteral("TELL"), QStringLiteral("TELUP"),
                          QStringLiteral("TELDOWN"), QStringLiteral("PASSO"), QStringLiteral("SPESSORE"),
                          QStringLiteral("ALT"), QStringLiteral("BASE")};
    const auto packShape = [](const Values &p) {
        const double w = v(p, "TELL") + v(p, "BASE") + v(p, "TELR");
        const double h = v(p, "TELDOWN") + v(p, "ALT") + v(p, "TELUP");
        return boxAt(0, 0, 0, w, h, v(p, "SPESSORE"));
    };
    // The separator's blades from its origin, its frame round them (the
    // lower one below the origin: its placement lifts it by TELDOWN).
    t << make(QStringLiteral("SepPVC"), sep, [](const Values &p) {
        const double w = v(p, "TELL") + v(p, "BASE") + v(p, "TELR");
        const double h = v(p, "TELDOWN") + v(p, "ALT") + v(p, "TELUP");
        return boxAt(0, -v(p, "TELDOWN"), 0, w, h, v(p, "SPESSORE"));
    });
    t << make(QStringLiteral("UmPacco"),
              {QStringLiteral("BASE"), QStringLiteral("ALT"), QStringLiteral("SPESSORE"), QStringLiteral("TELUP"),
               QStringLiteral("TELDOWN"), QStringLiteral("TELL"), QStringLiteral("TELR")},
              packShape);
    t << make(QStringLiteral("Sil"), {QStringLiteral("LEN"), QStringLiteral("ALT"), QStringLiteral("SETTO")},
              [](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), v(p, "ALT"), v(p, "SETTO")); });
    t << make(QStringLiteral("VENT"),
              {QStringLiteral("LALTO"), QStringLiteral("LARGHEZZA"), QStringLiteral("LARGHEZZATOT"),
               QStringLiteral("LHORZ"), QStringLiteral("DIAMETRO"), QStringLiteral("IXFORI"), QStringLiteral("IYFORI"),
               QStringLiteral("POSXALBERO"), QStringLiteral("POSYALBERO"), QStringLiteral("LBOCCA"),
               QStringLiteral("ABOCCA"), QStringLiteral("Q1"), QStringLiteral("QUOTAF")},
              [](const Values &p) {
                  // Along, across and up as the fan's placement stands it.
                  return boxAt(0, 0, 0, v(p, "LHORZ"), v(p, "LARGHEZZATOT"), v(p, "LALTO"));
              });
    t << make(QStringLiteral("MOTORE"), {QStringLiteral("LEN"), QStringLiteral("HALBERO"), QStringLiteral("LALBERO")},
              [](const Values &p) {
                  const double d = std::max(2 * v(p, "HALBERO"), 1.0);
                  return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(d / 2, d / 2, 0), gp::DZ()), d / 2,
                                                  std::max(v(p, "LEN"), 0.01))
                      .Shape();
              });
    t << make(QStringLiteral("SLITTA"),
              {QStringLiteral("LSLITTA"), QStringLiteral("PSLITTA"), QStringLiteral("ALTSLITTA"),
               QStringLiteral("PERNO")},
              [](const Values &p) { return boxAt(0, 0, 0, v(p, "LSLITTA"), v(p, "PSLITTA"), v(p, "ALTSLITTA")); });
    // Fan accessories: the inlet grille, a square of its length.
    t << make(QStringLiteral("RETE"), {QStringLiteral("LEN")},
              [](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), v(p, "LEN"), 5); });
    // Plate pack: the square of its side turned on its corner, its corner
    // at the origin and its centre on x (the diagonal from 0 along x, from
    // -half to half along y), its length along z.
    t << make(QStringLiteral("PIASTRE"), {QStringLiteral("LENREC"), QStringLiteral("LATOREC")}, [](const Values &p) {
        const double s = std::max(v(p, "LATOREC"), 0.01), d = s * M_SQRT1_2;
        gp_Trsf turn;
        turn.SetRotation(gp::OZ(), M_PI / 4);
        gp_Trsf shift;
        shift.SetTranslation(gp_Vec(d, -d, 0));
        return BRepBuilderAPI_Transform(boxAt(0, 0, 0, s, s, v(p, "LENREC")), shift * turn, true).Shape();
    });
    t << make(QStringLiteral("ROTATIVO"),
              {QStringLiteral("SPESSORE"), QStringLiteral("DIAMETRO"), QStringLiteral("TELAIO")},
              [](const Values &p) {
                  // The casing square (TELAIO, the wheel's side) centred on
                  // the wheel's axis, its thickness along z.
                  const double side = std::max(v(p, "TELAIO"), v(p, "DIAMETRO"));
                  return boxAt(-side / 2, -side / 2, 0, side, side, v(p, "SPESSORE"));
              });
    t << make(QStringLiteral("SERRANDA"),
              {QStringLiteral("LSERR"), QStringLiteral("HSERR"), QStringLiteral("CASSA"), QStringLiteral("SPALLALEFT"),
               QStringLiteral("SPALLARIGHT"), QStringLiteral("SPALLATOP"), QStringLiteral("SPALLABOTTOM")},
              [](const Values &p) { return boxAt(0, 0, 0, v(p, "LSERR"), v(p, "HSERR"), v(p, "CASSA")); });
    t << make(QStringLiteral("GIUNTOAV"),
              {QStringLiteral("HGIUNTO"), QStringLiteral("LGIUNTO"), QStringLiteral("SPESGIUNTO")},
              [](const Values &p) {
                  return boxAt(0, 0, 0, v(p, "HGIUNTO"), v(p, "LGIUNTO"), v(p, "SPESGIUNTO"));
              });
    // A rail of the base frame: its length along x, its height up, its
    // width across.
    t << make(QStringLiteral("BASAMENTO"), {QStringLiteral("LEN"), QStringLiteral("ALT"), QStringLiteral("LARG")},
              [](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), v(p, "ALT"), v(p, "LARG")); });
    return t;
}

// Templates whose name carries a size: frame profiles, omega profiles,
// corners, panels and doors, filters.
bool sizedTemplate(const QString &name, PartTemplate &out)
{
    static const QRegularExpression frame(QStringLiteral("^P1\\d\\d-\\d+[LHP]$"));
    static const QRegularExpression omega(QStringLiteral("^P[2-9]\\d\\d-\\d+$"));
    static const QRegularExpression corner(QStringLiteral("^A[A-Z]*\\d+-\\d+$"));
    static const QRegularExpression panel(QStringLiteral("^(PANN|DOOR)\\d+_(\\d+)$"));
    if (frame.match(name).hasMatch()) {
        const double s = profileSize(name);
        out = make(name, {QStringLiteral("LEN"), QStringLiteral("LATO")},
                   [](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), v(p, "LATO"), v(p, "LATO")); },
                   {{QStringLiteral("LATO"), s}});
        return true;
    }
    if (omega.match(name).hasMatch()) {
        const double s = profileSize(name);
        // An omega along its length (x), its face of the profile's size
        // across (y), half of it deep (z).
        out = make(name, {QStringLiteral("LEN")},
                   [s](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), s, s * 0.5); });
        return true;
    }
    if (corner.match(name).hasMatch()) {
        out = make(name, {QStringLiteral("LATO")}, [](const Values &p) {
            const double s = v(p, "LATO");
            return boxAt(0, 0, 0, s, s, s);
        }, {{QStringLiteral("LATO"), 60.0}});
        return true;
    }
    if (const QRegularExpressionMatch m = panel.match(name); m.hasMatch()) {
        const double t = m.captured(2).toDouble();
        out = make(name, {QStringLiteral("LEN"), QStringLiteral("ALT"), QStringLiteral("CODICE")},
                   [t](const Values &p) { return boxAt(0, 0, 0, v(p, "LEN"), v(p, "ALT"), t); });
        return true;
    }
    return false;
}

} // namespace

TopoDS_Shape Box(double dx, double dy, double dz) { return boxAt(0, 0, 0, dx, dy, dz); }

QString TemplateName(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).completeBaseName();
}

const PartTemplate *FindTemplate(const QString &name)
{
    static const QList<PartTemplate> fixed = fixedTemplates();
    for (const PartTemplate &t : fixed)
        if (t.name == name)
            return &t;
    // The sized ones are made once per name and kept.
    static QHash<QString, PartTemplate> sized;
    if (auto it = sized.constFind(name); it != sized.constEnd())
        return &it.value();
    PartTemplate t;
    if (!sizedTemplate(name, t)) {
        // A filter template of the library's FILTRI folder: its cells and
        // its frame (the feature "TELAIO").
        if (name.isEmpty())
            return nullptr;
        static const QStringList filters{QStringLiteral("PIEG"), QStringLiteral("TASCHE"), QStringLiteral("ASSOLUTO"),
                                         QStringLiteral("CARBONE"), QStringLiteral("ROTOLO"), QStringLiteral("CELLE")};
        if (!filters.contains(name))
            return nullptr;
        t = make(name,
                 {QStringLiteral("SPESSORE"), QStringLiteral("ALT"), QStringLiteral("BASE"), QStringLiteral("TELX"),
                  QStringLiteral("TELY"), QStringLiteral("TELZ")},
                 [](const Values &p) {
                     // The cells from the origin; a frame larger than the
                     // cells stands round them, as much on either side.
                     const double w = std::max(v(p, "BASE"), v(p, "TELX")), h = std::max(v(p, "ALT"), v(p, "TELY"));
                     return boxAt(-(w - v(p, "BASE")) / 2, -(h - v(p, "ALT")) / 2, 0, w, h, v(p, "SPESSORE"));
                 });
    }
    return &*sized.insert(name, t);
}

} // namespace qv::solid3d
