-- Standard offer lines of the sample installation.

INSERT INTO GLOSSARIO (IDGLOSSARIO, DESCRIZIONE, NUMERO, CODICE) VALUES
 (1, 'Trasporto franco cantiere', 1, 'TRASP'),
 (2, 'Imballo in gabbia di legno', 1, 'IMB-G'),
 (3, 'Avviamento e collaudo in cantiere', 1, 'AVV'),
 (4, 'Quadro elettrico di comando e controllo', 1, 'QE'),
 (5, 'Kit antivibranti per basamento', 4, 'AVB'),
 (6, 'Giunti antivibranti sulle bocche', 2, 'GAV'),
 (7, 'Tettuccio parapioggia per installazione esterna', 1, 'TET'),
 (8, 'Serie di filtri di ricambio', 1, 'FR');
