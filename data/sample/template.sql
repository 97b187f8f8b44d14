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
VALUES (2, '2026-01-15', 0, 'Template Korvin', 'TMP2', '', 'User', '', 2026, 2,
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

-- The template's water coil (section kind 3, the cooling coil of the two-pipe unit: four rows, 3000 m3/h from
-- 32 C / 50 % to 14 C, water 7/12 C, 31.6 kW = 27176 kcal/h, 5440 l/h of water) and its two filter sections, as
-- their sections store them. Coils keep their capacity in kcal/h and their water flow in l/h.
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS)
VALUES (1, 5, 506, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(501, 5, '', 0),
(508, 5, '', 0);

-- Offer "TMP1", the Pradel templates (size 2, 2,000 m3/h): row 1 two pipes (cell filter, fan, plenum, cooling
-- coil), row 2 four pipes (+ heating coil), row 3 heating only, row 4 a copy of row 2 (cooling-coil kind 51
-- with four pipes), row 14 the version-2 unit of the catalogue lines (MODULARE 2).
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (1, '2026-01-15', 0, 'Template Pradel', 'TMP1', '', 'User', '', 2026, 1,
    '', '', '', '', '', '', '', '', 0, 0, '',
    'Pradel', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(1, 2, 1, '30 giorni', 'Pradel 2 tubi', 11, 1.0, 2000, 902, 'PRA-021', 700, 450, 390, 600, 0, -1, -1,
    0, -12, '', 1, 9, 'Pradel', 8, 20, 50, 0, 0, 1, 5, 1, 91, 9, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(2, 2, 1, '30 giorni', 'Pradel 4 tubi', 11, 1.0, 2000, 902, 'PRA-021', 700, 450, 390, 600, 0, -1, -1,
    0, -12, '', 2, 9, 'Pradel', 8, 40, 50, 0, 0, 1, 5, 1, 91, 9, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(3, 2, 1, '30 giorni', 'Pradel solo caldo', 11, 1.0, 2000, 902, 'PRA-021', 700, 450, 390, 600, 0, -1, -1,
    0, -12, '', 3, 9, 'Pradel', 8, 20, 51, 0, 0, 1, 5, 1, 91, 9, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(4, 2, 1, '30 giorni', 'Pradel 4 tubi (51)', 11, 1.0, 2000, 902, 'PRA-021', 700, 450, 390, 600, 0, -1, -1,
    0, -12, '', 4, 9, 'Pradel', 8, 40, 51, 0, 0, 1, 5, 1, 91, 9, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(14, 2, 1, '30 giorni', 'Pradel versione 2', 11, 1.0, 2000, 902, 'PRA-021', 700, 450, 390, 600, 0, -1, -1,
    0, -12, '', 5, 9, 'Pradel', 8, 40, 50, 0, 2, 1, 5, 1, 91, 9, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000);

-- Offer "TMP2", rows 6-12: the other Korvin templates of the template list (TUBI 4 adds the heating coil, CALDO
-- a post-heating water coil), size 3, 3,000 m3/h each way; MODULARE holds the template's entry of the list.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(6, 3, 2, '30 giorni', 'Korvin 2 tubi orizzontale + postriscaldamento', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 5, 3,
    3000, 1003, 'KOR-030', 2, 10, 'Korvin', 8, 20, 50, 0, 2, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(7, 3, 2, '30 giorni', 'Korvin 2 tubi verticale', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 4, 3,
    3000, 1003, 'KOR-030', 3, 10, 'Korvin', 8, 20, 50, 0, 3, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(8, 3, 2, '30 giorni', 'Korvin 2 tubi verticale + postriscaldamento', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 5, 3,
    3000, 1003, 'KOR-030', 4, 10, 'Korvin', 8, 20, 50, 0, 4, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(9, 3, 2, '30 giorni', 'Korvin 4 tubi orizzontale', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 5, 3,
    3000, 1003, 'KOR-030', 5, 10, 'Korvin', 8, 40, 50, 0, 5, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(10, 3, 2, '30 giorni', 'Korvin 4 tubi orizzontale + postriscaldamento', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 6, 3,
    3000, 1003, 'KOR-030', 6, 10, 'Korvin', 8, 40, 50, 0, 6, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(11, 3, 2, '30 giorni', 'Korvin 4 tubi verticale', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 5, 3,
    3000, 1003, 'KOR-030', 7, 10, 'Korvin', 8, 40, 50, 0, 7, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000),
(12, 3, 2, '30 giorni', 'Korvin 4 tubi verticale + postriscaldamento', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, 6, 3,
    3000, 1003, 'KOR-030', 8, 10, 'Korvin', 8, 40, 50, 0, 8, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 3000, 26.0, 50.0, 3000, -5.0, 80.0, 3000, 22.0, 50.0, 3000);

-- Offer "TMP3", the Brenvik Duo templates (size 2, 2,000 m3/h each way, side by side): rows 15-18 as rows 1-4,
-- with the extract branch starting at the rotary wheel (its three dampers linked to it; extract filter,
-- extract fan).
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (3, '2026-01-15', 0, 'Template Duo', 'TMP3', '', 'User', '', 2026, 3,
    '', '', '', '', '', '', '', '', 0, 0, '',
    'Brenvik Duo', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(15, 2, 3, '30 giorni', 'Duo 2 tubi', 11, 1.0, 2000, 802, 'BRD-021', 700, 450, 390, 600, 0, 4, 2,
    2000, 802, 'BRD-021', 1, 8, 'Brenvik Duo', 8, 20, 50, 0, 0, 1, 5, 1, 81, 8, 1,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(16, 2, 3, '30 giorni', 'Duo 4 tubi', 11, 1.0, 2000, 802, 'BRD-021', 700, 450, 390, 600, 0, 5, 2,
    2000, 802, 'BRD-021', 2, 8, 'Brenvik Duo', 8, 40, 50, 0, 0, 1, 5, 1, 81, 8, 1,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(17, 2, 3, '30 giorni', 'Duo solo caldo', 11, 1.0, 2000, 802, 'BRD-021', 700, 450, 390, 600, 0, 4, 2,
    2000, 802, 'BRD-021', 3, 8, 'Brenvik Duo', 8, 20, 51, 0, 0, 1, 5, 1, 81, 8, 1,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000),
(18, 2, 3, '30 giorni', 'Duo 4 tubi (51)', 11, 1.0, 2000, 802, 'BRD-021', 700, 450, 390, 600, 0, 5, 2,
    2000, 802, 'BRD-021', 4, 8, 'Brenvik Duo', 8, 40, 51, 0, 0, 1, 5, 1, 81, 8, 1,
    32.0, 50.0, 2000, 26.0, 50.0, 2000, -5.0, 80.0, 2000, 22.0, 50.0, 2000);

-- Offer "TMP4", the Brenvik M templates that "Apri template" lists: row 19 a supply unit of size 5 (6,000 m3/h:
-- outdoor-air damper box, cell filter, bag filter, cooling and heating coils, fan), row 20 a supply and extract unit of size 7
-- (12,000 m3/h each way: supply cell and bag filters, plate exchanger, cooling coil, fan; extract filter and fan),
-- row 22 a supply unit of size 5 cooled by a direct-expansion coil (cell filter, bag filter, evaporator, fan).
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (4, '2026-01-15', 0, 'Template Brenvik M', 'TMP4', '', 'User', '', 2026, 4,
    '', '', '', '', '', '', '', '', 0, 0, '',
    'Brenvik M', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(19, 5, 4, '30 giorni', 'Brenvik M mandata', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 1, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000),
(20, 7, 4, '30 giorni', 'Brenvik M mandata e ripresa', 11, 1.0, 12000, 107, 'BRM-120', 1450, 1050, 990, 1350, 0, 5, 7,
    12000, 107, 'BRM-120', 2, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 21, 2, 0,
    32.0, 50.0, 12000, 26.0, 50.0, 12000, -5.0, 80.0, 12000, 22.0, 50.0, 12000),
(22, 5, 4, '30 giorni', 'Brenvik M espansione diretta', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 4, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);

-- The sections of rows 1-4, 6-12, 14-20, 22 (key: row x 100 + position + 1). The Pradel coils carry their
-- pressure-term variant in IDACCHRH: 3 for the cooling coil and a heating-only coil (terms 503, 513), 1 or 2 for
-- the heating coil of a four-pipe unit (terms 511, 512).
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(101, 1, 10, 0, 0, 0, '', -1, -1, NULL),
(102, 1, 21, 1, 0, 0, '', -1, -1, NULL),
(103, 1, 24, 2, 0, 0, '', -1, -1, NULL),
(104, 1, 3, 3, 0, 0, '', 3, -1, NULL),
(201, 2, 10, 0, 0, 0, '', -1, -1, NULL),
(202, 2, 21, 1, 0, 0, '', -1, -1, NULL),
(203, 2, 24, 2, 0, 0, '', -1, -1, NULL),
(204, 2, 3, 3, 0, 0, '', 3, -1, NULL),
(205, 2, 4, 4, 0, 0, '', 1, -1, NULL),
(301, 3, 10, 0, 0, 0, '', -1, -1, NULL),
(302, 3, 21, 1, 0, 0, '', -1, -1, NULL),
(303, 3, 24, 2, 0, 0, '', -1, -1, NULL),
(304, 3, 4, 3, 0, 0, '', 3, -1, NULL),
(401, 4, 10, 0, 0, 0, '', -1, -1, NULL),
(402, 4, 21, 1, 0, 0, '', -1, -1, NULL),
(403, 4, 24, 2, 0, 0, '', -1, -1, NULL),
(404, 4, 3, 3, 0, 0, '', 3, -1, NULL),
(405, 4, 4, 4, 0, 0, '', 2, -1, NULL),
(1401, 14, 10, 0, 0, 0, '', -1, -1, NULL),
(1402, 14, 11, 1, 0, 0, '', -1, -1, NULL),
(1403, 14, 21, 2, 0, 0, '', -1, -1, NULL),
(1404, 14, 24, 3, 0, 0, '', -1, -1, NULL),
(1405, 14, 3, 4, 0, 0, '', 3, -1, NULL),
(1406, 14, 4, 5, 0, 0, '', 1, -1, NULL),
(601, 6, 10, 0, 0, 0, '', -1, -1, NULL),
(602, 6, 22, 1, 0, 0, '', -1, -1, NULL),
(603, 6, 3, 2, 0, 0, '', -1, -1, NULL),
(604, 6, 4, 3, 0, 0, '', -1, -1, NULL),
(605, 6, 21, 4, 0, 0, '', -1, -1, NULL),
(606, 6, 10, 5, 0, 0, '', -1, -1, NULL),
(607, 6, 21, 6, 0, 0, '', -1, -1, NULL),
(701, 7, 10, 0, 0, 0, '', -1, -1, NULL),
(702, 7, 22, 1, 0, 0, '', -1, -1, NULL),
(703, 7, 3, 2, 0, 0, '', -1, -1, NULL),
(704, 7, 21, 3, 0, 0, '', -1, -1, NULL),
(705, 7, 10, 4, 0, 0, '', -1, -1, NULL),
(706, 7, 21, 5, 0, 0, '', -1, -1, NULL),
(801, 8, 10, 0, 0, 0, '', -1, -1, NULL),
(802, 8, 22, 1, 0, 0, '', -1, -1, NULL),
(803, 8, 3, 2, 0, 0, '', -1, -1, NULL),
(804, 8, 4, 3, 0, 0, '', -1, -1, NULL),
(805, 8, 21, 4, 0, 0, '', -1, -1, NULL),
(806, 8, 10, 5, 0, 0, '', -1, -1, NULL),
(807, 8, 21, 6, 0, 0, '', -1, -1, NULL),
(901, 9, 10, 0, 0, 0, '', -1, -1, NULL),
(902, 9, 22, 1, 0, 0, '', -1, -1, NULL),
(903, 9, 3, 2, 0, 0, '', -1, -1, NULL),
(904, 9, 4, 3, 0, 0, '', -1, -1, NULL),
(905, 9, 21, 4, 0, 0, '', -1, -1, NULL),
(906, 9, 10, 5, 0, 0, '', -1, -1, NULL),
(907, 9, 21, 6, 0, 0, '', -1, -1, NULL),
(1001, 10, 10, 0, 0, 0, '', -1, -1, NULL),
(1002, 10, 22, 1, 0, 0, '', -1, -1, NULL),
(1003, 10, 3, 2, 0, 0, '', -1, -1, NULL),
(1004, 10, 4, 3, 0, 0, '', -1, -1, NULL),
(1005, 10, 4, 4, 0, 0, '', -1, -1, NULL),
(1006, 10, 21, 5, 0, 0, '', -1, -1, NULL),
(1007, 10, 10, 6, 0, 0, '', -1, -1, NULL),
(1008, 10, 21, 7, 0, 0, '', -1, -1, NULL),
(1101, 11, 10, 0, 0, 0, '', -1, -1, NULL),
(1102, 11, 22, 1, 0, 0, '', -1, -1, NULL),
(1103, 11, 3, 2, 0, 0, '', -1, -1, NULL),
(1104, 11, 4, 3, 0, 0, '', -1, -1, NULL),
(1105, 11, 21, 4, 0, 0, '', -1, -1, NULL),
(1106, 11, 10, 5, 0, 0, '', -1, -1, NULL),
(1107, 11, 21, 6, 0, 0, '', -1, -1, NULL),
(1201, 12, 10, 0, 0, 0, '', -1, -1, NULL),
(1202, 12, 22, 1, 0, 0, '', -1, -1, NULL),
(1203, 12, 3, 2, 0, 0, '', -1, -1, NULL),
(1204, 12, 4, 3, 0, 0, '', -1, -1, NULL),
(1205, 12, 4, 4, 0, 0, '', -1, -1, NULL),
(1206, 12, 21, 5, 0, 0, '', -1, -1, NULL),
(1207, 12, 10, 6, 0, 0, '', -1, -1, NULL),
(1208, 12, 21, 7, 0, 0, '', -1, -1, NULL),
(1501, 15, 10, 0, 0, 0, '', -1, -1, NULL),
(1502, 15, 21, 1, 0, 0, '', -1, -1, NULL),
(1503, 15, 24, 2, 0, 0, '', -1, -1, NULL),
(1504, 15, 3, 3, 0, 0, '', -1, -1, NULL),
(1505, 15, 23, 4, 0, 0, '', -1, -1, NULL),
(1506, 15, 10, 5, 0, 0, '', -1, -1, NULL),
(1507, 15, 21, 6, 0, 0, '', -1, -1, NULL),
(1601, 16, 10, 0, 0, 0, '', -1, -1, NULL),
(1602, 16, 21, 1, 0, 0, '', -1, -1, NULL),
(1603, 16, 24, 2, 0, 0, '', -1, -1, NULL),
(1604, 16, 3, 3, 0, 0, '', -1, -1, NULL),
(1605, 16, 4, 4, 0, 0, '', -1, -1, NULL),
(1606, 16, 23, 5, 0, 0, '', -1, -1, NULL),
(1607, 16, 10, 6, 0, 0, '', -1, -1, NULL),
(1608, 16, 21, 7, 0, 0, '', -1, -1, NULL),
(1701, 17, 10, 0, 0, 0, '', -1, -1, NULL),
(1702, 17, 21, 1, 0, 0, '', -1, -1, NULL),
(1703, 17, 24, 2, 0, 0, '', -1, -1, NULL),
(1704, 17, 4, 3, 0, 0, '', -1, -1, NULL),
(1705, 17, 23, 4, 0, 0, '', -1, -1, NULL),
(1706, 17, 10, 5, 0, 0, '', -1, -1, NULL),
(1707, 17, 21, 6, 0, 0, '', -1, -1, NULL),
(1801, 18, 10, 0, 0, 0, '', -1, -1, NULL),
(1802, 18, 21, 1, 0, 0, '', -1, -1, NULL),
(1803, 18, 24, 2, 0, 0, '', -1, -1, NULL),
(1804, 18, 3, 3, 0, 0, '', -1, -1, NULL),
(1805, 18, 4, 4, 0, 0, '', -1, -1, NULL),
(1806, 18, 23, 5, 0, 0, '', -1, -1, NULL),
(1807, 18, 10, 6, 0, 0, '', -1, -1, NULL),
(1808, 18, 21, 7, 0, 0, '', -1, -1, NULL),
(1901, 19, 6, 0, 0, 0, '', -1, -1, NULL),
(1902, 19, 10, 1, 0, 0, '', -1, -1, NULL),
(1903, 19, 11, 2, 0, 0, '', -1, -1, NULL),
(1904, 19, 3, 3, 0, 0, '', -1, -1, NULL),
(1905, 19, 4, 4, 0, 0, '', -1, -1, NULL),
(1906, 19, 21, 5, 0, 0, '', -1, -1, NULL),
(2001, 20, 10, 0, 0, 0, '', -1, -1, NULL),
(2002, 20, 11, 1, 0, 0, '', -1, -1, NULL),
(2003, 20, 22, 2, 0, 0, '', -1, -1, NULL),
(2004, 20, 3, 3, 0, 0, '', -1, -1, NULL),
(2005, 20, 21, 4, 0, 0, '', -1, -1, NULL),
(2006, 20, 10, 5, 0, 0, '', -1, -1, NULL),
(2007, 20, 21, 6, 0, 0, '', -1, -1, NULL),
(2201, 22, 10, 0, 0, 0, '', -1, -1, NULL),
(2202, 22, 11, 1, 0, 0, '', -1, -1, NULL),
(2203, 22, 1, 2, 0, 0, '', -1, -1, NULL),
(2204, 22, 21, 3, 0, 0, '', -1, -1, NULL);

-- Their coils (cooling 32 C / 50 % to 14 C, water 7/12; heating -5 to 22 C, water 50/40) and filters.
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(2, 1, 104, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(3, 2, 204, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(4, 2, 205, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(5, 3, 304, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(6, 4, 404, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(7, 4, 405, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(8, 14, 1405, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(9, 14, 1406, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(10, 6, 603, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(11, 6, 604, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(12, 7, 703, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(13, 8, 803, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(14, 8, 804, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(15, 9, 903, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(16, 9, 904, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(17, 10, 1003, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(18, 10, 1004, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(19, 10, 1005, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(20, 11, 1103, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(21, 11, 1104, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(22, 12, 1203, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0),
(23, 12, 1204, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(24, 12, 1205, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(25, 15, 1504, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(26, 16, 1604, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(27, 16, 1605, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(28, 17, 1704, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(29, 18, 1804, 4, 95.0, 24.0, 3630, 32.0, 50.0, 14.0, 18146, 2000, 1, 0),
(30, 18, 1805, 2, 38.0, 9.5, 1560, -5.0, 80.0, 22.0, 15566, 2000, 1, 0),
(31, 19, 1904, 4, 95.0, 24.0, 10880, 32.0, 50.0, 14.0, 54352, 6000, 1, 0),
(32, 19, 1905, 2, 38.0, 9.5, 4670, -5.0, 80.0, 22.0, 46698, 6000, 1, 0),
(33, 20, 2004, 4, 95.0, 24.0, 21750, 32.0, 50.0, 14.0, 108790, 12000, 1, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(101, 1, '', 0),
(201, 2, '', 0),
(301, 3, '', 0),
(401, 4, '', 0),
(1401, 14, '', 0),
(1402, 14, '', 0),
(601, 6, '', 0),
(606, 6, '', 0),
(701, 7, '', 0),
(705, 7, '', 0),
(801, 8, '', 0),
(806, 8, '', 0),
(901, 9, '', 0),
(906, 9, '', 0),
(1001, 10, '', 0),
(1007, 10, '', 0),
(1101, 11, '', 0),
(1106, 11, '', 0),
(1201, 12, '', 0),
(1207, 12, '', 0),
(1501, 15, '', 0),
(1506, 15, '', 0),
(1601, 16, '', 0),
(1607, 16, '', 0),
(1701, 17, '', 0),
(1706, 17, '', 0),
(1801, 18, '', 0),
(1807, 18, '', 0),
(1902, 19, '', 0),
(1903, 19, '', 0),
(2001, 20, '', 0),
(2002, 20, '', 0),
(2006, 20, '', 0),
(2201, 22, '', 0),
(2202, 22, '', 0);

-- The plate exchangers of the other Korvin templates (rows 6-12, as row 5) and of the Brenvik M template row 20
-- (size 7, 12,000 m3/h each way: Holmak GS 1480 x 1350 mm at -5 C / 80 % outdoor and 22 C / 50 % extract air),
-- calculated, each with the three dampers of its module linked to it.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(660, 6, 27, 1, 1, 0, '', -1, -1, 602),
(661, 6, 27, 1, 1, 0, '', -1, -1, 602),
(662, 6, 27, 1, 1, 0, '', -1, -1, 602),
(760, 7, 27, 1, 1, 0, '', -1, -1, 702),
(761, 7, 27, 1, 1, 0, '', -1, -1, 702),
(762, 7, 27, 1, 1, 0, '', -1, -1, 702),
(860, 8, 27, 1, 1, 0, '', -1, -1, 802),
(861, 8, 27, 1, 1, 0, '', -1, -1, 802),
(862, 8, 27, 1, 1, 0, '', -1, -1, 802),
(960, 9, 27, 1, 1, 0, '', -1, -1, 902),
(961, 9, 27, 1, 1, 0, '', -1, -1, 902),
(962, 9, 27, 1, 1, 0, '', -1, -1, 902),
(1060, 10, 27, 1, 1, 0, '', -1, -1, 1002),
(1061, 10, 27, 1, 1, 0, '', -1, -1, 1002),
(1062, 10, 27, 1, 1, 0, '', -1, -1, 1002),
(1160, 11, 27, 1, 1, 0, '', -1, -1, 1102),
(1161, 11, 27, 1, 1, 0, '', -1, -1, 1102),
(1162, 11, 27, 1, 1, 0, '', -1, -1, 1102),
(1260, 12, 27, 1, 1, 0, '', -1, -1, 1202),
(1261, 12, 27, 1, 1, 0, '', -1, -1, 1202),
(1262, 12, 27, 1, 1, 0, '', -1, -1, 1202),
(2060, 20, 27, 2, 1, 0, '', -1, -1, 2003),
(2061, 20, 27, 2, 1, 0, '', -1, -1, 2003),
(2062, 20, 27, 2, 1, 0, '', -1, -1, 2003);
INSERT INTO SEZIONE_RECUP_STATICO (IDRECUPSTATICO, IDOFFERRIGHE, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA,
    TEMPESPULSA, MINREND, URELESTERNA, URELESPULSA, LARGHBYPASS, VALIDO, TEMPUSCESPULSA, URUSCESPULSA, TEMPUSCESTERNA,
    URUSCESTERNA, VELESPULSA, DPESPULSA, VELESTERNA, DPESTERNA, RISERVA1, PESO, LUNGHEZZA, ALTEZZA, LUNGPIASTRA,
    LARGBYPASS, POTENZA, RISERVA2, RISERVA3, PREZZO, MODELLO, RENDIMENTO1, RENDIMENTO2, DPMAX, POS, lato, alt, SERIE,
    LATOEFF, ALTEFF, MARCA, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, NOEUROVENT, BYPASSDAMPERS, CALCESTIVO,
    STDDPFACTOR, QTA, DPNOM1, DPNOM2) VALUES
(2, 6, 602, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(3, 7, 702, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(4, 8, 802, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(5, 9, 902, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(6, 10, 1002, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(7, 11, 1102, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(8, 12, 1202, 3000, 3000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 8.48, 100, 11.99,
    23, 1.53, 68, 1.53, 68, 0, 90, 700, 780, 700,
    0, 17.16, 0, 0, 1549.52, 'GS-0780-0700', 62.94, 63.08, 250.0, 0, 780, 700, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 70, 70),
(9, 20, 2003, 12000, 12000, -5.0, 22.0, 55.0, 80.0, 50.0, 0, 1, 7.4, 100, 14.31,
    20, 1.67, 133, 1.67, 133, 0, 448, 1350, 1480, 1350,
    0, 77.99, 0, 0, 9415.57, 'GS-1480-1350', 71.52, 71.38, 250.0, 0, 1480, 1350, 0,
    0, 0, 2, 32.0, 50.0, 26.0, 50.0, 0, 0, 0, 0,
    1.0, 1, 137, 137);

-- The evaporator of row 22: R410A evaporating at 5 C (condensing 45 C, superheat 5 K, subcooling 3 K), air in at
-- 28 C / 50 % to leave at 14 C, the DBM coil on the size's coil face; not calculated (a template's row).
INSERT INTO SEZIONE_BATTERIEEVAP (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, Tgin, Umgin,
    TipoUmgin, TipoPortLiq, Potenza, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta,
    TipoPotenza, Velliq, Velgas, PresCond, PresEvap, Condensa, RappST, NBatt, Separatore, Superficie, Ncircuiti,
    Surrisc, Sottoraff, DiametroDistr, DPLIQC, SAFETY, COLLOUT, MATBAC, TIPOSELEZIONE, base, alt, predisp, PORT,
    TELAIO, NCGAS, MODOCALCOLO, NOEUROVENT, DIMFT, COSTRUTTORE, TERMOSTATO, RESAMAX, DPMAX, AUTOPASSOALETTA,
    FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS, DIMCOLL) VALUES
(1, 22, 2203, 0, 0, 0, 0, 16, 28.0, 50.0,
    1, 1, 0, 5.0, 45.0, 14.0, 0, 1, 2.5, 1, 0,
    3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
    5.0, 3.0, 0, 0, 0, '', 0, 0, 950, 690, 0, 6000,
    0, 0, 0, 0, 0, 1, 0, 0, 20.0, 0,
    -1, -1, -1, 0, 0, -1, 1);

-- Offer "TMP4", row 23: a supply unit of size 5 (6,000 m3/h) heated by steam and cooled by water (cell filter,
-- condensing coil, cooling water coil, fan). The condensing coil: steam at 120 C (its pressure not given),
-- -5 C / 80 % outdoor air to leave at 25 C, the DBM coil on the size's coil face; not calculated (a template's
-- row). The cooling coil as row 19's.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(23, 5, 4, '30 giorni', 'Brenvik M vapore', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 5, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2301, 23, 10, 0, 0, 0, '', -1, -1, NULL),
(2302, 23, 2, 1, 0, 0, '', -1, -1, NULL),
(2303, 23, 3, 2, 0, 0, '', -1, -1, NULL),
(2304, 23, 21, 3, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2301, 23, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(34, 23, 2303, 4, 95.0, 24.0, 10880, 32.0, 50.0, 14.0, 54352, 6000, 1, 0);
INSERT INTO SEZIONE_BATTERIECOND (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, Tgin, Umgin,
    TipoUmgin, TipoPortLiq, Potenza, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta,
    TipoPotenza, Velliq, Velgas, NBatt, TempCond, Superficie, NCircuiti, Surrisc, Sottoraff, Dpliqc, Safety, NCimp,
    CollIn, CollOut, TIPOSELEZIONE, base, alt, predisp, PORT, TELAIO, MODOCALCOLO, NCGAS, NOEUROVENT, DIMFT,
    TERMOSTATO, COSTRUTTORE, DIMCOLL, AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE,
    COLLDIMENSIONE, SELPOS, COLLDIMENSIONEOUT) VALUES
(1, 23, 2302, 0, 0, 0, 0, 9, -5.0, 80.0,
    1, 1, 0, 120.0, 0, 25.0, 0, 1, 2.5, 4, 0,
    3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    '', '', 0, 950, 690, 0, 6000, 0, 0, 0, 0, 0,
    0, 1, 1, 0, -1, -1, -1, 0,
    0, -1, 0);

-- Offer "TMP4", row 24: a supply unit of size 5 (6,000 m3/h) for clean rooms: cell-and-bag filter, activated-carbon
-- filter, absolute filter, roll filter and fan, each filter with its accessories' defaults.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(24, 5, 4, '30 giorni', 'Brenvik M filtrazione', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 6, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2401, 24, 12, 0, 0, 0, '', -1, -1, NULL),
(2402, 24, 9, 1, 0, 0, '', -1, -1, NULL),
(2403, 24, 13, 2, 0, 0, '', -1, -1, NULL),
(2404, 24, 14, 3, 0, 0, '', -1, -1, NULL),
(2405, 24, 21, 4, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2401, 24, '', 0),
(2402, 24, '', 0),
(2403, 24, '', 0),
(2404, 24, '', 0);

-- The rotary wheels of the Brenvik Duo templates (rows 15-18): the three dampers of each module, linked
-- to it, and the wheel's row (KLINGENBURG, not yet calculated: a new unit calculates its wheel).
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(1560, 15, 27, 4, 1, 0, '', -1, -1, 1505),
(1561, 15, 27, 4, 1, 0, '', -1, -1, 1505),
(1562, 15, 27, 4, 1, 0, '', -1, -1, 1505),
(1660, 16, 27, 5, 1, 0, '', -1, -1, 1606),
(1661, 16, 27, 5, 1, 0, '', -1, -1, 1606),
(1662, 16, 27, 5, 1, 0, '', -1, -1, 1606),
(1760, 17, 27, 4, 1, 0, '', -1, -1, 1705),
(1761, 17, 27, 4, 1, 0, '', -1, -1, 1705),
(1762, 17, 27, 4, 1, 0, '', -1, -1, 1705),
(1860, 18, 27, 5, 1, 0, '', -1, -1, 1806),
(1861, 18, 27, 5, 1, 0, '', -1, -1, 1806),
(1862, 18, 27, 5, 1, 0, '', -1, -1, 1806);
INSERT INTO SEZIONE_RECUP_ROTATIVO (IDOFFER, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, TEMPESPULSA,
    URESTERNA, URESPULSA, DPESTERNA, DPESPULSA, POTENZA, MODELLO, RENDIMENTO, POSIZIONE, DPIMPOSTATA, TIPOROTORE,
    MINREND, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, MARCA, NOEUROVENT, BRINA, VARIATORE, CALCESTIVO,
    TIPORUOTAHB, NSETTORIHB, SPESSRUOTAHB) VALUES
(15, 1505, 2000, 2000, -5.0, 22.0, 80.0, 50.0, 0, 0, 0, '', 0, -1, 250.0, 0, 60, 32.0, 50.0, 26.0, 50.0, 1, 2, 0, 0, 0, 0, 0, 1, 200),
(16, 1606, 2000, 2000, -5.0, 22.0, 80.0, 50.0, 0, 0, 0, '', 0, -1, 250.0, 0, 60, 32.0, 50.0, 26.0, 50.0, 1, 2, 0, 0, 0, 0, 0, 1, 200),
(17, 1705, 2000, 2000, -5.0, 22.0, 80.0, 50.0, 0, 0, 0, '', 0, -1, 250.0, 0, 60, 32.0, 50.0, 26.0, 50.0, 1, 2, 0, 0, 0, 0, 0, 1, 200),
(18, 1806, 2000, 2000, -5.0, 22.0, 80.0, 50.0, 0, 0, 0, '', 0, -1, 250.0, 0, 60, 32.0, 50.0, 26.0, 50.0, 1, 2, 0, 0, 0, 0, 0, 1, 200);

-- Offer "TMP4": row 19's outdoor-air damper box (its damper sized by the whole supply flow) and row 25, a supply
-- unit of size 5 (6,000 m3/h) with a two-damper mixing box (4,000 m3/h of return air through the box's own
-- damper, 2,000 m3/h of outdoor air through its partner's), a cell filter and heating coil in one composite
-- section, a cooling coil and the fan. The partner's row is linked to the box's row (IDSEZPADRE); the composite's
-- members follow its row. The coils as row 19's.
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(19, 1901, 951001, 6000, 6000, 0, 0, 0, 0, 0, 0);
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(25, 5, 4, '30 giorni', 'Brenvik M miscela', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 7, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 4000, -5.0, 80.0, 2000, 22.0, 50.0, 4000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2501, 25, 7, 0, 0, 0, '', -1, -1, NULL),
(2502, 25, 6, 0, 1, 0, '', -1, -1, 2501),
(2503, 25, 37, 1, 0, 0, '', -1, -1, NULL),
(2504, 25, 10, 0, 1, 0, '', -1, -1, NULL),
(2505, 25, 4, 0, 1, 0, '', -1, -1, NULL),
(2506, 25, 3, 2, 0, 0, '', -1, -1, NULL),
(2507, 25, 21, 3, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(25, 2501, 951002, 6000, 4000, 0, 0, 0, 0, 0, 0),
(25, 2502, 951003, 6000, 2000, 0, 0, 0, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2504, 25, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(951001, 25, 2505, 2, 38.0, 9.5, 4670, -5.0, 80.0, 22.0, 46698, 6000, 1, 0),
(951002, 25, 2506, 4, 95.0, 24.0, 10880, 32.0, 50.0, 14.0, 54352, 6000, 1, 0);

-- Offer "TMP4", row 21: a supply unit of size 5 (6,000 m3/h) with spray humidification (mixing box, cell filter,
-- bag filter, pre-heating coil -5 C / 80 % to 18 C, spray humidifier, re-heating coil to 22 C, fan). The
-- humidifier takes the pre-heated air; not calculated (a template's row).
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(21, 5, 4, '30 giorni', 'Brenvik M umidificazione', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 3, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2101, 21, 6, 0, 0, 0, '', -1, -1, NULL),
(2102, 21, 10, 1, 0, 0, '', -1, -1, NULL),
(2103, 21, 11, 2, 0, 0, '', -1, -1, NULL),
(2104, 21, 4, 3, 0, 0, '', -1, -1, NULL),
(2105, 21, 19, 4, 0, 0, '', -1, -1, NULL),
(2106, 21, 4, 5, 0, 0, '', -1, -1, NULL),
(2107, 21, 21, 6, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2102, 21, '', 0),
(2103, 21, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(956001, 21, 2104, 2, 38.0, 9.5, 4000, -5.0, 80.0, 18.0, 46500, 6000, 1, 0),
(956002, 21, 2106, 1, 14.0, 4.0, 1300, 13.0, 85.0, 22.0, 18200, 6000, 1, 0);
INSERT INTO SEZIONE_UMIDVAPORE (IDUMIDVAPORE, IDOFFER, IDSEZOFFERTA, UMREL, TEMPIN, DELTAX, FATTSIC, SOVRCURVE, UMINOUT) VALUES
(956001, 21, 2105, 18.0, 18.0, 0.0, 0.0, 0.0, 0.0);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(21, 2101, 956001, 6000, 6000, 0, 0, 0, 0, 0, 0);

-- Offer "TMP4", row 28: a supply and extract unit of size 7 (12,000 m3/h each way, stacked as row 20) that
-- recovers heat with a run-around coil pair on 20 % ethylene glycol. Supply: cell filter, the supply coil of
-- the pair (role 0: -5 C / 80 % outdoor air), cooling water coil, fan; extract: cell filter, the exhaust coil
-- (role 1: 20 C / 50 % extract air), fan. The pair is TPS-IMP's, 3329S at 2.5 mm, at least 35 % efficient;
-- not calculated (a template's row).
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(28, 7, 4, '30 giorni', 'Brenvik M recupero a batterie', 11, 1.0, 12000, 107, 'BRM-120', 1450, 1050, 990, 1350, 0, 4, 7,
    12000, 107, 'BRM-120', 28, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 21, 2, 0,
    32.0, 50.0, 12000, 26.0, 50.0, 12000, -5.0, 80.0, 12000, 20.0, 50.0, 12000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2801, 28, 10, 0, 0, 0, '', -1, -1, NULL),
(2802, 28, 29, 1, 0, 0, '', -1, -1, NULL),
(2803, 28, 3, 2, 0, 0, '', -1, -1, NULL),
(2804, 28, 21, 3, 0, 0, '', -1, -1, NULL),
(2805, 28, 10, 4, 0, 0, '', -1, -1, NULL),
(2806, 28, 29, 5, 0, 0, '', -1, -1, NULL),
(2807, 28, 21, 6, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2801, 28, '', 0),
(2805, 28, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(960001, 28, 2803, 4, 95.0, 24.0, 21750, 32.0, 50.0, 14.0, 108790, 12000, 1, 0);
INSERT INTO SEZIONE_BATTERIERECUPERO (ID, IDOffer, IDSezOfferta, Ranghi, TipoBatt, PassoAlette, TipoTubo, TipoAletta,
    TipoRecupero, NBatt, base, alt, port, telaio, tgin, umgin, marca, tipoliq, tipoglic, percglicole, TIPOCIRCUITI,
    DPMAX, RANGHI1, TIPOBATT1, PASSOALETTE1, TIPOTUBO1, TIPOALETTA1, TGIN1, UMGIN1, PORTATA1, BASE1, ALTEZZA1, Predisp,
    telaioRec, TOLLERANZA, NCMANDATA, NCRIPRESA, PORTATA, SEPARATORE, TIPOSELEZIONE, CONVASCA, APPSPEC, APPSPEC1,
    SELTUBO, SELALETTA, SELTUBOREC, SELALETTAREC, SELAHU, TERMOSTATO, FUORITUTTO, EFFMIN, DIMCOLLMAN, DIMCOLLRIP,
    AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS, COEFFFLUIDO)
VALUES
(960001, 28, 2802, 8, 2, 2.5, 1, 0, 0, 1, 1350, 990, 12000, 9, -5.0, 80.0, 6, 1, 0, 20.0, 0,
    50.0, 8, 2, 2.5, 1, 0, 20.0, 50.0, 12000, 1350, 990, 0,
    9, 0, 0, 0, 0, 0, 0, 0, '', '',
    -1, -1, -1, -1, -1, 0, 0, 35.0, 0, 0,
    0, -1, -1, -1, 0, 0, -1, -1),
(960002, 28, 2806, 8, 2, 2.5, 1, 0, 1, 1, 1350, 990, 12000, 9, 20.0, 50.0, 6, 1, 0, 20.0, 0,
    50.0, 8, 2, 2.5, 1, 0, -5.0, 80.0, 12000, 1350, 990, 0,
    9, 0, 0, 0, 0, 0, 0, 1, '', '',
    -1, -1, -1, -1, -1, 0, 0, 35.0, 0, 0,
    0, -1, -1, -1, 0, 0, -1, -1);

-- Offer "TMP4", row 26: a multizone supply unit of size 5 (6,000 m3/h): mixing box, cell filter, fan and the
-- multizone section, whose two coils (heating deck over cooling deck, 3,000 m3/h each) and two damper sets are
-- member rows linked to it; two zone outlets.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(26, 5, 4, '30 giorni', 'Brenvik M multizona', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 8, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2601, 26, 6, 0, 0, 0, '', -1, -1, NULL),
(2602, 26, 10, 1, 0, 0, '', -1, -1, NULL),
(2603, 26, 21, 2, 0, 0, '', -1, -1, NULL),
(2604, 26, 15, 3, 0, 0, '', -1, -1, NULL),
(2605, 26, 27, 3, 1, 0, '', -1, -1, 2604),
(2606, 26, 27, 3, 1, 0, '', -1, -1, 2604),
(2607, 26, 4, 3, 1, 0, '', -1, -1, 2604),
(2608, 26, 3, 3, 1, 0, '', -1, -1, 2604);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(26, 2601, 954001, 6000, 6000, 0, 0, 0, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2602, 26, '', 0);
INSERT INTO SEZIONE_MULTIZONA (IDOFFERRIGHE, IDSEZOFFERTA, NPARTENZE) VALUES
(26, 2604, 2);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(954035, 26, 2607, 2, 38.0, 9.5, 2340, -5.0, 80.0, 22.0, 23392, 3000, 1, 0),
(954036, 26, 2608, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0);

-- Offer "TMP4", row 27: a gas-fired supply unit of size 5 (6,000 m3/h): cell filter, gas heater (50 kW from
-- the winter outdoor air, -5 C) and fan.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(27, 5, 4, '30 giorni', 'Brenvik M bruciatore a gas', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1,
    0, -12, '', 9, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2701, 27, 10, 0, 0, 0, '', -1, -1, NULL),
(2702, 27, 41, 1, 0, 0, '', -1, -1, NULL),
(2703, 27, 21, 2, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2701, 27, '', 0);
INSERT INTO [SEZIONE_BRUCIATORI] (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, TIPOPOTENZA, MODSEL) VALUES
(954001, 27, 2702, -5.0, 50.0, 1, '');

-- Offer "TMP4", row 30: a supply unit of size 5 (6,000 m3/h) humidified by steam: cell filter, heating coil
-- (-5 C / 80 % to 22 C), steam humidifier (its stored inputs: 22 kg/h from three-phase CAREL producers,
-- inlet 22 C / 12 %) and fan. The humidifier is not calculated: its page chooses the standard humidifier.
-- Keys of this block: 955501 (coil and humidifier rows), sections 3001-3004.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(30, 5, 4, '30 giorni', 'Brenvik M umidificazione a vapore', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0,
    -1, -1, 0, -12, '', 30, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 6000, 26.0, 50.0, 6000, -5.0, 80.0, 6000, 22.0, 50.0, 6000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(3001, 30, 10, 0, 0, 0, '', -1, -1, NULL),
(3002, 30, 4, 1, 0, 0, '', -1, -1, NULL),
(3003, 30, 17, 2, 0, 0, '', -1, -1, NULL),
(3004, 30, 21, 3, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(3001, 30, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(955501, 30, 3002, 2, 42.0, 11.0, 4700, -5.0, 80.0, 22.0, 54600, 6000, 1, 0);
INSERT INTO SEZIONE_UMIDVAPORE (IDUMIDVAPORE, IDOFFER, IDSEZOFFERTA, IDPRODUTTORE, PORTATAVAPORE, POSCOMBOPRODUTTORI,
    TIPOCONTROLLO, TIPOUMIDIF, UMREL, TEMPIN, DELTAX, FATTSIC, NCIRCUITI, PORTATAIND, MATPOMPA, SMORZPOMPA, SOVRCURVE,
    TIPOSONDA, TIPOKIT, TIPOPRODUTTORE, COSTRUTTORE) VALUES
(955501, 30, 3003, -1, 22.0, 0, 0, 0, 12.0, 22.0, 3.1, 0.0, 4, 1, 0, 1, 0.0, 0, 1, 2, 0);

-- Offer "TMP2", row 973: a Korvin supply unit that mixes outdoor and return air (size 3, 3,000 m3/h):
-- two-damper mixing box (its partner damper linked to it), cell filter, cooling coil, supply fan. It is the
-- second entry of the Korvin template list for two pipes, horizontal, no heating (TEMPLATEKORVIN 973001). The row
-- keys stay within the template list's 16-bit item keys. Without the plate exchanger it is not the unit of the
-- size's catalogue row: its own catalogue item of the size (KORMIX%d, counted by its mixing box) prices, weighs
-- and measures it (size 3: 650 + 350 + 500 + 750 = 2,250 mm).
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(973, 3, 2, '30 giorni', 'Korvin 2 tubi orizzontale miscela', 11, 1.0, 3000, 1003, 'KOR-030', 800, 550, 490, 700, 0, -1, -1,
    0, -12, '', 9, 10, 'Korvin', 8, 20, 50, 0, 973001, 1, 5, 1, 101, 10, 0,
    32.0, 50.0, 1500, 26.0, 50.0, 1500, -5.0, 80.0, 1500, 22.0, 50.0, 1500);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(9731, 973, 7, 0, 0, 0, '', -1, -1, NULL),
(9732, 973, 6, 0, 1, 0, '', -1, -1, 9731),
(9733, 973, 10, 1, 0, 0, '', -1, -1, NULL),
(9734, 973, 3, 2, 0, 0, '', -1, -1, NULL),
(9735, 973, 21, 3, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(973, 9731, 97310, 3000, 1500, 0, 0, 0, 0, 0, 0),
(973, 9732, 97311, 3000, 1500, 0, 0, 0, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(9733, 973, '', 0);
-- Its cooling coil as the two-pipe Korvin template's (four rows, water 7/12 C), which its page rates on the
-- mixed air that reaches it; without the row the page asked for the number of rows before it could calculate.
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS)
VALUES (973001, 973, 9734, 4, 95.0, 24.0, 5440, 32.0, 50.0, 14.0, 27176, 3000, 1, 0);

-- Offer "TMP4", row 29: a stacked supply and extract unit of size 7 (8,000 m3/h each way) that recovers heat with
-- a rotary wheel, so that "Apri template" reaches a wheel module. The wheels the RECUPERATOR program gives for
-- 8,000 m3/h are 1,200 mm across and more: size 6 (1,220 mm wide, 1,120 mm for the wheel) holds none of them,
-- size 7 (1,470 mm, 1,370 for the wheel) the RT-1200 wheels. The return branch stands on the supply branch
-- (`Verticale`): the return air enters the upper level at the far end and passes the extract cell filter, the
-- extract fan and its balancing plenum to the wheel, which stands over both levels at the other end of the unit
-- and exhausts through the upper damper of its end wall; the outdoor air enters through the wheel module's lower
-- damper and passes the wheel (KLINGENBURG, -5 C / 80 % outdoor and 22 C / 50 % extract air, not yet calculated:
-- its page calculates it), the supply cell filter, the cooling water coil, the supply fan and its balancing
-- plenum, whose row ends in the far end wall. The positions before the wheel are the return branch, the wheel's
-- is the return start (PosRipresa 3); the wheel's three dampers are linked to it. Keys of this block: 976001 (the
-- coil row), sections 2901-2908 and 2960-2962.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO, Verticale,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(29, 7, 4, '30 giorni', 'Brenvik M recupero rotativo', 11, 1.0, 8000, 107, 'BRM-120', 1450, 1050, 990, 1350, 0, 3, 7,
    8000, 107, 'BRM-120', 29, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 21, 2, 0, 1,
    32.0, 50.0, 8000, 26.0, 50.0, 8000, -5.0, 80.0, 8000, 22.0, 50.0, 8000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(2901, 29, 10, 0, 0, 0, '', -1, -1, NULL),
(2902, 29, 21, 1, 0, 0, '', -1, -1, NULL),
(2903, 29, 24, 2, 0, 0, '', -1, -1, NULL),
(2904, 29, 23, 3, 0, 0, '', -1, -1, NULL),
(2905, 29, 10, 4, 0, 0, '', -1, -1, NULL),
(2906, 29, 3, 5, 0, 0, '', -1, -1, NULL),
(2907, 29, 21, 6, 0, 0, '', -1, -1, NULL),
(2908, 29, 24, 7, 0, 0, '', -1, -1, NULL),
(2960, 29, 27, 3, 1, 0, '', -1, -1, 2904),
(2961, 29, 27, 3, 1, 0, '', -1, -1, 2904),
(2962, 29, 27, 3, 1, 0, '', -1, -1, 2904);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(2901, 29, '', 0),
(2905, 29, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(976001, 29, 2906, 4, 95.0, 24.0, 14500, 32.0, 50.0, 14.0, 72527, 8000, 1, 0);
INSERT INTO SEZIONE_RECUP_ROTATIVO (IDOFFER, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, TEMPESPULSA,
    URESTERNA, URESPULSA, DPESTERNA, DPESPULSA, POTENZA, MODELLO, RENDIMENTO, POSIZIONE, DPIMPOSTATA, TIPOROTORE,
    MINREND, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, MARCA, NOEUROVENT, BRINA, VARIATORE, CALCESTIVO,
    TIPORUOTAHB, NSETTORIHB, SPESSRUOTAHB) VALUES
(29, 2904, 8000, 8000, -5.0, 22.0, 80.0, 50.0, 0, 0, 0, '', 0, -1, 250.0, 0, 60, 32.0, 50.0, 26.0, 50.0, 1, 2, 0, 0, 0, 0, 0, 1, 200);

-- The balancing plenums of the fans of Brenvik M rows 19 and 20: the program puts a balancing plenum (type 24)
-- behind every fan it inserts, and a fan ends its row when its plenum closes the row. Row 19 (supply only) gets
-- the plenum after its fan; row 20 after its supply fan (the extract filter and fan move one place on) and after
-- its extract fan, which then ends the row and opens its outlet in the row's end wall.
UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = 20 AND Posizione >= 5 AND IDSEZPADRE IS NULL;
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(977101, 19, 24, 6, 0, 0, '', -1, -1, NULL),
(977201, 20, 24, 5, 0, 0, '', -1, -1, NULL),
(977202, 20, 24, 8, 0, 0, '', -1, -1, NULL);

-- The balancing plenums of the fans of the other Brenvik M templates (rows 21-28; row 29 lists its own), as rows
-- 19 and 20 have them: the program puts a balancing plenum (type 24) behind every fan it inserts, so the last fan
-- of each row ends it and opens its outlet in the row's end wall. A fan that ends its template (rows 21-25 and 27)
-- gets the plenum after it; in row 26 the plenum goes between the fan and the multizone section (which moves one
-- place on with its member rows); in row 28 after the supply fan (the extract branch moves one place on, and so
-- does the row's return start) and after the extract fan.
UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = 26 AND Posizione >= 3;
UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = 28 AND Posizione >= 4;
UPDATE OFFERTE_RIGHE SET PosRipresa = 5 WHERE IDOfferRighe = 28;
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(981521, 21, 24, 7, 0, 0, '', -1, -1, NULL),
(981522, 22, 24, 4, 0, 0, '', -1, -1, NULL),
(981523, 23, 24, 4, 0, 0, '', -1, -1, NULL),
(981524, 24, 24, 5, 0, 0, '', -1, -1, NULL),
(981525, 25, 24, 4, 0, 0, '', -1, -1, NULL),
(981526, 26, 24, 3, 0, 0, '', -1, -1, NULL),
(981527, 27, 24, 3, 0, 0, '', -1, -1, NULL),
(981528, 28, 24, 4, 0, 0, '', -1, -1, NULL),
(981538, 28, 24, 8, 0, 0, '', -1, -1, NULL);

-- Row 30 (steam humidifier) likewise: the plenum after its fan, which ends the row.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(981530, 30, 24, 4, 0, 0, '', -1, -1, NULL);

-- The two air paths of the Korvin (rows 5-12) and Brenvik Duo (rows 15-18) templates. In the section row a section
-- after the exchanger or wheel is on the supply path and one before a plate exchanger on the return path, unless
-- it stands on the other level (TOPVV): the extract filter and the extract fan, after the exchanger, stand on the
-- other level and so on the return path, rated at the return flow and summing the return path's drops; the Korvin
-- supply filter, before its plate exchanger, stands there too and so stays on the supply path.
UPDATE offerta_sezioni SET TOPVV = 1 WHERE IDSezOfferta IN (501, 508, 509, 601, 606, 607, 701, 705, 706, 801, 806, 807,
    901, 906, 907, 1001, 1007, 1008, 1101, 1106, 1107, 1201, 1207, 1208, 1506, 1507, 1607, 1608, 1706, 1707, 1807,
    1808);

-- The Brenvik M supply and extract template (row 20, plate exchanger) likewise: the cell and bag filters before the
-- plate stand on the other level and so stay on the supply path; the extract filter, the extract fan and its
-- balancing plenum, after the plate, stand there too and so are on the return path.
UPDATE offerta_sezioni SET TOPVV = 1 WHERE IDSezOfferta IN (2001, 2002, 2006, 2007, 977202);

-- The Brenvik M run-around template (row 28) likewise: the extract filter, the exhaust coil of the pair, the extract
-- fan and its balancing plenum, from the row's return start on, stand on the other level, the return path.
UPDATE offerta_sezioni SET TOPVV = 1 WHERE IDSezOfferta IN (2805, 2806, 2807, 981538);

-- Offer "TMP4", row 31: "Brenvik M miscela accessoriata", row 25 with every opening accessory on the outdoor-air
-- damper of its mixing box (the partner, 3102): a damper casing, a grille, a rain hood, a flexible joint and the
-- connection flange. The return-air damper of the box keeps none.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(31, 5, 4, '30 giorni', 'Brenvik M miscela accessoriata', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0,
    -1, -1, 0, -12, '', 31, 1, 'Brenvik M', 8, 40, 50, 0, 0, 1, 1, 1, 11, 1, 0,
    32.0, 50.0, 2000, 26.0, 50.0, 4000, -5.0, 80.0, 2000, 22.0, 50.0, 4000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(3101, 31, 7, 0, 0, 0, '', -1, -1, NULL),
(3102, 31, 6, 0, 1, 0, '', -1, -1, 3101),
(3103, 31, 37, 1, 0, 0, '', -1, -1, NULL),
(3104, 31, 10, 0, 1, 0, '', -1, -1, NULL),
(3105, 31, 4, 0, 1, 0, '', -1, -1, NULL),
(3106, 31, 3, 2, 0, 0, '', -1, -1, NULL),
(3107, 31, 21, 3, 0, 0, '', -1, -1, NULL),
(3108, 31, 24, 4, 0, 0, '', -1, -1, NULL);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(31, 3101, 982001, 6000, 4000, 0, 0, 0, 0, 0, 0),
(31, 3102, 982002, 6000, 2000, 0, 0, 0, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(3104, 31, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(982001, 31, 3105, 2, 38.0, 9.5, 4670, -5.0, 80.0, 22.0, 46698, 6000, 1, 0),
(982002, 31, 3106, 4, 95.0, 24.0, 10880, 32.0, 50.0, 14.0, 54352, 6000, 1, 0);
INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) VALUES
(31, 3102, 25000, 27000),
(31, 3102, 22, 53),
(31, 3102, 203, 551),
(31, 3102, 23, 55),
(31, 3102, 349, 2989);

-- Offer "TMP4", row 32: "Brenvik M miscela tre serrande", row 29 with a three-damper mixing box (kind 8) in
-- the wheel's place: a stacked supply and extract unit of size 6 (8,000 m3/h each way, the return branch on the
-- supply branch). The return air enters the upper level at the far end and passes the extract cell filter, the
-- extract fan and its balancing plenum to the box, which stands over both levels at the other end of the unit:
-- its own damper exhausts, its first partner (kind 28) recirculates between the levels and its second partner
-- takes the outdoor air; the supply cell filter, the cooling water coil, the supply fan and its balancing plenum
-- follow on the lower level. The box's position is the return start (PosRipresa 3); the partners' rows are linked
-- to the box's row (the row id is a short of the template list; the section keys are 3530011-3530020). The box is 900 + 900 mm of net heights and four panels high, within ALTMONOBLOCCO3SERRANDE.
-- Half the supply is recirculated: 4,000 m3/h of outdoor air and 4,000 m3/h between the levels make the 8,000 of
-- the supply, and the exhaust damper lets out the 4,000 of the return that are not recirculated.
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, FIANCO, Verticale,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR) VALUES
(32, 6, 4, '30 giorni', 'Brenvik M miscela tre serrande', 11, 1.0, 8000, 106, 'BRM-084', 1200, 900, 840, 1100,
    0, 3, 6, 8000, 106, 'BRM-084', 32, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 21, 2, 0, 1,
    32.0, 50.0, 4000, 26.0, 50.0, 4000, -5.0, 80.0, 4000, 22.0, 50.0, 4000);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM,
    IDSEZPADRE) VALUES
(3530011, 32, 10, 0, 0, 0, '', -1, -1, NULL),
(3530012, 32, 21, 1, 0, 0, '', -1, -1, NULL),
(3530013, 32, 24, 2, 0, 0, '', -1, -1, NULL),
(3530014, 32, 8, 3, 0, 0, '', -1, -1, NULL),
(3530015, 32, 10, 4, 0, 0, '', -1, -1, NULL),
(3530016, 32, 3, 5, 0, 0, '', -1, -1, NULL),
(3530017, 32, 21, 6, 0, 0, '', -1, -1, NULL),
(3530018, 32, 24, 7, 0, 0, '', -1, -1, NULL),
(3530019, 32, 6, 3, 1, 0, '', -1, -1, 3530014),
(3530020, 32, 6, 3, 1, 0, '', -1, -1, 3530014);
INSERT INTO SEZIONE_CAMEREMISCELA (IDOFFERRIGHE, IDSEZOFFERTA, IDCAMERA, PORTATA, PORTATADIM, MANUALE, DIMB, DIMH,
    POSX, POSY, POSSERR) VALUES
(32, 3530014, 3530101, 4000, 4000, 0, 0, 0, 0, 0, 0),
(32, 3530019, 3530102, 4000, 4000, 0, 0, 0, 0, 0, 0),
(32, 3530020, 3530103, 4000, 4000, 0, 0, 0, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA) VALUES
(3530011, 32, '', 0),
(3530015, 32, '', 0);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, Tgin, Umgin, Tgout,
    Potenza, PORT, BATTNUOVE, SELPOS) VALUES
(3530101, 32, 3530016, 4, 95.0, 24.0, 14500, 32.0, 50.0, 14.0, 72527, 8000, 1, 0);

-- The calculation switches of every template row, as a unit's treatment reset
-- gives them: treatments calculated (the coils, heaters and humidifiers take the
-- air of the section before them), recovery and post-heating sized, no post or
-- winter checks, 45 C check water. A template opened for editing keeps them.
UPDATE OFFERTE_RIGHE SET CALCOLATRATTAMENTI = 1, CALCOLOREC = 1, CALCOLOPOST = 1, CALCOLOPOST2 = 0, VERIFICAPOST = 0,
    VERIFICAFREDDA = 0, TLINFREDDAVER = 45.0, TLINCALDAVER = 45.0
WHERE CALCOLATRATTAMENTI IS NULL;
