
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

-- Production-drawing marks: nameplate (TARGA) and air-flow arrow (FRECCIA) on
-- the front (POS 1) and the back (POS 2), x from the module start in mm, mark
-- length in mm, per frame profile (SERIE) of each populated series.
INSERT INTO POSQUOTE (IDPOSQUOTA, NOME, POSX, POS, LEN, SERIE, SERIEMACCHINA) VALUES
(1, 'TARGA', 120.0, 1, 200.0, 1, 1),
(2, 'TARGA', 140.0, 1, 200.0, 2, 1),
(3, 'FRECCIA', 80.0, 1, 150.0, 1, 1),
(4, 'FRECCIA', 90.0, 1, 150.0, 2, 1),
(5, 'FRECCIA', 90.0, 2, 150.0, 2, 1),
(6, 'TARGA', 100.0, 1, 160.0, 8, 8),
(7, 'FRECCIA', 70.0, 1, 120.0, 8, 8),
(8, 'TARGA', 60.0, 1, 120.0, 9, 9),
(9, 'FRECCIA', 50.0, 1, 100.0, 9, 9),
(10, 'TARGA', 80.0, 1, 140.0, 10, 10),
(11, 'FRECCIA', 60.0, 1, 120.0, 10, 10);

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
(216, 862, 1, 7837, 0, 1, NULL, NULL, '', 0.0, -1, 1.0, 0, 0, NULL, NULL),
(216, 863, 0, 7838, 0, 2, NULL, NULL, '', 0.0, -1, 12.0, 0, 0, NULL, NULL);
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
