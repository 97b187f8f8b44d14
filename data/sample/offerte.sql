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
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie)
VALUES (2, 3, 2, '30 giorni', 'UTA aule', 11, 1.0, 3000, 103, 'BRM-030', 800, 550, 490, 700, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1),
       (3, 2, 3, '30 giorni', 'UTA laboratorio', 11, 1.0, 2100, 102, 'BRM-021', 700, 450, 390, 600, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1),
       (4, 5, 4, '30 giorni', 'UTA palestra', 11, 1.0, 6000, 105, 'BRM-060', 1050, 750, 690, 950, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1);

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
    TIPOMACTEMPLATE, MODULARE, MatInterno, MatEsterno, Isolante, SpessorePannelli, Serie)
VALUES (31, 3, 31, '30 giorni', 'UTA mensa', 11, 1.0, 3000, 103, 'BRM-030', 800, 550, 490, 700, 0, -1, -1, 0, -12, '',
    1, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1),
       (32, 2, 31, '30 giorni', 'UTA cucina', 11, 1.0, 2100, 102, 'BRM-021', 700, 450, 390, 600, 0, -1, -1, 0, -12, '',
    2, 1, 'Brenvik M', 8, 20, 50, 0, 0, 1, 1, 1, 11, 1);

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

-- The laboratory unit of offer 2026-2 (unit row 3, BRM-021, 2100 m3/h): its air treatments are calculated
-- (CALCOLATRATTAMENTI 1; winter outdoor air -5 C / 80 %, summer 32 C / 50 %, recirculation 20 C and 26 C at
-- 50 %), so that its printout can carry the psychrometric chart of its treatment; its drip trays are of
-- material 16, which the sample's translations name nowhere in a tray sentence.
UPDATE OFFERTE_RIGHE SET CALCOLATRATTAMENTI = 1, TEMPINVESTERNA = -5.0, UMINVESTERNA = 80.0, PORTINVESTERNA = 2100,
    TEMPINVRICIR = 20.0, UMINVRICIR = 50.0, PORTINVRICIR = 0, TEMPESTESTERNA = 32.0, UMESTESTERNA = 50.0,
    PORTESTESTERNA = 2100, TEMPESTRICIR = 26.0, UMESTRICIR = 50.0, PORTESTRICIR = 0, CALCOLOREC = 1, CALCOLOPOST = 1,
    matBacinella = 16
WHERE IDOfferRighe = 3;
-- Its one section, a calculated two-row heating water coil on the unit's coil face (600 x 390 mm, 2.49 m/s):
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
