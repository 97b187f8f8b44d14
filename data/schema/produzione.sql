-- The production-management database: the orders (header, rows), their bill
-- rows, the articles and their categories, the coded bill articles and the
-- material needs of each order. Written in the SQLite form the script loader
-- translates for the server (qv-dbload); the server's update functions are in
-- produzione-pg.sql.

CREATE TABLE dbo_categoria (
    idcategoria INTEGER PRIMARY KEY,
    codcat VARCHAR(20) NOT NULL,
    DESCR VARCHAR(100),
    standard INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE dbo_ARTICOLO (
    IDARTICOLO INTEGER PRIMARY KEY AUTOINCREMENT,
    CODICEINT VARCHAR(50),
    DESCR VARCHAR(255),
    idcategoria INTEGER NOT NULL DEFAULT 0,
    idcategoria2 INTEGER NOT NULL DEFAULT 0,
    QTASCORTA NUMERIC(14,2) NOT NULL DEFAULT 0,
    UNITAPREZZO INTEGER NOT NULL DEFAULT 0,
    CODFORSTD INTEGER NOT NULL DEFAULT 0,
    INSERITOGEST INTEGER NOT NULL DEFAULT 0,
    PREZZO NUMERIC(14,2) NOT NULL DEFAULT 0,
    [NOTE] VARCHAR(255)
);

CREATE TABLE dbo_COMTESTA (
    IDCOMMESSA INTEGER PRIMARY KEY AUTOINCREMENT,
    Anno INTEGER NOT NULL,
    Commessa INTEGER NOT NULL,
    Cliente VARCHAR(50),
    Compilatoil DATE,
    Compilatoda VARCHAR(50),
    RIFCLIENTE VARCHAR(255),
    IDAGENZIA INTEGER NOT NULL DEFAULT 0,
    LAVORA INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE dbo_COMRIGHE (
    IDCOMM23 INTEGER PRIMARY KEY AUTOINCREMENT,
    idcommessa INTEGER NOT NULL,
    qta INTEGER NOT NULL DEFAULT 1,
    riferimento VARCHAR(255),
    modello VARCHAR(255),
    VAL NUMERIC(14,2),
    datains DATE,
    COMMESSARIGA VARCHAR(50),
    attivaf INTEGER NOT NULL DEFAULT 0,
    TERZISTA INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE dbo_DBASE (
    INDICE INTEGER PRIMARY KEY AUTOINCREMENT,
    COMPONENTESTD INTEGER NOT NULL DEFAULT 1,
    idcategoria INTEGER NOT NULL DEFAULT 0,
    idarticolo INTEGER NOT NULL,
    Qtarichiesta NUMERIC(14,2) NOT NULL DEFAULT 0,
    IDCOMM23 INTEGER NOT NULL,
    IDCOMMESSA INTEGER NOT NULL,
    DAORDINARE INTEGER NOT NULL DEFAULT 0,
    PREZZOCOMPNOSTD NUMERIC(14,2),
    Consegnarichiesta DATE,
    Consegnaconcordata DATE,
    MAGAZZINO INTEGER NOT NULL DEFAULT 0,
    RIGA INTEGER,
    QTATOTALE NUMERIC(14,2)
);

-- What each order needs of each article: the sum of its bill rows' totals.
CREATE TABLE dbo_FABBISOGNO (
    IDCOMMESSA INTEGER NOT NULL,
    idarticolo INTEGER NOT NULL,
    QTATOTALE NUMERIC(14,2) NOT NULL DEFAULT 0
);

-- The bill articles as the production side codes and prices them.
CREATE TABLE DISTINTE_BASI_ARTICOLI (
    IDArticolo INTEGER PRIMARY KEY,
    codice VARCHAR(50),
    prezzogest NUMERIC(14,2)
);

INSERT INTO dbo_categoria (idcategoria, codcat, DESCR, standard) VALUES
 (1, 'TRP', 'Trasporti', 1),
 (2, 'CSTGE', 'Costi di gestione', 1),
 (3, 'ACQ', 'Materiale da ordinare', 2);

-- Articles the production side already knows: two of the sample units'
-- structure codes; the bill articles it has coded.
INSERT INTO dbo_ARTICOLO (IDARTICOLO, CODICEINT, DESCR, idcategoria, idcategoria2, QTASCORTA, UNITAPREZZO, CODFORSTD,
    INSERITOGEST, PREZZO, [NOTE]) VALUES
 (1, 'PRF40', 'Profili perimetrali 40', 3, 0, 0, 1, 0, 0, 4.20, NULL),
 (2, 'GUA40', 'Guarnizione 40', 0, 0, 0, 4, 0, 0, 0.90, NULL);

INSERT INTO DISTINTE_BASI_ARTICOLI (IDArticolo, codice, prezzogest) VALUES
 (1, 'PRF40', 4.20),
 (2, 'GUA40', 0.90);
