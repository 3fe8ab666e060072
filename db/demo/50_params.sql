-- Demo parameters: a tooling parameter whose unit row is gone, the norming parameters tree
-- (kind 18: tops, their sub-parameters, one row at depth 3), classes of kind 22 under the
-- part type TNOR, and the read right of the parameters book for the technologists.

INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (84, 17, 'Rz', 'Шероховатость', 98);

-- Norming parameters (kind 18): ID_SPAR the parent, KOD_SPR the unit of a sub-parameter.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME, KOD_SPR) VALUES (801, 18, 'Сверление', 0);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME, KOD_SPR) VALUES (802, 18, 'Клёпка', 0);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME, KOD_SPR) VALUES (803, 18, 'Герметизация', 0);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (811, 18, 801, 'Диаметр отверстия', 3);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (812, 18, 801, 'Глубина сверления', 3);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (813, 18, 802, 'Число заклёпок', 1);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (814, 18, 803, 'Длина шва', 3);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, L_NAME, KOD_SPR) VALUES (821, 18, 811, 'Допуск диаметра', 3);

-- Classes of kind 22 under the part type TNOR (its KLASS_SPR numbers them).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KLASS_SPR, S_NAME, L_NAME) VALUES (831, 22, 56, 6, 'Нормы времени', 'Нормы времени');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, ID_SPAR, KLASS_SPR, S_NAME, L_NAME) VALUES (832, 22, 56, 6, 'Нормы расхода', 'Нормы расхода');
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    SELECT 23, ID_SPR, 20, 2, 1, DATE '2026-01-12' FROM SPRAV WHERE PRIZ_SPR = 22;

-- The technologists read the tooling parameters; the administrators write them.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 302, 21, 1, 1, DATE '2026-01-12');
