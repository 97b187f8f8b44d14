#pragma once
// A unit's STEP files read back with OpenCASCADE's reader: the unit's module
// instances with their part occurrences placed in the unit, a part file's
// solid, boxes and volumes, and the check that a module's parts lie inside
// its frame.

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDataStd_TreeNode.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_MaterialTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <QFile>
#include <functional>
#include <QList>
#include <QString>

namespace qv::test::step {

// One part occurrence of a module, in the unit's frame.
struct Occurrence {
    QString name;
    QString product;
    TopoDS_Shape shape;
    double density = 0;
};

struct ModuleInstance {
    QString name;      // the instance's name
    QString product;   // the module assembly it refers to
    QList<Occurrence> parts;
};

struct UnitModel {
    int freeShapes = 0;
    QString root;
    QList<ModuleInstance> modules;
};

inline QString labelName(const TDF_Label &l)
{
    Handle(TDataStd_Name) n;
    if (!l.FindAttribute(TDataStd_Name::GetID(), n))
        return QString();
    const TCollection_ExtendedString &s = n->Get();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s.ToExtString()), s.Length());
}

inline double densityOf(const Handle(XCAFDoc_MaterialTool) &mt, const TDF_Label &part)
{
    Handle(TDataStd_TreeNode) node;
    if (!part.FindAttribute(XCAFDoc::MaterialRefGUID(), node) || !node->HasFather())
        return 0;
    Handle(TCollection_HAsciiString) name, description, densName, densType;
    double density = 0;
    if (!mt->GetMaterial(node->Father()->Label(), name, description, density, densName, densType))
        return 0;
    return density;
}

// Reads a unit file: its free shapes, the module instances of the first and
// each module's part occurrences placed in the unit.
inline UnitModel readUnit(const QString &path)
{
    UnitModel m;
    STEPCAFControl_Reader r;
    r.SetNameMode(true);
    r.SetMatMode(true);
    if (r.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone)
        return m;
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    if (!r.Transfer(doc))
        return m;
    Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    Handle(XCAFDoc_MaterialTool) mt = XCAFDoc_DocumentTool::MaterialTool(doc->Main());
    TDF_LabelSequence free;
    st->GetFreeShapes(free);
    m.freeShapes = free.Length();
    if (free.IsEmpty())
        return m;
    const TDF_Label root = free.Value(1);
    m.root = labelName(root);
    TDF_LabelSequence modules;
    st->GetComponents(root, modules);
    for (int i = 1; i <= modules.Length(); ++i) {
        ModuleInstance mi;
        mi.name = labelName(modules.Value(i));
        TDF_Label ref;
        st->GetReferredShape(modules.Value(i), ref);
        mi.product = labelName(ref);
        const TopLoc_Location at = st->GetLocation(modules.Value(i));
        TDF_LabelSequence parts;
        st->GetComponents(ref, parts);
        for (int k = 1; k <= parts.Length(); ++k) {
            Occurrence o;
            o.name = labelName(parts.Value(k));
            TDF_Label part;
            st->GetReferredShape(parts.Value(k), part);
            o.product = labelName(part);
            o.shape = st->GetShape(part).Moved(at * st->GetLocation(parts.Value(k)));
            o.density = densityOf(mt, part);
            mi.parts.append(o);
        }
        m.modules.append(mi);
    }
    XCAFApp_Application::GetApplication()->Close(doc);
    return m;
}

inline Bnd_Box boxOf(const QList<TopoDS_Shape> &shapes)
{
    Bnd_Box b;
    for (const TopoDS_Shape &s : shapes)
        BRepBndLib::AddOptimal(s, b, false, false);
    return b;
}

inline double volumeOf(const TopoDS_Shape &s)
{
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}

// The one solid of a part file.
inline TopoDS_Shape readPart(const QString &path)
{
    STEPCAFControl_Reader r;
    r.SetNameMode(true);
    if (r.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone)
        return {};
    Handle(TDocStd_Document) doc;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
    TopoDS_Shape s;
    if (r.Transfer(doc)) {
        Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        TDF_LabelSequence free;
        st->GetFreeShapes(free);
        if (!free.IsEmpty())
            s = st->GetShape(free.Value(1));
    }
    XCAFApp_Application::GetApplication()->Close(doc);
    return s;
}

// The thickness of a flexible joint part ("GIUNTOAV_<L>X<H>x<thickness>x0"),
// 0 for any other part.
inline double jointThickness(const Occurrence &o)
{
    if (!o.product.startsWith(QLatin1String("GIUNTOAV_")))
        return 0.0;
    const QStringList n = o.product.mid(9).split(QLatin1Char('X'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    return n.size() >= 3 ? n.at(2).toDouble() : 0.0;
}

// Every part of a module instance lies in the box of its frame grown by a
// margin on every side (and by a part's own extra margin). A flexible joint
// on an inlet stands outside the module, on the outer face of its end wall
// towards the duct: along the unit it may lie outside by its thickness,
// across and up it lies inside like any other part.
inline void expectInside(const ModuleInstance &mi, const Bnd_Box &frame, double margin,
                         const std::function<double(const Occurrence &)> &extra = {})
{
    double fx0, fy0, fz0, fx1, fy1, fz1;
    frame.Get(fx0, fy0, fz0, fx1, fy1, fz1);
    for (const Occurrence &o : mi.parts) {
        const Bnd_Box b = boxOf({o.shape});
        double x0, y0, z0, x1, y1, z1;
        b.Get(x0, y0, z0, x1, y1, z1);
        const double m = margin + (extra ? extra(o) : 0.0);
        const double mx = m + jointThickness(o);
        const bool inside = x0 >= fx0 - mx && y0 >= fy0 - m && z0 >= fz0 - m && x1 <= fx1 + mx && y1 <= fy1 + m
                            && z1 <= fz1 + m;
        EXPECT_TRUE(inside) << mi.product.toStdString() << " " << o.name.toStdString() << " (" << o.product.toStdString()
                            << "): " << x0 << ".." << x1 << " x " << y0 << ".." << y1 << " x " << z0 << ".." << z1
                            << " outside " << fx0 << ".." << fx1 << " x " << fy0 << ".." << fy1 << " x " << fz0
                            << ".." << fz1;
    }
}

} // namespace qv::test::step
