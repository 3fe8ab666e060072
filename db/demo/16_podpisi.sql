-- Demo document types (kind 4) with their signing positions (kind 16: KLASS_SPR the place in
-- the signing order, KOD_SPR the property: NULL by need, 1 always, 2 always and printed with
-- L_NAME the line, 3 sets "Утверждено"), the kind-19 positions, signature slots, and the
-- rights on the signing positions (area 19) and the kind-19 list (area 42): the
-- administrators change both (10_sprav.sql), the technologists only read them.

-- Document types.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (741, 4, 'Маршрутная карта', 'Маршрутная карта техпроцесса');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (742, 4, 'Извещение', 'Извещение об изменении');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (743, 4, 'Карта эскизов', 'Карта эскизов');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (744, 4, 'Ведомость оснастки', 'Ведомость оснастки');

-- The route card: one position of every property; the first two have unsigned slots.
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (751, 741, 16, 1, 'Разработал', '1', 2, 1, DATE '2026-02-02');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (752, 741, 16, 2, 'Проверил', NULL, 1, 1, DATE '2026-02-02');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (753, 741, 16, 3, 'Нормоконтроль', NULL, NULL, 1, DATE '2026-02-02');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (754, 741, 16, 4, 'Утвердил', NULL, 3, 1, DATE '2026-02-02');
-- The change notice: signed slots only.
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (755, 742, 16, 1, 'Разработал', '1', 2, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR, USER_ID, DATZ)
    VALUES (756, 742, 16, 2, 'Начальник бюро', NULL, 1, 1, DATE '2026-02-03');
-- The sketch card: no positions yet.

-- Kind-19 positions, under whatever parent.
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, USER_ID, DATZ)
    VALUES (761, 0, 19, 1, 'Мастер участка', 1, DATE '2026-02-04');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, USER_ID, DATZ)
    VALUES (762, 744, 19, 2, 'Контролёр ОТК', 1, DATE '2026-02-04');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, USER_ID, DATZ)
    VALUES (763, 741, 19, 3, 'Представитель заказчика', 1, DATE '2026-02-04');

-- Signature slots: unsigned for 751 and 752, signed for 751 and the notice's positions.
INSERT INTO VIZA (ID_ROW, ID_VIZ, NM_VIZ, ID_SOTR) VALUES (1, 751, 'Разработал', NULL);
INSERT INTO VIZA (ID_ROW, ID_VIZ, NM_VIZ, ID_SOTR) VALUES (2, 751, 'Разработал', 2);
INSERT INTO VIZA (ID_ROW, ID_VIZ, NM_VIZ, ID_SOTR) VALUES (3, 752, 'Проверил', NULL);
INSERT INTO VIZA (ID_ROW, ID_VIZ, NM_VIZ, ID_SOTR) VALUES (4, 755, 'Разработал', 2);
INSERT INTO VIZA (ID_ROW, ID_VIZ, NM_VIZ, ID_SOTR) VALUES (5, 756, 'Начальник бюро', 1);
ALTER SEQUENCE S_VIZA RESTART WITH 99;

-- The technologists read the signing positions and the kind-19 list.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 319, 21, 1, 1, DATE '2026-01-12');
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 342, 21, 1, 1, DATE '2026-01-12');
-- Rights of the groups on some of the positions, as the access-rights editor keeps them.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 751, 20, 2, 1, DATE '2026-02-05');
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 751, 21, 1, 1, DATE '2026-02-05');
