-- Demo of the tooling catalogue: tooling classes on two levels, thirty positions (typical and
-- not; PAS_OB null, 0 and 1; one without a class), and a demo technology node (RELTP 10, an
-- operation of process 1) with one tool and one material already under it. The materials are
-- those of 40_kts.sql (VARIANT '1', '11', '115', '10' and none); the material classes 61 and
-- 62 are roots without a number, which the catalogue numbers at its first opening.

INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, S_NAME, L_NAME) VALUES (73, 72, 8, 'Свёрла', 'Свёрла спиральные и центровочные');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, S_NAME, L_NAME) VALUES (74, 72, 8, 'Фрезы', 'Фрезы');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, S_NAME, L_NAME) VALUES (75, 71, 8, 'Стапели', 'Стапели сборочные');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, S_NAME, L_NAME) VALUES (76, 72, 8, 'Мерительный', 'Мерительный инструмент');
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    SELECT 23, ID_SPR, 20, 2, 1, DATE '2026-01-12' FROM SPRAV WHERE ID_SPR IN (73, 74, 75, 76);
-- The technologists may use the cutting tools.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ) VALUES (23, 72, 21, 1, 1, DATE '2026-01-12');

INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (3, 73, 'Сверло центровочное', '2317-0112', 'ГОСТ 14952-75', 'Сверление центровых отверстий', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (4, 73, 'Сверло ступенчатое', '2300-1201', NULL, 'Сверление под заклёпки', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (5, 73, 'Сверло с цилиндрическим хвостовиком', '2300-7012', 'ГОСТ 10902-77', NULL, 0, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (6, 73, 'Сверло удлинённое', '2300-7112', 'ГОСТ 886-77', 'Глубокие отверстия', NULL, 1, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (7, 74, 'Фреза концевая', '2220-0001', 'ГОСТ 17025-71', 'Обработка пазов', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (8, 74, 'фреза дисковая', '2240-0120', 'ГОСТ 3964-69', 'Прорезка', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (9, 74, 'Фреза торцевая', '2214-0001', 'ГОСТ 9304-69', NULL, 1, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (10, 74, 'Фреза угловая', '2250-0012', NULL, 'Обработка фасок', NULL, 1, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (11, 72, 'Развёртка машинная', '2363-0121', 'ГОСТ 1672-80', 'Чистовая обработка отверстий', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (12, 72, 'Зенковка коническая', '2353-0101', 'ГОСТ 14953-80', 'Зенкование под потай', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (13, 72, 'Метчик машинный', '2621-1215', 'ГОСТ 3266-81', 'Нарезание резьбы', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (14, 72, 'Плашка круглая', '2650-1521', 'ГОСТ 9740-71', NULL, 0, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (15, 76, 'Штангенциркуль', 'ШЦ-I-125', 'ГОСТ 166-89', 'Измерение размеров', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (16, 76, 'Микрометр гладкий', 'МК-25', 'ГОСТ 6507-90', 'Точные измерения', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (17, 76, 'Калибр-пробка', '8133-0912', 'ГОСТ 14810-69', 'Контроль отверстий', NULL, 1, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (18, 76, 'Щуп', 'Щ-100', 'ГОСТ 882-75', NULL, 1, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (19, 76, 'Угломер', 'УН-127', 'ГОСТ 5378-88', 'Измерение углов', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (20, 75, 'Стапель сборки панели', 'СТ-204-0110', NULL, 'Сборка панелей крыла', NULL, NULL, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (21, 75, 'Стапель сборки нервюры', 'СТ-204-0112', NULL, 'Сборка нервюр', NULL, 1, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (22, 75, 'Стапель стыковки', 'СТ-204-0200', NULL, NULL, 0, NULL, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (23, 71, 'Приспособление сверлильное', 'П-204-120', NULL, 'Сверление по кондуктору', NULL, NULL, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (24, 71, 'Кондуктор накладной', 'К-204-012', NULL, 'Разметка отверстий', NULL, NULL, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (25, 71, 'Ложемент', 'Л-204-300', NULL, 'Укладка панелей', NULL, NULL, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (26, 71, 'Приспособление клепальное', 'П-204-412', NULL, NULL, NULL, 1, 5, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (27, 72, 'Зубило слесарное ''Б''', '2810-0012', 'ГОСТ 7211-86', 'Рубка металла', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (28, 72, 'Напильник плоский', '2820-0012', 'ГОСТ 1465-80', 'Опиливание', NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (29, NULL, 'Оправка без класса', '7100-0001', NULL, NULL, NULL, NULL, 1, 1, DATE '2026-04-01');
INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, GOST, NAZN, PAS_OB, TYPIC, ID_EDI, USER_ID, DATZ)
    VALUES (30, 73, 'Сверло твердосплавное', '2300-0912', 'ГОСТ 17274-71', 'Сверление титана', 0, 1, 1, 1, DATE '2026-04-01');

-- The demo node: an operation of process 1 with one tool and one material already chosen.
INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (10, 1, 5);
INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (11, 10, 7);
INSERT INTO PEROB (ID_RTP, ID_OB, KOL_POB) VALUES (11, 1, 1);
INSERT INTO RELTP (ID_RTP, ID_ROD, PRIZ) VALUES (12, 10, 6);
INSERT INTO KOMPL (ID_RTP, ID_KTS, PRIZ_KK) VALUES (12, 7, 0);

-- The templates root and two templates of the technologists' department (32), which the
-- drop list over the positions list offers.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, L_NAME, USER_ID, DATZ) VALUES (77, 21, 998, 'Шаблоны', 1, DATE '2026-04-01');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KOD_SPR, L_NAME, USER_ID, DATZ) VALUES (78, 77, 21, 32, 'Сверловка панелей', 1, DATE '2026-04-01');
INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KOD_SPR, L_NAME, USER_ID, DATZ) VALUES (79, 77, 21, 32, 'Слесарные работы', 1, DATE '2026-04-01');
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (78, 3);
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (78, 4);
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (78, 5);
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (78, 23);
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (79, 27);
INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (79, 28);
