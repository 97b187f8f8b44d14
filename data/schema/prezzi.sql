
-- The price list. The program reads its columns by position: 2 code, 3 text,
-- 4 price (currency), 6-8 weight and two factors (doubles; 7 is the sheet
-- thickness of the drip-tray rows), 9 price text, 10 text id (-1 none),
-- 12 text (panels: tallest panel, drip trays: piece limit), 13 integer
-- (panels: longest panel, drip trays: piece limit), 14 integer (output kind),
-- 15 price per kg. Positioned by code through the index CODINTERNO.
CREATE TABLE PREZZI (
    IDPREZZO INTEGER PRIMARY KEY,
    CODINTERNO VARCHAR(64) NOT NULL,
    DESCRIZIONE VARCHAR(204),
    PREZZO DECIMAL(19,4) NOT NULL DEFAULT 0,
    UM VARCHAR(10),
    PESO DOUBLE PRECISION NOT NULL DEFAULT 0,
    FATTORE1 DOUBLE PRECISION NOT NULL DEFAULT 0,
    FATTORE2 DOUBLE PRECISION NOT NULL DEFAULT 0,
    TESTO VARCHAR(204),
    IDTESTO BIGINT NOT NULL DEFAULT -1,
    CATEGORIA VARCHAR(20),
    LIMITE1 VARCHAR(204),
    LIMITE2 BIGINT NOT NULL DEFAULT 0,
    TIPOUSCITA INTEGER NOT NULL DEFAULT 0,
    PREZZOKG DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX CODINTERNO ON PREZZI (CODINTERNO);
