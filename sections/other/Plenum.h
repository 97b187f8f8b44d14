#pragma once
// CPlenum: the empty casing section. One class serves two kinds: the empty
// section (type 16, kind 1) and the balancing section that stands at a fan
// outlet (type 24, kind 2). Its length comes from the length accessory (166),
// from the unit's module formula when it sits at a fan, or from the door
// rules; it offers the sizes of an equalising grid to the formulas, prices
// itself from its sheet metal and the plenum price codes and draws its own
// picture in the unit view.

#include "offer/SectionRoles.h"
#include "sections/framework/BaseSectGrid.h"

#include <QList>
#include <QString>
#include <functional>

class CPlenum : public CBaseSectGrid, public qv::PlenumValues, public qv::PlenumKeep {
public:
    // Kinds of the section.
    static constexpr int KindEmpty = 1;
    static constexpr int KindBalancing = 2;

    // Accessories the section reads, and the values it tests.
    static constexpr int AccDoorExecution = 161; // 415, 417, 837, 838
    static constexpr int AccDoor = 162;          // 419 inspection door, 418 no door in the picture
    static constexpr int AccLength = 166;        // a length value; 656 keeps the stored length
    static constexpr int AccUpright = 234;       // 843 upright return plenum, 844 upright picture
    static constexpr int AccDripTrays = 248;     // 890 drip trays drawn
    static constexpr int AccAccessDoor = 250;    // 897 access door: the section is an inspection
    static constexpr int LengthStored = 656;

    CPlenum();
    ~CPlenum() override;

    // Turns the section into the empty kind (type 16).
    void SetEmptyKind();

    // ---- section operations ----
    void DrawCadDetails(int view, qv::CadGraphics *graphics, int flag) override;
    QString GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2) override;
    bool IsIspezione(int value) override;
    double GetLenBacinella() override;
    int GetMonoblocco() override;
    double GetDoorPosition(svilPann &record) override;
    bool HasSpecialDoor(int value) override;
    bool HasDoorOptionA(int value) override;
    void LoadParti(infoPannelliSezione &module) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    void CalcLunghezza(int sizeKey) override;
    bool LoadReportTemplate(int v1, int v2) override;
    // A plenum the unit numbers heads its block even with nothing below its
    // heading (no air drop of its own): the drawing's number is found.
    void AddReportPage(qv::Printout *printout) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    int GetAltezza() override;
    double GetPerditaCarico(int flag) override;
    bool IsPlainSection() override;
    double GetOuterHeight() override;
    void DrawCadExtra(int view, qv::CadGraphics *graphics, int flag) override;
    double GetInspectionLength(int value) override;

    // The operation the section adds: answers its flag; the inspection rule
    // ends through it.
    virtual bool PassIspezione(bool flag);

    // Length of a balancing section in front of the fan: from the unit's
    // module formula and the room between the fan outlet and the casing.
    // With force the length accessory is set to "stored length" first.
    // -1 when the fan does not tell its outlet.
    int CalcEquilLength(CBaseSect *fan, bool force);
    // The balancing length for the room x (mm) left beside the fan outlet
    // and the module length g of the unit.
    static int EquilLengthFor(double x, double g);

    // The grid width of a fan size (0 for a size not in the table).
    static int GridWidthForFanSize(int fanSize);
    // The grid depth of a fan size (0 for a size in no band).
    static int GridDepthForFanSize(int fanSize);
    // An empty plenum read from the archive starts from the length of a value
    // of its length accessory (before its stored choices are read), also while it is
    // not calculated yet: a stored "keep the length" then keeps that one.
    void StartFromLengthOf(int valueId);
    // The picture name of an empty section ("vuota<length>[vert].emf").
    QString EmptyPictureName();

    // ---- roles the unit and the main frame read ----
    int GetPlenumLength() const override { return m_nLunghezza; }
    void SetVariant(int variant) override;
    // An empty plenum is always kept: its picture always shows it, so whether
    // the unit view has drawn it yet (not before the first paint after an
    // open or an insertion) must not decide whether the user's section stays.
    bool KeepPlenum() const override { return m_nTipoPlenum == KindEmpty || m_bImmagineVentilatore != 0; }
    int BalancingMode() const override { return m_nTipoPlenum; }
    bool IsFanPlenum() const override { return m_bEquilibratura != 0; }
    void SetFanPlenum(bool mark) override { m_bEquilibratura = mark ? 1 : 0; }

    // Asks the document to update all its views with a hint; set by the
    // application, nothing happens without it.
    static std::function<void(int hint)> s_updateAllViews;
    static constexpr int HintLengthChanged = 1095;

    // ---- members, in their order ----
    quint8 m_bEquilibratura = 0;        // an empty section the frame placed in front of a fan
    qint32 m_nTipoPlenum = KindBalancing;
    quint8 m_bRegolaLunghezza = 0;      // cleared at each length computation
    quint8 m_bImmagineVentilatore = 0;  // the balancing picture shows the fan
    qint16 m_nValore1 = 0;
    qint16 m_nLunghezzaAggiunta = 0;    // extra length a balancing section in front of a fan adds
    double m_dLunghezzaAggiunta = 0.0;  // that extra length while the section stands at a fan
    double m_dInizioModulo = 0.0;       // start of the section in its casing module

private:
    CBaseSect *Before(int n) const;
    CBaseSect *After(int n) const;
    // The neighbour before / after the section, a junction passed over.
    CBaseSect *PrevSkipJunction() const;
    CBaseSect *NextSkipJunction() const;
    // The length a value of the length accessory carries; -1 without one.
    int LengthOfValue(int valueId) const;
    // The fan the balancing length rule puts the section at; null when none.
    CBaseSect *BalancingFan();
    bool BalancingBlockedByNeighbours(CBaseSect *prev, CBaseSect *next) const;
    bool AtSupplyStart() const;
    bool AtReturnStart() const;
    int EmptyLength(int len);
    void UpdateAllViews();
    double ProfileExtraHeight() const;
};
