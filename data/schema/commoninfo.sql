-- Units of measure shown on pages and printouts. EquivalentValue is the size
-- of one unit in the base unit of its quantity (air flows, TYPE 2: m3/s);
-- DECIMAL the decimals shown; UK 1 marks imperial units.
CREATE TABLE [UNITA DI MISURA - DETAIL] (
    ID INTEGER PRIMARY KEY,
    UNIT VARCHAR(20) NOT NULL,
    EquivalentValue DOUBLE PRECISION NOT NULL DEFAULT 1,
    DECIMAL INTEGER NOT NULL DEFAULT 0,
    OFFSET DOUBLE PRECISION NOT NULL DEFAULT 0,
    TYPE INTEGER NOT NULL DEFAULT 0,
    UK INTEGER NOT NULL DEFAULT 0
);
