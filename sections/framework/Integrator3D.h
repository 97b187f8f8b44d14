#pragma once
// The solid-model generator of a unit: the abstract builder interface that the
// sections call from their 3D assembly operation, its option flags and
// folders, the module records it builds from the unit's transport modules and
// the small records its builders exchange. No modelling kernel here: the one
// concrete generator (solid3d/) brings its own.

#include "sections/framework/SectRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

class COffer;
class CBaseSect;

// One 3D profile (an element of a profile set's list).
struct profili3DInfo {
    qint16 numero = 0;
    double lunghezza = 0.0;
    qint16 primoCodice = -1;
    qint16 codiceAbbinato = -1;  // compared with an omega item's kind
    QString nomeParte;           // at most 19 characters
    QString nomeFile;            // at most 254 characters
    double profondita = 0.0;     // depth override, used when above 0
    double valore = 0.0;
    double o1 = 0.0, o2 = 0.0;   // offsets of the omega placement

    // Copies every field, the texts cut to their sizes.
    void CopyFrom(const profili3DInfo &o);
};

// The 3D profile set of a transport module.
class CModuleInfo {
public:
    QString profiloTelaio;       // frame profiles ("P140-2500")
    QString profiloOmega;        // omega profiles ("P240-2500")
    QString angolo;              // frame corners ("AC430-2500")
    QString nomeModulo;          // module assembly name ("modulo")
    QString pannello;            // plain panels ("PANN40")
    QString porta2, porta1;      // doors of kind 2 and 1
    double tolleranzaL = 0.0, tolleranzaH = 0.0, tolleranzaW = 0.0; // allowances
    double misura1 = 0.0, misura2 = 0.0, misura3 = 0.0;            // profile sizes
    double offsetProfilo = 0.0;
    double numeroCartella = 0.0; // folder number, also a length in mm
    double profonditaOmega = 0.0;
    double valoreUnita = 0.0;
    QList<profili3DInfo> profili;
    double punti[8][3] = {};     // reference points of the profile holes

    CModuleInfo() = default;
    CModuleInfo(const CModuleInfo &o) { *this = o; }
    CModuleInfo &operator=(const CModuleInfo &o);
    // The working defaults of a unit build.
    static CModuleInfo Defaults();
    // The module folder of the part library: "modulo<offset>-<folder number>".
    QString ModuleFolder() const;
};

// A parameter handed to a part writer: its name and its value in mm.
struct infoPar {
    QString testo;
    double n[4] = {0, 0, 0, 0};
    QString nome;
    double valore = 0.0;

    infoPar() = default;
    infoPar(const QString &name, double value) : nome(name), valore(value) {}
};

// One transport module as the generator sees it.
class MyModule {
public:
    double lunghezza = 0.0, altezza = 0.0, larghezza = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    double misure[3] = {0, 0, 0};
    QList<infoLavProfili> lavProfili;
    QList<CQuotaLamiera> lamiere;
    bool superiore = false;      // a module of the upper level
    double offsetBase = -1.0;    // height of the base frame under the module (-1: none)
    // The length at the module's near end that a junction shares with the
    // module before it: the module's frame starts there (0: its own end).
    double giunzione = 0.0;
    // The module's profile offset (mm): the frame's members are this thick.
    double profilo = 0.0;
    CModuleInfo info;
    // The omega items (face in v11, depth in d13) and the panel developments
    // (face in s12, thickness in mm in d9) of the module's walls.
    QList<infoOmega> omega;
    QList<svilPann> pannelli;

    MyModule() = default;
    MyModule(double px, double py, double pz, double length, double height, double width, double s1, double s2,
             double s3, const CModuleInfo &set);
    MyModule(const MyModule &o) { *this = o; }
    MyModule &operator=(const MyModule &o);
};

// The omega item's face and depth as the unit build sets them.
namespace omega3d {
template <class O> auto &faccia(O &o) { return o.v11; }
template <class O> auto &profondita(O &o) { return o.d13; }
template <class O> auto &lunghezzaParte(O &o) { return o.d19; }  // used when above 0
template <class O> auto &foro(O &o) { return o.v20; }            // -1: no hole
template <class O> auto &o1(O &o) { return o.d22; }
template <class O> auto &o2(O &o) { return o.d23; }
} // namespace omega3d
namespace pann3d {
template <class P> auto &faccia(P &p) { return p.s12; }
} // namespace pann3d

// ---- the component records the sections fill ---------------------------------

struct info3DBatteria {          // coil and electric heater
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double SPESSORE = 0, ALT = 0, BASE = 0, SPALLA_ALTO = 0, SPALLA_BASSO = 0, PIASTRA_CURVE = 0;
    double DIAMCOLLDX = 0, LENATTSX = 0, DIAMCOLLSX = 0, LENATTDX = 0, LENCOLLDX = 0, LENCOLLSX = 0;
    double IX = 0, IY = 0;
    qint16 mano = 0;             // unit hand; not 0 = mirrored
    double QUOTAD = 0;
};
struct info3DFiltro {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    QString modello;
    double BASE = 0, ALT = 0, SPESSORE = 0, TELX = -1, TELY = 0, TELZ = 0;
    bool posizione = false;
};
struct info3DSeparatore {        // droplet separator and humidifier pack
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double SPESSORE = 0, ALT = 0, BASE = 0;
    QString modello;
    double TELL = 0, TELR = 0, TELDOWN = 0, TELUP = 0, PASSO = 0;
};
struct info3DSilenziatore {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double LEN = 0, ALT = 0, SETTO = 0;
    QString modello;
};
struct info3DVentilatore {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double LHORZ = 0, LALTO = 0, LARGHEZZA = 0, LARGHEZZATOT = 0, DIAMETRO = 0, IXFORI = 0, IYFORI = 0;
    double POSYALBERO = 0, POSXALBERO = 0, ABOCCA = 0, LBOCCA = 0, QUOTAF = 0, Q1 = 0;
    QString codice;
};
struct info3DPiastre {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double LENREC = 0, LATOREC = 0;
    bool posizione = false;
};
struct info3DAccessorio {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double LEN = 0;
    QString modello;
    double orientamento = 0;     // 0 or 1; other = unplaced
    double lato = 0;
};
struct info3DSlitta {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double LSLITTA = 0, ALTSLITTA = 0, PSLITTA = 0, PERNO = 0;
};
struct info3DGirante {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    QString modello;
    double ALTEZZA = 0, DIAMETRO = 0;
};
struct info3DGiunto {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    QString modello;
    double SPESGIUNTO = 0, HGIUNTO = 0, LGIUNTO = 0;
};
struct info3DMotore {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double HALBERO = 0, LALBERO = 0, LEN = 0;
    QString codice;
};
struct info3DRotativo {
    QString nome;
    double X = 0, Y = 0, Z = 0;
    double DIAMETRO = 0, TELAIO = 0, SPESSORE = 0;
    bool posizione = false;
};
// The damper data a builder reads.
struct info3DSerranda {
    double LSERR = 0, HSERR = 0, CASSA = 0;
    double SPALLALEFT = 0, SPALLARIGHT = 0, SPALLABOTTOM = 0, SPALLATOP = 0;
    QList<double> posA, posB;
    bool posizioneData = false;
    bool incassata = false;
};

// ---- the generator ---------------------------------------------------------

class C3DIntegrator {
public:
    bool m_bRunning = true;      // the sections stop placing when clear
    bool m_bLamiere = true;
    bool m_bComponenti = true;
    bool m_bSemplificati = true; // stored, read by nothing
    bool m_bPannelli = true;
    bool m_bOmega = true;
    bool m_bLavLamiere = true;
    bool m_bLavPannelli = true;
    bool m_bLavProfili = true;
    bool m_bBasamento = false;
    qint16 m_nModulo = -1;       // -1 = complete unit
    void *m_application = nullptr;
    QString m_libraryFolder;
    QString m_outputFolder;
    QList<MyModule> m_moduli;

    C3DIntegrator() = default;
    virtual ~C3DIntegrator() = default;
    C3DIntegrator(const C3DIntegrator &) = delete;
    C3DIntegrator &operator=(const C3DIntegrator &) = delete;

    // The interface, in its order.
    virtual qint16 BuildModuleAssembly(double x, double y, double z, double length, double height, double width,
                                       qint16 module, int flag, const CModuleInfo &info) = 0;
    virtual qint16 BuildOmegaProfiles(int module, MyModule &record, const CModuleInfo &info, bool upper) = 0;
    virtual qint16 BuildDamperForModule(int index, const info3DSerranda &damper, qint16 face, double x, double y);
    virtual qint16 BuildDamper(int module, MyModule &record, const CModuleInfo &info, const info3DSerranda &damper,
                               qint16 face, double x, double y) = 0;
    virtual qint16 BuildSilencerForModule(int index, const info3DSilenziatore &r);
    virtual qint16 BuildSilencer(int module, MyModule &record, const CModuleInfo &info,
                                 const info3DSilenziatore &r) = 0;
    virtual qint16 BuildCoil(int module, MyModule &record, const CModuleInfo &info, const info3DBatteria &r) = 0;
    virtual qint16 BuildCoilForModule(int index, const info3DBatteria &r);
    virtual qint16 BuildElectricHeater(int module, MyModule &record, const CModuleInfo &info,
                                       const info3DBatteria &r) = 0;
    virtual qint16 BuildElectricHeaterForModule(int index, const info3DBatteria &r);
    virtual qint16 BuildHumidifier(int module, MyModule &record, const CModuleInfo &info,
                                   const info3DSeparatore &r) = 0;
    virtual qint16 BuildHumidifierForModule(int index, const info3DSeparatore &r);
    virtual qint16 BuildFilter(int module, MyModule &record, const CModuleInfo &info, const info3DFiltro &r) = 0;
    virtual qint16 BuildFilterForModule(int index, const info3DFiltro &r);
    virtual qint16 BuildSeparator(int module, MyModule &record, const CModuleInfo &info,
                                  const info3DSeparatore &r) = 0;
    virtual qint16 BuildSeparatorForModule(int index, const info3DSeparatore &r);
    virtual qint16 BuildPanels(int index, MyModule &record, const CModuleInfo &info, const CQuotaLamiera &part,
                               double x, double y, double z, double rx, double ry, double rz, qint16 number,
                               int oriz, int rotx, int flag) = 0;
    virtual qint16 BuildPanelsForModule(int index, const CQuotaLamiera &part, double x, double y, double z,
                                        double rx, double ry, double rz, qint16 number, int oriz, int rotx,
                                        int flag);
    virtual qint16 BuildPlateRecuperator(int index, MyModule &record, const CModuleInfo &info,
                                         const info3DPiastre &r) = 0;
    virtual qint16 BuildPlateRecuperatorForModule(int index, const info3DPiastre &r);
    virtual qint16 BuildWheelRecuperator(int index, MyModule &record, const CModuleInfo &info,
                                         const info3DRotativo &r) = 0;
    virtual qint16 BuildWheelRecuperatorForModule(int index, const info3DRotativo &r);
    virtual qint16 BuildFan(int index, MyModule &record, const CModuleInfo &info, const info3DVentilatore &r) = 0;
    virtual qint16 BuildFanForModule(int index, const info3DVentilatore &r);
    virtual qint16 BuildMotor(int index, MyModule &record, const CModuleInfo &info, const info3DMotore &r) = 0;
    virtual qint16 BuildMotorForModule(int index, const info3DMotore &r);
    virtual qint16 BuildFanPart(int index, MyModule &record, const CModuleInfo &info,
                                const info3DAccessorio &r) = 0;
    virtual qint16 BuildFanPartForModule(int index, const info3DAccessorio &r);
    virtual qint16 BuildSkid(int index, MyModule &record, const CModuleInfo &info, const info3DSlitta &r) = 0;
    virtual qint16 BuildSkidForModule(int index, const info3DSlitta &r);
    virtual qint16 BuildFanWheel(int index, MyModule &record, const CModuleInfo &info, const info3DGirante &r) = 0;
    virtual qint16 BuildFanWheelForModule(int index, const info3DGirante &r);
    virtual qint16 BuildJoint(int index, MyModule &record, const CModuleInfo &info, const info3DGiunto &r) = 0;
    virtual qint16 BuildJointForModule(int index, const info3DGiunto &r);
    virtual qint16 BuildBaseFrame(int index, MyModule &record) = 0;
    virtual qint16 Connect(void *application) = 0;
    virtual qint16 BuildModulePanels(int module, MyModule &record, const CModuleInfo &info, bool upper) = 0;
    virtual qint16 OpenUnitAssembly(const QString &templateName, const QString &unitName) = 0;
    virtual qint16 SetBatchMode(bool begin, bool keepClosed);
    virtual qint16 InsertPart(const CQuotaLamiera &part, int a, int b) = 0;
    virtual qint16 CopyPartFile(const QString &source, const QString &target, bool overwrite);

    // Builds the solid model of the unit; 0 in every case (failures are shown).
    qint16 BuildUnit(COffer *unit);
    // The modules' places along the unit: each level's modules side by side,
    // sharing the junctions, the module that joins the two levels between
    // the modules before and after it.
    void PlaceModules(COffer *unit);
    void SetLibraryFolder(const QString &folder) { m_libraryFolder = folder; }
    void SetOutputFolder(const QString &folder) { m_outputFolder = folder; }

    // Origin of a feature in the development of a sheet-metal part; false
    // (and the origin zero) when the dimension list is too short for it.
    static bool GetSheetFeatureOrigin(double a, double b, qint16 type, qint16 edge, double c,
                                      const CQuotaLamiera &record, double origin[3]);

    // The build failed: the first failure's code (0 while none). A builder's
    // failure ends the build and leaves the unit file of an earlier build.
    qint16 Failure() const { return m_failure; }
    // Records a builder's failure (the first one is kept) and stops the walk.
    void Fail(qint16 code);

    // The messages of the build go through here (the program's message box).
    virtual void Message(const QString &text);

protected:
    qint16 m_failure = 0;
    // The record of a wrapper's module index; null (and the build failed
    // with 40) for an index outside the records.
    MyModule *moduleAt(int index);
};

// The parts of a section that a solid model takes from [assembly info]: one
// row of the table.
struct AssemblyInfoRow {
    QString posx, posy, posz;
    int oriz = 0, rotx = 0, roty = 0, rotz = 0;
    int tipo = 0;
};
