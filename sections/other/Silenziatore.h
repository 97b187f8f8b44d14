#pragma once
// CSilenziatore: the dissipative silencer, a row of parallel sound-absorbing
// baffles across the air stream. The section lays out its baffles (count,
// thickness, spacing, height) from the options, its accessories and the
// [SILENZIATORI] table, keeps an octave-band attenuation, and computes its
// pressure drop, weight and price; in list mode its page offers candidate
// layouts and the chosen row (SELPOS) is stored with the offer.

#include "sections/framework/BaseSectGrid.h"

#include <QList>

#include <functional>

// One candidate layout of the page's list.
struct infosilenziatoridb {
    double distSetti = 0.0;          // spacing between two baffles, mm
    double attenuazione[8] = {};     // dB per octave band, 63 Hz ... 8 kHz
    COleCurrency prezzo;             // list price of the size and length
    double perditaCarico = 0.0;      // Pa
    double distIniziale = 0.0;       // distance before the first baffle, mm
    qint32 nSetti = 0;               // number of baffles
    double spessore = 0.0;           // baffle thickness, mm
    double altezza = 0.0;            // baffle height, mm
    double spessoreLat = 0.0;        // thickness of the lateral baffles, mm
    double distLat = 0.0;            // spacing next to the lateral baffles, mm
    double lw = 0.0;                 // sound power level (not computed)
    double velocita = 0.0;           // air velocity between the baffles, m/s
};

class CSilenziatore : public CBaseSectGrid {
public:
    // Accessories the rules read.
    static constexpr int AccLunghezza = 83;  // VAL1 = baffle length (mm), VAL3 = length code
    static constexpr int AccSpessore = 233;  // VAL1 = baffle thickness (mm), VAL3 = thickness code
    static constexpr int TextNoBaffles = 356150;

    CSilenziatore();
    ~CSilenziatore() override;

    // ---- operations of the silencer --------------------------------------------
    // Lays out the baffles: for a count (below 0: none) and, when given, fills
    // the candidate. False when no layout results.
    bool SelectBaffles(int count, infosilenziatoridb *candidate);
    // One candidate per baffle count from 2 upward, with its attenuation
    // and price.
    void BuildSelectionList(QList<infosilenziatoridb> &list);
    // Takes a candidate into the section.
    void CopySelection(const infosilenziatoridb *candidate);
    double GetBaffleLength() const;
    double GetBaffleStartX();
    // The attenuation key of accessories 83 and 233 (thickness code x 10 +
    // length code); -1 when either has no value record.
    int AttenuationKey() const;
    int AttenuationKey(int lengthValue, int thicknessValue) const;
    // The attenuation of the key's row into the section's bands; false
    // (and the first row's values) when the table has no row with the key.
    bool LoadAttenuation(int key);
    // Octave-band attenuation of parallel baffles (Piening): thickness and
    // spacing in mm, length in mm.
    static void AttenuazionePiening(double thickness, double spacing, double length, double out[8]);
    // Pressure drop by the length class regression, velocity m/s, spacing mm.
    static double PerditaRegressione(double length, double velocity, double spacing);
    // Pressure drop of the passages between the baffles from their geometry:
    // entry contraction, exit expansion and friction along the lined
    // passage, k x rho v^2 / 2 at the velocity between the baffles (m/s);
    // spacing, height and length in mm, open ratio the free share of the
    // face, density kg/m3. -1 for a geometry that does not exist.
    static double PerditaPassaggi(double velocity, double spacing, double height, double length, double openRatio,
                                  double density);
    // The drop of the section's own layout at its own flow: the length
    // class regression, or the passages' geometry for a length the
    // regressions do not cover; -1 without a layout.
    double PerditaLayout();
    static int SelectionMode();
    // The order in which the page lists candidates: largest 250 Hz
    // attenuation first, equal ones as built.
    static QList<int> ListOrder(const QList<infosilenziatoridb> &list);
    // In list mode, a section read back with its chosen row and no layout
    // yet takes that row's candidate again, so a reopened unit weighs,
    // prices and drops as the saved one.
    void EnsureSelection();

    // Hint 34: a silencer of the return branch asks its page to select again
    // (list mode, after the unit's dimension check). The application sends
    // it to every view, naming the section; nothing happens without it.
    static constexpr int HintSelectAgain = 34;
    static std::function<void(CBaseSect *section, int hint)> s_updateViews;
    // The section belongs to the unit's return branch.
    bool OnReturnBranch() const;

    // The shared current attenuation of the silencer kind (dB).
    static int s_anAttenuazione[8];

    // ---- CBaseSect operations -------------------------------------------------------
    void InitData() override;
    void DrawCadDetails(int view, qv::CadGraphics *graphics, int flag) override;
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    void LoadParti(infoPannelliSezione &module) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    void OnAccessorioChanged(int, int) override {}
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    // The base price; the bill then counts the silencer's priced element by
    // its baffles, each at its share of the line.
    bool GetPrice(COleCurrency &price, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    double GetPerditaCarico(int flag) override;
    bool CheckDimensioni(int quiet) override;
    void SetNoiseBands(int key, bool add) override;

    // The quantity the price formulas give the silencer.
    void SetQuantita(double quantity) { m_dQuantita = quantity; }

    // ---- members --------------------------------------------------------------------
    double HSETTO = 0.0;
    double DISTINIZIALESETTILAT = 0.0;
    double SPESETTO = 100.0;
    qint16 NSETTI = 0;
    double DISTSETTI = 0.0;
    double SPESETTOLAT = 100.0;
    double DISTSETTILATMAX = 50.0;
    infosilenziatoridb m_scelto;       // the candidate chosen on the page
    double m_adAttenuazione[8] = {};   // dB per band
    qint32 SELPOS = -1;                // row of the chosen candidate; -1 none
    qint16 m_nStimata = 0;             // attenuation estimated from the length
    double m_dQuantita = -1.0;

private:
    double W() const;
    double H() const;
    double Q() const;
    double Thickness233(double fallback) const;
    bool ReadMasterRow(double thickness);
};
