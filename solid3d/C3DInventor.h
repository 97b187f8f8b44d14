#pragma once
// The solid-model generator on OpenCASCADE: parts from the procedural part
// library written as STEP files (AP214, mm, named), each module an assembly
// "modulo_NN.step" of its parts, the unit "Centrale1.step" holding the
// module assemblies built as named sub-assemblies.

#include "sections/framework/Integrator3D.h"

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QString>

#include <memory>

class C3DInventor : public C3DIntegrator {
public:
    C3DInventor();
    ~C3DInventor() override;

    qint16 BuildModuleAssembly(double x, double y, double z, double length, double height, double width,
                               qint16 module, int flag, const CModuleInfo &info) override;
    qint16 BuildOmegaProfiles(int module, MyModule &record, const CModuleInfo &info, bool upper) override;
    qint16 BuildDamper(int module, MyModule &record, const CModuleInfo &info, const info3DSerranda &damper,
                       qint16 face, double x, double y) override;
    qint16 BuildSilencer(int module, MyModule &record, const CModuleInfo &info, const info3DSilenziatore &r) override;
    qint16 BuildCoil(int module, MyModule &record, const CModuleInfo &info, const info3DBatteria &r) override;
    qint16 BuildElectricHeater(int module, MyModule &record, const CModuleInfo &info,
                               const info3DBatteria &r) override;
    qint16 BuildHumidifier(int module, MyModule &record, const CModuleInfo &info, const info3DSeparatore &r) override;
    qint16 BuildFilter(int module, MyModule &record, const CModuleInfo &info, const info3DFiltro &r) override;
    qint16 BuildSeparator(int module, MyModule &record, const CModuleInfo &info, const info3DSeparatore &r) override;
    qint16 BuildPanels(int index, MyModule &record, const CModuleInfo &info, const CQuotaLamiera &part, double x,
                       double y, double z, double rx, double ry, double rz, qint16 number, int oriz, int rotx,
                       int flag) override;
    qint16 BuildPlateRecuperator(int index, MyModule &record, const CModuleInfo &info,
                                 const info3DPiastre &r) override;
    qint16 BuildWheelRecuperator(int index, MyModule &record, const CModuleInfo &info,
                                 const info3DRotativo &r) override;
    qint16 BuildFan(int index, MyModule &record, const CModuleInfo &info, const info3DVentilatore &r) override;
    qint16 BuildMotor(int index, MyModule &record, const CModuleInfo &info, const info3DMotore &r) override;
    qint16 BuildFanPart(int index, MyModule &record, const CModuleInfo &info, const info3DAccessorio &r) override;
    qint16 BuildSkid(int index, MyModule &record, const CModuleInfo &info, const info3DSlitta &r) override;
    qint16 BuildFanWheel(int index, MyModule &record, const CModuleInfo &info, const info3DGirante &r) override;
    qint16 BuildJoint(int index, MyModule &record, const CModuleInfo &info, const info3DGiunto &r) override;
    qint16 BuildBaseFrame(int index, MyModule &record) override;
    // 0, or 3 when the output folder cannot be made.
    qint16 Connect(void *application) override;
    qint16 BuildModulePanels(int module, MyModule &record, const CModuleInfo &info, bool upper) override;
    qint16 OpenUnitAssembly(const QString &templateName, const QString &unitName) override;
    qint16 SetBatchMode(bool begin, bool keepClosed) override;
    qint16 InsertPart(const CQuotaLamiera &part, int a, int b) override;

    // Part writers: 0 made or reused, 1 the template is not in the library,
    // 2 a parameter the template lacks (the message names the part).
    qint16 CreatePartFromTemplate(const QString &templatePath, const QString &partPath, const QList<infoPar> &params);
    // A frame profile: its path, "-1" (no template) or "-2" (not written).
    QString CreateProfilePart(const QString &name, double length, int module, const QString &folder, int number);
    qint16 CreateOmegaPart(const QString &name, double length, int hole, const QString &folder, int module);
    qint16 CreatePanelPart(const QString &name, const svilPann &panel, const QString &folder);
    // The part file name of a panel (the output folder's "<name>.step").
    QString PanelPartPath(const QString &name, const svilPann &panel) const;
    // Cuts the module's profile holes of one profile into a part.
    int AddProfileHoles(int module, const QString &path, int number, void *shape, bool omega);

    // A sheet-metal part file of a record (at least ten dimensions): the flat
    // sheet, its flanges and, with sheet machining, its holes. 0 done or
    // reused, 1 not made, 2 not written; 3 a record of fewer than ten values
    // (shown as "Err 3").
    qint16 CreateSheetPartFile(const CQuotaLamiera &record, int, int, const QString &path, bool reuse);
    // The record's flanges switched on, by feature name, with their lengths
    // (mm) and angles.
    struct Flange {
        double distance = 0;
        double angle = 0;
    };
    static QMap<QString, Flange> SheetFlanges(const CQuotaLamiera &record);
    // The angle of a bend letter in a bend text; 0 when the letter is absent.
    static double BendAngle(const QString &text, QChar letter);
    // One machining's holes: the face it lies on ("" the flat sheet, or
    // the flange "P1" ... "H4"), its centres in the development (x from the
    // flat sheet's edge at its flanges "P1"/"P2", negative on them and above
    // the sheet's length on "P3"/"P4"; y from its edge at "H3"/"H4",
    // negative on them and above its height on "H1"/"H2") and the same
    // centres in the sketch of the face they are cut from (the flange's own
    // frame); cut only on the flat sheet and the flanges next to it (cut
    // true: "H1", "H3", "P2", "P3").
    struct Holes {
        QString face;
        QList<QPointF> centres;
        QList<QPointF> sketch;
        double d = 0, w = 0;
        int kind = 1;
        bool cut = false;
    };
    static Holes SheetMachining(const CQuotaLamiera &record, const lavlamiera &m, double x0 = 0, double y0 = 0);

    // The STEP file of a path in the part library's naming (".ipt"/".iam" become
    // ".step", the folder separators '/').
    static QString StepPath(const QString &path);

private:
    // A section's part larger than its module is named to the user and
    // left out of the model (it would reach into the next module); so is a
    // damper in the place of another damper of the module.
    void FitComponents();
    struct Impl;
    std::unique_ptr<Impl> d;
};
