// The session of the solid-model generator: the part files, the module and
// unit assemblies in memory during a build, written as STEP at its end.

#include "solid3d/C3DInventor.h"

#include "core/Language.h"
#include "offer/PanelFields.h"
#include "solid3d/PartLibrary.h"
#include "solid3d/WallPlacement.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_StepModelType.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_MaterialTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

// The box of a part that could not be made, in the interface language.
QString partFailedText(const QString &path)
{
    return qv::UiText(3525003, QStringLiteral("Impossibile creare la parte %1")).arg(QDir::toNativeSeparators(path));
}

// The placements' quarter and half turns, exact: turns of 1.57075 and 3.1415
// rad would lean every turned part by 0.05 mm a metre, a coil 600 mm deep
// 0.06 mm into the fan that stands against it.
constexpr double kQuarter = M_PI / 2;
constexpr double kHalf = M_PI;
const char *const kFoam = "POLIURETANO";
constexpr double kFoamDensity = 40.0;   // kg/m3

// A placement of the builders' tables: a translation, then turns in the
// order given, each turning the placement as it stands (its translation
// too). The tables' frame has x along the module, y across it and z up.
struct Place {
    gp_Trsf m;
    Place() = default;
    Place(double x, double y, double z) { m.SetTranslation(gp_Vec(x, y, z)); }
    Place &rot(const gp_Ax1 &axis, double a)
    {
        gp_Trsf r;
        r.SetRotation(axis, a);
        m.PreMultiply(r);
        return *this;
    }
    // A turn of the part about its own origin, the translation kept (the
    // module frame's own profiles).
    Place &own(const gp_Ax1 &axis, double a)
    {
        gp_Trsf r;
        r.SetRotation(axis, a);
        m.Multiply(r);
        return *this;
    }
    Place &rx(double a) { return rot(gp::OX(), a); }
    Place &ry(double a) { return rot(gp::OY(), a); }
    Place &rz(double a) { return rot(gp::OZ(), a); }
};

TCollection_ExtendedString ext(const QString &s) { return TCollection_ExtendedString(s.toUtf8().constData(), true); }
Handle(TCollection_HAsciiString) ascii(const char *s) { return new TCollection_HAsciiString(s); }

Handle(TDocStd_Document) newDocument()
{
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    return doc;
}

void closeDocument(Handle(TDocStd_Document) &doc)
{
    if (!doc.IsNull())
        XCAFApp_Application::GetApplication()->Close(doc);
    doc.Nullify();
}

// The temporary name a file is written under before it is renamed in.
QString writingPath(const QString &path) { return path + QStringLiteral(".writing"); }

// Writes a document as STEP AP214 in mm under its temporary name; false
// (and no temporary file) when it cannot be written.
bool writeTemporary(const Handle(TDocStd_Document) &doc, const QString &path)
{
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    STEPCAFControl_Writer w;
    w.SetNameMode(true);
    w.SetMaterialMode(true);
    w.SetColorMode(false);
    if (!w.Transfer(doc, STEPControl_AsIs))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = writingPath(path);
    QFile::remove(tmp);
    if (w.Write(QFile::encodeName(tmp).constData()) != IFSelect_RetDone || !QFileInfo(tmp).isFile()) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Renames a written temporary file into place; false when the earlier file
// cannot be replaced (the earlier file then stays).
bool renameIn(const QString &path)
{
    const QString tmp = writingPath(path);
    if (QFileInfo(path).isDir())
        return false;
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    return QFile::rename(tmp, path);
}

// A document written under its temporary name, then renamed into place.
bool writeDocument(const Handle(TDocStd_Document) &doc, const QString &path)
{
    if (!writeTemporary(doc, path))
        return false;
    if (!renameIn(path)) {
        QFile::remove(writingPath(path));
        return false;
    }
    return true;
}

void setFoam(const Handle(XCAFDoc_MaterialTool) &mt, const TDF_Label &label)
{
    mt->SetMaterial(label, ascii(kFoam), ascii("insulation"), kFoamDensity, ascii("density"),
                    ascii("POSITIVE_RATIO_MEASURE"));
}

// One part: its solid and its product name, and whether it is foamed.
struct Part {
    TopoDS_Shape shape;
    QString product;
    bool foam = false;
};

bool writePart(const QString &path, const Part &part)
{
    Handle(TDocStd_Document) doc = newDocument();
    Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    const TDF_Label l = st->AddShape(part.shape, false);
    TDataStd_Name::Set(l, ext(part.product));
    if (part.foam)
        setFoam(XCAFDoc_DocumentTool::MaterialTool(doc->Main()), l);
    const bool ok = writeDocument(doc, path);
    closeDocument(doc);
    return ok;
}

bool readPart(const QString &path, Part &part)
{
    STEPCAFControl_Reader r;
    r.SetNameMode(true);
    if (r.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone)
        return false;
    Handle(TDocStd_Document) doc = newDocument();
    bool ok = false;
    if (r.Transfer(doc)) {
        Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free;
        st->GetFreeShapes(free);
        if (free.Length() >= 1) {
            part.shape = st->GetShape(free.Value(1));
            ok = !part.shape.IsNull();
        }
    }
    closeDocument(doc);
    return ok;
}

struct Occurrence {
    QString path;
    gp_Trsf place;
    QString name;
    bool component = false;   // a section's part (not the casing's)
};

struct ModuleAssembly {
    int number = 0;
    double width = 0;    // across the module: the tables' y runs back from it
    gp_Trsf place;
    QString name;        // "modulo_01"
    QString path;
    QList<Occurrence> parts;
};

} // namespace

namespace {

// Where a module's frame starts along it (after the junction it shares).
double start(const MyModule &R) { return std::clamp(R.giunzione, 0.0, R.lunghezza / 2); }

// The face size of an omega profile part ("P240-2500": 40 mm).
double omegaSize(const QString &name)
{
    const double v = name.mid(2, 2).toDouble();
    return v > 0 ? v : 40.0;
}

// The thickness of the panels on a wall of the module: the omega profiles
// stand behind them.
double panelDepth(const MyModule &R, int face)
{
    double t = 0;
    for (const svilPann &p : R.pannelli)
        if (pann3d::faccia(p) == face)
            t = std::max(t, double(pann::spessore(p)));
    return t;
}

// The module's room inside its walls: along each axis (x, y, z) from the
// end walls', floor's and near side's panels (or the frame's members where
// a wall has none) to the other walls'.
struct Room {
    double lo[3], hi[3];
};

Room roomOf(const MyModule &R)
{
    double tp[6] = {0, 0, 0, 0, 0, 0};
    for (const svilPann &p : R.pannelli)
        if (pann3d::faccia(p) >= 0 && pann3d::faccia(p) < 6)
            tp[pann3d::faccia(p)] = std::max(tp[pann3d::faccia(p)], double(pann::spessore(p)));
    const double f = R.profilo;
    Room r;
    r.lo[0] = start(R) + std::max(tp[0], f);
    r.hi[0] = R.lunghezza - std::max(tp[2], f);
    r.lo[1] = std::max(tp[5], f);
    r.hi[1] = R.altezza - std::max(tp[4], f);
    r.lo[2] = std::max(tp[1], f);
    r.hi[2] = R.larghezza - std::max(tp[3], f);
    return r;
}

// Clips [lo, lo + size] to [a, b]; false when nothing is left.
bool clip(double &lo, double &size, double a, double b)
{
    const double hi = std::min(lo + size, b);
    lo = std::max(lo, a);
    size = hi - lo;
    return size > 0.5;
}

} // namespace

struct C3DInventor::Impl {
    bool connected = false;
    bool batch = false;
    QString unitName;
    QMap<int, ModuleAssembly> modules;   // by module number
    QHash<QString, Part> parts;          // by file path
    Handle(TDocStd_Document) transaction;
    double profileSize = 40.0;           // the frame members of the module being built

    // The part of a file: made now, or read back from an earlier build.
    const Part *part(const QString &path, bool foam)
    {
        if (auto it = parts.constFind(path); it != parts.constEnd())
            return &it.value();
        Part p;
        if (!readPart(path, p))
            return nullptr;
        p.product = QFileInfo(path).completeBaseName();
        p.foam = foam;
        return &*parts.insert(path, p);
    }
};

C3DInventor::C3DInventor() : d(std::make_unique<Impl>())
{
    // The kernel's own reports of each transfer go nowhere but failures.
    static const bool quiet = [] {
        const Message_SequenceOfPrinters &printers = Message::DefaultMessenger()->Printers();
        for (Message_SequenceOfPrinters::Iterator it(printers); it.More(); it.Next())
            it.Value()->SetTraceLevel(Message_Fail);
        return true;
    }();
    Q_UNUSED(quiet);
}

C3DInventor::~C3DInventor()
{
    closeDocument(d->transaction);
}

QString C3DInventor::StepPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.endsWith(QLatin1String(".ipt"), Qt::CaseInsensitive) || p.endsWith(QLatin1String(".iam"), Qt::CaseInsensitive))
        p = p.left(p.size() - 4) + QStringLiteral(".step");
    return p;
}

// ---- the session -------------------------------------------------------------------

qint16 C3DInventor::Connect(void *application)
{
    m_application = application;
    if (m_outputFolder.isEmpty() || !QDir().mkpath(m_outputFolder))
        return 3;
    d->connected = true;
    return 0;
}

qint16 C3DInventor::SetBatchMode(bool begin, bool keepClosed)
{
    if (!m_outputFolder.isEmpty())
        QDir().mkpath(m_outputFolder);
    if (begin) {
        QDir(m_outputFolder + QStringLiteral("/OldVersions")).rmdir(QStringLiteral("."));
        d->modules.clear();
        d->parts.clear();
        closeDocument(d->transaction);
        // The build is one command of the unit's document.
        d->transaction = newDocument();
        d->transaction->SetUndoLimit(1);
        d->transaction->NewCommand();
        d->batch = true;
        return 1;
    }
    if (!d->batch)
        return 1;
    d->batch = false;
    if (m_failure != 0 || keepClosed) {
        // A failed build writes nothing: the files of an earlier build stay.
        if (!d->transaction.IsNull())
            d->transaction->AbortCommand();
        closeDocument(d->transaction);
        d->modules.clear();
        return 1;
    }
    // Every section's part inside its module's room; one that cannot be is
    // named to the user and left out.
    FitComponents();
    // The module assemblies, each a file of its own, then the unit of them.
    Handle(TDocStd_Document) unit = newDocument();
    Handle(XCAFDoc_ShapeTool) ust = XCAFDoc_DocumentTool::ShapeTool(unit->Main());
    Handle(XCAFDoc_MaterialTool) umt = XCAFDoc_DocumentTool::MaterialTool(unit->Main());
    const TDF_Label unitLabel = ust->NewShape();
    TDataStd_Name::Set(unitLabel, ext(d->unitName));
    // The set is written under temporary names first; only when every file
    // of it is written are they renamed in, so that a failed write leaves
    // the earlier set on disk as it was.
    bool ok = true;
    QStringList written;
    for (const ModuleAssembly &m : std::as_const(d->modules)) {
        const auto fill = [this, &m](const Handle(XCAFDoc_ShapeTool) &st, const Handle(XCAFDoc_MaterialTool) &mt) {
            const TDF_Label asmLabel = st->NewShape();
            TDataStd_Name::Set(asmLabel, ext(m.name));
            QHash<QString, TDF_Label> labels;
            for (const Occurrence &o : m.parts) {
                const Part &p = d->parts.value(o.path);
                TDF_Label l = labels.value(o.path);
                if (l.IsNull()) {
                    l = st->AddShape(p.shape, false);
                    TDataStd_Name::Set(l, ext(p.product));
                    if (p.foam)
                        setFoam(mt, l);
                    labels.insert(o.path, l);
                }
                const TDF_Label c = st->AddComponent(asmLabel, l, TopLoc_Location(o.place));
                TDataStd_Name::Set(c, ext(o.name));
            }
            return asmLabel;
        };
        if (ok) {
            Handle(TDocStd_Document) doc = newDocument();
            Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
            fill(st, XCAFDoc_DocumentTool::MaterialTool(doc->Main()));
            st->UpdateAssemblies();
            ok = writeTemporary(doc, m.path);
            if (ok)
                written << m.path;
            closeDocument(doc);
        }
        const TDF_Label inUnit = fill(ust, umt);
        const TDF_Label c = ust->AddComponent(unitLabel, inUnit, TopLoc_Location(m.place));
        TDataStd_Name::Set(c, ext(m.name));
    }
    ust->UpdateAssemblies();
    const QString unitPath = m_outputFolder + QLatin1Char('/') + d->unitName + QStringLiteral(".step");
    if (ok && QFileInfo(unitPath).isDir())
        ok = false;
    if (ok) {
        ok = writeTemporary(unit, unitPath);
        if (ok)
            written << unitPath;
    }
    closeDocument(unit);
    // Every target must take its new file before any is renamed in.
    for (const QString &path : std::as_const(written))
        if (ok && QFileInfo::exists(path) && !QFileInfo(path).isFile())
            ok = false;
    if (ok)
        for (const QString &path : std::as_const(written))
            ok = renameIn(path) && ok;
    for (const QString &path : std::as_const(written))
        QFile::remove(writingPath(path));
    if (!d->transaction.IsNull()) {
        if (ok)
            d->transaction->CommitCommand();
        else
            d->transaction->AbortCommand();
    }
    closeDocument(d->transaction);
    if (!ok) {
        Fail(4);
        Message(QString::asprintf("Err %d", 4));
    }
    d->modules.clear();
    return 1;
}

void C3DInventor::FitComponents()
{
    QStringList left, crossed;
    for (auto it = d->modules.begin(); it != d->modules.end(); ++it) {
        const int n = it.key();
        if (n < 1 || n > m_moduli.size())
            continue;
        const MyModule &R = m_moduli.at(n - 1);
        const double outer[3] = {R.lunghezza - start(R), R.altezza, R.larghezza};
        QList<Occurrence> kept;
        for (const Occurrence &o : std::as_const(it->parts)) {
            const auto p = d->parts.constFind(o.path);
            if (!o.component || p == d->parts.constEnd()) {
                kept.append(o);
                continue;
            }
            // A part longer than its module (along, up or across) would
            // reach into the next one: it is named and left out.
            Bnd_Box b;
            BRepBndLib::AddOptimal(p->shape.Moved(TopLoc_Location(o.place)), b, false, false);
            double lo[3], hi[3];
            b.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
            bool within = true;
            for (int k = 0; k < 3; ++k)
                within = within && hi[k] - lo[k] <= outer[k] + 0.5;
            if (!within) {
                left << QStringLiteral("%1 (%2)").arg(o.name, it->name);
                continue;
            }
            // Two dampers of the module's sections in one place (two walls'
            // openings the sections give the same room): the later one is
            // named and left out, not built through the other.
            bool free = true;
            if (o.name.startsWith(QLatin1String("SERRANDA_"))) {
                for (const Occurrence &k : std::as_const(kept)) {
                    const auto q = d->parts.constFind(k.path);
                    if (!k.component || !k.name.startsWith(QLatin1String("SERRANDA_")) || q == d->parts.constEnd())
                        continue;
                    Bnd_Box c;
                    BRepBndLib::AddOptimal(q->shape.Moved(TopLoc_Location(k.place)), c, false, false);
                    double klo[3], khi[3];
                    c.Get(klo[0], klo[1], klo[2], khi[0], khi[1], khi[2]);
                    double shared = 1.0;
                    for (int a = 0; a < 3; ++a)
                        shared *= std::max(0.0, std::min(hi[a], khi[a]) - std::max(lo[a], klo[a]));
                    free = free && shared <= 1000.0;
                }
            }
            if (free)
                kept.append(o);
            else
                crossed << QStringLiteral("%1 (%2)").arg(o.name, it->name);
        }
        it->parts = kept;
    }
    if (!left.isEmpty())
        Message(qv::UiText(3534002, QStringLiteral("Parti più grandi del loro modulo, non inserite nel modello: %1"))
                    .arg(left.join(QStringLiteral(", "))));
    if (!crossed.isEmpty())
        Message(qv::UiText(3534003, QStringLiteral("Serrande nel posto di un'altra serranda, non inserite nel modello: %1"))
                    .arg(crossed.join(QStringLiteral(", "))));
}

qint16 C3DInventor::OpenUnitAssembly(const QString &, const QString &unitName)
{
    if (m_outputFolder.isEmpty())
        return 16;
    d->unitName = unitName;
    return 0;
}

// ---- part writers ----------------------------------------------------------------

qint16 C3DInventor::CreatePartFromTemplate(const QString &templatePath, const QString &partPath,
                                           const QList<infoPar> &params)
{
    const QString path = StepPath(partPath);
    if (QFileInfo::exists(path))
        return 0;
    const qv::solid3d::PartTemplate *t = qv::solid3d::FindTemplate(qv::solid3d::TemplateName(templatePath));
    if (!t)
        return 1;
    QHash<QString, double> values = t->defaults;
    for (const infoPar &p : params) {
        if (!t->parameters.contains(p.nome)) {
            Message(partFailedText(path));
            return 2;
        }
        values.insert(p.nome, p.valore);
    }
    Part part;
    part.shape = t->build(values);
    part.product = QFileInfo(path).completeBaseName();
    if (part.shape.IsNull() || !writePart(path, part)) {
        Message(partFailedText(path));
        return 2;
    }
    d->parts.insert(path, part);
    return 0;
}

QString C3DInventor::CreateProfilePart(const QString &name, double length, int module, const QString &folder,
                                       int number)
{
    QString target;
    if (number == -1)
        target = QString::asprintf("%s/%s_%.0f-%.0f.step", qPrintable(m_outputFolder), qPrintable(name), length,
                                   d->profileSize);
    else
        target = QString::asprintf("%s/%s-%d-%d.step", qPrintable(m_outputFolder), qPrintable(name.left(name.size() - 1)),
                                   module, number);
    const qv::solid3d::PartTemplate *t = qv::solid3d::FindTemplate(name);
    if (!t)
        return QStringLiteral("-1");
    if (number == -1 && QFileInfo::exists(target))
        return target;
    Part part;
    part.shape = t->build({{QStringLiteral("LEN"), length}, {QStringLiteral("LATO"), d->profileSize}});
    part.product = QFileInfo(target).completeBaseName();
    if (number != -1)
        AddProfileHoles(module, target, number, &part.shape, false);
    d->parts.remove(target);
    if (!writePart(target, part))
        return QStringLiteral("-2");
    d->parts.insert(target, part);
    return target;
}

qint16 C3DInventor::CreateOmegaPart(const QString &name, double length, int hole, const QString &, int module)
{
    const QString target = hole == -1
        ? QString::asprintf("%s/%s_%.0f.step", qPrintable(m_outputFolder), qPrintable(name), length)
        : QString::asprintf("%s/%s_%.0f-%d.step", qPrintable(m_outputFolder), qPrintable(name), length, hole);
    const qv::solid3d::PartTemplate *t = qv::solid3d::FindTemplate(name);
    if (!t)
        return 1;
    if (hole == -1 && QFileInfo::exists(target))
        return 0;
    Part part;
    part.shape = t->build({{QStringLiteral("LEN"), length}});
    part.product = QFileInfo(target).completeBaseName();
    if (hole != -1)
        AddProfileHoles(module, target, hole, &part.shape, true);
    d->parts.remove(target);
    if (!writePart(target, part))
        return 2;
    d->parts.insert(target, part);
    return 0;
}

int C3DInventor::AddProfileHoles(int module, const QString &, int number, void *shape, bool omega)
{
    if (module < 1 || module > m_moduli.size() || !shape)
        return 0;
    TopoDS_Shape &s = *static_cast<TopoDS_Shape *>(shape);
    const MyModule &m = m_moduli.at(module - 1);
    int cut = 0;
    for (const infoLavProfili &h : m.lavProfili) {
        const int kind = h.s[0];
        const bool omegaKind = kind == 3 || kind == 4;
        if (omegaKind != omega || h.s[1] != number)
            continue;
        const int corner = h.s[2] + (omega ? 4 : 0);
        if (corner < 0 || corner > 7)
            continue;
        const double *p = m.info.punti[corner];
        // A hole of radius d[2] at (p2, p1) from the reference point, 30 mm deep.
        const gp_Ax2 axis(gp_Pnt(p[0] + h.d[1], p[1] + h.d[0], p[2] - 1.0), gp::DZ());
        const TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(axis, std::max(h.d[2], 0.01), 31.0).Shape();
        BRepAlgoAPI_Cut op(s, tool);
        if (op.IsDone()) {
            s = op.Shape();
            ++cut;
        }
    }
    return cut;
}

// ---- module assemblies ---------------------------------------------------------------

qint16 C3DInventor::BuildModuleAssembly(double x, double y, double z, double length, double height, double width,
                                        qint16 n, int, const CModuleInfo &I)
{
    if (m_outputFolder.isEmpty() || I.nomeModulo.isEmpty())
        return 1;
    const QString M = I.ModuleFolder();
    ModuleAssembly a;
    a.number = n;
    a.width = width;
    a.name = QString::asprintf("%s_%02d", qPrintable(I.nomeModulo), int(n));
    a.path = m_outputFolder + QLatin1Char('/') + a.name + QStringLiteral(".step");
    a.place.SetTranslation(gp_Vec(x, y, z));
    // A module that shares the junction with the one before it has its
    // frame from the end of that one's: its near end stands there.
    const double g = n >= 1 && n <= m_moduli.size() ? std::clamp(m_moduli.at(n - 1).giunzione, 0.0, length / 2) : 0.0;
    length -= g;
    // The frame's members are as thick as the module's profile offset: the
    // frame is the module's outer box, its panels fit between its members.
    const QString P = I.profiloTelaio;
    double size = 40.0;
    {
        bool ok = false;
        const double v = P.mid(2, 2).toDouble(&ok);
        if (ok && v > 0)
            size = v;
        if (n >= 1 && n <= m_moduli.size() && m_moduli.at(n - 1).profilo > 0)
            size = m_moduli.at(n - 1).profilo;
    }
    d->profileSize = size;
    if (length - 2 * I.tolleranzaL < 0 && !I.angolo.isEmpty())
        return 31;
    // A module joined to the one before it has no members of its own at its
    // near end: it shares that module's.
    const bool joined = g > 0;
    const double lL = length - (joined ? 1 : 2) * size, lH = height - 2 * size, lW = width - 2 * size;
    double c = size;
    if (!I.angolo.isEmpty()) {
        const QString corner = QString::asprintf("%s/%s_%.0f.step", qPrintable(m_outputFolder), qPrintable(I.angolo), size);
        if (CreatePartFromTemplate(I.angolo, corner, {infoPar(QStringLiteral("LATO"), size)}) != 0)
            return 20;
        if (height - 2 * I.tolleranzaH < 0)
            return 32;
        if (width - 2 * I.tolleranzaW < 0)
            return 33;
        const Part *p = d->part(corner, false);
        if (!p)
            return 20;
        const double xs[2] = {0, length - c}, ys[2] = {0, height - c}, zs[2] = {0, width - c};
        int k = 0;
        for (double cz : zs)
            for (double cy : ys)
                for (double cx : xs) {
                    if (joined && cx == 0)
                        continue;
                    Occurrence o;
                    o.path = corner;
                    o.place.SetTranslation(gp_Vec(cx + g, cy, cz));
                    o.name = QStringLiteral("%1:%2").arg(I.angolo).arg(++k);
                    a.parts.append(o);
                }
    }
    const QString PL = P + QLatin1Char('L'), PH = P + QLatin1Char('H'), PP = P + QLatin1Char('P');
    // The part of each of the twelve frame occurrences.
    QHash<QString, QString> file;
    if (!m_bLavProfili) {
        const QString l = CreateProfilePart(PL, lL, n, M, -1);
        if (l.startsWith(QLatin1Char('-')))
            return 5;
        const QString h = CreateProfilePart(PH, lH, n, M, -1);
        if (h.startsWith(QLatin1Char('-')))
            return 6;
        const QString p = CreateProfilePart(PP, lW, n, M, -1);
        if (p.startsWith(QLatin1Char('-')))
            return 7;
        for (int k = 1; k <= 4; ++k) {
            file.insert(QStringLiteral("L:%1").arg(k), l);
            file.insert(QStringLiteral("H:%1").arg(k), h);
            file.insert(QStringLiteral("P:%1").arg(k), p);
        }
    } else {
        static const char kinds[] = " LPLPHHHHLPLP";
        QString made[13];
        for (int k = 1; k <= 12; ++k) {
            const char kind = kinds[k];
            const QString name = kind == 'L' ? PL : kind == 'H' ? PH : PP;
            const double len = kind == 'L' ? lL : kind == 'H' ? lH : lW;
            made[k] = CreateProfilePart(name, len, n, M, k);
            if (made[k].startsWith(QLatin1Char('-')))
                return kind == 'L' ? 5 : kind == 'H' ? 6 : 7;
        }
        static const struct {
            const char *occ;
            int number;
        } renumber[] = {{"H:1", 5}, {"H:2", 8}, {"H:3", 6}, {"H:4", 7}, {"L:1", 1},  {"L:2", 3},
                        {"L:3", 11}, {"L:4", 9}, {"P:1", 4}, {"P:2", 2}, {"P:3", 12}, {"P:4", 10}};
        for (const auto &r : renumber)
            file.insert(QString::fromLatin1(r.occ), made[r.number]);
    }
    // The frame of the module template: along the length at the four long
    // edges, along the height and along the width at theirs.
    const auto add = [&](const QString &key, const Place &pl) {
        const QString path = file.value(key);
        if (!d->part(path, false))
            return false;
        Occurrence o;
        o.path = path;
        gp_Trsf shift;
        shift.SetTranslation(gp_Vec(g, 0, 0));
        o.place = shift * pl.m;
        o.name = P + key;
        a.parts.append(o);
        return true;
    };
    const double q = M_PI / 2;
    const double ly[4] = {0, height - size, height - size, 0}, lz[4] = {0, 0, width - size, width - size};
    const double hx[4] = {0, length - size, length - size, 0}, hz[4] = {0, 0, width - size, width - size};
    const double px[4] = {0, length - size, length - size, 0}, py[4] = {0, 0, height - size, height - size};
    bool ok = true;
    for (int k = 0; k < 4; ++k) {
        ok = add(QStringLiteral("L:%1").arg(k + 1), Place(joined ? 0.0 : size, ly[k], lz[k])) && ok;
        if (joined && hx[k] == 0)
            continue;
        ok = add(QStringLiteral("H:%1").arg(k + 1), Place(hx[k] + size, size, hz[k]).own(gp::OZ(), q)) && ok;
        ok = add(QStringLiteral("P:%1").arg(k + 1), Place(px[k] + size, py[k], size).own(gp::OY(), -q)) && ok;
    }
    if (!ok)
        return 3;
    d->modules.insert(n, a);
    return 0;
}

namespace {

// The module's frame (x along, y up, z across, as its corners and frame
// profiles stand) of a placement in the tables' frame (x along, y across
// from the far side, z up): a quarter turn about x and the module's width.
gp_Trsf moduleFrame(const gp_Trsf &m, double width)
{
    gp_Trsf c;
    c.SetRotation(gp::OX(), -M_PI / 2);
    gp_Trsf w;
    w.SetTranslation(gp_Vec(0, 0, width));
    return w * c * m;
}

// Adds a part of a builder to its module's assembly.
bool placePart(QMap<int, ModuleAssembly> &modules, int number, const QString &path, const gp_Trsf &m,
               const QString &name)
{
    auto it = modules.find(number);
    if (it == modules.end())
        return false;
    Occurrence o;
    o.path = path;
    o.place = moduleFrame(m, it->width);
    o.name = name;
    o.component = true;
    it->parts.append(o);
    return true;
}

// Adds a part already placed in the module's own frame (x along, y up, z
// across).
bool placeInModule(QMap<int, ModuleAssembly> &modules, int number, const QString &path, const gp_Trsf &m,
                   const QString &name)
{
    auto it = modules.find(number);
    if (it == modules.end())
        return false;
    it->parts.append({path, m, name, false});
    return true;
}

// The placement that lays a part of the sizes dims (along its own x, y and
// z from its origin) with its x along the module's axis a1 and its y along
// a2 (0 x, 1 y, 2 z), its box's lowest corner at low: a turn (never a
// mirror) and a translation.
gp_Trsf alongAxes(int a1, int a2, const double dims[3], const double low[3])
{
    double u[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};   // the images of the part's axes
    u[0][a1] = 1;
    u[1][a2] = 1;
    // The third, the cross product of the two: a turn.
    u[2][0] = u[0][1] * u[1][2] - u[0][2] * u[1][1];
    u[2][1] = u[0][2] * u[1][0] - u[0][0] * u[1][2];
    u[2][2] = u[0][0] * u[1][1] - u[0][1] * u[1][0];
    double least[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            least[k] += std::min(0.0, u[c][k] * dims[c]);
    gp_Trsf m;
    m.SetValues(u[0][0], u[1][0], u[2][0], low[0] - least[0], u[0][1], u[1][1], u[2][1], low[1] - least[1], u[0][2],
                u[1][2], u[2][2], low[2] - least[2]);
    return m;
}

// A wall of the module: the axis across it (inward from its plane), the
// face's own two axes, and where its plane lies.
struct Wall {
    int normal, a1, a2;
    double plane;    // the wall's outer plane on the normal axis
    bool inward;     // the inside lies towards larger values
};

Wall wallOf(int face, double start, double L, double H, double W)
{
    switch (face) {
    case 0: return {0, 2, 1, start, true};
    case 2: return {0, 2, 1, L, false};
    case 1: return {2, 0, 1, 0.0, true};
    case 3: return {2, 0, 1, W, false};
    case 4: return {1, 0, 2, H, false};
    default: return {1, 0, 2, 0.0, true};
    }
}

} // namespace


gp_Trsf qv::solid3d::LayOnWall(int face, double start, double L, double H, double W, double inner, double u, double v,
                               double su, double sv, double depth, double thickness, bool turned)
{
    // An inner wall lies flat at its height.
    const Wall w = face >= 6 ? Wall{1, 0, 2, inner, true} : wallOf(face, start, L, H, W);
    double low[3];
    low[w.a1] = u;
    low[w.a2] = v;
    low[w.normal] = w.inward ? w.plane + depth : w.plane - depth - thickness;
    // The part's x along the face's first axis, its y along the second,
    // its thickness across the wall.
    // (turned: its x along the second, its y along the first).
    const double dims[3] = {turned ? sv : su, turned ? su : sv, thickness};
    return turned ? alongAxes(w.a2, w.a1, dims, low) : alongAxes(w.a1, w.a2, dims, low);
}

namespace {

// One omega profile on a wall: where it lies on the face (u, v from the
// face's axes, su x sv), whether it runs along the face's first axis.
struct OmegaPiece {
    QString name;
    int face = 0;
    bool first = false;
    double u = 0, v = 0, su = 0, sv = 0;
    int hole = -1;
    double size = 40;
};

// The pieces of an omega left outside a rectangle of its wall: along its
// own length the part before the rectangle and the part after it (none,
// one or both); the omega itself when they do not meet.
QList<OmegaPiece> outsideOf(const OmegaPiece &p, const OmegaPiece &q)
{
    const double pu1 = p.u + p.su, pv1 = p.v + p.sv, qu1 = q.u + q.su, qv1 = q.v + q.sv;
    const bool meet = std::min(pu1, qu1) - std::max(p.u, q.u) > 0.5 && std::min(pv1, qv1) - std::max(p.v, q.v) > 0.5;
    if (!meet)
        return {p};
    QList<OmegaPiece> out;
    OmegaPiece a = p, b = p;
    if (p.first) {
        a.su = q.u - p.u;
        b.u = qu1;
        b.su = pu1 - qu1;
        if (a.su > 0.5)
            out << a;
        if (b.su > 0.5)
            out << b;
    } else {
        a.sv = q.v - p.v;
        b.v = qv1;
        b.sv = pv1 - qv1;
        if (a.sv > 0.5)
            out << a;
        if (b.sv > 0.5)
            out << b;
    }
    return out;
}

} // namespace

qint16 C3DInventor::BuildOmegaProfiles(int module, MyModule &R, const CModuleInfo &I, bool U)
{
    // The places on the walls count from the frame's members.
    const double L = R.lunghezza, H = R.altezza, W = R.larghezza;
    const double s1 = R.misure[0] > 0 ? R.misure[0] : R.profilo, s2 = R.misure[1] > 0 ? R.misure[1] : R.profilo;
    const QString M = I.ModuleFolder();
    const Room room = roomOf(R);
    QList<OmegaPiece> wanted;
    for (const infoOmega &o : R.omega) {
        QString name = I.profiloOmega;
        if (o.tipoProfilo > 12) {
            for (const profili3DInfo &p : I.profili) {
                if (p.codiceAbbinato != o.tipoProfilo)
                    continue;
                name = p.nomeParte;
                break;
            }
        }
        const double len = omega3d::lunghezzaParte(o) > 0 ? omega3d::lunghezzaParte(o) : o.lunghezza;
        const double x = o.posXOmega, y = o.posYOmega;
        const bool f = o.orizzontale;
        const int face = omega3d::faccia(o);
        if (face < 0 || face > 5)
            continue;   // no wall of the module
        // The omega behind the panels of its wall, centred on the joint it
        // carries: along the face's first axis when it stands across (the
        // flag set), along its second otherwise; on the upper level the
        // walls along the unit are laid from the module's other end.
        OmegaPiece p;
        p.name = name;
        p.face = face;
        p.first = f;
        p.hole = m_bLavProfili ? omega3d::foro(o) : -1;
        p.size = omegaSize(name);
        const bool along = face == 1 || face == 3 || face == 4 || face == 5;
        if (f) {
            p.u = x + s1;
            p.v = y + s2 - p.size / 2;
            p.su = len;
            p.sv = p.size;
        } else {
            p.u = x + s1 - p.size / 2;
            p.v = y + s2;
            p.su = p.size;
            p.sv = len;
        }
        if (U && along)
            p.u = L - p.u - p.su;
        // Inside the room the module's walls leave, clear of the omega
        // profiles of the walls it meets.
        const int a1 = face == 0 || face == 2 ? 2 : 0, a2 = face == 4 || face == 5 ? 2 : 1;
        const double e = p.size / 2;
        if (!clip(p.u, p.su, room.lo[a1] + e, room.hi[a1] - e) || !clip(p.v, p.sv, room.lo[a2] + e, room.hi[a2] - e))
            continue;
        wanted << p;
    }
    // One profile where the items of a wall meet: the profiles along the
    // face's second axis run through, those along its first stop at them;
    // of two that lie on one another the first given stays, the later one
    // keeps only what the first leaves free.
    QList<OmegaPiece> laid;
    for (int pass = 0; pass < 2; ++pass)
        for (const OmegaPiece &w : std::as_const(wanted)) {
            if (w.first != (pass == 1))
                continue;
            QList<OmegaPiece> pieces{w};
            for (const OmegaPiece &q : std::as_const(laid)) {
                if (q.face != w.face)
                    continue;
                QList<OmegaPiece> rest;
                for (const OmegaPiece &p : std::as_const(pieces))
                    rest << outsideOf(p, q);
                pieces = rest;
            }
            for (const OmegaPiece &p : std::as_const(pieces))
                if ((p.first ? p.su : p.sv) >= p.size)
                    laid << p;
        }
    QMap<int, int> onFace;
    for (const OmegaPiece &p : std::as_const(laid)) {
        const double len = std::round(p.first ? p.su : p.sv);
        if (const qint16 r = CreateOmegaPart(p.name, len, p.hole, M, module); r > 0) {
            Message(QString::asprintf("Err %d", int(r)));
            return r;
        }
        Place pl;
        pl.m = qv::solid3d::LayOnWall(p.face, start(R), L, H, W, 0.0, p.u, p.v, p.su, p.sv, panelDepth(R, p.face),
                                      p.size / 2, !p.first);
        const QString path = p.hole == -1
            ? QString::asprintf("%s/%s_%.0f.step", qPrintable(m_outputFolder), qPrintable(p.name), len)
            : QString::asprintf("%s/%s_%.0f-%d.step", qPrintable(m_outputFolder), qPrintable(p.name), len, p.hole);
        if (!d->part(path, false)
            || !placeInModule(d->modules, module, path, pl.m,
                              QStringLiteral("%1 M%2 F%3 #%4")
                                  .arg(QFileInfo(path).completeBaseName())
                                  .arg(module, 2, 10, QLatin1Char('0'))
                                  .arg(p.face)
                                  .arg(++onFace[p.face]))) {
            Message(QString::asprintf("Err %d", 2));
            return 2;
        }
    }
    return 0;
}

QString C3DInventor::PanelPartPath(const QString &name, const svilPann &p) const
{
    const QString suffix = m_bLavPannelli ? QStringLiteral("F") : QStringLiteral("S");
    const double t = pann::spessore(p), a = pann::x(p), b = pann::y(p);
    const QString O = m_outputFolder;
    if (!p.lavorazioni.isEmpty() && (p.lavorazioni.first().tipo == 1 || p.lavorazioni.first().tipo == 2)) {
        bool any = false;
        for (const lavPann &l : p.lavorazioni)
            any = any || l.tipo == 1 || l.tipo == 2;
        if (any) {
            const lavPann &f = p.lavorazioni.first();
            return QString::asprintf("%s/%s_%.0f-%.0fX%.0f-%dX%dX%dX%d-%d-%s.step", qPrintable(O), qPrintable(name), t,
                                     a, b, int(f.v6), int(f.v7), int(f.d3), int(f.d4), f.tipo == 2 ? 1 : 2,
                                     qPrintable(suffix));
        }
    }
    return QString::asprintf("%s/%s_%.0f-%.0fX%.0f-%s.step", qPrintable(O), qPrintable(name), t, a, b,
                             qPrintable(suffix));
}

qint16 C3DInventor::CreatePanelPart(const QString &name, const svilPann &p, const QString &)
{
    const QString target = PanelPartPath(name, p);
    if (QFileInfo::exists(target))
        return 0;
    const double t = pann::spessore(p);
    const qv::solid3d::PartTemplate *tpl = qv::solid3d::FindTemplate(QString::asprintf("%s_%.0f", qPrintable(name), t));
    if (!tpl)
        return 1;
    Part part;
    part.shape = tpl->build({{QStringLiteral("LEN"), pann::x(p)}, {QStringLiteral("ALT"), pann::y(p)}});
    part.product = QFileInfo(target).completeBaseName();
    part.foam = true;
    // The openings through the panel, then its holes when panels are machined.
    const auto cut = [&part, t](const TopoDS_Shape &tool) {
        BRepAlgoAPI_Cut op(part.shape, tool);
        if (!op.IsDone())
            return false;
        part.shape = op.Shape();
        return true;
    };
    for (const lavPann &o : p.lavorazioni) {
        if (o.tipo == 2) {
            if (!cut(BRepPrimAPI_MakeBox(gp_Pnt(o.d4, o.d3, -1.0), std::max(double(o.v7), 0.01),
                                         std::max(double(o.v6), 0.01), t + 2.0)
                         .Shape()))
                return 2;
        } else if (o.tipo == 1) {
            if (!cut(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(o.d4, o.d3, -1.0), gp::DZ()), std::max(o.v6 * 0.5, 0.01),
                                              t + 2.0)
                         .Shape()))
                return 2;
        }
    }
    if (m_bLavPannelli) {
        for (const lavPann &h : p.lavorazioni2) {
            if (h.tipo != 1 || h.v9 != 0)
                continue;
            if (!cut(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(h.d4, h.d3, -1.0), gp::DZ()), std::max(h.v6 * 0.5, 0.01),
                                              t + 2.0)
                         .Shape()))
                return 2;
        }
    }
    if (!writePart(target, part))
        return 2;
    d->parts.insert(target, part);
    return 0;
}

qint16 C3DInventor::BuildModulePanels(int module, MyModule &R, const CModuleInfo &I, bool U)
{
    // The places on the walls count from the frame's members.
    const double L = R.lunghezza, H = R.altezza, W = R.larghezza;
    const double s1 = R.misure[0] > 0 ? R.misure[0] : R.profilo, s2 = R.misure[1] > 0 ? R.misure[1] : R.profilo;
    const QString M = I.ModuleFolder();
    const Room room = roomOf(R);
    QMap<int, int> onFace;   // the panels placed so far on each face
    for (const svilPann &p : R.pannelli) {
        const int kind = pann::bDoor(p);
        const QString name = kind == 1 ? I.porta1 : kind == 2 ? I.porta2 : I.pannello;
        const double px = pann::posx(p), py = pann::posy(p), pz = pann::posz(p), A = pann::lucex(p),
                     B = pann::lucey(p), t = pann::spessore(p);
        double a = pann::x(p), b = pann::y(p);
        const double h1 = (A - a) * 0.5, h2 = (B - b) * 0.5;
        const int face = pann3d::faccia(p);
        // One rule for every wall: the panel on its face, its outer side in
        // the module's outer plane, between the frame's members (its place
        // on the face counted from them); on the upper level the walls along
        // the unit laid from the module's other end. The roof and the floor
        // cover the module's room from side to side; the side walls stand
        // between them, the end walls between all four.
        double u = px + s1 + h1, v = py + s2 + h2;
        if (U && face != 0 && face != 2)
            u = L - u - a;
        bool kept = true;
        if (face == 0 || face == 2) {
            kept = clip(u, a, room.lo[2], room.hi[2]) && clip(v, b, room.lo[1], room.hi[1]);
        } else if (face == 1 || face == 3) {
            kept = clip(v, b, room.lo[1], room.hi[1]);
        } else if (face == 4 || face == 5) {
            // Over the side walls, between the frame's members.
            kept = clip(u, a, start(R) + R.profilo, L - R.profilo) && clip(v, b, R.profilo, W - R.profilo);
        } else if (face >= 6) {
            kept = clip(u, a, room.lo[0], room.hi[0]) && clip(v, b, room.lo[2], room.hi[2]);
        }
        if (!kept)
            continue;
        // The part of the size the wall leaves it.
        svilPann sized = p;
        pann::x(sized) = std::round(a);
        pann::y(sized) = std::round(b);
        if (const qint16 r = CreatePanelPart(name, sized, M); r > 0) {
            Message(QString::asprintf("Err %d", int(r)));
            return r;
        }
        Place pl;
        pl.m = qv::solid3d::LayOnWall(face, start(R), L, H, W, pz, u, v, pann::x(sized), pann::y(sized), 0.0, t);
        const QString path = PanelPartPath(name, sized);
        // Named by its code, its module, its face and its place on the face,
        // so that every panel of the unit is found by its name.
        const QString occurrence = QStringLiteral("%1 M%2 F%3 P%4")
                                       .arg(pann::codice(p))
                                       .arg(module, 2, 10, QLatin1Char('0'))
                                       .arg(face)
                                       .arg(++onFace[face]);
        if (!d->part(path, true) || !placeInModule(d->modules, module, path, pl.m, occurrence)) {
            Message(QString::asprintf("Err %d", 2));
            return 2;
        }
    }
    return 0;
}

qint16 C3DInventor::BuildBaseFrame(int index, MyModule &R)
{
    // The base frame the module stands on: two rails along its length at
    // its sides and two cross members at its ends, as high as the unit's
    // base frame, under the module's frame.
    if (!m_bBasamento || R.offsetBase <= 0)
        return 0;
    auto it = d->modules.find(index + 1);
    if (it == d->modules.end())
        return 0;
    const double h = R.offsetBase, g = std::clamp(R.giunzione, 0.0, R.lunghezza / 2);
    const double L = R.lunghezza - g, W = R.larghezza, b = std::min(80.0, W / 4);
    const struct {
        double len, width, x, z;
    } bars[] = {{L, b, g, 0}, {L, b, g, W - b}, {b, W - 2 * b, g, b}, {b, W - 2 * b, g + L - b, b}};
    int k = 0;
    for (const auto &bar : bars) {
        const QString path = QString::asprintf("%s/BASAMENTO_%.0fX%.0fX%.0f.step", qPrintable(m_outputFolder), bar.len,
                                               h, bar.width);
        if (const qint16 made = CreatePartFromTemplate(QStringLiteral("BASAMENTO/BASAMENTO"), path,
                                                       {infoPar(QStringLiteral("LEN"), bar.len),
                                                        infoPar(QStringLiteral("ALT"), h),
                                                        infoPar(QStringLiteral("LARG"), bar.width)});
            made != 0)
            return made;
        if (!d->part(path, false))
            return 2;
        Occurrence o;
        o.path = path;
        o.place.SetTranslation(gp_Vec(bar.x, -h, bar.z));
        o.name = QStringLiteral("BASAMENTO:%1").arg(++k);
        it->parts.append(o);
    }
    return 0;
}

// ---- component builders ------------------------------------------------------------

namespace {

QString fmtPath(const QString &folder, const char *pattern, const QString &name, std::initializer_list<double> v)
{
    QString s = QString::fromLatin1(pattern);
    // "%s" then the numbers, each "%.0f".
    QString out = folder + QLatin1Char('/');
    int i = 0;
    QList<double> values(v);
    for (qsizetype k = 0; k < s.size(); ++k) {
        if (s.at(k) == QLatin1Char('%') && k + 1 < s.size() && s.at(k + 1) == QLatin1Char('s')) {
            out += name;
            ++k;
        } else if (s.mid(k, 4) == QLatin1String("%.0f")) {
            out += QString::asprintf("%.0f", i < values.size() ? values.at(i) : 0.0);
            ++i;
            k += 3;
        } else {
            out += s.at(k);
        }
    }
    return out + QStringLiteral(".step");
}

} // namespace

// The two steps of every builder: the part, then its occurrence.
#define QV_PART(templ, path, params)                                                                                \
    do {                                                                                                           \
        const qint16 made = CreatePartFromTemplate(templ, path, params);                                           \
        if (made > 0) {                                                                                            \
            Message(QString::asprintf("Err %d", int(made)));                                                       \
            return made;                                                                                           \
        }                                                                                                          \
    } while (0)

#define QV_PLACE(number, path, place)                                                                              \
    do {                                                                                                           \
        if (!d->part(path, false) || !placePart(d->modules, number, path, (place).m, QFileInfo(path).completeBaseName())) \
            return 0;                                                                                              \
    } while (0)

qint16 C3DInventor::BuildCoil(int module, MyModule &, const CModuleInfo &I, const info3DBatteria &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f-%.0f-%.0f", QStringLiteral("BATTERIA"),
                                 {r.BASE, r.ALT, r.SPESSORE, r.DIAMCOLLDX, r.DIAMCOLLSX});
    const QList<infoPar> params{{QStringLiteral("BASE"), r.BASE},          {QStringLiteral("ALT"), r.ALT},
                                {QStringLiteral("SPESSORE"), r.SPESSORE},  {QStringLiteral("LENATTSX"), r.LENATTSX},
                                {QStringLiteral("LENATTDX"), r.LENATTDX},  {QStringLiteral("LENCOLLSX"), r.LENCOLLSX},
                                {QStringLiteral("LENCOLLDX"), r.LENCOLLDX}, {QStringLiteral("DIAMCOLLSX"), r.DIAMCOLLSX},
                                {QStringLiteral("DIAMCOLLDX"), r.DIAMCOLLDX}, {QStringLiteral("IX"), r.IX},
                                {QStringLiteral("IY"), r.IY},
                                {QStringLiteral("POSXCSX"), (r.SPESSORE - r.IX) * 0.5},
                                {QStringLiteral("POSYCSX"), (r.ALT - r.IY) * 0.5},
                                {QStringLiteral("QUOTAD"), r.QUOTAD},      {QStringLiteral("SPALLA_ALTO"), r.SPALLA_ALTO},
                                {QStringLiteral("SPALLA_BASSO"), r.SPALLA_BASSO},
                                {QStringLiteral("PIASTRA_CURVE"), r.PIASTRA_CURVE}};
    QV_PART(QStringLiteral("BATTERIA/BATTERIA"), path, params);
    const double P = I.numeroCartella;
    Place pl = r.mano == 0 ? Place(r.Z + P, r.Y + P, r.X + P) : Place(-(r.BASE + r.Z + P), r.Y + P, -(r.X + r.SPESSORE + P));
    pl.rx(kQuarter).rz(r.mano == 0 ? kQuarter : -kQuarter);
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildElectricHeater(int module, MyModule &, const CModuleInfo &I, const info3DBatteria &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f-%.0f-%.0f", QStringLiteral("BATTERIAEL"),
                                 {r.BASE, r.ALT, r.SPESSORE, r.DIAMCOLLDX, r.DIAMCOLLSX});
    QV_PART(QStringLiteral("BATTERIA/BATTERIAEL"), path,
            (QList<infoPar>{{QStringLiteral("BASE"), r.BASE}, {QStringLiteral("ALT"), r.ALT},
                            {QStringLiteral("SPESSORE"), r.SPESSORE}, {QStringLiteral("SPALLA_ALTO"), r.SPALLA_ALTO},
                            {QStringLiteral("SPALLA_BASSO"), r.SPALLA_BASSO},
                            {QStringLiteral("PIASTRA_CURVE"), r.PIASTRA_CURVE}}));
    const double P = I.numeroCartella;
    Place pl = r.mano == 0 ? Place(r.Z + P, r.Y + P, r.X - r.SPESSORE + P)
                           : Place(-(r.Z + r.BASE + P), r.Y + P, -(r.X + r.SPESSORE + P));
    pl.rx(kQuarter).rz(r.mano == 0 ? kQuarter : -kQuarter);
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildSeparator(int module, MyModule &R, const CModuleInfo &, const info3DSeparatore &given)
{
    // The separator's frames stand inside the panels of the walls round it:
    // a section that gives its blades the whole room between two panelled
    // walls (a humidifier's blades as high as the section's inner height)
    // puts its frames into those panels. The separator is built to the
    // room: its frames against the panels, its blades what is left. Half
    // a millimetre stays free at each panel.
    info3DSeparatore r = given;
    {
        constexpr double kClear = 0.5;
        double tp[6] = {0, 0, 0, 0, 0, 0};
        for (const svilPann &p : R.pannelli)
            if (pann3d::faccia(p) >= 0 && pann3d::faccia(p) < 6)
                tp[pann3d::faccia(p)] = std::max(tp[pann3d::faccia(p)], double(pann::spessore(p)));
        // Up: its frame from Y, TELDOWN + ALT + TELUP high.
        const double height = r.TELDOWN + r.ALT + r.TELUP;
        const double floor = tp[5] > 0 ? tp[5] + kClear : -1e9, roof = tp[4] > 0 ? R.altezza - tp[4] - kClear : 1e9;
        const double lo = std::max(r.Y, floor), hi = std::min(r.Y + height, roof);
        if (hi - lo < height - 0.5 && hi - lo - r.TELDOWN - r.TELUP > 0.5) {
            r.Y = lo;
            r.ALT = hi - lo - r.TELDOWN - r.TELUP;
        }
        // Across: Z from the far side, TELL + BASE + TELR wide.
        const double width = r.TELL + r.BASE + r.TELR, W = R.larghezza;
        const double nearSide = tp[1] > 0 ? tp[1] + kClear : -1e9, farSide = tp[3] > 0 ? W - tp[3] - kClear : 1e9;
        const double a = std::max(W - r.Z - width, nearSide), b = std::min(W - r.Z, farSide);
        if (b - a < width - 0.5 && b - a - r.TELL - r.TELR > 0.5) {
            r.Z = W - b;
            r.BASE = b - a - r.TELL - r.TELR;
        }
    }
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f", r.modello, {r.BASE, r.ALT, r.SPESSORE});
    QV_PART(QStringLiteral("SEPARATORI/") + r.modello, path,
            (QList<infoPar>{{QStringLiteral("TELR"), r.TELR}, {QStringLiteral("TELL"), r.TELL},
                            {QStringLiteral("TELUP"), r.TELUP}, {QStringLiteral("TELDOWN"), r.TELDOWN},
                            {QStringLiteral("PASSO"), r.PASSO}, {QStringLiteral("SPESSORE"), r.SPESSORE},
                            {QStringLiteral("ALT"), r.ALT}, {QStringLiteral("BASE"), r.BASE}}));
    Place pl(-((r.TELL + r.BASE + r.TELR) + r.Z), r.Y + r.TELDOWN, -(r.X + r.SPESSORE));
    pl.rx(kQuarter).rz(-kQuarter);
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildHumidifier(int module, MyModule &, const CModuleInfo &, const info3DSeparatore &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f", r.modello, {r.BASE, r.ALT, r.SPESSORE});
    QV_PART(QStringLiteral("UMIDIFICATORI/") + r.modello, path,
            (QList<infoPar>{{QStringLiteral("BASE"), r.BASE}, {QStringLiteral("ALT"), r.ALT},
                            {QStringLiteral("SPESSORE"), r.SPESSORE}, {QStringLiteral("TELUP"), r.TELUP},
                            {QStringLiteral("TELDOWN"), r.TELDOWN}, {QStringLiteral("TELL"), r.TELL},
                            {QStringLiteral("TELR"), r.TELR}}));
    Place pl(-((r.TELL + r.BASE + r.TELR) + r.Z), r.Y, -(r.X + r.SPESSORE));
    pl.rx(kQuarter).rz(-kQuarter);
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildFilter(int module, MyModule &, const CModuleInfo &, const info3DFiltro &r)
{
    const bool frame = r.TELX != -1;
    const QString path =
        fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f-%.0f", r.modello, {r.BASE, r.ALT, r.SPESSORE, frame ? r.TELZ : 0.0});
    QList<infoPar> params{{QStringLiteral("SPESSORE"), r.SPESSORE}, {QStringLiteral("ALT"), r.ALT},
                          {QStringLiteral("BASE"), r.BASE}};
    if (frame && r.modello != QLatin1String("PIEG"))
        params << infoPar(QStringLiteral("TELX"), r.TELX) << infoPar(QStringLiteral("TELY"), r.TELY)
               << infoPar(QStringLiteral("TELZ"), r.TELZ);
    QV_PART(QStringLiteral("FILTRI/") + r.modello, path, params);
    Place pl;
    if (r.posizione) {
        pl = Place(r.X, r.Z, r.Y);
    } else {
        const double Mx = std::max(r.BASE, r.TELX), J = frame ? (r.TELX - r.BASE) * 0.5 : 0.0;
        pl = Place(-(Mx + r.Z - J), r.Y, -r.X);
        pl.rx(kQuarter).rz(-kQuarter);
    }
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildSilencer(int module, MyModule &, const CModuleInfo &, const info3DSilenziatore &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f", r.modello, {r.LEN, r.ALT, r.SETTO});
    QV_PART(QStringLiteral("SILENZIATORI/") + r.modello, path,
            (QList<infoPar>{{QStringLiteral("LEN"), r.LEN}, {QStringLiteral("ALT"), r.ALT},
                            {QStringLiteral("SETTO"), r.SETTO}}));
    Place pl(r.X, r.Y, -r.Z - r.SETTO);
    pl.rx(kQuarter);
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildDamper(int module, MyModule &R, const CModuleInfo &I, const info3DSerranda &s, qint16 face,
                                double x, double y)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f", QStringLiteral("SERRANDA"), {s.LSERR, s.HSERR, s.CASSA});
    QV_PART(QStringLiteral("SERRANDA/SERRANDA"), path,
            (QList<infoPar>{{QStringLiteral("LSERR"), s.LSERR}, {QStringLiteral("HSERR"), s.HSERR},
                            {QStringLiteral("CASSA"), s.CASSA}, {QStringLiteral("SPALLALEFT"), s.SPALLALEFT},
                            {QStringLiteral("SPALLARIGHT"), s.SPALLARIGHT}, {QStringLiteral("SPALLATOP"), s.SPALLATOP},
                            {QStringLiteral("SPALLABOTTOM"), s.SPALLABOTTOM}}));
    const double O1 = R.misure[0], O2 = R.misure[1], O3 = R.misure[2], S2 = R.altezza, S3 = R.larghezza;
    const double P = I.numeroCartella, W = s.LSERR, H = s.HSERR, C = s.CASSA;
    const bool needLists = face == 0 || face == 2 || (face == 1 && !s.posizioneData);
    if (needLists && (s.posA.isEmpty() || s.posB.isEmpty())) {
        Message(QString::asprintf("Err %d", 41));
        return 41;
    }
    const double A0 = s.posA.value(0), B0 = s.posB.value(0);
    Place pl;
    switch (face) {
    case 0: pl = Place(S3 - W - O3 - A0, O2 + B0, x).rx(kQuarter).rz(kQuarter); break;
    case 2: pl = Place(-(W - S3 + A0 + s.SPALLALEFT + O3), O2 + B0, x + O1).rx(kQuarter).rz(kQuarter); break;
    case 1:
        if (s.posizioneData)
            pl = Place(x + O1, y + O2, s.incassata ? -P - C : 0).rx(kQuarter);
        else
            pl = Place(O1 + A0, s.incassata ? O2 + B0 : -(O2 + B0 + H), s.incassata ? -P - C : 0).rx(kQuarter).ry(-kQuarter);
        break;
    case 3:
        pl = s.posizioneData ? Place(x + O1, y + O2, -(s.incassata ? S3 : P + S3 + C)).rx(kQuarter) : Place().rx(kQuarter);
        break;
    case 4: pl = Place(O1 + y, -(x + H), S2 + R.y - (s.incassata ? C + P : 0)).rz(kQuarter); break;
    case 5: pl = Place(O1 + y, -(x + H), s.incassata ? P : 0).rz(kQuarter); break;
    default: break;
    }
    // A damper set into an end wall stands behind the wall's panels and
    // omega profiles, not through them; one the section places in front
    // of the casing stays there.
    if (face == 0 || face == 2) {
        const auto it = d->modules.constFind(module);
        const Part *part = d->part(path, false);
        if (it != d->modules.constEnd() && part) {
            Bnd_Box b;
            BRepBndLib::AddOptimal(part->shape.Moved(TopLoc_Location(moduleFrame(pl.m, it->width))), b, false, false);
            double lo[3], hi[3];
            b.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
            double wall = panelDepth(R, face);
            for (const infoOmega &o : R.omega)
                if (omega3d::faccia(o) == face)
                    wall = std::max(wall, panelDepth(R, face) + omegaSize(I.profiloOmega) / 2);
            double shift = 0;
            if (face == 0 && lo[0] > start(R) - 0.5 && lo[0] < start(R) + wall)
                shift = start(R) + wall - lo[0];
            else if (face == 2 && hi[0] < R.lunghezza + 0.5 && hi[0] > R.lunghezza - wall)
                shift = R.lunghezza - wall - hi[0];
            if (shift != 0) {
                gp_Trsf t;
                t.SetTranslation(gp_Vec(shift, 0, 0));
                pl.m = t * pl.m;   // the tables' x is the module's length too
            }
        }
    }
    QV_PLACE(module, path, pl);
    return 0;
}

qint16 C3DInventor::BuildPlateRecuperator(int index, MyModule &R, const CModuleInfo &, const info3DPiastre &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0f", QStringLiteral("PIASTRE"), {r.LENREC, r.LATOREC});
    QV_PART(QStringLiteral("RECUPERATORI/PIASTRE"), path,
            (QList<infoPar>{{QStringLiteral("LENREC"), r.LENREC}, {QStringLiteral("LATOREC"), r.LATOREC}}));
    const double dd = r.LATOREC * 1.4142 * 0.5, O1 = R.misure[0], O3 = R.misure[2];
    Place pl = r.posizione ? Place(r.X - dd + O1, r.Z + O3 + dd, r.Y) : Place(r.X - dd + O1, r.Y, r.Z - R.larghezza + O3).rx(kQuarter);
    QV_PLACE(index + 1, path, pl);
    return 0;
}

qint16 C3DInventor::BuildWheelRecuperator(int index, MyModule &R, const CModuleInfo &I, const info3DRotativo &r)
{
    const QString path =
        fmtPath(m_outputFolder, "%s_%.0fX%.0fX%.0f", QStringLiteral("ROTATIVO"), {r.TELAIO, r.DIAMETRO, r.SPESSORE});
    QV_PART(QStringLiteral("RECUPERATORI/ROTATIVO"), path,
            (QList<infoPar>{{QStringLiteral("SPESSORE"), r.SPESSORE}, {QStringLiteral("DIAMETRO"), r.DIAMETRO},
                            {QStringLiteral("TELAIO"), r.TELAIO}}));
    const double h = r.TELAIO / 2, O1 = R.misure[0], O2 = R.misure[1], O3 = R.misure[2];
    Place pl = r.posizione ? Place(r.X + h + I.valoreUnita, O3 + r.Z + h, r.Y) : Place(-r.Y - O2 - h, r.Z + h, O1 + r.X).ry(kQuarter);
    QV_PLACE(index + 1, path, pl);
    return 0;
}

qint16 C3DInventor::BuildFan(int index, MyModule &R, const CModuleInfo &I, const info3DVentilatore &given)
{
    info3DVentilatore r = given;
    const double m = I.numeroCartella;
    QString path = m_outputFolder + QStringLiteral("/VENT_") + r.codice + QStringLiteral(".step");
    // A fan whose wheel is not given (no diameter) is the room its section
    // leaves it between the frame's members: it fills the module's room
    // inside the walls' panels, not the panels themselves.
    if (r.DIAMETRO <= 0) {
        // The room less the omega profiles behind the panels.
        Room room = roomOf(R);
        const Room walls = room;
        const double e = omegaSize(R.info.profiloOmega) / 2;
        for (const infoOmega &om : R.omega) {
            switch (omega3d::faccia(om)) {
            case 0: room.lo[0] = walls.lo[0] + e; break;
            case 2: room.hi[0] = walls.hi[0] - e; break;
            case 5: room.lo[1] = walls.lo[1] + e; break;
            case 4: room.hi[1] = walls.hi[1] - e; break;
            case 1: room.lo[2] = walls.lo[2] + e; break;
            case 3: room.hi[2] = walls.hi[2] - e; break;
            default: break;
            }
        }
        // Along x from X + m, across from the far side (Z + m), up from Y + m.
        double x = r.X + m, len = r.LHORZ, up = r.Y + m, h = r.LALTO;
        double across = R.larghezza - (r.Z + m) - r.LARGHEZZATOT, w = r.LARGHEZZATOT;
        if (clip(x, len, room.lo[0], room.hi[0]) && clip(up, h, room.lo[1], room.hi[1])
            && clip(across, w, room.lo[2], room.hi[2])) {
            r.X = x - m;
            r.LHORZ = len;
            r.Y = up - m;
            r.LALTO = h;
            r.Z = R.larghezza - (across + w) - m;
            r.LARGHEZZATOT = w;
            r.LARGHEZZA = std::min(r.LARGHEZZA, w);
            path = QString::asprintf("%s/VENT_%s_%.0fX%.0fX%.0f.step", qPrintable(m_outputFolder), qPrintable(r.codice),
                                     len, w, h);
        }
    }
    QV_PART(QStringLiteral("VENTILATORI/VENT"), path,
            (QList<infoPar>{{QStringLiteral("LALTO"), r.LALTO}, {QStringLiteral("LARGHEZZA"), r.LARGHEZZA},
                            {QStringLiteral("LARGHEZZATOT"), r.LARGHEZZATOT}, {QStringLiteral("LHORZ"), r.LHORZ},
                            {QStringLiteral("DIAMETRO"), r.DIAMETRO}, {QStringLiteral("IXFORI"), r.IXFORI},
                            {QStringLiteral("IYFORI"), r.IYFORI}, {QStringLiteral("POSXALBERO"), r.POSXALBERO},
                            {QStringLiteral("POSYALBERO"), r.POSYALBERO}, {QStringLiteral("LBOCCA"), r.LBOCCA},
                            {QStringLiteral("ABOCCA"), r.ABOCCA}, {QStringLiteral("Q1"), r.Q1},
                            {QStringLiteral("QUOTAF"), r.QUOTAF}}));
    QV_PLACE(index + 1, path, Place(r.X + m, r.Z + m, r.Y + m));
    return 0;
}

qint16 C3DInventor::BuildMotor(int index, MyModule &, const CModuleInfo &I, const info3DMotore &r)
{
    const QString path = m_outputFolder + QStringLiteral("/MOTORE_") + r.codice + QStringLiteral(".step");
    QV_PART(QStringLiteral("MOTORI/MOTORE"), path,
            (QList<infoPar>{{QStringLiteral("LEN"), r.LEN}, {QStringLiteral("HALBERO"), r.HALBERO},
                            {QStringLiteral("LALBERO"), r.LALBERO}}));
    const double m = I.numeroCartella;
    QV_PLACE(index + 1, path, Place(r.X + m, r.Y + m, -r.Z - m - r.LEN).rx(kQuarter));
    return 0;
}

qint16 C3DInventor::BuildFanPart(int index, MyModule &, const CModuleInfo &I, const info3DAccessorio &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0f", r.modello, {r.LEN, 0.0});
    const qint16 made = CreatePartFromTemplate(QStringLiteral("VENTILATORI/") + r.modello, path,
                                               {infoPar(QStringLiteral("LEN"), r.LEN)});
    if (made > 0) {
        Message(QStringLiteral("Err %1: %2-%3").arg(made).arg(path, QStringLiteral("VENTILATORI/") + r.modello));
        return made;
    }
    const double m = I.numeroCartella;
    Place pl;
    if (r.orientamento == 0)
        pl = Place(-r.Y - m - r.lato, r.Z + m, r.X + m).ry(kQuarter);
    else if (r.orientamento == 1)
        pl = Place(r.X + m, r.Y + m, -r.Z - m - r.LEN).rx(kQuarter);
    QV_PLACE(index + 1, path, pl);
    return 0;
}

qint16 C3DInventor::BuildSkid(int index, MyModule &, const CModuleInfo &I, const info3DSlitta &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0f", QStringLiteral("SLITTA"), {r.LSLITTA});
    QV_PART(QStringLiteral("VENTILATORI/SLITTA"), path,
            (QList<infoPar>{{QStringLiteral("LSLITTA"), r.LSLITTA}, {QStringLiteral("PSLITTA"), r.PSLITTA},
                            {QStringLiteral("ALTSLITTA"), r.ALTSLITTA}, {QStringLiteral("PERNO"), r.PERNO}}));
    const double m = I.numeroCartella;
    QV_PLACE(index + 1, path, Place(r.X + m, r.Z + m, r.Y + m));
    return 0;
}

qint16 C3DInventor::BuildFanWheel(int index, MyModule &, const CModuleInfo &I, const info3DGirante &r)
{
    const QString path = fmtPath(m_outputFolder, "%s_%.0fX%.0fD%.0f", r.modello, {r.ALTEZZA, r.DIAMETRO, 0.0});
    QV_PART(QStringLiteral("VENTILATORI/") + r.modello, path,
            (QList<infoPar>{{QStringLiteral("ALTEZZA"), r.ALTEZZA}, {QStringLiteral("DIAMETRO"), r.DIAMETRO}}));
    const double m = I.numeroCartella;
    QV_PLACE(index + 1, path, Place(r.X + m, r.Z + m + r.DIAMETRO / 2, r.Y + m));
    return 0;
}

qint16 C3DInventor::BuildJoint(int index, MyModule &, const CModuleInfo &I, const info3DGiunto &r)
{
    const QString path =
        fmtPath(m_outputFolder, "%s_%.0fX%.0fx%.0fx%.0f", r.modello, {r.LGIUNTO, r.HGIUNTO, r.SPESGIUNTO, 0.0});
    QV_PART(QStringLiteral("GIUNTI/") + r.modello, path,
            (QList<infoPar>{{QStringLiteral("HGIUNTO"), r.HGIUNTO}, {QStringLiteral("LGIUNTO"), r.LGIUNTO},
                            {QStringLiteral("SPESGIUNTO"), r.SPESGIUNTO}}));
    const double m = I.numeroCartella;
    QV_PLACE(index + 1, path, Place(-r.Y - m - r.HGIUNTO, r.Z + m, r.X + m).ry(kQuarter));
    return 0;
}

// ---- sheet-metal parts --------------------------------------------------------------

double C3DInventor::BendAngle(const QString &text, QChar letter)
{
    const qsizetype i = text.indexOf(letter);
    if (i < 0)
        return 0.0;
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text.mid(i + 1));
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QMap<QString, C3DInventor::Flange> C3DInventor::SheetFlanges(const CQuotaLamiera &r)
{
    QMap<QString, Flange> on;
    if (r.valori.size() < 10)
        return on;
    const QList<double> &q = r.valori;
    const double t = r.valore12;
    double L = q[2], M = q[3], N = q[4], O = q[5], R = q[6], S = q[7], Pv = q[8], Q = q[9];
    if (q[2] > 0 && q[3] == 0) {
        L = 0;
        M = q[2];
    }
    if (q[4] == 0 && q[5] > 0) {
        N = q[5];
        O = 0;
    }
    if (q[6] == 0 && q[7] > 0) {
        R = q[7];
        S = 0;
    }
    if (q[8] == 0 && q[9] > 0) {
        Pv = q[9];
        Q = 0;
    }
    const auto add = [&](const char *name, double value, double distance, char letter) {
        if (value > 0)
            on.insert(QString::fromLatin1(name), {distance, BendAngle(r.piegature, QLatin1Char(letter))});
    };
    add("P1", L, L - (M > 0 ? 3 : 2) * t, 'P');
    add("P2", M, M, 'Q');
    add("P3", N, N - (O > 0 ? 3 : 2) * t, 'R');
    add("P4", O, O, 'S');
    add("H1", R, R - (S > 0 ? 3 : 2) * t, 'A');
    add("H2", S, S - t, 'B');
    add("H3", Pv, Pv - (Q > 0 ? 3 : 2) * t, 'C');
    add("H4", Q, Q - t, 'D');
    return on;
}

C3DInventor::Holes C3DInventor::SheetMachining(const CQuotaLamiera &r, const lavlamiera &m, double x0, double y0)
{
    Holes h;
    h.kind = m.s1;
    h.d = m.e[0];
    h.w = m.e[2];
    if ((m.s1 != 1 && m.s1 != 2) || r.valori.size() < 10)
        return h;
    const QList<double> &q = r.valori;
    const double t = r.valore12;
    const QMap<QString, Flange> f = SheetFlanges(r);
    const double M = f.contains(QStringLiteral("P2")) ? (q[2] > 0 && q[3] == 0 ? q[2] : q[3]) : 0.0;
    const double L = f.contains(QStringLiteral("P1")) ? q[2] : 0.0;
    const double N = f.contains(QStringLiteral("P3")) ? (q[4] == 0 && q[5] > 0 ? q[5] : q[4]) : 0.0;
    const double O = f.contains(QStringLiteral("P4")) ? q[5] : 0.0;
    const double R = f.contains(QStringLiteral("H1")) ? (q[6] == 0 && q[7] > 0 ? q[7] : q[6]) : 0.0;
    const double S = f.contains(QStringLiteral("H2")) ? q[7] : 0.0;
    const double Pv = f.contains(QStringLiteral("H3")) ? (q[8] == 0 && q[9] > 0 ? q[9] : q[8]) : 0.0;
    double J = m.e[1];
    double p[3];
    if (!GetSheetFeatureOrigin(m.d[0], m.d[1], qint16(m.d[2]), qint16(m.d[3]), t, r, p))
        return h;
    double px = p[0];
    const double py = p[1];
    if (px < 0) {
        px = (q[0] - (J != 0 ? std::trunc(q[0] / J) * J : q[0])) / 2;
        if (q[2] > 0)
            px += q[2] + t;
        if (q[3] > 0)
            px += q[3];
    }
    double Fx = x0 - M + px, Fy = y0 + q[1] + py;
    int direction = m.s3;
    const bool mirrored = m.s3 == 10;
    int n = std::max<int>(1, m.s2);
    if (J != 0) {
        double u[3];
        if (!GetSheetFeatureOrigin(m.d[4], m.d[5], qint16(m.d[4] <= 0), qint16(m.d[5] <= 0), t, r, u))
            return h;
        const double ex = x0 - M + u[0], ey = y0 + q[1] + u[1];
        const double span = direction == 0 ? ex - Fx : ey - Fy;
        if (J < 0) {
            n = std::max(1 - int(std::trunc(span / J)), 1) + 1;
            J = direction == 0 ? span / (n - 1) : std::fabs(span) / (n - 1);
        } else {
            n = int(std::trunc(span / J + 1e-9)) + 1;
            if (direction == 10) {
                n = int(std::trunc(q[0] * 0.5 / J));
                direction = 0;
            }
        }
    }
    n = std::max(n, 1);
    // The development's centres, before the face's sketch moves them.
    const double dx = Fx, dy = Fy;
    for (int k = 0; k < n; ++k) {
        if (direction == 0)
            h.centres.append(QPointF(dx + k * J, dy));
        else
            h.centres.append(QPointF(dx, dy + k * J));
        // Direction 10 mirrors the pattern along x about its start.
        if (mirrored && k > 0)
            h.centres.append(QPointF(dx - k * J, dy));
    }
    // The face the machining lies on, and its start in that face's sketch;
    // later tests may overwrite the name an earlier one set.
    const int xr = int(m.d[2]), yr = int(m.d[3]);
    QString face;
    const auto invert = [&direction] { direction = direction == 0 ? 1 : direction == 1 ? 0 : direction; };
    if (yr == 2) {
        if (Fy > q[1] + R && S > 0) {
            face = QStringLiteral("H2");
        } else if (Fy > q[1] && R > 0) {
            face = QStringLiteral("H1");
            Fy -= q[1] - 2 * t;
        } else {
            Fy -= S + R;
        }
    } else if (yr == 3) {
        if (-Pv > Fy && Pv > 0) {
            face = QStringLiteral("H4");
        } else if (0 > Fy && Pv > 0) {
            face = QStringLiteral("H3");
            Fy = 2 * t - Fy;
        } else {
            Fy += t;
        }
    }
    if (xr == 2) {
        if (-M > Fx && M > 0) {
            face = QStringLiteral("P1");
        } else if (0 > Fx && M > 0) {
            face = QStringLiteral("P2");
            Fy -= q[1] - 2 * t;
            Fx = -Fx;
        }
    } else if (xr == 0) {
        if (-M > Fx && L > 0) {
            face = QStringLiteral("P1");
            invert();
        } else if (0 > Fx && M > 0) {
            face = QStringLiteral("P2");
            Fx = -Fx;
            invert();
        } else {
            if (Fy > 2 * t + q[1])
                Fy -= q[1] - 2 * t;
            // Both references 0 and the start off the flat sheet: the
            // flange test of the edge at the sheet's height again.
            if (yr == 0 && std::fabs(Fy) > 0) {
                if (Fy > q[1] + R && S > 0)
                    face = QStringLiteral("H2");
                else if (Fy > q[1] && R > 0)
                    face = QStringLiteral("H1");
            }
        }
    } else if (xr == 1) {
        if (Fx > q[0] + N && O > 0) {
            face = QStringLiteral("P4");
            Fx -= N + q[0];
            invert();
        } else if (Fx > q[0] && N > 0) {
            face = QStringLiteral("P3");
            invert();
        }
    } else if (xr == 3) {
        if (Fx > q[0] + N) {
            face = QStringLiteral("P4");
        } else if (Fx > q[0] && N > 0) {
            face = QStringLiteral("P3");
            Fy -= q[1] - 2 * t;
            Fx -= q[0] - 2 * t;
        }
    }
    h.face = face;
    // Cut on the flat sheet and on the flanges next to it; a second flange
    // of an edge ("H2", "H4", "P1", "P4") and a flange switched off take no
    // machining.
    h.cut = face.isEmpty() || (f.contains(face) && (face == QLatin1String("H1") || face == QLatin1String("H3")
                                                    || face == QLatin1String("P2") || face == QLatin1String("P3")));
    for (int k = 0; k < n; ++k) {
        if (direction == 0)
            h.sketch.append(QPointF(Fx + k * J, Fy));
        else
            h.sketch.append(QPointF(Fx, Fy + k * J));
        if (mirrored && k > 0)
            h.sketch.append(QPointF(Fx - k * J, Fy));
    }
    return h;
}

namespace {

// The flange of an edge next to the sheet, of a flange of that edge.
QString nextToSheet(const QString &flange)
{
    if (flange == QLatin1String("P1"))
        return QStringLiteral("P2");
    if (flange == QLatin1String("P4"))
        return QStringLiteral("P3");
    if (flange == QLatin1String("H2"))
        return QStringLiteral("H1");
    if (flange == QLatin1String("H4"))
        return QStringLiteral("H3");
    return flange;
}

} // namespace

qint16 C3DInventor::CreateSheetPartFile(const CQuotaLamiera &r, int, int, const QString &partPath, bool reuse)
{
    const QString path = StepPath(partPath);
    if (reuse && QFileInfo::exists(path))
        return 0;
    if (r.valori.size() < 10) {
        Message(QString::asprintf("Err %d", 3));
        return 3;
    }
    const QList<double> &q = r.valori;
    const double t = r.valore12 > 0 ? r.valore12 : 1.0;
    // The flat sheet in the xy plane, its thickness along +z; each flange
    // stands at its edge, turned up (or down for a negative bend angle).
    TopoDS_Shape shape = BRepPrimAPI_MakeBox(std::max(q[0], 0.01), std::max(q[1], 0.01), t).Shape();
    const QMap<QString, Flange> flanges = SheetFlanges(r);
    const auto fuse = [&shape](const TopoDS_Shape &s) {
        BRepAlgoAPI_Fuse op(shape, s);
        if (op.IsDone())
            shape = op.Shape();
        return op.IsDone();
    };
    // A flange bent at an angle other than 0 (the template's) or +-90 leans
    // out of the upright by the rest of the quarter turn, about its edge of
    // the sheet; a second flange of the edge rides on the first.
    const auto tilt = [&q, t](const QString &n, double angle) {
        gp_Trsf m;
        const double a = std::abs(angle);
        if (angle == 0 || a == 90)
            return m;
        const double theta = (90.0 - a) * M_PI / 180.0;
        const bool down = angle < 0;
        const double zh = down ? t : 0.0;
        if (n == QLatin1String("P1") || n == QLatin1String("P2"))
            m.SetRotation(gp_Ax1(gp_Pnt(0, 0, zh), gp::DY()), down ? theta : -theta);
        else if (n == QLatin1String("P3") || n == QLatin1String("P4"))
            m.SetRotation(gp_Ax1(gp_Pnt(q[0], 0, zh), gp::DY()), down ? -theta : theta);
        else if (n == QLatin1String("H1") || n == QLatin1String("H2"))
            m.SetRotation(gp_Ax1(gp_Pnt(0, 0, zh), gp::DX()), down ? -theta : theta);
        else
            m.SetRotation(gp_Ax1(gp_Pnt(0, q[1], zh), gp::DX()), down ? theta : -theta);
        return m;
    };
    const auto leaning = [](const TopoDS_Shape &s, const gp_Trsf &m) {
        return m.Form() == gp_Identity ? s : BRepBuilderAPI_Transform(s, m, true).Shape();
    };
    for (auto it = flanges.cbegin(); it != flanges.cend(); ++it) {
        const double d = std::max(it.value().distance, 0.01);
        const bool down = it.value().angle < 0;
        const double z0 = down ? t - d : 0.0;
        gp_Pnt corner;
        double dx = t, dy = t;
        const QString &n = it.key();
        if (n == QLatin1String("P1") || n == QLatin1String("P2")) {
            corner = gp_Pnt(0, 0, z0);
            dy = q[1];
        } else if (n == QLatin1String("P3") || n == QLatin1String("P4")) {
            corner = gp_Pnt(q[0] - t, 0, z0);
            dy = q[1];
        } else if (n == QLatin1String("H1") || n == QLatin1String("H2")) {
            corner = gp_Pnt(0, 0, z0);
            dx = q[0];
        } else {
            corner = gp_Pnt(0, q[1] - t, z0);
            dx = q[0];
        }
        // A second flange of an edge ("P1", "P4", "H2", "H4") folds inward
        // at the top of the one next to the sheet ("P2", "P3", "H1", "H3").
        const QString first = nextToSheet(n);
        if (first != n && flanges.contains(first)) {
            const Flange &f = flanges.value(first);
            const double h = std::max(f.distance, 0.01);
            const double z = f.angle < 0 ? t - h : h - t;
            const bool alongY = n.at(0) == QLatin1Char('P');
            const bool near = n == QLatin1String("P1") || n == QLatin1String("H2");
            const double x = alongY ? (near ? 0.0 : q[0] - d) : 0.0;
            const double y = alongY ? 0.0 : (near ? 0.0 : q[1] - d);
            if (!fuse(leaning(BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), alongY ? d : q[0], alongY ? q[1] : d, t).Shape(),
                              tilt(first, f.angle))))
                return 1;
            continue;
        }
        if (!fuse(leaning(BRepPrimAPI_MakeBox(corner, dx, dy, d).Shape(), tilt(n, it.value().angle))))
            return 1;
    }
    if (m_bLavLamiere) {
        // The development's y runs from the sheet's edge at "H3" to the one
        // at "H1": the solid's the other way.
        for (const lavlamiera &m : r) {
            const Holes h = SheetMachining(r, m);
            if (!h.cut)
                continue;
            const Flange on = flanges.value(h.face);
            const bool down = on.angle < 0;
            const double r2 = std::max(h.d / 2, 0.01), D = std::max(h.d, 0.01), W = std::max(h.w, 0.01);
            for (const QPointF &c : std::as_const(h.centres)) {
                TopoDS_Shape tool;
                const double y = q[1] - c.y();
                if (h.face.isEmpty()) {
                    tool = h.kind == 1
                        ? BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(c.x(), y, -1.0), gp::DZ()), r2, t + 2.0).Shape()
                        : BRepPrimAPI_MakeBox(gp_Pnt(c.x() - D / 2, y - W / 2, -1.0), D, W, t + 2.0).Shape();
                } else if (h.face.startsWith(QLatin1Char('P'))) {
                    // Through the flange standing on an end of the sheet, as
                    // high up it as the development lies beyond the bend.
                    const bool first = h.face == QLatin1String("P2");
                    const double up = first ? -c.x() : c.x() - q[0];
                    const double z = down ? t - up : up;
                    const double x = first ? -1.0 : q[0] - t - 1.0;
                    tool = h.kind == 1
                        ? BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, z), gp::DX()), r2, t + 2.0).Shape()
                        : BRepPrimAPI_MakeBox(gp_Pnt(x, y - W / 2, z - D / 2), t + 2.0, W, D).Shape();
                } else {
                    const bool first = h.face == QLatin1String("H1");
                    const double up = first ? c.y() - q[1] : -c.y();
                    const double z = down ? t - up : up;
                    const double yy = first ? -1.0 : q[1] - t - 1.0;
                    tool = h.kind == 1
                        ? BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(c.x(), yy, z), gp::DY()), r2, t + 2.0).Shape()
                        : BRepPrimAPI_MakeBox(gp_Pnt(c.x() - D / 2, yy, z - W / 2), D, t + 2.0, W).Shape();
                }
                if (!h.face.isEmpty())
                    tool = leaning(tool, tilt(h.face, on.angle));
                BRepAlgoAPI_Cut op(shape, tool);
                if (!op.IsDone())
                    return 2;
                shape = op.Shape();
            }
        }
    }
    if (path.isEmpty())
        return 0;
    Part part;
    part.shape = shape;
    part.product = QFileInfo(path).completeBaseName();
    d->parts.remove(path);
    if (!writePart(path, part))
        return 2;
    d->parts.insert(path, part);
    return 0;
}

qint16 C3DInventor::BuildPanels(int index, MyModule &R, const CModuleInfo &I, const CQuotaLamiera &r, double X,
                                double Y, double Z, double, double roty, double, qint16 number, int oriz, int rotx,
                                int reuse)
{
    if (r.valori.size() < 10) {
        Message(QString::asprintf("Err %d", 3));
        return 3;
    }
    const QString path = QString::asprintf("%s/%s%02d_%.0fX%.0f.step", qPrintable(m_outputFolder),
                                           qPrintable(r.nome.trimmed()), int(number), r.valori.at(0), r.valori.at(1));
    if (const qint16 made = CreateSheetPartFile(r, 0, 0, path, reuse != 0); made != 0)
        return made;
    const QList<double> &q = r.valori;
    const double t = r.valore12, P = I.numeroCartella, S2 = R.altezza, S3 = R.larghezza;
    const double E = q[0] + (q[2] > 0 ? t : 0) + (q[4] > 0 ? t : 0);
    const QString bends = r.piegature;
    const bool hasA = bends.contains(QLatin1Char('A'));
    Place pl;
    if (oriz == 0) {
        switch (rotx) {
        case 0: pl = Place(P - S2 + Y, Z + P + (q[8] > 0 ? 2 * t : 0), X).ry(kQuarter); break;
        case 1: pl = Place(Y + P, Z + P, -X).ry(-kQuarter); break;
        case 2: {
            double Q = t + std::max(q[6], q[8]);
            if ((q[7] > 0 && q[6] > 0) || (q[9] > 0 && q[8] > 0))
                Q += t;
            const double a = hasA ? BendAngle(bends, QLatin1Char('A')) : 90.0;
            const double u = a < 0 ? t - Q : Q, w = a < 0 ? q[1] : q[1] - q[7] - 2 * t;
            pl = Place(-(Y + P + E), -(X + P + w), Z + P - u).ry(kQuarter).rz(kQuarter);
            break;
        }
        case 3: {
            double u = std::max(q[6], q[8]);
            if (hasA && BendAngle(bends, QLatin1Char('A')) < 0)
                u = 0;
            pl = Place(-(Y + P + E), X + P + t, -(Z + P + u)).ry(kQuarter).rz(-kQuarter);
            break;
        }
        case 4: pl = Place(Y + P, -(Z + P + 2 * t + q[1]), X + P).ry(-kQuarter).rz(kHalf); break;
        case 5: pl = Place(-(Y + P + E), Z + P, X + P).ry(kQuarter); break;
        default: break;
        }
    } else if (oriz == 1) {
        double m = q[7] != 0 ? q[7] : q[6];
        m = std::max(m, q[8]);
        const bool c = bends.contains(QLatin1Char('C')) && BendAngle(bends, QLatin1Char('C')) <= 0;
        const double K = c ? m - 2 * t : 0;
        const int k = int(q[6] + q[7] > 0) + int(q[8] + q[9] > 0);
        const double top = std::max(q[6] + t, q[8] + t);
        switch (rotx) {
        case 0: pl = Place(Z - E - P, Y + P - 2 * t - q[1], -(X + P - K)).rz(-kQuarter).ry(-kQuarter); break;
        case 1: pl = Place(Z + P, -(Y + q[1] + P), -(X + P - K)).rz(kQuarter).ry(-kQuarter); break;
        case 2: pl = Place(Z + P - S3, -(Y + P + q[1]), X).ry(kQuarter).rx(-kQuarter); break;
        case 3: pl = Place(Z + P, Y + P, X); break;
        case 4: pl = Place(Z + P, X + P + k * t / 2, -(P + Y + q[6])).rx(kQuarter).rz(kQuarter).ry(kQuarter); break;
        case 5:
            pl = Place(Z + P, -(X + P + q[1] - k * t / 2), Y + P - 2 * t - q[6]).rx(kQuarter).rz(kQuarter).ry(-kQuarter);
            break;
        case 6: pl = Place(X + P, Y + P, -(Z + P + top)).rx(kQuarter); break;
        case 7:
            pl = Place(X + P, Y + q[1] + (q[6] > 0 ? t : 0) + (q[8] > 0 ? t : 0) + P, -(Z - P + top)).rx(-kQuarter);
            break;
        default: break;
        }
    } else if (oriz == 2) {
        if (int(roty) == 0)
            pl = Place(Z - S3 + P, X + P, Y + P).rz(-kQuarter);
        else if (int(roty) == 1)
            pl = Place(Z + P, -(X + P), Y + P).rz(kQuarter);
    }
    if (!d->part(path, false) || !placePart(d->modules, index + 1, path, pl.m, QFileInfo(path).completeBaseName()))
        return 2;
    return 0;
}

qint16 C3DInventor::InsertPart(const CQuotaLamiera &part, int a, int b)
{
    // The sized sheet without a file of its own.
    return CreateSheetPartFile(part, a, b, QString(), false);
}

#undef QV_PART
#undef QV_PLACE
