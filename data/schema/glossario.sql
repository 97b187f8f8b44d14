-- Glossary database: the standard offer lines a user adds to a unit's extra
-- prices (description, a number such as the quantity, a code). The glossary
-- dialog shows the columns by position: key, description, number, code.

CREATE TABLE GLOSSARIO (
    IDGLOSSARIO INTEGER PRIMARY KEY AUTOINCREMENT,
    DESCRIZIONE VARCHAR(80),
    NUMERO DOUBLE PRECISION,
    CODICE VARCHAR(20)
);
