#pragma once
// CMultizonaSect: the multizone section (types 15 and 31), a heating water
// coil over a cooling water coil, each with its own air flow, a damper set
// after each deck and a number of zone outlets. Its outer sizes come from the
// MULTIZONA row of the unit size. The section owns its two coils and its
// three damper sub-sections (heating side, middle, cooling side); the coils
// and the two outer damper sets are stored as member rows of the section
// list linked to the section's own row.

#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"
#include "sections/recovery/SerrandeSect.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class CMultizonaSect : public CBaseSect {
public:
    // Accessories the rules read.
    static constexpr int AccHeatingCoil = 176;   // 472: no heating coil
    static constexpr int AccHeatingDeck = 179;   // 479: no heating deck
    static constexpr int AccLayout = 186;        // 499 grilles to the right, 500 side names exchanged
    static constexpr int kDamperType = 27;
    static constexpr int kMaxOutlets = 5;
    // Report variable of the outlet page: the number of outlets.
    static constexpr int kReportOutlets = 9001;

    explicit CMultizonaSect(int type = 15);
    ~CMultizonaSect() override;

    // ---- parts -------------------------------------------------------------
    CBatteriaSect &HeatingCoil() { return m_battCalda; }
    CBatteriaSect &CoolingCoil() { return m_battFredda; }
    // 1 the heating-side dampers, 2 the middle one, 3 the cooling side.
    CSerrandeSect *Damper(int which);
    // Gives the parts the section's unit and position.
    void LinkParts();
    // The size data read from MULTIZONA (8 entries, mm).
    const QList<qint32> &SizeData() const { return m_anDati; }
    // The damper of a side is fitted (its accessory 182 is not 485).
    bool DamperFitted(int which);
    // The actuator size 1-6 of a damper area (m2) by AREASERRSERVO1-6; 0 when none fits.
    static int ActuatorSize(double area);
    // The three price codes of a damper: "SRVPROP%d", "SRVONOFF%d", "ACC05%c";
    // "-1" each when no actuator size fits.
    static QStringList ActuatorCodes(double area);
    // The face velocity of a side's dampers for the pressure drop (m/s): 0
    // unless TIPODPSERRANDA is 1.
    double DamperVelocity(int which);

    // ---- section operations ------------------------------------------------
    void CalcLunghezza(int sizeKey) override;
    int GetLunghezza() override;
    int GetAltezza() override;
    int GetExtraDimY() override;
    double GetOuterHeight() override;
    int GetMonoblocco() override;
    double GetPanelLength() override;
    bool CheckDimensioni(int skip) override;
    bool IsCalcolata() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetPeso() override;
    void CalcPrezzo() override;
    double GetPerditaCarico(int flag) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void FillReportGrid(qv::Printout *printout, int flags) override;
    void AddReportPage(qv::Printout *printout) override;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    // The unit view's picture: the body by the row end and the droplet
    // separator, then the damper pictures of the two decks after it.
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The structure profiles of the module pieces the section stands in.
    void LoadParti(infoPannelliSezione &module) override;
    // The mark a module piece carries while the section builds profiles in it.
    static quint8 &OversizeMark(infoPannelliSezione &module);
    // The damper CAD pass of one module piece.
    void DamperCadPass(infoPannelliSezione &module);
    // The dampers of a record stand in two rows (two heights).
    static bool TwoRows(const infoSerranda &record);
    // Marks the end-wall panels the section's passage takes and the wall
    // panels of its two damper sets (or cuts their openings).
    void CalcGeometry(infoPannelliSezione &module) override;
    // The net height of a damper sub-section's wall: for the heating-side
    // dampers the part of the section above the supply branch (never
    // below 0); any other section answers the framework's rule.
    int GetNetAltezza(CBaseSect *section);
    using CBaseSect::GetNetAltezza;
    int GetNetAltezzaPer(CBaseSect *section) override { return GetNetAltezza(section); }
    // The picture file the section's layout asks for.
    QString PictureName();

    // ---- members -------------------------------------------------------------
    qint32 m_nPartenze = 2;            // zone outlets (NPARTENZE)
    double m_dPdSerrCalda = 0.0;       // heating-side damper drop, Pa
    double m_dPdSerrFredda = 0.0;      // cooling-side damper drop, Pa
    QStringList m_messaggiPrezzo;      // what the last price computation reported
    // The price line of each side's damper (1, 2), its actuator lines; -1 none.
    int m_lineaAttuatore[2] = {-1, -1};
    // The damper weights the last price computation stored (heating, cooling side), kg.
    double m_pesiSerrande[2] = {0.0, 0.0};
    // The report page being filled: 0 the own grid and the outlet page, 1 the
    // heating coil's page, 2 the cooling coil's.
    int m_nReportSource = 0;
    qv::PrintGrid m_grigliaCalda, m_grigliaFredda, m_grigliaPartenze;
    // The pictures drawn over the body by the last unit-view drawing, with their rectangles.
    QList<QPair<QString, QRectF>> m_sovrapposizioni;
    // The height value of the unit-view picture: 64 in a unit of two stacked levels, else 79.
    double m_dAltezzaDisegno = 75.0;
    // The width the section's oversize pieces were given (the net width of
    // the supply branch when they needed no more).
    double m_larghezzaFuoriSagoma = 0.0;
    // The two CAD extents the damper drawing leaves (cleared on the lower piece).
    double m_estensioniCad[2] = {0.0, 0.0};
    // The section's page (its tab view), told to refresh its caption each
    // time the section is asked whether it is calculated; null without one.
    QPointer<QObject> m_pPagina;

private:
    void sizeDampers(int mode);
    void drawDeckOverlay(QPainter *dc, const QRectF &rect, double x, bool heating);
    void drawOverlayPiece(QPainter *dc, const QString &name, const QRectF &band, double &left, double &right,
                          bool rightward);
    void placeDamperOpening(infoPannelliSezione &module, int which);
    bool priceDamper(int which, int line);
    CBatteriaSect m_battCalda{4};
    CBatteriaSect m_battFredda{3};
    std::unique_ptr<CSerrandeSect> m_serrande[3];
    QList<qint32> m_anDati;
    int m_nChiave = -1;                // size key of the last lookup
};
