-- Demo number compositions of the document types of 16_podpisi.sql (attribute rows of kind 4
-- under their type: KLASS_SPR the place, S_NAME the name padded to 20 and the separator,
-- KOD_SPR "В номер" 1 or 2, L_NAME "Автономер" as text) and an icon of one type
-- (COMMENT kind 20: the file name under RESOURCE/, which ./run fills from db/demo/resource).

-- The short designations the form takes (15 characters).
UPDATE SPRAV SET S_NAME = 'МК' WHERE ID_SPR = 741;
UPDATE SPRAV SET S_NAME = 'ВТО' WHERE ID_SPR = 744;

-- The change notice: numbered "Номер-Год/", four digits; the route card has no composition.
UPDATE SPRAV SET KLASS_SPR = 4 WHERE ID_SPR = 742;
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (771, 742, 4, 1, 'Номер               -', '0', 1, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (772, 742, 4, 2, 'Подразделение        ', '2', 2, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (773, 742, 4, 3, 'Год                 /', '1', 1, 1, DATE '2026-02-03');
-- The tooling statement: the running number and the subdivision only, two digits.
UPDATE SPRAV SET KLASS_SPR = 2 WHERE ID_SPR = 744;
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (774, 744, 4, 1, 'Номер                ', '0', 1, 1, DATE '2026-02-04');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (775, 744, 4, 2, 'Подразделение        ', '2', 2, 1, DATE '2026-02-04');

-- The route card's icon.
INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (20, 741, 'KNIGA.ICO', NULL);
