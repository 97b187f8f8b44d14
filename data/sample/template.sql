-- Template database of the sample installation (offer schema): the catalogue
-- units that the catalogue series copy.

-- Offer "TMP2", the Korvin templates. Row 5 (size 3, 3,000 m3/h each way): the
-- plate heat exchanger calculated, Holmak GS 780 x 700 mm at -5 C / 80 % outdoor
-- and 22 C / 50 % extract air, with the three dampers of its module (linked to
-- it). The section list follows the template: supply filter, plate exchanger,
-- water coil, supply fan, extract filter, extract fan.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (2, '2026-01-15', 0, 'Template', 'TMP2', '', 'User', '', 2026, 2,
    '', '', '', '', '', '', '', '', 0, 0, '',
    'Korvin', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR)
VALUES (5, 3, 2, '30 giorni', 'Korvin 2 tubi orizzontale', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 4, -1,
    3000, -12, '', 1, 10, 'Korvin', 8, 20, 50, 0, 5, 1, 1, 1, 11, 10,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000);

INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(501, 5, 10, 0, 0, 0, '', -1, -1, NULL),
(502, 5, 22, 1, 0, 0, '', -1, -1, NULL),
(503, 5, 27, 1, 1, 0, '', -1, -1, 502),
(504, 5, 27, 1, 1, 0, '', -1, -1, 502),
(505, 5, 27, 1, 1, 0, '', -1, -1, 502),
(506, 5, 3, 2, 0, 0, '', -1, -1, NULL),
(507, 5, 21, 3, 0, 0, '', -1, -1, NULL),
(508, 5, 10, 4, 0, 0, '', -1, -1, NULL),
(509, 5, 21, 5, 0, 0, '', -1, -1, NULL);

INSERT INTO SEZIONE_RECUP_STATICO (IDRECUPSTATICO, IDOFFERRIGHE, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA,
    TEMPESPULSA, MINREND, URELESTERNA, URELESPULSA, LARGHBYPASS, VALIDO, TEMPUSCESPULSA, URUSCESPULSA, TEMPUSCESTERNA,
    URUSCESTERNA, VELESPULSA, DPESPULSA, VELESTERNA, DPESTERNA, RISERVA1, PESO, LUNGHEZZA, ALTEZZA, LUNGPIASTRA,
    LARGBYPASS, POTENZA, RISERVA2, RISERVA3, PREZZO, MODELLO, RENDIMENTO1, RENDIMENTO2, DPMAX, POS, lato, alt, SERIE,
    LATOEFF, ALTEFF, MARCA, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, NOEUROVENT, BYPASSDAMPERS, CALCESTIVO,
    STDDPFACTOR, QTA, DPNOM1, DPNOM2)
VALUES (1, 5, 502, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70);

-- The template's heating coil (a two-row coil of 3000 m3/h from -5 to 22 C, water 50/40) and
-- its two filter sections, as their sections store them.
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS)
VALUES (1, 5, 506, 2, 38.0, 9.5, 2.37, -5.0, 80.0, 22.0, 27.5, 3000, 1, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(501, 5, '', 0),
(508, 5, '', 0);
