-- The update functions of the production-management database (PostgreSQL
-- only), run after an order is written:
-- aggiornarigadbase numbers the bill rows of each order row (RIGA) and sets
-- their total quantity (QTATOTALE = Qtarichiesta x the row's qta);
-- sommaqtamateriali rewrites the order's material needs, one row per article.

CREATE OR REPLACE FUNCTION aggiornarigadbase(p_idcommessa integer) RETURNS integer AS $$
    UPDATE dbo_dbase AS d
       SET riga = n.rn, qtatotale = round(d.qtarichiesta * r.qta, 2)
      FROM (SELECT indice, CAST(row_number() OVER (PARTITION BY idcomm23 ORDER BY indice) AS integer) AS rn
              FROM dbo_dbase WHERE idcommessa = p_idcommessa) AS n,
           dbo_comrighe AS r
     WHERE d.indice = n.indice AND r.idcomm23 = d.idcomm23;
    SELECT CAST(count(*) AS integer) FROM dbo_dbase WHERE idcommessa = p_idcommessa;
$$ LANGUAGE sql;

CREATE OR REPLACE FUNCTION sommaqtamateriali(p_idcommessa integer) RETURNS integer AS $body$
    DELETE FROM dbo_fabbisogno WHERE idcommessa = p_idcommessa;
    INSERT INTO dbo_fabbisogno (idcommessa, idarticolo, qtatotale)
        SELECT p_idcommessa, idarticolo, COALESCE(sum(qtatotale), 0)
          FROM dbo_dbase WHERE idcommessa = p_idcommessa GROUP BY idarticolo;
    SELECT CAST(count(*) AS integer) FROM dbo_fabbisogno WHERE idcommessa = p_idcommessa;
$body$ LANGUAGE sql;
