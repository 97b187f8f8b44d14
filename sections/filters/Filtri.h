#pragma once
// CFiltri: the common base of the filter sections (activated carbon 9, cell
// 10, bag 11, cell-and-bag 12, absolute 13, roll 14). The section holds a
// filter wall: up to eight groups of identical catalogue cells (whole cells,
// half cells, prefilter cells, an extra column) chosen by the cell selection,
// with the wall's size and face area, the efficiency class, the frame material
// and the pressure drops. The unit drives it only through CBaseSect's
// operations; the kinds fix their accessories and a few rules.

#include "sections/framework/BaseSectGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// One group of identical filter cells.
struct infoCelleFiltro {
    qint32 nId = 0;              // IDFILTRO of INFOFILTRI; 0 or less = group empty
    qint32 nNumero = 0;          // number of cells
    qint32 nPortataMax = 0;      // maximum air flow of one cell, m3/h
    qint32 nIdTelaio = 0;        // idtelaio of the cell's frame; 0 or less = no frame
    double dPeso = 0.0;          // weight of one cell, kg
    double dPesoTelaio = 0.0;    // weight of one cell's frame, kg
    QString strCodicePrezzo;     // price code of the cell
    QString strDimensioni;       // "width x height x depth"
    QString strCodiceTelaio;     // price code of the frame; empty = frame not priced
    qint32 nRighe = 0;           // rows of cells
    qint32 nColonne = 0;         // columns of cells
    qint16 nAltezza = 0;         // cell height (DIMA), width (DIMB), depth (DIMC), mm
    qint16 nBase = 0;
    qint16 nProfondita = 0;
    qint16 nAltTelaio = 0;       // outer height and width with the frame, frame depth, mm
    qint16 nBaseTelaio = 0;
    qint16 nProfTelaio = 0;
    QString szBlocco;            // drawing block of the cell (up to 51 characters)
    double dDpIniziale = 0.0;    // clean pressure drop at the nominal flow, Pa
    qint32 nPortataNom = 0;      // nominal air flow of one cell, m3/h

    void Reset() { *this = infoCelleFiltro(); }
};

class CFiltri : public CBaseSectGrid {
public:
    // One candidate layout of the cell selection: main cells (kind 1), second
    // cells (kind 2, normally half cells) and the cells of an extra column
    // (kind 3). Plain data, zeroed when made.
    struct ResultFiltro {
        qint32 nNumero1 = 0, nId1 = 0, nNumero2 = 0;
        qint32 nA1 = 0, nB1 = 0, nC1 = 0;
        qint32 nNumero3 = 0, nId3 = 0;
        qint32 nA2 = 0, nB2 = 0, nC2 = 0;
        qint32 nA3 = 0, nB3 = 0, nC3 = 0;
        qint32 nRighe1 = 0, nColonne1 = 0, nColonne2 = 0, nRighe2 = 0, nColonne3 = 0;
        qint32 nId2 = 0;
        qint32 nTampX = 0, nTampY = 0;
        qint32 nPortataMax1 = 0, nPortataMax2 = 0;
        qint32 nTelaio1 = 0, nTelaio2 = 0;
        double dPeso1 = 0, dPeso2 = 0, dPeso3 = 0;
        double dPesoTelaio1 = 0, dPesoTelaio2 = 0;
        QString strCodTelaio1, strCodTelaio2;
        QString strCodice1, strCodice2, strCodice3;
        QString szBlocco3, szBlocco1, szBlocco2;
        qint32 nA1Est = 0, nB1Est = 0, nProfTel1 = 0;
        qint32 nA2Est = 0, nB2Est = 0, nProfTel2 = 0;
        double dDp1 = 0, dDp2 = 0, dDp3 = 0;
        qint32 nPortataNom1 = 0, nPortataNom2 = 0, nPortataNom3 = 0;
        quint8 bColonnaVerticale = 0;  // second cells stood upright as one column beside the wall
        quint8 bRigaPiatta = 0;        // second cells laid flat as one row above the wall

        int Celle() const { return nNumero1 + nNumero2; }
    };

    // One row of the filter catalogue (INFOFILTRI with its frame).
    struct CatalogueRow {
        qint32 id = 0, tipo = 0, efficienza = 0;
        qint32 dimA = 0, dimB = 0, dimC = 0;
        qint32 idTelaio = 0;         // IDDIMTELAIO: 0 no frame, -99 not counted, above 0 the frame
        qint32 portataMax = 0;
        double peso = 0.0;
        QString codicePrezzo, nomeBlocco;
        QVariant dpIniziale, portataNom;   // null when the catalogue has none
        bool hasTelaio = false;      // the frame row was found
        qint32 telA = 0, telB = 0, telC = 0;
        QString telCodice;
        double telPeso = 0.0;
    };
    // The catalogue rows (active cells) that meet the condition, with their
    // frames, in catalogue order. The values are bound to the "?" of the
    // condition. Empty when the catalogue cannot be read.
    static QList<CatalogueRow> LeggiCatalogo(const QString &condition, const QVariantList &values);

    explicit CFiltri(int typeCode);
    ~CFiltri() override;

    // ---- CBaseSect operations -------------------------------------------------
    void InitData() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool CheckDimensioni(int run) override;
    void RefitToSizes() override;
    // The wall (cells, face area, drops) is not stored: a filter of an offer
    // read back, or one whose choices changed on its page, holds its results
    // once its wall is computed again.
    bool HoldsResults() override;
    void CalcLunghezza(int sizeKey) override;
    double GetParametro(const QString &name) override;
    int GetExtraDimX() override;
    int GetExtraDimY() override;
    double GetPeso() override;
    void CalcPrezzo() override;
    double GetMaxPressureDrop(int value) override;
    int GetOmega(int side) override { return 0; }
    bool IsModuleEnd(double accumulatedLength, int count) override;
    bool HasDoorOptionA(int value) override;
    // The production records of the section (FilterWallCad.cpp): the base's
    // flanges, the drain trays, the filter wall's blocks, blanking panels,
    // frame lines and execution dimensions in the side and plan views, the
    // label with the efficiency class and the door; with Options/TESTFILTRI
    // 1 the block and price self-test in place of the wall.
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The cells of the wall in the solid model, column after column across
    // the wall and row after row up it, each with its frame (FilterAssembly3D.cpp).
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // The block and price self-test: the side and plan blocks of every
    // active catalogue cell in a grid (700 mm apart, lines of 20 m, 650 mm
    // apart) and the price codes the price list lacks, offered for saving.
    // Answers the missing codes.
    QStringList RunFilterSelfTest(infoPannelliSezione &module);
    // Where the list of missing price codes goes: the program asks with a
    // save dialog (folder, proposed name -> the chosen path, empty when
    // cancelled); without one nothing is saved.
    static std::function<QString(const QString &folder, const QString &proposed)> s_chooseMissingPriceList;
    void OnViewUpdate() override {}
    // Report page (FilterReport.cpp): the template of the kind, the "/d" and
    // "/v" answers of the filter base.
    bool LoadReportTemplate(int v1, int v2) override;
    void GetReportDescr(int id, QString &text) override;
    void GetReportVar(int id, QString &text) override;

    // ---- operations the filter base adds (kinds override some) ---------------
    virtual bool ScegliRisultato(int &index, double &second, QList<ResultFiltro> &candidates);
    virtual bool CheckLimitiRisultato(ResultFiltro &r);
    virtual int GetTelaioPrefiltri98();
    virtual int GetTelaioPrefiltri48();
    virtual void CalcolaCandidati(bool turned, QList<ResultFiltro> &candidates);
    virtual bool IsCellaEsclusa(int a, int b) { return false; }
    virtual bool IsOpzioneA() { return false; }
    virtual bool IsSelezioneAlternativa() { return false; }
    virtual int GetProfonditaCella();
    virtual int GetAltMaxFiltri(bool flag);
    virtual int GetLarghezzaDisponibile();
    virtual int GetAltezzaUtileFiltri();
    virtual void OnParteAggiunta(int hu, int wu, int first, int last, int extra) {}
    virtual bool HasCelleOrTelaio();
    virtual int GetAltTelaio(int n) { return n >= 0 && n < 8 ? m_celle[n].nAltTelaio : 0; }
    virtual int GetBaseTelaio(int n) { return n >= 0 && n < 8 ? m_celle[n].nBaseTelaio : 0; }
    virtual int GetValoreCatalogo(const CatalogueRow &row) { return row.idTelaio; }
    virtual bool CheckCellaStandard(int a, int b) { return IsCellaStandard(a, b); }
    virtual bool HasColonnaExtra(ResultFiltro &r);
    virtual int GetTamponamentoX();
    virtual int GetTamponamentoY();
    virtual bool IsCellaStandard(int a, int b);
    virtual int GetMinTampY();
    virtual QString GetClasseFiltro(int &code) { return QString(); }
    virtual bool AcceptRisultato(const ResultFiltro &) { return true; }
    virtual bool HasFiltroExtra() { return false; }
    virtual double GetPortataFiltro();
    virtual bool HasCartucce() { return false; }
    // Whether the wall is of the catalogue's standard filters (every kind's are).
    virtual bool IsFiltroStandard() { return true; }
    virtual void LoadFiltro();
    // The clean pressure drop of the cells (the common form; the kinds add
    // their special modes). Writes into out only in those modes.
    virtual void CalcPerditeCelle(double *out);
    // ---- the wall drawing's points (the kinds change some) --------------------
    virtual double GetQuota30() { return 30.0; }
    virtual double GetQuotaZero() { return 0.0; }
    virtual int GetNumeroPassi() { return 2; }
    virtual bool IsFiltroAlto() { return true; }
    virtual bool IsFiltroObliquo() { return false; }
    virtual bool IsFiltroSpeciale() { return false; }
    virtual double GetQuotaDwg(double) { return 0.0; }
    // Offset of the wall along the section, mm, from the section length.
    virtual double GetOffsetParete();
    // Records the blanking position a and outlines the blanking panel:
    // heights b and c, height d, extent e (to the left when mirrored).
    virtual void PosizionaParete(infoPannelliSezione &module, double a, double b, double c, double d, double e,
                                 int view, bool mirrored);
    virtual double GetSpessoreTelaio() { return 30.0; }
    virtual double GetLarghezzaTelaio() { return 40.0; }
    virtual bool IsFiltroOrizzontale() { return false; }
    virtual double GetQuotaZero2() { return 0.0; }
    virtual double GetQuotaZero3() { return 0.0; }
    virtual double GetQuotaProfilo() { return 0.0; }
    virtual double GetQuotaRecupero() { return 0.0; }
    virtual bool IsOltreProfilo();
    virtual int GetValoreIntZero() { return 0; }
    virtual void ScartaGruppo(infoCelleFiltro, infoPannelliSezione &, bool, const infoDwg &, int) {}
    virtual double GetQuotaFissaX() { return -1.0; }
    virtual double GetQuotaFissaY() { return -1.0; }
    virtual double GetQuotaFissaZ() { return -1.0; }
    virtual double GetAltEsterna1() { return -1.0; }
    virtual double GetAltEsterna2() { return -1.0; }
    virtual bool IsIspezioneFiltro() { return IsIspezione(1); }
    virtual double GetQuota22() { return 22.0; }
    virtual double GetQuotaPassante(double x) { return x; }
    virtual bool IsOpzioneC() { return true; }
    virtual bool IsOpzioneD() { return false; }
    virtual double GetComplemento(double x, double) { return 100.0 - x; }
    virtual bool IsDisegnabile() { return true; }
    virtual double GetValoreZero1(bool) { return 0.0; }
    virtual double GetValoreZero2() { return 0.0; }
    virtual void OnCelleCalcolate(double, double, int) {}
    virtual double GetValoreZero3() { return 0.0; }
    // The block name of a cell turned across: "FP287X592X48" -> "FP592x287X48".
    static QString TurnedBlockName(const QString &name);
    // A report value of the kind's own, asked before those of the filter
    // base; false: none.
    virtual bool GetReportVarExtra(int id, QString &text) { return false; }

    // ---- the selection (driver, prefilter cells, catalogue reads) ------------
    void CalcolaNumeroFiltri();
    // Fills group `group` with the catalogue cell of the type, efficiency and
    // sizes; answers count x the cell's maximum flow, 0 when none is found.
    int CaricaGruppoCatalogo(int group, int sizeB, int sizeA, int depth, int count, int efficiency, int tipo);
    // Copies a catalogue row into kind 1 (true) or kind 2 of a candidate.
    void LeggiRigaCatalogo(ResultFiltro &r, bool kind1, int sizeB, int sizeA, const CatalogueRow &row);

    // Altitude factor of the cell pressure drops.
    double FattoreAltitudine() const;
    // Every view of the section's page is told of a change; set by the
    // application, nothing happens without it.
    static std::function<void(CBaseSect *section, int hint)> s_updateViews;
    static constexpr int HintNotCalculated = 1131;
    static constexpr int HintCellsComputed = 1123;
    static constexpr int TextNoLayout = 166640;

    // ---- members ----------------------------------------------------------------
    qint32 m_nPassoSelezione = 0;          // selection step that succeeded
    QList<qint16> m_aPreset;               // preset cell ids (entries 0..5)
    qint16 m_nPrimoPreset = -1, m_nUltimoPreset = -1;
    qint16 m_nPresetExtra = -1;            // preset entry of the extra column
    qint16 m_nTipoCatalogo = 0;            // TIPO of the section's cells
    infoCelleFiltro m_celle[8];
    double m_dAreaFiltri = 0.0;            // face area of the cells, m2
    bool m_bWallToCompute = false;         // read back from an offer, or a choice changed, its wall not computed since
    double m_dBaseFiltri = 0.0;            // wall width, m
    double m_dAltFiltri = 0.0;             // wall height, m
    double m_dPosTamponamento = 0.0;       // x of the blanking panel
    QList<double> m_aPosTagli;             // cut positions the blanking panels make
    double m_dOffsetVParete = 0.0;         // the wall's vertical and horizontal offsets in the drawing
    double m_dOffsetHParete = 0.0;
    double m_dValoreParete3 = 0.0;
    bool m_bPrefiltro = false;
    qint32 m_nTipoPrefiltro = -1;          // TIPO of the prefilter cells
    qint32 m_nOpzionePrefiltro = 0;        // EFFICIENZA of the prefilter cells
    qint32 m_nEfficienza = 0;              // EFFICIENZA of the main cells
    bool m_bColonnaExtra = false;
    double m_dQuota40 = 40.0;
    bool m_bFiltroRec = false;             // built into a heat-recovery module
    double m_dQuota4 = 4.0;                // frame allowance per side, mm
    qint16 m_nMatTelaio = 0;               // 0 standard, 1 INOX, 2 AL, 3 INOX316, 4 ZNPREV
    qint16 m_nPresetInteri = 0, m_nPresetMezzi = 0, m_nPresetExtraNum = 0;
    qint32 m_nAccA = -1, m_nAccB = -1, m_nAccC = -1, m_nAccD = -1;
    qint32 m_anValKind[16] = {-100, -100, -100, -100, -100, -100, -100, -100,
                              -100, -100, -100, -100, -100, -100, -100, -100};
    double m_dExtraAltezza = 0.0;          // EXTRAALTEZZA
    bool m_bTelaiLamiera = false;          // frames are part of the sheet-metal work
    QStringList m_aCodiciPrezzo;           // price code of each price line
    qint32 m_nTesto2 = 0, m_nTesto1 = 0;
    double m_dpIniziale = 0.0, m_dpFinale = 0.0;           // main filter, Pa
    double m_dpPreIniziale = 0.0, m_dpPreFinale = 0.0;     // prefilter, Pa
    double m_dpProgetto = 0.0, m_dpPreProgetto = 0.0;      // design values, Pa
    bool m_bSoloCelle = false;             // the weight is the cells' alone
    QString m_strMarca;                    // maker text
    QString m_strPrefiltro;                // short text of the prefilter class
    // Set by a selection that found no layout: the previous layout stays and
    // the caption says so.
    bool m_bNessunaSoluzione = false;
    // Discounts of filters and filter frames (fractions); 0 while the
    // discount table gives none.
    static double s_dScontoFiltri;
    static double s_dScontoTelai;

protected:
    // Face area, wall sizes and cells before a selection, to keep them when
    // the selection finds nothing.
    struct Layout {
        infoCelleFiltro celle[8];
        double area = 0, base = 0, alt = 0;
        bool calcolata = false;
    };
    Layout SalvaLayout() const;
    // The values one view of the wall drawing shares.
    struct WallView {
        bool side = true, flat = false, inspection = false, overProfile = false;
        double O = 0, t = 0, K = 0, Z2 = 0, Lq = 0, Mx = 0;
    };
    double GetQuotaRecuperoCad();
    double WallLineX(int group, bool turned, double s, const WallView &view);
    void DrawWallView(infoPannelliSezione &module, int view, double S0, double available);
    void AddFrameLines(infoPannelliSezione &module, double x, double y, double w, double h, double e, int view,
                       int code);
    void WallLine(infoPannelliSezione &module, int view, double x1, double y1, double x2, double y2);
    void RipristinaLayout(const Layout &layout);
    // The face values and groups of the chosen candidate.
    void ApplicaRisultato(ResultFiltro r);
    bool Automatico() const;
    double ValoreNumero(int accessoryId, int which);
    void NotifyViews(int hint);
};

// A whole cell, a framed cell or a cell without frame: the catalogue cell's
// layout sizes across the height (a) and the width (b) and the gap left
// between rows (g), and the inner sizes passed to the candidate.
struct FiltroLayoutSizes {
    int n = 0, a = 0, b = 0, g = 0, innerA = 0, innerB = 0;
};
FiltroLayoutSizes FiltroLayout(int frameValue, const CFiltri::CatalogueRow &row, bool turned);
