#pragma once
// The filter kinds built on CFiltri: the cell (panel) filter, type 10, and the
// bag filter, type 11. Each fixes its accessories, its catalogue type and
// class, and reads its own accessories for the class, frame, prefilter,
// pressure drop, length, description and price codes.

#include "sections/filters/Filtri.h"

class CFiltriACella : public CFiltri {
public:
    // Accessories of the kind and the values the code tests.
    static constexpr int AccClasse = 1;         // class of the main filter
    static constexpr int AccProfondita = 209;   // 571 = 48 mm cells, others 98 mm; VAL1 = catalogue type
    static constexpr int AccPrefiltro = 228;    // 746 = no prefilter
    static constexpr int AccMatTelaio = 229;    // VAL3 = frame material
    static constexpr int AccProfPrefiltro = 230; // 804 = 48 mm prefilter, 805 = 98 mm
    static constexpr int AccPiano = 231;        // 807 = flat construction
    static constexpr int NoPrefiltro = 746;

    CFiltriACella();

    QString GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2) override;
    bool IsIspezione(int value) override;
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    void OnFilterChanged(int accessoryId, int row) override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    bool IsPlainSection() override;
    int GetValoreCatalogo(const CatalogueRow &row) override;
    QString GetClasseFiltro(int &code) override;
    bool HasCartucce() override;
    void LoadFiltro() override;
    void CalcPerditeCelle(double *out) override;
    // Answers its flag; the inspection rule ends through it.
    virtual bool AdjustFlag(bool flag) { return flag; }

    // The picture the section shows ("sintetico", "sinteticoPre").
    QString PictureName() const;
};

class CFiltriATasca : public CFiltri {
public:
    static constexpr int AccFiltro = 2;          // 4 = no filter (a prepared frame)
    static constexpr int AccPrefiltro = 3;       // 7 = no prefilter
    static constexpr int AccMatTelaio = 5;       // VAL3 = frame material
    static constexpr int AccClasse = 6;          // class of the main filter
    static constexpr int AccTelaioBase = 188;    // 504, 3270 = frames belong to the base frame
    static constexpr int AccTipoPrefiltro = 216; // VAL1 = prefilter kind
    static constexpr int AccPerditaFinale = 271; // any value: cells computed again
    static constexpr int NoPrefiltro = 7;
    static constexpr int NoFiltro = 4;

    CFiltriATasca();

    bool IsIspezione(int value) override;
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    void OnFilterChanged(int accessoryId, int row) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    bool IsPlainSection() override;
    int GetValoreCatalogo(const CatalogueRow &row) override;
    QString GetClasseFiltro(int &code) override;
    bool HasFiltroExtra() override;
    bool HasCartucce() override;
    void LoadFiltro() override;
    void SetNoiseBands(int key, bool add) override;

    QString PictureName() const;
};

// Cell-and-bag filter, type 12: rigid bag cells, optionally with a prefilter,
// or a frame prepared for them.
class CFiltriACellaTasca : public CFiltri {
public:
    static constexpr int AccFiltro = 7;          // 17 = no filter (a prepared frame)
    static constexpr int AccPrefiltro = 8;       // 20 = no prefilter
    static constexpr int AccMatTelaio = 10;      // VAL3 = frame material
    static constexpr int AccClasse = 11;         // class of the main filter
    static constexpr int AccTelaioBase = 189;    // 506, 3271 = frames belong to the base frame; 505 door side 2
    static constexpr int AccTipoPrefiltro = 210; // VAL1 = prefilter kind
    static constexpr int AccPerditaFinale = 282; // any value: cells computed again
    static constexpr int NoPrefiltro = 20;
    static constexpr int NoFiltro = 17;

    CFiltriACellaTasca();

    bool IsIspezione(int value) override;
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    void OnFilterChanged(int accessoryId, int row) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    bool IsPlainSection() override;
    int GetValoreCatalogo(const CatalogueRow &row) override;
    QString GetClasseFiltro(int &code) override;
    bool HasFiltroExtra() override;
    bool HasCartucce() override;
    void LoadFiltro() override;
    void GetReportVar(int id, QString &text) override;
};

// Absolute (HEPA) filter, type 13: cells of the classes H10 to H14, or a
// special DOP test frame of sheet metal weighed from the passage.
class CFiltriAssoluti : public CFiltri {
public:
    static constexpr int AccTelaio = 12;    // 30 = special DOP frame
    static constexpr int AccClasse = 13;    // class of the cells
    static constexpr int AccMatTelaio = 14; // 37, 38, 39 = DOP frame in ZN, aluminium, stainless steel
    static constexpr int TelaioDop = 30;

    CFiltriAssoluti();

    bool IsIspezione(int) override { return false; }
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    void OnFilterChanged(int accessoryId, int row) override;
    double GetPeso() override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    QString GetClasseFiltro(int &code) override;
    bool HasFiltroExtra() override;
    void LoadFiltro() override;
    // The class text of a class value ("H13=99.99%"; "NN" for others).
    QString GetClasseEfficienzaText(int valueId) const;
    // Sheet weight of the DOP frame (kg): two faces of the passage's area.
    double PesoLamieraDop() const;
    void GetReportVar(int id, QString &text) override;

    bool m_bTelaioDop = false;       // accessory 12 last set to the DOP frame
    double m_dPesoLamieraDop = 0.0;  // kg, set by the price calculation
};

// Activated-carbon filter, type 9: rigid cells in frames (with an optional
// prefilter) or carbon cartridges in carrier plates.
class CFiltriCarboneAttivo : public CFiltri {
public:
    static constexpr int AccFiltro = 16;         // 42 = no filter (a prepared frame)
    static constexpr int AccElemento = 17;       // 44 rigid cells; 45, 440, 1012 cartridges
    static constexpr int AccMatTelaio = 18;      // VAL3 = frame material
    static constexpr int AccPrefiltro = 192;     // 510 = no prefilter
    static constexpr int AccTelaioBase = 202;    // 549, 3272 = frames of the base frame; 548 door side by kind
    static constexpr int AccTipoPrefiltro = 211; // VAL1 = prefilter kind
    static constexpr int AccPerditaFinale = 281; // any value: cells computed again
    static constexpr int NoFiltro = 42;
    static constexpr int CelleRigide = 44;
    static constexpr int NoPrefiltro = 510;

    CFiltriCarboneAttivo();

    bool IsIspezione(int value) override;
    // The section's computed length (mm).
    double GetDoorWidth(int value) override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    void OnFilterChanged(int accessoryId, int row) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override { return m_bCalcolata != 0; }
    double GetPerditaCarico(int flag) override;
    int GetValoreCatalogo(const CatalogueRow &row) override;
    QString GetClasseFiltro(int &code) override
    {
        code = 0;
        return QStringLiteral("-");
    }
    bool HasFiltroExtra() override;
    bool HasCartucce() override;
    void LoadFiltro() override;

    // Cartridges of groups 0 to 2: count x factor(width) x factor(height),
    // 305 mm giving 2, 508 mm 3 and 610 mm 4.
    int NumeroCartucce() const;
    // The second count: count x 8, 12 or 16 by the cell width.
    int NumeroCartucceSet() const;
    QString PictureName();
    void GetReportVar(int id, QString &text) override;

private:
    void RegolaLatoPorta(int side);
};

// Roll filter, type 14: an automatic G3 roll across the section.
class CFiltriRotativi : public CFiltri {
public:
    CFiltriRotativi();

    bool IsIspezione(int value) override { return value != 0; }
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    QString GetClasseFiltro(int &code) override
    {
        code = 0;
        return QStringLiteral("-");
    }
    void GetReportVar(int id, QString &text) override;
    // The roll needs more than 630 mm of height; error text when it has not.
    static constexpr int AltezzaMinima = 630;
    static constexpr int TextTooLow = 30060;
};
