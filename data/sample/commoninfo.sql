
-- Unit applications.
INSERT INTO [APPLICAZIONI UTA] (IDTIPO, IDDESCR, IDDESCRSTAMPA, ECODESIGN, ORDINE) VALUES
(1, 8001, 808001, 1, 1),
(2, 8002, 808002, 0, 2),
(3, 8003, 808003, 1, 3);

-- Air-flow units (TYPE 2); unit 8 (m3/h) is the default.
INSERT INTO [UNITA DI MISURA - DETAIL] (ID, UNIT, EquivalentValue, DECIMAL, [OFFSET], TYPE, UK) VALUES
 (8, 'm3/h', 0.000277777778, 0, 0, 2, 0),
 (45, 'l/s', 0.001, 0, 0, 2, 0),
 (46, 'm3/s', 1.0, 3, 0, 2, 0),
 (47, 'cfm', 0.000471947443, 0, 0, 2, 1);

-- Sample accessories: inspection door, inner lamp (check box), drip-tray material,
-- outdoor hood, a reserved accessory without local rows, special fan execution.
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(1, 10, 1, 0, 0, 0, NULL),
(1, 21, 1, 0, 0, 0, NULL),
(1, 24, 1, 0, 0, 0, NULL),
(1, 26, 1, 0, 0, 0, NULL),
(2, 10, 2, 0, 1, 1, NULL),
(2, 21, 2, 0, 1, 1, NULL),
(2, 24, 2, 0, 1, 1, NULL),
(2, 26, 2, 0, 1, 1, NULL),
(3, 24, 3, 1, 0, 0, NULL),
(4, 24, 4, 0, 0, 0, NULL),
(4, 26, 4, 0, 0, 0, NULL),
(5, 24, 5, 0, 0, 0, NULL),
(186, 21, 6, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(1, 1001, 1, 7001, 0, 1, NULL, '2', '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(1, 1002, 0, 7002, 0, 2, '2', NULL, 'PORTAISP', 15.0, -1, 1.0, 0, 0, NULL, NULL),
(1, 1003, 0, 7003, 0, 3, '2', NULL, 'PORTAOBLO', 20.0, -1, 2.0, 0, 0, NULL, NULL),
(2, 1004, 1, 7004, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(2, 1005, 0, 7005, 1, 2, NULL, NULL, 'LAMPADA', 10.0, -1, 0.0, 0, 0, NULL, NULL),
(3, 1006, 1, 7006, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(3, 1007, 0, 7007, 0, 2, NULL, NULL, '=@LEN@*0.05', 5.0, -1, 0.0, 0, 0, NULL, NULL),
(3, 1008, 0, 7008, 0, 3, NULL, NULL, 'BACALL', 5.0, -1, 0.0, 0, 0, NULL, NULL),
(4, 1009, 1, 7009, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(4, 1010, 0, 7010, 0, 2, NULL, '1;2', 'CUFFIAEST', 30.0, -1, 0.0, 0, 0, NULL, NULL),
(5, 1011, 1, 7011, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(5, 1012, 0, 7012, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(186, 499, 1, 7013, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(186, 500, 0, 7014, 0, 2, NULL, NULL, 'FANSPECIAL', 45.0, -1, 0.0, 0, 0, NULL, NULL);

-- Inspection section: door kind (46), inspection lamp (163), pressure-tight door (164).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(46, 26, 5, 0, 0, 0, NULL),
(163, 26, 6, 0, 0, 0, NULL),
(164, 26, 7, 0, 1, 1, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(46, 102, 1, 7460, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(46, 103, 0, 7461, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(46, 104, 0, 7462, 0, 3, NULL, NULL, 'PORTAOBLO', 20.0, -1, 0.0, 0, 0, NULL, NULL),
(163, 420, 1, 7463, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(163, 422, 0, 7464, 0, 2, NULL, NULL, 'LAMPADA', 10.0, -1, 0.0, 0, 0, NULL, NULL),
(163, 839, 0, 7465, 0, 3, NULL, NULL, 'LAMPADA', 10.0, -1, 0.0, 0, 0, NULL, NULL),
(163, 840, 0, 7466, 0, 4, NULL, NULL, 'LAMPADA', 12.0, -1, 0.0, 0, 0, NULL, NULL),
(164, 423, 1, 7467, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(164, 424, 0, 7468, 1, 2, NULL, NULL, '', 5.0, -1, 0.0, 0, 0, NULL, NULL);

-- Plenum sections (empty 16, balancing 24): inner lamp (161), inspection door (162),
-- length (166; VAL1 = the length in mm, 656 = the length stays as computed), upright
-- return plenum (234), drip trays (248), access door (250).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(166, 16, 10, 1, 0, 0, NULL),
(161, 16, 11, 0, 0, 0, NULL),
(162, 16, 12, 0, 0, 0, NULL),
(234, 16, 13, 0, 0, 0, NULL),
(248, 16, 14, 0, 0, 0, NULL),
(250, 16, 15, 0, 0, 0, NULL),
(166, 24, 10, 1, 0, 0, NULL),
(162, 24, 12, 0, 0, 0, NULL),
(248, 24, 14, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(161, 415, 1, 7700, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(161, 417, 0, 7701, 0, 2, NULL, NULL, 'LAMPADA', 10.0, -1, 0.0, 0, 0, NULL, NULL),
(161, 837, 0, 7702, 0, 3, NULL, NULL, 'LAMPADA', 10.0, -1, 0.0, 0, 0, NULL, NULL),
(161, 838, 0, 7703, 0, 4, NULL, NULL, 'LAMPADA', 12.0, -1, 0.0, 0, 0, NULL, NULL),
(162, 418, 1, 7704, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(162, 419, 0, 7705, 0, 2, NULL, NULL, 'PORTAISP', 15.0, -1, 0.0, 0, 0, NULL, NULL),
(166, 894, 0, 7706, 0, 1, NULL, NULL, '', 0.0, -1, 150.0, 0, 0, NULL, NULL),
(166, 895, 0, 7707, 0, 2, NULL, NULL, '', 0.0, -1, 200.0, 0, 0, NULL, NULL),
(166, 446, 0, 7708, 0, 3, NULL, NULL, '', 0.0, -1, 250.0, 0, 0, NULL, NULL),
(166, 652, 0, 7709, 0, 4, NULL, NULL, '', 0.0, -1, 300.0, 0, 0, NULL, NULL),
(166, 811, 0, 7710, 0, 5, NULL, NULL, '', 0.0, -1, 350.0, 0, 0, NULL, NULL),
(166, 447, 1, 7711, 0, 6, NULL, NULL, '', 0.0, -1, 500.0, 0, 0, NULL, NULL),
(166, 654, 0, 7712, 0, 7, NULL, NULL, '', 0.0, -1, 550.0, 0, 0, NULL, NULL),
(166, 655, 0, 7713, 0, 8, NULL, NULL, '', 0.0, -1, 700.0, 0, 0, NULL, NULL),
(166, 448, 0, 7714, 0, 9, NULL, NULL, '', 0.0, -1, 750.0, 0, 0, NULL, NULL),
(166, 449, 0, 7715, 0, 10, NULL, NULL, '', 0.0, -1, 1000.0, 0, 0, NULL, NULL),
(166, 653, 0, 7716, 0, 11, NULL, NULL, '', 0.0, -1, 1000.0, 0, 0, NULL, NULL),
(166, 450, 0, 7717, 0, 12, NULL, NULL, '', 0.0, -1, 1250.0, 0, 0, NULL, NULL),
(166, 883, 0, 7718, 0, 13, NULL, NULL, '', 0.0, -1, 1300.0, 0, 0, NULL, NULL),
(166, 656, 0, 7719, 0, 14, NULL, NULL, '', 0.0, -1, -1.0, 0, 0, NULL, NULL),
(234, 842, 1, 7720, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(234, 843, 0, 7721, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(234, 844, 0, 7722, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(248, 889, 1, 7723, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(248, 890, 0, 7724, 0, 2, NULL, NULL, 'BACALL', 5.0, -1, 0.0, 0, 0, NULL, NULL),
(250, 896, 1, 7725, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(250, 897, 0, 7726, 0, 2, NULL, NULL, 'PORTAISP', 15.0, -1, 0.0, 0, 0, NULL, NULL);

-- Position dimensions of the production drawing, per section block of the
-- Korvin's [CONFIGURAZIONE SEZIONI] rows: NOME the block, POSX the point's x
-- along the block (drawing units of the 1:10 section-block layout), POS the
-- point's number along the block, SERIE the chain line (0 every block, 1 the
-- fan and the cooling coil), LEN the block's length. The Pradel's rows are at
-- the end of the file.
INSERT INTO POSQUOTE (IDPOSQUOTA, NOME, POSX, POS, LEN, SERIE, SERIEMACCHINA) VALUES
(33, 'sintetico', 0.0, 0, 60.0, 0, 10),
(34, 'sintetico', 60.0, 1, 60.0, 0, 10),
(35, 'floscia', 0.0, 0, 60.0, 0, 10),
(36, 'floscia', 60.0, 1, 60.0, 0, 10),
(37, 'Vent1A', 0.0, 0, 60.0, 0, 10),
(38, 'Vent1A', 60.0, 1, 60.0, 0, 10),
(39, 'vuota500', 0.0, 0, 60.0, 0, 10),
(40, 'vuota500', 60.0, 1, 60.0, 0, 10),
(41, 'battFredda', 0.0, 0, 60.0, 0, 10),
(42, 'battFredda', 60.0, 1, 60.0, 0, 10),
(43, 'battCalda', 0.0, 0, 60.0, 0, 10),
(44, 'battCalda', 60.0, 1, 60.0, 0, 10),
(45, 'battElettrica', 0.0, 0, 60.0, 0, 10),
(46, 'battElettrica', 60.0, 1, 60.0, 0, 10),
(47, '1serr', 0.0, 0, 60.0, 0, 10),
(48, '1serr', 60.0, 1, 60.0, 0, 10),
(49, '2serr', 0.0, 0, 60.0, 0, 10),
(50, '2serr', 60.0, 1, 60.0, 0, 10),
(51, '3serr', 0.0, 0, 60.0, 0, 10),
(52, '3serr', 60.0, 1, 60.0, 0, 10),
(53, 'RecStatico', 0.0, 0, 60.0, 0, 10),
(54, 'RecStatico', 60.0, 1, 60.0, 0, 10),
(55, 'silenziatore', 0.0, 0, 60.0, 0, 10),
(56, 'silenziatore', 60.0, 1, 60.0, 0, 10),
(57, 'custom', 0.0, 0, 60.0, 0, 10),
(58, 'custom', 60.0, 1, 60.0, 0, 10),
(59, 'Vent1A', 15.0, 0, 60.0, 1, 10),
(60, 'Vent1A', 45.0, 1, 60.0, 1, 10),
(61, 'battFredda', 15.0, 0, 60.0, 1, 10),
(62, 'battFredda', 45.0, 1, 60.0, 1, 10);

-- Filter sections: cell filter (10) class on accessory 1 beside the door values (each shown
-- only on its own sections), cell depth, prefilter, frame material, prefilter depth, flat
-- construction; bag filter (11) class, frames in the base frame, prefilter kind.
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(209, 10, 10, 0, 0, 0, NULL),
(228, 10, 11, 0, 0, 0, NULL),
(229, 10, 12, 0, 0, 0, NULL),
(230, 10, 13, 0, 0, 0, NULL),
(231, 10, 14, 0, 0, 0, NULL),
(6, 11, 10, 1, 0, 0, NULL),
(188, 11, 11, 0, 0, 0, NULL),
(216, 11, 12, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(1, 1, 0, 7801, 0, 4, NULL, NULL, '', 0.0, -1, 6.0, 0, -5, NULL, NULL),
(1, 577, 0, 7802, 0, 5, NULL, NULL, '', 0.0, -1, 5.0, 0, -5, NULL, NULL),
(1, 3, 0, 7803, 0, 6, NULL, NULL, '', 0.0, -1, 7.0, 0, -5, NULL, NULL),
(1, 566, 0, 7804, 0, 7, NULL, NULL, '', 0.0, -1, 2.0, 0, -5, NULL, NULL),
(1, 567, 0, 7805, 0, 8, NULL, NULL, '', 0.0, -1, 8.0, 0, -5, NULL, NULL),
(1, 568, 0, 7806, 0, 9, NULL, NULL, '', 0.0, -1, 3.0, 0, -5, NULL, NULL),
(1, 569, 0, 7807, 0, 10, NULL, NULL, '', 0.0, -1, 4.0, 0, -5, NULL, NULL),
(1, 570, 0, 7808, 0, 11, NULL, NULL, '', 0.0, -1, 9.0, 0, -5, NULL, NULL),
(209, 571, 1, 7810, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(209, 572, 0, 7811, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL),
(228, 746, 1, 7812, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(228, 745, 0, 7813, 0, 2, NULL, NULL, '', 0.0, -1, 6.0, 0, -5, NULL, NULL),
(228, 800, 0, 7814, 0, 3, NULL, NULL, '', 0.0, -1, 5.0, 0, -5, NULL, NULL),
(229, 801, 1, 7815, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(229, 802, 0, 7816, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(229, 803, 0, 7817, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(230, 804, 1, 7818, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(230, 805, 0, 7819, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL),
(231, 806, 1, 7820, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(231, 807, 0, 7821, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(6, 14, 0, 7830, 0, 1, NULL, NULL, '', 0.0, -1, 2.0, 0, 311, NULL, NULL),
(6, 522, 0, 7831, 0, 2, NULL, NULL, '', 0.0, -1, 8.0, 0, 312, NULL, NULL),
(6, 15, 1, 7832, 0, 3, NULL, NULL, '', 0.0, -1, 3.0, 0, 313, NULL, NULL),
(6, 648, 0, 7833, 0, 4, NULL, NULL, '', 0.0, -1, 4.0, 0, 314, NULL, NULL),
(6, 16, 0, 7834, 0, 5, NULL, NULL, '', 0.0, -1, 9.0, 0, 315, NULL, NULL),
(188, 502, 1, 7835, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(188, 504, 0, 7836, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(216, 3210, 1, 7837, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(216, 3211, 0, 7838, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL);
-- Fan section: impeller and drive (51), motor execution (54), belt kind (124), inverter (183).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(51, 21, 7, 1, 0, 0, NULL),
(54, 21, 8, 1, 0, 0, NULL),
(124, 21, 9, 0, 0, 0, NULL),
(183, 21, 10, 1, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(51, 146, 1, 7510, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(51, 147, 0, 7511, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(51, 508, 0, 7512, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(51, 507, 0, 7513, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(54, 154, 1, 7514, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(54, 153, 0, 7515, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(124, 321, 1, 7516, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(124, 322, 0, 7517, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(183, 486, 1, 7518, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(183, 487, 0, 7519, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(183, 595, 0, 7520, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Plate heat-exchanger section: the cell filter built into the module on the outdoor-air side (204: 553 none,
-- 552 fitted; VAL2 0: the filter's drop is its cells' clean drop from the filter catalogue).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(204, 22, 1, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(204, 553, 1, 7553, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(204, 552, 0, 7552, 0, 2, NULL, NULL, '', 20.0, -1, 0.0, 0, 0, NULL, NULL);
-- Accessories of the electric heater (5) and of the mixing boxes (6, 7, 8 and the first partner 28).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(383, 5, 1, 0, 0, 0, NULL),
(21, 6, 1, 0, 0, 0, NULL),
(21, 7, 1, 0, 0, 0, NULL),
(22, 6, 2, 0, 0, 0, NULL),
(22, 7, 2, 0, 0, 0, NULL),
(24, 6, 3, 0, 0, 0, NULL),
(24, 7, 3, 0, 0, 0, NULL),
(26, 6, 4, 0, 0, 0, NULL),
(26, 7, 4, 0, 0, 0, NULL),
(220, 6, 5, 0, 0, 0, NULL),
(220, 7, 5, 0, 0, 0, NULL),
(217, 6, 6, 0, 0, 0, NULL),
(217, 7, 6, 0, 0, 0, NULL),
(38, 8, 1, 0, 0, 0, NULL),
(41, 8, 2, 0, 0, 0, NULL),
(181, 8, 3, 0, 0, 0, NULL),
(125, 8, 4, 0, 0, 0, NULL),
(221, 8, 5, 0, 0, 0, NULL),
(218, 8, 6, 0, 0, 0, NULL),
(45, 28, 1, 0, 0, 0, NULL),
(126, 28, 2, 0, 0, 0, NULL),
(223, 28, 3, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(383, 3135, 1, 7900, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, -1, NULL, NULL),
(383, 3136, 0, 7901, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(383, 3137, 0, 7902, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(21, 51, 1, 7903, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(21, 52, 0, 7904, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(22, 54, 1, 7905, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(22, 53, 0, 7906, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(24, 56, 1, 7907, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(24, 425, 0, 7908, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(26, 63, 1, 7909, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(26, 61, 0, 7910, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(26, 62, 0, 7911, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(220, 628, 1, 7912, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(220, 627, 0, 7913, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(220, 642, 0, 7914, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(217, 622, 1, 7915, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(217, 621, 0, 7916, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(38, 88, 1, 7905, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(38, 87, 0, 7906, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(41, 229, 1, 7909, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(41, 93, 0, 7910, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(41, 94, 0, 7911, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(181, 482, 1, 7903, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(181, 483, 0, 7904, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(125, 325, 1, 7907, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(125, 327, 0, 7908, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(221, 630, 1, 7912, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(221, 629, 0, 7913, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(221, 643, 0, 7914, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(218, 624, 1, 7915, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(218, 623, 0, 7916, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(45, 101, 1, 7917, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(45, 307, 0, 7918, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(126, 330, 1, 7907, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(126, 329, 0, 7908, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(223, 645, 1, 7912, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(223, 633, 0, 7913, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(223, 634, 0, 7914, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Accessories of the plate heat exchanger (22) and of the dampers of its module (27 the two end dampers,
-- 30 the middle damper). Accessory 186 (two exchangers in series) keeps its default 499 on the plate:
-- its values carry the fan section's texts in this installation.
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(86, 22, 1, 0, 0, 0, NULL),
(87, 22, 2, 0, 0, 0, NULL),
(88, 22, 3, 0, 0, 0, NULL),
(89, 22, 4, 0, 0, 0, NULL),
(152, 22, 5, 0, 0, 0, NULL),
(153, 22, 6, 0, 0, 0, NULL),
(154, 22, 7, 0, 0, 0, NULL),
(155, 22, 8, 0, 0, 0, NULL),
(156, 22, 9, 0, 0, 0, NULL),
(237, 22, 10, 0, 0, 0, NULL),
(244, 22, 11, 0, 0, 0, NULL),
(253, 22, 12, 0, 0, 0, NULL),
(355, 22, 13, 0, 0, 0, NULL),
(382, 22, 14, 0, 0, 0, NULL),
(384, 22, 15, 0, 0, 0, NULL),
(385, 22, 16, 0, 0, 0, NULL),
(91, 27, 17, 0, 0, 0, NULL),
(92, 27, 18, 0, 0, 0, NULL),
(157, 27, 19, 0, 0, 0, NULL),
(182, 27, 20, 0, 0, 0, NULL),
(219, 27, 21, 0, 0, 0, NULL),
(222, 27, 22, 0, 0, 0, NULL),
(226, 27, 23, 0, 0, 0, NULL),
(252, 27, 24, 0, 0, 0, NULL),
(290, 27, 25, 0, 0, 0, NULL),
(378, 27, 26, 0, 0, 0, NULL),
(121, 30, 27, 0, 0, 0, NULL),
(158, 30, 28, 0, 0, 0, NULL),
(224, 30, 29, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(86, 230, 1, 76200, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(86, 231, 0, 76201, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(87, 232, 1, 76202, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(87, 233, 0, 76203, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(88, 234, 1, 76204, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(88, 235, 0, 76205, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(89, 236, 1, 76206, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(89, 237, 0, 76207, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(152, 392, 1, 76208, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(152, 393, 0, 76209, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(152, 394, 0, 76210, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(153, 395, 1, 76211, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(153, 396, 0, 76212, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(153, 432, 0, 76213, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(153, 616, 0, 76214, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(154, 398, 1, 76215, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(154, 400, 0, 76216, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(154, 831, 0, 76217, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(154, 832, 0, 76218, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(155, 401, 1, 76219, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(155, 402, 0, 76220, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(156, 403, 1, 76221, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(156, 404, 0, 76222, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(237, 849, 1, 76223, 0, 1, NULL, NULL, '', 0.0, -1, 4.0, 0, 0, NULL, NULL),
(237, 850, 0, 76224, 0, 2, NULL, NULL, '', 0.0, -1, 2.0, 0, 0, NULL, NULL),
(237, 851, 0, 76225, 0, 3, NULL, NULL, '', 0.0, -1, 2.0, 0, 0, NULL, NULL),
(237, 852, 0, 76226, 0, 4, NULL, NULL, '', 0.0, -1, 5.0, 0, 0, NULL, NULL),
(237, 853, 0, 76227, 0, 5, NULL, NULL, '', 0.0, -1, 6.0, 0, 0, NULL, NULL),
(237, 854, 0, 76228, 0, 6, NULL, NULL, '', 0.0, -1, 7.0, 0, 0, NULL, NULL),
(237, 855, 0, 76229, 0, 7, NULL, NULL, '', 0.0, -1, 8.0, 0, 0, NULL, NULL),
(237, 856, 0, 76230, 0, 8, NULL, NULL, '', 0.0, -1, 9.0, 0, 0, NULL, NULL),
(237, 857, 0, 76231, 0, 9, NULL, NULL, '', 0.0, -1, 3.0, 0, 0, NULL, NULL),
(244, 881, 1, 76232, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(244, 882, 0, 76233, 0, 2, NULL, NULL, '', 0.0, -1, 234.0, 0, 0, NULL, NULL),
(253, 909, 1, 76234, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(253, 910, 0, 76235, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(355, 3016, 1, 76236, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(355, 3015, 0, 76237, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(382, 3140, 1, 76238, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(382, 3134, 0, 76239, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(384, 3139, 1, 76240, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(384, 3138, 0, 76241, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(385, 690, 1, 76242, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(385, 691, 0, 76243, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(91, 243, 1, 76244, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(91, 242, 0, 76245, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(92, 245, 1, 76246, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(92, 244, 0, 76247, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(157, 406, 1, 76248, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(157, 405, 0, 76249, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(182, 484, 1, 76250, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(182, 494, 0, 76251, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(182, 485, 0, 76252, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(219, 626, 1, 76253, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(219, 625, 0, 76254, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(222, 632, 1, 76255, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(222, 631, 0, 76256, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(222, 644, 0, 76257, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(226, 639, 1, 76258, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(226, 640, 0, 76259, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(226, 641, 0, 76260, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(252, 903, 1, 76261, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(252, 904, 0, 76262, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(290, 2032, 1, 76263, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(290, 2031, 0, 76264, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(378, 3120, 1, 76265, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(378, 3121, 0, 76266, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(121, 317, 1, 76267, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(121, 316, 0, 76268, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(158, 408, 1, 76269, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(158, 407, 0, 76270, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(224, 636, 1, 76271, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(224, 635, 0, 76272, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(224, 646, 0, 76273, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Filter sections: cell and bag filter (12) filter fitted, class, prefilter, prefilter depth, frame
-- material, frames in the base frame; absolute filter (13) frame kind, class (H10-H14), frame material
-- with the DOP frames; activated-carbon filter (9) filter fitted, element kind, frame material, prefilter,
-- prefilter depth, frames in the base frame. VAL1 = class code or catalogue type, VAL3 = frame material or
-- drop key (-5: the catalogue's drop).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(7, 12, 10, 0, 0, 0, NULL),
(11, 12, 11, 0, 0, 0, NULL),
(8, 12, 12, 0, 0, 0, NULL),
(210, 12, 13, 0, 0, 0, NULL),
(10, 12, 14, 0, 0, 0, NULL),
(189, 12, 15, 0, 0, 0, NULL),
(12, 13, 10, 0, 0, 0, NULL),
(13, 13, 11, 0, 0, 0, NULL),
(14, 13, 12, 0, 0, 0, NULL),
(16, 9, 10, 0, 0, 0, NULL),
(17, 9, 11, 0, 0, 0, NULL),
(18, 9, 12, 0, 0, 0, NULL),
(192, 9, 13, 0, 0, 0, NULL),
(211, 9, 14, 0, 0, 0, NULL),
(202, 9, 15, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(7, 18, 1, 7840, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(7, 17, 0, 7841, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(11, 651, 0, 7842, 0, 1, NULL, NULL, '', 0.0, -1, 2.0, 0, -5, NULL, NULL),
(11, 26, 0, 7843, 0, 2, NULL, NULL, '', 0.0, -1, 8.0, 0, -5, NULL, NULL),
(11, 27, 1, 7844, 0, 3, NULL, NULL, '', 0.0, -1, 3.0, 0, -5, NULL, NULL),
(11, 28, 0, 7845, 0, 4, NULL, NULL, '', 0.0, -1, 4.0, 0, -5, NULL, NULL),
(11, 29, 0, 7846, 0, 5, NULL, NULL, '', 0.0, -1, 9.0, 0, -5, NULL, NULL),
(11, 579, 0, 7847, 0, 6, NULL, NULL, '', 0.0, -1, 10.0, 0, -5, NULL, NULL),
(8, 20, 1, 7848, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(8, 19, 0, 7849, 0, 2, NULL, NULL, '', 0.0, -1, 6.0, 0, -5, NULL, NULL),
(8, 578, 0, 7850, 0, 3, NULL, NULL, '', 0.0, -1, 5.0, 0, -5, NULL, NULL),
(210, 3250, 1, 7851, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(210, 3251, 0, 7852, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL),
(10, 24, 1, 7853, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(10, 25, 0, 7854, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(10, 23, 0, 7855, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(189, 505, 1, 7856, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(189, 506, 0, 7857, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(12, 31, 1, 7858, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(12, 30, 0, 7859, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(13, 32, 0, 7860, 0, 1, NULL, NULL, '', 0.0, -1, 10.0, 0, -5, NULL, NULL),
(13, 1015, 0, 7861, 0, 2, NULL, NULL, '', 0.0, -1, 11.0, 0, -5, NULL, NULL),
(13, 576, 0, 7862, 0, 3, NULL, NULL, '', 0.0, -1, 12.0, 0, -5, NULL, NULL),
(13, 33, 1, 7863, 0, 4, NULL, NULL, '', 0.0, -1, 13.0, 0, -5, NULL, NULL),
(13, 534, 0, 7864, 0, 5, NULL, NULL, '', 0.0, -1, 14.0, 0, -5, NULL, NULL),
(14, 34, 1, 7865, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(14, 35, 0, 7866, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(14, 36, 0, 7867, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(14, 37, 0, 7868, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(14, 38, 0, 7869, 0, 5, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(14, 39, 0, 7870, 0, 6, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(16, 43, 1, 7871, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(16, 42, 0, 7872, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(17, 44, 1, 7873, 0, 1, NULL, NULL, '', 0.0, -1, 14.0, 0, -5, NULL, NULL),
(17, 45, 0, 7874, 0, 2, NULL, NULL, '', 0.0, -1, 15.0, 0, -5, NULL, NULL),
(17, 440, 0, 7875, 0, 3, NULL, NULL, '', 0.0, -1, 15.0, 0, -5, NULL, NULL),
(18, 46, 1, 7876, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(18, 47, 0, 7877, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 1, NULL, NULL),
(18, 527, 0, 7878, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 2, NULL, NULL),
(192, 510, 1, 7879, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(192, 511, 0, 7880, 0, 2, NULL, NULL, '', 0.0, -1, 6.0, 0, -5, NULL, NULL),
(192, 586, 0, 7881, 0, 3, NULL, NULL, '', 0.0, -1, 5.0, 0, -5, NULL, NULL),
(211, 3252, 1, 7882, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(211, 3253, 0, 7883, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL),
(202, 548, 1, 7884, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(202, 549, 0, 7885, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Silencer (20): baffle length (83; VAL1 mm, VAL3 length code), baffle thickness (233; VAL1 mm, VAL3
-- thickness code), fill (84), protective film (85), frame (241). Custom section (43): class (266),
-- execution (267), drip tray (268).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(83, 20, 10, 0, 0, 0, NULL),
(233, 20, 11, 0, 0, 0, NULL),
(84, 20, 12, 0, 0, 0, NULL),
(85, 20, 13, 0, 0, 0, NULL),
(241, 20, 14, 0, 0, 0, NULL),
(266, 43, 10, 0, 0, 0, NULL),
(267, 43, 11, 0, 0, 0, NULL),
(268, 43, 12, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(83, 224, 0, 7950, 0, 1, NULL, NULL, '', 0.0, -1, 600.0, 0, 1, NULL, NULL),
(83, 606, 1, 7951, 0, 2, NULL, NULL, '', 0.0, -1, 1000.0, 0, 2, NULL, NULL),
(83, 226, 0, 7952, 0, 3, NULL, NULL, '', 0.0, -1, 1200.0, 0, 3, NULL, NULL),
(83, 441, 0, 7953, 0, 4, NULL, NULL, '', 0.0, -1, 1500.0, 0, 4, NULL, NULL),
(233, 3133, 0, 7954, 0, 1, NULL, NULL, '', 0.0, -1, 150.0, 0, 5, NULL, NULL),
(233, 815, 1, 7955, 0, 2, NULL, NULL, '', 0.0, -1, 200.0, 0, 6, NULL, NULL),
(233, 957, 0, 7956, 0, 3, NULL, NULL, '', 0.0, -1, 230.0, 0, 7, NULL, NULL),
(233, 958, 0, 7957, 0, 4, NULL, NULL, '', 0.0, -1, 300.0, 0, 8, NULL, NULL),
(233, 3132, 0, 7958, 0, 5, NULL, NULL, '', 0.0, -1, 400.0, 0, 9, NULL, NULL),
(84, 227, 1, 7959, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(84, 228, 0, 7960, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(84, 869, 0, 7961, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(84, 870, 0, 7962, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(85, 255, 1, 7963, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(85, 256, 0, 7964, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(241, 874, 1, 7965, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(241, 873, 0, 7966, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(266, 963, 1, 7967, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(266, 965, 0, 7968, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(266, 968, 0, 7969, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(267, 966, 1, 7970, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(267, 967, 0, 7971, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(268, 969, 1, 7972, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(268, 970, 0, 7973, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Steam humidifier section (17): supply kind (78: 471 producers, 210 mains steam, 509 high-pressure
-- water, 209 description only), droplet separator (80: 565 none; VAL1 thickness mm, VAL2 pressure-drop
-- key, IDDESCRDB its report text), length (243: VAL1 length, VAL2 added with a separator, mm),
-- producer range (292: 2061 the special range), control (146) and door (97: 264 no door drawn).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(78, 17, 1, 1, 0, 0, NULL),
(80, 17, 2, 1, 0, 0, NULL),
(243, 17, 3, 0, 0, 0, NULL),
(292, 17, 4, 0, 0, 0, NULL),
(146, 17, 5, 0, 0, 0, NULL),
(97, 17, 6, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(78, 471, 1, 55801, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(78, 210, 0, 55802, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(78, 509, 0, 55803, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(78, 209, 0, 55804, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(80, 565, 0, 55805, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(80, 214, 1, 55806, 0, 2, NULL, NULL, '', 1.5, 100205, 100.0, 0, 0, NULL, NULL),
(80, 216, 0, 55807, 0, 3, NULL, NULL, '', 1.5, 100200, 100.0, 97, 0, NULL, NULL),
(80, 215, 0, 55808, 0, 4, NULL, NULL, '', 1.5, 100211, 100.0, 97, 0, NULL, NULL),
(243, 1093, 1, 55809, 0, 1, NULL, NULL, '', 0.0, -1, 900.0, 300.0, 0, NULL, NULL),
(243, 1094, 0, 55810, 0, 2, NULL, NULL, '', 0.0, -1, 1200.0, 300.0, 0, NULL, NULL),
(292, 2060, 1, 55811, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(292, 2061, 0, 55812, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(146, 379, 1, 55813, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(146, 829, 0, 55814, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(146, 830, 0, 55815, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(97, 265, 1, 55816, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(97, 264, 0, 55817, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Accessories of the rotary wheel (23): matrix, drive, rotor kind, purge sector, arrangement, built-in
-- filter and its class, wave height (HOVAL), housing (KLINGENBURG, VAL1 the housing code) and filter cells.
-- The dampers of its module are those of the plate's module (27, 30).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(168, 23, 1, 0, 0, 0, NULL),
(169, 23, 2, 0, 0, 0, NULL),
(171, 23, 3, 0, 0, 0, NULL),
(174, 23, 4, 0, 0, 0, NULL),
(196, 23, 5, 0, 0, 0, NULL),
(197, 23, 6, 0, 0, 0, NULL),
(238, 23, 7, 0, 0, 0, NULL),
(289, 23, 8, 0, 0, 0, NULL),
(295, 23, 9, 0, 0, 0, NULL),
(398, 23, 10, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(168, 453, 1, 76300, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(168, 454, 0, 76301, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(169, 455, 1, 76302, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(169, 456, 0, 76303, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(171, 459, 1, 76304, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(171, 460, 0, 76305, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(171, 610, 0, 76306, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(174, 467, 1, 76307, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(174, 468, 0, 76308, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(196, 523, 1, 76309, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(196, 524, 0, 76310, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(197, 526, 1, 76311, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(197, 525, 0, 76312, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(238, 858, 1, 76313, 0, 1, NULL, NULL, '', 0.0, -1, 4.0, 0, 0, NULL, NULL),
(238, 859, 0, 76314, 0, 2, NULL, NULL, '', 0.0, -1, 2.0, 0, 0, NULL, NULL),
(238, 860, 0, 76315, 0, 3, NULL, NULL, '', 0.0, -1, 2.0, 0, 0, NULL, NULL),
(238, 861, 0, 76316, 0, 4, NULL, NULL, '', 0.0, -1, 5.0, 0, 0, NULL, NULL),
(238, 862, 0, 76317, 0, 5, NULL, NULL, '', 0.0, -1, 6.0, 0, 0, NULL, NULL),
(238, 863, 0, 76318, 0, 6, NULL, NULL, '', 0.0, -1, 7.0, 0, 0, NULL, NULL),
(238, 864, 0, 76319, 0, 7, NULL, NULL, '', 0.0, -1, 8.0, 0, 0, NULL, NULL),
(238, 865, 0, 76320, 0, 8, NULL, NULL, '', 0.0, -1, 9.0, 0, 0, NULL, NULL),
(238, 866, 0, 76321, 0, 9, NULL, NULL, '', 0.0, -1, 3.0, 0, 0, NULL, NULL),
(289, 2026, 1, 76322, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(289, 2027, 0, 76323, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(289, 2028, 0, 76324, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(289, 2029, 0, 76325, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(289, 2030, 0, 76326, 0, 5, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(295, 2100, 1, 76327, 0, 1, NULL, NULL, '', 0.0, -1, 3.0, 0, 0, NULL, NULL),
(295, 2101, 0, 76328, 0, 2, NULL, NULL, '', 0.0, -1, 4.0, 0, 0, NULL, NULL),
(398, 692, 1, 76329, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(398, 693, 0, 76330, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Evaporative pack humidifier (18): water supply (66: 180 pump, 179 once-through), droplet separator
-- (68: 902 none, 956 the pack program's eliminator; VAL1 thickness mm, VAL3 its report text), pack depth
-- (118), picture (101: 272 hidden) and report texts (150).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(66, 18, 1, 1, 0, 0, NULL),
(68, 18, 2, 1, 0, 0, NULL),
(118, 18, 3, 0, 0, 0, NULL),
(101, 18, 4, 0, 0, 0, NULL),
(150, 18, 5, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(66, 180, 1, 956001, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(66, 179, 0, 956002, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(68, 604, 1, 956003, 0, 1, NULL, NULL, '', 1.5, 100205, 100.0, 0, 100205, NULL, NULL),
(68, 185, 0, 956004, 0, 2, NULL, NULL, '', 1.5, 100211, 100.0, 0, 100211, NULL, NULL),
(68, 186, 0, 956005, 0, 3, NULL, NULL, '', 1.5, 100200, 100.0, 0, 100200, NULL, NULL),
(68, 956, 0, 956006, 0, 4, NULL, NULL, '', 1.5, 956090, 100.0, 0, 956090, NULL, NULL),
(68, 902, 0, 956007, 0, 5, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 308, 1, 956008, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 594, 0, 956009, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 309, 0, 956010, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 689, 0, 956011, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 2057, 0, 956012, 0, 5, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(118, 2058, 0, 956013, 0, 6, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(101, 273, 1, 956014, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(101, 272, 0, 956015, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(150, 389, 1, 956016, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(150, 387, 0, 956017, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(150, 388, 0, 956018, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Spray-nozzle humidifier (19): water supply (71: 193 pump, 192 once-through), droplet separators (73 and
-- the second 227; VAL1 length mm, VAL2 pressure-drop key, VAL3 report text), nozzle execution (165: VAL1
-- the section length), racks (214: 599 the second picture), picture (99: 268 hidden), report texts (148).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(71, 19, 1, 1, 0, 0, NULL),
(73, 19, 2, 1, 0, 0, NULL),
(227, 19, 3, 0, 0, 0, NULL),
(165, 19, 4, 0, 0, 0, NULL),
(214, 19, 5, 0, 0, 0, NULL),
(99, 19, 6, 0, 0, 0, NULL),
(148, 19, 7, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(71, 193, 1, 956020, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(71, 192, 0, 956021, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(73, 197, 1, 956022, 0, 1, NULL, NULL, '', 1.5, 100205, 170.0, 99, 100205, NULL, NULL),
(73, 198, 0, 956023, 0, 2, NULL, NULL, '', 1.5, 100211, 170.0, 97, 100211, NULL, NULL),
(73, 199, 0, 956024, 0, 3, NULL, NULL, '', 1.5, 100200, 170.0, 97, 100200, NULL, NULL),
(73, 200, 0, 956025, 0, 4, NULL, NULL, '', 1.5, 100210, 200.0, 98, 100210, NULL, NULL),
(227, 741, 1, 956026, 0, 1, NULL, NULL, '', 0.0, 956091, 0.0, 97, 956091, NULL, NULL),
(227, 737, 0, 956027, 0, 2, NULL, NULL, '', 0.0, 956092, 0.0, 99, 956092, NULL, NULL),
(165, 444, 1, 956028, 0, 1, NULL, NULL, '', 0.0, -1, 1500.0, 0, 0, NULL, NULL),
(165, 445, 0, 956029, 0, 2, NULL, NULL, '', 0.0, -1, 2000.0, 0, 0, NULL, NULL),
(214, 956030, 1, 956030, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(214, 599, 0, 956031, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(99, 269, 1, 956032, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(99, 268, 0, 956033, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(148, 384, 1, 956034, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(148, 827, 0, 956035, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(148, 828, 0, 956036, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Evaporative packs of the pack table: the largest pack that fits the supply branch (A width, B height, mm),
-- lengths and weights by depth (65 = 100 mm, 85 = 200 mm, 95 = 300 mm), whole and half cells.
INSERT INTO MUNTERS (IDMUNTERS, CODICEDIM, A, B, LEN65, LEN85, LEN95, PESO65, PESO85, PESO95, NCELLEINT, NCELLEMEZZE) VALUES
(1, '0600x0400', 600, 400, 400, 500, 600, 11, 14, 17, 0, 1),
(2, '0700x0450', 700, 450, 400, 500, 600, 12, 16, 21, 0, 1),
(3, '0800x0550', 800, 550, 400, 500, 600, 15, 21, 27, 0, 1),
(4, '0900x0650', 900, 650, 400, 500, 600, 19, 27, 35, 0, 1),
(5, '1050x0750', 1050, 750, 400, 500, 600, 24, 36, 47, 1, 1),
(6, '1200x0900', 1200, 900, 400, 500, 600, 33, 49, 65, 1, 1),
(7, '1450x1050', 1450, 1050, 400, 500, 600, 45, 69, 92, 2, 2),
(8, '1700x1200', 1700, 1200, 400, 500, 600, 61, 93, 125, 2, 4),
(9, '2000x1400', 2000, 1400, 400, 500, 600, 84, 129, 174, 6, 0),
(10, '2350x1650', 2350, 1650, 400, 500, 600, 117, 182, 246, 6, 6),
(11, '2750x1900', 2750, 1900, 400, 500, 600, 160, 249, 337, 12, 0),
(12, '3200x2200', 3200, 2200, 400, 500, 600, 218, 340, 462, 15, 5);
-- Gas burners from 30 to 600 kW; the two smallest are not made modulating, the three largest not one-stage.
INSERT INTO [BRUCIATORI RIELLO] (IDBRUCIATORE, MODELLO, POTENZA, BASE, ALTEZZA, LUNGHEZZA, SCARICOFUMI, PESO,
    MONOSTADIO, BISTADIO, MODULANTE, TAGLIABRUCIATORE, TELAIO, XSCARICOFUMI, YSCARICOFUMI, BASX1, BASX2,
    LENCADBLOCK, SPESSPIASTRA, POSXFUMICAD, POSYFUMICAD, DIAMFUMICAD, BASECADBLOCK, PDNOM, PORTNOM) VALUES
(954001, 'GG 30', 30, 500, 400, 600, 100, 45, 1, 1, 0, 1, 'TGG1', 300, 200, 100, 100, 600, 10, 200, 200, 100, 500, 80, 2000),
(954002, 'GG 50', 50, 550, 450, 700, 110, 58, 1, 1, 0, 2, 'TGG2', 350, 225, 100, 100, 700, 10, 233, 225, 110, 550, 120, 4000),
(954003, 'GG 80', 80, 650, 500, 800, 130, 72, 1, 1, 1, 3, 'TGG3', 400, 250, 100, 100, 800, 10, 266, 250, 130, 650, 110, 5500),
(954004, 'GG 100', 100, 700, 550, 900, 150, 85, 1, 1, 1, 4, 'TGG4', 450, 275, 100, 100, 900, 10, 300, 275, 150, 700, 120, 7000),
(954005, 'GG 150', 150, 800, 650, 1000, 180, 110, 1, 1, 1, 5, 'TGG5', 500, 325, 100, 100, 1000, 10, 333, 325, 180, 800, 130, 10000),
(954006, 'GG 200', 200, 900, 700, 1100, 200, 140, 1, 1, 1, 6, 'TGG6', 550, 350, 100, 100, 1100, 10, 366, 350, 200, 900, 140, 14000),
(954007, 'GG 300', 300, 1100, 850, 1300, 250, 190, 0, 1, 1, 7, 'TGG7', 650, 425, 100, 100, 1300, 10, 433, 425, 250, 1100, 150, 20000),
(954008, 'GG 400', 400, 1300, 1000, 1500, 300, 250, 0, 1, 1, 8, 'TGG8', 750, 500, 100, 100, 1500, 10, 500, 500, 300, 1300, 160, 28000),
(954009, 'GG 600', 600, 1600, 1200, 1800, 350, 340, 0, 1, 1, 9, 'TGG9', 900, 600, 100, 100, 1800, 10, 600, 600, 350, 1600, 170, 40000);

-- Accessories of the multizone section (heating coil fitted, heating deck fitted, damper placement) and of the
-- gas heater (burner execution, regulation, technical compartment side, gas filter and stabiliser).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(176, 15, 1, 0, 0, 0, NULL),
(179, 15, 2, 0, 0, 0, NULL),
(186, 15, 3, 0, 0, 0, NULL),
(274, 41, 1, 0, 0, 0, NULL),
(275, 41, 2, 0, 0, 0, NULL),
(278, 41, 3, 0, 0, 0, NULL),
(296, 41, 4, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(176, 954470, 1, 954471, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(176, 472, 0, 954472, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(179, 478, 1, 954478, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(179, 479, 0, 954479, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(274, 990, 1, 954990, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(274, 989, 0, 954989, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(275, 991, 1, 954991, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(275, 992, 0, 954992, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(275, 993, 0, 954993, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(278, 999, 1, 954999, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(278, 1000, 0, 954900, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(296, 1016, 1, 954916, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(296, 1017, 0, 954917, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- More accessories of the mixing boxes: the flexible joint (23 on kinds 6 and 7, 39 on kind 8), the rain hood
-- (203 on kinds 6 and 7, 251 on kind 8; a damper on the top wall takes no hood) and the end-wall damper set low
-- (816, accessory 26).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(23, 6, 7, 0, 0, 0, NULL),
(23, 7, 7, 0, 0, 0, NULL),
(203, 6, 8, 0, 0, 0, NULL),
(203, 7, 8, 0, 0, 0, NULL),
(39, 8, 7, 0, 0, 0, NULL),
(251, 8, 8, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(26, 816, 0, 951010, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(23, 951001, 1, 951011, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(23, 55, 0, 951012, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(203, 550, 1, 951013, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(203, 551, 0, 951014, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(39, 951002, 1, 951011, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(39, 89, 0, 951012, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(251, 900, 1, 951013, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(251, 901, 0, 951014, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);


-- Fan section: outlet damper (247: 887 none, 888 damper) and the second outlet damper and
-- joint of a plug fan's top outlet (291: 2053 none, 2054 damper, 2055 joint, 2056 both).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(247, 21, 11, 1, 0, 0, NULL),
(291, 21, 12, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(247, 887, 1, 961001, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(247, 888, 0, 961002, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(291, 2053, 1, 961003, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(291, 2054, 0, 961004, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(291, 2055, 0, 961005, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(291, 2056, 0, 961006, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Fan section: outlet position (52: 148 horizontal, 149 top, 150 bottom, 176 low horizontal),
-- outlet joint (56: 156 none, 157 joint) and protection grille (249: 891 none, 892 grille).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(52, 21, 13, 1, 0, 0, NULL),
(56, 21, 14, 0, 0, 0, NULL),
(249, 21, 15, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(52, 148, 1, 961250, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(52, 149, 0, 961251, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(52, 150, 0, 961252, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(52, 176, 0, 961253, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(56, 156, 1, 961254, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(56, 157, 0, 961255, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(249, 891, 1, 961256, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(249, 892, 0, 961257, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- The fan's inner outlet joint: the joint of a fan that stands inside its row,
-- where the outlet does not meet the casing.
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(56, 158, 0, 944701, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Fan section: outlet openings (232: 808 one opening, 809 two openings; with two openings the first
-- one's damper and the grille stay available wherever the fan stands), and a motor execution
-- of motor make 3 (54: 515), which the 8-pole motors are not made in.
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(232, 21, 16, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(232, 808, 1, 970001, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(232, 809, 0, 970002, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(54, 515, 0, 970003, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);
-- The plate exchanger's bypass side (accessory 999): where the bypass stands
-- beside the pack in the production drawing; lower right by default.
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(999, 22, 17, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(999, 997, 1, 977901, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(999, 995, 0, 977902, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(999, 998, 0, 977903, 0, 3, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(999, 996, 0, 977904, 0, 4, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Position dimensions of the compact series' production drawing: per block
-- name of its [CONFIGURAZIONE SEZIONI] rows, the start (POS 0) and the length
-- (POS 1, drawing units of 10 mm) of the section on chain 0 (SERIE), and the
-- filter and the fan once more on chain 1.
INSERT INTO POSQUOTE (IDPOSQUOTA, NOME, POSX, POS, LEN, SERIE, SERIEMACCHINA) VALUES
(9001, 'PRA_SFC5', 0.0, 0, 0.0, 0, 9),
(9002, 'PRA_SFC5', 45.0, 1, 45.0, 0, 9),
(9003, 'PRA_SFT5', 0.0, 0, 0.0, 0, 9),
(9004, 'PRA_SFT5', 55.0, 1, 55.0, 0, 9),
(9005, 'PRA_VEN5', 0.0, 0, 0.0, 0, 9),
(9006, 'PRA_VEN5', 90.0, 1, 90.0, 0, 9),
(9007, 'PRA_PLE5', 0.0, 0, 0.0, 0, 9),
(9008, 'PRA_PLE5', 50.0, 1, 50.0, 0, 9),
(9009, 'PRA_BF5', 0.0, 0, 0.0, 0, 9),
(9010, 'PRA_BF5', 40.0, 1, 40.0, 0, 9),
(9011, 'PRA_BC5', 0.0, 0, 0.0, 0, 9),
(9012, 'PRA_BC5', 40.0, 1, 40.0, 0, 9),
(9013, 'PRA_BEL5', 0.0, 0, 0.0, 0, 9),
(9014, 'PRA_BEL5', 35.0, 1, 35.0, 0, 9),
(9015, 'PRA_1S5', 0.0, 0, 0.0, 0, 9),
(9016, 'PRA_1S5', 60.0, 1, 60.0, 0, 9),
(9017, 'PRA_2S5', 0.0, 0, 0.0, 0, 9),
(9018, 'PRA_2S5', 80.0, 1, 80.0, 0, 9),
(9019, 'PRA_3S5', 0.0, 0, 0.0, 0, 9),
(9020, 'PRA_3S5', 100.0, 1, 100.0, 0, 9),
(9021, 'PRA_SUDV5', 0.0, 0, 0.0, 0, 9),
(9022, 'PRA_SUDV5', 70.0, 1, 70.0, 0, 9),
(9023, 'PRA_SUD5', 0.0, 0, 0.0, 0, 9),
(9024, 'PRA_SUD5', 70.0, 1, 70.0, 0, 9),
(9025, 'PRA_SXS5', 0.0, 0, 0.0, 0, 9),
(9026, 'PRA_SXS5', 60.0, 1, 60.0, 0, 9),
(9027, 'PRA_CUS5', 0.0, 0, 0.0, 0, 9),
(9028, 'PRA_CUS5', 60.0, 1, 60.0, 0, 9),
(9029, 'PRA_SFC5', 0.0, 0, 0.0, 1, 9),
(9030, 'PRA_SFC5', 45.0, 1, 45.0, 1, 9),
(9031, 'PRA_VEN5', 0.0, 0, 0.0, 1, 9),
(9032, 'PRA_VEN5', 90.0, 1, 90.0, 1, 9);

-- Opening accessories of the damper walls that the production drawing reads: the damper casing (25000 on the
-- mixing boxes of kinds 6 and 7, 9999 on kind 8, 8000 on the damper sub-sections of the recoveries, kind 28) and
-- the connection flange at the box's outer wall (344 on kinds 6 and 7, 349 on kinds 7 and 8; without it unless
-- chosen, as the boxes' pictures have it).
INSERT INTO ACCESSORI_PER_SEZIONE (IDAccessorio, IDSezione, [ORDER], PrintAlways, tipo, [select], visibile) VALUES
(25000, 6, 20, 0, 0, 0, NULL),
(25000, 7, 20, 0, 0, 0, NULL),
(9999, 8, 20, 0, 0, 0, NULL),
(8000, 28, 20, 0, 0, 0, NULL),
(344, 6, 21, 0, 0, 0, NULL),
(344, 7, 21, 0, 0, 0, NULL),
(349, 7, 22, 0, 0, 0, NULL),
(349, 8, 22, 0, 0, 0, NULL);
INSERT INTO ACCESSORI (IDAccessorio, IDValAccessorio, [Default], IDDescr, [CHECK], Orderacc, Abilita, Disabilita, CODPREZZO, TEMPO, IDDESCRDB, VAL1, VAL2, VAL3, FILE, VISIBILE) VALUES
(25000, 27001, 1, 3482000, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(25000, 27000, 0, 3482001, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(9999, 9998, 1, 3482000, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(9999, 9999, 0, 3482001, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(8000, 8002, 1, 3482000, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(8000, 8000, 0, 3482001, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(344, 2975, 1, 3482003, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(344, 2974, 0, 3482002, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(349, 2990, 1, 3482003, 0, 1, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL),
(349, 2989, 0, 3482002, 0, 2, NULL, NULL, '', 0.0, -1, 0.0, 0, 0, NULL, NULL);

-- Position dimensions of the Brenvik Duo's production drawing (series 8): per block of its
-- [CONFIGURAZIONE SEZIONI] rows the start (POS 0) and the length (POS 1, drawing units of 10 mm) of the
-- section on chain 0.
INSERT INTO POSQUOTE (IDPOSQUOTA, NOME, POSX, POS, LEN, SERIE, SERIEMACCHINA) VALUES
(3523101, 'BRD_SFC', 0.0, 0, 0.0, 0, 8),
(3523102, 'BRD_SFC', 30.0, 1, 30.0, 0, 8),
(3523103, 'BRD_SFT', 0.0, 0, 0.0, 0, 8),
(3523104, 'BRD_SFT', 60.0, 1, 60.0, 0, 8),
(3523105, 'BRD_VEN', 0.0, 0, 0.0, 0, 8),
(3523106, 'BRD_VEN', 80.0, 1, 80.0, 0, 8),
(3523107, 'BRD_PLE', 0.0, 0, 0.0, 0, 8),
(3523108, 'BRD_PLE', 50.0, 1, 50.0, 0, 8),
(3523109, 'BRD_BF', 0.0, 0, 0.0, 0, 8),
(3523110, 'BRD_BF', 45.0, 1, 45.0, 0, 8),
(3523111, 'BRD_BC', 0.0, 0, 0.0, 0, 8),
(3523112, 'BRD_BC', 45.0, 1, 45.0, 0, 8),
(3523113, 'BRD_BEL', 0.0, 0, 0.0, 0, 8),
(3523114, 'BRD_BEL', 35.0, 1, 35.0, 0, 8),
(3523115, 'BRD_1S', 0.0, 0, 0.0, 0, 8),
(3523116, 'BRD_1S', 50.0, 1, 50.0, 0, 8),
(3523117, 'BRD_2S', 0.0, 0, 0.0, 0, 8),
(3523118, 'BRD_2S', 70.0, 1, 70.0, 0, 8),
(3523119, 'BRD_3S', 0.0, 0, 0.0, 0, 8),
(3523120, 'BRD_3S', 90.0, 1, 90.0, 0, 8),
(3523121, 'BRD_RR', 0.0, 0, 0.0, 0, 8),
(3523122, 'BRD_RR', 55.0, 1, 55.0, 0, 8),
(3523123, 'BRD_SXS', 0.0, 0, 0.0, 0, 8),
(3523124, 'BRD_SXS', 100.0, 1, 100.0, 0, 8),
(3523125, 'BRD_CUS', 0.0, 0, 0.0, 0, 8),
(3523126, 'BRD_CUS', 60.0, 1, 60.0, 0, 8);
