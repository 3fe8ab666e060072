-- Demo change reasons (kind 3): S_NAME the two-character code, L_NAME the name. Entered out of
-- order (B1 before A2) and one code with a quote, which is stored as typed. The technologists
-- may read the book (area 7); the administrators change it (10_sprav.sql).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, USER_ID, DATZ) VALUES (3801, 3, 'B1', 'Изменение конструкции', 1, DATE '2026-02-10');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, USER_ID, DATZ) VALUES (3802, 3, 'A2', 'Ошибка в документации', 1, DATE '2026-02-10');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, USER_ID, DATZ) VALUES (3803, 3, 'C''', 'Замена материала', 1, DATE '2026-02-11');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, USER_ID, DATZ) VALUES (3804, 3, 'D3', 'Требование заказчика', 1, DATE '2026-02-12');

INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 307, 21, 1, 1, DATE '2026-02-10');
