-- Demo reference rows: units of measure, resources, user groups, rights areas and the rights
-- of the two demo users, a tariff grid. Demo ids stay below 1000; new rows draw from 1000 on.
-- A rights row is kind 23: ID_SPAR the protected row, KOD_SPR the group, KLASS_SPR 1 read, 2 write.
-- A rights area N is the kind-24 row whose KOD_SPR is N.

ALTER SEQUENCE S_SPRAV RESTART WITH 999;

-- Units of measure (kind 2).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (1, 2, 'шт', 'штука', 796);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (2, 2, 'кг', 'килограмм', 166);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (3, 2, 'м', 'метр', 6);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (4, 2, 'л', 'литр', 112);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (5, 2, 'компл', 'комплект', 839);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (6, 2, 'м2', 'квадратный метр', 55);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (7, 2, 'т', 'тонна', 168);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (8, 2, 'ч', 'час', 356);

-- User groups (kind 9).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (20, 9, 'Администраторы', 'Администраторы системы');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (21, 9, 'Технологи', 'Технологи цеха');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (22, 9, 'Мастера', 'Мастера участков');

-- Subdivisions (kind 30): the employees' places; L_NAME starts with the subdivision code.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (31, 30, 'ЦОС', '0101 Цех окончательной сборки');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (32, 30, 'ОГТ', '0202 Отдел главного технолога');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (33, 30, 'ЦП', '0303 Цех подготовки');

-- Products (kind 12).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (41, 12, 'Ту-204', 'Самолёт Ту-204');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (42, 12, 'Ту-214', 'Самолёт Ту-214');

-- Types of parts and assemblies (kind 15); the built-in three carry their code in L_NAME,
-- every other type leaves it empty, but for 'DOC', the type of the documents the document
-- picker lists.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (51, 15, 1, 'Деталь');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (52, 15, 2, 'СЕ');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME) VALUES (53, 15, 3, 'Стандартное');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) VALUES (54, 15, 4, 'Тех. объект', 'TOBJ');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) VALUES (55, 15, 5, 'Материалы', 'MATER');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) VALUES (56, 15, 6, 'Нормы', 'TNOR');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME) VALUES (59, 15, 10, 'Документ', 'DOC');

-- Classes of auxiliary materials (kind 11) and of tooling (kind 8).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (61, 11, 'Герметики', 'Герметики и клеи');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (62, 11, 'ЛКМ', 'Лакокрасочные материалы');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (71, 8, 'Приспособления', 'Сборочные приспособления');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME) VALUES (72, 8, 'Инструмент', 'Режущий и мерительный инструмент');

-- Tooling parameters (kind 17): S_NAME designation, L_NAME name, KOD_SPR the unit (0 none).
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (81, 17, 'D', 'Диаметр', 3);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (82, 17, 'L', 'Длина', 3);
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (83, 17, 'МАТ', 'Материал режущей части', 0);

-- Resources (kind 5), KOD_SPR the unit; the last one names a unit row that does not exist.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (101, 5, 'Электроэнергия', 8, 1, DATE '2026-01-12');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (102, 5, 'Сжатый воздух', 6, 1, DATE '2026-01-12');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (103, 5, 'Вода техническая', 4, 1, DATE '2026-01-12');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (104, 5, 'Герметик У-30М', 2, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (105, 5, 'Заклёпки', 1, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (106, 5, 'Грунт ЭП-0208', 2, 1, DATE '2026-02-03');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (107, 5, 'Проволока контровочная', 3, 1, DATE '2026-03-10');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (108, 5, 'Бензин Нефрас', 4, 1, DATE '2026-03-10');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (109, 5, 'Ткань бязь', 6, 1, DATE '2026-03-10');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (110, 5, 'Набор крепежа', 5, 2, DATE '2026-04-21');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (111, 5, 'Азот газообразный', 7, 2, DATE '2026-04-21');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (112, 5, 'Ветошь', 0, 2, DATE '2026-04-21');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, USER_ID, DATZ) VALUES (113, 5, 'Смазка ЦИАТИМ-201', 97, 2, DATE '2026-05-05');

-- Rights areas (kind 24), KOD_SPR the area number asked of the rights check.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (302, 24, 2, 'Параметры оснастки');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (303, 24, 3, 'Классы материалов');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (304, 24, 4, 'Классы оснастки');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (305, 24, 5, 'Классы ТП');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (307, 24, 7, 'Причины изменений');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (308, 24, 8, 'Ресурсы');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (314, 24, 14, 'Тарифная сетка');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (318, 24, 18, 'Типы ДСЕ');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (319, 24, 19, 'Типы документов и подписи');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (321, 24, 21, 'Рабочий календарь');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (323, 24, 23, 'Замены объектов');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (325, 24, 25, 'Хранимые отчёты');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (342, 24, 42, 'Должности подписей');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (387, 24, 87, 'Факторы останова');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (399, 24, 99, 'Размещение ВС');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (403, 24, 103, 'Печать дефицита');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, KOD_SPR, S_NAME) VALUES (408, 24, 108, 'Источник объекта');

-- Rights: the administrators may change every area; the technologists may read resources.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    SELECT 23, ID_SPR, 20, 2, 1, DATE '2026-01-12' FROM SPRAV WHERE PRIZ_SPR = 24;
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    VALUES (23, 308, 21, 1, 1, DATE '2026-01-12');
-- Rows that carry rights of their own (part types, classes of the catalogue): the
-- administrators may change each of them.
INSERT INTO SPRAV (PRIZ_SPR, ID_SPAR, KOD_SPR, KLASS_SPR, USER_ID, DATZ)
    SELECT 23, ID_SPR, 20, 2, 1, DATE '2026-01-12' FROM SPRAV WHERE PRIZ_SPR IN (8, 11, 15);

-- Tariff grid (kind 36): S_NAME grid number, KOD_SPR grade, L_NAME tariff in roubles.
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (601, 36, '1', 1, '152.300');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (602, 36, '1', 2, '167.500');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (603, 36, '1', 3, '184.250');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (604, 36, '1', 4, '203.000');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (605, 36, '2a', 1, '171.000');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (606, 36, '2A', 2, '188.100');
INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, KOD_SPR, L_NAME) VALUES (607, 36, '3', 5, '240.750');
