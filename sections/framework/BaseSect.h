#pragma once
// CBaseSect: the base of every section of a unit. It holds what all sections
// share (place in the unit, type code, accessories, price and work-time lines,
// sheet-metal parts, door and damper data, report grid, picture) and declares
// the virtual operations through which the unit, the casing computation, the
// prices, the printouts, the drawings and the pages talk to any section. The
// operations keep a fixed order; the Spare* ones keep their places.

#include "core/CoreGrid.h"
#include "core/PrintGrid.h"
#include "core/Picture.h"
#include "platform/Currency.h"
#include "sections/framework/AccessorioInfo.h"
#include "sections/framework/SectRecords.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/Serranda.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>

class COffer;
class QPainter;
class QSqlDatabase;
struct infoPannelliSezione;

namespace qv::cad {
class Block;
class Drawing;
class Graphics;
using BlockPtr = std::shared_ptr<Block>;
} // namespace qv::cad
namespace qv {
class CadGraphics;   // graphics collection of the production drawing
class Printout;      // the printout the section reports are added to
} // namespace qv

using COleCurrency = Currency;

// The air entering a section: its flow (m³/h), the four air values of its
// branch (summer temperature and humidity, winter temperature and humidity)
// and the stream (0 supply, 1 return) the record asks for.
struct infoApertura {
    double portata = 0.0;
    double valori[4] = {0.0, 0.0, 0.0, 0.0};
    quint8 ripresa = 0;
};

class C3DIntegrator;

class CBaseSect {
public:
    CBaseSect();
    CBaseSect(const CBaseSect &) = delete;
    CBaseSect &operator=(const CBaseSect &) = delete;

    // ---- virtual operations, in their fixed order -------------------------
    virtual ~CBaseSect();
    virtual void SetFlowSide(bool sopra);
    virtual double ConvertValue(double value);
    virtual void ApplyPriceMultiplier(int priceLine, CCoreGrid *grid, int row);
    virtual bool GetDoppioLargo(double &width);
    virtual int GetMixingMode();
    virtual void SetNumAccessoriRows(int count);
    virtual double GetBranchAlt1();
    virtual double GetBranchBase1();
    virtual void AddDrawingItem(const QString &item, infoDwg &record, infoSerranda &damper, CBaseSect *section, int flag);
    virtual double AdjustForNeighbour(double length);
    virtual double GetAltSep();
    virtual double GetLenSep();
    virtual double GetAltSpallaSep();
    virtual void AdjustPriceLine(priceInfo &line);
    virtual void ResetHandleInfo();
    virtual void OnDamperSized(infoSerranda &damper, double width, double height);
    virtual bool CanDrawDoors(int view);
    virtual void OnLengthChanged();
    virtual double GetOption(const QString &key);
    virtual void GetReportValue(int valueId, QString &text);
    virtual double AdjustHeight(double height);
    virtual int GetIdSezione(int typeCode);
    virtual bool AcceptDamperSize(double v1, double v2, double v3, double v4, double v5, double v6, double v7);
    virtual double GetHandleInset();
    virtual double GetHingeOffset(bool flag);
    virtual double GetVerticalShift();
    virtual double GetHingeWidth(bool flag);
    virtual double GetHandleOffset();
    virtual double GetScaricoBacinellaY();
    virtual void OnAccessorioLoaded(int accessoryId, CAccessorioInfo &state);
    virtual void OnAccessorioDefault(int accessoryId, CAccessorioInfo &state);
    virtual int GetForcedAccessorio(int accessoryId, CAccessorioInfo &state);
    virtual bool IsPriceLineVisible(int priceLine);
    virtual void AddDrawingText(double v1, double v2, double v3, double v4, double v5, double v6);
    virtual QString TranslateAccessorioText(int accessoryId, const QString &text);
    virtual bool GetFilterAllowance(bool width, double &value);
    virtual void AdjustDoorLimits(double &maxDoorHeight, double &doorHeight, double &netHeight);
    virtual double GetOwnAltMaxPorta();
    virtual void OnCalculated();
    virtual int GetDefaultAccessorio(int accessoryId, int defaultValueId);
    virtual int GetNumForiVasca();
    virtual QString GetNoteText(QString &text, int value);
    virtual double CalcPowerLawValue(int item);
    virtual double GetFixedHingePos();
    virtual double GetFixedHandlePos();
    virtual QString GetShortCode(QString &text);
    virtual bool IsPriceable(int value);
    virtual bool HasAccessorio(int id1, int id2);
    virtual void OnAccessoriLoaded(const QList<int> &accessories);
    virtual void OnCadDrawn(infoDwg &record);
    virtual void DrawCadDetails(int view, qv::CadGraphics *graphics, int flag);
    virtual double GetDamperOffset();
    virtual int GetDamperSide();
    virtual double GetDamperFrame();
    virtual double CalcSlopeRun(double height);
    virtual double GetDamperShift(double value);
    virtual int CheckDamperText(const QString &text);
    virtual void GetDrawingExtent(double x1, double y1, double x2, double y2, double &outMin, double &outMax);
    virtual QString GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2);
    virtual int GetPictureScale(const QRectF &picture, infoDwg *record);
    virtual double GetRecoveryPower(int mode);
    virtual void InitData();
    virtual int GetPosizione();
    virtual int GetTipoPortaPressione();
    virtual int GetNetBase();
    virtual double GetMaxProfMacchina();
    virtual double GetMaxLenModulo();
    virtual bool IsEnabled();
    virtual bool IsDrawable(int view);
    virtual bool IsIspezione(int value);
    virtual double SpareC();
    virtual void CalcGeometry(infoPannelliSezione &module);
    virtual int GetDoorSide(int code);
    virtual bool HasLinkedSection();
    virtual bool GetDoorRange(double &start, double &end, infoPannelliSezione &module);
    virtual bool CanMerge();
    virtual bool IsSpecialPanel(double v1, double v2, double v3, double v4, double v5, double v6, double v7, double v8, double v9);
    virtual QString GetTcwName(QString &text);
    virtual double SpareD(double value);
    virtual void CalcPieghe(infoPannelliSezione &module, double xStart, double length, int notRead);
    virtual double GetAlt1();
    virtual double GetBase1();
    virtual double GetSpessoreSep();
    virtual int GetNumComponents();
    virtual double GetOffsetY();
    virtual double GetPieceMargin();
    virtual double GetOffsetX();
    virtual double GetBacinellaOffset();
    virtual bool IsOutdoorExecution();
    virtual bool ForceBendExtras();
    virtual double GetMaxPressureDrop(int value);
    virtual void AdjustOpening(QRectF &rect, int side);
    virtual void OnBeforeDraw(double v1, double v2);
    virtual double GetFrontThickness(int value);
    virtual void DrawBacinelle(infoPannelliSezione &module, double trayLength, CBaseSect *runStart);
    virtual double GetLenBacinella();
    virtual double SpareE(double v1, double v2);
    virtual double GetPosXBacinella();
    virtual double GetPosYBacinella();
    virtual void OnTrayDimension(int trayCode, infoOggettiCad &dimension);
    virtual double GetDiamScarico();
    // The drip tray's hook for a kind's own items: handed the module record,
    // the first and second points of the tray piece's bottom line and of its
    // far end line (x1, x2, y1, y2 each, as the records hold them) and the
    // tray's group. The base adds nothing.
    virtual void AddCadEntity(infoPannelliSezione &module, double bottomX1, double bottomX2, double bottomY1,
                              double bottomY2, double endX1, double endX2, double endY1, double endY2, int group);
    virtual QString GetScaricoText(QString &text);
    virtual bool HasRecoveryOption();
    virtual int GetMonoblocco();
    virtual bool IsMirrored(int v1, int v2);
    virtual void AddDamperCadExtra(CArrayCad &list, int face, double x, double y, double w, double h, int flag);
    virtual bool IsLinkedTo(CBaseSect *section);
    virtual double GetLenGiunto(int joint);
    virtual int GetDamperSideFwd();
    // The opening accessories (casing, grille, rain hood, flexible joint,
    // connection flange) of the dampers of `section` drawn in this section's
    // casing: end-wall dampers (rectangle x0, -, y1, y2; faces 1, 3, 4), roof
    // dampers (x, w, y1, y2; faces 0, 1, 2) and side-wall rows (x, y, a, b;
    // faces 0, 2, 4). `inner` marks a damper that does not sit in the outer
    // wall (SectDamperCad.cpp).
    virtual void AddSerrandeFlangeCad(infoPannelliSezione &module, CBaseSect *section, const double rect[4], int face,
                                      bool inner, int sectionId);
    virtual void AddSerrandaFlangeCad(infoPannelliSezione &module, CBaseSect *section, const double rect[4], int face,
                                      bool inner);
    virtual void AddRowFlangeCad(infoPannelliSezione &module, CBaseSect *section, const double rect[4], int face,
                                 bool sideFlag, bool inner);
    virtual void OnFlangeAdded(double rect[4], int flag, CBaseSect *section, int flag2);
    virtual double GetDamperTolerance();
    virtual void CalcDoorPanel(infoPannelliSezione &module, double x, double length, int face, int flag);
    virtual void DrawCerniere(infoPannelliSezione &module, svilPann &panel, int face, double x, double y, double width,
                              double height, int hingeSide, int handles, bool removable, bool pressure, double v1,
                              double v2, double v3, double v4);
    virtual bool HasDoubleDoor(int value);
    virtual double GetDoorWidth(int value);
    virtual double GetDoorPosition(svilPann &record);
    virtual double GetPressureDoorWidth();
    virtual int GetCornicePorta();
    virtual bool HasSpecialDoor(int value);
    virtual double GetDoorOffset(double offset, double v1, double v2, double v3);
    virtual double GetDoorCorrection(double v1, double v2, double v3);
    virtual double GetPanelSplit();
    virtual bool IsPanelOk(svilPann &panel);
    virtual qint16 GetDamperMode();
    virtual double GetDamperThickness();
    virtual double GetDamperDepth();
    // Lets a section add CAD items to the opening of damper section `section`
    // in the module record (the mixing box adds its second partner's damper
    // dimension lines); nothing in the base.
    virtual void AddOpeningDetail(infoPannelliSezione &module, CBaseSect *section, int face, double x, double y,
                                  double w, double h, int flag);
    virtual void AddSideOpening(CArrayCad &list, int face, double x, double y, double w, double h, int flag);
    virtual void AddTopOpening(CArrayCad &list, int face, double x, double y, double w, double h, int flag);
    virtual void DrawQuoteFront(infoPannelliSezione &module, double x, double y, int face);
    virtual void DrawQuoteSide(infoPannelliSezione &module, double x, double y, int face);
    virtual void DrawQuoteEsecutivo(infoPannelliSezione &module, double x, double y, int face);
    virtual double DrawQuoteTop(CBaseSect *section);
    // The section's parts in the unit's solid model (module index, the
    // running offset of the section in its module, the generator): the base
    // places the sheet-metal parts that [assembly info] lists for the kind.
    virtual void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator);
    virtual bool IsOversize();
    virtual double AdjustNeighbourLength(bool flag, double length, infoSerranda *record1, infoDwg *record2);
    virtual CBaseSect *GetSerrandeSect();
    virtual void *GetInnerObject();
    virtual void *GetExchangerData();
    virtual double GetAltBacinella();
    virtual void ResetResult();
    virtual void GetPartnerOpening(QRectF &opening);
    virtual void CalcOpeningRect(QRectF &rect, int side, int flag);
    // Places the damper of `section` across the wall: view 1 side wall, 4 top
    // view; mode 1 single, 3 single turned, 2 and 5 damper `index` of a row.
    // The side view writes the rectangle back into the damper record.
    virtual void CalcOpeningDamper(CBaseSect *section, int view, double rect[4], int mode, int index);
    virtual double GetHalf(double value);
    virtual int GetDamperLayout();
    virtual double GetCadOffsetX();
    virtual double GetCadOffsetY();
    virtual QString SpareF(QString &text, int value);
    virtual void OnDoorRecord(svilPann &door, int face);
    virtual CBaseSect *GetCondensateSection(int value);
    virtual double GetTopClearance();
    virtual void SpareG(int v1, int v2);
    virtual bool UsesBendVariantA();
    virtual bool UsesBendVariantC();
    virtual bool UsesBendVariantB();
    virtual void AddCadLabel(infoPannelliSezione &module, double v1, double v2, double v3, double v4, double v5,
                             double v6, double v7, double v8);
    virtual bool HasDamperFrame();
    virtual void AddDamperFrame(CArrayCad &list, int face, double x, double y, double w, double h, int flag);
    virtual QString GetQuoteLayer(QString &text);
    virtual bool HasDoorOptionA(int value);
    virtual bool HasDoorOptionB(int value);
    virtual double SpareI(double value);
    virtual double GetDamperSize(int face, bool which, int query);
    virtual double GetEndLengthMin(CBaseSect *section);
    virtual bool UsesEndPanel();
    virtual double GetDamperArea();
    virtual bool IsSideFree(int side, const bool *flags);
    virtual bool CheckPartnerConfig(CBaseSect *section);
    virtual double GetFanSetting();
    virtual void CalcPriceSummary();
    virtual int GetValAccessorioFwd(int accessoryId);
    virtual void CompareDamperSize(double v1, double v2);
    virtual bool IsRecoveryCoil();
    virtual bool CheckNeighbourQuote(CBaseSect *section);
    // Appends the section's sheet-metal dimension records (none in the base).
    virtual void AddQuoteLamiera(QList<CQuotaLamiera> &dimensions);
    virtual bool GetDamperCenter(double &offset);
    virtual void AddProductionNote(int v1, int v2);
    virtual void GetDamperJoint(int face, double &y, double &h, CBaseSect *section, int flag);
    virtual bool GetDamperText(int face, double &y, double &h, CArrayCad *owner, double x, int flag);
    virtual bool IsDamperOnTop(int joint);
    virtual QString GetHingeLayer(QString &text);
    virtual void GetTipoBasamento(int &face);
    virtual void LoadParti(infoPannelliSezione &module);
    virtual void SortParti(infoPannelliSezione &module);
    virtual bool CanSplitParts();
    virtual bool HasPressureDoor(int value);
    virtual bool HasPressureDoorFwd(int value);
    virtual double GetAltMaxPorta();
    virtual double GetPannelloMinimo();
    virtual int GetOmega(int side);
    virtual double GetPanelLength();
    virtual void CalcFlangeConn(infoPannelliSezione &module);
    virtual void OnFanChanged(bool verdict);
    virtual bool IsStandard();
    virtual bool CheckPartLimits();
    virtual double GetPartOffsetX();
    virtual void NotifyOffer(int value);
    virtual void SetCurrentPart(int index);
    virtual void AdjustPortholePos(double &x, double &y);
    virtual int GetOfferValue();
    virtual int AdjustMirrorFlag(int orientation, quint8 flag);
    virtual void SetNumero(int number);
    virtual double GetPriceQuantity(const priceInfo &line);
    virtual void BuildAccessoriText();
    virtual void CalcPrezzo();
    virtual bool IsModuleEnd(double accumulatedLength, int count);
    virtual void OnGridCreated(CCoreGrid *grid);
    virtual bool CanEditGrid();
    virtual void SetPosizione(int position);
    virtual int GetNumAcc();
    virtual void OnAccessorioChanged(int accessoryId, int valueId);
    virtual void OnFilterChanged(int v1, int v2);
    virtual int GetFanCount();
    virtual double GetFanPower(int value);
    virtual double GetEfficienzaUmid(double v1, double v2);
    virtual double CalcPesoLamiera(double area, int material, double thickness);
    virtual double GetPesoLamiere();
    virtual double GetPesoAccessori();
    virtual double GetPeso();
    virtual double SpareK();
    virtual bool GetNeighbourOpeningFwd(infoApertura &opening, int value);
    // The air that enters the section: asked of the previous section of the
    // same level (the next one with inverted flow), down to the first one,
    // which takes its branch's air from the unit. Always true.
    virtual bool GetNeighbourOpening(infoApertura &opening, int value);
    virtual double GetParametro(const QString &name);
    virtual double EvalFormula(const QString &formula);
    virtual QString GetCodicePrezzo(QString &text, const QString &priceCode);
    virtual bool IsMultiPrice();
    virtual bool GetPrice(COleCurrency &price, int flags);
    // The amounts the last GetPrice added up, one a price line (lines of no
    // amount left out), in the order it added them.
    QList<SectionPriceAmount> PriceAmounts();
    virtual void DrawPicture(QPainter &painter, const QRectF &rect, int flags);
    virtual void CalcLunghezza(int sizeKey);
    virtual int GetLenPartner();
    virtual int GetHeightPartner();
    virtual int GetNumModulo();
    virtual bool SpareL();
    virtual bool LoadReportTemplate(int v1, int v2);
    virtual void FillReportGrid(qv::Printout *printout, int flags);
    virtual void GetReportAccText(int id, QString &text);
    virtual void AddReportPage(qv::Printout *printout);
    // The report page of a section that is not calculated: its title row and
    // a line saying so, none of its values.
    void AddNotCalculatedReport(qv::Printout *printout);
    // Appends a further filled page of the section (a separator, a check, a
    // catalogue block): a page that holds nothing below its heading is left
    // out, and its heading carries no second section number.
    void AddContinuationPage(qv::Printout *printout, qv::PrintGrid &grid, bool breakIfNoFit);
    // Whether a filled page holds anything below its heading row.
    static bool PrintsValues(const qv::PrintGrid &grid);
    virtual void DrawReportGraph(int value);
    virtual void GetDescrizione(QStringList &lines);
    virtual void GetReportDescr(int id, QString &text);
    virtual void GetReportVar(int id, QString &text);
    virtual void LookupIndex(const QString &name, int &index);
    virtual void GetReportTitle(int v1, int v2, QString &text);
    virtual void FillSummaryGrid(CCoreGrid *grid, int row, int flags);
    virtual void FillLamieraGrid(CCoreGrid *grid, int row, int flags);
    virtual void FillOfferText(QString &text);
    virtual void FillPriceText(QString &text, int flags);
    virtual void GetPrezzoUnitText(QString &text, int flags);
    virtual void BuildHandleText();
    // The outline of the part `code` framed at (x - 50, y): three chained
    // lines by its values 1, 6, 7 and three by 8, 9, 19, appended to `list`.
    virtual void AddCadFrame(double x, double y, int identifier, bool sideView, CArrayCad &list, const QString &code);
    virtual int GetValAccessorio(int accessoryId);
    virtual bool IsMulti();
    virtual void OnAccessorioRead(int accessoryId, CAccessorioInfo &state);
    virtual void OnPartnerChanged(int v1, int v2, int v3, int v4);
    virtual void BeforeLengthRounding(int value);
    virtual int GetLunghezza();
    virtual int GetAltezza();
    virtual bool IsCalcolata();
    // Whether the section holds the results of its calculation, so that a
    // casing whose sizes stay as they were may leave it as it is: a
    // calculated section does, unless its results are not kept with it.
    virtual bool HoldsResults();
    virtual bool IsModified();
    virtual bool IsModified2();
    virtual void SetModified(bool flag);
    virtual void SetModified2(bool flag);
    virtual bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey);
    virtual bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session);
    virtual double GetPerditaCarico(int flag);
    virtual bool IsPlainSection();
    virtual double GetOuterHeight();
    virtual double GetRecircRatio();
    virtual int GetNElemCV();
    virtual double GetAltElemCV();
    virtual QString GetMateriale(QString &text);
    virtual double GetSurfaceArea();
    virtual double CalcCarpenteria();
    virtual bool IsReversible();
    virtual QString GetPostText(QString &text);
    virtual double GetDwgOffset(int code);
    // The section drawn into the layout drawing (1:10, y up) from the block
    // library of the unit's size: its side view ending at `left`, for the
    // Korvin line also its second side block and its plan or front block.
    // With insert false the blocks are only measured. Stores the drawing
    // extents (m_adQuoteDwg), the CAD rectangle (m_rcDwg) and answers the
    // width taken (BaseSectLayout.cpp).
    virtual double DrawDwg(qv::cad::Graphics *graphics, double left, double right, double bottom, double top,
                           bool insert);
    virtual QString GetDwgBlockName(QString &text, int view);
    virtual double DrawDwgDamper(double v1, double v2);
    virtual qint16 GetOfferDamperMode();
    virtual void DrawEmf(bool flag);
    virtual bool CheckDimensioni(int value);
    // Lays the section out again on the unit's final sizes where its layout
    // depends on them; one that no longer fits keeps the layout it had.
    virtual void RefitToSizes();
    virtual int GetExtraDimX();
    virtual int GetExtraDimY();
    virtual void AdjustDamperRect(QRectF &rect, int flags);
    virtual void InflateOpening(QRectF &rect, int flags);
    virtual int GetReportRows();
    virtual COleCurrency CalcPrezzoLamiere(int flags);
    virtual double CalcTempi(int flags);
    virtual double SpareM();
    virtual double SpareN();
    virtual void DrawChiuso(QPainter &painter, const QRectF &rect, int flags);
    virtual void DrawAperto(QPainter &painter, const QRectF &rect, int flags);
    virtual void OnBeforeReport();
    virtual int GetTipo();
    virtual void AddElemDistBaseToOffer();
    virtual void OnViewUpdate();
    virtual bool LoadPartiFromDB();
    virtual void CalcMixingDampers(int v1, int v2, int v3);
    virtual int GetNetAltezza();
    // The net height of this section's wall for the dampers of `section`.
    virtual int GetNetAltezzaPer(CBaseSect *section) { Q_UNUSED(section) return GetNetAltezza(); }
    virtual void DrawCadExtra(int view, qv::CadGraphics *graphics, int flag);
    virtual void DrawScript(infoPannelliSezione &module, int view);
    // The section drawn from the drawing script a part record names (the
    // section given, else this one) into the graphics collection: the
    // unit's script drawing.
    virtual void DrawScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part);
    virtual double GetInspectionLength(int value);
    virtual void AddPsychroPoints();
    virtual void ResetPsychroState(int value);
    virtual void SetNoiseBands(int key, bool add);
    virtual void ApplyNoiseBands(double spectrum[8]);

    // ---- non-virtual members ------------------------------------------------
    // Module boundaries: does the section open, close, or form a transport module.
    bool IsModuleFirst(bool notRead = false);
    bool IsModuleLast(bool notRead = false);
    bool IsUnitModuleLast();
    // First and last position of a row of the section's branch and level.
    bool IsRowStart();
    bool IsRowEnd();
    // ---- damper openings in the wall drawings (SectDamperCad.cpp) -----------
    // Every record goes on layer "SERRANDE" with one CAD group per opening.
    // A damper in an end wall, a row of dampers in a side wall, a damper in
    // the roof: each draws the dampers of `damper` (which may be this
    // section) face-on and edge-on and writes the first view's rectangle
    // back into its damper record.
    void AddSerrandeCad(infoPannelliSezione &module, CBaseSect *damper, double x, bool flag, int sectionId = -1);
    void AddSerrandeRowCad(infoPannelliSezione &module, CBaseSect *damper, double x, bool flag, bool secondLayout);
    void AddSerrandaCad(infoPannelliSezione &module, CBaseSect *damper, double x, bool flag, double height,
                        int notRead, int sectionId);
    // The damper bodies, margin marks, blades and actuator marks.
    void AddSerrandeFrameCad(infoPannelliSezione &module, const double rect[4], int face, double size, int notRead,
                             bool attributes, bool second, int sectionId, CBaseSect *other, qint16 actuatorSide);
    void AddSerrandaFrameCad(infoPannelliSezione &module, const double rect[4], int face, bool skip, bool attributes,
                             double size, int notRead, int sectionId, CBaseSect *other, qint16 actuatorSide);
    void AddSerrandeRowFrameCad(infoPannelliSezione &module, const double rect[4], int face, int notRead,
                                bool attributes, double secondLayout, double size, bool lungoY, CBaseSect *other);
    // Opening profiles: joint, joint along its length, grille, grille from
    // above, flange, flange from above.
    void AddGiuntoCad(int face, double y, int h, infoPannelliSezione &module, double X, int joint, CBaseSect *section);
    void AddWallSerrandaCad(double x, double y, infoPannelliSezione &module, double w, double L, bool topView,
                            bool mirror, bool withId);
    void AddGrigliaCad(int face, double y, int h, infoPannelliSezione &module, double X, CBaseSect *section);
    void AddGrigliaPlanCad(int face, double y, int w, infoPannelliSezione &module, double X);
    void AddFlangiaCad(int face, double y, int h, infoPannelliSezione &module, double X);
    void AddFlangiaPlanCad(double x, double y1, infoPannelliSezione &module, double t, double y2, bool topView);
    // Rain hoods: depth, outline, plan rectangles.
    double GetCuffiaDepth(CBaseSect *section);
    void AddCuffiaCad(int face, double y, int h, infoPannelliSezione &module, double X, bool direction, int topHeight,
                      int notRead);
    void AddCuffiaTopCad(int face, double y, int w, infoPannelliSezione &module, double X, bool direction);
    // A face-2 copy of a face-0 record, mirrored across the module's width.
    void AddMirroredFace(infoPannelliSezione &module, const infoOggettiCad &record, bool rowEndOnly, bool suppress);
    double RoundedSlopeRun(double height);
    double GrillePitch();
    static int FoldCount(double freeLength);
    // How far the opening accessories of `section` stick out of its wall.
    double GetOpeningProjection(CBaseSect *section, bool withMinimum);
    // The damper box of the dampers of A (and B) at the dimension column x
    // and, in the side view (view 1), the two dimension lines of the upper
    // damper; layer "QUOTE". The three values after x are not read.
    void AddQuoteSerrande(double x, double, double, double, int view, CBaseSect *A, CBaseSect *B,
                          infoPannelliSezione &module);
    // The room the opening accessories of a damper section take beside its
    // damper, and the height the drawing hook adds to a damper drawn in an
    // inner position or without frame (0 otherwise).
    double GetDamperAccessoryAllowance(CBaseSect *damper, int which);
    double GetDamperExtraHeight(CBaseSect *damper);
    // The section's own damper drawn in one view (1 side, 4 plan) at x along
    // the unit and y across, of the given size, with the section's damper
    // height; and the depth such a damper takes along the unit.
    void AddSerrandaViewCad(infoPannelliSezione &module, int view, double x, double y, double size);
    double GetSerrandaDepth() { return GetDamperDepth(); }
    // A damper sub-section counted from the far end of its section, the
    // margin and the x shift of a section's dampers in the wall drawings.
    quint8 m_bDaFineSezione = 0;
    qint32 m_nMargineSerrande = 0;
    qint32 m_nOffsetXSerrande = 0;
    // The y shift of the plan view in the production drawing, shared by
    // every section's records; the production layout sets it (0 until then).
    static double s_dOffsetPianta;
    // The partner sections whose dampers this section draws (a mixing box's
    // two partners); none elsewhere.
    virtual CBaseSect *GetPartnerSect(int which);
    // The section's records carry no section id (-1).
    quint8 m_bSenzaIdCad = 0;

    // First position of a return row; last position of a supply row.
    bool IsReturnRowStart();
    bool IsSupplyRowEnd();
    // The section lies downstream of the fan of its branch.
    bool IsAfterFan();
    // Length of a door module with the profiles beside it, mm.
    int GetLenPortaWithProfiles();
    // Height of the section's door, mm.
    double GetAltezzaPorta();
    // The omega profiles of the section on its module's walls (SectParti.cpp):
    // the ring of profiles at a joint with a neighbour (position code -2 the
    // end, -1 the start, else the distance from the start), and the door
    // opening stage of the wall operation.
    void AddJointProfiles(infoPannelliSezione &module, int position);
    void LoadPorta(infoPannelliSezione &module);
    // Adds an own profile of the front wall to the extra profile line of its
    // place (walls 7 and above), making the line when there is none.
    void AddExtraLine(infoPannelliSezione &module, infoOmega &item, int kind, double across, double c,
                      double offset);
    // The net height at the section's position, as a 16-bit value.
    double GetNetAltezzaSezione();
    // A filter of kind 9, 10, 11, 12 or 14 with an inspection door; any other
    // section answers the flag.
    bool IsFilterInspection(bool flag);
    static double GetZeroOffset() { return 0.0; }
    static double GetZeroOffset2() { return 0.0; }
    // Answers its argument; the fan section passes a flag on through it.
    static quint8 PassFlag(quint8 flag) { return flag; }
    // The block names of a side hinge, a side handle and a side porthole.
    static QString GetCernLatName() { return QStringLiteral("CERNLAT"); }
    static QString GetManLatName() { return QStringLiteral("MANLAT"); }
    static QString GetObloLatName() { return QStringLiteral("OBLOLAT"); }
    // Empty hook called with -1 by the length routines after computing a length.
    void AfterLengthComputed(int) {}
    // Empty hook of the damper dimension dialog after it changed the dampers.
    void OnDampersEdited() {}
    void SetCaptionTextId(int textId) { m_nIdCaption = textId; }
    void SetValAccessorio(int accessoryId, int valueId);
    int IsAccessorioEnabled(int accessoryId) const;
    // The translated name of a section's kind (offer language when the flag is 1).
    static QString GetTypeName(CBaseSect *section, int offerLanguage);
    // Damper weight of the section's damper record.
    double GetPesoSerranda(int material) const { return m_serranda.GetPeso(material); }
    // How the section reaches its unit: the access set on the section, else
    // the registered one of m_pOffer; null without a unit.
    qv::UnitAccess *Unit() const;

    // Dampers of a wall: sizing and layout of the target's damper record,
    // placement of one damper, check of a typed size (SectDampers.cpp).
    void CalcDimSerrande(CBaseSect *target, int placement, int fitting, int airStream, double flow, bool keepSizes,
                         bool grille);
    void CalcPosSerrande(CBaseSect *target, infoSerranda &record, int placementCode, int index, int offset,
                         bool sideFlag);
    bool CheckDimSerranda(double &width, double &height, int placement, bool reduced, bool clearance,
                          double flowPerDamper);
    bool IsMidRowDamper(int placement);
    // Placement code of a placement value: 2 front, 3 side, 4 roof, -1 none.
    static int GetPlacementCode(int placement);
    // Omega profiles that frame a damper on the walls of a module
    // (SectOmega.cpp, SectOmegaSerrande.cpp).
    bool CalcOmegaBase(infoPannelliSezione &module, CBaseSect *damperSect, infoSerranda damper, int start,
                       CBaseSect *owner, bool single);
    bool CalcOmegaAltezza(infoPannelliSezione &module, CBaseSect *owner, infoSerranda damper, int start, bool single);
    bool CalcOmegaPannelli(infoPannelliSezione &module, int side, infoSerranda damper, int offset, CBaseSect *owner,
                           bool general);
    bool OmegaSideCentred(infoPannelliSezione &module, CBaseSect *owner, infoSerranda damper, int offset,
                          int heightOffset);
    bool OmegaSectionEnd(infoPannelliSezione &module);
    bool CalcOmegaSerrande(infoPannelliSezione &module, infoSerranda damper, int wall, CBaseSect *owner, double start,
                           int heightOffset);

    // Blocks of the production drawing from the block files of the drawings
    // folder (BaseSectDwg.cpp); they work on the drawing they are given.
    // InsertDwgBlock places the block `name` (a drawing file made into a
    // block, or with a library file that library's block) at (x, y) and
    // answers its extent: first x, second x, first y, second y (all 0 when
    // no block came); `place` false only measures the block definition.
    std::array<double, 4> InsertDwgBlock(qv::cad::Drawing *drawing, const QString &name, double x, double y,
                                         double width, double height, bool place, bool mirrorX, bool withoutFeet,
                                         int mode, double scaleX, double signY, bool mirrorPosition,
                                         const QString &libraryFile, bool alignRight);
    // The drawing file at path as a block of the drawing, with all its
    // graphics (based at its box's centre) and as name + "NOBAS" without the
    // layer "PIEDINI" (based at its box's low corner); made once.
    qv::cad::BlockPtr ImportDwgBlock(qv::cad::Drawing *drawing, const QString &path, const QString &blockName,
                                     bool withoutFeet);
    // The library's block of that name copied into the drawing; made once.
    qv::cad::BlockPtr CopyLibraryBlock(const QString &path, const QString &blockName, qv::cad::Drawing *drawing);

    // ---- the layout drawing and the CAD records (BaseSectLayout.cpp) ------
    // Moves the second point of a line record by the value at `index` of the
    // first sheet-metal part named `code` whose condition holds (none: the
    // record stays as it is).
    void ExtendByPartValue(const QString &code, qint16 index, infoOggettiCad &record);
    // The outline of one hinged door leaf in the plan view: lines of one new
    // CAD group on the hinge layer of the section at position p
    // (SectDoors.cpp).
    void DrawDoorLeaf(infoPannelliSezione &module, double x0, double width, int p, int side, bool reversed,
                      bool connectionSide, bool straight, double thickness, bool pressure, double frameStep,
                      bool half);
    // The name under which the unit's sheet-metal records know the section
    // kind: the first enabled configuration row of its type, + "_CAR"
    // (empty without one).
    QString GetCfgNameCar();
    // A length truncated toward 0.
    static int ToInt(double value) { return int(value); }
    // The drain diameter: the option DIAMETROSCARICO, 33 mm without it.
    double GetDiametroScarico();
    // Blocks of the layout drawing: hand (0 or 1) of the Korvin blocks, the
    // extra top and bottom heights of the section's drawing, the damper-box
    // allowance and the keep-plan flag (the plan block stays at its place
    // whatever its height).
    qint16 m_nMano = 0;
    double m_dExtraSopraDwg = 0.0;
    double m_dExtraSottoDwg = 0.0;
    double m_dCassaSerrandaDwg = 0.0;
    quint8 m_bMantieniPianta = 0;
    // The layout drawing's graphics while DrawDwg runs (not owned).
    qv::cad::Graphics *m_pDwgGraphics = nullptr;

    // Drawing mode flags shared by the section and the unit drawing.
    static bool s_bDisegnoInScala;      // to scale
    static bool s_bMantieniProporzioni; // keep each picture's aspect ratio

    // ---- members, in declaration order ------------------------------------
    qint32 m_nRigheAccessori = 0;
    CEMF m_emf;
    QString m_strTemplate;
    QString m_strTemplateCom;
    qv::PrintGrid m_grigliaReport;     // the report page: the loaded template, then filled
    double m_dBaseGalletti = 0.0;
    COleCurrency m_prezzo;
    // Why the section's last price failed (the missing price code or the
    // line without a price, in the interface language); empty once priced.
    QString m_strPrezzoMancante;
    QList<priceInfo> m_aPrezzi;
    QList<priceInfo> m_aPrezziAccessori;
    double m_dTempoTotale = 0.0;
    qint32 m_nOrdineStampa = 49;
    QList<tempi> m_aTempi;
    QList<tempi> m_aTempiLamiere;
    qint16 m_nAccoppiamento = -1;
    qint16 m_nMatchLamiera = 0;        // match field of the unit's counted sheet items
    double m_adSerrandeCad[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The production drawing's allowances of the section: the room taken
    // before and after it by its outlet dampers, the height its dampers add,
    // and whether its roof carries its outlet damper.
    double m_dInizioCad = 0.0;
    double m_dFineCad = 0.0;
    double m_dAltSerrandaCad = 0.0;
    quint8 m_bSerrandaTettoCad = 0;
    double m_dCadOffsetX = 0.0;
    double m_dCadOffsetY = 0.0;
    double m_dTipoBacinella = 1.0;
    quint8 m_bLineaExtraBacinella = 0;
    double m_dAltLineaExtraBacinella = 0.0;
    qint32 m_nInizioPorta = -1;
    qint32 m_nFinePorta = -1;
    quint8 m_bSezioneInterna = 0;
    double m_dLunghezzaExtra = 0.0;
    double m_dLunghezzaCad = 0.0;
    // The executive height of the production layout (0: the computed height).
    double m_dAltezzaCad = 0.0;
    qint32 m_nLunghezzaStd = 0;
    double m_dPosXBacinella = 0.0;
    quint8 m_bAperturaRipresa = 0;
    qint32 m_nLenFlangia = 0;
    qint32 m_nLenFlangiaVert = 0;
    qint32 m_nLenFlangia2 = 0;
    qint32 m_nAltMaxQuote = 90000;
    qint32 m_nTipoPorta = -1;
    quint8 m_bPortaAuto = 1;
    double m_dOffsetPorta = -1.0;
    double m_dPosX = 0.0;
    qint32 m_nLunghezzaForzata = -1;
    quint8 m_bAperturaTestata = 0;
    QList<qint32> m_aLenBacinelle;
    QString m_strCategoriaSerrande;
    double m_dOffsetVentilatore = 0.0;
    QList<double> m_aPieghe;
    double m_dLargPorta = 0.0;
    double m_dAltPorta = 0.0;
    quint8 m_bPortaAsportabile = 0;
    double m_dLargPortaPressione = 0.0;
    quint8 m_bSezioneVentilatore = 0;
    qint32 m_nTipo = 0;
    qint32 m_nIdSezOfferta = 0;
    QList<elemdistbase> m_aDistinta;
    QRect m_rcPicture;
    // The rectangle the section's last CAD drawing covered, in drawing
    // units with y up (top is the upper edge); all 0 when it drew nothing.
    struct CadRect {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        double height() const { return top > bottom ? top - bottom : bottom - top; }
        double width() const { return right > left ? right - left : left - right; }
    };
    CadRect m_rcDwg;
    // The plan or front block DrawDwg placed last (its damper blocks stand in it).
    CadRect m_rcDwgVista;
    quint8 m_bCalcolata = 0;
    quint8 m_bAggiornaViste = 1;
    void *m_pPagina = nullptr;
    quint8 m_bSopra = 0;
    qint32 m_nLunghezza = 0;
    qint32 m_nAltezzaForzata = 0;
    qint32 m_nManiglie = 0;
    qint32 m_nCerniere = 0;
    QString m_strCodiceManiglie;
    QString m_strCodiceCerniere;
    quint8 m_bPrezzoManiglie = 0;
    quint8 m_bPrezzoCerniere = 0;
    COffer *m_pOffer = nullptr;
    QHash<qint32, qint32> m_mapValTesto;
    QHash<qint32, CAccessorioInfo> m_mapAccessori;
    QHash<qint32, CValAccessorioInfo> m_mapValAccessori;
    quint8 m_bRipresa = 0;
    qint32 m_nPosizione = 0;
    qint32 m_nIdCaption = 0;
    qint32 m_nInMulti = 0;
    qint32 m_nChiaveMisura = -1;
    quint8 m_bOblo = 0;
    qint32 m_nNumero = 0;
    quint8 m_bPortataCambiata = 0;
    QString m_szEmf;
    QString m_szEmfCopia;
    QString m_szEmfParti[10];
    quint8 m_bModificata = 0;
    quint8 m_bModificata2 = 0;
    CArrayCad m_cad;
    qint32 m_nChiaveDP = -1;
    qint32 m_nIdDescr = -1;
    QList<infoEl> m_aElementiLamiera;
    COleCurrency m_prezzoLamiere;
    double m_dPesoLamiere = 0.0;
    qint32 m_nModoTelaio = 0;
    double m_dPerditaCaricoExtra = 0.0;
    quint8 m_bDisegnaChiusa = 1;
    quint8 m_bDisegnaAperta = 1;
    quint8 m_bFlussoInverso = 0;
    quint8 m_bDisegnata = 1;
    quint8 m_bFlagVicini = 1;
    qint16 m_nAccType = -1;
    // Drawing variant: picks the section-configuration row of the drawing
    // blocks (rows with 0 or less fit every variant).
    qint16 m_nVarianteDisegno = 0;
    quint8 m_bFlagPlenum = 1;
    qint16 m_nLatoAttacchi = 1;
    CCoreGrid m_grid;
    QString m_strDescr;
    infoSerranda m_serranda;
    qint32 m_bDimManuali = 0;
    qint32 m_bPosSerrSupSx = 0;
    double m_adQuoteDwg[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    QList<CQuotaLamiera> m_aLamiere;
    qint16 m_nLamieraCorrente = -1;
    double m_adRumore[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // Work values that InitData resets besides the members above.
    double m_dValoreCalcolato = 0.0;   // the calculated value ResetResult clears
    double m_dNumModulo = 0.0;         // stored picture value read by GetNumModulo
    qv::UnitAccess *m_pUnitAccess = nullptr; // set where a unit answers without a COffer (not owned)
    // Door data that the stored executive panels keep and give back.
    qint32 m_nIncPorta = 0;            // door value (INC)
    quint8 m_bTipoPorta2 = 0;          // door of the second kind
    double m_dInizioIspezione = -1.0;  // where the inspection door starts; -1 = not known
    qint32 m_nLatoPorta = -1;          // door side; -1 = not known
    quint8 m_bPortaFatta = 0;          // the door has been laid out
    quint8 m_bConPorta = 0;            // the section has a door
    quint8 RicalcolaLunghezza = 0;     // set when the page is shown; the length calculation clears it
    qint16 CodiceContenitore = -1;     // code of the composite the section belongs to (-1 none)
    // The production drawing: the rectangle the section's graphics take
    // there (min x, min y, max x, max y in drawing units; all 0 until the
    // first graphic is recorded) and the number of its label (-1 none).
    qint32 m_anRettangoloDwg[4] = {0, 0, 0, 0};
    qint32 m_nNumeroEtichetta = -1;

    // ---- accessory choices, parameters, price lines, sheet metal ----------
    // (SectAccessories.cpp, SectParams.cpp, SectPrice.cpp, SectGeometry.cpp, SectSheetMetal.cpp)
    int LookupValAccessorio(int accessoryId, int &valueId);
    int GetDefValAccessorio(int accessoryId) const;
    bool HasValAccessorioInfo(int valueId) const;
    int GetValAccessorioForReport(int accessoryId, int &valueId, bool &report);
    static QString MakeAccessorioInsert(int rowKey, int sectionKey, int accessoryId, int valueId);
    // Writes the section's detail row of an automatic test; returns the last statement's text.
    QString MakeTestSectDetailsInsert(int testId, int testRowId, int moduleIndex, int sectionType, int position,
                                      QSqlDatabase &testDb);
    // Fills the construction lines (false) or the accessory lines (true) from the price table.
    void LoadPrezziCodici(const QStringList &codes, bool accessoryList);
    COleCurrency GetPrezzoSeparatore(double *weight, int kind, int width, int height, bool louvre,
                                     double *factor = nullptr, qint16 *shortOut = nullptr);
    priceInfo &BuildPriceFromFormula(priceInfo &line, const QString &formula);
    int AddElemDistBase(const QString &descr, const COleCurrency &price, const QString &article, const QString &code,
                        int quantity, int summaryId, double multiplier, qint16 flag);
    int AddElemDistBaseFromCode(int textId, const COleCurrency &price, const QString &article, const QString &code,
                                int quantity, int summaryId, double multiplier, qint16 flag);
    int AddElemDistBaseForLastLine(const QString &descr, const QString &code, int quantity, int summaryId,
                                   double multiplier, qint16 flag);
    // Sheet-metal cost with the bill elements of the summary rows; second total optional.
    COleCurrency CalcCostoLamiere(bool addBill, COleCurrency *secondTotal = nullptr);
    double CalcPressureDrop(int pressureDropId, double velocity);
    bool HasPressureDropCurve();
    void SetCaptionText(const QString &text) { m_strCaption = text; }
    const QString &GetCaptionText() const { return m_strCaption; }

    QString m_strCaption;               // caption text shown by the section's page
    double m_dVelocitaFrontale = 0.0;   // face velocity of the pressure drop (0: the branch's)
    qint32 m_nIdPerdite = -1;           // IDPERDITE of the section kind, read on first use
    qint32 m_nStatoQuery = 0;           // status of the last length query (0 ok)
    qint32 m_nDistintaCorrente = -1;    // current bill element
    // The section whose formula is being evaluated (application-wide, last writer wins).
    static CBaseSect *s_pSezioneFormula;
    // Kept next to the damper record: the stored sizes by wall (pairs height,
    // width at 0, 2, 4, 6), the fixed-size flag, the loaded flag and the
    // division flag (set when a wide damper is framed in two halves).
    double m_adDimSalvate[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    qint32 m_nDimFisse = 0;
    quint8 m_bSerrandaCaricata = 0;
    quint8 m_bSerrandaDivisa = 0;
    // Mixing boxes: the partner section whose damper the box lays out (not owned).
    CBaseSect *m_pPartner = nullptr;

    // ---- pictures of the unit view (SectPictures.cpp) ------------------------
    // Draws the section's picture so that it ends at `left` (series 8: starts
    // there) within the row band; answers the horizontal room taken. Without a
    // painter, or with draw false, only the rectangle is computed and stored.
    virtual int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw);
    // The start element drawn upstream of a section that opens a row and the
    // end element drawn downstream of a section that closes one. Each answers
    // whether the element is wanted; with a painter and the draw flag it is
    // painted. The end element widens the section's stored rectangle.
    bool DrawAperto(QPainter *dc, double left, double right, double bottom, double top, bool draw, int);
    bool DrawChiuso(QPainter *dc, int left, int top, int right, int bottom, bool draw);
    // Width of a row element ("Apre", "chiude") standing beside a picture of
    // the given height; 0 when its picture is missing.
    static int ElementWidth(const QString &name, int height);
    // The turned-round ("rot") variant of the section's picture, when the
    // drawings folder has one.
    bool LoadRotatedPicture(CEMF &rotated) const;
    // One dimension line of the unit drawing: kind 0 starts a dimension at
    // x1, 1 is a plain line from x1 to x2, 2 ends it at x2, 3 marks a
    // junction between x1 and x2. Nothing is drawn before the unit is priced.
    void DrawQuota(QPainter *dc, int x1, int x2, int yBottom, int yTop, int kind, bool upper);
    // Places the damper symbol of a picture (a, b: symbol width and height);
    // answers the new right edge.
    virtual int AdjustDamperRect(QRect &rect, int a, int b);
    // The filled opening inside the damper circle.
    virtual QRect InflateOpening(QRect &rect);
    // Composes the picture name from the base name and loads it (test flag:
    // "test.emf", nothing loaded); true when a picture is held.
    bool LoadUnitPicture(bool test);
    // Loads a picture by file name from the drawings folder, else from the
    // pictures folder of the installation.
    bool LoadPictureFile(const QString &name);
    // "name - description" of the first matching row of the unit's section
    // configuration; the text is left as it is without one.
    QString &GetTooltipText(QString &text);
    // The name under which the unit's section configuration knows the
    // section kind, with "_CAR": the first active row of the kind (the
    // execution table of the production drawing names its row block so);
    // empty when no active row names the kind.
    QString GetCfgNameCar() const;
    // The section-configuration rows of the section's unit; unset (or null)
    // while the unit keeps none. The rows are sheet-metal part records read
    // by role: `prezzataCodice` names the section (tool tip), `formulaMateriale`
    // its type code as text, `dim1` an accessory-type key, `nome` and
    // `codPrezzo` name and description; for the drawing blocks `flags54[0]`
    // marks a row that serves drawings, `dim2` the drawing variant, `testo28`
    // the base block, `testo29` the side-view block and `testi39[0]` the
    // view-0 block.
    static std::function<const QList<CQuotaLamiera> *(const CBaseSect *section)> s_configurationRows;
    // The program's source of those rows: the rows of the unit's series.
    static std::function<const QList<CQuotaLamiera> *(const CBaseSect *section)> DefaultConfigurationRows();

    // What the unit drawing tells the sections of their unit while it draws
    // them (set by the drawing, not owned).
    struct PictureUnit {
        int serie = 0;              // SERIEMAC
        int posRipresa = -1;        // index of the section where the return branch joins
        int levelSplitPos = -1;     // index of the junction of the upper level
        bool fianco = false;        // branches side by side
        bool stacked = false;       // the unit has sections on the upper level
        bool showNumbers = false;   // section numbers under the pictures
        bool priced = false;        // the unit has been priced (dimension lines)
        bool loading = false;       // the unit is being read
        int templateKind = 0;       // TIPOMACTEMPLATE
        bool ripresaSeparate = false; // the return branch has a level of its own
        bool baseFrame = false;     // the unit stands on a base frame
        // The upright part: sections beyond position verticalPos + 1 stand one
        // above the other (-1: none); with the vertical-part flag they do not.
        int verticalPos = -1;
        bool verticalFlag = false;
        QList<CBaseSect *> sections;
        // Dimension lines: the unit's list of dimension marks (kinds 0 and 2
        // append to it), its junction list (position, picture box, branch
        // length, upper-level flag), its no-dimension switch, its profile
        // offset and its arrow pictures (none: arrowheads are drawn).
        QList<cip> *dimensionMarks = nullptr;
        const QList<cip> *junctions = nullptr;
        bool noDimensions = false;
        int profileOffset = 0;
        const QImage *leftArrow = nullptr;
        const QImage *rightArrow = nullptr;
        // The casing module that holds a section: its length and its two end
        // allowances; false when no module holds it (unset: none does).
        std::function<bool(const CBaseSect *section, double &length, double &first, double &second)> moduleOf;
        // The lengths of the upper and the lower level (mm), as the drawing
        // measured them before its first picture; negative: not measured
        // (each section sums them).
        double upperLength = -1.0;
        double lowerLength = -1.0;
        // The upper level's height over the lower level's: an upper level
        // without offsets of its own is drawn at the lower row's scale.
        double upperHeightRatio = 1.0;
    };
    // The text of a dimension label (kinds 2 and 3) and where it stands: the
    // middle x; empty when the line has no reference point or no length.
    struct QuotaLabel {
        QString text;
        int x = 0;
    };
    QuotaLabel QuotaLabelFor(int x1, int x2, int kind) const;
    const PictureUnit *m_pPictureUnit = nullptr;
    // Whether a fan of the section's level with reversed flow stands on the
    // other side of the junction (the section is then drawn turned round).
    bool IsReversedByFan(const PictureUnit &unit) const;

    quint8 m_bRovesciata = 0;           // picture drawn mirrored
    quint8 m_bSimboloSerranda = 0;      // draws the damper symbol
    quint8 m_bSelezionabile = 1;        // may be picked in the unit view
    quint8 m_bSpostabile = 1;           // may be dragged to another place
    qint32 m_nMarginePicX = 0;          // picture margins in pixels
    qint32 m_nMarginePicY = 0;
    qint32 m_nFattoreLarghezza = 100;   // picture width per 100 pixels of height
    double m_dOffsetPicture = 0.0;      // added to the top of the picture band
    double m_dOffsetTopExtra = 0.0;     // extra top offset
};
