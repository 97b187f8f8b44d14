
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
