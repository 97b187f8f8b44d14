-- Offer database of the sample installation: the currencies and one stored offer.

INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (11, '€', 1.0, 'Euro', 'Euro');
INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (12, '£', 1.17, 'Sterlina', 'Sterlina britannica');
INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (13, 'CHF', 1.05, 'Franco', 'Franco svizzero');
INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (14, '$', 0.92, 'Dollaro', 'Dollaro USA');
INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) VALUES (15, 'kr', 0.087, 'Corona', 'Corona svedese');

-- Offer 2026-1: one Brenvik M unit of size 4 (4,200 m3/h), not yet configured.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (1, '2026-03-02', 0, 'Termotecnica Adriatica', 'Uffici via Roma', 'Ing. Bassi', 'User', '', 2026, 1,
    'Pesaro', '6 settimane', 'Bonifico 60 gg', '24 mesi', '', '30 giorni', 'Franco partenza', 'Compreso', 0, 0, '',
    'Centrale trattamento aria', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, CONSEGNA, PAGAMENTO, GARANZIA,
    TRASPORTO, IDValuta, cambio, Portata, NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina,
    PosRipresa, IDAhuRip, Portatarip, NumeroMacchinaRip, siglaRip, Baserip, AltezzaRip, Alt1Rip, Base1Rip, Verticale,
    Zoomfactor, Rappyx, PrintScaledPrn, DrawXScaledPrn, MatInterno, MatEsterno, Isolante, SpessorePannelli,
    Costruzione, Viteria, Tamponamenti, Serie, Moltiplicatore, Velgas, VanoTecnico, Sconto, NMACCHINE, NOTE,
    POSMACCHINA, ESECUZIONE, Basamento, latoispezione, latoattacchi, AUTOGIUNZIONE, matBacinella, NUMEROSERIE,
    STAMPABMP, MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6, MAXVELAIR, SpessViteria,
    TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA,
    UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR, CALCOLOPOST, CALCOLOREC, VERIFICAPOST,
    CALCOLOPOST2, TEMPPOST, POTPOST, TEMPPOST2, POTPOST2, VERIFICAFREDDA, TLINFREDDAVER, TLINCALDAVER,
    TEMPUSCITAFREDDAVER, CALCOLATRATTAMENTI, SpessViteriaInt, MISUREFISSATE, SERIEMAC, FUORITUTTO, FIANCO,
    SPESVITERIA, VERSIONE, CRITFILTRI, IMBALLAGGIO, MOLTSELL, ALTITUDINE, EUROVENT, TIPOSELFILTRI, ALTBASAMENTO,
    TIPOEURO, FILTRIMEDI, MATSERRANDE, INVERTIMANDATA, PREZZOPREC, DIMNOSTD, ASSEMBLEDUNIT, RICARICOCOMM,
    RICARICOSTOCK, MDPDEALER, RICARICOGABBIA, COSTOCOMMESSA, UTILE, BVANO, HVANO, LVANO, EXTRAYRIPRESA,
    NOMESERIEMAC, EXTRAINFOMAC1, EXTRAINFOMAC2, EXTRAINFOMAC3, EXTRAINFOMAC4, BASE2, ALTEZZA2, ECODESIGN,
    ECO_TIPOUTA, OTTIMIZZAHRIPRESA, DIAMRUOTA, LENMAXBAS, ACCHRH, DISTANZASOUND, MATPROFILOHB, ATMPRESSSTD,
    TIPODEALER, KPRICE, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA, TIPOMACTEMPLATE, MODULARE)
VALUES (1, 4, 1, '30 giorni', 'UTA uffici piano terra', '6 settimane', 'Bonifico 60 gg', '24 mesi',
    'Franco partenza', 11, 1.0, 4200, 104, 'BRM-042', 900, 650, 590, 800, 0,
    -1, -1, 0, -12, '', 0, 0, 0, 0, 0,
    100, 1.0, 1, 0, 1, 1, 1, 11,
    0, 1, 1, 1, 1.0, 2.5, 0, 0, 1, '',
    1, 0, 1, 1, 1, 1, 1, '',
    0, '', '', '', '', '', '', 2.0, 1,
    32.0, 50.0, 4200, 26.0, 50.0, 4200, -5.0,
    80.0, 0, 20.0, 50.0, 0, 1, 1, 0,
    0, 0, 0, 0, 0, 0, 45, 45,
    0, 0, 1, 0, 1, 0, 0,
    1, 5, 1, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 0, 0, 0, 0, 1.0,
    1.0, 0, 0, 0, 1.0, 0, 0, 0, 0,
    'Brenvik M', 0, 0, 0, 0, 900, 650, 1,
    0, 0, 0, 6000, '', 1, 1, 101325,
    0, 10, 8, 20, 50, 0, 0);

-- The offer archive of the sample user: an offer of the year before, two offers of customers whose names differ
-- only after "Clima 100" (one of them holds a percent sign), each with one Brenvik M unit.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (2, '2025-10-21', 0, 'Termotecnica Adriatica', 'Scuola media Fano', 'Ing. Bassi', 'User', '', 2025, 14,
    'Fano', '8 settimane', 'Bonifico 60 gg', '24 mesi', '', '30 giorni', 'Franco partenza', 'Compreso', 0, 0, '',
    'Centrale trattamento aria', 118, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '25/118', -1, -1, 2),
       (3, '2026-04-15', 0, 'Clima 100% Service', 'Laboratorio analisi', 'Sig. Ferri', 'User', '', 2026, 2,
    'Ancona', '6 settimane', 'Ri.Ba. 90 gg', '24 mesi', '', '30 giorni', 'Franco partenza', 'Compreso', 0, 0, '',
    'Centrale trattamento aria', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2),
       (4, '2026-05-06', 0, 'Clima 1000 Impianti', 'Palestra comunale', 'Geom. Rossi', 'User', '', 2026, 3,
    'Macerata', '6 settimane', 'Bonifico 30 gg', '24 mesi', '', '30 giorni', 'Franco partenza', 'Compreso', 0, 0, '',
    'Centrale trattamento aria', 0, '', 0, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, NMACCHINE)
VALUES (2, 3, 2, '30 giorni', 'UTA aule', 11, 1.0, 3000, 103, 'BRM-030', 800, 550, 490, 700, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1, 1),
       (3, 2, 3, '30 giorni', 'UTA laboratorio', 11, 1.0, 2100, 102, 'BRM-021', 700, 450, 390, 600, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1, 1),
       (4, 5, 4, '30 giorni', 'UTA palestra', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1, 1);

-- The sections of the gymnasium unit: an inspection section, a droplet separator, a junction between its two
-- transport modules and a second inspection section.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM)
VALUES (401, 4, 26, 1, 0, 0, '', 0, NULL),
       (402, 4, 42, 2, 0, 0, '', 0, NULL),
       (403, 4, 25, 3, 0, 0, '', 0, NULL),
       (404, 4, 26, 4, 0, 0, '', 0, NULL);

-- The gymnasium unit's heating coil after its last inspection section: a calculated two-row water coil of
-- 6000 m3/h on the unit's coil face (950 x 690 mm, 2.54 m/s), -5 C / 80 % to 22 C (12 %), water 50/40 C:
-- 2.0 kg/s x 1.006 kJ/kg K x 27 K = 54.3 kW, 54.3 / (4.19 x 10) = 1.30 kg/s = 4670 l/h of water.
-- The coil keeps its capacity in kcal/h (54.3 kW x 860 = 46698 kcal/h), its water flow in l/h and kg/h
-- (1.296 kg/s = 4666 kg/h); geometry 1 (P60), the installation's default.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM)
VALUES (405, 4, 4, 5, 0, 0, '', 0, NULL);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin,
    Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette,
    TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, NBatt, NCircuiti, BASE, ALT, PORT, BATTNUOVE, COSTRUTTORE,
    SELPOS, UMGIN1, TLOUT1, PORTATALIQKG)
VALUES (405, 4, 405, 2, 45.0, 14.5, 4670.0, 0, 0, -5.0,
    80.0, 0, 0, 46698.0, '2R-12C 950x690 2.5', 50.0, 40.0, 22.0, 12.2, 1, 2.5,
    1, 0, 0, 0.9, 2.54, 1, 12, 950, 690, 6000, 1, 1,
    0, 80.0, 40.0, 4666.0);

-- The gymnasium unit's heating coil: its liquid is water (TipoLiq 1, the one liquid of the coil page) and its
-- inlet humidity a relative humidity (TipoUmgin 1), as the coil page stores them.
UPDATE SEZIONE_BATTERIE SET TipoLiq = 1, TipoUmgin = 1 WHERE IDSezOfferta = 405;
-- Its depth along the unit (the coil's frame, 208 mm) as the coil page stores it with its results, so that the
-- opened unit's drawings show the coil as deep as it is.
UPDATE SEZIONE_BATTERIE SET Spessore = 208 WHERE IDSezOfferta = 405;

-- Offer 2026-31 of another user: two Brenvik M units, printed together as one document (the canteen unit at
-- position A, the kitchen unit at position B).
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR,
    LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO,
    NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT,
    LOCKED, STATUSIDUNIVOCO)
VALUES (31, '2026-06-10', 0, 'Ristorazione Collettiva Urbino', 'Mensa aziendale', 'Dott. Neri', 'Verdi', '', 2026, 31,
    'Urbino', '8 settimane', 'Bonifico 60 gg', '24 mesi', '', '30 giorni', 'Franco partenza', 'Compreso', 0, 0, '',
    'Centrali trattamento aria', 0, '', 5, '1.0.0.0', '1.0.0.0', '1.0.0.0', '0001', 1, 1, '', -1, -1, 2);

INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, IDValuta, cambio, Portata,
    NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip,
    NumeroMacchinaRip, siglaRip, POSMACCHINA, SERIEMAC, NOMESERIEMAC, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA,
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie, NMACCHINE)
VALUES (31, 3, 31, '30 giorni', 'UTA mensa', 11, 1.0, 3000, 103, 'BRM-030', 800, 550, 490, 700, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1, 1),
       (32, 2, 31, '30 giorni', 'UTA cucina', 11, 1.0, 2100, 102, 'BRM-021', 700, 450, 390, 600, 0, -1, -1, 0, -12, '',
    2, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1, 1);

-- The canteen unit: an inspection section and a droplet separator; the kitchen unit: a droplet separator between
-- two inspection sections.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM)
VALUES (3101, 31, 26, 1, 0, 0, '', 0, NULL),
       (3102, 31, 42, 2, 0, 0, '', 0, NULL),
       (3201, 32, 26, 1, 0, 0, '', 0, NULL),
       (3202, 32, 42, 2, 0, 0, '', 0, NULL),
       (3203, 32, 26, 3, 0, 0, '', 0, NULL);

-- Packing of the gymnasium unit (2026-3): sold packed, as a new unit of the installation is
-- (TIPOIMBALLO 2, ISIMBALLAGGIO 1); its two transport modules are priced from PREZZI IMBALLO.
UPDATE OFFERTE_RIGHE SET IMBALLAGGIO = 1 WHERE IDOfferRighe = 4;
-- Its panel sheets are the 0.8 mm galvanised rows a new unit of its panel gets (outer side 8, inner
-- side 2 of SPESSORE LAMIERE PANNELLI).
UPDATE OFFERTE_RIGHE SET SpessViteria = 8, SpessViteriaInt = 2 WHERE IDOfferRighe = 4;

-- The sections of the first three stored units, so that every sample offer opens with its unit drawn: the
-- ground-floor office unit (2026-1) an inspection section, a droplet separator and a second inspection section;
-- the classroom unit (2025-14) an inspection section and a droplet separator; the laboratory unit (2026-2), after
-- its heating coil at position 1 (below), a droplet separator and an inspection section.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM)
VALUES (945500, 1, 26, 1, 0, 0, '', 0, NULL),
       (945501, 1, 42, 2, 0, 0, '', 0, NULL),
       (945502, 1, 26, 3, 0, 0, '', 0, NULL),
       (945510, 2, 26, 1, 0, 0, '', 0, NULL),
       (945511, 2, 42, 2, 0, 0, '', 0, NULL),
       (945520, 3, 42, 2, 0, 0, '', 0, NULL),
       (945521, 3, 26, 3, 0, 0, '', 0, NULL);

-- The canteen and kitchen offer (2026-31) is kept by the sample user, so that the two-unit offer is in that
-- user's archive; other installations reach it through its transfer file.
UPDATE OFFERTE SET Oper = 'User' WHERE IDOffer = 31;

-- One offer of each catalogue line, made by the program itself: the gymnasium offer open, "Start...", the line, the
-- size wizard's first size (Brenvik Duo with its branches side by side), every section calculated on its page (the
-- first fan listed), F3 and "Salva" by the sample user; the rows as the save wrote them. The offer and unit rows keep
-- keys below offer 31's, so that a new offer is still numbered 32; their sections take keys of their own.
-- tests/app/SampleOffersAppTest.cpp writes these blocks afresh with QV_SAMPLE_OFFERS_OUT set to a folder.
-- 2026-45: Brenvik Duo BRD-030-P, 3000 m3/h supply and return side by side, with its rotary wheel; its extract filter
-- and fan, after the wheel, stand on the other level (TOPVV 1) and so on the return path, as in the Duo templates.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR, LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO, NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT, LOCKED, STATUSIDUNIVOCO, ORIGINE, REMOTEANNO, REMOTEPROGR, NOMEFILE, IDAGENZIA, SERIEAG, PROGRS, BLOBNAME, RemoteOper, STAMPAPREZZI, STAMPADIAGRAMMA)
VALUES (25, '2026-12-18', 0, 'Fiera Impianti Pesaro', NULL, NULL, 'User', NULL, 2026, 45, NULL, '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', NULL, '30 giorni', 'Franco nostro stabilimento', 'Incluso', 0, 0, NULL, 'Centrale trattamento aria', 0, NULL, 0, '1.0.0', '1.0.0.0', '1.0.0.0', '0000', -1, 1, NULL, -1, -1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0);
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, CONSEGNA, PAGAMENTO, GARANZIA, TRASPORTO, IDValuta, cambio, Portata, NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip, NumeroMacchinaRip, siglaRip, Baserip, AltezzaRip, Alt1Rip, Base1Rip, Verticale, Zoomfactor, Rappyx, PrintScaledPrn, DrawXScaledPrn, MatInterno, MatEsterno, Isolante, SpessorePannelli, Costruzione, Viteria, Tamponamenti, Serie, Moltiplicatore, TESTORIGA, Velgas, VanoTecnico, Sconto, NMACCHINE, NOTE, LIBERO49, POSMACCHINA, ESECUZIONE, Basamento, latoispezione, latoattacchi, AUTOGIUNZIONE, matBacinella, NUMEROSERIE, LIBERO58, LIBERO59, STAMPABMP, MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6, LIBERO67, LIBERO68, LIBERO69, LIBERO70, MAXVELAIR, SpessViteria, TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA, UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR, CALCOLOPOST, CALCOLOREC, VERIFICAPOST, CALCOLOPOST2, TEMPPOST, POTPOST, TEMPPOST2, POTPOST2, VERIFICAFREDDA, TLINFREDDAVER, TLINCALDAVER, TEMPUSCITAFREDDAVER, CALCOLATRATTAMENTI, SpessViteriaInt, MISUREFISSATE, SERIEMAC, FUORITUTTO, FIANCO, SPESVITERIA, VERSIONE, CRITFILTRI, IMBALLAGGIO, LIBERO107, LIBERO108, LIBERO109, LIBERO110, LIBERO111, LIBERO112, LIBERO113, LIBERO114, MOLTSELL, ALTITUDINE, EUROVENT, TIPOSELFILTRI, ALTBASAMENTO, TIPOEURO, FILTRIMEDI, MATSERRANDE, INVERTIMANDATA, PREZZOPREC, DIMNOSTD, ASSEMBLEDUNIT, RICARICOCOMM, RICARICOSTOCK, MDPDEALER, RICARICOGABBIA, COSTOCOMMESSA, UTILE, BVANO, HVANO, LVANO, EXTRAYRIPRESA, NOMESERIEMAC, EXTRAINFOMAC1, EXTRAINFOMAC2, EXTRAINFOMAC3, EXTRAINFOMAC4, BASE2, ALTEZZA2, ECODESIGN, ECO_TIPOUTA, OTTIMIZZAHRIPRESA, DIAMRUOTA, LENMAXBAS, ACCHRH, DISTANZASOUND, MATPROFILOHB, ATMPRESSSTD, TIPODEALER, KPRICE, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA, TIPOMACTEMPLATE, MODULARE)
VALUES (25, 3, 25, '30 giorni', 'UTA BrenvikDuo', '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', 'Franco nostro stabilimento', 11, 1, 3000, 803, 'BRD-030-P ', 570, 820, 590, 590, 920, 4, 3, 3000, 803, 'BRD-030-P ', 570, 820, 590, 590, 0, 100, 1, 1, 0, 1, 1, 1, 81, 0, 1, 1, 8, 1, NULL, 2.3900000000000001, 0, 0, 1, NULL, NULL, 1, 0, 1, 1, 1, 1, 3, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, 94, 32, 50, 3000, 26, 50, 0, -5, 80, 3000, 22, 50, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 45, 45, 0, 1, 88, 0, 8, 0, 1, 1, 5, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 1, 100, 0, 1, 1, 0, 7072, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 'Brenvik Duo', 0, 0, 0, 650, 570, 820, 0, 1, 0, 800, 0, '0000001000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', 1, 1, 101325, 0, 10, 8, 20, 50, 0, 0);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945610, 25, 10, 0, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945611, 25, 21, 1, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945612, 25, 24, 2, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945613, 25, 3, 3, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945614, 25, 23, 4, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945615, 25, 27, 5, 1, NULL, NULL, NULL, NULL, 945614);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945616, 25, 27, 5, 1, NULL, NULL, NULL, NULL, 945614);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945617, 25, 27, 5, 1, NULL, NULL, NULL, NULL, 945614);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945618, 25, 10, 5, 0, 1, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945619, 25, 21, 6, 0, 1, NULL, -1, -1, NULL);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin, Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, TipoGlic, CIRCUITIDPMAX, TipoCircuiti, Condensa, RappST, NBatt, Spessore, Separatore, Collin, NCircuiti, Superficie, PORTATALIQKG, safety, TERMOSTATO, UMGIN1, TLOUT1, MATBAC, TIPOSELEZIONE, BASE, ALT, PREDISP, PORT, TELAIO, TIPOPOTENZAVER, STAMPAVERIFICA, TRATINVERNO, VERIFICA, PORTATALIQVER, POTENZAVER, TGINVER, TGOUTVER, TLINVER, TLOUTVER, UMGINVER, UMGOUTVER, TEMPUSCITAFREDDAVER, BATTNUOVE, COSTRUTTORE, RISERVA1, RISERVA2, RISERVA3, RISERVA4, MODOCALCOLO, AUTOCOIL, NOEUROVENT, DIMFT, RESAMAX, DIMCOLL, AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS)
VALUES (NULL, 25, 945613, 4, 78.269999999999996, 20.289999999999999, 2715.3299999999999, 1, 0, 32, 50, 1, 0, 13609.15, 'P60 4R 700x490', 7, 12, 22.699999999999999, 70.200000000000003, 1, 2.5, 1, 0, 3, 1.4099999999999999, 2.8300000000000001, 1, 20, 0, 9.5899999999999999, 0.56999999999999995, 1, 208, 0, 'DN25', 3, 46.640000000000001, 2714.7020000000002, 1, 0, 50, 12, 0, 0, 700, 490, 0, 3000, 0, 2, 0, 0, 0, 0, 0, 12.99, 0, 45, 40, 60, 0, 22, 1, 1, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 1, 0, -1, -1, -1, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945610, 25, '', 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945618, 25, '', 0);
INSERT INTO SEZIONE_RECUP_ROTATIVO (IDRECUPROTATIVO, IDOFFER, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, TEMPESPULSA, URESTERNA, URESPULSA, DPESTERNA, DPESPULSA, POTENZA, MODELLO, RENDIMENTO, POSIZIONE, DPIMPOSTATA, TIPOROTORE, MINREND, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, MARCA, NOEUROVENT, BRINA, VARIATORE, CALCESTIVO, TIPORUOTAHB, NSETTORIHB, SPESSRUOTAHB, RENDUMIDHB, RENDSECCOHB, PREZZO, PESO, ALTEZZA, LARGHEZZA, LUNGHEZZA, DIAMETRO, QTA, VARIANTE, ROTORE, MODELLOINFO, TEMPUSCESTERNA, URUSCESTERNA, TEMPUSCESPULSA, URUSCESPULSA, VELESTERNA, VELESPULSA, RENDMARCA, RENDSECCO, RENDECO, RENDENERGIA, RENDUMID, RENDUMIDRIF, DPNOM1, DPNOM2, DPSFP1, DPSFP2, GELO, EXTRA3, EST_TEMPUSCESTERNA, EST_URUSCESTERNA, EST_TEMPUSCESPULSA, EST_URUSCESPULSA, EST_DPESTERNA, EST_DPESPULSA, EST_POTENZA, EST_RENDIMENTO, EST_RENDMARCA, EST_RENDUMID)
VALUES (NULL, 25, 945614, 3000, 3000, -5, 22, 80, 50, 145.03, 136.96000000000001, 29.469999999999999, 'SRS-0850-D19', 66.620000000000005, 0, 250, 0, 50, 32, 50, 26, 50, 1, 2, 0, 0, 0, 0, 0, 1, 0, NULL, NULL, 1369.52, 70.81095407122001, 900, 900, 200, 850, 1, 1, 10, NULL, 12.99, 60, 2.1556095336808831, 100, 3.2174164310467539, 3.0083603191787449, 66.615323114514865, 66.615323114514865, 68.480000000000004, 66.716244392546628, 56.097806573241684, 62.360113884736357, 144.8302954859534, 144.8302954859534, 146.06, 140.03999999999999, 1, 1.0110241953263217, 27.600000000000001, 64.400000000000006, 30.300000000000001, 38.899999999999999, 146, 148, 4.2800000000000002, 73.280000000000001, 73.279422235365516, 0);
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, CODICEVENT)
VALUES (945611, 25, 1, 50, 20, 6, 0, 0, 0, 0, 100, 0, 0, 1, 'FR 311 N1A');
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, CODICEVENT)
VALUES (945619, 25, 1, 0, 20, 6, 0, 2, 0, 0, 100, 0, 0, 1, 'FR 311 N1A');
-- 2026-46: Pradel PRA-021, 2000 m3/h.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR, LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO, NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT, LOCKED, STATUSIDUNIVOCO, ORIGINE, REMOTEANNO, REMOTEPROGR, NOMEFILE, IDAGENZIA, SERIEAG, PROGRS, BLOBNAME, RemoteOper, STAMPAPREZZI, STAMPADIAGRAMMA)
VALUES (26, '2026-12-18', 0, 'Fiera Impianti Pesaro', NULL, NULL, 'User', NULL, 2026, 46, NULL, '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', NULL, '30 giorni', 'Franco nostro stabilimento', 'Incluso', 0, 0, NULL, 'Centrale trattamento aria', 0, NULL, 0, '1.0.0', '1.0.0.0', '1.0.0.0', '0000', -1, 1, NULL, -1, -1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0);
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, CONSEGNA, PAGAMENTO, GARANZIA, TRASPORTO, IDValuta, cambio, Portata, NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip, NumeroMacchinaRip, siglaRip, Baserip, AltezzaRip, Alt1Rip, Base1Rip, Verticale, Zoomfactor, Rappyx, PrintScaledPrn, DrawXScaledPrn, MatInterno, MatEsterno, Isolante, SpessorePannelli, Costruzione, Viteria, Tamponamenti, Serie, Moltiplicatore, TESTORIGA, Velgas, VanoTecnico, Sconto, NMACCHINE, NOTE, LIBERO49, POSMACCHINA, ESECUZIONE, Basamento, latoispezione, latoattacchi, AUTOGIUNZIONE, matBacinella, NUMEROSERIE, LIBERO58, LIBERO59, STAMPABMP, MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6, LIBERO67, LIBERO68, LIBERO69, LIBERO70, MAXVELAIR, SpessViteria, TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA, UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR, CALCOLOPOST, CALCOLOREC, VERIFICAPOST, CALCOLOPOST2, TEMPPOST, POTPOST, TEMPPOST2, POTPOST2, VERIFICAFREDDA, TLINFREDDAVER, TLINCALDAVER, TEMPUSCITAFREDDAVER, CALCOLATRATTAMENTI, SpessViteriaInt, MISUREFISSATE, SERIEMAC, FUORITUTTO, FIANCO, SPESVITERIA, VERSIONE, CRITFILTRI, IMBALLAGGIO, LIBERO107, LIBERO108, LIBERO109, LIBERO110, LIBERO111, LIBERO112, LIBERO113, LIBERO114, MOLTSELL, ALTITUDINE, EUROVENT, TIPOSELFILTRI, ALTBASAMENTO, TIPOEURO, FILTRIMEDI, MATSERRANDE, INVERTIMANDATA, PREZZOPREC, DIMNOSTD, ASSEMBLEDUNIT, RICARICOCOMM, RICARICOSTOCK, MDPDEALER, RICARICOGABBIA, COSTOCOMMESSA, UTILE, BVANO, HVANO, LVANO, EXTRAYRIPRESA, NOMESERIEMAC, EXTRAINFOMAC1, EXTRAINFOMAC2, EXTRAINFOMAC3, EXTRAINFOMAC4, BASE2, ALTEZZA2, ECODESIGN, ECO_TIPOUTA, OTTIMIZZAHRIPRESA, DIAMRUOTA, LENMAXBAS, ACCHRH, DISTANZASOUND, MATPROFILOHB, ATMPRESSSTD, TIPODEALER, KPRICE, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA, TIPOMACTEMPLATE, MODULARE)
VALUES (26, 2, 26, '30 giorni', 'UTA Pradel', '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', 'Franco nostro stabilimento', 11, 1, 2000, 902, 'PRA-021', 720, 470, 480, 480, 520, -1, 2, 2000, 902, 'PRA-021', 720, 470, 480, 480, 0, 100, 1, 1, 0, 1, 1, 1, 91, 0, 1, 1, 9, 1, NULL, 2.4100000000000001, 0, 0, 1, NULL, NULL, 1, 0, 1, 1, 1, 1, 3, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, 136, 32, 50, 2000, 26, 50, 2000, -5, 80, 2000, 20, 50, 2000, 1, 1, 0, 0, 0, 0, 0, 0, 0, 45, 45, 0, 1, 130, 0, 9, 0, 0, 1, 5, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 1, 100, 0, 1, 1, 0, 1457, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 'Pradel', 0, 0, 0, 650, 720, 470, 0, 1, 0, 0, 0, '0001000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', 1, 1, 101325, 0, 10, 8, 20, 50, 0, 0);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945710, 26, 10, 0, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945711, 26, 21, 1, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945712, 26, 24, 2, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945713, 26, 3, 3, 0, 0, NULL, 3, -1, NULL);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin, Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, TipoGlic, CIRCUITIDPMAX, TipoCircuiti, Condensa, RappST, NBatt, Spessore, Separatore, Collin, NCircuiti, Superficie, PORTATALIQKG, safety, TERMOSTATO, UMGIN1, TLOUT1, MATBAC, TIPOSELEZIONE, BASE, ALT, PREDISP, PORT, TELAIO, TIPOPOTENZAVER, STAMPAVERIFICA, TRATINVERNO, VERIFICA, PORTATALIQVER, POTENZAVER, TGINVER, TGOUTVER, TLINVER, TLOUTVER, UMGINVER, UMGOUTVER, TEMPUSCITAFREDDAVER, BATTNUOVE, COSTRUTTORE, RISERVA1, RISERVA2, RISERVA3, RISERVA4, MODOCALCOLO, AUTOCOIL, NOEUROVENT, DIMFT, RESAMAX, DIMCOLL, AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS)
VALUES (NULL, 26, 945713, 4, 68.349999999999994, 7.8700000000000001, 999.66999999999996, 1, 0, 26, 50, 1, 0, 5010.3900000000003, 'P60 4R 600x390', 7, 12, 19.210000000000001, 69.709999999999994, 1, 2.5, 1, 0, 3, 0.78000000000000003, 2.5699999999999998, 1, 20, 0, 1.8999999999999999, 0.77000000000000002, 1, 208, 0, 'DN15', 2, 34.265999999999998, 999.44200000000001, 1, 0, 50, 12, 0, 0, 600, 390, 0, 2000, 0, 2, 0, 0, 0, 0, 0, 0, 0, 45, 40, 0, 0, 22, 1, 1, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 1, 0, -1, -1, -1, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945710, 26, '', 0);
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, CODICEVENT)
VALUES (945711, 26, 1, 50, 20, 6, 0, 2, 0, 0, 100, 0, 0, 1, 'FR 281 N1A');
-- 2026-47: Korvin KOR-030, 3000 m3/h supply and return, with its plate exchanger. As in the Korvin templates, the
-- supply filter before the exchanger and the extract filter and fan after it stand on the other level (TOPVV 1): the
-- extract ones on the return path, rated at the return flow.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR, LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO, NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT, LOCKED, STATUSIDUNIVOCO, ORIGINE, REMOTEANNO, REMOTEPROGR, NOMEFILE, IDAGENZIA, SERIEAG, PROGRS, BLOBNAME, RemoteOper, STAMPAPREZZI, STAMPADIAGRAMMA)
VALUES (27, '2026-12-18', 0, 'Fiera Impianti Pesaro', NULL, NULL, 'User', NULL, 2026, 47, NULL, '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', NULL, '30 giorni', 'Franco nostro stabilimento', 'Incluso', 0, 0, NULL, 'Centrale trattamento aria', 0, NULL, 0, '1.0.0', '1.0.0.0', '1.0.0.0', '0000', -1, 1, NULL, -1, -1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0);
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, CONSEGNA, PAGAMENTO, GARANZIA, TRASPORTO, IDValuta, cambio, Portata, NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip, NumeroMacchinaRip, siglaRip, Baserip, AltezzaRip, Alt1Rip, Base1Rip, Verticale, Zoomfactor, Rappyx, PrintScaledPrn, DrawXScaledPrn, MatInterno, MatEsterno, Isolante, SpessorePannelli, Costruzione, Viteria, Tamponamenti, Serie, Moltiplicatore, TESTORIGA, Velgas, VanoTecnico, Sconto, NMACCHINE, NOTE, LIBERO49, POSMACCHINA, ESECUZIONE, Basamento, latoispezione, latoattacchi, AUTOGIUNZIONE, matBacinella, NUMEROSERIE, LIBERO58, LIBERO59, STAMPABMP, MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6, LIBERO67, LIBERO68, LIBERO69, LIBERO70, MAXVELAIR, SpessViteria, TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA, UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR, CALCOLOPOST, CALCOLOREC, VERIFICAPOST, CALCOLOPOST2, TEMPPOST, POTPOST, TEMPPOST2, POTPOST2, VERIFICAFREDDA, TLINFREDDAVER, TLINCALDAVER, TEMPUSCITAFREDDAVER, CALCOLATRATTAMENTI, SpessViteriaInt, MISUREFISSATE, SERIEMAC, FUORITUTTO, FIANCO, SPESVITERIA, VERSIONE, CRITFILTRI, IMBALLAGGIO, LIBERO107, LIBERO108, LIBERO109, LIBERO110, LIBERO111, LIBERO112, LIBERO113, LIBERO114, MOLTSELL, ALTITUDINE, EUROVENT, TIPOSELFILTRI, ALTBASAMENTO, TIPOEURO, FILTRIMEDI, MATSERRANDE, INVERTIMANDATA, PREZZOPREC, DIMNOSTD, ASSEMBLEDUNIT, RICARICOCOMM, RICARICOSTOCK, MDPDEALER, RICARICOGABBIA, COSTOCOMMESSA, UTILE, BVANO, HVANO, LVANO, EXTRAYRIPRESA, NOMESERIEMAC, EXTRAINFOMAC1, EXTRAINFOMAC2, EXTRAINFOMAC3, EXTRAINFOMAC4, BASE2, ALTEZZA2, ECODESIGN, ECO_TIPOUTA, OTTIMIZZAHRIPRESA, DIAMRUOTA, LENMAXBAS, ACCHRH, DISTANZASOUND, MATPROFILOHB, ATMPRESSSTD, TIPODEALER, KPRICE, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA, TIPOMACTEMPLATE, MODULARE)
VALUES (27, 3, 27, '30 giorni', 'UTA Korvin', '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', 'Franco nostro stabilimento', 11, 1, 3000, 1003, 'KOR-030', 820, 570, 590, 590, 670, 1, 3, 3000, 1003, 'KOR-030', 820, 570, 590, 590, 0, 100, 1, 1, 0, 1, 1, 1, 101, 0, 1, 1, 10, 1, NULL, 2.3900000000000001, 0, 0, 1, NULL, NULL, 1, 0, 1, 1, 1, 1, 3, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2, 180, 32, 50, 3000, 26, 50, 0, -5, 80, 3000, 22, 50, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 45, 45, 0, 1, 174, 0, 10, 0, 0, 1, 5, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 1, 100, 0, 0, 1, 0, 5444, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 'Korvin', 0, 0, 0, 650, 820, 570, 0, 1, 0, 0, 0, '0000000000000000000000000000000000000000000000000000110000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', 1, 1, 101325, 0, 10, 8, 20, 50, 0, 1);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945810, 27, 10, 0, 0, 1, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945811, 27, 22, 1, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945812, 27, 27, 2, 1, NULL, NULL, NULL, NULL, 945811);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945813, 27, 27, 2, 1, NULL, NULL, NULL, NULL, 945811);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945814, 27, 27, 2, 1, NULL, NULL, NULL, NULL, 945811);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945815, 27, 3, 2, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945816, 27, 21, 3, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945817, 27, 10, 4, 0, 1, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945818, 27, 21, 5, 0, 1, NULL, -1, -1, NULL);
INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio)
VALUES (27, 945811, 384, 3138);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin, Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, TipoGlic, CIRCUITIDPMAX, TipoCircuiti, Condensa, RappST, NBatt, Spessore, Separatore, Collin, NCircuiti, Superficie, PORTATALIQKG, safety, TERMOSTATO, UMGIN1, TLOUT1, MATBAC, TIPOSELEZIONE, BASE, ALT, PREDISP, PORT, TELAIO, TIPOPOTENZAVER, STAMPAVERIFICA, TRATINVERNO, VERIFICA, PORTATALIQVER, POTENZAVER, TGINVER, TGOUTVER, TLINVER, TLOUTVER, UMGINVER, UMGOUTVER, TEMPUSCITAFREDDAVER, BATTNUOVE, COSTRUTTORE, RISERVA1, RISERVA2, RISERVA3, RISERVA4, MODOCALCOLO, AUTOCOIL, NOEUROVENT, DIMFT, RESAMAX, DIMCOLL, AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS)
VALUES (NULL, 27, 945815, 4, 79.510000000000005, 22.350000000000001, 1551.21, 1, 0, 26, 50, 1, 0, 7774.6700000000001, 'P60 4R 700x490', 7, 12, 19.260000000000002, 68.510000000000005, 1, 2.5, 1, 0, 3, 1.21, 2.8300000000000001, 1, 20, 0, 3.3399999999999999, 0.73999999999999999, 1, 208, 0, 'DN20', 2, 46.640000000000001, 1550.8510000000001, 1, 0, 50, 12, 0, 0, 700, 490, 0, 3000, 0, 2, 0, 0, 0, 0, 0, 0, 0, 45, 40, 0, 0, 22, 1, 1, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 1, 0, -1, -1, -1, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945810, 27, '', 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945817, 27, '', 0);
INSERT INTO SEZIONE_RECUP_STATICO (IDRECUPSTATICO, IDOFFERRIGHE, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, TEMPESPULSA, MINREND, URELESTERNA, URELESPULSA, LARGHBYPASS, VALIDO, TEMPUSCESPULSA, URUSCESPULSA, TEMPUSCESTERNA, URUSCESTERNA, VELESPULSA, DPESPULSA, VELESTERNA, DPESTERNA, RISERVA1, PESO, LUNGHEZZA, ALTEZZA, LUNGPIASTRA, LARGBYPASS, POTENZA, RISERVA2, RISERVA3, PREZZO, MODELLO, RENDIMENTO1, RENDIMENTO2, DPMAX, POS, lato, alt, SERIE, LATOEFF, ALTEFF, MARCA, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, NOEUROVENT, BYPASSDAMPERS, CALCESTIVO, STDDPFACTOR, QTA, DPNOM1, DPNOM2)
VALUES (NULL, 27, 945811, 3000, 3000, -5, 22, 55, 80, 50, 0, 1, 8.4800000000000004, 100, 11.99, 22, 1.53, 68, 1.53, 68, 62.939999999999998, 90, 700, 780, 700, 0, 17.16, NULL, NULL, 1549.52, 'GS-0780-0700', 62.939999999999998, 62.939999999999998, 250, 0, 780, 700, 0, 0, 0, 2, 32, 50, 26, 50, 1, 0, 0, 0, 1, 1, 70, 70);
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, CODICEVENT)
VALUES (945816, 27, 1, 50, 20, 6, 0, 2, 0, 0, 100, 0, 0, 1, 'FR 311 N1A');
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, CODICEVENT)
VALUES (945818, 27, 1, 150, 20, 6, 0, 2, 0, 0, 100, 0, 0, 1, 'FR 311 N1A');
-- The laboratory unit of offer 2026-2 (unit row 3, BRM-021, 2100 m3/h): its air treatments are calculated
-- (CALCOLATRATTAMENTI 1; winter outdoor air -5 C / 80 %, summer 32 C / 50 %, recirculation 20 C and 26 C at
-- 50 %), so that its printout can carry the psychrometric chart of its treatment; its drip trays are of
-- material 16, which the sample's translations name nowhere in a tray sentence.
UPDATE OFFERTE_RIGHE SET CALCOLATRATTAMENTI = 1, TEMPINVESTERNA = -5.0, UMINVESTERNA = 80.0, PORTINVESTERNA = 2100,
    TEMPINVRICIR = 20.0, UMINVRICIR = 50.0, PORTINVRICIR = 0, TEMPESTESTERNA = 32.0, UMESTESTERNA = 50.0,
    PORTESTESTERNA = 2100, TEMPESTRICIR = 26.0, UMESTRICIR = 50.0, PORTESTRICIR = 0, CALCOLOREC = 1, CALCOLOPOST = 1,
    matBacinella = 16
WHERE IDOfferRighe = 3;
-- Its first section, a calculated two-row heating water coil on the unit's coil face (600 x 390 mm, 2.49 m/s):
-- -5 C / 80 % to 22 C, water 50/40 C: 0.7 kg/s x 1.006 kJ/kg K x 27 K = 19.0 kW = 16340 kcal/h,
-- 19.0 / (4.19 x 10) = 0.45 kg/s = 1630 l/h of water.
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM)
VALUES (942501, 3, 4, 1, 0, 0, '', 0, NULL);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin,
    Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette,
    TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, NBatt, NCircuiti, BASE, ALT, PORT, BATTNUOVE, COSTRUTTORE,
    SELPOS, UMGIN1, TLOUT1, PORTATALIQKG)
VALUES (942501, 3, 942501, 2, 45.0, 14.5, 1630.0, 1, 0, -5.0,
    80.0, 1, 0, 16340.0, '2R-8C 600x390 2.5', 50.0, 40.0, 22.0, 12.2, 1, 2.5,
    1, 0, 0, 0.9, 2.49, 1, 8, 600, 390, 2100, 1, 1,
    0, 80.0, 40.0, 1628.0);

-- The offer of the second sample user, "Verdi" (2026-44, for his archive and the export of his offer): a
-- Pradel with "SXS mandata" and its filter, made by the program itself ("Start...", the silencer from the Pradel
-- accessories, every section calculated on its page, F3 and "Salva" by Verdi); the rows as the save wrote them
-- (tests/app/VerdiSampleOfferAppTest.cpp writes them again). Its offer and unit rows keep keys below offer 31's and
-- its sections keys below the lines' offers, so that new rows are numbered as before.
INSERT INTO OFFERTE (IDOffer, DataOfferta, IDCliente, Cliente, Riferimento, Attenzione, Oper, InCopia, ANNO, PROGR, LOCALITA, Consegna, Pagamento, Garanzia, Note, Validita, Trasporto, Imballo, AVVIAMENTO, TRASPORTOC, FAX, OGGETTO, NCOMMESSA, REVISIONE, ScontoCliente, EXEVER, PRZVER, MCHVER, CODAGENZIA, CODUTENTE, IDCLLTC, COMMESSAS, EXPORT, LOCKED, STATUSIDUNIVOCO, ORIGINE, REMOTEANNO, REMOTEPROGR, NOMEFILE, IDAGENZIA, SERIEAG, PROGRS, BLOBNAME, RemoteOper)
VALUES (28, '2026-12-19', 0, 'Studio Tecnico Marchetti', NULL, NULL, 'Verdi', NULL, 2026, 44, NULL, '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', NULL, '30 giorni', 'Franco nostro stabilimento', 'Incluso', 0, 0, NULL, 'Centrale trattamento aria', 0, NULL, 0, '1.0.0', '1.0.0.0', '1.0.0.0', '0000', -1, 1, NULL, -1, -1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO OFFERTE_RIGHE (IDOfferRighe, IDMacchina, IDOffer, VALIDITA, RIFERIMENTO, CONSEGNA, PAGAMENTO, GARANZIA, TRASPORTO, IDValuta, cambio, Portata, NumeroMacchina, sigla, Base, Altezza, Alt1, Base1, AltezzaMacchina, PosRipresa, IDAhuRip, Portatarip, NumeroMacchinaRip, siglaRip, Baserip, AltezzaRip, Alt1Rip, Base1Rip, Verticale, Zoomfactor, Rappyx, PrintScaledPrn, DrawXScaledPrn, MatInterno, MatEsterno, Isolante, SpessorePannelli, Costruzione, Viteria, Tamponamenti, Serie, Moltiplicatore, TESTORIGA, Velgas, VanoTecnico, Sconto, NMACCHINE, NOTE, LIBERO49, POSMACCHINA, ESECUZIONE, Basamento, latoispezione, latoattacchi, AUTOGIUNZIONE, matBacinella, NUMEROSERIE, LIBERO58, LIBERO59, STAMPABMP, MARCA1, MARCA2, MARCA3, MARCA4, MARCA5, MARCA6, LIBERO67, LIBERO68, LIBERO69, LIBERO70, MAXVELAIR, SpessViteria, TEMPESTESTERNA, UMESTESTERNA, PORTESTESTERNA, TEMPESTRICIR, UMESTRICIR, PORTESTRICIR, TEMPINVESTERNA, UMINVESTERNA, PORTINVESTERNA, TEMPINVRICIR, UMINVRICIR, PORTINVRICIR, CALCOLOPOST, CALCOLOREC, VERIFICAPOST, CALCOLOPOST2, TEMPPOST, POTPOST, TEMPPOST2, POTPOST2, VERIFICAFREDDA, TLINFREDDAVER, TLINCALDAVER, TEMPUSCITAFREDDAVER, CALCOLATRATTAMENTI, SpessViteriaInt, MISUREFISSATE, SERIEMAC, FUORITUTTO, FIANCO, SPESVITERIA, VERSIONE, CRITFILTRI, IMBALLAGGIO, LIBERO107, LIBERO108, LIBERO109, LIBERO110, LIBERO111, LIBERO112, LIBERO113, LIBERO114, MOLTSELL, ALTITUDINE, EUROVENT, TIPOSELFILTRI, ALTBASAMENTO, TIPOEURO, FILTRIMEDI, MATSERRANDE, INVERTIMANDATA, PREZZOPREC, DIMNOSTD, ASSEMBLEDUNIT, RICARICOCOMM, RICARICOSTOCK, MDPDEALER, RICARICOGABBIA, COSTOCOMMESSA, UTILE, BVANO, HVANO, LVANO, EXTRAYRIPRESA, NOMESERIEMAC, EXTRAINFOMAC1, EXTRAINFOMAC2, EXTRAINFOMAC3, EXTRAINFOMAC4, BASE2, ALTEZZA2, ECODESIGN, ECO_TIPOUTA, OTTIMIZZAHRIPRESA, DIAMRUOTA, LENMAXBAS, ACCHRH, DISTANZASOUND, MATPROFILOHB, ATMPRESSSTD, TIPODEALER, KPRICE, UMPORTATA, TIPOBATTERIA, TIPOBATTMACFREDDA, TIPOMACTEMPLATE, MODULARE)
VALUES (28, 2, 28, '30 giorni', 'UTA sala riunioni', '8-10 settimane dalla conferma d''ordine', 'Da concordare', '12 mesi dalla consegna', 'Franco nostro stabilimento', 11, 1, 2000, 902, 'PRA-021', 830, 720, 1300, 2600, 520, -1, 2, 2000, 902, 'PRA-021', 830, 720, 1300, 2600, 0, 100, 1, 1, 0, 1, 1, 1, 91, 0, 1, 1, 9, 1, NULL, 0.16, 0, 0, 1, NULL, NULL, 1, 0, 1, 1, 1, 1, 3, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2.7999999999999998, 136, 32, 50, 2000, 26, 50, 2000, -5, 80, 2000, 20, 50, 2000, 1, 1, 0, 0, 0, 0, 0, 0, 0, 45, 45, 0, 1, 130, 0, 9, 0, 0, 1, 5, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 1, 100, 0, 1, -1, 0, 2354, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 'Pradel', 0, 0, 0, 650, 720, 470, 0, 1, 0, 0, 0, '0001000000000000000000100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000', 1, 1, 101325, 0, 10, 8, 20, 50, 0, 0);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945530, 28, 10, 0, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945531, 28, 21, 1, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945532, 28, 24, 2, 0, 0, NULL, -1, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945533, 28, 3, 3, 0, 0, NULL, 3, -1, NULL);
INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE)
VALUES (945534, 28, 20, 4, 0, 0, NULL, 202, -1, NULL);
INSERT INTO SEZIONE_BATTERIE (ID, IDOffer, IDSezOfferta, Ranghi, DpAir, DpLiq, PortataLiq, TipoLiq, PercGlicole, Tgin, Umgin, TipoUmgin, TipoPortLiq, Potenza, DescrizioneBatteria, Tlin, Tlout, Tgout, Umgout, TipoBatt, PassoAlette, TipoTubo, TipoAletta, TipoPotenza, Velliq, Velgas, TipoGlic, CIRCUITIDPMAX, TipoCircuiti, Condensa, RappST, NBatt, Spessore, Separatore, Collin, NCircuiti, Superficie, PORTATALIQKG, safety, TERMOSTATO, UMGIN1, TLOUT1, MATBAC, TIPOSELEZIONE, BASE, ALT, PREDISP, PORT, TELAIO, TIPOPOTENZAVER, STAMPAVERIFICA, TRATINVERNO, VERIFICA, PORTATALIQVER, POTENZAVER, TGINVER, TGOUTVER, TLINVER, TLOUTVER, UMGINVER, UMGOUTVER, TEMPUSCITAFREDDAVER, BATTNUOVE, COSTRUTTORE, RISERVA1, RISERVA2, RISERVA3, RISERVA4, MODOCALCOLO, AUTOCOIL, NOEUROVENT, DIMFT, RESAMAX, DIMCOLL, AUTOPASSOALETTA, FUORITUTTOL, FUORITUTTOH, COLLMATERIALE, COLLDIREZIONE, COLLDIMENSIONE, SELPOS)
VALUES (NULL, 28, 945533, 4, 68.359999999999999, 7.8600000000000003, 999.57000000000005, 1, 0, 26, 50, 1, 0, 5010.1199999999999, NULL, 7, 12, 19.210000000000001, 69.709999999999994, 1, 2.5, 1, 0, 3, 0.78000000000000003, 2.5699999999999998, 1, 20, 0, 1.8999999999999999, 0.77000000000000002, 1, 208, 0, 'DN15', 2, 34.265999999999998, 999.33699999999999, 1, 0, 50, 12, 0, 0, 600, 390, 0, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45, 40, 0, 0, 22, 1, 1, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 1, 0, -1, -1, -1, 0, 0, 0);
INSERT INTO SEZIONE_FILTRI (IDSEZOFFERTA, IDOffer, Marca, EXTRAALTEZZA)
VALUES (945530, 28, '', 0);
INSERT INTO SEZIONE_SILENZIATORE (IDSEZOFFERTA, IDOffer, SELPOS)
VALUES (945534, 28, 1);
INSERT INTO SEZIONE_VENTILATORI (IDSEZOFFERTA, IDOFFERRIGHE, SELPOS, stautile, incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE)
VALUES (945531, 28, 1, 150, 20, 6, 0, 1, 0, 0, 100, 0, 0, 1);
