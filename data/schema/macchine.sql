-- Machines database: series, sizes and the master data of the catalogue.

-- Numeric options of the installation (column 2 the key, column 3 the value).
CREATE TABLE [VALORI STANDARD] (
    IDVALORE INTEGER PRIMARY KEY,
    NOMEVALORE VARCHAR(49) NOT NULL,
    VALORE DOUBLE PRECISION NOT NULL DEFAULT 0,
    DESCRIZIONE VARCHAR(255)
);

-- Numbers per size key that stored formulas read with DBTABLE
-- (for example DBTABLE(DATI FORMULE;IDMACCHINA=3 AND NOME='PASSOFORI';4)).
CREATE TABLE [DATI FORMULE] (
    IDDATO INTEGER PRIMARY KEY,
    IDMACCHINA INTEGER NOT NULL,
    NOME VARCHAR(30) NOT NULL,
    VALORE DOUBLE PRECISION NOT NULL DEFAULT 0,
    DESCRIZIONE VARCHAR(255)
);
