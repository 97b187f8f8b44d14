-- Extra-texts database: an installation's own wording of texts, one table per
-- language laid out as in the language database. A text here (when not empty)
-- replaces the one of the language database.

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
