-- Machines database: series, sizes and the master data of the catalogue.

-- Numeric options of the installation (column 2 the key, column 3 the value).
CREATE TABLE [VALORI STANDARD] (
    IDVALORE INTEGER PRIMARY KEY,
    NOMEVALORE VARCHAR(49) NOT NULL,
    VALORE DOUBLE PRECISION NOT NULL DEFAULT 0,
    DESCRIZIONE VARCHAR(255)
);
