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
