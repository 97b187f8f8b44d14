#pragma once
// CUmidifVapore: the steam humidifier section (type 17). Its supply is chosen
// by accessory 78: 210 steam from the building's mains through distributors,
// 471 one or two steam producers with their lances, 509 the high-pressure
// water system, 209 a description only. Accessory 80 chooses the droplet
// separator (565 none). The page picks producers and distributors from the
// machines database (PRODUTTORI, DISTRIBUTORI, DISTRIBUTORIRETE,
// UMIDIFICATORE_STD); the section prices, stores and prints them.

#include "platform/Currency.h"
#include "sections/humidifiers/Umidificatore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CUmidifVapore : public CUmidificatore {
public:
    // Supply kinds (values of accessory 78).
    static constexpr int KindNone = 209;
    static constexpr int KindMains = 210;
    static constexpr int KindProducer = 471;
    static constexpr int KindHighPressure = 509;
    static constexpr int NoSeparator = 565;

    CUmidifVapore();
    ~CUmidifVapore() override;

    // ---- section operations ------------------------------------------------
    void InitData() override;
    bool IsIspezione(int value) override;
    double GetSpessoreSep() override;
    int GetNumComponents() override;
    double GetPosXBacinella() override { return m_dPosXBacinella; }
    int GetOmega(int side) override { return 0; }
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    int GetNElemCV() override;
    double GetAltElemCV() override;
    QString GetMateriale(QString &text) override;
    int GetReportRows() override { return 2; }
    void SetNoiseBands(int key, bool add) override;
    double GetPosSeparatore() override;
    void BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey) override;
    bool LoadUmidVapore(QSqlDatabase &session, int sectionKey) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    int AdjustDamperRect(QRect &rect, int a, int b) override;
    using CBaseSect::AdjustDamperRect;

    // ---- the kind's own services ---------------------------------------------
    int Kind() { return GetValAccessorio(78); }
    bool HasSeparatore() { return GetValAccessorio(80) != NoSeparator; }
    // The separator code of a separator value (weight and price), -1 none.
    static int SeparatorCode(int value);
    // TIPOSEP of a separator value.
    static int SeparatorType(int value);
    QString GetTensioneProduttore() const;
    QString GetNomeDistributore(const QString &text, int i);
    void AggiornaFigura();
    void AggiornaDistributore(int) {}
    // Height of lance i above the section floor, mm, by the lances drawn
    // (one at half height, two at a third and two thirds).
    int GetAltezzaLancia(int i);
    // Hooks called once the producer box or the mains-steam lances are drawn.
    virtual void OnProduttoreCad(infoPannelliSezione &) {}
    virtual void OnDistributoriCad(infoPannelliSezione &) {}
    static void LimitaPortataProduttore(double &limit, double flow);
    // The high-pressure model selection over the sample pump table; fills
    // RisultatiHumifog and answers the result code (0 valid).
    int CalcolaHumifog();
    // The water flow the high-pressure system must deliver, kg/h.
    double PortataAcquaHumifog();

    // What the page's calculation stopped on.
    struct Esito {
        int caption = 0;        // caption text id set (0 none)
        int messaggio = 0;      // message-box text id (0 none)
        QString testo;          // message-box text with its values (shown when set)
        bool fermato = false;
    };
    // The page's calculation of kinds 209, 210 and 471 from PortataVapore,
    // TipoProduttore, Costruttore and the inlet air already in the section:
    // producers or distributors, DeltaX and the outlet state.
    Esito Calcola();
    // While the unit chains its treatments the section's inlet is the air
    // the sections before it deliver: when that air changed since the inlet
    // was taken (a coil before it calculated again), the inlet is taken anew
    // and a section that was rated is rated again on it, its steam flow and
    // producers kept, as "Calcolo" rates it. True when the inlet changed.
    bool SeguiAriaMonte();
    // The rows of UMIDIFICATORE_STD of the unit's size (id, steam flow, text).
    QList<QList<QVariant>> StandardRows() const;
    // The steam flow for DeltaX at the section's air flow, kg/h (whole).
    double PortataDaDeltaX() const;

    // The rows of the price detail: description, amount and unit-price columns.
    struct OfferRow {
        QString testo, importo, prezzoUnitario;
    };
    QList<OfferRow> OfferRows();

    // ---- members ---------------------------------------------------------------
    double PortataVapore = 0.0;
    int LenDistributore[2] = {0, 0};
    int DiamDistributore[2] = {0, 0};
    int DimProduttore[2][3] = {{0, 0, 0}, {0, 0, 0}};
    qint16 Costruttore = 0;
    int NumDistributori = 0, NumDistributori1 = 0, NumDistributori2 = 0;
    QString TestiRete[2];
    double DatiRete[2] = {0.0, 0.0};
    int InfoProduttore[2] = {-1, -1};
    double DatiProduttore[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    int IdProduttore[2] = {-1, -1};
    int IdDistributore[2] = {-1, -1};
    int TipoProduttore = 1;
    int TipoControllo = 0;
    int LenDistributoreForzata = -1;
    int PosComboProduttori = 0;
    QString ModelliCircuito[2];
    int TipoUmidif = 0;
    QList<QVariant> RisultatiHumifog;
    int NumCircuiti = 4;
    int PortataUgelli = 1;
    int MatPompa = 0;
    int SmorzPompa = 1;
    qint16 TipoSonda = 0;
    qint16 TipoKit = 1;
    double SovrCurve = 0.0;
    QString ModelloPompa;
    QString Alimentazione = QStringLiteral("230V/1f/50Hz");
    int PrezziAggiuntivi = 0;
    QList<Currency> PrezziDettaglio;
    // The price lines of the high-pressure items, in result order (index into m_aPrezzi, amount shown).
    QList<Currency> m_importiHumifog;

private:
    double perditaSenzaSeparatore();
    QString separatorText(int code);
};
