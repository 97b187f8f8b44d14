#pragma once
// COffer: one air handling unit of an offer. It owns the unit's ordered
// sections, keeps every value of the unit row and of the offer header, and
// holds the working data and results of the casing, price and production
// computations. The document owns exactly one for the whole run.

#include "offer/OfferRecords.h"
#include "offer/OfferTransfer.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/Integrator3D.h"
#include "platform/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <utility>
#include <QSqlDatabase>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CBaseSect;
namespace qv::cad {
class Graphics;
}
class CCoreGrid;
class CPrezzi;
class CPrnGridView;
bool AlwaysTrue();
// The recovery module division: option TIPODIVISONEREC as a whole number (-1 absent).
int GetTipoDivisioneRec();
double ReturnZeroDouble();
class QObject;
class QPainter;
namespace qv {
class UnitAccess;
struct FormulaUnitAnswers;
class UnitFormulaContext;
struct CasingTotals;
// A statement and the values bound to its placeholders, in order.
struct BoundStatement {
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.isEmpty(); }
};
}
class QSqlDatabase;

// An extra price line of the unit.
struct ExtraPrezzo {
    QString descrizione;
    Currency prezzo;
    double quantita = 1.0;
};

// A glossary line of the unit.
struct GlossarioItem {
    qint32 idTesto = -1;
    QString testo;
};

// An entry of the application's dimension-position table.
struct PosQuota {
    qint32 pos = 0;
    double posX = 0;
    double len = 0;
    qint32 serie = 0;
    QString nome;
};

class COffer {
public:
    // One order line of the offer's order export, with its bill lines.
    struct ord {
        // The unit's bill-of-materials lines and structure-component lines,
        // each with the warehouse code the order writes for it.
        QList<elemdistbase> distinta;
        QList<infoCompStrut> componenti;
        qint32 numero1 = 0;
        qint32 qta = 0;                         // quantity of the order row
        QString riferimento;                    // reference of the order row
        qint32 numero2 = 0;
        qint32 numero3 = 0;
        QDateTime data = QDateTime::currentDateTime();
        QString testo2;
        Currency valore;                        // value of the order row
        QString modello;                        // model of the order row
        QString commessaRiga;                   // order row code
        qint32 terzista = 0;                    // subcontractor
    };

    COffer();
    virtual ~COffer();
    COffer(const COffer &) = delete;
    COffer &operator=(const COffer &) = delete;

    // ---- virtual operations ------------------------------------------------
    virtual double GetFixedAllowance() { return 4.0; }
    virtual QString MakeFileNameSafe(const QString &text);
    virtual QString BlankPunctuation(const QString &text);

    // ---- section list ------------------------------------------------------
    int GetNumSezioni() const { return m_numSezioni; }
    CBaseSect *GetSezione(int index) const;
    const QList<CBaseSect *> &Sezioni() const { return m_sezioni; }
    void InsertSezione(int index, CBaseSect *section);
    void RemoveAllSezioni();
    void ClearSezioni();
    void ReplaceSezione(int index, CBaseSect *section);
    // Takes the section at index out of the list and deletes it; false for an
    // index outside the list. The caller then runs UpdateAfterSezioneRemoved.
    bool DeleteSezione(int index);
    bool UpdateAfterSezioneRemoved(int index, bool flag);

    // Creation by section type code (-1: append); with the temporary flag the
    // caller owns the new section and the list is left as it was.
    CBaseSect *CreateSezione(int code, int position = -1, bool temporary = false);

    // Section factories, one per class; each inserts at the index given by
    // the section count. A class that is not part of the program yet gives none.
    CBaseSect *NewBatteriaEvapSect();
    CBaseSect *NewBatteriaCondSect();
    CBaseSect *NewBatteriaSect();
    CBaseSect *NewBatteriaElettricaSect();
    CBaseSect *NewCameraMiscela6();
    CBaseSect *NewCameraMiscela7();
    CBaseSect *NewCameraMiscela8();
    CBaseSect *NewFiltriCarboneAttivo();
    CBaseSect *NewFiltriACella();
    CBaseSect *NewFiltriATasca();
    CBaseSect *NewFiltriACellaTasca();
    CBaseSect *NewFiltriAssoluti();
    CBaseSect *NewFiltriRotativi();
    CBaseSect *NewMultizonaSect();
    CBaseSect *NewPlenumCalcolato();
    CBaseSect *NewUmidifVapore();
    CBaseSect *NewUmidifPacco();
    CBaseSect *NewUmidifUgelli();
    CBaseSect *NewSilenziatore();
    CBaseSect *NewVentMandata();
    CBaseSect *NewRecupStaticoSect();
    CBaseSect *NewRecupRotativoSect();
    CBaseSect *NewPlenum();
    CBaseSect *NewGiunzioneSect();
    CBaseSect *NewIspezione();
    CBaseSect *NewBatteriaRecuperoSect();
    CBaseSect *NewMultiSezione(int code);
    CBaseSect *NewGasHeater();
    CBaseSect *NewSezioneSeparatore();
    CBaseSect *NewCustomSect();

    // The section classes register their constructor here when they join the
    // program; a code without a constructor creates nothing.
    using SectionConstructor = std::function<CBaseSect *(int code)>;
    static void RegisterSectionClass(int code, SectionConstructor make);
    static void UnregisterSectionClass(int code);
    static bool HasSectionClass(int code);

    // ---- numbering and unit queries ----------------------------------------
    void RenumSection(bool clearTexts);
    void UpdateIspezioniGiunzioni();
    bool CheckSezioniCalcolate();
    void UpdateViews(bool firstFlag, int ignored, int secondFlag);
    void UpdateViewsForSezione(int position);
    int GetAltezzaBasamento();
    qint16 GetPanelThicknessTwice() const;
    qint16 GetPanelThickness2x(int ignored) const;
    qint16 GetProfileOffset() const;
    qint16 GetBaseSect(int position) const { return GetBaseAt(position); }
    Currency GetNetPrice() const { return m_netPrice; }
    // The unit has no price until it is priced again (its net price included).
    void ResetPrice()
    {
        m_price = Currency();
        m_netPrice = Currency();
    }
    bool HasPrice() const { return m_price > Currency(); }
    void SetPosRipresa(int index) { PosRipresa = index; }
    QString GetFilterText(CBaseSect *filter, int a, int b);
    QString GetIdLabel(int id) const;
    QString GetAlettaLabel() const { return QString(); }
    QString GetGlossaryText(int id);
    double CalcTopDrawingLength();

    // The size number of the unit part that holds a section position: the
    // return branch's below PosRipresa, the supply's from there on.
    int GetNumeroMacchina(int position) const;
    // Sets the unit's size again after its composition changed; -1 without a
    // size, else SetMacchina's status (1 or 0).
    int RefreshMacchina();

    // ---- drawing -------------------------------------------------------------
    // Draws the whole unit into the band (left = x start, top, right, bottom)
    // with the program's unit drawing and answers the drawn length; with a
    // null painter only the sections' rectangles are computed. 0 while no
    // drawing is registered (the drawing code lives above the unit model).
    int DrawUnit(QPainter *dc, const QRect &band);
    using UnitPainter = std::function<int(COffer &unit, QPainter *dc, const QRect &band)>;
    static void SetUnitPainter(UnitPainter painter);
    // The unit drawn into the production drawing: no painter, a zero band,
    // the sections drawing themselves through their CAD drawing. Answers the
    // drawn length; the drawn extent (m_adEstensioneDwg) is what the
    // sections' CAD drawing lowered it to.
    int DrawUnitCad();
    // True while DrawUnitCad runs: the unit drawing takes its CAD form.
    bool m_bDisegnoCad = false;
    // The production drawing's drawn extent: smallest x, two further values,
    // smallest y; cleared by the production drawing before the unit is drawn.
    double m_adEstensioneDwg[4] = {0.0, 0.0, 0.0, 0.0};

    // ---- branch geometry ---------------------------------------------------
    CBaseSect *FindSezioneAfter(int position, int n) const;
    CBaseSect *FindSezioneBefore(int position, int n) const;
    CBaseSect *FindFanBefore(int position) const;
    double GetBranchValue(int quantity, int position) const;
    double GetVelocitaAt(int position) const { return GetBranchValue(1, position); }
    int GetPortataAt(int position) const { return int(GetBranchValue(2, position)); }
    int GetAlt1At(int position) const { return int(GetBranchValue(3, position)); }
    int GetAltezzaAt(int position) const { return int(GetBranchValue(4, position)); }
    int GetAltezzaSect(int position) const { return GetAltezzaAt(position); }
    qint16 GetBaseAt(int position) const;
    int GetUsableAltezzaAt(int position) const;
    int GetNetBaseAt(int position) const;
    int GetNetAltezzaAt(int position) const;
    double GetOuterBaseAt(int position) const;
    double GetOuterAltezzaAt(int position) const;
    int SetPortataAt(int portata, int position);
    bool IsRipresaSeparate() const;
    int GetLevelSplitPos() const;
    int GetLevelSplitPosLower() const;
    int GetMandataTopStart() const;
    int GetMandataTopEnd() const;
    int GetRipresaTopStart() const;
    int GetRipresaTopEnd() const;
    int GetMandataLowerStart() const;
    int GetMandataLowerEnd() const;
    int GetRipresaLowerStart() const;
    int GetLowerEnd() const;
    // The section of the unit is the first, respectively the last, of a row
    // of its branch and level (the section's own row tests).
    bool IsRowStart(const CBaseSect *section) const;
    bool IsRowEnd(const CBaseSect *section) const;
    void MarkBranchSections(int branch);
    void MarkBranchSides(int side) { MarkBranchSections(side); }
    static void ClearSezioniTop(COffer &unit);
    bool IsSerieMacSpecial() const { return SERIEMAC == 10 || SERIEMAC == 11 || SERIEMAC == 12; }
    static bool IsHumidifierSection(const CBaseSect *section);
    static bool IsCoilSection(const CBaseSect *section, bool withElectric);
    int GetTotalOuterBase() const;

    // ---- return-branch heights, module order, predicates -------------------
    int CalcAltezzeRipresa(CBaseSect *coil);
    void BuildModuleLists();
    void LoadPanelValues();
    void AssignComponentPages(const QList<qint32> &pageStarts);
    double GetCoilCasingAllowance(CBaseSect *section, int position) const;
    double GetPanelThicknessFor(CBaseSect *section) const { return section ? 2.0 * m_spessorePannello : 0.0; }
    static bool IsPlenumLike(CBaseSect *section);
    static bool IsFilterSection(const CBaseSect *section);
    int IsUltimoTrattamento(CBaseSect *section) const;
    bool IsPrimoTrattamento(CBaseSect *section) const;

    // ---- formulas ----------------------------------------------------------
    double EvaluateFormula(const QString &formula, CBaseSect *section);
    std::optional<QString> substituteFormulaMarks(const QString &formula, CBaseSect *section);
    // A named unit variable of the stored formulas (UnitGeometry.cpp).
    double GetVariableValue(const QString &name);

    // ---- small helpers of the unit object ----------------------------------
    Currency GetExtraPrezziTotal();
    QString GetExtraPrezzoText(int index, int kind) const;
    void DrawSezioneMarker(QPainter *dc, int left, int top, int right, int bottom, CBaseSect *section,
                           int position, int limit, int topLine);
    double GetPosQuote(const QString &name, int pos, int serie) const;
    // Fills the application's dimension-position table with the rows of the
    // unit's series (machines database, else common information); a warning
    // and an empty table when neither has rows.
    void LoadPosQuote();
    // A structure component from the current row of a COMPONENTI STRUTTURA query.
    static void ReadPrezziRow(const CPrezzi &prezzi, infoCompStrut &record);
    // The widest outer width of the unit: the total outer width and, unless
    // side by side, each transport module but a final technical compartment.
    int GetMaxOuterWidth() const;
    // A currency of the offer database: its name, symbol and (when asked) its
    // exchange rate; a negative id means the offer's currency, an unknown one
    // currency 11, no table the euro.
    QString GetValuta(int idValuta, QString &symbol, double *cambio = nullptr) const;
    // The symbol of the offer's currency ("€" when it has none).
    QString GetCurrencySymbol() const;
    // The section pictures take their series variant from the unit's designation.
    void UpdatePicturePrefix() const;
    // Packing time of the unit's size (TEMPOIMBALLO of MACCHINE); 0 without a row.
    void LoadTempoImballo();
    // Report-grid rows of the section summary pages: the label's first 40
    // characters in column 3, the value in column 18 (mode 2) or 13.
    void SetGridRowText(CCoreGrid &grid, const QString &label, const QString &value, bool bold, int row, int mode);
    void SetGridRowFromGlossary(CCoreGrid &grid, int textId, const QString &value, bool bold, int row, int mode);
    void SetGridRowNumber(CCoreGrid &grid, int textId, double value, bool bold, int row, int mode);
    bool ReturnTrueC() const { return true; }
    bool ReturnTrueD() const { return true; }
    void EmptyHook() {}

    // ---- calls into subsystems that join later ------------------------------
    void InitNewUnit(bool resetHeader);
    void FindSplitPosition();
    double GetInfoPannello(int code, int value) const;
    double GetInfoProfilo(int code, int value) const;
    // Reads the profile values (m_profilo0, 2, 5, 7) of the profile series
    // Serie and the panel thickness of the panel SpessorePannelli.
    void LoadCasingValues();
    // Value n of the insulation row of an insulation id (0 the kind, 1 the
    // weight per square metre, 7 the density); invalid when there is no row.
    QVariant GetIsolanteValue(int idIsolante, int value) const;
    // The panel-combination multiplier of the unit's inner and outer sheet,
    // panel and insulation kind; 1.0 when the combination has no row.
    void LoadPannelliComb();
    // The key of the unit's panel in the attenuation table and the panel's
    // eight attenuation bands (0 when the key has no row).
    int GetPanelBandKey(int *key = nullptr) const;
    void SetPanelBandValues();
    // The price data of the unit's size read once for the price computation:
    // a catalogue unit's COEFFUNIT row and minimum multipliers, every other
    // unit's structure components, panel limits and panel cost (UnitPrice.cpp).
    void LoadCoeffUnit();
    // The casing computation's working state of a new unit.
    void ResetCasingState();
    // The recovery widths of the casing back to none (a new or loaded unit).
    void ResetRecoveryLengths();
    // Value n of a base-frame row (UnitMasterRows.cpp); invalid when absent
    // (a currency -1 for the price, 0.0 for the height of frame -1).
    QVariant GetBasamentoValue(int type, int kind) const;
    // Fixes the unit's size, return-branch size and return start (99 keeps a
    // value), reloads the size data and passes the size to every section.
    // A unit without sections changes nothing; false when the return start
    // lies beyond the section row.
    bool SetMacchina(int idMacchina, int idAhuRip, int posRipresa);
    // The mean-filter value of the unit from the options (none for series 10-12).
    void UpdateFiltriMedi();
    static double GetSporgenzaTetto();

    // ---- transport modules and their walls ---------------------------------
    // (ModuleDivision.cpp, ModuleDivisionTipo1.cpp, ModuleRecords.cpp,
    // ModuleSizes.cpp, TechnicalCompartment.cpp)
    // Divides the unit into transport modules (m_moduli): each with its
    // sections, six walls and their omega profiles, sizes, weight and place.
    // False when the unit has no section, a section is not calculated or a
    // section's length is negative; the sides of the unit are kept as they
    // were in every case, and only a true result leaves a valid list.
    bool CalcolaProfili();
    // The division of a unit of construction type 1: one casing for both levels.
    bool CalcolaProfiliTipo1();
    // The last division succeeded (the module list may be read).
    bool HasValidModules() const { return m_bModuliValidi; }
    // Moves module a into module b (in front of b when a < b, after it
    // otherwise) and removes a; the joint flag counts the profile extra height.
    void MergeModules(qint16 a, qint16 b, bool joint);
    // Sets panel kind 1 on the panels that lie on the fans' pressure side.
    void MarkFanSidePanels();
    // Copies the unit's five structure codes into a module.
    void CopyUnitTexts(infoPannelliSezione &module) const;
    // Width of the technical compartment, mm.
    int GetBaseVano();
    // Closes a module record: sizes (length 0 keeps the present one; height
    // and width only while not set), first and last section, return side,
    // special mark, drip-tray lengths and the unit's structure codes.
    void SetModuleSizes(infoPannelliSezione &module, double length, double height, double width, qint32 value,
                        double valueSum, double value2, int first, int last);
    // The base-frame pieces of every module that stands on the floor.
    void CalcBasamentoModuli();
    void AddBasamentoModulo(double firstSize, double secondSize, int module, bool furtherPart, bool secondMark,
                            double width, double length, int definition, double factor);
    // The unit's base-frame production records: equal pieces of every module merged.
    void CalcInfoBasamento();
    void CalcPezziCollegati(int module, BasamentoInfo &record);
    // The drawing records and CAD objects of every module, built by its sections.
    void BuildModuleCadObjects();
    double GetUpperSectionOffset(CBaseSect *section, double *out = nullptr);
    void OffsetUpperSectionCad(CBaseSect *section, infoPannelliSezione *module, double offset, int firstCad,
                               int firstDwg);
    // Adds a summary row to a list (rows of the same material and thickness merge).
    static void AddToRiepilogo(const infoEl &row, QList<infoEl> &list);
    // The branch sizes from an outer size: (outer - 2 x panel thickness), whole mm.
    void SetOuterAltezza(double outer);
    void SetOuterBase(double outer);
    void SetOuterAltezzaRip(double outer);
    void SetOuterBaseRip(double outer);
    // The panel article code "PANN-" with the profile offset and panel thickness.
    QString GetCodicePannello() const;
    // The panel article code of a line of the panel list: "PANN-" with the
    // unit's profile type and the line's own panel thickness (the unit's
    // code for a line outside the list or without its own thickness). The
    // side (0 outer, 1 inner, -1 either) does not change the code: the
    // sheet rows of a side are named by the code, "_" and "E" or "I".
    QString GetCodicePannello(int line, int side) const;
    QString GetSiglaPannello() const;
    qint16 GetNumVaniTecnici() const { return m_numVaniTecnici; }
    // The side (as latoattacchi) of technical-compartment module 0 or 1.
    int GetLatoVanoTecnico(int index) const;
    // Technical compartment: its length, its module, the side test.
    int CalcLunghezzaVano();
    void AddModuloVanoTecnico(double length, double width, double, double, int index);
    // A compartment module takes the sizes and places of the last stored module.
    void TakeStoredModuleSizes(infoPannelliSezione &module) const;
    bool IsLatoAttacchi(int side) const;
    // The largest heat-recovery width kept on the unit + 2 x profile offset.
    int CalcMaxLunghezzaRecuperatore();
    // Prepares the compartment modules; true when only the unit's own is needed.
    bool PreparaVaniTecnici();
    // Value n of the technical-compartment row of a code ([VANI TECNICI]); -1 absent.
    double GetVanoValue(int code, int n);
    // Value n of the damper-material row of a key; invalid, -1 or "" when absent.
    QVariant GetCipValue(int key, int n) const;
    double GetCipValueD(int key, int n) const;
    QString GetCipValueStr(int key, int n) const;
    // The roof wall of a sheet-metal roof, added to a module.
    void AddRoofWall(infoPannelliSezione &module);

    qint16 m_numModuli = 0;                  // module records added by the last division
    qint32 m_statoDivisione = -1;            // set by the division (-1 type 0, 0 type 1)
    // Why the last division refused the unit (empty: it did not refuse).
    QString m_divisionFailure;
    double m_posInizioSuperiore = 0;         // where the upper level starts, mm
    bool m_bModuliValidi = false;            // the last division returned true
    // The production view's stored modules: flag and list (none are stored yet).
    bool m_bModuliSalvati = false;
    QList<infoPannelliSezione> m_moduliSalvati;
    // The four heat-recovery widths the recovery sections keep, and their largest, mm.
    double m_lunghezzeRecuperatore[4] = {0, 0, 0, 0};
    double m_maxLunghezzaRecuperatore = 0;
    // The two per-compartment value lists.
    QList<double> m_valoriVano1, m_valoriVano2;

    // ---- panels, roof, structure bill and module weights ------------------
    // (PanelComputation.cpp, PanelLayout.cpp, PanelSplit.cpp, PanelLists.cpp,
    // RoofSheets.cpp, StructureBill.cpp, SheetHoles.cpp)
    // Lays out the panels of the selected modules and walls (division first
    // when asked), places the sections' doors, splits oversize panels, makes
    // the roof sheets, the structure bill, the module weights and the unit's
    // panel lists. Nothing for a unit without a size or sections.
    void CalcPannelli(bool divide);
    // The panels of the selected walls of one module (1-based; -1 all) and
    // wall (1-based; -1 walls 1 to 6).
    void CalcPannelliParete(int module, int wall, bool renumber);
    // The panels of one wall between its omega profiles.
    void CalcSviluppoPannelli(double W, double H, infoPareteSezione &wall, int module, bool renumber,
                              double thicknessCode, const QString &text);
    // Adds (index -1) or rewrites one panel; false when its net size would be negative.
    bool AddPannello(double w, double h, infoPareteSezione &wall, int omegaIndex, double x, double y, double extra,
                     int index, double thicknessCode, const QString &text);
    // The horizontal or vertical size of a wall (module and wall 1-based).
    double GetDimParete(int module, int wall, bool horizontal);
    // Adds a profile to a wall of module index `module` (0-based).
    void AddOmega(bool horizontal, double x, double y, double z, double length, infoPareteSezione &wall,
                  int module, bool noGap);
    void ApplyDoorReductions();
    void ApplyPanelReductions(svilPann &panel, bool fromGross) const;
    // The unit's sheet offsets on a computed panel: with the flag set its
    // real width and height are made again from its clear sizes, less the
    // door reductions of its kind (the flag clear: only the door reductions).
    void ApplyLamieraOffsets(svilPann &panel, int flag) const { ApplyPanelReductions(panel, flag != 0); }
    // A step of the production commands that has nothing to do.
    void NoOp() const {}
    // Oversize panels, the sheet-roof step in its three modes and the
    // compartment doors.
    void SplitOversizePanels(bool renumber);
    void CalcCoperturaLamiera(bool secondMode, bool thirdMode);
    void SetPannelliSoloLamiera();
    double GetMaxAltLamieraTetto() const;
    double GetMaxLenLamieraTetto() const;
    // Roof sheets of the roof walls (the roof walls are removed).
    void CalcLamiereCopertura();
    qint16 GetCodiceLamieraTetto(double w, double h, double x, double y, int module);
    void AddLamieraCopertura(double length, double width, double panelHeight, double panelWidth, double panelX,
                             double panelY, double extra, int module, int quantity, int definition, int value);
    // The cover cost of the roof pieces (accumulate: add the weights to the
    // modules); -1 for a negative sheet price, 0 without a cover.
    Currency CalcCostoCopertura(bool accumulate, double *factor = nullptr, qint16 *sheetCode = nullptr,
                                Currency *secondCost = nullptr);
    void AddLamieraTetto(const infoPannelliSezione &module, const Currency &cost, double weight, qint16 moduleNumber,
                         int piece);
    // The panel lists.
    double AddPannelliToElenco(const infoPareteSezione &wall, int module, int wallIndex);
    void CalcElencoPannelliPerDimensione(int module);
    void AddPannelliPerDimensione(infoPareteSezione &wall, int module, int wallIndex);
    void SetPannelliStd();
    void NumeraPannelliStd();
    QString GetCodiceGenPann(const QString &code) const;
    static QString GetCodicePannelloDistinta(const QString &text) { return text; }
    static QString GetCodiceProfiloDistinta(const QString &text) { return text; }
    bool IsPannelliInDistinta() const;
    static QString FormatCodicePannello(int n) { return QStringLiteral("PANN-%1").arg(n); }
    // The article code of the count-th panel of an entry (-1 the first) on a
    // wall label (empty: any wall).
    QString GetCodicePannelloInLista(const PannelliDim &entry, const QString &label, int count) const;
    // Panels from the structure components: the panel list, sheet and
    // insulation weights, elements, perimeters and panel kinds.
    void SetPannelli();
    // Price and weight of a panel per square metre; -1 when the panel is
    // priced and weighed by its sheets and insulation.
    double CalcPrezzoPannelli(const QString &code);
    double GetPesoComponente(const QString &code);
    static int GetComponentDefault(const QString &) { return 35; }
    // The structure bill: profile lists, module bill lines and times.
    void CalcDistintaStruttura();
    void CalcDistintaElementi(QList<infoCompStrut> &lines, const QList<infoEl> &elements);
    void CalcAllModules();
    void CalcPesoModulo(infoPannelliSezione &module, int n);
    double GetRiduzioneProfiloAngolo(int edge) const;
    static QString GetCodiceProfiloLato(const infoPannelliSezione &module, int) { return module.codiceProfilo; }
    // Structure component values of a module, else of the unit.
    double GetCompStrut0(const infoPannelliSezione *module) const { return compStrut(module, 0); }
    double GetCompStrut1(const infoPannelliSezione *module) const { return compStrut(module, 1); }
    double GetCompStrut2(const infoPannelliSezione *module) const { return compStrut(module, 2); }
    double GetCompStrut3(const infoPannelliSezione *module) const { return compStrut(module, 3); }
    double GetCompStrut8(const infoPannelliSezione *module) const { return m_modoUnita == 1 ? 0.0 : compStrut(module, 8); }
    double GetCompStrut8B(const infoPannelliSezione *module) const { return GetCompStrut8(module); }
    double compStrut(const infoPannelliSezione *module, int n) const;
    // Fin drawing records of a coil.
    void AddAlettaDwg(double x0, double base, qint16 id, double size, QList<infoDwg> &list, qint32 a, qint32 b,
                      const QString &text);
    void AddAlettaDwg2(double x0, double base, qint16 id, double size, QList<infoDwg> &list, qint32 a, qint32 b,
                       const QString &text);
    // The base-frame cost of every module (weights into the modules); -1 for
    // a negative price, 0 without base frame.
    Currency CalcCostoBasamento(double *factor = nullptr, qint16 *kind = nullptr, Currency *charged = nullptr,
                                bool withTimes = false);
    // Minutes of a structure work-time code; the structure work-time table
    // is not part of the program yet, so no code adds minutes.
    double CalcTempoStruttura(double x, QList<double> &accumulator, double quantity, const QString &code,
                              bool reset);
    // Holes of the sheet parts: the developed position of a hole and the
    // hole rows of a part from the machines database. A reference that reads
    // more values than the part has throws std::invalid_argument.
    struct PosizioneForo {
        double x = 0, y = 0, z = 0;
    };
    PosizioneForo CalcPosizioneForo(double a, double b, qint16 refAlong, qint16 refAcross, double c,
                                    const CQuotaLamiera &part) const;
    void GetForiLamiera(CBaseSect *section, CQuotaLamiera &part, qint32 family, double dx, double dy);

    qint16 m_moduloSelezionato = -1;        // module selection of the panel computation (1-based; -1 all)
    qint16 m_pareteSelezionata = -1;        // wall selection (0-based; -1 all)
    bool m_bPannelliModificati = false;     // panels edited by the production view
    // ---- panels edited by hand in production mode ------------------------------
    // (PanelComputation.cpp) A panel that the machining dialog cut, made a door
    // or plain again, that lost a cut-out, or that "Apri pannello"/"Chiudi
    // pannello" opened or closed: its module and wall (0-based), the
    // panel as edited, and for a top-wall panel its module's roof sheets with
    // the cut-outs they took over. The panel computation of production mode
    // lays the walls out again and gives every panel found at the same place
    // with the same gross size its edit back; an edit whose place is gone
    // (the structure changed) is dropped.
    struct PannelloManuale {
        int modulo = -1;
        int parete = -1;
        svilPann pannello;
        QList<infoCopertura> coperture;
    };
    QList<PannelloManuale> m_pannelliManuali;
    // Keeps the edit of the module's wall's panel at that index (replacing an
    // earlier edit of the same place).
    void NotePannelloManuale(int module, int wall, int index);
    // Gives the rebuilt panels their edits; the number of panels edited.
    int ApplyPannelliManuali();
    // The walls with edits by module: bit w set for wall w (0-5).
    QList<int> ParetiManuali() const;
    // Doors made by hand (the machining dialog's door kind): the edit of each
    // panel made a door, kept beyond production mode. Every panel
    // computation gives the panel at the same place its door back, gives its
    // section the door made there and makes the section's computed door on
    // another wall of the module a plain panel; laying the structure out anew
    // on purpose drops them with the other edits.
    QList<PannelloManuale> m_porteManuali;
    int ApplyPorteManuali();
    // The walls closed by hand as a whole ("Chiudi pannello" with no panel
    // selected): module (0-based) and wall. The panel computation of
    // production mode sets their closed flag before it lays the walls out.
    QList<std::pair<int, int>> m_paretiChiuse;
    void NotePareteChiusa(int module, int wall);
    int ApplyParetiChiuse();
    // The walls closed by hand by module: bit w set for wall w (0-5).
    QList<int> ParetiChiuse() const;
    // Every hand edit dropped: the structure is laid out anew on purpose.
    void ClearHandEdits();
    qint32 m_splitPannelli = 1;             // the oversize split runs
    bool m_bPortePannelli = true;           // the compartment door panels are marked (door-panel switch)
    bool m_bDisegnaCerniere = true;         // hinges and handles of the compartment doors are drawn
    bool m_bCerniereDestra = false;         // hinge side of the compartment doors (kind 99)
    qint16 m_numerazionePannelli = 0;       // 1: every panel gets a running article code
    Currency m_prezzoLamieraInterna, m_prezzoLamieraEsterna; // default sheet prices
    QList<ProfiliDim> m_profiliModuli;      // the module profile list (one entry per cut length)
    double m_allowanceEsterna[2] = {0, 0}, m_allowanceInterna[2] = {0, 0}; // sheet allowances (width, height)
    int m_numLamierePannello = 0;           // panel sheet parts found by the last run
    bool m_bRiepilogoSpento = false;        // while set the base-frame cost adds no element lines
    double m_lunghezzaBasamenti = 0;        // base length total, m
    qint16 m_angoliBasamento = 0;           // base corners of the production bill
    bool m_bBasamentoModificato = false;    // base pieces edited by the production view
    double m_areaCopertura = 0;             // cover area total, m2
    int m_tempoCopertura = 800;             // cover-time size
    qint32 m_contatoreGruppiCad = 0;        // CAD group counter
    qint16 m_layoutBacinella = 0;           // tray layout value of the series
    double m_passoAlette = 106.9, m_passoAlette2 = 0, m_larghezzaAletta = 106.9, m_margineAlette = 50;
    double m_angoloAlette = 1.5707963267948966;
    qint32 m_profonditaVentilatore = 160;   // depth value of the fan section for the fins
    bool m_bAvvisoPannelloEsterno = false;  // the missing outer-sheet price was reported in this run
    // The structure weights of the last module weighed, by structure row
    // (0 profiles, 1 omegas, 2 corners, 3 joints, 4 panels, 5-7 base frame,
    // 8 gaskets, 9 cover), kg.
    double m_pesiModulo[10] = {};

    // ---- sheet metal, work times and module joints ---------------------------
    // (OfferSheetMetal.cpp, WorkTimes.cpp, ModuleJoints.cpp)
    // A row of the program's sheet-metal table, keyed by material and thickness.
    struct INFOLAMIEREtype {
        double spessore = 0;        // mm
        qint32 materiale = 0;
        QString codice;
        QString nome;               // value 4
        qint32 valore5 = 0;
        Currency prezzo;            // per kg; values 2 and 6
        double densita = 0;         // returned by no lookup
        double fattorePeso = 0;     // kg per m2; value 1
        double valore3 = 0;         // fold deduction; value 3
        qint16 percentuale = 0;     // scrap %; value 7
        qint16 valore8 = 0;
    };
    // A row of the work-time table: three breakpoints of size and minutes.
    struct tempiLamInfo {
        double fase = 0;
        double x1 = 0, t1 = 0, x2 = 0, t2 = 0, x3 = 0, t3 = 0;
        QString codice;
        QString condizione;
        QString moltiplicatore;
    };
    // One power-law term of the unit's size: coefficient x q^degree.
    struct CMyCurve {
        double coeff = 0;
        qint32 tipoDato = 0;
        qint32 grado = 0;
        qint32 vel = 0;
        double limiteMin = 0, limiteMax = 0;
    };
    // The process-wide tables, read from the machines database at first use.
    static const QList<INFOLAMIEREtype> &SheetMetalTable();
    static const QList<tempiLamInfo> &WorkTimeTable();
    static void ResetProductionTables();   // read again at the next use

    // Value 1-8 of the row of a material and thickness (the prices 2 and 6 as
    // qint64 ten-thousandths); the double -1 after the not-found report.
    QVariant GetInfoLamiera(int material, double thickness, qint16 value) const;
    // Replaces the special material and thickness codes by the unit's own values.
    void ResolveSheetCodes(int &material, double &thickness, int trayFlag) const;
    double GetLamieraWeightFactor(int material, double thickness) const;
    Currency GetPrezzoLamiera(int material, double thickness) const;
    Currency CalcCostoLamiera(int material, double quantity, int trayFlag, double thickness) const;
    QString GetLamieraName(int material, double thickness) const;
    QString FormatLamieraDescr(int material, double thickness) const;
    double GetLamieraValue3(double thickness, int material) const;
    double CheckInfoLamiera(int material, double thickness) const;
    double GetSpessoreLamiera() const;
    double GetSpessoreBacinella(int material, int flag) const;
    // Value 0 (the sheet thickness) of a panel-sheet thickness row; -1 without one.
    static double GetSpessoreLamierePannelli(int id);
    // Loads the sheet-part definitions of a section kind (-1: the section's
    // own) into the section's list, else the given one, else the unit's; the
    // code prefix (empty: none) restricts them to the codes it begins.
    void CalcLamieratiSezione(CBaseSect *section, int kind, bool clear, const QString &codePrefix,
                              QList<CQuotaLamiera> *list = nullptr);
    // Evaluates one record (index) or every record (-1) of that list; the
    // summed area of the sheet parts, -999 on an unclosed @PG placeholder.
    double CalcLamiera(CBaseSect *section, int index, QList<CQuotaLamiera> *list = nullptr);
    static QString GetMinusOneText(const QString &) { return QStringLiteral("-1"); }
    // Minutes of one piece of a sheet-metal part code for a work phase.
    double CalcTempoLamiera(const QString &code, double x, int phase, CBaseSect *section);
    // Sum of coefficient x x^degree over the power-law terms of an item
    // (x <= 0: the supply air flow).
    double CalcTempo(int item, double x) const;
    void LoadCoefficientiPressione(int model);
    // The joints between transport modules: 0-based index of the junction
    // between them (the module before ends at position e, the next starts at e + 2).
    QList<int> CalcModuleJoints() const;
    void FillModuleJoints() { m_giuntiModuli = CalcModuleJoints(); }
    // While a module division or a drawing of the unit runs its sections
    // stay as they are: the joints are computed once for it and forgotten
    // when it ends (ModuleJointsScope).
    struct ModuleJointsMemo {
        int depth = 0;
        bool known = false;
        QList<int> joints;
    };
    mutable ModuleJointsMemo m_jointsMemo;

    // The joints between the unit's modules computed once while the scope
    // lives (scopes nest): for work that reads the sections and changes none
    // of their kinds, places or lengths.
    class ModuleJointsScope {
    public:
        explicit ModuleJointsScope(const COffer &u) : m_memo(u.m_jointsMemo) { ++m_memo.depth; }
        ~ModuleJointsScope()
        {
            if (--m_memo.depth == 0) {
                m_memo.known = false;
                m_memo.joints.clear();
            }
        }
        ModuleJointsScope(const ModuleJointsScope &) = delete;
        ModuleJointsScope &operator=(const ModuleJointsScope &) = delete;

    private:
        ModuleJointsMemo &m_memo;
    };

    QList<CMyCurve> m_coefficientiPressione;
    QList<CQuotaLamiera> m_lamiere;         // the unit's sheet-part list
    // The price summary's rows of a catalogue unit that no catalogue item
    // gives: the base unit at its catalogue price and each section that
    // prices itself (a custom section, a Pradel's humidifier), as the price
    // counted them; printed after the items (m_lamieraStampa past the items).
    QList<CQuotaLamiera> m_righeRiepilogo;
    qint16 m_lamieraCorrente = -1;          // the definition being computed
    QList<int> m_giuntiModuli;              // the module joint list

    // ---- executive (production) data of the unit row ------------------------
    // (OfferExecutive.cpp) The panels with their machinings and the base-frame
    // parts of the module list, in OFFERTA_PANNELLI, OFFERTA_LAVORAZIONI_PANNELLI
    // and BASAMENTO ESECUTIVO (IDSEZIONE: module index, PARETE: wall 0-5,
    // IDPANN: panel index in its wall). idOfferRighe -1: the unit's own row.
    // Writes every panel and machining; false at the first failure (rows
    // already written stay: the caller's transaction takes them back).
    bool SavePannelli(QSqlDatabase &db, int idOfferRighe = -1);
    // The INSERT of one panel row and of one machining row; empty without a record.
    qv::BoundStatement FormatPannelloInsert(const svilPann *panel, int module, int idOfferRighe, int wall);
    qv::BoundStatement FormatLavorazioneInsert(const lavPann *machining, int panel, int idOfferRighe, int module,
                                               int wall) const;
    // Rebuilds the panel lists of the module list from the stored rows and
    // gives the door data back to the sections; false for no rows, a failed
    // query or a row naming a module, wall or panel that is not there.
    bool LoadPannelli(const QSqlDatabase &db);
    // Writes the base-frame parts of one module; false for a module that is not there.
    bool SaveBasamentoEsecutivo(QSqlDatabase &db, int module, int idOfferRighe = -1);
    // Rebuilds the base-frame lists of every module; false for no rows, a
    // failed query or a row naming a module that is not there.
    bool LoadBasamentoEsecutivo(const QSqlDatabase &db);
    // The section of a module whose run of lengths passes the panel's x
    // position (stored lengths with the flag set); none when the module ends first.
    CBaseSect *FindSezioneAtPosition(const svilPann &panel, const infoPannelliSezione &module, bool storedLength);
    // Base-frame details are produced (option CADRIDOTTO and the base-frame type).
    bool IsCadRidotto() const;
    // False when a side-by-side unit with a three-damper mixing box at the
    // return start is narrow enough for the one-piece limit, else true.
    bool CheckSideBySideWidth() const;
    // A value of a roof type of the application's roof-type cache (kind 0-6);
    // an invalid variant when the cache has no such type or the kind is unknown.
    QVariant GetTettoValue(int code, int kind);
    // The text of the unit's base-frame type.
    QString GetBasamentoText() const;
    bool IsCoperturaConLamieraB() const;
    static void IgnoreText(const QString &) {}
    // The sheet-metal export asks for its folder (Path/ExportDXF the start);
    // false for a new unit.
    bool m_bChiediCartellaLamiere = false;
    // The hooks of the sheet-metal pane's export: the job folder's name, the
    // base folder, a part's name and a panel sheet's file name (with its
    // subfolder and quantity, left as they are). Each answers an empty
    // text, so that the export's own names apply.
    QString GetLamBarText1() const { return QString(); }
    QString GetLamBarText2() const { return QString(); }
    QString GetLamBarText3(quint32 code) const
    {
        Q_UNUSED(code);
        return QString();
    }
    QString GetLamBarText4(int line, bool outer, QString *subfolder, int *quantity) const
    {
        Q_UNUSED(line);
        Q_UNUSED(outer);
        Q_UNUSED(subfolder);
        Q_UNUSED(quantity);
        return QString();
    }
    // The offer header's order text (the job of the cutting machine's files).
    QString GetHeaderText() const { return COMMESSAS; }
    // The section drawn from its drawing script: the file the part record
    // names (testi39[1]) in the installation's SCRIPT/ folder, one line per
    // "LINE(x1,y1,z1,x2,y2,z2,extra)" or "LINETO(dx,dy,dz,extra)" command,
    // every argument a formula of the section. A missing file draws
    // nothing; an empty line ends the script; other lines are skipped.
    void DrawSectionScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part);
    // The script file of a part record (empty when it names none).
    static QString SectionScriptPath(const CQuotaLamiera &part);
    // The profile drilling machine's file of the unit: "<folder>/<year>-<job>/
    // <job>-<text>-<number>-<position>.fpftxt" with the wall machinings of
    // every module grouped and their macros; folder empty: PATH/PROGFTXPATH
    // (default "FTX/" under the documents folder). An existing file is left
    // as it is unless overwrite. False (error naming the path) when the file
    // cannot be made; warnings lists the machinings without a macro.
    bool CreaFileProfili(bool overwrite, const QString &folder = QString(), QString *path = nullptr,
                         QString *error = nullptr, QStringList *warnings = nullptr);
    // The macro table's entry for a machining: selector 0 the macro, 1 the
    // axis variable, 2 the axis ("0" Y, "1" X); empty without an entry.
    QString GetMacroProfilo(int type, int face, const QString &profile, const QString &omega, int selector) const;
    // The drilling file's subfolder: "<year, 2000 below 2000>-<job, 4 digits>".
    static QString ProfileFileSubfolder(int year, int job);
    // The unit's standard panel size limits; false while no limit is known.
    bool GetMaxPanelSize(double &length, double &height) const;

    double m_coeffTetto = 0;               // the roof coefficient last worked out
    bool m_bMarcaPorte = false;            // the panel computation marks door panels by their clear sizes
    // The application's roof-type cache; none: empty.
    static const QList<infotettodb> *s_tettodb;

    // ---- unit geometry: lengths, height, weight, dimension rules ------------
    // (UnitGeometry.cpp)
    // Length of the supply (0) or return (1) branch, mm; -1 while a section
    // of it has no length yet.
    int CalcBranchLength(int branch);
    // The unit length (kept), mm; a branch of unknown length counts as 0.
    int CalcLunghezzaMacchina();
    // The unit height (kept in AltezzaMacchina), mm.
    int CalcAltezzaMacchina();
    // The unit weight (kept), kg: the section weights, with the structure
    // weights of the last price computation when asked; -1 when a section
    // weight is negative.
    double CalcPesoTotale(bool withStructure, bool rebuild);
    // The casing sizes, face velocities, construction type and temperature
    // range; false when a section is missing or refuses its dimension check.
    bool CalcDimensioni();
    void CalcDimensioniSezioni();
    void ResetDatiUnita();
    int GetLunghezzaMacchina() const { return m_lunghezzaMacchina; }
    double GetPesoTotale() const { return m_pesoTotale; }

    int m_lunghezzaMacchina = 0;            // unit length, mm
    int m_lenMandata = 0, m_lenRipresa = 0; // branch lengths, mm
    // Lengths of the lower level after and before the joining section, the
    // upper level after and before it, and the joining section, mm.
    double m_levelLengths[5] = {};
    int m_runMandata = 0, m_runRipresa = 0; // running lengths since the last junction
    bool m_limiteMandata = false, m_limiteRipresa = false;
    double m_pesoSezioni = 0;               // sections weight, kg
    double m_pesoTotale = 0;                // unit weight, kg
    QList<double> m_componentWeights;       // structure weights of the price computation, kg
    // The running amounts and priced lines of the last casing price (made on
    // first use; see qv::CasingTotalsOf).
    mutable std::unique_ptr<qv::CasingTotals> m_casingTotals;
    bool m_bBusy = false;                   // the unit is being rebuilt
    bool m_bProduzione = false;             // the production view recomputes the unit
    // ---- hand edits of the production layout (machining dialog, outer size) ----
    bool m_bOmegaModificati = false;        // the omega profiles were edited on the layout panel
    bool m_bDimEsterneModificate = false;   // the outer size was set by hand (a restore is possible)
    // The outer sizes after the last hand change: supply width and height,
    // return width and height (-1 without a return branch).
    double m_dimEsterneUltime[4] = {-1, -1, -1, -1};
    bool m_bCadDaRifare = false;            // the module CAD objects wait to be rebuilt
    // The selected entry of the panel list and its selected machining as
    // 8000 + index (-1 none), for "Rimuove lavorazione".
    qint16 m_pannelloListaSelezionato = -1;
    qint32 m_lavorazioneSelezionata = -1;
    bool m_bCatalogo = false;               // catalogue unit: its figures are stored
    bool m_bCaricamento = false;            // the sections are being loaded
    bool m_bNoCheck = false;                // no dimension check of the sections
    qint16 m_monoblocco = 0;                // monoblock division flag
    // The casing sizes are those the sections' space needs gave (computed
    // here, or stored with a saved unit): rules run before every section has
    // its result keep them.
    bool m_bMisureDaSezioni = false;
    qint16 m_latoMisura = -1;               // 1 return side, 0 supply side measured, -1 none
    bool m_bAtex = false;
    // Lowest and highest admissible air temperature of the unit, °C.
    static double s_tempMinUnita;
    static double s_tempMaxUnita;
    // Current items of the formula words (-1: none).
    qint16 m_pannelloListaCorrente = -1;
    qint16 m_pannelloDimCorrente = -1;
    qint16 m_basamentoCorrente = -1;
    qint16 m_moduloCorrente = -1;
    qint16 m_pareteCorrente = -1;
    qint16 m_pannelloCorrente = -1;
    qint16 m_coperturaCorrente = -1;
    double m_oreManodopera = 0;             // labour hours of the unit
    bool m_bDisegnoBasamento = false;       // base-frame drawing flag
    bool m_bLamieraSerie = false;           // the unit's sheet values replace a panel's own
    int m_lenBacinella = -1, m_profBacinella = -1;        // drip-tray length and depth, mm
    int m_maxLenBacinella = 2300, m_maxProfBacinella = 1500; // largest drip-tray piece, mm
    int m_tipoBacinella = -1;               // tray kind of the unit's drip tray (1-3), -1 none
    double m_areaPannelli = 0;              // panel area, m2
    int m_codiceCassa = 0;                  // fan box code
    qint16 m_vistaCad = 0;                  // CAD view mode
    double m_maxLenPannello = 0;            // largest panel length, mm
    double m_maxHPannello = 0;              // largest panel height, mm
    qint16 m_modoUnita = 0;                 // unit mode: 1 stops the counted items at an order of 0

    // ---- master-data rows, drip trays, small unit operations ---------------
    // (UnitMasterRows.cpp)
    // Value 0 (sheet thickness) or 1 (panel) of a panel-sheet thickness row; -1 without one.
    double GetParametroSerie(int key, int n, int = 0, int = 0);
    double FindParametroSerie(int column3, double column2, int column6);
    double GetPanelThicknessPlus4() const;
    QVariant GetProfiloText(int code, int n) const;
    QVariant FindIsolanteValue(int kind, int material, int n, double value) const;
    double CalcPesoIsolante(int kind, double thickness, double area, int material, double value) const;
    // Value n of the unit application; an invalid variant when absent.
    QVariant GetTipoUtaValue(int id, int n) const;
    double GetPannelloMatValue(int key, int n);
    double GetTipoEsecuzioneValue(int key, int n);
    Currency CalcCostoBacinella(int kind, double area, double &weight, Currency *perKg = nullptr);
    // The unit's drip tray from its modules' tray lengths: the longest tray
    // (length), the width it spans (depth) and the kind of the section that
    // has it; -1 each when no section gets a tray.
    void SetDripTray();
    // The code of the tray sheets for the unit's tray kind.
    QString DripTraySheetCode() const;
    // The thickness (mm) of the tray sheets: the tray component's of the
    // unit's tray material (the thickness the tray is weighed and priced
    // at), 0 when the component is missing. A tray sheet has one thickness:
    // its folds are allowed for at this one too.
    double DripTraySheetThickness() const;
    static bool IsDripTraySheetCode(const QString &code);
    static bool IsWetSection(const CBaseSect *section);
    bool HasNoWetNeighbour(const CBaseSect *section) const;
    bool HasBacinella(const CBaseSect *section) const;
    static bool IsHeatingCoil(const CBaseSect *section, int flag);
    static bool IsCoolingCoil(const CBaseSect *section);
    qint16 GetLamieraValue8(int material, double thickness) const;
    // Width and height of the largest coil opening, mm.
    QPair<int, int> GetMaxCoilSize() const;
    void RemoveSezioneAt(int position);
    bool HasSpecialFan() const;
    double GetProfileOffsetValue(int = 0, int = 0, int = 0, int = 0) const { return GetProfileOffset(); }
    qint32 ReturnZero() const { return 0; }
    qint16 GetProfileExtraHeight() const { return m_profilo2; }
    bool ReturnTrueB() const { return true; }
    int FindTrattamento(int kind) const;
    bool HasMixingOrRecovery(int flag) const;
    static bool IsSpecialFanSection(const CBaseSect *section);
    void InitTrattamenti();
    void InitUnitDefaults();
    void ApplySeriesRules();
    bool HasMiscela() const;
    bool HasMiscelaSecondaria() const;
    static double GetMaxAltSeparatore(int material) { return material == 3 || material == 30 ? 1500 : 3000; }
    bool IsPannelloFuoriMisura(double a, double b) const;
    QString GetEuroventText() const;
    static QString GetExportVersion() { return QStringLiteral("320"); }
    static QString GetVertXPText();
    static QString GetCompanyText();
    // Reads an offer transfer file into the offer database (session), in one
    // transaction: a whole offer under a new number (newNumber, branch
    // idAgenzia with its series and code), or with context.singleUnitRow set
    // the unit alone into the open offer (IDOffer). 0 on success; -1 when the
    // file was refused (nothing written); otherwise the failed step (10 a row
    // insert, 100 cancelled). The messages go to the user when showResult is
    // set or the import failed, never in a new-revision import.
    int ImportOfferte(const QString &path, int &oldOfferId, int &newOfferId, int &originalNumber, qint16 newNumber,
                      int idAgenzia, const QString &serieAg, const QString &progrs, QSqlDatabase session,
                      bool showResult = true, const QString &codAgenzia = {}, const qv::TransferContext &context = {});
    static QString GetCodiceViti() { return QStringLiteral("VITEPANNELLI"); }
    static QString CopyText(const QString &text) { return text; }
    // The 3D profile set of a transport module: its texts and sizes from the
    // 3D profile table, or from the built-in rows by profile offset; the
    // fields it does not find keep their values.
    void BuildProfili3D(CModuleInfo &record, int module);
    // Marks a module record of the solid model that stands on the upper
    // level of a two-level unit.
    void CheckModuleLevels(MyModule &record, int module) const;
    // The extra print template of a name, relative to the print template
    // folder ("EXTRARPT\\..."): the series variant, else the plain one, else
    // the name; with the check flag empty when that file is not there. A name
    // that is not a plain file name gives the empty text.
    QString GetExtraReportTemplate(const QString &name, bool check) const;
    // The unit of the main window's active document, asked by the extra
    // templates; unset: the program has no main window.
    static std::function<const COffer *()> s_activeUnit;
    qint32 m_printKind = 0;                 // print kind of the current print

    // ---- small hooks other parts of the program call --------------------------
    // The integer of the application's current prices record; the unit model
    // keeps no positioned prices record, so the answer is 0.
    int GetPriceIntField(const QString &priceCode) const;
    qint16 ReturnZeroForMaterials(qint16 a, qint16 b) const;
    void DoNothingWithValue(qint16 value, const QString &text);
    bool ReturnFalseForValue(qint16 value, const QString &text) const;
    int CanAddVerticalOmega(int ignored) const;
    // The drawing offset of the unit picture: 0 for series 8, else 600 with a
    // length split position whose flag is clear, else 1200.
    int GetDrawingOffsetImpl() const;
    void DoNothing();
    QString GetEmptyPrintText(int a, int b) const;
    QString GetBlankStringImpl() const;
    bool HasBasamento(int ignored) const { return Basamento != -1; }
    QString GetBillOutputFolder() const;
    // The warehouse (stock) code the order writes for a bill element and for
    // a structure line: the record's own stock flag when the unit is costed
    // internally (qv::InternalCosting), else 0.
    qint16 GetWarehouseCode(const elemdistbase &element) const;
    qint16 GetWarehouseCodeB(const infoCompStrut &line) const;

    // ---- printout (defined with the offer documents) -----------------------
    // One unit printed into the current printout: its last printout row, the
    // page that holds that row, and what the page frame and the price summary
    // read of it.
    struct PrintedUnit {
        int lastRow = 0;
        int page = 0;
        int idOfferRighe = -1;
        QString sigla;
        int ordinal = 0;
        QString riferimento;
        QString riferimento2;
        int posRipresa = -1;
        bool verticale = false;
        int portata = 0;
        int portataRip = 0;
        bool eurovent = false;
        // The unit as a line of the price summary: its net price, the total
        // of its extra price lines, the number of units, its currency and its
        // extra price lines (each price less the offer's discount).
        Currency prezzo;
        Currency extraPrezzo;
        int quantita = 1;
        int idValuta = 11;
        QList<ExtraPrezzo> extraPrezzi;
    };
    // The text of the value mark "/v<code>" at markIndex of a template cell.
    void GetPrintValue(int markIndex, const QString &cellText, QString &text);
    bool GetPrintValueSpecial(int markIndex, const QString &cellText, QString &text);
    // Appends this unit's pages to the printout (mode 0 print, 1 preview, 2
    // one unit of a whole-offer print); progress gets the percentage.
    void FillOfferPrintout(CPrnGridView *view, int mode, const std::function<void(int)> &progress = {});
    void PrintSectionPageBreak(CPrnGridView *view, CBaseSect *section);
    // Gives each printed unit the page that holds its last row (the first rows
    // of the pages, in order).
    void AssignPrintPages(const QList<int> &pageFirstRows);
    // Module by module, branch by branch (documents/ModuleWalk.cpp): with a
    // printout and a wait function the pages of each branch, module and
    // section are appended; with textOnly the sections' short descriptions
    // are joined into the answer. mode 0 both branches, 2 the first branch
    // list, 1 the second; rebuild builds the branch lists first. The bar is
    // told the name of each section printed.
    QString FormatModuliDescr(short mode, bool textOnly, bool rebuild, const std::function<void(int)> *wait,
                              CPrnGridView *printout, const std::function<void(const QString &)> &bar = {});
    QString FillBranchModules(short mode, bool textOnly, const std::function<void(int)> *wait, CPrnGridView *printout,
                              bool firstList, short *moduleCounter, const std::function<void(const QString &)> &bar);
    // Whether a page kind of the printout is printed (1 the page closing a
    // unit of a whole-offer print, 4 the break after the cover sheets).
    bool CanPrintPage(int kind) const;
    // The current module row of a module-ordered printout: its length plus
    // twice the profile offset, weight, height and width.
    int m_lunghezzaModuloStampa = 0;
    double m_pesoModuloStampa = 0, m_altezzaModuloStampa = 0, m_larghezzaModuloStampa = 0;
    double PrezzoConcordato = 0;            // agreed price of a whole-offer print's summary
    bool m_bStampaAutomatica = false;       // unattended print (tests, offer PDF): no print-all dialog
    QList<PrintedUnit> m_printedUnits;
    bool m_bStampaSoloRiepilogo = false;    // print-only-summary
    bool m_bStampaRiepilogo = false;        // print-summary
    bool m_bFileOfferta = false;            // offer-file flag
    bool m_bStampaSchedaTecnica = true;     // print-technical-sheet
    bool m_bStampaDiagramma = false;        // print-psychrometric-diagram
    bool m_bStampaDisegno = true;           // print-drawing
    bool m_bStampaTavolaCad = false;        // print-CAD-sheet
    bool m_bSalvaFileCad = false;           // save-CAD-file
    bool m_bStampaGraficoVent = false;      // print-fan-graph
    bool m_bRigeneraBmp = false;            // regenerate-bitmap
    bool m_bStampaCommessa = false;         // order-print flag
    bool m_bCommessa = false;               // the offer is an order
    bool m_bResetCondizioni = true;         // reset-terms flag
    bool m_bPrinting = false;               // print in progress
    bool m_bAnteprima = false;              // preview mark
    bool m_bStampaTutte = false;            // whole-offer print flag
    QString m_fileOutput;                   // last output file of a print
    QString m_lingueStampa = QStringLiteral("Italiano"); // printout language
    int m_currentPrintPage = 0;
    int m_rigaModuloStampa = 0;             // current module row of the printout
    int m_cursoreSpedizione = -1;           // shipping-section cursor
    int m_rigaPrezzoCorrente = -1, m_sottoRigaPrezzoCorrente = -1, m_lamieraStampa = -1;
    int m_contatoreRiepilogo = 0;
    QList<QList<double>> m_tempiStrut;      // structure-time grid rows
    QList<int> m_trattamenti;               // the unit's treatment list

    // How the sections of this unit reach it.
    qv::UnitAccess *UnitAccess() const { return m_unitAccess.get(); }

    // ---- price of the unit (UnitPrice.cpp) ----------------------------------
    // The unit price: every section priced, the casing steps, multipliers,
    // discount and currency; a catalogue unit from its catalogue items. A
    // failure gives -1 or -1.0001 (m_price too). The status function, when
    // given, is told the name of each section as it is priced.
    Currency GetPrice(bool detail, const std::function<void(const QString &)> &status = {},
                      bool printVariant = false);
    // The price of a catalogue unit (the catalogue-unit flag set).
    Currency GetPriceCatalogo();
    // A unit of a catalogue size (its size row id has a MACCHINE CATALOGO row
    // of its series): sets the catalogue-unit flag and the catalogue price,
    // weight and length; false (flag clear) for any other unit.
    bool LoadCatalogo();
    // The price multiplier of a kind (0 sale, 1 and 2 the row's others).
    double GetMoltiplicatore(qint16 kind) const;
    // "ANGBAS%d" with the base-frame height for a base of types 2/2, else "ANGBAS".
    QString GetBaseCornerCode() const;
    // The casing cost steps: profiles, corners, gaskets, panels, base frame,
    // cover, packing, multipliers, discount and currency into m_price and
    // m_netPrice; unset: a unit with transport modules has no price yet.
    static std::function<void(COffer &)> s_casingPrice;
    // The quantity that a price formula gives a silencer section; set by the
    // silencer kind.
    static std::function<void(CBaseSect *section, double quantity)> s_silencerQuantity;
    // A message of the price computation: collected while m_bCollectMessages
    // is set, else shown at once.
    void PriceMessage(const QString &message);
    // The message of a section whose price failed: the section and why
    // (the missing price code or the line without a price).
    static QString SectionPriceFailure(CBaseSect *section);
    bool m_bKeepCasing = false;             // the module division and panels already computed are kept
    bool m_bCalcoloPrezzo = false;          // set while the price command runs
    // The application's answers: dealer mode and whether the user's level
    // allows an option code; unset: no dealer, nothing allowed.
    static std::function<bool()> s_dealerMode;
    static std::function<bool(int optionCode)> s_optionAllowed;
    // The price results of the last computation.
    Currency m_optionsPrice;
    double m_weight = 0, m_sectionsWeight = 0;
    double m_tempi[4] = {};                 // time block; [2] the structure time, hours
    double &m_structureTime = m_tempi[2];
    double m_wasteProfili = 0, m_wasteOmega = 0;
    Currency m_labourRate, m_orderLabourCost;
    qint16 m_packingType = 0;
    double m_velCatalogoMandata = 0, m_velCatalogoRipresa = 0;  // catalogue face velocities, m/s
    double m_coeffUnit[29] = {};
    double moltmin1 = 0, percmin1 = 0, moltmin2 = 0, percmin2 = 0;
    QString m_codiciStruttura[9];           // the looked-up structure component codes
    QString m_codicePannello;
    bool m_bSecondoProfilo = false;
    qint16 m_markProfilo = 0;
    double m_costanteProfilo = 20.0;
    double m_maxHPannello2 = 0;
    bool m_bOpzionePannello = false;
    Currency m_prezzoIsolante;
    double m_economicSummary = 0;
    // Messages of a computation that prices several units, shown once at the
    // end by the caller; while collecting, no box interrupts the pass.
    bool m_bCollectMessages = false;
    QStringList m_priceMessages;

    // ---- energy class, Ecodesign and noise (UnitEnergy.cpp) -----------------
    int CalcoloClasseEnergetica();
    void CalcolaRumore();
    double CalcSFP(qint16 kind, qint16 fanNumber);
    double CalcSFPint();
    bool CalcSFPintLimit2016();
    bool CalcSFPintLimit2018();
    int IsBidirectionalUnit();
    int ResetEcodesignFlag();
    int CheckFanEfficiencyTier(CBaseSect *fan);
    static int GetSfpCategory(double sfp);
    double GetSupplyFilterDrop();
    double GetExhaustFilterDrop();
    double CalcSFPByMaxFlow(bool flag);
    // The SFPint limit of a tier (2016 or 2018), W/(m3/s): 250 / 230 for a
    // unit that is not bidirectional, else by recovery efficiency (%), mean
    // flow q (m3/s) and the filters the unit lacks.
    static double EcodesignLimit(int tier, bool bidirectional, int runAroundCoils, double efficiency, double q,
                                 bool supplyFilter, bool exhaustFilter, bool hasReturn);
    // The class search on gathered inputs (the second half of the rating).
    int FindEnergyClass();
    // The class search on the 15 rounded inputs (the order of m_energyInputs),
    // the unit type, the lowest winter temperature t and the recirculation
    // share; fills the 13 results and the reference power (kW) of the class
    // found; 5 (E) when no class is met.
    static int EnergyClassSearch(const double inputs[15], int type, double t, double share, bool heaterSupply,
                                 bool heaterReturn, bool returnBranch, double results[13], double &refPower);
    // The class label: "A+", "A" ... "E", "N.A." for 6.
    static QString EnergyClassLabel(int energyClass);
    int m_energyClass = 6;
    double m_energyRefPower = 0;
    int m_energyUnitType = 3;
    double m_energyInputs[15] = {};
    double m_energyResults[13] = {};
    double m_energyMinTemp = 9999;          // lowest winter temperature, unrounded
    double m_energyRecirc = 0;              // recirculation share, unrounded
    bool m_energyHeaterSupply = false, m_energyHeaterReturn = false;
    double m_sfpIntLimit2016 = 0, m_sfpIntLimit2018 = 0;
    qint16 m_runAroundCoilCount = 0;
    double m_recoveryEfficiency = 0;
    double m_sfpIntSupply = 0, m_sfpIntReturn = 0, m_dpRecoveryReturn = 0, m_dpRecoverySupply = 0;
    double m_dpIntSupply = 0, m_fanEffSupply = 0, m_fanPowerSupply = 0, m_fanPressSupply = 0;
    double m_dpIntReturn = 0, m_fanEffReturn = 0, m_fanPowerReturn = 0, m_fanPressReturn = 0;
    double m_sfpInt = -1;
    double m_sfpIntFanPage = 0;
    double m_fanEffTarget2016 = 0, m_fanEffTarget2018 = 0, m_fanEffActual = 0;
    bool m_bEcoTier2016 = false, m_bEcoTier2018 = false;
    double m_noiseRows[5][9] = {};

    // ---- the values an EC fan of the unit's own curves leaves in the unit ---
    // Working values with no column of the unit row: the fan page sets them
    // when it computes such a fan (also when a reopened unit's fans are
    // computed again), a new or loaded unit starts without them.
    double m_tensioneMandata = 0;       // control voltage of the supply fan, V
    double m_tensioneRipresa = 0;       // control voltage of the return fan, V
    double m_velocitaVentilatore = 0;   // speed of the supply fan at its duty, rpm
    double m_rumoreVentilatore = 0;     // noise value of the supply fan, dB(A)
    void ResetFanValues()
    {
        m_tensioneMandata = m_tensioneRipresa = m_velocitaVentilatore = m_rumoreVentilatore = 0;
    }

    // ---- program-wide hooks set by the application ---------------------------
    // The section palette's value (0 or 1) of a type code for a series; -1
    // when the code is not in the map.
    static std::function<int(int serie, int code)> s_paletteValue;
    // The program-wide view-update switch and the document's fan-view updates.
    static bool s_viewUpdates;
    static std::function<void(bool firstFlag, int secondFlag)> s_updateFanViews;
    static std::function<void(int position)> s_updateFanViewsForSection;
    // The application's dimension-position table.
    static QList<PosQuota> s_posQuote;
    // The Qt Sql connection name of the machines database, set by the application.
    static QString s_machinesConnection;

    // ======================================================================
    // Members (stored ones carry the names of their columns)
    // ======================================================================
    bool m_bTemplate = false;
    int m_tipoTemplate = 0;
    bool m_bSerieTemplate = false;
    qint16 m_bStandard = 0;
    int DIMNOSTD = 0;
    int m_profilo7 = 0;
    int OTTIMIZZAHRIPRESA = 0;
    double EXTRAYRIPRESA = 0;
    int FIANCO = 0;
    int m_tipoCostruzione = 0;
    bool m_bTestDb = false;
    int UMPORTATA = 0;
    QString m_umPortataText;
    int FUORITUTTO = 0;
    qint16 m_profilo5 = 0;
    CSortingArray m_omega;
    QList<PannelliDim> m_elencoPannelliPerDimensione;
    QList<PannelliDim> m_elencoPannelliArray;
    QList<ProfiliDim> m_profiliA;
    QList<ProfiliDim> m_profiliB;
    QList<ProfiliDim> m_profiliC;
    QList<infoBasamento> m_basamentoParti;
    QList<BasamentoInfo> m_basamento;
    QList<CoperturaInfo> m_copertura;
    double m_altitudineCalc = 0;
    double ALTITUDINE = 0;
    double ATMPRESSSTD = 0;
    QList<riepilogo> m_riepilogo;
    qint16 m_tipoDivisione3Serr = 0;
    infoParametriSerrande m_parametriSerrande; // damper-sizing options, read when the unit is created
    double m_maxLungSerr = 0;
    int m_maxLenModulo = 0;
    double m_pannMinimo = 0;
    double m_altMonoblocco3Serr = 0;
    bool m_bStampaMqCarpenteria = false;
    qint16 Base = 0;
    qint16 Altezza = 0;
    qint16 Alt1 = 0;
    qint16 Base1 = 0;
    qint16 ALTEZZA2 = 0;
    qint16 BASE2 = 0;
    int NumeroMacchina = 0;
    qint16 Alt1Rip = 0;
    qint16 Base1Rip = 0;
    QImage m_bmpFreccia;
    QImage m_bmpFrecciaDx;
    int VERSIONE = 5;
    QList<prezziParte> m_prezziParti;
    int m_numSezioni = 0;
    QImage m_bmpSectOk;
    QImage m_bmpSectKo;
    QImage m_bmpSectKoL;
    QImage m_bmpSectWarning;
    int Portata = 0;
    QString siglaRip;
    int NumeroMacchinaRip = -1;
    qint16 Baserip = 0;
    qint16 AltezzaRip = 0;
    double Velgas = 0;
    double m_velRipresa = 0;
    QList<CBaseSect *> m_sezioni;
    QString sigla;
    int Portatarip = 0;
    double MAXVELAIR = 0;
    double m_altMonoblocco = 0;
    QString m_numeroOfferta;
    QString m_codAgenzia;
    double m_baseMm = 0;
    double m_altezzaMm = 0;
    int IDOffer = -1;
    qint16 ANNO = 0;
    int NCOMMESSA = 0;
    QString COMMESSAS;
    int LOCKED = -1;
    int EXPORT = -1;
    QDateTime DataOfferta;
    QString Cliente;
    QString LOCALITA;
    int IDCliente = 0;
    QString Riferimento;
    QString Attenzione;
    QString NUMEROSERIE;
    int IDOfferRighe = -1;
    QString Validita;
    QString Consegna;
    QString InCopia;
    QString REVISIONE;
    QString Pagamento;
    QString RIFERIMENTO;
    QString Garanzia;
    QString Trasporto;
    QString Note;
    int IDValuta = 0;
    int m_idValutaPrezzi = 11;
    double cambio = 1.0;
    double m_cambioPrezzi = 1.0;
    int TIPOBATTERIA = 0;
    int TIPOBATTMACFREDDA = 0;
    int TIPOMACTEMPLATE = 0;
    int MODULARE = 0;
    int DISTANZASOUND = 0;
    double EXTRAINFOMAC1 = 0;
    double EXTRAINFOMAC2 = 0;
    double EXTRAINFOMAC3 = 0;
    double EXTRAINFOMAC4 = 0;
    double DIAMRUOTA = 0;
    int m_serieMac = 9;
    int MandataTopEnd = -1;
    int MandataTopStart = -1;
    int MandataLowerStart = -1;
    int MandataLowerEnd = -1;
    int RipresaTopStart = -1;
    int RipresaTopEnd = -1;
    int RipresaLowerStart = -1;
    int RipresaLowerEnd = -1;
    qint16 SERIEMAC = 9;
    QString NOMESERIEMAC;
    qint16 MatInterno = 0;
    qint16 MatEsterno = 0;
    qint16 Serie = 0;
    qint16 m_profilo0 = 0;
    qint16 m_profilo2 = 0;
    qint16 Isolante = 0;
    qint16 m_isolante0 = 0;
    double m_isolante7 = 0;
    qint16 SpessorePannelli = 0;
    qint16 m_spessorePannello = 0;
    qint16 Costruzione = 0;
    qint16 Viteria = 0;
    qint16 SPESVITERIA = 0;
    int SpessViteria = 0;
    int SpessViteriaInt = 0;
    qint16 Tamponamenti = 0;
    qint16 matBacinella = 0;
    bool m_bLivelloSuperiore = false;
    qint16 ESECUZIONE = 0;
    qint16 ECO_TIPOUTA = 0;
    bool Verticale = false;
    QList<ExtraPrezzo> m_extraPrezzi;
    QList<GlossarioItem> m_glossario;
    QList<cip1> m_pagine;
    double m_valoriCasing[9] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    double m_lastDrawScale = 0;          // the third argument of the last unit drawing
    QStringList m_testiStampa;           // printout texts read by index
    QList<cip> m_ispezioni;
    QList<cip> m_giunzioni;
    QList<cip> m_quote;                  // dimension items of the unit drawing
    QList<CBaseSect *> m_extraGiunzioni; // refer to sections of m_sezioni
    QList<CBaseSect *> m_extraIspezioni;
    QList<RigheOffertaS> m_righeOfferta;
    QList<elemdistbase> m_distinta;
    // The bill total the bill view showed last: its rows' total when filled,
    // -1 once the unit's price changed after it (the bill is to be updated).
    double m_totaleDistinta = 0;
    QList<riepilogo> m_riepilogoPrezzi;
    double Moltiplicatore = 1.0;
    int IDMacchina = -1;
    qint16 m_lenPorta1 = 0;
    qint16 m_lenPorta2 = 0;
    double m_umSfp = 0;
    bool m_bVentSemplificato = false; // the fan pages show their simplified layout
    int IDAhuRip = -1;
    int PosRipresa = -1;
    int AltezzaMacchina = 0;
    double BVANO = 0;
    double HVANO = 0;
    double LVANO = 0;
    int EUROVENT = 0;
    int ECODESIGN = 0;
    // The heat recoveries rate the unit's own design air (its treatment
    // conditions) rather than the values stored with them.
    int useUnitConditions = 1;
    int FILTRIMEDI = 0;
    int CALCOLATRATTAMENTI = 0;
    double m_umEstEsternaOpzione = 0;
    qint16 CRITFILTRI = 0;
    double LENMAXBAS = 0;
    int POSMACCHINA = 1;
    Currency AVVIAMENTO;
    Currency TRASPORTOC;
    QString Imballo;
    int MATSERRANDE = 0;
    int STAMPABMP = 0;
    qint16 NMACCHINE = 1;
    QObject *m_pDoc = nullptr;
    QString FAX;
    QString OGGETTO;
    qint16 VanoTecnico = 0;
    qint16 PROGR = 0;
    double Sconto = 0;
    double MOLTSELL = 0;
    bool m_bNuovaUnita = true;
    bool m_bNuovaOfferta = true;
    bool m_bStampaPrezzi = false;
    int AUTOGIUNZIONE = 0;
    int MISUREFISSATE = 0;
    int m_autoIspezione = 0;
    int ASSEMBLEDUNIT = 0;
    // Internal costing: the order takes the items' stock flags and the
    // management cost (an internal user's choice in the wizard).
    int COSTIINTERNI = 0;
    bool m_bNumeroScelto = false;
    double RICARICOCOMM = 0;
    double RICARICOSTOCK = 0;
    double RICARICOGABBIA = 0;
    double COSTOCOMMESSA = 0;
    double UTILE = 0;
    double MDPDEALER = 0;
    qint16 TIPODEALER = 0;
    double KPRICE = 0;
    QString m_dwgPath;
    // The dimension text height of the production drawing (0: the drawing's default).
    double m_altezzaTestoQuote = 0.0;
    QList<infoPannelliSezione> m_moduli;
    bool m_bSplit = false;
    int m_posSplit = -1;
    int m_cassaSerranda = 0;
    // The fan casing's depth beside a fan's outlet damper (option CASSAVENT;
    // a fan section puts its own answer in while its drawings are made).
    int m_cassaVentilatore = 0;
    // The allowance the production drawing keeps after a module's last
    // section (110 mm in a new unit).
    double m_dFineModuloCad = 110.0;
    // The damper drawings of the recovery modules: the flange offset beside a
    // damper (110 mm unless set), the x shift of the second branch of a
    // side-by-side drawing and its extra flag (set by the production layout),
    // the lower-row mark of the module being drawn (1: lower level of a
    // side-by-side unit) and the least gap kept between two dampers.
    double m_damperFlangeOffset = 110.0;
    double m_secondBranchOffset = 0.0;
    quint8 m_sideBySideExtra = 0;
    int m_lowerRow = 0;
    double m_distMinSerrande = 0.0;
    QList<CText> m_testi;
    QString MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6;
    QList<infoCompStrut> m_componentiStruttura;
    QList<ProfiliDim> m_profili;
    // AccessoriMacchina: the unit's accessory table, each entry a chosen and an applied value.
    int m_acchrh[250][2] = {};
    bool m_bAccessoriInvariati = false;  // the accessories' apply left the accessory coils unchanged
    int m_posRisultati = 0;              // series 8: position of the section whose results show next (99 start page)
    QString m_testiStruttura[9];
    QList<double> m_valoriStruttura;
    QList<infoCompStrut> m_componentiStruttura2;
    int Basamento = 0;
    int latoispezione = 0;
    int latoattacchi = 0;
    int m_maxLenModulo2 = 0;
    double ALTBASAMENTO = 0;
    int MATPROFILOHB = 0;
    bool m_bSilenzioso = false;
    // Set by the main frame while it loads the sections of a unit row.
    bool CaricamentoSezioni = false;
    // Water coils: DBM coils from the precalculated table (1) or from the
    // calculation library; the library's full result copied into the coil (1);
    // the layout code (2: no outlet warning after the fan); the coil face
    // velocity limit, m/s.
    int ModoDbm = 0;
    int RisultatiDbmEstesi = 1;
    // Coil geometries of the unit: the size row id of [SEZIONE BATTERIA]
    // (-1 none); the family variant and option that pick the price kind of
    // those rows; the air pressure drop of a precalculated coil against its
    // air flow (m³/h): cooling a2, a1, a0, heating b2, b1, b0.
    int IdMacchinaBatterie = -1;
    int VarianteFamiglia = 0;
    int OpzioneFamiglia = 0;
    double CoeffDpAriaBEA[6] = {};
    // Reads the coil settings of the unit's size (called when the size is set).
    void LoadCoilSettings();
    qint16 CodiceDisposizione = 0;
    double VelMaxBatterie = 2.5;
    int STATUSIDUNIVOCO = 0;
    Currency m_prezzoVano;
    bool m_bRipresaDaSezione = false;
    Currency m_price;
    Currency m_netPrice;
    int IMBALLAGGIO = 0;
    double ScontoCliente = 0;
    QString EXEVER, PRZVER, MCHVER;
    double m_tempoImballo = 0;
    bool INVERTIMANDATA = false;
    int TIPOEURO = 0;
    CodiceUnita m_codiceUnita;

    // ---- the production-layout panel's state of the unit ------------------
    bool m_bModoProduzione = false;         // production mode: the sections report their executive sizes
    bool m_bEsecutivoCaricato = false;      // the production layout is shown (loaded or prepared)
    // (m_bOmegaModificati, m_bCadDaRifare and m_bDimEsterneModificate, above,
    // are the panel's too.)
    bool m_bStrutturaModificata = false;    // structure (base frame, doors) edited
    bool m_bCaricamentoEsecutivo = false;   // an executive load is running
    qint16 m_rispostaEsecutivo = -1;        // remembered answer to the load question (-1 none)
    bool m_bStampaBatch = false;            // batch print of offers
    bool m_bMostraQuotePreventivo = false;  // the drawing shows the offer's dimensions
    double m_spaziaturaQuotePreventivo = 0; // spacing of the offer's dimension rows, mm
    bool m_bSoloVanoTecnico = false;        // the drawing shows the technical compartment only
    bool m_bDisegnoGrande = false;          // large drawing: the dimension texts twice as high
    qint32 m_controlloDimPannelli = 1;      // check the panel sizes
    qint32 m_nascondiDivisioniTetto = 0;    // hide the roof and bottom divisions
    quint8 m_bDisegnaLamiera = 0;           // draw the sheet metal
    qint16 m_cad3D = 0;                     // 3D CAD: 0 Inventor, 1 Creo, 2 Solidworks, 3 Solidedge
    qint16 m_scalaDisegno = 0;              // drawing scale of the production drawing
    qint32 m_moduloUnito = -1;              // module just merged with its next one
    double m_offsetPianta = 0;              // y offset of the plan in the section drawings
    qint32 m_codiceGrigliaBasamento = 0;    // 30: the panel shows the base-frame grid
    // The user's selection in the production drawing (0-based; -1 none).
    qint32 m_moduloScelto = -1, m_pannelloScelto = -1;
    // The base-frame selection rectangle of the drawing (x1, y1, x2, y2).
    double m_rettangoloBasamento[4] = {0, 0, 0, 0};

    // working members of the branch geometry and the module order
    bool m_bEsecutivo = false;           // the production view recomputes the executive data
    // The panel reductions (door width, door height, width, height, second-door
    // width and height) of the unit's panel row; these before it is read.
    double m_panelValues[8] = {2.0, 3.0, 1.5, 1.5, 0, 0, 0, 0};
    double m_moltPannelliComb = 1.0;     // panel-combination price multiplier
    double m_panelBands[8] = {};         // attenuation of the unit's panel by octave band
    qint16 m_numVaniTecnici = 0;
    QList<infoPannelliSezione *> m_moduliOrdinati;
    QList<infoPannelliSezione *> m_moduliOrdinatiTutti;
    QList<infoPannelliSezione *> m_moduliRamo1;
    QList<infoPannelliSezione *> m_moduliRamo2;
    bool m_reverseRamo1 = false;
    bool m_reverseRamo2 = false;
    bool m_ramoCorrente = false;
    QString m_lastFormulaText;           // the expression last handed to the formula evaluator
    // A formula text split once at its "@" variables: the literal before each
    // variable and the variable's name, then the literal after the last one.
    struct FormulaPieces {
        QList<QPair<QString, QString>> parts;
        QString tail;
    };
    QHash<QString, FormulaPieces> m_formulaPieces;
    // The texts of the numbers last put into formulas, by the number's bits
    // (a unit's formulas use few distinct values).
    std::array<std::pair<quint64, QString>, 64> m_formulaNumberTexts;
    const QString &formulaNumberText(double value);
    std::unique_ptr<qv::UnitFormulaContext> m_formulaContext; // the evaluator's view of the unit, made on first use
    int m_nLastDrawLeft = 0;             // x start of the last unit drawing
    QRect m_lastMarkerRect;              // the box of the last calculation-status marker

    // ---- values the unit selection wizard reads and writes ------------------
    // Design conditions of the air treatment (°C, %, m³/h).
    double TEMPESTESTERNA = 0, UMESTESTERNA = 0, PORTESTESTERNA = 0;
    double TEMPESTRICIR = 0, UMESTRICIR = 0, PORTESTRICIR = 0;
    double TEMPINVESTERNA = 0, UMINVESTERNA = 0, PORTINVESTERNA = 0;
    double TEMPINVRICIR = 0, UMINVRICIR = 0, PORTINVRICIR = 0;
    int CALCOLOREC = 0;
    int CALCOLOPOST = 0;
    // The heater page skips its outlet-temperature limit for this unit.
    bool SaltaControlloTemp = false;
    // The two mixing flows of the unit's design conditions, m3/h: outdoor air
    // and recirculated air (the mixing boxes take their flows from them).
    double PortataAriaEsterna = 0.0, PortataRicircolo = 0.0;
    // The dampers of a mixing box share the fixed sizes of its other dampers.
    bool m_bDimensioniComuni = false;
    // The coils' air: the states reaching the coils in winter and summer, the
    // outlet and capacity the treatment asks of the heating, second heating and
    // cooling coil, the post-heating coil's check switch and target, the check
    // inlet of cooling coils in winter; set by the treatment calculation, by the
    // coil pages and by a loaded coil (the last coil read sets the winter state).
    double TempIngressoInv = 0, UmIngressoInv = 0, TempIngressoEst = 0, UmIngressoEst = 0;
    double TempRisc = 0, PotRisc = 0, TempRisc2 = 0, PotRisc2 = 0, TempRaffr = 0, PotRaffr = 0;
    int VERIFICAPOST = 0;
    double TEMPPOST = 0, POTPOST = 0, TLINFREDDAVER = 0;
    int UsaVerificaBatterie = 0;          // 1: the coils' check results count for the unit
    // Coil pages: every coil recalculates when its page is refreshed; the
    // automatic test run is on; the unit's state (1: the sections' captions
    // stay clear when a new unit is loaded); the cooling coils' winter check
    // switch; the outlet air (°C, %) the coil pages leave for the winter (1)
    // and summer (2) treatment.
    bool RicalcolaBatterie = false;
    bool TestAutomatico = false;
    qint16 StatoUnita = 0;
    int VERIFICAFREDDA = 0;
    double UscitaTrattamento1[2] = {0, 0}, UscitaTrattamento2[2] = {0, 0};
    // Coil connection side (1 right, otherwise left); the largest coil width
    // and height of the unit (mm, 0 while not known); a size change under way.
    int LATOATTACCHI = 0;
    qint16 BaseBatteriaMax = 0, AltBatteriaMax = 0;
    int CambioGrandezza = 0;
    // Coil design conditions: summer inlet air temperature and humidity, winter
    // inlet air temperature and humidity, summer water in / out, winter water in / out.
    double CondizioniBatterie[8] = {};
    double m_pressStaticaMandata = 50;   // required static pressure of the supply (Pa)
    double m_pressStaticaRipresa = 0;    // required static pressure of the return (Pa)
    // Which of the two pressures above were typed in the size wizard for the
    // unit now open (1 the supply's, 2 the return's): the fans of that branch
    // take it as their useful pressure.
    int m_nPressioniWizard = 0;
    int m_idTemplate = -1;               // template id of a catalogue unit: the template row last copied
    bool m_bTemplateBuilt = false;       // the unit was rebuilt from its catalogue template
    // ---- catalogue units and series templates (CatalogueUnit.cpp) ----------
    // Template kind of a series: true for kind 1 or 2 (query only: for 1);
    // outside query-only mode it also sets m_bSerieTemplate, m_tipoTemplate and m_serieBmp.
    bool GetSerieTemplateKind(int serie, bool queryOnly);
    // Loads the MACCHINE CATALOGO row of a catalogue size into the unit; unless
    // keepVariant, chooses the template row to copy (IDOfferRighe, with
    // m_bTemplate set) and runs m_newUnitCommand when it is another row.
    bool LoadCatalogueUnit(int idCatalogo, bool keepVariant, qint16 coilKind);
    // The template row of a catalogue row's column 4 for the unit's variant
    // (coil kind, cooling-coil kind, MODULARE); -2 keeps the loaded row.
    int CatalogueTemplateRow(int column4, int coilKind) const;
    // False when a catalogue unit cannot give the required static pressure
    // (Pa) at the air flow (m3/h); model > 0 reloads the pressure terms.
    bool CheckAvailablePressure(double required, double flow, int model);
    // The static pressure (Pa) that CheckAvailablePressure compares with.
    double AvailablePressure(double flow, int model);
    quint8 m_caricamentoCatalogo = 0;    // set while a catalogue unit is being loaded
    int m_idRigaPropria = -1;            // the unit's own row while a catalogue template is copied
    double m_prezzoCatalogo = -1;        // catalogue price (-1: none)
    QString m_descrCatalogo;             // catalogue description
    double m_pesoCatalogo = 0;           // catalogue weight (kg); 0 for other units
    int m_lunghezzaCatalogo = 0;         // catalogue length (mm); 0 for other units
    // The main frame's new-unit command, run when a catalogue unit needs
    // another template row; unset: nothing runs.
    std::function<void()> m_newUnitCommand;
    int m_templateMarker = 0;            // 1 after the size choice of a template series
    double m_altitudinePrec = 0;         // altitude before the last size choice
    double m_outerBase = 0;              // outer width and height chosen with the size (mm)
    double m_outerAltezza = 0;
    int m_extraX = 0;                    // outer width - passage width (mm)
    int m_extraY = 0;                    // outer height - passage height (mm)
    qint16 m_changedDimensions = 0;      // 1 outer height, 2 outer width changed (while hint 32 runs)
    bool m_bRipresaSovrapposta = false;  // the return part stands on the supply part
    QString m_serieBmp;                  // picture name of the unit's series (BMPSTAMPA)
    // Filters: sized from the whole catalogue (true) or taken from the size's
    // presets of [SEZIONI_FILTRANTI] (false); the filter sections set it. The
    // reference-unit mode of the Ecodesign comparison; the selection criterion.
    bool m_bFiltriCalcolati = true;
    bool m_bUnitaRiferimento = false;
    qint16 GetCritFiltri() const { return CRITFILTRI; }

private:
    std::unique_ptr<qv::UnitAccess> MakeUnitAccess();
    // How the unit answers the formula evaluator about its sections.
    qv::FormulaUnitAnswers FormulaAnswers();
    std::unique_ptr<qv::UnitAccess> m_unitAccess;

    CBaseSect *CreateByCode(int code);
    CBaseSect *NewRegistered(int code);
    void LoadBitmaps();
    bool OnReturnLevel(const CBaseSect *s) const;
};
