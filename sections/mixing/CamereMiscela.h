#pragma once
// CCamereMiscela: the mixing boxes and damper boxes of a unit. One class
// serves three kinds told apart by the type code:
//   6  a single damper box (its own damper, placed by accessory 26);
//   7  a two-damper mixing box: its own damper plus the damper of one owned
//      partner box (a kind-8 box without partners, accessory 41);
//   8  the three-damper box where the return branch begins: its own damper
//      (accessory 41), a first partner (code 28, the damper between the two
//      levels) and a second partner (a kind-8 box, accessory 41).
// The partners are owned by the box; they never enter the unit's section row.
// The box stores its row in SEZIONE_CAMEREMISCELA and each partner's section
// row carries the key of the box's row (IDSEZPADRE), by which it is found
// again on load.

#include "offer/SectionRoles.h"
#include "platform/Currency.h"
#include "sections/framework/BaseSectGrid.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class CCamereMiscela : public CBaseSectGrid, public qv::MixingBoxDampers {
public:
    // With `partners` set, kinds 7 and 8 create their partner boxes.
    explicit CCamereMiscela(int type, bool partners = true);
    ~CCamereMiscela() override;

    // ---- the partner links ----------------------------------------------------
    CBaseSect *DamperPart(int index) const override;
    CCamereMiscela *Partner1() const { return m_pPartner1.get(); }
    CCamereMiscela *Partner2() const { return m_pPartner2.get(); }
    CCamereMiscela *Owner() const { return m_pOwner; }
    // Gives the partners the box's unit and position (the page does the same
    // when it shows them); every operation that reaches a partner runs it.
    void LinkPartners();
    void SetPosizione(int position) override;
    bool HasLinkedSection() override;
    // No omega profile closes a mixing box.
    int GetOmega(int side) override;
    bool IsLinkedTo(CBaseSect *section) override;

    // ---- flows, fixed damper sizes, layout and pressure drop ---------------
    void CalcLunghezza(int sizeKey) override;
    bool CheckDimensioni(int flag) override;
    void CalcPosizioniSerrande(bool secondPass);
    void CalcMixingDampers(CBaseSect *damperSection, int placeValue, bool secondPass);
    // The placing codes of one of the box's damper sections for a side.
    using CBaseSectGrid::OnPartnerChanged;
    void OnPartnerChanged(CBaseSect *s, int side);
    // The octave bands of the box's dampers and grilles (rows 98 and 99).
    void SetNoiseBands(int key, bool add) override;
    // The panel width limit of the unit's size; negative while the unit
    // keeps none (no limit).
    double GetLimiteLarghezzaPannello() const;
    // ---- picture (MixingPicture.cpp) -------------------------------------------
    // The body by kind, damper places and place in the unit, then the
    // side-wall dampers over it; nothing without loaded accessories.
    using CBaseSectGrid::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    int AdjustMirrorFlag(int orientation, quint8 flag) override;
    // The body picture's file name.
    QString BodyPicture();
    // The body's frame as last drawn: the picture rectangle less the
    // margins the body picture was drawn with.
    QRectF BodyFrame() const;
    // How many empty 250 mm pieces line a single damper box's open or
    // closing end up with the longer level of a two-level unit.
    int AlignmentPieces();
    // The damper blocks of a series-10 two-damper box for a view of the
    // production drawing (1 side, 2 plan, 3 front) by the unit's two
    // series-10 opening settings; the block file is "GR%d.dwg" with the
    // unit's grille series (empty while the unit keeps none). Returns 0.
    double DrawDwgDamper(double view, double unused) override;
    QStringList m_blocchiSerrande;
    QString m_fileBlocchiSerrande;
    // The pictures the last drawing laid over the body, in order, and the
    // rectangles the side-wall and series-10 pictures took.
    QStringList m_sovrapposizioni;
    QList<std::pair<QString, QRectF>> m_rettSovrapposizioni;
    // The work-time item (211 or 214) of a series-10 single damper box: 214
    // for the return-side box (variant 218) or the supply-side box (variant
    // 219) whose opening setting of the unit asks for more than a damper.
    int PictureVariant10() const;
    // One of the unit's two series-10 opening settings (0 the return side,
    // 1 the supply side): 0 none, 1 damper, 2 grille, 3 both. They are the
    // unit's Korvin accessory choices "Ripresa" and "Mandata"; 0 for a unit
    // of another series.
    int OpeningSetting10(int which) const;
    double GetPerditaCarico(int supplySide) override;
    // Fills the actuator codes of the box's price-code list.
    void CalcCodiciServo(QStringList &codes);
    // Actuator class (1-6) of a damper face area by one of the four limit rows
    // (0 on/off, 1 proportional, 2 proportional of a kind-7 partner, 3 the first
    // partner of a kind-8 box); 0 when the area is above every limit.
    static int ClasseServo(int row, double area);
    bool IsCalcolata() override;
    double GetRecircRatio() override;
    // The box's branch flows from the unit's design mixing flows.
    void UpdateFromUnit();
    // A box at the return start with its two partners: the unit's design
    // mixing as its three dampers carry it (the recirculated air between the
    // levels; the outdoor air the supply takes besides it; the exhaust the
    // return air leaves besides it), made to add up to the unit's flows.
    // False for any other box or a unit without a supply flow.
    bool ThreeDamperFlows(double &exhaust, double &recirculated, double &outdoor) const;
    // The flows above taken by the unit's design mixing (both seasons) and
    // by the three dampers; a damper's typed sizing flow stays within its flow.
    bool TakeThreeDamperFlows();
    // The pressure drop of the recirculation damper between the levels (Pa).
    double RecirculationDrop();
    // The vertical execution switch of the mixing page.
    void SetAffiancata(bool vertical);
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    // Stores the branch flag and takes the branch's air flow at the box again.
    void SetFlowSide(bool flag) override;

    // ---- length, heights, modules, door and openings ---------------------------
    int GetLunghezza() override;
    int GetAltezza() override;
    double GetOuterHeight() override;
    int GetNetAltezza() override;
    // The net height the casing uses for one of the box's damper sections
    // (the box itself or a partner).
    int GetNetAltezza(CBaseSect *s);
    int GetLenPartner() override;
    int GetHeightPartner() override;
    double GetPanelLength() override;
    int GetExtraDimX() override;
    int GetMonoblocco() override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    bool IsIspezione(int value) override;
    bool IsSideFree(int side, const bool *flags) override;
    double AdjustForNeighbour(double x) override;
    void AdjustOpening(QRectF &rect, int side) override;
    // A kind-8 box of a stacked unit low enough for one damper block, with
    // the dampers divided: the second partner's damper dimension lines
    // beside an opening of the side view other than that partner's own.
    void AddOpeningDetail(infoPannelliSezione &module, CBaseSect *section, int face, double x, double y, double w,
                          double h, int flag) override;
    int GetMixingMode() override;
    double GetMaxProfMacchina() override;
    double AdjustHeight(double height) override;
    double GetTopClearance() override;
    double GetInspectionLength(int value) override;
    // 10 when a damper of the box (or of its partners) stands on the top wall,
    // else the stored module number.
    int GetNumModulo() override;
    // The casing wall (0/2 end walls, 1/3 side walls, 4 top, 5 bottom) that a
    // damper place value of accessory 26 or 41 stands for; -1 for none.
    int wallOf(int place) const;

    // ---- the casing: doors, openings, panels and omega profiles ---------------
    // (MixingCasing.cpp)
    double GetDoorWidth(int value) override;
    double GetDoorPosition(svilPann &record) override;
    int GetNetBase() override;
    // The opening a three-damper box cuts in its module; true when the
    // outputs hold the box's own span (an upright unit, or the horizontal
    // three-damper layout), else true with the outputs unchanged.
    bool AdjustOpeningSize(double &first, double &second, int flag);
    // The height the frame of a top or bottom damper spans: the return or
    // the supply branch's height by the three-damper division, plus two
    // panel thicknesses and the profile offset.
    double GetAltezzaUtile(double unused);
    // A damper position as the box's drawing takes it: unchanged.
    double ConvertValue(double value) override { return value; }
    // The box's door offset is the framework's for the damper side (code 4);
    // its door needs no correction.
    double GetDoorOffset(double offset, double side, double v2, double v3) override
    {
        (void)side;
        return CBaseSectGrid::GetDoorOffset(offset, 4, v2, v3);
    }
    double GetDoorCorrection(double, double, double) override { return 0.0; }
    // The height of the walls of a three-damper box's piece that carries the
    // branch the box's division puts on top (its useful height): the lower
    // piece of a box in two pieces takes the rest of the box's height.
    double AltezzaParete() { return GetAltezzaUtile(0.0); }
    // Marks the wall panels the box's dampers take and the openings cut in
    // the end walls, then the framework's door and opening geometry.
    void CalcGeometry(infoPannelliSezione &module) override;
    // The omega profiles the box's dampers need on the walls of one piece of
    // its transport module, the piece's marks and sizes.
    void LoadParti(infoPannelliSezione &module) override;
    // The length the production parts of a three-damper box work on (the
    // lower panel run), set while the casing pieces are loaded.
    double m_dLunghezzaLavoro = 0.0;
    // The flanges and accessories of one damper section's dampers on a wall
    // (face 1 or 3 side, 4 top). The rectangle is (x0, a value not read, y1,
    // y2). A framed damper off the top wall spans its own height from y1;
    // one of no size adds nothing. The rectangle goes on to the framework's
    // flange drawing.
    void AddSerrandeFlangeCad(infoPannelliSezione &module, CBaseSect *section, const double rect[4], int face,
                              bool inner, int sectionId) override;
    // The box's partners: 1 the first, 2 the second.
    CBaseSect *GetPartnerSect(int which) override;
    // The damper openings of the box's damper sections for one piece of its
    // transport module in the production drawing (MixingCad.cpp).
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The box's dampers and its flexible joint in the solid model
    // (MixingAssembly3D.cpp).
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // One damper section's openings: the wall by the side request (2 end
    // wall, 4 top, -98 bottom, 3 or -99 side; otherwise by its place value),
    // framed when its fitting asks for it or `framedRequest` is set; with
    // `withFrame` the frame spans the box's useful height.
    void FlangeSerranda(CCamereMiscela *section, infoPannelliSezione &module, int request, bool framedRequest,
                        bool withFrame);
    // The place values the production pass laid the box's door panel by, in
    // the order of the calls.
    QList<int> m_doorPanels;
    double m_dFineCassa = 0.0;       // end allowance of a damper casing at the row's end
    double m_dFlangiaSerrande = 0.0; // flange extent the damper flanges leave

    // The rain hood's lines in the production drawing (MixingHood.cpp): view
    // 1 the own damper's hood from the side, 2 from the front, 3 and 4 the
    // partner damper's; other views add nothing.
    void DrawCadExtra(int view, qv::CadGraphics *graphics, int flag) override;

    // ---- prices and weight ---------------------------------------------------
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    void CalcPrezzo() override;
    // The damper cost workbook, asked for by Options/COSTISERR 100 when the
    // box's price starts; the program's hook writes it.
    void CalcCostiSerrande();
    static std::function<void(CCamereMiscela &)> s_calcCostiSerrande;
    // The section's price; a price line that cannot be priced makes the price
    // missing, and its message joins m_messaggiPrezzo instead of a box.
    bool GetPrice(COleCurrency &price, int flags) override;
    double GetPeso() override;
    double CalcTempi(int flags) override;
    // What the last price computation could not price ("Damper price not
    // found", "Grid price not found"); collected instead of shown, so that
    // nothing interrupts the unit's price.
    QStringList m_messaggiPrezzo;

    // ---- production variables ---------------------------------------------------
    // The box's named variables (dampers of the box and its partners, area
    // classes, partners' accessories, rain hood); other names go to the framework.
    double GetParametro(const QString &name) override;
    // The code of the sheet-metal part whose formulas run; -1 for none.
    int currentPartCode() const;

    // ---- persistence ------------------------------------------------------------
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;

    // ---- report and offer text ------------------------------------------------
    void GetReportVar(int id, QString &text) override;
    // The report page by kind; the compact lines (series 8 and 9) have none.
    bool LoadReportTemplate(int page, int title) override;
    // A hook that may answer a report variable first (true when it did).
    virtual bool HandleReportVar(int id, QString &text);
    // A damper's description: the text with its material (V1), size (V2),
    // count (V7), flow per damper (V4) and the flow unit (V5, V6).
    QString DescrizioneSerranda(const CBaseSect *s, int textId) const;
    QString DescrizioneSerrandaTesto(const CBaseSect *s, QString text) const;
    // The name of the unit's damper material; empty while the unit keeps no
    // material rows.
    QString NomeMaterialeSerranda() const;
    // The unit's grille series; negative while the unit keeps none.
    int SerieGriglie() const;
    void GetReportDescr(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    // One line per offer row: column 3, a tab, column 18.
    void FillOfferText(QString &text) override;
    struct RigaOfferta {
        QString testo;     // column 3
        QString importo;   // column 18
        bool titolo = false; // a heading row (bold)
    };
    QList<RigaOfferta> OfferRows();
    // The text of the offer's material row; empty while the unit keeps no
    // damper material rows.
    QString MaterialeRigaOfferta() const;

    // ---- members --------------------------------------------------------------
    double m_portata = 0.0;      // branch air flow at the box, m3/h (Portata)
    double m_portataDim = 0.0;   // air flow that sizes the dampers, m3/h (Portatadim)
    int m_latoSerranda = 1;
    double m_tempEst = 0.0, m_tempInv = 0.0;
    double m_umEst = 0.0, m_umInv = 0.0;
    double m_dpSerranda1 = 0.0, m_dpSerranda2 = 0.0, m_dpRicircolo = 0.0;
    int m_lunghezzaFissa = 0;
    QString m_templateExtra[5];
    // Weight (kg) the last price computation collected for the box's damper.
    double m_pesoSerranda = 0.0;
    // Second amounts of the price lines (an amount times the list's multiplier).
    QList<Currency> m_secondi;
    // Index of the bill-of-materials element of the box's own damper; -1 none.
    int m_elemSerranda = -1;

private:
    bool unitVerticale() const;
    bool unitUpperLevel() const;
    bool unitFianco() const;
    int unitPosRipresa() const;
    double profileValue() const;   // the profile value of the series, mm
    double profileOffset() const;  // the profile offset, mm
    double moduleLimit() const;    // the unit's transport-module length limit, mm
    double panelThickness2x() const;
    // The section after the box on its level; with the flag an inspection
    // section without its door and a junction are passed over.
    CBaseSect *nextSection(bool skipDoorless) const;
    bool isThinCellFilter(CBaseSect *s) const;
    // Casing helpers (MixingCasing.cpp).
    void markOwnDamper(infoPannelliSezione &module);
    void markDamperOf(CCamereMiscela *s, infoPannelliSezione &module);
    void markBetweenLevels(infoPannelliSezione &module);
    void omegaOwnDamper(infoPannelliSezione &module);
    void omegaDamperOf(CCamereMiscela *s, infoPannelliSezione &module);
    void omegaBetweenLevels(infoPannelliSezione &module, int wall);
    bool withinOnePiece() const;
    bool startPosition() const;
    bool endPosition() const;
    bool supplyFanBefore() const;
    bool doorOnTopWall() const;
    CCamereMiscela *partnerOfKind() const;
    // Helpers of the named variables.
    double supplyNetHeight() const;
    double supplyNetWidth() const;
    double jointHeight(CCamereMiscela &s);
    double nextFilterDepth() const;
    double uprightPartitionHeight();
    double commercialQuantity(const QString &key);
    double partCount(bool joints);   // the second partner of a kind-8 box, else the first
    double velocita(const CBaseSect *s) const;
    double flowAt(int position) const;
    // Prices one damper into a price line (framework lookup of the frame
    // price list by material and size); false when the price is missing.
    bool prezzoSerranda(CBaseSect *s, int line, bool flag555);
    void prezzoGriglia(CBaseSect *s, int line);
    void prezzoAttuatori(CBaseSect *s, const QList<priceInfo> &units, int entryOn, int entryProp, int entryAcc,
                         int accNone, int noneValue, int accActuator, int onValue, int propValue);

    std::unique_ptr<CCamereMiscela> m_pPartner1;
    std::unique_ptr<CCamereMiscela> m_pPartner2;
    CCamereMiscela *m_pOwner = nullptr;
    bool m_bRicarica = false;
    bool m_bInLunghezza = false; // GetLunghezza is running   // the base's reload flag: flows are taken again
};

namespace qv {

// The frame price of one damper or grille, as the unit prices dampers: from
// [PREZZI CAMERA DI MISCELA] by material, price list and size, with its
// weight from [PESI CAMERA DI MISCELA]. Width and height may be changed (a
// damper above the limits is split; the answer is the price of one piece).
// A negative price means that no price was found.
Currency PrezzoCameraMiscela(int &height, int &width, int material, int priceList, int &pieces, double &weight);

} // namespace qv
