-- Language database: the list of languages and one table of texts per language,
-- named after the language as the settings store it. The program reads DESCR
-- (the third column) by IDDESCR; DESCR1 is the print form of ids from 100000 up.
-- IDGRUPPO: 1 captions and labels, 2 messages, 3 section names, accessories and
-- values, 4 report and printout texts, 5 master-data descriptions, 6 units,
-- materials and lists.

CREATE TABLE LINGUAGGI (
    IDLANG INTEGER PRIMARY KEY,
    DESCR VARCHAR(50) NOT NULL
);

CREATE TABLE Italiano (
    IDGRUPPO INTEGER NOT NULL DEFAULT 1,
    IDDESCR INTEGER PRIMARY KEY,
    DESCR TEXT,
    DESCR1 TEXT
);

CREATE TABLE English (
    IDGRUPPO INTEGER NOT NULL DEFAULT 1,
    IDDESCR INTEGER PRIMARY KEY,
    DESCR TEXT,
    DESCR1 TEXT
);
