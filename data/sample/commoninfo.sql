
-- Unit applications.
INSERT INTO [APPLICAZIONI UTA] (IDTIPO, IDDESCR, IDDESCRSTAMPA, ECODESIGN, ORDINE) VALUES
(1, 8001, 808001, 1, 1),
(2, 8002, 808002, 0, 2),
(3, 8003, 808003, 1, 3);

-- Air-flow units (TYPE 2); unit 8 (m3/h) is the default.
INSERT INTO [UNITA DI MISURA - DETAIL] (ID, UNIT, EquivalentValue, DECIMAL, OFFSET, TYPE, UK) VALUES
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
